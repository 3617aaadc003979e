#include "screens/flow.h"
#include "state/names.h"

namespace tanyora {

ScreenDef level_map_screen() { return {scr::rmlevel, {{"oBack", 0, 0}}, spr::sbgMap}; }

}  // namespace tanyora
