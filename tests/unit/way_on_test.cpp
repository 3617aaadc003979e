// Where the play screen waits for a tap it does not name, as Game tells the front ends: the submit
// button of a given-up or timed-out board once it shows its answers, and a bonus verdict's badge.
// Nothing else on any screen waits so.
#include "bonus/bonus.h"
#include "round/round.h"
#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

using Kind = Game::WayOn::Kind;

void expect_box_of(const Game::WayOn& way, const Instance& i) {
  Instance::Box b = i.box();
  EXPECT_EQ(way.box.left, b.left);
  EXPECT_EQ(way.box.top, b.top);
  EXPECT_EQ(way.box.right, b.right);
  EXPECT_EQ(way.box.bottom, b.bottom);
  EXPECT_LT(b.left, i.x);
  EXPECT_GT(b.right, i.x);
}

class WayOnRound : public RoundTest {
 protected:
  Kind kind() const { return sim.game().way_on().kind; }
};

// From the frame the give-up reveal shows the answers, the submit button is the way on, until it is
// tapped; before that the board is still being revealed and nothing waits.
TEST_F(WayOnRound, GivingUpWaitsOnTheSubmitButtonOnceTheBoardShows) {
  start(3);
  run_to(200);
  EXPECT_EQ(kind(), Kind::none);
  // The stage as two taps on the help button leave it (the ads they ask for are the help tests'
  // matter): the button's next step gives up and its answer check reveals the board.
  state().help_stage = 1;
  frames(1);
  EXPECT_EQ(kind(), Kind::none);  // hints: the round goes on
  state().help_stage = 2;
  long t2 = now() + 1;  // the frame whose step sees it, as it would a tap's
  run_to(t2 + 99);
  EXPECT_EQ(state().help_stage, 2);
  EXPECT_EQ(kind(), Kind::none);
  run_to(t2 + 100);
  ASSERT_TRUE(state().board_revealed);
  Game::WayOn way = sim.game().way_on();
  EXPECT_EQ(way.kind, Kind::submit);
  expect_box_of(way, one("ocek"));
  run_to(t2 + 400);
  EXPECT_EQ(kind(), Kind::submit);  // it waits for as long as the player does
  submit();
  EXPECT_EQ(world().screen(), "rmY1");
  EXPECT_EQ(kind(), Kind::none);
}

TEST_F(WayOnRound, TheRunOutClockWaitsOnTheSubmitButtonToo) {
  start(4);
  const long out = 180 + 599L * 30;
  run_to(out + 85 + 99);
  EXPECT_EQ(kind(), Kind::none);
  run_to(out + 85 + 100);
  ASSERT_TRUE(state().board_revealed);
  EXPECT_EQ(kind(), Kind::submit);
}

// A solved level leads on by itself; a level without rows given up waits like any other.
TEST_F(WayOnRound, ASolvedLevelNeverWaitsALevelWithoutRowsDoes) {
  start(3);
  run_to(200);
  for (const char* a : {"NASI UDUK", "ROTI", "BUBUR AYAM", "LONTONG"}) {
    sim.cmd().type(a);
    submit();
    frames(100);
    EXPECT_EQ(kind(), Kind::none) << a;
  }
  ASSERT_EQ(world().all<SolvedBadge>().size(), 1u);
  EXPECT_EQ(kind(), Kind::none);

  start(86);
  run_to(200);
  state().help_stage = 2;
  long t2 = now() + 1;  // the frame whose step sees it, as it would a tap's
  run_to(t2 + 100);
  EXPECT_EQ(kind(), Kind::submit);
}

TEST_F(WayOnRound, NoOtherScreenWaits) {
  for (const AssetName* screen : {&scr::rmawal, &scr::rmlevel, &scr::rmY1, &scr::rmMenu}) {
    enter(*screen, 3);
    frames(100);
    EXPECT_EQ(kind(), Kind::none) << screen->name;
  }
}

class WayOnBonus : public BonusTest {
 protected:
  // Plays the bonus round to its verdict with these four answers.
  void play_to_verdict(std::initializer_list<const char*> answers) {
    start(5);
    tap_start();
    frames(90);
    for (const char* a : answers) answer(a);
    EXPECT_EQ(sim.game().way_on().kind, Kind::none);  // the tally waits for the button, which says so
    long pressed = press_button();
    run_to(pressed + 239);
    EXPECT_EQ(sim.game().way_on().kind, Kind::none);
    run_to(pressed + 240);  // the verdict
  }
};

TEST_F(WayOnBonus, APassWaitsOnThePassBadge) {
  play_to_verdict({"NASI", "BOLA", "MERAH", "KUCING"});
  Game::WayOn way = sim.game().way_on();
  EXPECT_EQ(way.kind, Kind::pass_badge);
  expect_box_of(way, one("oyes"));
  tap(BonusPassBadge::kName);
  EXPECT_EQ(sim.game().way_on().kind, Kind::none);
}

TEST_F(WayOnBonus, AFailWaitsOnTheFailBadgeUntilItReplays) {
  play_to_verdict({"NASI", "BOLA", "PUTIH", ""});
  Game::WayOn way = sim.game().way_on();
  EXPECT_EQ(way.kind, Kind::fail_badge);
  expect_box_of(way, one("otdk"));
  tap(BonusFailBadge::kName);
  EXPECT_EQ(world().screen(), "rm1");
  EXPECT_EQ(sim.game().way_on().kind, Kind::none);  // the new round starts from its start button
}

}  // namespace
}  // namespace tanyora::testing
