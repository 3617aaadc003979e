/*
 * Registers three object types and holds no behaviour of its own.
 */
#include "round/round.h"

namespace tanyora {

TANYORA_REGISTER(ocek);
TANYORA_REGISTER(ojawaban);
TANYORA_REGISTER(oorg1);

}  // namespace tanyora
