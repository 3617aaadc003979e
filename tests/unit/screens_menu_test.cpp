// The menu between levels, the back key on every screen, and the layout rules that keep each
// screen's buttons apart.
#include "screens/back_keys.h"
#include "screens/decor.h"
#include "screens/screens.h"
#include "state/names.h"
#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

using ScreensMenu = GameTest;

TEST_F(ScreensMenu, LeadsToThePlayScreenAndToTheMap) {
  struct Case {
    const char* button;
    const char* screen;
  };
  for (const Case& c : {Case{"onekk", "rm1"}, Case{"object63", "rmlevel"}}) {
    SCOPED_TRACE(c.button);
    open(scr::rmMenu, 23);
    run_to(2);
    tap(c.button);
    EXPECT_EQ(world().screen(), c.screen);
    EXPECT_EQ(state().level, 23);
    leave();
  }
}

TEST_F(ScreensMenu, BringsBackTheBannerFiveFramesIn) {
  open(scr::rm1, 23);
  leave();  // the play screen removes the banner as it ends... or asks for it; either way:
  sim.platform().ads.remove_banner();  // something hid it
  open(scr::rmMenu, 23);
  run_to(4);
  EXPECT_FALSE(sim.platform().ads.banner_visible());
  run_to(5);
  EXPECT_TRUE(sim.platform().ads.banner_visible());
  EXPECT_EQ(events_since_open("ad"), (std::vector<Seen>{{5, "ad show_banner"}}));
}

TEST_F(ScreensMenu, BackKeyOnEveryScreen) {
  struct Case {
    const char* screen;
    const char* to;     // nullptr: the game ends
    bool interstitial;  // asked for by the back key
  };
  // The title last: the game ends there, and nothing runs after the end.
  const Case cases[] = {{"rmlevel", "rmawal", false},
                        {"rm1", "rmlevel", true},
                        {"rmY1", "rmlevel", true},
                        {"rmMenu", "rmlevel", true},
                        {"rmawal", nullptr, false}};
  int checked = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    open(c.screen, 23);
    run_to(8);        // past the banner timer of the map and the menu (frame 5)
    sim.run("back");  // pressed in frame 9, released in 10
    if (!c.to) {
      EXPECT_TRUE(world().ended());
      auto end = log().find("end");
      ASSERT_EQ(end.size(), 1u);
      EXPECT_EQ(end[0].frame, at(9));
      ++checked;
      break;
    }
    EXPECT_EQ(world().screen(), c.to);
    std::vector<std::string> seen;
    for (const Seen& e : events_since_open())
      if (e.frame == 10) seen.push_back(e.what);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "sound_stop_all");
    EXPECT_EQ(seen[1], "sound snBack");
    if (c.interstitial) {
      ASSERT_GE(seen.size(), 3u);
      EXPECT_EQ(seen[2], "ad show_interstitial");
    } else {
      EXPECT_TRUE(log().find("ad", "show_interstitial").empty());
    }
    for (const Seen& e : events_since_open())
      EXPECT_LE(e.frame, 10) << "nothing waits for a later frame: " << e.what;
    leave();
    ++checked;
  }
  EXPECT_EQ(checked, 5);
}

// Buttons that a player taps: on every screen, no two boxes overlap (one tap would act on both)
// and none reaches into the banner's 50 pixels at the bottom.
TEST_F(ScreensMenu, ButtonsOnEachScreenStayApartAndClearOfTheBanner) {
  const char* const screens[] = {"rmawal", "rmlevel", "rmMenu"};
  for (const char* screen : screens) {
    SCOPED_TRACE(screen);
    open(screen, 41);
    run_to(1);
    std::vector<Instance*> buttons;
    for (Instance* i : world().instances())
      if (i->has_box() && i->depth < kDecorDepth / 2) buttons.push_back(i);
    ASSERT_GE(buttons.size(), 3u);
    for (size_t a = 0; a < buttons.size(); ++a) {
      EXPECT_LE(buttons[a]->box().bottom, kScreenH - 50) << buttons[a]->object();
      for (size_t b = a + 1; b < buttons.size(); ++b)
        EXPECT_FALSE(buttons[a]->overlaps(*buttons[b]))
            << buttons[a]->object() << " and " << buttons[b]->object();
    }
    leave();
  }
}

}  // namespace
}  // namespace tanyora::testing
