// The back key's two objects and the screen order.
#include <gtest/gtest.h>

#include "platform/headless/sim.h"
#include "screens/back_keys.h"
#include "screens/screens.h"

namespace tanyora {
namespace {

TEST(ScreenOrder, MessageScreenFollowsThePlayScreenAndTheTitleComesFirst) {
  std::vector<std::string> names;
  for (const ScreenDef& s : game_screens()) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"rmawal", "rmlevel", "rm1", "rmY1", "rmMenu"}));
}

TEST(BackKey, ReleaseStopsSoundsPlaysBackRequestsAnAdAndOpensTheMap) {
  headless::Sim sim;
  sim.run("level 3");
  sim.run("goto rm1");
  sim.cmd().frames(1);
  sim.platform().log.take();
  sim.world().queue_back_press();
  sim.cmd().frames(1);
  EXPECT_EQ(sim.world().screen(), "rm1");  // nothing on the press
  sim.world().queue_back_release();
  sim.cmd().frames(1);
  std::vector<std::string> got;
  for (auto& e : sim.platform().log.take())
    got.push_back(e.kind + ":" + (e.fields.empty() ? "" : e.fields.front().second));
  // oBack's own four steps in order, then the play screen's own end (its interstitial) and the move
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 4),
            (std::vector<std::string>{"sound_stop_all:", "sound:snBack", "ad:show_interstitial",
                                      "ad:show_interstitial"}));
  EXPECT_EQ(got.back(), "move:rmlevel");
  EXPECT_EQ(sim.world().screen(), "rmlevel");
}

TEST(BackKey, PressOnTheTitleEndsTheGameAtOnce) {
  headless::Sim sim;
  sim.cmd().frames(1);
  ASSERT_EQ(sim.world().screen(), "rmawal");
  sim.world().queue_back_press();
  sim.cmd().frames(1);
  EXPECT_TRUE(sim.world().ended());
  EXPECT_EQ(sim.platform().log.find("end").size(), 1u);
}

}  // namespace
}  // namespace tanyora
