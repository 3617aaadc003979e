// Help's ads as a player meets them: the game's own interstitial after a level (or a bonus round)
// starts the cap's interval, and the help button's request right after it still brings its ad, whose
// click pays for the hints. The game's own requests inside the interval stay away.
#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "platform/headless/sim.h"
#include "state/game_state.h"

namespace tanyora {
namespace {

using headless::Sim;

struct Way {
  const char* name;
  int level_before;  // played and won; the help is asked for on the level after it
};

class HelpAfterAnAd : public ::testing::TestWithParam<Way> {
 protected:
  void tap(int x, int y) { sim.run("tap " + std::to_string(x) + " " + std::to_string(y)); }
  frontend::HouseAds& ads() { return sim.platform().ads; }
  long shown_with(const char* from) {
    long n = 0;
    for (const auto& e : sim.platform().log.find("ad", "show_interstitial")) n += e.get("from") == from;
    return n;
  }

  void win(int level) {
    if (level % 5 == 0) {
      sim.run("frames 5");
      tap(180, 84);  // start
      sim.run("frames 95");
      for (const content::BonusQuestionRecord& q : content::bonus_set(level)->questions) {
        sim.cmd().type(std::string(q.tiers.front().first));
        sim.run("submit");
      }
      sim.run("submit");  // the tally
      sim.run("frames 245");
      tap(200, 96);  // the pass badge
    } else {
      sim.run("frames 185");
      for (const content::RowRecord& row : content::question_record(level)->rows) {
        sim.cmd().type(std::string(row.text));
        sim.run("submit");
        sim.run("frames 100");
      }
      sim.run("frames 85");  // the solved badge leads on
    }
  }

  Sim sim;
};

TEST_P(HelpAfterAnAd, TheHelpButtonsAdComesRightAfterTheLevelsOwn) {
  const int before = GetParam().level_before;
  sim.run("frames 1");  // the title starts the service
  sim.run("level " + std::to_string(before));
  sim.run("goto rm1");
  sim.run("frames 1");
  win(before);
  ASSERT_EQ(sim.world().screen(), "rmY1");
  ASSERT_EQ(sim.state().level, before + 1);
  // The play screen's end brought the game's own ad; the player waits for its close and closes it.
  ASSERT_TRUE(ads().interstitial_open());
  EXPECT_EQ(shown_with("automatic"), 1);
  sim.run("frames 90");
  sim.run("ad close");
  sim.run("frames 10");
  tap(180, 320);  // Lanjut
  ASSERT_EQ(sim.world().screen(), "rm1");
  sim.run("frames 30");

  // A few seconds later, well inside the cap's interval: help asks, and its ad shows.
  tap(52, 530);
  ASSERT_TRUE(sim.world().message_open());
  sim.run("dismiss");
  EXPECT_EQ(shown_with("player"), 1);
  ASSERT_TRUE(ads().interstitial_open()) << "the player's own request was capped";
  EXPECT_EQ(ads().no_fills(), 0);
  sim.run("ad click");
  sim.run("frames 1");
  EXPECT_EQ(sim.state().help_stage, 1);
  for (int r = 1; r <= 4; ++r) EXPECT_TRUE(sim.state().hint_shown[r]) << r;

  // The back key's request and the play screen's end, the game's own, are capped.
  sim.run("back");
  EXPECT_EQ(sim.world().screen(), "rmlevel");
  EXPECT_EQ(shown_with("automatic"), 3);
  EXPECT_FALSE(ads().interstitial_open());
  EXPECT_EQ(ads().no_fills(), 2);
  EXPECT_TRUE(sim.platform().unfilled.empty());
}

INSTANTIATE_TEST_SUITE_P(Help, HelpAfterAnAd,
                         ::testing::Values(Way{"level_7_after_level_6", 6}, Way{"level_6_after_the_bonus_round", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Offline between the button's check and the request: the box asks for the click, and no ad can
// come. The player is told so in one line; the stage stays.
TEST(HelpAds, AnAdThatCannotComeSaysSo) {
  Sim sim;
  sim.run("frames 1");
  sim.run("level 7");
  sim.run("goto rm1");
  sim.run("frames 30");
  sim.run("online 0");
  sim.run("tap 52 530");
  sim.run("dismiss");
  EXPECT_FALSE(sim.platform().ads.interstitial_open());
  EXPECT_EQ(sim.platform().unfilled, std::vector<std::string>{frontend::HouseAds::kOfflineLine});
  sim.run("frames 1");
  EXPECT_EQ(sim.state().help_stage, 0);
}

}  // namespace
}  // namespace tanyora
