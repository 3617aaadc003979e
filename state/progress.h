#pragma once
// The progress keeper: the level reached lives in xyz.ini, section score, key highscore, and is the
// level number skor itself. One persistent keeper is created when the game starts and keeps the
// file holding skor every frame for the whole run.
#include <string>

#include "engine/instance.h"
#include "engine/registry.h"
#include "state/ini.h"

namespace tanyora {

inline constexpr const char* kProgressFile = "xyz.ini";
// A file this large is not one the game wrote: the keeper reads no more of it than this, takes the
// level from the whole lines it read, and keeps only its own key.
inline constexpr size_t kLargestKeptFile = 64 * 1024;

// What the player is told, once, when the device keeps no progress.
inline constexpr const char* kCannotReadProgress =
    "Progres tersimpan tidak bisa dibaca. Permainan mulai dari level 1 dan tidak disimpan.";
inline constexpr const char* kCannotSaveProgress = "Progres tidak bisa disimpan di perangkat ini.";

// The level a saved value stands for: a finite value of 1 or more is its whole part (within the
// game's tolerance, so 11.9999999 is 12); anything else is level 1, the only level that exists
// for certain.
double sane_level(double saved);

// `oskor`: the progress keeper. Created once, persistent; restores skor when it is created and
// keeps the file holding it, every frame: it writes when skor changes, when the last write failed,
// and when storage says the file changed since it wrote it. A file that is there but cannot be
// read is never written over.
class ProgressKeeper : public Instance {
  TANYORA_OBJECT(oskor)
  ProgressKeeper() { persistent = true; }
  void on_create() override;
  void on_step() override;

 private:
  Ini ini_;
  std::string bytes_;            // the file as it should be for level_
  double level_ = 0;             // the level bytes_ was made for
  bool made_ = false;            // bytes_ has been made
  bool saved_ = false;           // the last write of bytes_ worked
  bool unreadable_ = false;      // the file is there but cannot be read: hands off
  bool said_cannot_save_ = false;
};

}  // namespace tanyora
