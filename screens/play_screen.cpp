// The play screen: its controller, which builds the level's round, and its placements.
#include "screens/play_screen.h"

#include <cmath>

#include "bonus/bonus.h"
#include "engine/real.h"
#include "engine/world.h"
#include "help/help.h"
#include "round/round.h"
#include "screens/screens.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tanyora {

bool is_bonus_level(double level) {
  // The nearest multiple of five, if it is one of 5 .. 105 (a level that is no number has none).
  const double k = std::round(level / 5);
  return k >= 1 && k <= kLastBonusLevel / 5 && real::eq(level, 5 * k);
}

namespace {
template <class T>
T* first_live(const World& w) {
  T* found = nullptr;
  w.each<T>([&](T& i) { found = found ? found : &i; });
  return found;
}
template <class T>
T* first_active(const World& w) {
  T* found = nullptr;
  w.each<T>([&](T& i) { found = found || !i.active() ? found : &i; });
  return found;
}
}  // namespace

Instance* round_submit_button(const World& w) {
  if (Instance* round = first_live<RoundController>(w)) return round;
  return first_live<BonusController>(w);
}

bool bonus_round_on_screen(const World& w) { return first_live<BonusController>(w) != nullptr; }

Instance* revealed_board_submit_button(const World& w) {
  const GameState& s = w.state();
  return s.help_stage >= 2 && s.board_revealed ? first_active<RoundController>(w) : nullptr;
}

Instance* bonus_verdict_badge(const World& w, bool& passed) {
  Instance* badge = first_active<BonusPassBadge>(w);
  passed = badge != nullptr;
  return passed ? badge : first_active<BonusFailBadge>(w);
}

void AnswerLineController::on_create() {
  state().answer_line.clear();
  limit = 0;
}

// The cut lags the flag by one step: a 41st character is shown for a frame before it goes.
void AnswerLineController::on_step() {
  std::string& text = state().answer_line;
  if (real::eq(limit, 1) && !text.empty()) text.pop_back();
  limit = text.size() > kAnswerLimit ? 1 : 0;
}

void AnswerLineController::on_draw(Draw& d) {
  for (int pass = 0; pass < 2; ++pass)
    d.text(fnt::fnKb, line_colour(), HAlign::Centre, kScreenW / 2, 323, state().answer_line);
}

void AnswerLineController::on_screen_start() { world().sound(snd::snklik); }
void AnswerLineController::on_screen_end() { world().ad_remove_banner(); }

void PlayScreenController::on_screen_start() {
  world().ad_show_banner();
  if (is_bonus_level(state().level)) {
    world().create<BonusController>(294, 302);
  } else {
    // The help button first: it resets the level's flags (GameState lists every reset in this
    // order), and it takes each phase's events before the round controller.
    world().create<HelpButton>(52, 530);
    world().create<RoundController>(294, 302);
  }
}

void PlayScreenController::on_screen_end() { world().ad_show_interstitial(AdRequest::Automatic); }

namespace {

// The keyboard: three rows of letters in the familiar phone order, then space and clear beside the
// help button. Nothing covers (0, 0), where the pointer rests.
void place_keyboard(std::vector<Placement>& p) {
  const char* row1[] = {"oQ2", "oW2", "oEe", "oR2", "oT2", "oY2", "oU2", "oI2", "oO2", "oP2"};
  const char* row2[] = {"oAa", "oS2", "oD2", "oF2", "oG2", "oH2", "oJ2", "oK2", "oL2"};
  const char* row3[] = {"oZ2", "oX2", "oC2", "oV2", "oBb", "oN2", "oM2"};
  for (int i = 0; i < 10; ++i) p.push_back({row1[i], 18.0 + 36 * i, 382});
  for (int i = 0; i < 9; ++i) p.push_back({row2[i], 36.0 + 36 * i, 432});
  for (int i = 0; i < 7; ++i) p.push_back({row3[i], 54.0 + 36 * i, 482});
  p.push_back({"oDEL", 314, 482});
  p.push_back({"oSPASI", 182, 532});
  p.push_back({"oHAPUS", 300, 532});
}

}  // namespace

ScreenDef play_screen() {
  ScreenDef play{scr::rm1, {{"oControlTts_new", 0, 0}, {"oorg1", 28, 200}}, spr::sbgPlay};
  place_keyboard(play.placements);
  play.placements.push_back({"ob_point", 0, 0});
  play.placements.push_back({"oBack", 0, 0});
  return play;
}

TANYORA_REGISTER(AnswerLineController);
TANYORA_REGISTER(PlayScreenController);

}  // namespace tanyora
