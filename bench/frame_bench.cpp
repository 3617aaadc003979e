// What one frame costs on the busiest screens, and text layout on its own. Run with `make bench`.
#include <benchmark/benchmark.h>

#include "engine/assets.h"
#include "engine/text.h"
#include "engine/world.h"
#include "platform/headless/sim.h"
#include "state/game_state.h"

namespace {

using tanyora::headless::Sim;

void BM_PlayScreenFrame(benchmark::State& st) {
  Sim sim;
  sim.run("level 12");
  sim.run("goto rm1");
  sim.cmd().frames(300);  // board up, question typed, clock running
  for (auto _ : st) sim.cmd().frames(1);
}
BENCHMARK(BM_PlayScreenFrame);

void BM_BonusScreenFrame(benchmark::State& st) {
  Sim sim;
  sim.run("level 5");
  sim.run("goto rm1");
  sim.cmd().frames(2);
  for (auto _ : st) sim.cmd().frames(1);
}
BENCHMARK(BM_BonusScreenFrame);

void BM_MessageScreenFrame(benchmark::State& st) {
  Sim sim;
  sim.run("level 2");  // the longest message
  sim.run("goto rmY1");
  sim.cmd().frames(2);
  for (auto _ : st) sim.cmd().frames(1);
}
BENCHMARK(BM_MessageScreenFrame);

// The reference: a frame of the runtime with nothing to run, in the same program and run.
void BM_EmptyWorldFrame(benchmark::State& st) {
  tanyora::headless::Platform platform;
  tanyora::GameState state;
  tanyora::World world(tanyora::Assets::builtin(), platform.ports(), {{"rmEmpty", {}, ""}}, &state);
  world.start("rmEmpty");
  world.frame();
  for (auto _ : st) world.frame();
}
BENCHMARK(BM_EmptyWorldFrame);

void BM_LayoutLongMessage(benchmark::State& st) {
  const tanyora::FontInfo& f = *tanyora::Assets::builtin().font("fntombol");
  std::string text(470, 'a');
  for (size_t i = 5; i < text.size(); i += 7) text[i] = ' ';
  for (auto _ : st)
    benchmark::DoNotOptimize(tanyora::layout_text(f, text, 180, 10, tanyora::HAlign::Centre, 250));
}
BENCHMARK(BM_LayoutLongMessage);

}  // namespace
