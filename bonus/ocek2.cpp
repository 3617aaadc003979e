#include "bonus/bonus.h"

namespace tanyora {

TANYORA_REGISTER(ocek2);

}  // namespace tanyora
