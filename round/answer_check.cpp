// The answer check: compares the answer line 100 frames after a submit, or reveals the board when
// the level is given up. It never removes itself; each instance idles once its sequence is done.
#include "content/content.h"
#include "engine/world.h"
#include "round/round.h"
#include "state/game_state.h"

namespace tanyora {

void AnswerCheck::on_create() {
  GameState& s = state();
  if (s.help_stage < 2) {
    // An empty line is no answer: this check stays idle.
    if (s.answer_line.empty()) return;
    alarm[0] = 5;
    alarm[1] = 100;
  } else {
    alarm[2] = 5;
    alarm[3] = 100;
    alarm[4] = 120;
  }
}

// Reads the line and the level as they are now: what was typed during the wait counts.
void AnswerCheck::compare() {
  GameState& s = state();
  const content::QuestionRecord* q = content::question_record(s.level);
  if (!q || q->rows.empty()) return;  // nothing to match: the line keeps its text
  int row = content::accepted_row(s.level, s.answer_line);
  s.answer_line.clear();
  if (row > 0) {
    s.row_found[row] = true;
    world().sound(snd::snTrue);
  } else {
    world().create<WrongAnswerMark>(kScreenW / 2, kScreenH / 2);
    world().sound(snd::snFalse);
  }
}

void AnswerCheck::on_alarm(int n) {
  GameState& s = state();
  switch (n) {
    case 0:
      world().sound(snd::tanyoramembuktikan);
      host_pose(world(), 0.38);
      break;
    case 1:
      compare();
      host_pose(world(), 0);
      break;
    case 2: world().sound(snd::nyerah); break;
    case 3:
      if (s.help_stage == 2) s.board_revealed = true;
      break;
    case 4:
      world().sound(snd::benar);
      for (AnswerCheck* check : world().all<AnswerCheck>()) {
        check->image_index = 16;
        check->image_speed = 0;
      }
      image_index = 0;
      break;
    default: break;
  }
}

TANYORA_REGISTER(AnswerCheck);

}  // namespace tanyora
