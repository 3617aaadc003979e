#include "screens/flow.h"
#include "state/names.h"

namespace tanyora {

ScreenDef menu_screen() { return {scr::rmMenu, {{"oBack", 0, 0}}, spr::sbgMsg}; }

}  // namespace tanyora
