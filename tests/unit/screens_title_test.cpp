// The title screen: advertising start-up, the banner, its sounds, buttons and badges, and the share
// button it shares with the level map and the menu.
#include "screens/title.h"

#include "engine/pulse.h"
#include "state/names.h"
#include "state/settings.h"
#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

using ScreensTitle = GameTest;

TEST_F(ScreensTitle, LogoStartsTheAdvertisingServiceBeforeAnyBannerRequest) {
  open(scr::rmawal);
  const Settings& s = Settings::builtin();
  auto ads = log().find("ad");
  ASSERT_GE(ads.size(), 5u);
  EXPECT_EQ(ads[0].get("op"), "init_banner");
  EXPECT_EQ(ads[0].get("unit"), s.banner_unit);
  EXPECT_EQ(ads[0].get("option"), "0");
  EXPECT_EQ(ads[1].get("op"), "init_interstitial");
  EXPECT_EQ(ads[1].get("unit"), s.interstitial_unit);
  EXPECT_EQ(ads[2].get("op"), "init_rewarded");
  EXPECT_EQ(ads[2].get("unit"), s.rewarded_unit);
  // the logo's banner, then the Play button's at its creation
  EXPECT_EQ(ads[3].get("op"), "show_banner");
  EXPECT_EQ(ads[4].get("op"), "show_banner");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ads[i].frame, at(0));
  EXPECT_TRUE(sim.platform().ads.started());
  EXPECT_TRUE(sim.platform().ads.banner_visible());
  // one welcome for the logo and one for the Play button, as the screen starts
  EXPECT_EQ(events_since_open("sound"),
            (std::vector<Seen>{{0, "sound slamatdatang"}, {0, "sound slamatdatang"}}));
}

TEST_F(ScreensTitle, PlayButtonAsksForTheBannerEveryFrame) {
  open(scr::rmawal);
  run_to(10);
  EXPECT_EQ(ad_frames("show_banner"), (std::vector<long>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(ScreensTitle, TitleTuneLoopsFrom70FramesAfterThePlayButtonAppears) {
  open(scr::rmawal);
  run_to(69);
  EXPECT_TRUE(log().find("sound", "snawal").empty());
  run_to(70);
  EXPECT_EQ(sound_frames("snawal"), std::vector<long>{70});
  auto tune = log().find("sound", "snawal");
  ASSERT_EQ(tune.size(), 1u);
  EXPECT_TRUE(tune[0].loop);
  run_to(400);
  EXPECT_EQ(log().find("sound", "snawal").size(), 1u);
  EXPECT_EQ(sim.platform().audio.playing_loops, std::vector<std::string>{"snawal"});
}

TEST_F(ScreensTitle, TapOnPlayOpensTheMapAndLeavingStopsTheTuneAndTheBanner) {
  open(scr::rmawal);
  run_to(100);
  sim.run("tap 200 520");  // pressed in frame 101, released in 102
  EXPECT_EQ(world().screen(), "rmlevel");
  std::vector<std::string> seen;
  for (const Seen& e : events_since_open())
    if (e.frame == 102) seen.push_back(e.what);
  // screen end of the logo, then of the Play button; then the move
  EXPECT_EQ(seen, (std::vector<std::string>{"sound_stop_all", "ad remove_banner", "sound_stop_all",
                                            "ad remove_banner", "move rmlevel"}));
  EXPECT_TRUE(sim.platform().audio.playing_loops.empty());
  EXPECT_FALSE(sim.platform().ads.banner_visible());
}

TEST_F(ScreensTitle, PressOnPlayReleasedElsewhereOnlyShowsThePressedFrame) {
  open(scr::rmawal);
  run_to(5);
  sim.run("press 200 520");
  run_to(6);
  EXPECT_EQ(one("oplay").image_index, 1);
  sim.run("release 20 300");
  run_to(30);
  EXPECT_EQ(world().screen(), "rmawal");
  EXPECT_EQ(one("oplay").image_index, 1);  // nothing sets it back
  EXPECT_TRUE(log().find("move", "rmlevel").empty());
}

// The two badges of the title and the share button of the map and the menu.
TEST_F(ScreensTitle, BadgesPutThemselvesBackOnTheirPointsEveryFrame) {
  struct Case {
    const char* screen;
    const char* object;
    double x, y;
  };
  const Case cases[] = {{"rmawal", "otru", 132, 12},
                        {"rmawal", "ofa", 240, 12},
                        {"rmlevel", "oshare", 176, 496},
                        {"rmMenu", "oshare", 176, 496}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.object);
    open(c.screen, 3);
    Instance& i = one(c.object);
    i.x = 5;
    i.y = 300;
    frames(1);
    EXPECT_EQ(i.x, c.x);
    EXPECT_EQ(i.y, c.y);
    leave();
  }
  open(scr::rmawal);
  frames(1);
  EXPECT_EQ(one("oplay").x, 200);
  EXPECT_EQ(one("oplay").y, 520);
}

// The rating and the share button: a box first; what they hand over waits until it is closed.
TEST_F(ScreensTitle, ButtonsShowTheirBoxFirstAndHandOverTheAddressOnceClosed) {
  struct Case {
    const char* screen;
    double x, y;
    const char* box;
    const char* kind;
    std::string address;
  };
  const std::string share = "Share keseruannya ke temen2 mu";
  const Case cases[] = {
      {"rmawal", 132, 12, "Beri Bintang 5", "open_url", Settings::builtin().rating_url},
      {"rmlevel", 176, 496, share.c_str(), "share", Settings::builtin().share_url},
      {"rmMenu", 176, 496, share.c_str(), "share", Settings::builtin().share_url},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    open(c.screen, 3);
    auto handed = [&] {
      std::vector<Seen> out;
      for (const Seen& e : events_since_open())
        if (e.what.starts_with("dialog ") || e.what.starts_with(std::string(c.kind) + " ")) out.push_back(e);
      return out;
    };
    sim.run("tap " + number_text(c.x) + " " + number_text(c.y));  // released in frame 2
    const Seen box{2, std::string("dialog ") + c.box};
    EXPECT_EQ(handed(), std::vector<Seen>{box});
    EXPECT_TRUE(world().message_open());
    sim.run("dismiss");
    EXPECT_EQ(handed(), (std::vector<Seen>{box, {2, std::string(c.kind) + " " + c.address}}));
    EXPECT_EQ(world().screen(), c.screen);
    leave();
  }
}

TEST_F(ScreensTitle, HeartBadgeGoesAwayWhenTappedAndNothingElseHappens) {
  open(scr::rmawal);
  size_t before = world().instances().size();
  sim.run("tap 240 12");
  EXPECT_EQ(count("ofa"), 0u);
  EXPECT_EQ(world().instances().size(), before - 1);
  EXPECT_TRUE(dialogs().empty());
  EXPECT_TRUE(log().find("move", "rmlevel").empty());
  // back when the screen is entered again
  sim.run("goto rmawal");
  frames(1);
  EXPECT_EQ(count("ofa"), 1u);
}

TEST_F(ScreensTitle, LogoBreathesWithoutTheResetAndSlowlyGrows) {
  open(scr::rmawal);
  struct Case {
    long frame;
    double scale;
  };
  // grows for 50 frames of each 100, shrinks for 49, grows one more: +0.002 every 100 frames
  const Case cases[] = {{0, 1},       {1, 1.001},   {50, 1.05},   {99, 1.001},
                        {100, 1.002}, {150, 1.052}, {200, 1.004}, {1000, 1.02}};
  for (const Case& c : cases) {
    run_to(c.frame);
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    EXPECT_NEAR(one("orumpoka").image_xscale, c.scale, 1e-9);
    EXPECT_NEAR(one("orumpoka").image_yscale, c.scale, 1e-9);
  }
  EXPECT_EQ(one("orumpoka").image_index, 0);
}

TEST_F(ScreensTitle, DirectPlayButtonsOpenThePlayScreen) {
  struct Case {
    const char* object;
    bool click;  // om1 clicks as it goes
  };
  for (const Case& c : {Case{"om1", true}, Case{"oMPlay", false}}) {
    SCOPED_TRACE(c.object);
    open(scr::rmawal, 3);  // the second case comes back from the play screen
    size_t clicks = log().find("sound", "snM").size();
    Instance& b = world().create(c.object, 100, 300);
    sim.run("press 100 300");
    frames(1);
    EXPECT_EQ(b.image_index, 1);
    sim.run("release 100 300");
    frames(1);
    EXPECT_EQ(world().screen(), "rm1");
    EXPECT_EQ(state().level, 3);
    EXPECT_EQ(log().find("sound", "snM").size() - clicks, c.click ? 1u : 0u);
  }
}

TEST_F(ScreensTitle, PlayLabelIsDrawnRightOfAndAboveTheButton) {
  open(scr::rmawal);
  world().create<LabelledPlayButton>(100, 300);
  frames(1);
  auto label = texts("Play");
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0].font, "fnKet");
  EXPECT_EQ(label[0].colour, colour::white);
  EXPECT_EQ(label[0].halign, HAlign::Centre);
  EXPECT_EQ(label[0].x, 123);
  EXPECT_EQ(label[0].y, 284);
}

}  // namespace
}  // namespace tanyora::testing
