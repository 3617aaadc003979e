/*
 * Leaves the current screen on the device back key. Both release handlers stop all sound before
 * playing the back sound, because the reverse order would cut that sound off too.
 */
#include "screens/back_keys.h"

#include "engine/world.h"
#include "state/names.h"

namespace tanyora {

void BackKeyToLevelMap::on_back_release() {
  world().sound_stop_all();
  world().sound(snd::snBack);
  world().goto_screen(scr::rmlevel);
  world().ad_show_interstitial(AdRequest::Automatic);
}

void BackKeyEndsGame::on_back_press() { world().end_game(); }

void BackKeyToTitle::on_back_release() {
  world().sound_stop_all();
  world().sound(snd::snBack);
  world().goto_screen(scr::rmawal);
}

TANYORA_REGISTER(BackKeyToLevelMap);
TANYORA_REGISTER(BackKeyEndsGame);
TANYORA_REGISTER(BackKeyToTitle);

}  // namespace tanyora
