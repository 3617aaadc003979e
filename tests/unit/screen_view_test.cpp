// What each screen presents, as data (Game::describe_screen): every control is pressed by a tap at
// its point, as a finger presses it, and the play screen's question, rows, line and clock read as
// the board draws them, the round's and the bonus round's.
#include "state/screen_view.h"

#include <functional>

#include "bonus/bonus.h"
#include "content/content.h"
#include "round/round.h"
#include "screens/title.h"
#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

class ScreenViewTest : public GameTest {
 protected:
  const ScreenView& view() {
    sim.game().describe_screen(view_);
    return view_;
  }
  const ViewControl* control(ControlKind kind, int group = 0) {
    for (const ViewControl& c : view().controls)
      if (c.kind == kind && c.group == group) return &c;
    return nullptr;
  }
  // A tap at the control's point, press and release in frames of their own, as a finger's.
  void press(ControlKind kind, int group = 0) {
    const ViewControl* c = control(kind, group);
    ASSERT_NE(c, nullptr) << "no control of kind " << static_cast<int>(kind);
    sim.cmd().tap(c->tap_x, c->tap_y);
  }
  std::vector<ControlKind> kinds() {
    std::vector<ControlKind> out;
    for (const ViewControl& c : view().controls) out.push_back(c.kind);
    return out;
  }
  const ViewRow& row(int r) { return view().rows[static_cast<size_t>(r - 1)]; }
  void type(const std::string& text) { sim.cmd().type(text); }

  ScreenView view_;
};

using K = ControlKind;

TEST_F(ScreenViewTest, EachControlOfTheTitleMapMessageAndMenuIsPressedByATapAtItsPoint) {
  struct Case {
    const char* what;
    const char* screen;
    double level;
    K kind;
    int group;
    std::function<bool()> done;
  };
  auto on = [this](const char* screen) { return [this, screen] { return world().screen() == screen; }; };
  auto asked = [this](const char* text) {
    return [this, text] { return world().message_open() && world().message_text() == text; };
  };
  const Case cases[] = {
      {"title: Main", "rmawal", 1, K::Play, 0, on("rmlevel")},
      {"title: the star", "rmawal", 1, K::Rate, 0, asked("Beri Bintang 5")},
      {"title: the heart goes", "rmawal", 1, K::Like, 0, [this] { return count("ofa") == 0; }},
      {"map: Continue", "rmlevel", 7, K::Continue, 0, on("rm1")},
      {"map: group 1", "rmlevel", 1, K::Group, 1, on("rm1")},
      {"map: group 2, locked", "rmlevel", 1, K::Group, 2, asked("Terkunci")},
      {"map: group 3 takes the level back", "rmlevel", 14, K::Group, 3,
       [this] { return world().screen() == "rm1" && state().level == 11; }},
      {"map: group 9", "rmlevel", 41, K::Group, 9, on("rm1")},
      {"map: share", "rmlevel", 1, K::Share, 0, asked("Share keseruannya ke temen2 mu")},
      {"message: Continue", "rmY1", 4, K::Continue, 0, on("rm1")},
      {"message: Continue past level 20", "rmY1", 22, K::Continue, 0, on("rmMenu")},
      {"menu: Main", "rmMenu", 30, K::Play, 0, on("rm1")},
      {"menu: the level map", "rmMenu", 30, K::LevelMap, 0, on("rmlevel")},
      {"menu: share", "rmMenu", 30, K::Share, 0, asked("Share keseruannya ke temen2 mu")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (world().message_open()) world().dismiss_message();
    leave();
    open(c.screen, c.level);
    frames(2);
    press(c.kind, c.group);
    EXPECT_TRUE(c.done());
  }
}

TEST_F(ScreenViewTest, ControlsStandInReadingOrderAndSayWhatIsLocked) {
  open("rmawal");
  EXPECT_EQ(kinds(), (std::vector<K>{K::Rate, K::Like, K::Play}));
  open("rmlevel", 16);
  EXPECT_EQ(kinds(), (std::vector<K>{K::Group, K::Group, K::Group, K::Group, K::Group, K::Group, K::Group,
                                     K::Group, K::Group, K::Continue, K::Share}));
  for (int g = 1; g <= 9; ++g) {
    EXPECT_EQ(view().controls[static_cast<size_t>(g - 1)].group, g);
    EXPECT_EQ(view().controls[static_cast<size_t>(g - 1)].locked, g > 4) << g;
  }
  leave();
  open("rmMenu", 30);
  EXPECT_EQ(kinds(), (std::vector<K>{K::Play, K::LevelMap, K::Share}));
  leave();
  EXPECT_EQ(view().screen, ViewScreen::Message);
  EXPECT_EQ(kinds(), (std::vector<K>{K::Continue}));
}

// The point of a breathing button is its box at rest: it does not move with the pulse, and it
// stays inside the box as drawn.
TEST_F(ScreenViewTest, AControlsPointStaysWhileItsButtonBreathes) {
  open("rmlevel", 1);
  frames(2);
  const ViewControl before = *control(K::Continue);
  frames(150);  // the Continue button grows without the reset
  const ViewControl after = *control(K::Continue);
  EXPECT_EQ(before, after);
  Instance& olv = one("olv");
  EXPECT_GT(olv.image_xscale, 1.05);
  EXPECT_TRUE(olv.contains(after.tap_x, after.tap_y));
}

class RoundViewTest : public ScreenViewTest {
 protected:
  void SetUp() override { content::set_tables_for_test(round_tables()); }
};

TEST_F(RoundViewTest, TheBoardReadsAsItIsDrawn) {
  start(3);
  EXPECT_EQ(view().screen, ViewScreen::Play);
  EXPECT_FALSE(view().bonus);
  EXPECT_EQ(view().progress, "3/5");
  EXPECT_EQ(kinds(), (std::vector<K>{K::Submit, K::Help}));
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(row(r).shows, RowShows::Absent);
  run_to(25);
  EXPECT_EQ(row(4).shows, RowShows::Closed);  // the rows come in from the bottom
  EXPECT_EQ(row(3).shows, RowShows::Absent);
  run_to(181);
  EXPECT_EQ(view().clock, "9:59");
  EXPECT_EQ(view().question, "S");  // typed out a character a frame
  EXPECT_FALSE(view().question_complete);
  run_to(188);
  EXPECT_EQ(view().question, "Sarapan?");
  EXPECT_TRUE(view().question_complete);
  type("NASI UDUK");
  EXPECT_EQ(view().answer_line, "NASI UDUK");
  long pressed = submit();
  run_to(pressed + 99);
  EXPECT_EQ(row(1).shows, RowShows::Closed);  // compared 100 frames after the press
  frames(1);
  EXPECT_EQ(row(1).shows, RowShows::Found);
  EXPECT_EQ(row(1).text, "NASI UDUK");
  EXPECT_EQ(view().answer_line, "");

  EXPECT_EQ(view().last_miss, 0);
  type("SALAH");
  submit();
  frames(100);
  EXPECT_GT(view().last_miss, 0);

  press(K::Help);  // hints: a mask over every row not found
  EXPECT_EQ(view().help_stage, 1);
  EXPECT_EQ(row(1).shows, RowShows::Found);
  EXPECT_EQ(row(2).shows, RowShows::Hint);
  EXPECT_EQ(row(2).text, "R _ _ I");
  EXPECT_EQ(row(4).text, "L _ _ _ _ N G");
  press(K::Help);  // giving up: the button goes, the board opens 100 frames later
  frames(1);
  EXPECT_EQ(control(K::Help), nullptr);
  EXPECT_EQ(view().help_stage, 2);
  frames(100);
  EXPECT_EQ(row(1).shows, RowShows::Found);
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(row(r).shows, RowShows::Revealed) << r;
  EXPECT_EQ(row(3).text, "BUBUR AYAM");
  press(K::Submit);  // the way on
  EXPECT_EQ(world().screen(), "rmY1");
}

// The level rises on the frame the fourth row is found, while the board still stands under the
// solved badge: the rows must not read the next level's answers.
TEST_F(RoundViewTest, ASolvedBoardNeverReadsTheNextLevelsAnswers) {
  start(3);
  run_to(200);
  for (const char* answer : {"NASI UDUK", "ROTI", "BUBUR AYAM", "LONTONG"}) {
    type(answer);
    submit();
    frames(100);
  }
  ASSERT_EQ(state().level, 4);
  EXPECT_TRUE(view().solved);
  EXPECT_EQ(view().question, "");  // the round controller that drew it is gone
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(row(r).shows, RowShows::Closed) << r;
    EXPECT_EQ(row(r).text, "") << r;
  }
  EXPECT_EQ(control(K::Submit), nullptr);
  EXPECT_EQ(control(K::Help), nullptr);  // deactivated by the badge
}

TEST_F(RoundViewTest, TheClockShowsUntilTheTimeIsUp) {
  start(3);
  run_to(179);
  EXPECT_EQ(view().clock, "");
  frames(1);
  EXPECT_EQ(view().clock, "9:59");  // from the frame the clock is made
  run_to(181 + 30 * 589);
  EXPECT_EQ(view().clock, "0:10");
  run_to(180 + 599 * 30 - 1);
  EXPECT_EQ(view().clock, "0:01");
  EXPECT_FALSE(view().time_up);
  frames(1);
  EXPECT_EQ(view().clock, "");
  EXPECT_TRUE(view().time_up);
}

TEST_F(RoundViewTest, AGatedLevelSaysItsHelpComesThroughAnAd) {
  start(7);
  EXPECT_TRUE(view().hints_gated);
  leave();
  start(3);
  EXPECT_FALSE(view().hints_gated);
}

class BonusViewTest : public ScreenViewTest {
 protected:
  void SetUp() override { content::set_tables_for_test(bonus_tables()); }
};

TEST_F(BonusViewTest, TheBonusRoundReadsAsItIsDrawn) {
  start(5);
  EXPECT_TRUE(view().bonus);
  EXPECT_EQ(view().progress, "0/5");  // as the first frame draws it, before the controller's step
  frames(1);
  EXPECT_EQ(view().progress, "5/5");
  EXPECT_EQ(kinds(), (std::vector<K>{K::Start, K::Submit}));
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(row(r).shows, RowShows::Closed);  // all four at once
  EXPECT_EQ(view().question, "");
  press(K::Start);
  EXPECT_EQ(control(K::Start), nullptr);
  EXPECT_EQ(view().countdown, 3);
  frames(60);
  EXPECT_EQ(view().countdown, 1);
  frames(30);
  EXPECT_EQ(view().countdown, 0);
  EXPECT_EQ(view().question, "");  // the controller steps before the clock: the question comes next
  frames(1);
  EXPECT_EQ(view().open_question, 1);
  EXPECT_EQ(view().question, kQuestion1);
  EXPECT_EQ(view().clock, "29");
  for (const char* answer : {"NASI", "BOLA", "MERAH", "SALAH"}) {
    type(answer);
    press(K::Submit);
  }
  EXPECT_EQ(row(1).shows, RowShows::Found);
  EXPECT_EQ(row(1).text, "NASI");
  EXPECT_EQ(row(4).text, "SALAH");
  frames(1);
  EXPECT_TRUE(view().tally_waits);
  EXPECT_EQ(view().clock, "");  // answering is over
  press(K::Submit);             // the tally
  frames(60);
  EXPECT_TRUE(row(1).points_shown);
  EXPECT_EQ(row(1).points, 40);
  EXPECT_TRUE(row(2).points_shown);
  EXPECT_FALSE(row(3).points_shown);
  EXPECT_FALSE(view().total_shown);
  frames(190);
  EXPECT_EQ(row(4).points, 0);
  EXPECT_TRUE(view().total_shown);
  EXPECT_EQ(view().total, 114);
  EXPECT_TRUE(view().passed);
  EXPECT_FALSE(view().failed);
  press(K::Pass);
  EXPECT_EQ(world().screen(), "rmY1");
}

TEST_F(BonusViewTest, AFailedRoundIsPlayedAgainFromItsBadge) {
  start(5);
  for (int i = 0; i < 5; ++i) press(K::Submit);  // four empty answers, then the tally
  frames(250);
  EXPECT_TRUE(view().failed);
  press(K::Fail);
  frames(1);
  EXPECT_FALSE(view().failed);
  EXPECT_EQ(kinds(), (std::vector<K>{K::Start, K::Submit}));
  EXPECT_EQ(row(1).shows, RowShows::Closed);
}

TEST_F(ScreenViewTest, TheMessageScreenReadsItsPanelsAndAnOpenBoxItsText) {
  open("rmY1", 4);
  ASSERT_EQ(view().texts.size(), 1u);
  EXPECT_EQ(view().texts[0], content::message_a(4)->text);
  leave();
  state().level = 46;  // a level of both lists: two panels
  frames(1);
  ASSERT_EQ(view().texts.size(), 2u);
  EXPECT_EQ(view().texts[1], content::message_b(46)->text);
  state().level = 39;  // an empty entry: no text
  frames(1);
  EXPECT_TRUE(view().texts.empty());
  open("rmlevel", 1);
  EXPECT_FALSE(view().message_open);
  press(K::Group, 5);
  EXPECT_TRUE(view().message_open);
  EXPECT_EQ(view().message, "Terkunci");
}

}  // namespace
}  // namespace tanyora::testing
