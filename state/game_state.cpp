/*
 * Puts groups of shared fields back to their starting values; the level and the answer line are
 * touched by none of them.
 */
#include "state/game_state.h"

namespace tanyora {

void GameState::reset_level_flags() {
  help_stage = 0;
  board_revealed = false;
  row_found.fill(false);
  hint_shown.fill(false);
}

void GameState::reset_board() {
  question_shown = false;
  row_box_shown.fill(false);
  last_round = Round::ordinary;
}

void GameState::reset_round_clock() {
  // 599 is 9:59, whose seconds need no pad.
  clock_seconds = 599;
  seconds_pad.clear();
}

void GameState::reset_bonus_round() {
  // Leaves clock_seconds and bonus_seconds_left as they were; reset_bonus_clock() sets them.
  bonus_countdown_over = false;
  bonus_answering_over = false;
  group_position = 0;
  bonus_question = 1;
  bonus_points.fill(0);
  bonus_total = 0;
  bonus_answers.fill("");
  row_box_shown.fill(false);
  row_found.fill(false);
  last_round = Round::bonus;
}

void GameState::reset_bonus_clock() {
  clock_seconds = 3;
  bonus_seconds_left = 30;
  bonus_countdown_over = false;
  bonus_answering_over = false;
}

}  // namespace tanyora
