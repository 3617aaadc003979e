// The call log stays small however long the game runs, and readers still see one event per call.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "frontend/recorder.h"
#include "platform/headless/sim.h"

namespace tanyora::frontend {
namespace {

TEST(Recorder, ACallRepeatedEveryFrameIsKeptOnceAndReadBackFrameByFrame) {
  headless::Sim sim;
  sim.cmd().frames(3000);  // the title asks for the banner every frame
  const Recorder& log = sim.platform().log;
  auto banners = log.find("ad", "show_banner");
  ASSERT_EQ(banners.size(), 3001u);  // two in the title's first frame, then one a frame
  EXPECT_EQ(banners[0].frame, banners[1].frame);
  for (size_t i = 2; i < banners.size(); ++i) EXPECT_EQ(banners[i].frame, banners[i - 1].frame + 1);
  EXPECT_LT(log.kept(), 20u);
}

TEST(Recorder, ARunIsNotExtendedPastWhatWasTaken) {
  Recorder log;
  long frame = 0;
  log.clock = [&] { return frame; };
  for (; frame < 5; ++frame) log.add("ad", {{"op", "show_banner"}});
  EXPECT_EQ(log.take().size(), 5u);
  for (; frame < 8; ++frame) log.add("ad", {{"op", "show_banner"}});
  auto later = log.take();
  ASSERT_EQ(later.size(), 3u);  // only what came after the take
  EXPECT_EQ(later.front().frame, 5);
  EXPECT_EQ(log.events().size(), 8u);
}

TEST(Recorder, PastItsBoundTheOldestGoAndPrintLogSaysHowManyWereLost) {
  headless::Sim sim;
  Recorder& log = sim.platform().log;
  for (size_t i = 0; i < Recorder::kKept + 10; ++i) log.add("sound", {{"name", i % 2 ? "a" : "b"}});
  EXPECT_EQ(log.kept(), Recorder::kKept);
  auto printed = nlohmann::json::parse(sim.run("print log"));
  EXPECT_EQ(printed["events"].size(), Recorder::kKept);
  EXPECT_GE(printed["lost"].get<long>(), 10);
  EXPECT_FALSE(nlohmann::json::parse(sim.run("print log")).contains("lost"));  // said once
}

}  // namespace
}  // namespace tanyora::frontend
