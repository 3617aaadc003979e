#include "screens/flow.h"
#include "state/names.h"

namespace tanyora {

ScreenDef message_screen() { return {scr::rmY1, {{"oBack", 0, 0}}, spr::sbgMsg}; }

}  // namespace tanyora
