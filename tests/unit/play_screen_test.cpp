// The play screen controller: the answer line's 40-character rule to the frame, its drawing, the
// level dispatch, the breathing of the buttons it builds and the advertising calls at screen start
// and end.
#include "screens/play_screen.h"

#include <cmath>
#include <limits>

#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

class PlayScreen : public GameTest {
 protected:
  std::string& text() { return state().answer_line; }
};

TEST_F(PlayScreen, TheLineIsEmptiedWhenTheScreenIsBuilt) {
  state().answer_line = "LEFTOVER";
  start(1);
  EXPECT_EQ(text(), "");
}

// A line put in place between frames, then its length after each step: over 40, one step raises the
// flag and each later one cuts one character from the end.
TEST_F(PlayScreen, TheLineKeepsFortyCharactersCuttingOnePerStep) {
  struct Case {
    std::string line;
    std::vector<size_t> sizes;
  };
  const std::string forty(40, 'A');
  const Case cases[] = {
      {forty, {40, 40, 40, 40, 40}},  // never cut
      {forty + "X", {41, 40, 40}},
      {forty + "XY", {42, 41, 40, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.size());
    start(1);
    text() = c.line;
    std::vector<size_t> sizes;
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      frames(1);
      sizes.push_back(text().size());
    }
    EXPECT_EQ(sizes, c.sizes);
    EXPECT_EQ(text(), forty);  // from the end
  }
}

TEST_F(PlayScreen, The41stCharacterShowsForAFrameThenGoes) {
  start(1);
  text() = std::string(40, 'A');
  world().queue_press(one("oBb").x, 482);
  frames(1);  // typed after the steps of this frame
  EXPECT_EQ(text().size(), 41u);
  frames(1);  // this step raises the flag only
  EXPECT_EQ(text().size(), 41u);
  frames(1);  // and this one cuts
  EXPECT_EQ(text(), std::string(40, 'A'));
}

TEST_F(PlayScreen, ALineEmptiedWhileFlaggedStaysEmpty) {
  start(1);
  text() = std::string(41, 'A');
  frames(1);  // flagged
  text().clear();
  frames(1);
  EXPECT_EQ(text(), "");
  text() = "AB";
  frames(1);
  EXPECT_EQ(text(), "AB");  // the flag dropped: nothing cut
}

TEST_F(PlayScreen, DispatchByLevel) {
  struct Case {
    double skor;
    bool bonus;
  };
  std::vector<Case> cases;
  for (int k = 1; k <= 21; ++k) cases.push_back({5.0 * k, true});
  for (double s : {4.0, 6.0, 84.0, 86.0, 0.0, 110.0, 115.0, 5.5}) cases.push_back({s, false});
  cases.push_back({10.000001, true});  // within the tolerance
  cases.push_back({104.999995, true});
  cases.push_back({105.00002, false});  // past it
  cases.push_back({-5, false});
  for (const Case& c : cases) {
    start(c.skor);
    std::vector<std::string> made;
    for (Instance* i : world().instances())
      if (i->object() == "ocek2" || i->object() == "o6a" || i->object() == "ocek")
        made.push_back(i->object());
    std::vector<std::string> want =
        c.bonus ? std::vector<std::string>{"ocek2"} : std::vector<std::string>{"o6a", "ocek"};
    EXPECT_EQ(made, want) << "skor " << c.skor;
    // What the front ends are told: the round's submit button and the kind of round.
    Instance* submit = sim.game().submit_button();
    ASSERT_NE(submit, nullptr) << "skor " << c.skor;
    EXPECT_EQ(submit->object(), c.bonus ? "ocek2" : "ocek") << "skor " << c.skor;
    EXPECT_EQ(sim.game().bonus_round(), c.bonus) << "skor " << c.skor;
    if (!made.empty()) {
      Instance* first = world().instances_of(made.front()).front();
      EXPECT_EQ(first->x, c.bonus ? 294 : 52);
      EXPECT_EQ(first->y, c.bonus ? 302 : 530);
    }
  }
}

// Whatever number the level holds, only 5, 10, ..., 105 (within the tolerance) are bonus levels.
TEST(BonusLevels, OnlyTheMultiplesOfFiveFrom5To105) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {std::nan(""), inf, -inf, 1e300, -1e300, 2.5, 107.5}) EXPECT_FALSE(is_bonus_level(v)) << v;
  for (int k = 1; k <= 21; ++k) EXPECT_TRUE(is_bonus_level(5.0 * k)) << 5 * k;
}

TEST_F(PlayScreen, NoSubmitButtonNorBonusRoundOffThePlayScreen) {
  for (const AssetName* screen : {&scr::rmawal, &scr::rmlevel, &scr::rmY1, &scr::rmMenu}) {
    start(5);  // a bonus round, then away from it
    enter(*screen, 5);
    EXPECT_EQ(sim.game().submit_button(), nullptr) << screen->name;
    EXPECT_FALSE(sim.game().bonus_round()) << screen->name;
  }
}

// The buttons of both rounds breathe alike, 0.001 a frame with the reset: set back to exactly 1 on
// reaching 1.04 in the first swing, so each then swings about a size just under its own.
TEST_F(PlayScreen, ButtonsBreatheWithTheReset) {
  struct Case {
    double level;
    const char* object;
  };
  struct Reading {
    long frame;
    double scale;
  };
  const Reading readings[] = {{1, 1.001}, {10, 1.01},  {39, 1.039},  {40, 1},
                              {50, 1.01}, {99, 0.961}, {100, 0.962}, {150, 1.012}};
  for (const Case& c : {Case{3, "o6a"}, Case{3, "ocek"}, Case{5, "ocek2"}}) {
    start(c.level);
    Instance& button = one(c.object);
    for (const Reading& r : readings) {
      run_to(r.frame);
      SCOPED_TRACE(std::string(c.object) + " at frame " + std::to_string(r.frame));
      EXPECT_NEAR(button.image_xscale, r.scale, 1e-9);
      EXPECT_EQ(button.image_yscale, button.image_xscale);
      if (r.scale == 1) {
        EXPECT_EQ(button.image_xscale, 1);
      }
    }
  }
}

TEST_F(PlayScreen, BannerAtScreenStartInterstitialAtScreenEnd) {
  start(1);
  EXPECT_EQ(ad_frames("show_banner"), std::vector<long>{0});
  EXPECT_TRUE(ad_frames("show_interstitial").empty());
  sim.run("goto rmlevel");
  frames(1);
  EXPECT_EQ(ad_frames("show_interstitial"), std::vector<long>{1});
}

TEST_F(PlayScreen, TheLineIsDrawnTwiceInBlackAtTheMiddle) {
  start(1);
  text() = "NASI";
  frames(1);
  auto line = texts("NASI");
  EXPECT_EQ(line.size(), 2u);
  for (const TextItem& t : line) {
    EXPECT_EQ(t.font, "fnKb");
    EXPECT_EQ(t.colour, colour::black);
    EXPECT_EQ(t.halign, HAlign::Centre);
    EXPECT_EQ(t.x, 180);
    EXPECT_EQ(t.y, 323);
  }
}

// The older controller: same line in white, a click at screen start, banner removed at screen end.
TEST(OlderController, DiffersOnlyInItsStartEndAndColour) {
  headless::Sim sim;
  sim.run("goto rmlevel");
  sim.cmd().frames(1);
  auto& c = sim.world().create<AnswerLineController>(0, 0);
  sim.state().answer_line = std::string(41, 'A');
  c.on_screen_start();
  EXPECT_EQ(sim.platform().log.find("sound", "snklik").size(), 1u);
  sim.cmd().frames(2);
  EXPECT_EQ(sim.state().answer_line.size(), 40u);
  c.on_screen_end();
  EXPECT_EQ(sim.platform().log.find("ad", "remove_banner").size(), 1u);
  DisplayList list;
  Draw d(sim.world().assets(), list);
  c.on_draw(d);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(std::get<TextItem>(list[0]).colour, colour::white);
}

}  // namespace
}  // namespace tanyora::testing
