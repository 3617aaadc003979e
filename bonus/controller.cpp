// The bonus round controller: sets up the board, scores the line against the bonus set while a
// question is open, holds the tally until the player asks for it, then counts the rows and judges.
#include <iterator>

#include "board/board.h"
#include "bonus/bonus.h"
#include "content/content.h"
#include "engine/pulse.h"
#include "engine/real.h"
#include "engine/text.h"
#include "engine/world.h"
#include "keyboard/keys.h"
#include "state/game_state.h"

namespace tanyora {

namespace layout = bonus_layout;

namespace {

// The tally timers: row 1 just after the releasing press, then a row every two seconds.
inline constexpr int kTally[5] = {3, 60, 120, 180, 240};
inline constexpr int kPassMark = 100;

// The open question 1..4, or 0 while none is (answering over, or never begun).
int open_question(int question) { return question >= 1 && question <= 4 ? question : 0; }

}  // namespace

BonusController::BonusController() {
  sprite_index = spr::scek2;
  image_speed = 0;  // frames are chosen, never animated
  depth = kBonusBoardDepth;
  touch_targets = {TouchPointer::kName};
}

void BonusController::on_create() {
  world().create<BonusStartButton>(layout::kStartX, layout::kStartY);
  GameState& s = state();
  s.reset_bonus_round();
  pulse_counter = 1;
  teks.clear();
  t = 0;
  // All four rows stand at once, unlike an ordinary level's one a frame.
  for (int r = 1; r <= board::kRows; ++r) {
    world().create<RowBox>(board::kBoxX, board::row_centre(r));
    s.row_box_shown[r] = true;
  }
}

// Never fires: the play screen controller creates this during screen start, and screen start
// reaches only the instances that existed before it began. The rules give it.
void BonusController::on_screen_start() { world().sound(snd::empat); }

void BonusController::on_step() {
  GameState& s = state();
  // Outside 1..85 (after a pass on 85) the label keeps what it showed.
  if (real::between(s.level, 1, 85)) s.group_position = s.level - 5 * real::div(s.level - 1, 5);

  if (s.bonus_question == 5) {
    // Setting the timers back every frame holds the tally until the next press.
    image_index = 2;
    set_tally();
    s.bonus_answering_over = true;
  }
  // Past 5 as well: a clock started after presses had already released the tally would otherwise
  // reach its time-up, put soal back to 5 and let the next press give a second verdict.
  if (s.bonus_question >= 5)
    for (BonusClock* clock : world().all<BonusClock>()) clock->deactivate();

  const content::BonusRecord* set = content::bonus_set(s.level);
  const int open = open_question(s.bonus_question);
  if (s.bonus_countdown_over && set && open > 0 && open <= static_cast<int>(set->questions.size()))
    teks = set->questions[static_cast<size_t>(open - 1)].text;

  s.bonus_total = s.bonus_points[1] + s.bonus_points[2] + s.bonus_points[3] + s.bonus_points[4];

  if (open > 0) s.bonus_answers[open] = s.answer_line;

  // Every frame, so the points follow the line as it is typed; a line that matches nothing
  // leaves what an earlier frame scored.
  if (set)
    for (int q = 1; q <= 4; ++q)
      if (auto points = content::bonus_points(s.level, q, s.bonus_answers[q])) s.bonus_points[q] = *points;

  pulse(pulse_counter, image_xscale, image_yscale, 0.001, true);
}

// Pressed through the touch pointer; no condition, so presses before the start button or after
// the verdict count too.
void BonusController::on_touching(Instance& pointer) {
  image_index = 1;
  park_pointer(pointer);
  GameState& s = state();
  // The releasing press. Normally the step has just set the timers; but a press in the frame of the
  // time-up comes after the clock put soal at 5 and before any step of ours saw it, and without
  // this the tally would never start.
  if (s.bonus_question == 5) set_tally();
  s.bonus_question += 1;
  s.answer_line.clear();
  world().sound(snd::snM);
}

void BonusController::set_tally() {
  for (size_t k = 0; k < std::size(kTally); ++k) alarm[k] = kTally[k];
}

void BonusController::on_alarm(int n) {
  switch (n) {
    case 0:
      t = 1;
      world().sound(snd::benar);
      break;
    case 1:
    case 2:
    case 3:
      world().sound(snd::benar);
      t = n + 1;
      break;
    case 4: {
      t = 5;
      GameState& s = state();
      if (s.bonus_total >= kPassMark) {
        world().create<BonusPassBadge>(layout::kBadgeX, layout::kBadgeY);
        s.level += 1;
      } else {
        world().create<BonusFailBadge>(layout::kBadgeX, layout::kBadgeY);
      }
      break;
    }
    default: break;
  }
}

void BonusController::draw_layer(Draw& d, Colour numbers, Colour words, double dx, double dy) {
  GameState& s = state();
  const Assets& assets = world().assets();
  for (int r = 1; r <= board::kRows; ++r) {
    double row_top = board::row_text_top(assets, fnt::soall, r) + dy;
    if (s.row_box_shown[r])
      d.text(fnt::soall, numbers, HAlign::Centre, board::kRowNumberX + dx, row_top, std::to_string(r));
    if (real::ge(t, r))
      d.text(fnt::soall, numbers, HAlign::Right, layout::kPointsX + dx, row_top,
             number_text(s.bonus_points[r]));
  }
  if (!teks.empty())
    d.text(fnt::soall, words, HAlign::Centre, kScreenW / 2 + dx, layout::kQuestionY + dy, teks,
           layout::kQuestionWrap);
  for (int r = 1; r <= board::kRows; ++r)
    if (s.bonus_question > r && !s.bonus_answers[r].empty())
      d.text(fnt::fnKb, words, HAlign::Centre, board::kBoxX + dx,
             board::row_text_top(assets, fnt::fnKb, r) + dy, s.bonus_answers[r]);
}

void BonusController::on_draw(Draw& d) {
  d.sprite(sprite_index, image_index, x, y, image_xscale, image_yscale);
  const GameState& s = state();
  d.text(fnt::soall, colour::black, HAlign::Centre, kScreenW / 2, layout::kLabelY,
         number_text(s.group_position) + "/5");
  const FontInfo* f = fnt::soall.font(world().assets());
  double sum_top = f ? centred_top(*f, layout::kSumY) : layout::kSumY;
  if (real::ge(t, 1))
    d.text(fnt::soall, colour::black, HAlign::Right, layout::kSumLabelX, sum_top, "Jumlah Skor");
  if (real::ge(t, 5))
    d.text(fnt::soall, colour::black, HAlign::Centre, layout::kSumX, sum_top, number_text(s.bonus_total));
  draw_layer(d, colour::black, kDarkPurple, 0, 0);
  draw_layer(d, colour::white, colour::white, layout::kWhiteDx, layout::kWhiteDy);
}

TANYORA_REGISTER(BonusController);

}  // namespace tanyora
