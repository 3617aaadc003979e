// The outcome badges of the bonus round: pass leads on to rmY1, fail plays the level again.
#include "bonus/bonus.h"
#include "engine/world.h"

namespace tanyora {

BonusPassBadge::BonusPassBadge() {
  sprite_index = spr::syes;
  image_speed = 0;
  depth = kBonusOverlayDepth;
}

void BonusPassBadge::on_create() { world().sound(snd::snHore); }

void BonusPassBadge::on_release() { world().goto_screen(scr::rmY1); }

// The cheer is the only sound the badge starts, so it is the one it silences however the screen
// is left (its own tap, the back key).
void BonusPassBadge::on_screen_end() { world().sound_stop(snd::snHore); }

BonusFailBadge::BonusFailBadge() {
  sprite_index = spr::stdk;
  image_speed = 0;
  depth = kBonusOverlayDepth;
}

// The level number was not raised, so the rebuilt play screen starts the same bonus round again.
void BonusFailBadge::on_release() { world().restart_screen(); }

TANYORA_REGISTER(BonusPassBadge);
TANYORA_REGISTER(BonusFailBadge);

}  // namespace tanyora
