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
  Stored file = storage.read(kProgressFile, kLargestKeptFile);
  if (file.found == Stored::Found::absent) {
    // Created empty, and empty it holds no level: level 1. A file that cannot be made leaves
    // level 1 too, and the saves keep trying, as a device may take writes again.
    storage.write(kProgressFile, "");
    return;
  }
  if (file.found == Stored::Found::unreadable) {
    // There but unreadable (its permissions; a pipe or a device in its place): overwriting it
    // could destroy the player's progress, so this run plays from level 1 and leaves it alone.
    unreadable_ = true;
    world().notice(kCannotReadProgress);
    return;
  }
  if (file.cut) {
    // Only whole lines: a level cut off at the cap would read as another number.
    size_t end = file.bytes.rfind('\n');
    file.bytes.resize(end == std::string::npos ? 0 : end + 1);
  }
  Ini read = Ini::parse(file.bytes);
  state().level = sane_level(read.read_real("score", "highscore", 1));
  if (!file.cut) ini_ = std::move(read);
}

// What was written is compared with skor, and storage says whether the file changed since, so a
// file removed or changed from outside is right again a frame later at the cost of no read; the
// bytes are made again only when skor changes.
void ProgressKeeper::on_step() {
  if (unreadable_) return;
  double level = state().level;
  Storage& storage = *world().storage();
  // Exact on purpose: any change of the level, however small, is a change of the file.
  if (!made_ || level != level_) {
    ini_.write_real("score", "highscore", level);
    bytes_ = ini_.serialise();
    level_ = level;
    made_ = true;
    saved_ = false;
  }
  if (saved_ && !storage.changed(kProgressFile)) return;
  saved_ = storage.write(kProgressFile, bytes_);
  // A failed write is tried again next frame; the player hears of it once.
  if (!saved_ && !said_cannot_save_) {
    said_cannot_save_ = true;
    world().notice(kCannotSaveProgress);
  }
}

TANYORA_REGISTER(ProgressKeeper);

}  // namespace tanyora
