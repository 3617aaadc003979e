// The same touches give the same game, frame for frame: two runs of one script draw identical
// display lists and log identical events. Anything hidden (clock time, addresses, hash order) that
// leaked into the game would break this.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "frontend/replay.h"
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

std::string golden(const std::string& name) {
  std::ifstream in(std::string(TANYORA_SOURCE_DIR) + "/tests/golden/" + name);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The whole game as one script (tools/golden-script), reduced to one hash of every frame drawn and
// every call made. The browser tests assert the same value for the WebAssembly core. A change here
// is a change of what the game does: check why before writing the new value into the .hash file.
TEST(Determinism, TheWholeGameScriptPlaysToItsPinnedHash) {
  std::string pinned = golden("whole_game.hash");
  ASSERT_FALSE(pinned.empty());
  pinned.erase(pinned.find_last_not_of(" \n") + 1);
  frontend::ReplayResult r = frontend::replay(golden("whole_game.sim"));
  EXPECT_GT(r.frames, 70000);  // it did play the whole game
  EXPECT_EQ(r.hash, pinned) << "the whole game no longer plays as it did";
}

// The hash sees a difference of one frame's drawing: the same script one frame longer differs.
TEST(Determinism, OneMoreFrameChangesTheHash) {
  const char *a = "frames 40\ntap 200 520\nframes 10\n", *b = "frames 40\ntap 200 520\nframes 11\n";
  EXPECT_NE(frontend::replay(a).hash, frontend::replay(b).hash);
}

}  // namespace
}  // namespace tanyora
