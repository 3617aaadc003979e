#pragma once
// The device back key, screen by screen: one of these stands on every screen (docs/ARCHITECTURE.md
// has the table), and no screen carries two.
#include "engine/instance.h"
#include "engine/registry.h"

namespace tanyora {

// `oBack`: on the play screen, the message screen and the menu. Released: silence, the back
// sound, to the level map, and an interstitial.
class BackKeyToLevelMap : public Instance {
  TANYORA_OBJECT(oBack)
  void on_back_release() override;
};

// `oX`: on the title. Pressed: the game ends at once.
class BackKeyEndsGame : public Instance {
  TANYORA_OBJECT(oX)
  void on_back_press() override;
};

// `oBackAwal`: on the level map. Released: silence, the back sound, back to the title (no
// interstitial), as a phone player expects from the screen under it.
class BackKeyToTitle : public Instance {
  TANYORA_OBJECT(oBackAwal)
  void on_back_release() override;
};

}  // namespace tanyora
