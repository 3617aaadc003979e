// The round controller and the host figure.
#include "board/board.h"
#include "content/content.h"
#include "engine/pulse.h"
#include "engine/real.h"
#include "engine/world.h"
#include "keyboard/keys.h"
#include "round/round.h"
#include "state/game_state.h"

namespace tanyora {

void host_pose(World& w, double speed) {
  for (HostFigure* host : w.all<HostFigure>()) {
    host->image_index = 16;
    host->image_speed = speed;
  }
}

// ---------- RoundController ----------

RoundController::RoundController() {
  sprite_index = spr::scek;
  touch_targets = {TouchPointer::kName};
}

void RoundController::on_create() {
  host_pose(world(), 0.9);
  image_speed = 0;
  pulse_counter = 1;
  state().reset_board();
  // Rows come in bottom first, one a frame; the question waits for the clock.
  alarm[0] = 28;
  alarm[1] = 27;
  alarm[2] = 26;
  alarm[3] = 25;
  alarm[4] = 180;
  teks.clear();
  tek.clear();
  at = 1;
}

void RoundController::open_row(int row) {
  world().create<RowBox>(board::kBoxX, board::row_centre(row));
  state().row_box_shown[row] = true;
}

void RoundController::on_alarm(int n) {
  switch (n) {
    case 3: open_row(4); break;
    case 2: open_row(3); break;
    case 1: open_row(2); break;
    case 0:
      open_row(1);
      host_pose(world(), 0.65);
      world().sound(snd::empat);
      break;
    case 4:
      state().question_shown = true;
      world().create<RoundClock>(1, 1);
      host_pose(world(), 0);
      break;
    default: break;
  }
}

void RoundController::on_step() {
  GameState& s = state();
  if (s.row_found[1] && s.row_found[2] && s.row_found[3] && s.row_found[4]) {
    // Gone from this frame on, so the level is counted once.
    destroy();
    world().create<SolvedBadge>(kScreenW / 2, kScreenH / 2);
    s.level += 1;
    return;
  }
  pulse(pulse_counter, image_xscale, image_yscale, 0.001, true);
  // One character a frame; questions are ASCII (the content check holds them to it).
  if (real::le(at, static_cast<double>(teks.size()))) {
    tek += teks[static_cast<size_t>(at) - 1];
    at += 1;
  }
  if (s.question_shown) {
    const content::QuestionRecord* q = content::question_record(s.level);
    // Assigned in place: the same question every frame costs nothing.
    if (q)
      teks = q->question;
    else
      teks.clear();
  }
}

void RoundController::on_touching(Instance& pointer) {
  image_index = 1;
  park_pointer(pointer);
  if (state().help_stage < 2) {
    world().create<AnswerCheck>(0, 0);
  } else {
    // Given up or timed out: the button is the way on.
    world().next_screen();
    state().level += 1;
  }
}

// Never fires: the play screen controller creates this during screen start, and screen start
// reaches only the instances that existed before it began. The rules give it; empat sounds with
// row 1 instead.
void RoundController::on_screen_start() { world().sound(snd::empat); }

void RoundController::draw_pass(Draw& d, Colour c, double dx, double dy, const AssetName& number_font,
                                double question_top) {
  GameState& s = state();
  for (int r = 1; r <= board::kRows; ++r)
    if (s.row_box_shown[r])
      d.text(number_font, c, HAlign::Centre, board::kRowNumberX + dx,
             board::row_text_top(world().assets(), number_font, r) + dy, std::to_string(r));
  d.sprite(sprite_index, image_index, x, y, image_xscale, image_yscale);
  for (int r = 1; r <= board::kRows; ++r) {
    if (!s.row_found[r] && !s.board_revealed) continue;
    const content::RowRecord* row = content::display_row(s.level, r);
    if (!row) continue;
    d.text(fnt::fnKb, c, HAlign::Centre, kScreenW / row->centre_divisor + dx,
           board::row_text_top(world().assets(), fnt::fnKb, r) + dy, row->text);
  }
  d.text(fnt::soall, c, HAlign::Centre, kScreenW / 2, question_top, tek, 300);
}

void RoundController::on_draw(Draw& d) {
  draw_pass(d, kDarkPurple, 0, 0, fnt::fnKb, 72);
  draw_pass(d, colour::white, 1, 1, fnt::soall, 74);
  if (auto label = content::progress_label(state().level))
    d.text(fnt::soall, colour::black, HAlign::Centre, 320, 28, *label);
}

// ---------- HostFigure ----------

HostFigure::HostFigure() { sprite_index = spr::sorg1; }

void HostFigure::on_create() {
  image_index = 9;
  image_speed = 0;
}

TANYORA_REGISTER(RoundController);
static const LevelControl::Kind round_controller_is_a_level_control{RoundController::kName};
TANYORA_REGISTER(HostFigure);

}  // namespace tanyora
