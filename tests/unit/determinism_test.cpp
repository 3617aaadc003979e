// The same touches give the same game, frame for frame: two runs of one script draw identical
// display lists and log identical events. Anything hidden (clock time, addresses, hash order) that
// leaked into the game would break this.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/headless/sim.h"

namespace tanyora {
namespace {

struct Trace {
  size_t draws = 0;
  std::string log;
};

Trace play() {
  headless::Sim sim;
  Trace t;
  std::hash<std::string> h;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      sim.cmd().frames(1);
      t.draws = t.draws * 31 + h(sim.cmd().draw_json());
    }
  };
  frames(80);  // the title, with its pulsing logo and drifting pieces
  sim.cmd().tap_object("oplay");
  frames(10);
  sim.cmd().tap_object("olv");
  frames(200);
  sim.cmd().type("NASI GORENG");
  sim.run("submit");
  frames(110);
  sim.cmd().type("SALAH");
  sim.run("submit");
  frames(130);
  t.log = sim.cmd().log_json();
  return t;
}

TEST(Determinism, TwoRunsOfOneScriptAreIdenticalFrameForFrame) {
  Trace a = play();
  Trace b = play();
  EXPECT_EQ(a.draws, b.draws);
  EXPECT_EQ(a.log, b.log);
  EXPECT_NE(a.log.find("snTrue"), std::string::npos);  // the run did reach the board
  EXPECT_NE(a.log.find("snFalse"), std::string::npos);
}

}  // namespace
}  // namespace tanyora
