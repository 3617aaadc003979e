/*
 * Shows the level's text between rounds and sends the player on. The panel and the button share
 * only the level in the game state: the panel looks up its texts by it on each draw, the button
 * picks the next screen by it on release. The button also starts the jingle and cuts it as the
 * screen ends.
 */
#include "screens/message.h"

#include "content/content.h"
#include "engine/real.h"
#include "engine/text.h"
#include "engine/world.h"
#include "screens/screens.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tanyora {

namespace {
// The second panel: the main panel's picture, squat, under the Continue button.
constexpr double kSecondPanelY = 372;
constexpr double kSecondPanelScale = 0.62;
constexpr double kSecondPanelTextOffset = 22;
}  // namespace

void MessagePanel::on_draw(Draw& d) {
  d.sprite(spr::stitTTS, 0, x, y);
  const double level = state().level;
  // A level without an entry here leaves the main picture standing empty.
  if (const content::MessageRecord* m = content::message_a(level))
    d.text(fnt::fntombol, colour::white, HAlign::Centre, x, y + m->offset, m->text, kMessageWrap);
  if (const content::MessageRecord* m = content::message_b(level)) {
    d.sprite(spr::stitTTS, 0, x, kSecondPanelY, 1, kSecondPanelScale);
    d.text(fnt::fntombol, colour::white, HAlign::Centre, x, kSecondPanelY + kSecondPanelTextOffset, m->text,
           kMessageWrap);
  }
}

MessageContinueButton::MessageContinueButton() { sprite_index = spr::sNX; }

void MessageContinueButton::on_release() {
  // Level 20 itself still goes back; 21 is the first whole level to reach the menu.
  if (real::gt(state().level, 20))
    world().goto_screen(scr::rmMenu);
  else
    world().previous_screen();
}

void MessageContinueButton::on_draw(Draw& d) {
  const FontInfo* f = fnt::fnKet.font(world().assets());
  double top = f ? centred_top(*f, kScreenH / 2) : kScreenH / 2;
  // The white copy goes first, 4 lower, so the grey one leaves it showing as a lower edge.
  d.text(fnt::fnKet, colour::white, HAlign::Centre, kScreenW / 2, top + 4, "Lanjut");
  d.text(fnt::fnKet, kDarkGrey, HAlign::Centre, kScreenW / 2, top, "Lanjut");
}

void MessageContinueButton::on_screen_start() { world().sound(snd::snYe); }
void MessageContinueButton::on_screen_end() { world().sound_stop_all(); }

void ScreenJingle::on_screen_start() { world().sound(snd::snYe); }

ScreenDef message_screen() {
  return {scr::rmY1, {{"otitTTS", 180, 24}, {"oNX", 180, 320}, {"oBack", 0, 0}}, spr::sbgPesan};
}

TANYORA_REGISTER(MessagePanel);
TANYORA_REGISTER(MessageContinueButton);
TANYORA_REGISTER(ScreenJingle);

}  // namespace tanyora
