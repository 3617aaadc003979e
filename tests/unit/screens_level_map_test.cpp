// The level map: the Continue button, the group buttons and their locks, the timer and the small
// buttons that lead to and from the map (its share button is tested with the title's).
#include "screens/level_map.h"

#include "state/names.h"
#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

using ScreensLevelMap = GameTest;

const char* const kGroups[] = {"olev",  "olev2", "olev3", "olev4", "olev5",
                               "olev6", "olev7", "olev8", "olev9"};

TEST_F(ScreensLevelMap, FramesFollowTheLevelReached) {
  struct Case {
    double skor;
    double continue_frame;
    int unlocked;  // groups 1..unlocked show their own frame, the rest the lock
  };
  const Case cases[] = {{1, 0, 1},
                        {5, 0, 1},
                        {6, 1, 2},
                        {10, 1, 2},
                        {11, 2, 3},
                        {30, 5, 6},
                        {40, 7, 8},
                        {41, 8, 9},
                        {85, 16, 9},
                        {86, 17, 9},
                        {90, 17, 9},
                        // outside 1..90 the Continue button keeps the frame it had
                        {91, 0, 9},
                        {0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("skor " + std::to_string(c.skor));
    open(scr::rmlevel, c.skor);
    run_to(3);
    EXPECT_EQ(one("olv").image_index, c.continue_frame);
    for (int g = 1; g <= 9; ++g) {
      SCOPED_TRACE(kGroups[g - 1]);
      EXPECT_EQ(one(kGroups[g - 1]).image_index, g <= c.unlocked ? g : 0);
    }
    leave();
  }
}

TEST_F(ScreensLevelMap, ContinueKeepsTheFrameItHadWhenTheLevelLeavesTheRange) {
  open(scr::rmlevel, 42);
  run_to(2);
  EXPECT_EQ(one("olv").image_index, 8);
  state().level = 91;
  run_to(4);
  EXPECT_EQ(one("olv").image_index, 8);
  state().level = 12;
  run_to(5);
  EXPECT_EQ(one("olv").image_index, 2);
  // and an unlocked group never shows its lock again while the map stays
  EXPECT_EQ(one("olev9").image_index, 9);
}

TEST_F(ScreensLevelMap, TapsOnTheButtons) {
  struct Case {
    double skor;
    const char* button;
    const char* dialog;  // nullptr: opens the play screen
    double skor_after;
  };
  const Case cases[] = {
      {1, "olev", nullptr, 1},
      {1, "olev2", "Terkunci", 1},
      {1, "olev9", "Terkunci", 1},
      {6, "olev", nullptr, 6},
      {6, "olev2", nullptr, 6},
      {10, "olev2", nullptr, 10},
      {10, "olev3", "Terkunci", 10},
      {30, "olev3", nullptr, 11},
      {30, "olev6", nullptr, 26},
      {30, "olev7", "Terkunci", 30},
      {40, "olev9", "Terkunci", 40},
      {41, "olev9", nullptr, 41},
      {86, "olev", nullptr, 86},
      {86, "olev2", nullptr, 86},
      {86, "olev4", nullptr, 16},
      {86, "olev9", nullptr, 41},
      {1, "olv", nullptr, 1},
      {85, "olv", nullptr, 85},
      {10, "olv", nullptr, 10},
      {30, "olev4", nullptr, 16},
      {86, "olv", "SELAMAT!#Nantikan Update Level Berikutnya!", 86},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " at skor " + std::to_string(c.skor));
    open(scr::rmlevel, c.skor);
    run_to(2);
    size_t dialogs_before = dialogs().size();
    size_t moves_before = log().find("move", "rm1").size();
    tap(c.button);
    if (c.dialog) {
      ASSERT_EQ(dialogs().size(), dialogs_before + 1);
      EXPECT_EQ(dialogs().back(), c.dialog);
      sim.run("dismiss");
      frames(2);
      EXPECT_EQ(world().screen(), "rmlevel");
    } else {
      EXPECT_EQ(dialogs().size(), dialogs_before);
      EXPECT_EQ(world().screen(), "rm1");
      EXPECT_EQ(log().find("move", "rm1").size(), moves_before + 1);
      // a multiple of five opens as a bonus round
      bool bonus = static_cast<long>(c.skor_after) % 5 == 0;
      EXPECT_EQ(count("ocek2"), bonus ? 1u : 0u);
      EXPECT_EQ(count("ocek"), bonus ? 0u : 1u);
    }
    EXPECT_EQ(state().level, c.skor_after);
    leave();
  }
}

TEST_F(ScreensLevelMap, ReplayingAnEarlierGroupLocksTheLaterOnesAgain) {
  open(scr::rmlevel, 30);
  run_to(2);
  EXPECT_EQ(one("olev6").image_index, 6);
  tap("olev3");
  ASSERT_EQ(world().screen(), "rm1");
  EXPECT_EQ(state().level, 11);
  sim.run("goto rmlevel");
  frames(1);
  close_ad();  // the play screen's end asked for one
  frames(2);
  EXPECT_EQ(one("olv").image_index, 2);
  EXPECT_EQ(one("olev3").image_index, 3);
  for (const char* g : {"olev4", "olev5", "olev6", "olev7", "olev8", "olev9"})
    EXPECT_EQ(one(g).image_index, 0) << g;
}

TEST_F(ScreensLevelMap, ButtonsBreathe) {
  open(scr::rmlevel, 41);
  struct Case {
    long frame;
    double continue_scale, group_scale;
  };
  // Continue: 0.004 a frame, no reset. Groups: 0.0004 a frame, set back to 1 when they reach 1.04,
  // the first time 2550 frames in.
  const Case cases[] = {{1, 1.004, 1.0004},    {50, 1.2, 1.02},  {100, 1.008, 1.0008}, {150, 1.208, 1.0208},
                        {2549, 1.396, 1.0396}, {2550, 1.4, 1.0}, {2600, 1.208, 0.9808}};
  for (const Case& c : cases) {
    run_to(c.frame);
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    EXPECT_NEAR(one("olv").image_xscale, c.continue_scale, 1e-9);
    EXPECT_NEAR(one("olv").image_yscale, c.continue_scale, 1e-9);
    for (const char* g : kGroups) {
      EXPECT_NEAR(one(g).image_xscale, c.group_scale, 1e-9) << g;
      EXPECT_NEAR(one(g).image_yscale, c.group_scale, 1e-9) << g;
    }
  }
}

TEST_F(ScreensLevelMap, ContinueStaysOnItsPoint) {
  open(scr::rmlevel, 3);
  Instance& c = one("olv");
  c.x = 10;
  c.y = 10;
  run_to(1);
  EXPECT_EQ(c.x, 180);
  EXPECT_EQ(c.y, 385);
}

TEST_F(ScreensLevelMap, TimerBringsTheBannerBackAndTheNextButtonsIntoPlace) {
  open(scr::rmlevel, 3);
  EXPECT_FALSE(sim.platform().ads.banner_visible());  // the title removed it as it ended
  Instance& a = world().create<NextButton>(300, 10);
  Instance& b = world().create<NextButton2>(-50, 700);
  Instance& c = world().create<NextButton2>(20, 20);
  Instance& d = world().create<NextButton3>(180, 300);
  run_to(4);
  EXPECT_FALSE(sim.platform().ads.banner_visible());
  run_to(5);
  EXPECT_TRUE(sim.platform().ads.banner_visible());
  run_to(24);
  EXPECT_EQ(a.x, 300);
  EXPECT_EQ(b.y, 700);
  run_to(25);
  // the title's two removals as it ended, then the timer's one request
  EXPECT_EQ(events_since_open("ad"),
            (std::vector<Seen>{{0, "ad remove_banner"}, {0, "ad remove_banner"}, {5, "ad show_banner"}}));
  for (Instance* n : {&a, &b, &c, &d}) {
    EXPECT_EQ(n->x, 96);
    EXPECT_EQ(n->y, 482);
  }
}

TEST_F(ScreensLevelMap, BackKeyLeadsToTheTitle) {
  open(scr::rmlevel, 3);
  run_to(80);  // past the timer
  sim.run("back");
  EXPECT_EQ(world().screen(), "rmawal");
  std::vector<std::string> seen;
  for (const Seen& e : events_since_open())
    if (e.frame == 82) seen.push_back(e.what);
  // stop, click, move; then the title starts its advertising service again
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 3),
            (std::vector<std::string>{"sound_stop_all", "sound snBack", "move rmawal"}));
  EXPECT_TRUE(log().find("ad", "show_interstitial").empty());
  EXPECT_FALSE(world().ended());
}

}  // namespace
}  // namespace tanyora::testing
