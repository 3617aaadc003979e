#pragma once
// The ordinary round: round controller (also the submit button), row boxes and host figure.
#include "engine/instance.h"
#include "engine/registry.h"

namespace tanyora {

class ocek : public Instance {
  TANYORA_OBJECT(ocek)
};

class ojawaban : public Instance {
  TANYORA_OBJECT(ojawaban)
};

class oorg1 : public Instance {
  TANYORA_OBJECT(oorg1)
};

}  // namespace tanyora
