#include "round/controller.h"

#include "bonus/bonus.h"
#include "engine/real.h"
#include "engine/world.h"
#include "help/help.h"
#include "round/round.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tanyora {

bool is_bonus_level(double skor) {
  for (int k = 1; k <= 21; ++k)
    if (real::eq(skor, 5.0 * k)) return true;
  return false;
}

void oControlTts::on_create() {
  state().text.clear();
  limit = 0;
}

// The cut lags the flag by one step: a 41st character is shown for a frame before it goes.
void oControlTts::on_step() {
  std::string& text = state().text;
  if (real::eq(limit, 1) && !text.empty()) text.pop_back();
  limit = text.size() > kAnswerLimit ? 1 : 0;
}

void oControlTts::on_draw(Draw& d) {
  for (int pass = 0; pass < 2; ++pass)
    d.text(fnt::fnKb, line_colour(), HAlign::Centre, kScreenW / 2, 323, state().text);
}

void oControlTts::on_screen_start() { world().sound(snd::snklik); }
void oControlTts::on_screen_end() { world().ad_remove_banner(); }

void oControlTts_new::on_screen_start() {
  world().ad_show_banner();
  if (is_bonus_level(state().skor)) {
    world().create<ocek2>(294, 302);
  } else {
    // The help button resets the level's flags, so it must exist before the round controller.
    world().create<o6a>(52, 530);
    world().create<ocek>(294, 302);
  }
}

void oControlTts_new::on_screen_end() { world().ad_show_interstitial(); }

TANYORA_REGISTER(oControlTts);
TANYORA_REGISTER(oControlTts_new);

}  // namespace tanyora
