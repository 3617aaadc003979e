#include "screens/flow.h"
#include "state/names.h"

namespace tanyora {

ScreenDef title_screen() { return {scr::rmawal, {{"oX", 0, 0}}, spr::sbgTitle}; }

}  // namespace tanyora
