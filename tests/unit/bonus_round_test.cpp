// The bonus round controller as a player meets it: set-up, live scoring, the held tally, verdicts
// and the two badges.
#include "tests/unit/game_test.h"

#include "round/round.h"

namespace tanyora::testing {
namespace {

namespace layout = bonus_layout;

// The round's values sit in the shared game state, so what is written here is still there when the
// play screen starts, and entering the screen has to clear it. The test dirties the state first,
// then enters on level 5 and expects a round standing at question 1.
TEST_F(BonusTest, SetUpClearsTheRoundAndStandsAllFourRowsAtOnce) {
  // Left-overs of an earlier round must not leak into this one.
  state().bonus_points[1] = 30;
  state().bonus_total = 30;
  state().bonus_answers[1] = "SISA";
  state().bonus_question = 7;
  state().row_found[2] = true;
  state().bonus_countdown_over = true;
  state().bonus_answering_over = true;
  start(5);
  BonusController* c = controller();
  EXPECT_DOUBLE_EQ(c->x, 294);
  EXPECT_DOUBLE_EQ(c->y, 302);
  EXPECT_EQ(state().bonus_question, 1);
  EXPECT_EQ(state().bonus_points[1], 0);
  EXPECT_EQ(state().bonus_total, 0);
  EXPECT_EQ(state().bonus_answers[1], "");
  EXPECT_FALSE(state().row_found[2]);
  EXPECT_FALSE(state().bonus_countdown_over);
  EXPECT_FALSE(state().bonus_answering_over);
  EXPECT_EQ(c->teks, "");
  EXPECT_DOUBLE_EQ(c->t, 0);

  // The loop relies on all() handing the boxes back from top to bottom, with centres at 132, 177,
  // 222 and 267. The row_box_shown array counts rows from 1, hence r + 1.
  auto rows = world().all<RowBox>();
  ASSERT_EQ(rows.size(), 4u);
  for (int r = 0; r < 4; ++r) {
    EXPECT_NEAR(rows[r]->x, 360 / 1.9, 1e-9);
    EXPECT_DOUBLE_EQ(rows[r]->y, 132 + 45 * r) << "row " << r + 1;
    EXPECT_TRUE(state().row_box_shown[r + 1]);
  }
  ASSERT_EQ(world().all<BonusStartButton>().size(), 1u);
  EXPECT_TRUE(world().all<BonusClock>().empty());
  // Created during the screen start, it gets none: the runtime's rule.
  EXPECT_TRUE(sound_frames("empat").empty());

  // Drawn text can be checked only after a frame has run. Each row number is expected in two
  // copies, the level label in one.
  frames(1);
  EXPECT_DOUBLE_EQ(state().group_position, 5);
  EXPECT_EQ(texts("5/5").size(), 1u);
  for (const char* n : {"1", "2", "3", "4"}) EXPECT_EQ(texts(n).size(), 2u) << "row number " << n;
}

// Four presses file answers and take bonus_question from 1 to 5; the fifth makes it 6 and releases
// the tally. With that press in frame p, the rows count at p + 3, p + 60, p + 120 and p + 180, and
// the verdict falls at p + 240.
TEST_F(BonusTest, TallyIsHeldUntilPressedThenCountsToTheFrame) {
  start(5);
  tap_start();
  frames(90);
  for (const char* a : {"NASI", "BOLA", "MERAH", ""}) answer(a);
  EXPECT_EQ(state().bonus_question, 5);
  // Gives the controller a step with the question at 5 before its image and the answering-over
  // flag are checked.
  frames(1);
  EXPECT_DOUBLE_EQ(controller()->image_index, 2);
  EXPECT_TRUE(state().bonus_answering_over);

  // However long the player waits, nothing is counted before the press.
  frames(400);
  EXPECT_DOUBLE_EQ(controller()->t, 0);
  EXPECT_TRUE(sound_frames("benar").empty());

  long p = press_button();
  EXPECT_EQ(state().bonus_question, 6);
  // Stops one frame short of the verdict, so that the badge and the raised level are shown to be
  // absent at p + 239. The second call carries on from the frames already collected.
  std::vector<long> first_at = tally_frames(p + 239);
  EXPECT_TRUE(world().all<BonusPassBadge>().empty());
  EXPECT_DOUBLE_EQ(state().level, 5);
  first_at = tally_frames(p + 250, first_at);
  EXPECT_EQ(first_at[1], p + 3);
  EXPECT_EQ(first_at[2], p + 60);
  EXPECT_EQ(first_at[3], p + 120);
  EXPECT_EQ(first_at[4], p + 180);
  EXPECT_EQ(first_at[5], p + 240);
  // The empty fourth answer adds nothing, yet its row still gets its sound at p + 180.
  EXPECT_EQ(sound_frames("benar"), (std::vector<long>{p + 3, p + 60, p + 120, p + 180}));
  EXPECT_EQ(sound_frames("snHore"), std::vector<long>{p + 240});
  EXPECT_EQ(state().bonus_total, 114);
  EXPECT_DOUBLE_EQ(state().level, 6);
  ASSERT_EQ(world().all<BonusPassBadge>().size(), 1u);
  EXPECT_DOUBLE_EQ(first<BonusPassBadge>()->x, layout::kBadgeX);

  // The verdict has already raised the level from 5 to 6; the tap must only change the screen and
  // stop the cheer, not raise it again.
  tap(BonusPassBadge::kName);
  EXPECT_EQ(world().screen(), "rmY1");
  EXPECT_DOUBLE_EQ(state().level, 6);
  ASSERT_EQ(log().find("sound_stop", "snHore").size(), 1u);
}

// Seven presses in all: four answers, the releasing one, one in mid-tally and one after the
// verdict. The question counter keeps rising from 1 to 8, but the badge, the level and the four
// row sounds must not come a second time.
TEST_F(BonusTest, LaterPressesNeitherRestartNorRepeatTheVerdict) {
  start(5);
  tap_start();
  frames(90);
  for (const char* a : {"NASI", "BOLA", "MERAH", "KUCING"}) answer(a);
  long p = press_button();
  frames(100);
  press_button();  // mid-tally
  frames_until(p + 240);
  EXPECT_EQ(world().all<BonusPassBadge>().size(), 1u);
  frames(300);
  press_button();
  frames(300);
  EXPECT_EQ(world().all<BonusPassBadge>().size(), 1u);
  EXPECT_DOUBLE_EQ(state().level, 6);
  EXPECT_EQ(sound_frames("benar").size(), 4u);
  EXPECT_EQ(state().bonus_question, 8);
}

struct VerdictCase {
  const char* name;
  double level;
  std::vector<std::string> answers;
  // In question order from index 0, while the state's points start at index 1; the test therefore
  // reads points[q - 1].
  std::vector<double> points;
  double total;
  bool pass;
};

// googletest finds this through the namespace of its argument, so it must stay beside the struct.
// Without it a failure would print the case as raw bytes.
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class BonusVerdict : public BonusTest, public ::testing::WithParamInterface<VerdictCase> {};

// Plays one whole round for each case and then leaves through the badge. Empty answers are
// submitted too, because the tally is released by the fifth press, whatever the first four filed.
TEST_P(BonusVerdict, TotalDecidesTheBadge) {
  const VerdictCase& c = GetParam();
  start(c.level);
  tap_start();
  frames(90);
  for (const std::string& a : c.answers) answer(a);
  press_button();
  frames(240);
  for (int q = 1; q <= 4; ++q) EXPECT_EQ(state().bonus_points[q], c.points[q - 1]) << "question " << q;
  EXPECT_EQ(state().bonus_total, c.total);
  EXPECT_EQ(world().all<BonusPassBadge>().size(), c.pass ? 1u : 0u);
  EXPECT_EQ(world().all<BonusFailBadge>().size(), c.pass ? 0u : 1u);
  EXPECT_DOUBLE_EQ(state().level, c.pass ? c.level + 1 : c.level);
  // Every row shows its points, a scoreless one as 0, and the total stands in the pill.
  for (int r = 1; r <= 4; ++r) EXPECT_TRUE(points_shown(r, c.points[r - 1])) << "row " << r;
  // Text alone cannot pick out the total: with a total of 0, the scoreless rows draw the same "0".
  // Only the copy at kSumX is counted, and there must be exactly one.
  int totals = 0;
  for (const TextItem& t : texts(number_text(c.total))) totals += t.x == layout::kSumX;
  EXPECT_EQ(totals, 1);
  EXPECT_EQ(texts("Jumlah Skor").size(), 1u);
  // The badge's tap: a pass leads on to rmY1 (from 85 too), a fail plays the same level again.
  tap(c.pass ? BonusPassBadge::kName : BonusFailBadge::kName);
  EXPECT_EQ(world().screen(), c.pass ? "rmY1" : "rm1");
  EXPECT_DOUBLE_EQ(state().level, c.pass ? c.level + 1 : c.level);
}

// The pass mark is pinned from both sides: 40 + 35 + 0 + 25 = 100 passes, 40 + 35 + 24 = 99 fails.
// An answer that fits another question earns nothing, and level 90 has no questions to score
// against. The lambda turns each name into part of the test's name, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    BonusTotals, BonusVerdict,
    ::testing::Values(
        VerdictCase{"ThreeFirstTiersPass", 5, {"NASI", "BOLA", "MERAH", ""}, {40, 35, 39, 0}, 114, true},
        VerdictCase{"ExactlyHundredPasses", 5, {"NASI", "BOLA", "", "ANJING"}, {40, 35, 0, 25}, 100, true},
        VerdictCase{"NinetyNineFails", 5, {"NASI", "BOLA", "PUTIH", ""}, {40, 35, 24, 0}, 99, false},
        VerdictCase{"NothingTypedFails", 5, {"", "", "", ""}, {0, 0, 0, 0}, 0, false},
        VerdictCase{
            "WrongQuestionScoresNothing", 5, {"BOLA", "NASI", "KUCING", "MERAH"}, {0, 0, 0, 0}, 0, false},
        VerdictCase{
            "LevelWithoutSetAlwaysFails", 90, {"NASI", "BOLA", "MERAH", "KUCING"}, {0, 0, 0, 0}, 0, false},
        VerdictCase{"PassOnLastSetLevel",
                    85,
                    {"NASI", "SEPAK BOLA", "MERAH", "ANJING"},
                    {40, 35, 39, 25},
                    139,
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// A total of 99 leaves the level at 5, so the badge has to bring back the same level with nothing
// carried over from the failed round.
TEST_F(BonusTest, FailBadgeReplaysTheSameLevelFromTheStartButton) {
  start(5);
  tap_start();
  frames(90);
  for (const char* a : {"NASI", "BOLA", "PUTIH", ""}) answer(a);
  press_button();
  frames(240);
  ASSERT_EQ(world().all<BonusFailBadge>().size(), 1u);
  // Kept before the tap, since a different id afterwards proves that the controller is a new
  // object and not the old one reset.
  long old_id = controller()->id();

  tap(BonusFailBadge::kName);
  EXPECT_EQ(world().screen(), "rm1");
  ASSERT_NE(controller(), nullptr);
  EXPECT_NE(controller()->id(), old_id);
  EXPECT_DOUBLE_EQ(state().level, 5);
  EXPECT_EQ(state().bonus_question, 1);
  EXPECT_EQ(state().bonus_total, 0);
  for (int q = 1; q <= 4; ++q) {
    EXPECT_EQ(state().bonus_points[q], 0);
    EXPECT_EQ(state().bonus_answers[q], "");
  }
  EXPECT_DOUBLE_EQ(controller()->t, 0);
  EXPECT_EQ(controller()->teks, "");
  EXPECT_TRUE(world().all<BonusFailBadge>().empty());
  EXPECT_TRUE(world().all<BonusClock>().empty());
  ASSERT_EQ(world().all<BonusStartButton>().size(), 1u);

  // The same set again, with a fresh clock.
  long t0 = tap_start();
  // The countdown ends at t0 + 90 and the question opens one frame later. By then the clock has
  // taken its first second, from 30 to 29.
  frames_until(t0 + 91);
  EXPECT_EQ(controller()->teks, kQuestion1);
  EXPECT_EQ(state().bonus_seconds_left, 29);
}

// Leaving by the back key bypasses the badge's tap, so the cheer must also be stopped on this way
// out, and just once.
TEST_F(BonusTest, PassBadgeSilencesItsCheerWhenLeftByTheBackKey) {
  start(5);
  tap_start();
  frames(90);
  for (const char* a : {"NASI", "BOLA", "MERAH", "KUCING"}) answer(a);
  press_button();
  frames(240);
  ASSERT_EQ(world().all<BonusPassBadge>().size(), 1u);
  sim.run("back");
  EXPECT_EQ(world().screen(), "rmlevel");
  EXPECT_EQ(log().find("sound_stop", "snHore").size(), 1u);
}

// Live scoring: each row is one sequence of edits on question 1, then the press.
struct LiveCase {
  const char* name;
  std::vector<std::string> steps;  // "type X", "clear", "delete"
  // Expected before the press as well as after it: filing an answer must not change its score.
  double points;
  // The line as it stood at the press, which need not be the text that scored: NASIX is filed with
  // the 40 points of NASI.
  std::string filed;
};

void PrintTo(const LiveCase& c, std::ostream* os) { *os << c.name; }

class BonusLive : public BonusTest, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(BonusLive, PointsFollowTheLineWhileTheQuestionIsOpen) {
  const LiveCase& c = GetParam();
  start(5);
  tap_start();
  frames(90);
  for (const std::string& s : c.steps) sim.run(s);
  EXPECT_EQ(state().bonus_points[1], c.points);
  EXPECT_EQ(state().bonus_answers[1], state().answer_line);  // captured every frame
  sim.run("submit");
  EXPECT_EQ(state().bonus_answers[1], c.filed);
  EXPECT_EQ(state().bonus_points[1], c.points);
  // Closed: the next question's line no longer touches answer 1.
  sim.run("type ROTI");
  // ROTI is worth 20 on question 1, so if that row were still open, a case filed with 40 would
  // drop to 20 here.
  EXPECT_EQ(state().bonus_answers[1], c.filed);
  EXPECT_EQ(state().bonus_points[1], c.points);
}

// Points change only when the line matches a variant, and the latest match wins, even a lower one:
// NASI UDUK passes through NASI for 40 and ends at 20. A line that matches nothing leaves the
// points alone, so deleting or clearing keeps 40.
INSTANTIATE_TEST_SUITE_P(
    BonusEdits, BonusLive,
    ::testing::Values(
        LiveCase{"ExactVariant", {"type NASI"}, 40, "NASI"},
        LiveCase{"TypingOnKeepsThePoints", {"type NASIX"}, 40, "NASIX"},
        LiveCase{"DeletingIntoNothingKeepsThem", {"type NASI", "delete", "delete"}, 40, "NA"},
        LiveCase{"ClearingKeepsThem", {"type NASI", "clear"}, 40, ""},
        LiveCase{"LaterTierReplaces", {"type NASI", "clear", "type ROTI"}, 20, "ROTI"},
        LiveCase{"LongerVariantOfLowerTierReplaces", {"type NASI UDUK"}, 20, "NASI UDUK"},
        LiveCase{"HigherTierReplacesLower", {"type ROTI", "clear", "type NASI PUTIH"}, 40, "NASI PUTIH"},
        LiveCase{"NearMissScoresNothing", {"type NAS"}, 0, "NAS"}),
    [](const auto& info) { return std::string(info.param.name); });

// Scoring does not wait for the clock: an answer typed before the start button counts, and a press
// in mid-countdown files it and moves on to question 2.
TEST_F(BonusTest, LineIsAnswerOneFromTheFirstFrame) {
  start(5);
  sim.run("type NASI");
  EXPECT_EQ(state().bonus_answers[1], "NASI");
  EXPECT_EQ(state().bonus_points[1], 40);
  EXPECT_EQ(controller()->teks, "");  // unseen: the countdown has not even begun
  tap_start();
  frames(30);
  sim.run("submit");
  EXPECT_EQ(state().bonus_question, 2);
  EXPECT_EQ(state().bonus_answers[1], "NASI");
  EXPECT_EQ(state().bonus_points[1], 40);
}

// Four presses use up the questions before a clock exists, so the clock created afterwards must
// stay inactive: no countdown, no ticks and no question text.
TEST_F(BonusTest, PressesBeforeTheStartButtonOpenQuestionsUnseen) {
  start(5);
  for (int i = 0; i < 4; ++i) sim.run("submit");
  EXPECT_EQ(state().bonus_question, 5);
  frames(1);
  EXPECT_DOUBLE_EQ(controller()->image_index, 2);
  long t0 = tap_start();
  EXPECT_FALSE(first<BonusClock>()->active());
  // Runs beyond t0 + 990, where a working clock would call time-up and open its message box.
  frames_until(t0 + 1000);
  EXPECT_EQ(controller()->teks, "");
  EXPECT_FALSE(state().bonus_countdown_over);
  EXPECT_TRUE(sound_frames("sound0").empty());
  EXPECT_TRUE(log().find("dialog").empty());
  // This is the fifth press; it releases a tally of four empty answers, whose total of 0 earns the
  // fail badge.
  press_button();
  frames(240);
  EXPECT_EQ(world().all<BonusFailBadge>().size(), 1u);
}

TEST_F(BonusTest, BoardDrawsTwoPassesAndTheLabelFollowsTheLevel) {
  start(5);
  tap_start();
  frames(91);
  answer("NASI");
  frames(1);
  auto question = texts("2. Olahraga paling digemari?");
  ASSERT_EQ(question.size(), 2u);
  // The order matters: the dark copy is drawn first, so the white one, 2 lower, lies on top of it.
  EXPECT_EQ(question[0].colour, kDarkPurple);
  EXPECT_DOUBLE_EQ(question[0].y, 72);
  EXPECT_EQ(question[1].colour, colour::white);
  EXPECT_DOUBLE_EQ(question[1].y, 74);
  EXPECT_EQ(question[0].font, "soall");
  EXPECT_EQ(question[0].halign, HAlign::Centre);
  auto filed = texts("NASI");
  ASSERT_EQ(filed.size(), 2u);  // the answer line is empty after the press
  EXPECT_EQ(filed[0].font, "fnKb");
  EXPECT_NEAR(filed[0].x, 360 / 1.9, 1e-9);
  ASSERT_FALSE(filed[0].lines.empty());
  // Centred on row 1's middle line.
  EXPECT_NEAR(filed[0].y + line_height("fnKb") / 2, 132, 1e-9);
  EXPECT_TRUE(texts("40").empty());  // points wait for the tally
  EXPECT_TRUE(texts("Jumlah Skor").empty());

  for (const char* a : {"BOLA", "MERAH", ""}) answer(a);
  press_button();
  // Far enough for row 1, which counts three frames after the press, but well short of row 2 at
  // 60. So 40 is on the board and 35 is not.
  frames(3);
  auto row1 = texts("40");
  ASSERT_EQ(row1.size(), 2u);
  EXPECT_EQ(row1[0].halign, HAlign::Right);
  EXPECT_DOUBLE_EQ(row1[0].x, 316);
  EXPECT_EQ(row1[0].colour, colour::black);
  EXPECT_TRUE(texts("35").empty());
  EXPECT_EQ(texts("Jumlah Skor").size(), 1u);
  EXPECT_EQ(texts("5/5").size(), 1u);
  frames(240);
  EXPECT_EQ(texts("114").size(), 1u);
  EXPECT_EQ(texts("1/5").size(), 1u);  // skor is 6 now
}

// Passing level 5 turns the label from 5/5 to 1/5, but passing level 85 leads to 86, which has no
// set, and there the label keeps 5/5. Level 90, entered directly, reads 0/5.
TEST_F(BonusTest, LabelStaysAfterPassingTheLastSetAndReadsZeroWithoutOne) {
  start(85);
  tap_start();
  frames(90);
  for (const char* a : {"NASI", "BOLA", "MERAH", "KUCING"}) answer(a);
  press_button();
  frames(242);
  EXPECT_DOUBLE_EQ(state().level, 86);
  EXPECT_EQ(texts("5/5").size(), 1u);

  start(90);
  frames(1);
  EXPECT_EQ(texts("0/5").size(), 1u);
  tap_start();
  // Well past the 90 frames of the countdown, so the empty question text comes from the missing
  // set and not from a countdown still running.
  frames(200);
  EXPECT_TRUE(state().bonus_countdown_over);
  EXPECT_EQ(controller()->teks, "");
}

}  // namespace
}  // namespace tanyora::testing
