// A steady frame of the play screen allocates nothing: the board up, the clock running, nobody
// touching the screen. Counted by replacing the global operator new in this test program alone.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "platform/headless/sim.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tanyora {
namespace {

long allocations_in(headless::Sim& sim, int frames) {
  long before = allocations;
  sim.cmd().frames(frames);
  return allocations - before;
}

TEST(SteadyFrame, ThePlayScreenAllocatesNothing) {
  headless::Sim sim;
  sim.run("level 12");
  sim.run("goto rm1");
  sim.cmd().frames(400);  // rows open, question typed out, clock running
  EXPECT_EQ(allocations_in(sim, 300), 0);
}

// The keeper asks a folder every frame whether its save changed: a stat, with nothing allocated.
TEST(SteadyFrame, ThePlayScreenAllocatesNothingWithASaveFolder) {
  auto dir = std::filesystem::temp_directory_path() / "tanyora-alloc-test";
  std::filesystem::remove_all(dir);
  {
    headless::Sim sim({dir, false});
    sim.run("level 12");
    sim.run("goto rm1");
    sim.cmd().frames(400);
    EXPECT_EQ(allocations_in(sim, 300), 0);
  }
  std::filesystem::remove_all(dir);
}

TEST(SteadyFrame, TheBonusBoardAllocatesNothingWhileItWaits) {
  headless::Sim sim;
  sim.run("level 5");
  sim.run("goto rm1");
  sim.cmd().frames(10);
  EXPECT_EQ(allocations_in(sim, 300), 0);
}

}  // namespace
}  // namespace tanyora
