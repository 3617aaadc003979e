#pragma once
// The screens of the game, in their fixed order, each with the objects it places.
//
// Order: rmawal (title), rmlevel (level map), rm1 (play), rmY1 (message screen), rmMenu.
// rmY1 is the message screen itself: rm1 reaches it as the next screen, its Continue goes back to
// rm1 as the previous screen, and a passed bonus round lands on it by name.
#include <vector>

#include "engine/world.h"

namespace tanyora {

std::vector<ScreenDef> game_screens();

// Each screen's placements, in creation order; each defined beside the objects it places.
ScreenDef title_screen();      // screens/title.cpp
ScreenDef level_map_screen();  // screens/level_map.cpp
ScreenDef play_screen();       // screens/play_screen.cpp
ScreenDef message_screen();    // screens/message.cpp (rmY1)
ScreenDef menu_screen();       // screens/menu.cpp

}  // namespace tanyora
