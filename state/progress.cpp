#include "state/progress.h"

#include <cmath>

#include "engine/real.h"
#include "engine/world.h"
#include "state/game_state.h"

namespace tanyora {

double sane_level(double saved) {
  if (!std::isfinite(saved) || real::lt(saved, 1)) return 1;
  return real::whole(saved) ? std::round(saved) : std::floor(saved);
}

void ProgressKeeper::on_create() {
  Storage& storage = *world().storage();
  state().level = 1;
  if (!storage.exists(kProgressFile)) storage.write(kProgressFile, "");
  std::optional<std::string> bytes = storage.read(kProgressFile);
  if (!bytes) {
    // There but unreadable (its permissions, say): overwriting it would destroy the player's
    // progress, so this run plays from level 1 and leaves the file alone. Absent and not made:
    // the saves keep trying, as a device may take writes again.
    if (storage.exists(kProgressFile)) {
      unreadable_ = true;
      world().notice(kCannotReadProgress);
    }
    return;
  }
  Ini read = Ini::parse(*bytes);
  state().level = sane_level(read.read_real("score", "highscore", 1));
  if (bytes->size() <= kLargestKeptFile) ini_ = std::move(read);
}

// The file is compared with what it should hold, not with what was last written, so a file
// removed or changed from outside is right again a frame later; the bytes are made again only
// when skor changes.
void ProgressKeeper::on_step() {
  if (unreadable_) return;
  double level = state().level;
  // Exact on purpose: any change of the level, however small, is a change of the file.
  if (!made_ || level != level_) {
    ini_.write_real("score", "highscore", level);
    bytes_ = ini_.serialise();
    level_ = level;
    made_ = true;
  }
  Storage& storage = *world().storage();
  if (storage.holds(kProgressFile, bytes_) || storage.write(kProgressFile, bytes_)) return;
  // A failed write is tried again next frame; the player hears of it once.
  if (!said_cannot_save_) {
    said_cannot_save_ = true;
    world().notice(kCannotSaveProgress);
  }
}

TANYORA_REGISTER(ProgressKeeper);

}  // namespace tanyora
