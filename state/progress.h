#pragma once
// The progress keeper: the level reached lives in xyz.ini, section score, key highscore, and is the
// level number skor itself. One persistent keeper is created when the game starts and saves skor
// every frame for the whole run.
#include <string>

#include "engine/instance.h"
#include "engine/registry.h"
#include "state/ini.h"

namespace tanyora {

inline constexpr const char* kProgressFile = "xyz.ini";

// A saved level that cannot be played or left (not a whole number, below 1) reads as level 1.
double sane_level(double saved);

// `oskor`: the progress keeper. Created once, persistent; restores skor when it is created and
// saves it every frame.
class ProgressKeeper : public Instance {
  TANYORA_OBJECT(oskor)
  ProgressKeeper() { persistent = true; }
  void on_create() override;
  void on_step() override;

 private:
  Ini ini_;
  std::string written_;  // the bytes the file holds, as far as we know
  bool known_ = false;
};

}  // namespace tanyora
