#include "screens/screens.h"
#include "state/names.h"

namespace tanyora {

// The menu between levels once the player is past level 20: play on, or open the level map.
// Nothing stands where the message screen's Continue button was (y 292 to 348), so a double tap
// there cannot skip the menu. The timer brings back the banner that the play screen removed.
ScreenDef menu_screen() {
  return {scr::rmMenu,
          {{"osaw", 0, 0},
           {"orong", 180, 150},
           {"onekk", 180, 250},
           {"object63", 180, 380},
           {"oshare", 176, 496},
           {"oTimer2b", 0, 0},
           {"orandom", 0, 0},
           {"oBack", 0, 0}},
          spr::sbgMsg};
}

}  // namespace tanyora
