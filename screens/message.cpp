#include "screens/message.h"

#include "content/content.h"
#include "engine/real.h"
#include "engine/world.h"
#include "screens/flow.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tanyora {

namespace {
// The second panel: the main panel's picture, squat, under the Continue button.
constexpr double kSecondPanelY = 372;
constexpr double kSecondPanelScale = 0.62;
constexpr double kSecondPanelTextOffset = 22;
}  // namespace

void otitTTS::on_draw(Draw& d) {
  d.sprite(spr::stitTTS, 0, x, y);
  const double skor = state().skor;
  if (const content::Message* m = content::message_a(skor))
    d.text(fnt::fntombol, colour::white, HAlign::Centre, x, y + m->offset, m->text, kMessageWrap);
  if (const content::Message* m = content::message_b(skor)) {
    d.sprite(spr::stitTTS, 0, x, kSecondPanelY, 1, kSecondPanelScale);
    d.text(fnt::fntombol, colour::white, HAlign::Centre, x, kSecondPanelY + kSecondPanelTextOffset, m->text,
           kMessageWrap);
  }
}

oNX::oNX() { sprite_index = spr::sNX; }

void oNX::on_release() {
  if (real::gt(state().skor, 20))
    world().goto_screen(scr::rmMenu);
  else
    world().previous_screen();
}

void oNX::on_draw(Draw& d) {
  const FontInfo* f = world().assets().font(fnt::fnKet);
  double top = kScreenH / 2 - (f ? f->line_height / 2 : 0);
  d.text(fnt::fnKet, colour::white, HAlign::Centre, kScreenW / 2, top + 4, "Lanjut");
  d.text(fnt::fnKet, kDarkGrey, HAlign::Centre, kScreenW / 2, top, "Lanjut");
}

void oNX::on_screen_start() { world().sound(snd::snYe); }
void oNX::on_screen_end() { world().sound_stop_all(); }

void orandom::on_screen_start() { world().sound(snd::snYe); }

ScreenDef message_screen() {
  return {scr::rmY1, {{"otitTTS", 180, 24}, {"oNX", 180, 320}, {"oBack", 0, 0}}, spr::sbgPesan};
}

TANYORA_REGISTER(otitTTS);
TANYORA_REGISTER(oNX);
TANYORA_REGISTER(orandom);

}  // namespace tanyora
