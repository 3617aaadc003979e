#include "state/progress.h"

#include <cmath>

#include "engine/real.h"
#include "engine/world.h"
#include "state/game_state.h"

namespace tanyora {

double sane_level(double saved) {
  if (!std::isfinite(saved) || !real::whole(saved) || real::lt(saved, 1)) return 1;
  return std::round(saved);
}

void ProgressKeeper::on_create() {
  Storage& storage = *world().storage();
  state().skor = 1;
  if (!storage.exists(kProgressFile)) storage.write(kProgressFile, "");
  std::optional<std::string> bytes = storage.read(kProgressFile);
  if (!bytes) return;  // the file could not be made: level 1 for this run
  ini_ = Ini::parse(*bytes);
  written_ = *bytes;
  known_ = true;
  state().skor = sane_level(ini_.read_real("score", "highscore", 1));
}

// Skipping a write whose bytes would not change keeps the file exactly as current as an
// unconditional save, without touching storage thirty times a second.
void ProgressKeeper::on_step() {
  ini_.write_real("score", "highscore", state().skor);
  std::string bytes = ini_.serialise();
  if (known_ && bytes == written_) return;
  if (world().storage()->write(kProgressFile, bytes)) {
    written_ = bytes;
    known_ = true;
  }
}

TANYORA_REGISTER(ProgressKeeper);

}  // namespace tanyora
