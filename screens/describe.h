#pragma once
// What the screen on show presents, read from the game's state and instances for the front ends'
// mirror (state/screen_view.h). Only screens/ sees every object the screens place, so it is here.
#include "engine/world.h"
#include "state/screen_view.h"

namespace tanyora {

// Where the answer line stands on the play screen: the white field of its background.
inline constexpr ViewBox kAnswerField{20, 313, 320, 36};

// Fills the view from the world as it stands now, and changes nothing. The view's strings and
// lists keep their storage from one call to the next, so a screen that stays costs no allocation.
// The interstitial is the front end's to fill.
void describe_screen(const World& w, ScreenView& view);

}  // namespace tanyora
