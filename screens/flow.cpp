/*
 * Answers the back key by leaving for the level map or ending the game, and gathers the five
 * screen definitions into one list.
 */
#include "screens/flow.h"

#include "state/names.h"

namespace tanyora {

void oBack::on_back_release() {
  world().sound_stop_all();
  world().sound(snd::snBack);
  world().goto_screen(scr::rmlevel);
  world().ad_show_interstitial();
}

void oX::on_back_press() { world().end_game(); }

std::vector<ScreenDef> game_screens() {
  return {title_screen(), level_map_screen(), play_screen(), message_screen(), menu_screen()};
}

TANYORA_REGISTER(oBack);
TANYORA_REGISTER(oX);

}  // namespace tanyora
