/*
 * Turns the live world into a plain view for the front ends. The view is emptied first, then the
 * name of the current screen picks the branch that fills it, and the play screen splits again into
 * an ordinary or a bonus round. Values come partly from the shared game state and partly from
 * whichever objects are active, so an absent object simply leaves its fields at their empty
 * values. Controls are appended in the order of the calls.
 */
#include "screens/describe.h"

#include <algorithm>

#include "board/board.h"
#include "bonus/bonus.h"
#include "content/content.h"
#include "engine/real.h"
#include "engine/text.h"
#include "help/help.h"
#include "round/round.h"
#include "screens/level_map.h"
#include "screens/message.h"
#include "screens/play_screen.h"
#include "screens/title.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tanyora {

namespace {

// The first instance of T that is drawn and takes taps (a deactivated one does neither).
template <class T>
const T* shown(const World& w) {
  // The walk visits every instance of T; the test on found keeps the first active one. The result
  // is null when there is none, which callers use as a plain "not on show".
  const T* found = nullptr;
  w.each<T>([&](T& i) {
    if (!found && i.active()) found = &i;
  });
  return found;
}

// The box without the pulse: a button breathes around its position, and a point the mirror
// presses must not move with it. The centre of the box at rest stays inside the box at any scale
// the pulses reach (any above one half).
ViewBox rest_box(const World& w, const Instance& i) {
  // Scale is left out on purpose. With x 100, an origin of 50 and a bounding box from 5 to 95, the
  // box starts at 55 and is 90 wide. Without sprite information it shrinks to a point at the
  // position.
  const SpriteInfo* s = i.sprite_index.info(w.assets());
  if (!s) return {i.x, i.y, 0, 0};
  return {i.x + s->bbox_left - s->xorigin, i.y + s->bbox_top - s->yorigin, s->bbox_right - s->bbox_left,
          s->bbox_bottom - s->bbox_top};
}

void add(ScreenView& v, const World& w, ControlKind kind, const Instance* i, int group = 0, bool locked = false) {
  // Accepting null lets callers pass the result of shown() straight in; a missing button adds no
  // control.
  if (!i) return;
  ViewBox b = rest_box(w, *i);
  v.controls.push_back({kind, group, locked, b.x + b.w / 2, b.y + b.h / 2, b});
}

template <class... Groups>
void add_groups(ScreenView& v, const World& w) {
  // The fold below runs this once per type in the order listed, which fixes the order of the
  // buttons. Group 3 starts at level 11, so it is locked at level 10 and open at 11.
  auto one = [&](const LevelGroupButton& b) {
    if (b.active()) add(v, w, ControlKind::Group, &b, b.group(), real::lt(w.state().level, b.first_level()));
  };
  (w.each<Groups>(one), ...);
}

void describe_round(const World& w, ScreenView& v) {
  const GameState& s = w.state();
  const RoundController* round = shown<RoundController>(w);
  const HelpButton* help = shown<HelpButton>(w);
  if (round) {
    v.question = round->tek;
    // Both strings are empty before the question phase, and equal sizes alone would then report a
    // complete question.
    v.question_complete = !round->teks.empty() && round->tek.size() == round->teks.size();
  }
  if (auto label = content::progress_label(s.level)) v.progress = *label;
  // Rows as the board draws them: the found and revealed answers, which the round controller
  // draws, and the masks while the help button stands. Once the level is solved the controller is
  // gone and the level already the next one: the boxes stand empty.
  const content::HintRecord* hint = content::hint_of(s.level);
  // Rows count from 1 in the game state and from 0 in the view. The order of the tests matters: a
  // found row stays Found after the board is revealed, and a revealed answer replaces its hint.
  for (int r = 1; r <= board::kRows; ++r) {
    ViewRow& row = v.rows[static_cast<size_t>(r - 1)];
    const content::RowRecord* answer = round ? content::display_row(s.level, r) : nullptr;
    if (!s.row_box_shown[r]) {
      row.shows = RowShows::Absent;
    } else if (answer && s.row_found[r]) {
      row.shows = RowShows::Found;
      row.text = answer->text;
    } else if (answer && s.board_revealed) {
      row.shows = RowShows::Revealed;
      row.text = answer->text;
    } else if (help && hint && r <= static_cast<int>(hint->rows.size()) && s.hint_shown[r]) {
      // A hint record may hold fewer rows than the board, so the row number is checked before it
      // is used as an index.
      row.shows = RowShows::Hint;
      row.text = hint->rows[static_cast<size_t>(r - 1)].mask;
    } else {
      row.shows = RowShows::Closed;
    }
  }
  if (shown<RoundClock>(w))
    v.clock = number_text(s.shown_minutes) + ":" + s.seconds_pad + number_text(s.shown_seconds);
  v.help_stage = s.help_stage;
  v.hints_gated = help_gated(s.level);
  // Several marks can stand at once; the largest id is reported, and 0 means no mark.
  w.each<WrongAnswerMark>([&](WrongAnswerMark& m) { v.last_miss = std::max(v.last_miss, m.id()); });
  // Unlike shown(), this counts a handler even while it is deactivated.
  w.each<TimeUpHandler>([&](TimeUpHandler&) { v.time_up = true; });
  v.solved = shown<SolvedBadge>(w) != nullptr;
  add(v, w, ControlKind::Submit, round);
  add(v, w, ControlKind::Help, help);
}

void describe_bonus(const World& w, ScreenView& v) {
  const GameState& s = w.state();
  const BonusController* bonus = shown<BonusController>(w);
  v.bonus = true;
  v.progress = number_text(s.group_position) + "/5";
  // Without a controller the tally is 0, so neither row points nor the total are shown.
  const double tally = bonus ? bonus->t : 0;
  if (bonus) v.question = bonus->teks;
  // Only questions 1 to 4 can be open, and only after the countdown; the value 5 means that the
  // tally waits instead.
  if (!v.question.empty() && s.bonus_countdown_over && s.bonus_question >= 1 && s.bonus_question <= 4)
    v.open_question = s.bonus_question;
  // The countdown and the answering clock exclude each other: the first needs the countdown
  // unfinished, the second needs clock_seconds to have run down to 0. Between the two, neither may
  // be shown.
  if (shown<BonusClock>(w)) {
    if (!s.bonus_countdown_over) v.countdown = s.clock_seconds;
    if (!s.bonus_answering_over && s.clock_seconds <= 0) v.clock = number_text(s.bonus_seconds_left);
  }
  for (int r = 1; r <= board::kRows; ++r) {
    ViewRow& row = v.rows[static_cast<size_t>(r - 1)];
    if (!s.row_box_shown[r]) {
      row.shows = RowShows::Absent;
    } else if (s.bonus_question > r && !s.bonus_answers[r].empty()) {
      row.shows = RowShows::Found;
      row.text = s.bonus_answers[r];
    } else {
      row.shows = RowShows::Closed;
    }
    // Points appear row by row as the tally rises: at 3, rows 1 to 3 show theirs, while the total
    // waits for 5.
    row.points_shown = real::ge(tally, r);
    if (row.points_shown) row.points = s.bonus_points[r];
  }
  v.tally_waits = s.bonus_question == 5;
  v.total_shown = real::ge(tally, 5);
  if (v.total_shown) v.total = s.bonus_total;
  v.passed = shown<BonusPassBadge>(w) != nullptr;
  v.failed = shown<BonusFailBadge>(w) != nullptr;
  add(v, w, ControlKind::Start, shown<BonusStartButton>(w));
  add(v, w, ControlKind::Submit, bonus);
  add(v, w, ControlKind::Pass, shown<BonusPassBadge>(w));
  add(v, w, ControlKind::Fail, shown<BonusFailBadge>(w));
}

// Everything back to its empty value, keeping the storage of the strings and lists.
void clear(ScreenView& v) {
  v.screen = ViewScreen::None;
  v.level = 0;
  v.controls.clear();
  v.bonus = false;
  v.progress.clear();
  v.question.clear();
  v.question_complete = false;
  for (ViewRow& r : v.rows) {
    r.shows = RowShows::Absent;
    r.text.clear();
    r.points_shown = false;
    r.points = 0;
  }
  v.answer_line.clear();
  v.answer_field = {};
  v.clock.clear();
  v.help_stage = 0;
  v.hints_gated = v.time_up = v.solved = false;
  v.last_miss = 0;
  v.countdown = v.open_question = v.total = 0;
  v.tally_waits = v.total_shown = v.passed = v.failed = false;
  v.message_open = false;
  v.message.clear();
  // Reset on each call, so the front end has to set this again after every describe_screen.
  v.interstitial_open = false;
}

}  // namespace

void describe_screen(const World& w, ScreenView& v) {
  // Each branch writes only its own fields, so without this the previous screen's values would
  // remain. A screen name that matches no branch leaves the view at None with no controls.
  clear(v);
  size_t texts = 0;  // the message screen's; the strings are assigned in place
  const GameState& s = w.state();
  const std::string& screen = w.screen();
  v.level = s.level;
  v.message_open = w.message_open();
  if (v.message_open) v.message = w.message_text();
  // Controls in reading order: top to bottom, left to right.
  if (screen == scr::rmawal.name) {
    v.screen = ViewScreen::Title;
    add(v, w, ControlKind::Rate, shown<RateButton>(w));
    add(v, w, ControlKind::Like, shown<LikeBadge>(w));
    add(v, w, ControlKind::Play, shown<TitlePlayButton>(w));
  } else if (screen == scr::rmlevel.name) {
    v.screen = ViewScreen::LevelMap;
    add_groups<LevelGroup1Button, LevelGroup2Button, LevelGroup3Button, LevelGroup4Button, LevelGroup5Button,
               LevelGroup6Button, LevelGroup7Button, LevelGroup8Button, LevelGroup9Button>(v, w);
    add(v, w, ControlKind::Continue, shown<LevelMapContinueButton>(w));
    add(v, w, ControlKind::Share, shown<ShareButton>(w));
  } else if (screen == scr::rm1.name) {
    v.screen = ViewScreen::Play;
    v.answer_line = s.answer_line;
    v.answer_field = kAnswerField;
    if (bonus_round_on_screen(w))
      describe_bonus(w, v);
    else
      describe_round(w, v);
  } else if (screen == scr::rmY1.name) {
    v.screen = ViewScreen::Message;
    size_t n = 0;
    // A missing or empty message takes no slot: if only the second has text, it lands at index 0.
    for (const content::MessageRecord* m : {content::message_a(s.level), content::message_b(s.level)}) {
      if (!m || m->text.empty()) continue;
      if (n < v.texts.size())
        v.texts[n] = m->text;
      else
        v.texts.emplace_back(m->text);
      ++n;
    }
    texts = n;
    add(v, w, ControlKind::Continue, shown<MessageContinueButton>(w));
  } else if (screen == scr::rmMenu.name) {
    v.screen = ViewScreen::Menu;
    add(v, w, ControlKind::Play, shown<MenuPlayButton>(w));
    add(v, w, ControlKind::LevelMap, shown<MenuLevelMapButton>(w));
    add(v, w, ControlKind::Share, shown<ShareButton>(w));
  }
  // clear() leaves this list alone so that its strings can be reused. Here it is cut to the number
  // of messages written, which is 0 on every screen but the message screen.
  v.texts.resize(texts);
}

}  // namespace tanyora
