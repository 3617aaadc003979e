#pragma once
// The help button: hints, then giving up; on levels 6 to 15 each stage is paid for with an ad click.
#include "engine/instance.h"
#include "engine/registry.h"

namespace tanyora {

class o6a : public Instance {
  TANYORA_OBJECT(o6a)
};

}  // namespace tanyora
