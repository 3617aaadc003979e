/*
 * Builds the screen list whose order the message screen's previous_screen() needs.
 */
#include "screens/screens.h"

namespace tanyora {

std::vector<ScreenDef> game_screens() {
  return {title_screen(), level_map_screen(), play_screen(), message_screen(), menu_screen()};
}

}  // namespace tanyora
