#pragma once
// The bonus round: its controller (also its submit button and referee).
#include "engine/instance.h"
#include "engine/registry.h"

namespace tanyora {

class ocek2 : public Instance {
  TANYORA_OBJECT(ocek2)
};

}  // namespace tanyora
