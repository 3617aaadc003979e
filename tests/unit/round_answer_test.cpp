// Submitting answers: the answer check's timeline, the comparison and the solved level.
#include "help/help.h"
#include "round/round.h"
#include "state/names.h"
#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

using RoundAnswer = RoundTest;

TEST_F(RoundAnswer, SubmitCreatesACheckThatChimesAtFiveAndComparesAtOneHundred) {
  start(3);
  run_to(200);
  sim.run("type ROTI");
  long s = submit();
  EXPECT_EQ(count("omembuktikan"), 1u);
  run_to(s + 4);
  EXPECT_TRUE(sound_frames(snd::tanyoramembuktikan).empty());
  run_to(s + 5);
  EXPECT_EQ(sound_frames(snd::tanyoramembuktikan), std::vector<long>{s + 5});
  EXPECT_EQ(first<HostFigure>()->image_speed, 0.38);
  run_to(s + 99);
  EXPECT_FALSE(state().row_found[2]);
  EXPECT_EQ(state().answer_line, "ROTI");
  run_to(s + 100);
  EXPECT_TRUE(state().row_found[2]);
  EXPECT_EQ(state().answer_line, "");
  EXPECT_EQ(sound_frames(snd::snTrue), std::vector<long>{s + 100});
  EXPECT_EQ(first<HostFigure>()->image_speed, 0);
  EXPECT_EQ(first<HostFigure>()->image_index, 16);
  // The check stays, idle.
  run_to(s + 300);
  EXPECT_EQ(count("omembuktikan"), 1u);
  EXPECT_EQ(sound_frames(snd::snTrue).size(), 1u);
}

struct LineCase {
  const char* name;
  std::string line;  // the answer line at the comparison
  int row;           // row uncovered, 0 none
};

class RoundCompare : public RoundTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(RoundCompare, LineAgainstTheVariants) {
  const LineCase& c = GetParam();
  start(3);
  run_to(30);
  state().answer_line = "X";  // something to submit; the case's line is put in place during the wait
  long s = submit();
  run_to(s + 50);
  state().answer_line = c.line;
  run_to(s + 100);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(state().row_found[r], r == c.row) << "row " << r;
  EXPECT_EQ(state().answer_line, "");
  EXPECT_EQ(sound_frames(snd::snTrue).size(), c.row ? 1u : 0u);
  EXPECT_EQ(sound_frames(snd::snFalse).size(), c.row ? 0u : 1u);
  ASSERT_EQ(count("oFalse"), c.row ? 0u : 1u);
  if (!c.row) {
    WrongAnswerMark* mark = first<WrongAnswerMark>();
    EXPECT_EQ(mark->x, 180);
    EXPECT_EQ(mark->y, 320);
  }
}

INSTANTIATE_TEST_SUITE_P(
    RoundLines, RoundCompare,
    ::testing::Values(LineCase{"display_text", "NASI UDUK", 1}, LineCase{"other_variant", "NASUK", 1},
                      LineCase{"second_variant_row2", "ROTI TAWAR", 2}, LineCase{"row4", "LONTONG", 4},
                      LineCase{"variant_of_another_level", "KOPI", 0}, LineCase{"trailing_space", "ROTI ", 0},
                      LineCase{"double_space", "NASI  UDUK", 0}, LineCase{"lower_case", "roti", 0},
                      LineCase{"prefix", "ROT", 0}, LineCase{"cleared_during_wait", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One submit on level 3, followed from the line to the check's verdict: what the line holds when
// it compares, not when it was submitted, decides; an empty line arms nothing.
struct SubmitCase {
  const char* name;
  long from;           // screen frame at which the player starts typing
  int found;           // a row found before, 0 none
  const char* line;    // typed before the submit
  const char* during;  // a command during the wait, "" none
  int row;             // the row the comparison finds, 0 none
  bool mark;           // it shows the wrong-answer mark
  const char* left;    // the line afterwards
};

class RoundSubmit : public RoundTest, public ::testing::WithParamInterface<SubmitCase> {};

TEST_P(RoundSubmit, TheCheckTakesTheLineAsItStandsAtOneHundred) {
  const SubmitCase& c = GetParam();
  start(3);
  run_to(c.from);
  if (c.found) state().row_found[c.found] = true;
  if (*c.line) sim.run(std::string("type ") + c.line);
  long s = submit();
  EXPECT_EQ(count("omembuktikan"), 1u);
  if (*c.during) sim.run(c.during);
  ASSERT_LT(now(), s + 100);
  run_to(s + 100);
  EXPECT_EQ(count("oFalse"), c.mark ? 1u : 0u);
  run_to(s + 150);  // and nothing comes later
  const std::vector<long> none, chime{s + 5}, verdict{s + 100};
  EXPECT_EQ(sound_frames(snd::tanyoramembuktikan), *c.line ? chime : none);
  EXPECT_EQ(sound_frames(snd::snTrue), c.row ? verdict : none);
  EXPECT_EQ(sound_frames(snd::snFalse), c.mark ? verdict : none);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(state().row_found[r], r == c.row || r == c.found) << "row " << r;
  EXPECT_EQ(state().answer_line, c.left);
}

INSTANTIATE_TEST_SUITE_P(
    RoundSubmits, RoundSubmit,
    ::testing::Values(
        SubmitCase{"letters_typed_during_the_wait_count", 200, 0, "NASI", "type  UDUK", 1, false, ""},
        SubmitCase{"clear_key_during_the_wait_gives_the_wrong_mark", 200, 0, "ROTI", "clear", 0, true, ""},
        // typed after the submit: this check never looks
        SubmitCase{"empty_line_submit_does_nothing_at_all", 200, 0, "", "type ROTI", 0, false, "ROTI"},
        SubmitCase{"already_found_row_matches_again_without_a_mark", 200, 2, "ROTI", "", 2, false, ""},
        // compared against level 3, where KOPI is no answer
        SubmitCase{"submit_before_the_question_still_checks", 20, 0, "KOPI", "", 0, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundAnswer, TwoChecksAtOnceTheFirstConsumesTheLine) {
  start(3);
  run_to(200);
  sim.run("type ROTI");
  long s1 = submit();
  long s2 = submit();
  EXPECT_EQ(s2, s1 + 2);
  EXPECT_EQ(count("omembuktikan"), 2u);
  run_to(s1 + 5);
  run_to(s2 + 5);
  EXPECT_EQ(sound_frames(snd::tanyoramembuktikan), (std::vector<long>{s1 + 5, s2 + 5}));
  run_to(s1 + 100);
  EXPECT_TRUE(state().row_found[2]);
  EXPECT_EQ(count("oFalse"), 0u);
  run_to(s2 + 100);
  EXPECT_EQ(count("oFalse"), 1u);
  EXPECT_EQ(sound_frames(snd::snTrue), std::vector<long>{s1 + 100});
  EXPECT_EQ(sound_frames(snd::snFalse), std::vector<long>{s2 + 100});
}

TEST_F(RoundAnswer, WrongMarksStandTwentyFramesThenFallFasterAndFaster) {
  start(3);
  run_to(200);
  sim.run("type APEL");
  long s1 = submit();
  sim.run("type APEL");
  long s2 = submit();
  run_to(s2 + 100);
  auto marks = world().all<WrongAnswerMark>();
  ASSERT_EQ(marks.size(), 2u);
  long c1 = s1 + 100;
  EXPECT_EQ(marks[0]->y, 320);
  EXPECT_EQ(marks[1]->y, 320);
  run_to(c1 + 19);
  EXPECT_EQ(marks[0]->y, 320);
  run_to(c1 + 20);
  EXPECT_EQ(marks[0]->vspeed, 60);
  EXPECT_EQ(marks[0]->y, 380);
  EXPECT_EQ(marks[1]->y, 320);  // its own course
  run_to(c1 + 21);
  EXPECT_EQ(marks[0]->y, 440);
  // Once off the bottom it is let go; the later one is still standing.
  run_to(c1 + 29);
  ASSERT_EQ(count("oFalse"), 1u);
  EXPECT_EQ(first<WrongAnswerMark>()->y, 320);
}

TEST_F(RoundAnswer, FourthRowSolvesOnceAndTheBadgeMovesOnAtEighty) {
  start(3);
  run_to(200);
  state().row_found[1] = state().row_found[2] = state().row_found[3] = true;
  sim.run("type LONTONG");
  long s = submit();
  long f = s + 100;
  run_to(f - 1);
  EXPECT_EQ(count("ocek"), 1u);
  run_to(f);
  EXPECT_TRUE(state().row_found[4]);
  EXPECT_EQ(count("ocek"), 0u);
  EXPECT_EQ(state().level, 4);
  ASSERT_EQ(count("oTrue"), 1u);
  EXPECT_EQ(first<SolvedBadge>()->x, 180);
  EXPECT_EQ(first<SolvedBadge>()->y, 320);
  // The board texts went with the controller.
  EXPECT_TRUE(texts("LONTONG").empty());
  EXPECT_TRUE(texts("Sarapan?").empty());
  run_to(f + 1);
  HelpButton* help = first<HelpButton>();
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(help->active());
  EXPECT_TRUE(sprites("s6a").empty());
  run_to(f + 69);
  EXPECT_EQ(first<SolvedBadge>()->y, 320);
  run_to(f + 70);
  EXPECT_EQ(first<SolvedBadge>()->vspeed, -60);
  run_to(f + 79);
  EXPECT_EQ(world().screen(), "rm1");
  EXPECT_EQ(state().level, 4);
  run_to(f + 80);
  EXPECT_EQ(world().screen(), "rmY1");
  EXPECT_EQ(state().level, 4);
  auto moves = log().find("move", "rmY1");
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].frame, at(f + 80));
}

struct BadgeCase {
  const char* name;
  double stage;  // help stage when the level is solved
  bool click;    // an interstitial click report instead of a tap on the help button
  long after;    // frames after the solve at which it arrives
};

class RoundBadgeHidesHelp : public RoundTest, public ::testing::WithParamInterface<BadgeCase> {};

// The badge is drawn from the solve frame on, so from then on the help button is neither drawn
// nor answers: no stage rise, no interstitial, no banner removed, no give-up sound.
TEST_P(RoundBadgeHidesHelp, FromTheFrameTheBadgeShows) {
  const BadgeCase& c = GetParam();
  start(3);
  run_to(200);
  for (int i = 0; i < c.stage; ++i) tap_help();
  ASSERT_EQ(state().help_stage, c.stage);
  size_t interstitials = ad_frames("show_interstitial").size();
  state().row_found[1] = state().row_found[2] = state().row_found[3] = true;
  sim.run("type LONTONG");
  long f = submit() + 100;
  run_to(f);
  ASSERT_EQ(sprites("sTrue").size(), 1u);
  EXPECT_TRUE(sprites("s6a").empty());
  run_to(f + c.after - 1);
  if (c.click)
    world().queue_report("interstitial_clicked");
  else
    world().queue_press(52, 530);
  frames(1);
  run_to(f + 79);
  EXPECT_EQ(state().help_stage, c.stage);
  EXPECT_EQ(ad_frames("show_interstitial").size(), interstitials);
  EXPECT_TRUE(ad_frames("remove_banner").empty());
  EXPECT_TRUE(sound_frames(snd::nyerah).empty());
  EXPECT_TRUE(sprites("s6a").empty());
}

INSTANTIATE_TEST_SUITE_P(RoundBadge, RoundBadgeHidesHelp,
                         ::testing::Values(BadgeCase{"stage0_tap_first_frame", 0, false, 1},
                                           BadgeCase{"stage0_tap_second_frame", 0, false, 2},
                                           BadgeCase{"stage1_tap_first_frame", 1, false, 1},
                                           BadgeCase{"stage1_click_first_frame", 1, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AfterSolveCase {
  const char* name;
  double level;
  const char* last;   // the answer that finds row 4
  const char* typed;  // typed after the solve, before the late check compares
  bool mark;          // the late check shows the wrong-answer mark
  bool hit;           // it finds a row of the next level
  const char* left;   // the line after it
};

class RoundAfterSolve : public RoundTest, public ::testing::WithParamInterface<AfterSolveCase> {};

// A check armed before the solve compares after it, against the next level's record.
TEST_P(RoundAfterSolve, LateCheckUsesTheNextLevel) {
  const AfterSolveCase& c = GetParam();
  start(c.level);
  run_to(200);
  state().row_found[1] = state().row_found[2] = state().row_found[3] = true;
  sim.run(std::string("type ") + c.last);
  long s1 = submit();
  run_to(s1 + 50);
  long s2 = submit();  // armed while the answer is still on the line
  run_to(s1 + 100);
  EXPECT_EQ(state().level, c.level + 1);
  EXPECT_EQ(state().answer_line, "");
  if (*c.typed) sim.run(std::string("type ") + c.typed);
  run_to(s2 + 100);
  EXPECT_EQ(state().answer_line, c.left);
  EXPECT_EQ(count("oFalse"), c.mark ? 1u : 0u);
  EXPECT_EQ(sound_frames(snd::snFalse).size(), c.mark ? 1u : 0u);
  EXPECT_EQ(sound_frames(snd::snTrue).size(), c.hit ? 2u : 1u);
  EXPECT_EQ(count("oTrue"), 1u);  // over the badge, which still leads on
  run_to(s1 + 180);
  EXPECT_EQ(world().screen(), "rmY1");
}

INSTANTIATE_TEST_SUITE_P(
    RoundSolved, RoundAfterSolve,
    ::testing::Values(AfterSolveCase{"next_ordinary_empty_line", 3, "LONTONG", "", true, false, ""},
                      AfterSolveCase{"next_ordinary_its_answer", 3, "LONTONG", "KOPI", false, true, ""},
                      AfterSolveCase{"next_bonus", 4, "AIR", "KOPI", false, false, "KOPI"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundAnswer, MarkFromAMissJustBeforeTheSolveKeepsFalling) {
  start(3);
  run_to(200);
  state().row_found[1] = state().row_found[2] = state().row_found[3] = true;
  sim.run("type APEL");
  long s1 = submit();
  long s2 = submit();
  run_to(s1 + 100);
  ASSERT_EQ(count("oFalse"), 1u);
  state().answer_line = "LONTONG";  // for the second check
  run_to(s2 + 100);
  ASSERT_EQ(count("oTrue"), 1u);
  WrongAnswerMark* mark = first<WrongAnswerMark>();
  run_to(s1 + 119);
  EXPECT_EQ(mark->y, 320);
  run_to(s1 + 121);
  EXPECT_EQ(mark->vspeed, 60);
  EXPECT_EQ(mark->y, 440);
  EXPECT_EQ(count("oTrue"), 1u);
}

}  // namespace
}  // namespace tanyora::testing
