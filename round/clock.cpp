// The round clock (599 seconds from the question phase on) and the time-up handler.
#include "engine/text.h"
#include "engine/world.h"
#include "round/round.h"
#include "state/game_state.h"

namespace tanyora {

void RoundClock::on_create() {
  state().reset_round_clock();
  alarm[0] = 30;
}

void RoundClock::on_alarm(int n) {
  if (n != 0) return;
  state().clock_seconds -= 1;
  alarm[0] = 30;
}

void RoundClock::on_step() {
  GameState& s = state();
  // Gone in the frame the count reaches 0, so 0:00 is never shown.
  if (s.clock_seconds == 0) {
    destroy();
    world().create<TimeUpHandler>(0, 0);
  }
  // C++'s / and % on ints truncate toward zero, as the game's division does.
  s.shown_seconds = s.clock_seconds % 60;
  s.shown_minutes = s.clock_seconds / 60 % 60;
  s.seconds_pad = s.shown_seconds < 10 ? "0" : "";
}

void RoundClock::on_draw(Draw& d) {
  GameState& s = state();
  std::string clock = number_text(s.shown_minutes) + ":" + s.seconds_pad + number_text(s.shown_seconds);
  // White one pixel above the black: a thin light edge over the digits.
  d.text(fnt::soall, colour::white, HAlign::Left, 8, 6, clock);
  d.text(fnt::soall, colour::black, HAlign::Left, 8, 7, clock);
}

// Created in the clock's step, so its own first step comes a frame later: the line is emptied
// now too, or a submit in the time-up frame would check what was typed before it.
void TimeUpHandler::on_create() {
  world().sound(snd::habis);
  alarm[0] = 85;
  state().answer_line.clear();
}

void TimeUpHandler::on_step() { state().answer_line.clear(); }

void TimeUpHandler::on_alarm(int n) {
  if (n != 0) return;
  // Created before the stage moves, so this check sees an open level with an empty line and idles;
  // the help button's give-up check does the reveal. Keys type after the steps, so a letter from
  // the last frame may still be on the line: empty it first, or this check would arm.
  state().answer_line.clear();
  world().create<AnswerCheck>(0, 0);
  state().help_stage = 2;
  host_pose(world(), 0.65);
}

TANYORA_REGISTER(RoundClock);
TANYORA_REGISTER(TimeUpHandler);

}  // namespace tanyora
