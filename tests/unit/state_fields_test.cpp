// The game state as `print state` shows it: soal, which the two rounds keep in two fields, is the
// field of the round set up last, so scripts read it as they always have.
#include <nlohmann/json.hpp>

#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

using StateFields = GameTest;

double printed_soal(headless::Sim& sim) { return nlohmann::json::parse(sim.run("print state"))["soal"]; }

TEST_F(StateFields, SoalIsTheFieldOfTheRoundSetUpLast) {
  EXPECT_EQ(printed_soal(sim), 0);  // before any round
  start(5);
  submit();
  submit();
  EXPECT_EQ(printed_soal(sim), 3);  // question 3 open
  leave();
  EXPECT_EQ(printed_soal(sim), 3);  // kept off the play screen
  start(6);
  EXPECT_EQ(state().bonus_question, 3);  // the ordinary round leaves it alone
  EXPECT_EQ(printed_soal(sim), 0);
  run_to(180);
  EXPECT_EQ(printed_soal(sim), 1);
  start(10);
  EXPECT_TRUE(state().question_shown);  // and the bonus round this
  EXPECT_EQ(printed_soal(sim), 1);
  submit();
  EXPECT_EQ(printed_soal(sim), 2);
}

// The two rounds reset what their objects reset, at creation, and nothing of the other round's.
TEST_F(StateFields, EachRoundResetsItsOwnFieldsAsItsObjectsAreCreated) {
  start(1);
  run_to(180);
  sim.run("tap 52 530");  // the help button: hints
  frames(1);
  ASSERT_EQ(state().help_stage, 1);
  ASSERT_TRUE(state().hint_shown[1]);
  start(5);
  // A bonus level leaves the help fields as the last ordinary level left them.
  EXPECT_EQ(state().help_stage, 1);
  EXPECT_TRUE(state().hint_shown[1]);
  EXPECT_TRUE(state().question_shown);
  EXPECT_EQ(state().clock_seconds, 599);
  tap(BonusStartButton::kName);
  EXPECT_EQ(state().clock_seconds, 3);
  start(7);
  EXPECT_EQ(state().help_stage, 0);
  EXPECT_FALSE(state().hint_shown[1]);
  EXPECT_FALSE(state().question_shown);
  EXPECT_EQ(state().bonus_question, 1);  // the bonus round's, untouched
}

}  // namespace
}  // namespace tanyora::testing
