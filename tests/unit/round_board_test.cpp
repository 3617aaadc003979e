// The round controller's opening, typewriter, board drawing and the host figure's poses.
#include <cmath>

#include "board/board.h"
#include "round/round.h"
#include "state/names.h"
#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

using RoundBoard = RoundTest;

// Row 4's box is created in frame 25 and the others follow one frame apart, so row 1's comes last,
// in frame 28. Instances and row_box_shown flags are checked together because a flag must turn
// true in the frame its own box is created.
TEST_F(RoundBoard, RowBoxesComeInBottomFirstOnePerFrame) {
  start(3);
  struct Step {
    long frame;
    size_t boxes;
    bool j1, j2, j3, j4;
  };
  // Frame 24 proves nothing comes early, and frame 40 proves the count stops at four instead of
  // growing by one each frame.
  const Step steps[] = {{24, 0, 0, 0, 0, 0}, {25, 1, 0, 0, 0, 1}, {26, 2, 0, 0, 1, 1},
                        {27, 3, 0, 1, 1, 1}, {28, 4, 1, 1, 1, 1}, {40, 4, 1, 1, 1, 1}};
  for (const Step& s : steps) {
    run_to(s.frame);
    SCOPED_TRACE("frame " + std::to_string(s.frame));
    EXPECT_EQ(count("ojawaban"), s.boxes);
    EXPECT_EQ(state().row_box_shown[1], s.j1);
    EXPECT_EQ(state().row_box_shown[2], s.j2);
    EXPECT_EQ(state().row_box_shown[3], s.j3);
    EXPECT_EQ(state().row_box_shown[4], s.j4);
  }
  auto boxes = world().all<RowBox>();
  ASSERT_EQ(boxes.size(), 4u);
  // Rows are 45 apart with row 1 at 132, so row 4 is at 132 + 3 * 45 = 267.
  const double ys[] = {267, 222, 177, 132};  // rows 4, 3, 2, 1 in creation order
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(boxes[i]->x, 360 / 1.9);
    EXPECT_DOUBLE_EQ(boxes[i]->y, ys[i]);
  }
  // The screen start of the controller does not reach it: empat sounds once, with row 1.
  EXPECT_EQ(sound_frames(snd::empat), std::vector<long>{28});
}

// The flag and the clock come in frame 180 with tek still empty. Each later frame adds one
// character, so the eight of "Sarapan?" are complete in frame 188, and frame 200 shows that typing
// stops at the end of the text.
TEST_F(RoundBoard, QuestionPhaseStartsTheClockAndTypesOneCharacterAFrame) {
  start(3);
  run_to(179);
  EXPECT_FALSE(state().question_shown);
  EXPECT_EQ(count("oTimer"), 0u);
  run_to(180);
  EXPECT_TRUE(state().question_shown);
  ASSERT_EQ(count("oTimer"), 1u);
  EXPECT_EQ(first<RoundClock>()->x, 1);
  EXPECT_EQ(first<RoundClock>()->y, 1);
  RoundController* round = first<RoundController>();
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->tek, "");
  run_to(181);
  EXPECT_EQ(round->tek, "S");
  run_to(187);
  EXPECT_EQ(round->tek, "Sarapan");
  run_to(188);
  EXPECT_EQ(round->tek, "Sarapan?");
  run_to(200);
  EXPECT_EQ(round->tek, "Sarapan?");
  // Drawn twice, dark then white two pixels lower, centred and wrapped at 300.
  auto q = texts("Sarapan?");
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].colour, kDarkPurple);
  EXPECT_EQ(q[0].y, 72);
  EXPECT_EQ(q[1].colour, colour::white);
  EXPECT_EQ(q[1].y, 74);
  for (const auto& t : q) {
    EXPECT_EQ(t.font, "soall");
    EXPECT_EQ(t.halign, HAlign::Centre);
    EXPECT_EQ(t.x, 180);
  }
}

// The text has 13 characters counting the hash, and typing begins the frame after 180, so 180 + 13
// is the first frame that shows all of it. The lookup uses the raw text with its hash, while the
// break shows only in the drawn lines.
TEST_F(RoundBoard, ClosingTextBreaksAtEachHash) {
  start(86);
  run_to(180 + 13);
  auto q = texts("Tamat#SELAMAT");
  ASSERT_EQ(q.size(), 2u);
  ASSERT_EQ(q[0].lines.size(), 2u);
  EXPECT_EQ(q[0].lines[1].text, "SELAMAT");
}

// The opening puts the figure through three poses: speed 0.9 from the start, 0.65 when the last
// row box arrives in frame 28, and a standstill on image 16 when the question phase begins in
// frame 180.
TEST_F(RoundBoard, HostFigurePosesThroughTheOpening) {
  start(3);
  HostFigure* host = first<HostFigure>();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->x, 28);
  EXPECT_EQ(host->y, 200);
  // Placed on 9 and stopped, then the controller sets it going at once.
  EXPECT_EQ(host->image_index, 16);
  EXPECT_DOUBLE_EQ(host->image_speed, 0.9);
  run_to(27);
  EXPECT_DOUBLE_EQ(host->image_speed, 0.9);
  run_to(28);
  EXPECT_DOUBLE_EQ(host->image_speed, 0.65);
  EXPECT_NEAR(host->image_index, 16.65, 1e-9);  // set in the alarm, animated in the same frame
  run_to(180);
  EXPECT_EQ(host->image_speed, 0);
  EXPECT_EQ(host->image_index, 16);
}

using RoundHost = RoundTest;

// The figure is created without start(), so no controller changes its pose first. That makes the
// initial image 9 visible, and shows that host_pose finds the figure through the world and sets
// both image and speed.
TEST_F(RoundHost, StartsStoppedOnFrameNine) {
  Instance& host = world().create("oorg1", 5, 5);
  EXPECT_EQ(host.image_index, 9);
  EXPECT_EQ(host.image_speed, 0);
  host_pose(world(), 0.38);
  EXPECT_EQ(host.image_index, 16);
  EXPECT_DOUBLE_EQ(host.image_speed, 0.38);
}

// Each number is drawn twice in different fonts, dark first and white over it. Positions are tops
// of text, so half a line height is taken from the row centre; row 2, for instance, is centred at
// 132 + 45 = 177.
TEST_F(RoundBoard, RowNumbersAndFoundRowsSitCentredOnTheirRows) {
  start(3);
  run_to(30);
  for (int r = 1; r <= 4; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    auto n = texts(std::to_string(r));
    ASSERT_EQ(n.size(), 2u);
    double y = 132 + 45.0 * (r - 1);
    EXPECT_EQ(n[0].font, "fnKb");
    EXPECT_EQ(n[0].colour, kDarkPurple);
    EXPECT_DOUBLE_EQ(n[0].x, 70);
    EXPECT_DOUBLE_EQ(n[0].y, y - line_height("fnKb") / 2);
    EXPECT_EQ(n[1].font, "soall");
    EXPECT_EQ(n[1].colour, colour::white);
    EXPECT_EQ(n[1].halign, HAlign::Centre);
  }
  EXPECT_TRUE(texts("ROTI").empty());
  state().row_found[2] = true;
  // Setting the flag draws nothing by itself; a frame has to run before the row's text can be
  // found.
  frames(1);
  auto row = texts("ROTI");
  ASSERT_EQ(row.size(), 2u);
  EXPECT_EQ(row[0].font, "fnKb");
  EXPECT_EQ(row[0].colour, kDarkPurple);
  EXPECT_DOUBLE_EQ(row[0].x, 360 / 1.9);
  EXPECT_DOUBLE_EQ(row[0].y, 177 - line_height("fnKb") / 2);
  EXPECT_EQ(row[1].colour, colour::white);
  EXPECT_TRUE(texts("NASI UDUK").empty());
}

// No found flag is set here, so board_revealed alone must bring out all four rows. Row 4 of this
// level has a different centre, 360 / 1.4 (about 257) against 360 / 1.9 (about 189), which catches
// code that uses one centre for every row.
TEST_F(RoundBoard, RevealShowsEveryRowAtItsOwnCentre) {
  start(44);
  run_to(30);
  state().board_revealed = true;
  frames(1);
  for (const char* t : {"KUCING", "ANJING", "AYAM"}) {
    auto row = texts(t);
    ASSERT_EQ(row.size(), 2u) << t;
    EXPECT_DOUBLE_EQ(row[0].x, 360 / 1.9);
  }
  auto off = texts("IKAN");
  ASSERT_EQ(off.size(), 2u);
  EXPECT_DOUBLE_EQ(off[0].x, 360 / 1.4);
  EXPECT_DOUBLE_EQ(off[0].y, 267 - line_height("fnKb") / 2);
}

// Both ways of uncovering a row are switched on, the reveal and a found flag, and still no row
// text may appear.
TEST_F(RoundBoard, LevelWithoutRowsDrawsNoRowText) {
  start(86);
  run_to(200);
  state().board_revealed = true;
  state().row_found[1] = true;
  frames(1);
  // Nothing is drawn on the rows' centre line; the numbers still are.
  for (const TextItem& t : texts_where([](const TextItem&) { return true; }))
    EXPECT_FALSE(std::fabs(t.x - 360 / 1.9) < 2) << t.text;
  EXPECT_EQ(texts("1").size(), 2u);
  // And an answer never uncovers anything there.
  sim.run("type NASI UDUK");
  // The submit does arm a check, since the line isn't empty. Its comparison at s + 100 has no rows
  // to compare with, so it ends with neither verdict, and the line is left as typed.
  long s = submit();
  run_to(s + 100);
  EXPECT_TRUE(state().row_found[1]);  // as set above; nothing else changed
  EXPECT_FALSE(state().row_found[2] || state().row_found[3] || state().row_found[4]);
  EXPECT_EQ(state().answer_line, "NASI UDUK");  // nothing to match: the line keeps its text
  EXPECT_EQ(count("oFalse"), 0u);
  EXPECT_TRUE(sound_frames("snFalse").empty());
  EXPECT_TRUE(sound_frames("snTrue").empty());
}

// The expected labels match the remainder of the level divided by five: 7 gives 2 and 44 gives 4.
// Levels 61, 86 and 90 lie beyond sixty and have no label.
struct LabelCase {
  double level;
  const char* label;  // nullptr: none
};

class RoundLabel : public RoundTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(RoundLabel, ProgressLabelOnlyForLevelsUpToSixty) {
  start(GetParam().level);
  run_to(2);
  // Colour, font and x together single out the label. The clock also draws in black "soall", but
  // at x 8 and not before frame 180.
  auto black = texts_where(
      [](const TextItem& t) { return t.colour == colour::black && t.font == "soall" && t.x == 320; });
  if (!GetParam().label) {
    EXPECT_TRUE(black.empty());
    return;
  }
  ASSERT_EQ(black.size(), 1u);
  EXPECT_EQ(black[0].text, GetParam().label);
  EXPECT_EQ(black[0].halign, HAlign::Centre);
  EXPECT_EQ(black[0].y, 28);
}

INSTANTIATE_TEST_SUITE_P(RoundLevels, RoundLabel,
                         ::testing::Values(LabelCase{3, "3/5"}, LabelCase{4, "4/5"}, LabelCase{7, "2/5"},
                                           LabelCase{44, "4/5"}, LabelCase{61, nullptr},
                                           LabelCase{86, nullptr}, LabelCase{90, nullptr}));

// The press is held over several frames to show that one press makes one check, however long it
// lasts. Comparing the two scales with each other makes sure the pulse keeps the button's
// proportions.
TEST_F(RoundBoard, ButtonPulsesAndShowsPressedUntilRelease) {
  start(3);
  RoundController* round = first<RoundController>();
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->x, 294);
  EXPECT_EQ(round->y, 302);
  run_to(10);
  EXPECT_NEAR(round->image_xscale, 1.01, 1e-9);
  EXPECT_DOUBLE_EQ(round->image_yscale, round->image_xscale);
  world().queue_press(294, 302);
  frames(1);
  EXPECT_EQ(round->image_index, 1);
  frames(3);
  EXPECT_EQ(round->image_index, 1);  // held: no second submit, still pressed
  EXPECT_EQ(count("omembuktikan"), 1u);
  // The release is far from the button on purpose: letting go anywhere must end the pressed look.
  world().queue_release(10, 10);
  frames(1);
  EXPECT_EQ(round->image_index, 0);
  // The button is drawn in both passes at the same spot.
  auto drawn = sprites("scek");
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].x, drawn[1].x);
  EXPECT_EQ(drawn[0].y, drawn[1].y);
}

}  // namespace
}  // namespace tanyora::testing
