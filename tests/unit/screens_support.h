#pragma once
// Shared by the screens tests: a headless game opened on a screen, frames counted from that
// screen's first frame, and readers of the log.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/headless/sim.h"
#include "state/game_state.h"

namespace tanyora::testing {

// One logged event: its screen frame and "kind first-field".
struct Seen {
  long frame;
  std::string what;
  bool operator==(const Seen&) const = default;
};
inline void PrintTo(const Seen& s, std::ostream* os) { *os << s.frame << ": " << s.what; }

class ScreenTest : public ::testing::Test {
 protected:
  // Opens a screen; afterwards now() is 0, the screen's first frame (the move, no steps yet).
  void open(const std::string& screen, double skor = 1) {
    sim.cmd().frames(1);  // the title, so that the advertising service has started
    sim.state().skor = skor;
    if (screen != sim.world().screen()) {
      sim.run("goto " + screen);
      sim.cmd().frames(1);
    }
    ASSERT_EQ(sim.world().screen(), screen);
    f0_ = sim.world().frame_number();
    sim.platform().log.take();
  }
  // Leaves for the message screen, which carries none of our objects, so that the next open()
  // builds its screen afresh.
  void leave() {
    sim.run("goto rmY1");
    sim.cmd().frames(1);
  }
  long now() const { return sim.world().frame_number() - f0_; }
  long at(long screen_frame) const { return f0_ + screen_frame; }
  void run_to(long screen_frame) {
    ASSERT_GE(screen_frame, now());
    sim.cmd().frames(static_cast<int>(screen_frame - now()));
  }
  void tap(const std::string& object) { sim.cmd().tap_object(object); }

  World& world() { return sim.world(); }
  GameState& state() { return sim.state(); }
  const frontend::Recorder& log() { return sim.platform().log; }
  // Events since open(), each as "kind name-or-op-or-text", with screen frames.
  std::vector<Seen> events_since_open(const std::string& kind = "") {
    std::vector<Seen> out;
    for (const auto& e : log().events()) {
      if (e.frame < f0_ || (!kind.empty() && e.kind != kind)) continue;
      std::string first = e.fields.empty() ? "" : " " + e.fields.front().second;
      out.push_back({e.frame - f0_, e.kind + first});
    }
    return out;
  }
  std::vector<std::string> dialogs() {
    std::vector<std::string> out;
    for (const auto& e : log().find("dialog")) out.push_back(e.get("text"));
    return out;
  }
  Instance& one(const std::string& object) {
    auto v = world().instances_of(object);
    EXPECT_EQ(v.size(), 1u) << object;
    if (v.empty()) throw std::runtime_error("no " + object);
    return *v.front();
  }
  size_t count(const std::string& object) { return world().instances_of(object).size(); }

  headless::Sim sim;

 private:
  long f0_ = 0;
};

}  // namespace tanyora::testing
