#include "help/help.h"

namespace tanyora {

TANYORA_REGISTER(o6a);

}  // namespace tanyora
