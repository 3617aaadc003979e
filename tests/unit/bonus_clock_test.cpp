// The start button and the bonus clock: countdown, answer clock, ticks, time-up and the early end.
#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

namespace layout = bonus_layout;

// The countdown figure as the player reads it: its white copy (the dark one is its shadow).
std::string shown(const std::vector<TextItem>& items) {
  std::string s;
  for (const TextItem& t : items)
    if (t.colour == colour::white) s += (s.empty() ? "" : ",") + t.text;
  return s;
}

TEST_F(BonusTest, StartButtonStartsOneClockAndGoes) {
  start(5);
  BonusStartButton* button = first<BonusStartButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_DOUBLE_EQ(button->x, layout::kStartX);
  EXPECT_DOUBLE_EQ(button->y, layout::kStartY);
  // A press alone does nothing; the release over it does.
  world().queue_press(button->x, button->y);
  frames(1);
  EXPECT_TRUE(world().all<BonusClock>().empty());
  world().queue_release(button->x, button->y);
  frames(1);
  EXPECT_EQ(world().all<BonusClock>().size(), 1u);
  EXPECT_TRUE(world().all<BonusStartButton>().empty());
  EXPECT_EQ(state().clock_seconds, 3);
  EXPECT_EQ(state().bonus_seconds_left, 30);
}

TEST_F(BonusTest, ReleaseOffTheStartButtonStartsNothing) {
  start(5);
  sim.run("tap 180 20");
  EXPECT_TRUE(world().all<BonusClock>().empty());
  EXPECT_EQ(world().all<BonusStartButton>().size(), 1u);
}

// What the clock shows, by frames since the tap: the countdown figure and the answer clock.
struct ShownCase {
  int after;
  const char* countdown;  // "" when hidden
  const char* clock;
};

TEST_F(BonusTest, CountdownThenThirtySecondsShownFrameByFrame) {
  const std::vector<ShownCase> cases = {
      {0, "3", ""},   {29, "3", ""},   {30, "2", ""},   {59, "2", ""},  {60, "1", ""},  {89, "1", ""},
      {90, "", "29"}, {119, "", "29"}, {120, "", "28"}, {959, "", "1"}, {960, "", "0"}, {989, "", "0"},
  };
  start(5);
  long t0 = tap_start();
  for (const ShownCase& c : cases) {
    frames_until(t0 + c.after);
    ASSERT_EQ(now(), t0 + c.after);
    EXPECT_EQ(shown(texts_in("font11")), c.countdown) << c.after << " frames after the tap";
    EXPECT_EQ(clock_shown(), c.clock) << c.after << " frames after the tap";
  }
}

TEST_F(BonusTest, QuestionOpensTheFrameAfterTheCountdownEnds) {
  start(5);
  long t0 = tap_start();
  frames_until(t0 + 90);
  EXPECT_TRUE(state().bonus_countdown_over);
  // The controller steps before the clock it created, so it sees zzz one frame later.
  EXPECT_EQ(controller()->teks, "");
  frames(1);
  EXPECT_EQ(controller()->teks, kQuestion1);
  EXPECT_EQ(texts(kQuestion1).size(), 2u);
  // The countdown runs on below 0 unseen; zzz stays.
  frames(60);
  EXPECT_EQ(state().clock_seconds, -2);
  EXPECT_TRUE(state().bonus_countdown_over);
}

TEST_F(BonusTest, TimeUpTakesTheOpenLineAsItStood) {
  start(5);
  long t0 = tap_start();
  frames(90);
  answer("NASI");
  sim.run("type BOLA");
  sim.run("type X");
  frames_until(t0 + 990);
  ASSERT_EQ(now(), t0 + 990);
  ASSERT_TRUE(world().message_open());

  std::vector<long> ticks;
  for (long f = t0 + 90; f <= t0 + 990; f += 30) ticks.push_back(f);
  EXPECT_EQ(sound_frames("sound0"), ticks);
  EXPECT_EQ(sound_frames("habis"), std::vector<long>{t0 + 990});
  EXPECT_EQ(events_since_open("dialog"),
            (std::vector<Seen>{{t0 + 990, "dialog Waktu Habis!#Cek skor Anda!"}}));
  EXPECT_EQ(state().bonus_question, 5);
  EXPECT_TRUE(state().bonus_answering_over);
  EXPECT_TRUE(world().all<BonusClock>().empty());

  // The game waits for the box; the line stays on the answer line until the next press.
  frames(10);
  EXPECT_EQ(now(), t0 + 990);
  sim.run("dismiss");
  frames(1);
  EXPECT_EQ(state().bonus_answers[2], "BOLAX");
  EXPECT_EQ(state().answer_line, "BOLAX");
  EXPECT_EQ(state().bonus_points[2], 35);  // scored while the line read BOLA
  EXPECT_EQ(state().bonus_answers[3], "");
  EXPECT_DOUBLE_EQ(controller()->image_index, 2);
  int in_row = 0;
  for (const TextItem& t : texts("BOLAX"))
    in_row += t.x == board::kBoxX || t.x == board::kBoxX + layout::kWhiteDx;
  EXPECT_EQ(in_row, 2);

  press_button();
  EXPECT_EQ(state().answer_line, "");
  frames(240);
  EXPECT_EQ(state().bonus_total, 75);
  EXPECT_EQ(world().all<BonusFailBadge>().size(), 1u);
}

TEST_F(BonusTest, FourthAnswerFreezesTheClockBeforeItsTimeUp) {
  start(5);
  long t0 = tap_start();
  frames(90);
  for (const char* a : {"NASI", "BOLA", "MERAH", "KUCING"}) answer(a);
  long frozen = now();  // the step after the fourth press

  BonusClock* clock = first<BonusClock>();
  ASSERT_NE(clock, nullptr);
  EXPECT_FALSE(clock->active());
  EXPECT_TRUE(state().bonus_answering_over);
  int left = state().bonus_seconds_left;
  frames_until(t0 + 1200);
  EXPECT_EQ(now(), t0 + 1200);  // no message box stopped the game
  EXPECT_TRUE(sound_frames("habis").empty());
  EXPECT_TRUE(log().find("dialog").empty());
  for (long f : sound_frames("sound0")) EXPECT_LE(f, frozen);
  EXPECT_EQ(state().bonus_seconds_left, left);
  EXPECT_EQ(clock_shown(), "");
}

// Five presses before the start button release the tally; a clock started after that must not run
// to a time-up, which would hold the tally again and let the next press give a second verdict (a
// pass would raise the level twice).
TEST_F(BonusTest, ClockStartedAfterTheTallyWasReleasedNeverRuns) {
  start(5);
  for (const char* a : {"NASI", "BOLA", "MERAH", "KUCING", ""}) answer(a);
  EXPECT_EQ(state().bonus_question, 6);
  long t0 = tap_start();
  frames_until(t0 + 240);
  ASSERT_EQ(world().all<BonusPassBadge>().size(), 1u);
  EXPECT_DOUBLE_EQ(state().level, 6);
  EXPECT_FALSE(first<BonusClock>()->active());

  frames_until(t0 + 1100);
  EXPECT_EQ(now(), t0 + 1100);  // no message box stopped the game
  EXPECT_TRUE(sound_frames("habis").empty());
  EXPECT_TRUE(sound_frames("sound0").empty());
  EXPECT_TRUE(log().find("dialog").empty());
  EXPECT_EQ(controller()->teks, "");
  press_button();
  frames(300);
  EXPECT_EQ(world().all<BonusPassBadge>().size(), 1u);
  EXPECT_DOUBLE_EQ(state().level, 6);
  EXPECT_EQ(sound_frames("benar").size(), 4u);
}

// A tap on the button that lands in the very frame of the time-up: the clock's step puts soal at 5
// and the press, later in that frame, takes it on to 6 before the controller's step could hold the
// tally. That press is the releasing one; without it the tally would never start.
TEST_F(BonusTest, PressInTheFrameOfTheTimeUpReleasesTheTally) {
  start(5);
  long t0 = tap_start();
  frames(90);
  answer("NASI");
  frames_until(t0 + 989);
  BonusController* c = controller();
  world().queue_press(c->x, c->y);
  frames(1);
  ASSERT_EQ(now(), t0 + 990);
  ASSERT_TRUE(world().message_open());
  EXPECT_EQ(state().bonus_question, 6);
  sim.run("dismiss");
  world().queue_release(c->x, c->y);
  std::vector<long> first_at = tally_frames(t0 + 1300);
  EXPECT_EQ(first_at[1], t0 + 993);
  EXPECT_EQ(first_at[5], t0 + 1230);
  EXPECT_EQ(world().all<BonusFailBadge>().size(), 1u);
  EXPECT_DOUBLE_EQ(state().level, 5);
}

}  // namespace
}  // namespace tanyora::testing
