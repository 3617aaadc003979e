// The round clock from 9:59 down, and what the time-up handler does.
#include "keyboard/keys.h"
#include "round/round.h"
#include "state/names.h"
#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

// Every time below is counted from this frame. The clock starts at 599 seconds and loses one every
// 30 frames, so it reaches 0 after 17970 frames, in screen frame 18150.
constexpr long kClock = 180;               // screen frame the clock is created in
constexpr long kOut = kClock + 599L * 30;  // frame in which it reaches 0

// Within this namespace the name RoundClock means the fixture, so the tests look for the clock
// instance by its object name, "oTimer".
class RoundClock : public RoundTest {
 protected:
  // The clock's two drawings (white, then black a pixel lower), or none.
  std::vector<TextItem> clock_texts() {
    return texts_where([](const TextItem& t) { return t.font == "soall" && t.x == 8; });
  }
  // Reads the white drawing, which comes first. An empty result means that no clock was drawn in
  // this frame.
  std::string shown() {
    auto c = clock_texts();
    return c.empty() ? "" : c[0].text;
  }
};

TEST_F(RoundClock, DrawnWhiteThenBlackOnePixelLower) {
  start(3);
  run_to(kClock);
  auto c = clock_texts();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].text, "9:59");
  EXPECT_EQ(c[0].colour, colour::white);
  EXPECT_EQ(c[0].y, 6);
  EXPECT_EQ(c[0].halign, HAlign::Left);
  EXPECT_EQ(c[1].text, "9:59");
  EXPECT_EQ(c[1].colour, colour::black);
  EXPECT_EQ(c[1].y, 7);
}

// The readings sit on both sides of each change. Offset 29 is the last frame of 9:59; after 49
// seconds 550 are left, 9 * 60 + 10, and one second later 549 needs the "0" pad to show as 9:09.
// The last reading, 598 * 30 + 29, is the frame just before the clock runs out. Keep the offsets
// rising, as a single run is followed through all of them.
TEST_F(RoundClock, CountsDownOneSecondEveryThirtyFrames) {
  start(3);
  struct Reading {
    long after;  // frames after the clock's creation
    const char* text;
    double time, menit, detik;
    const char* tes;
  };
  const Reading readings[] = {{0, "9:59", 599, 9, 59, ""},          {29, "9:59", 599, 9, 59, ""},
                              {30, "9:58", 598, 9, 58, ""},         {49 * 30, "9:10", 550, 9, 10, ""},
                              {50 * 30, "9:09", 549, 9, 9, "0"},    {59 * 30, "9:00", 540, 9, 0, "0"},
                              {60 * 30, "8:59", 539, 8, 59, ""},    {539 * 30, "1:00", 60, 1, 0, "0"},
                              {540 * 30, "0:59", 59, 0, 59, ""},    {592 * 30, "0:07", 7, 0, 7, "0"},
                              {598 * 30 + 29, "0:01", 1, 0, 1, "0"}};
  for (const Reading& r : readings) {
    run_to(kClock + r.after);
    SCOPED_TRACE(r.text);
    EXPECT_EQ(shown(), r.text);
    EXPECT_EQ(state().clock_seconds, r.time);
    EXPECT_EQ(state().shown_minutes, r.menit);
    EXPECT_EQ(state().shown_seconds, r.detik);
    EXPECT_EQ(state().seconds_pad, r.tes);
  }
  EXPECT_EQ(count("oTimer"), 1u);
  EXPECT_EQ(count("ohabis"), 0u);
  EXPECT_TRUE(sound_frames(snd::habis).empty());
}

// The clock instance is gone in the very frame its seconds reach 0, so 0:01 is followed by no text
// at all. The extra 200 frames show that neither the sound nor the handler comes a second time.
TEST_F(RoundClock, RunsOutAfter17970FramesNeverShowingZero) {
  start(3);
  run_to(kOut - 1);
  EXPECT_EQ(shown(), "0:01");
  run_to(kOut);
  EXPECT_EQ(state().clock_seconds, 0);
  EXPECT_EQ(count("oTimer"), 0u);
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(count("ohabis"), 1u);
  EXPECT_EQ(sound_frames(snd::habis), std::vector<long>{kOut});
  run_to(kOut + 200);
  EXPECT_EQ(state().clock_seconds, 0);
  EXPECT_EQ(count("ohabis"), 1u);
}

// The handler keeps emptying the line while it waits, then takes the help stage from 0 straight to
// 2 at kOut + 85. From that frame, g, the reveal runs its own course: nyerah at g + 5, the board
// at g + 100 and benar at g + 120.
TEST_F(RoundClock, TimeUpEmptiesTheLineThenGivesUpAfter85Frames) {
  start(3);
  run_to(kOut - 20);
  sim.run("type RO");
  EXPECT_EQ(state().answer_line, "RO");
  // Found before the time-up, so that the end of the test can tell an untouched flag from one set
  // by the reveal.
  state().row_found[3] = true;
  run_to(kOut + 1);
  EXPECT_EQ(state().answer_line, "");
  // Typed after the time-up: gone by the next step.
  world().queue_press(first<KeyR>()->x, first<KeyR>()->y);
  frames(1);
  EXPECT_EQ(state().answer_line, "R");
  frames(1);
  EXPECT_EQ(state().answer_line, "");
  run_to(kOut + 84);
  EXPECT_EQ(state().help_stage, 0);
  EXPECT_EQ(count("o6a"), 1u);
  run_to(kOut + 85);
  long g = kOut + 85;
  EXPECT_EQ(state().help_stage, 2);
  EXPECT_EQ(count("o6a"), 0u);
  EXPECT_EQ(ad_frames("remove_banner"), std::vector<long>{g});
  EXPECT_EQ(count("omembuktikan"), 2u);  // the handler's idle one and the help button's reveal
  EXPECT_DOUBLE_EQ(first<HostFigure>()->image_speed, 0.65);
  run_to(g + 5);
  EXPECT_EQ(sound_frames(snd::nyerah), std::vector<long>{g + 5});
  run_to(g + 99);
  EXPECT_FALSE(state().board_revealed);
  run_to(g + 100);
  EXPECT_TRUE(state().board_revealed);
  EXPECT_EQ(texts("NASI UDUK").size(), 2u);
  EXPECT_TRUE(state().row_found[3]);  // found flags are not touched
  EXPECT_FALSE(state().row_found[1]);
  run_to(g + 120);
  EXPECT_EQ(sound_frames(snd::benar), std::vector<long>{g + 120});
}

// The same button does two things depending on the help stage. At stage 0 it only creates a check,
// which stays idle on the emptied line. From stage 2, reached at kOut + 85, it leaves the screen
// and raises the level, although no row was found.
TEST_F(RoundClock, SubmitAfterTimeUpWaitsForTheStageThenMovesOn) {
  start(3);
  run_to(kOut + 10);
  long s = submit();  // stage still 0: an idle check, no move
  EXPECT_EQ(world().screen(), "rm1");
  EXPECT_EQ(count("omembuktikan"), 1u);
  run_to(s + 10);
  EXPECT_TRUE(sound_frames(snd::tanyoramembuktikan).empty());  // the empty line: idle
  run_to(kOut + 86);
  submit();
  EXPECT_EQ(world().screen(), "rmY1");
  EXPECT_EQ(state().level, 4);
}

struct LateCase {
  const char* name;
  long typed;   // frame, from the time-up, in which R is typed
  long submit;  // frame, from the time-up, of the submit; -1 none
};

// Each case gets the letter or the submit in at a different point around the time-up, and all must
// end in the same reveal.
class RoundLateLine : public RoundClock, public ::testing::WithParamInterface<LateCase> {};

// Whatever is on the line at or after the time-up, no answer is checked: no jingle, no mark.
TEST_P(RoundLateLine, NothingOnTheLineIsCheckedAfterTheTimeUp) {
  const LateCase& c = GetParam();
  start(3);
  // A queued press is taken by the next frame to run, so stopping one frame short makes it land
  // exactly in the given frame. Calls must therefore be made in order of time.
  auto press_in = [&](long frame, double x, double y) {
    run_to(frame - 1);
    world().queue_press(x, y);
    frames(1);
  };
  press_in(kOut + c.typed, first<KeyR>()->x, first<KeyR>()->y);
  if (c.submit >= 0) press_in(kOut + c.submit, 294, 302);
  // Late enough for the reveal at 85 + 100 = 185, and for the comparison of a check armed at 42,
  // which would come at 142.
  run_to(kOut + 200);
  EXPECT_EQ(state().help_stage, 2);
  EXPECT_TRUE(state().board_revealed);
  EXPECT_TRUE(sound_frames(snd::tanyoramembuktikan).empty());
  EXPECT_TRUE(sound_frames(snd::snFalse).empty());
  EXPECT_EQ(count("oFalse"), 0u);
  EXPECT_EQ(world().screen(), "rm1");
}

INSTANTIATE_TEST_SUITE_P(RoundTimeUp, RoundLateLine,
                         ::testing::Values(LateCase{"typed_before_submitted_in_the_time_up_frame", -10, 0},
                                           LateCase{"typed_before_submitted_a_frame_later", -10, 1},
                                           LateCase{"typed_in_the_frame_before_the_stage_moves", 84, -1},
                                           LateCase{"typed_and_submitted_while_waiting", 40, 42}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starting from stage 1, the time-up still ends at stage 2. The hints disappear at once, but the
// full rows wait another 100 frames, until kOut + 185.
TEST_F(RoundClock, TimeUpWhileHintsShowRevealsTheBoard) {
  start(3);
  run_to(200);
  tap_help();
  EXPECT_EQ(state().help_stage, 1);
  run_to(kOut + 85);
  EXPECT_EQ(state().help_stage, 2);
  EXPECT_EQ(count("o6a"), 0u);
  EXPECT_TRUE(texts("N _ _ I  U _ _ K").empty());
  run_to(kOut + 185);
  EXPECT_TRUE(state().board_revealed);
}

// The second tap has already run one reveal, which accounts for the first nyerah. The handler
// starts another at kOut + 85, and its sound follows five frames later.
TEST_F(RoundClock, TimeUpAfterGivingUpRunsTheRevealAgain) {
  start(3);
  run_to(200);
  tap_help();
  tap_help();
  EXPECT_EQ(state().help_stage, 2);
  run_to(kOut + 85);
  // Created at stage 2: the handler's check is a second reveal.
  EXPECT_EQ(sound_frames(snd::nyerah).size(), 1u);
  run_to(kOut + 90);
  EXPECT_EQ(sound_frames(snd::nyerah).size(), 2u);
  EXPECT_EQ(sound_frames(snd::nyerah).back(), kOut + 90);
}

// The solve doesn't stop the clock, so the time-up still sounds while the badge is showing.
// Because the solve frame f is before kOut, the badge leaves at f + 80, ahead of the handler's
// move at kOut + 85, and the help stage stays 0.
TEST_F(RoundClock, SolvedJustBeforeTheEndMovesOnBeforeTheReveal) {
  start(3);
  run_to(kOut - 150);
  state().row_found[1] = state().row_found[2] = state().row_found[3] = true;
  sim.run("type LONTONG");
  long s = submit();
  long f = s + 100;
  // These two checks guard the setup: the time-up has to fall between the solve and the badge's
  // exit, or the test would no longer cover the overlap.
  ASSERT_GT(f + 80, kOut);
  ASSERT_LT(f, kOut);
  run_to(kOut);
  EXPECT_EQ(sound_frames(snd::habis), std::vector<long>{kOut});
  run_to(f + 80);
  EXPECT_EQ(world().screen(), "rmY1");
  EXPECT_EQ(state().help_stage, 0);
  EXPECT_FALSE(state().board_revealed);
  EXPECT_EQ(state().level, 4);
}

}  // namespace
}  // namespace tanyora::testing
