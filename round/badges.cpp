// The wrong-answer mark and the solved badge.
#include "engine/world.h"
#include "help/help.h"
#include "round/round.h"

namespace tanyora {

oFalse::oFalse() {
  sprite_index = spr::sFalse;
  depth = -10;
}

void oFalse::on_create() { alarm[0] = 20; }

// Still for 20 frames, then falling faster every 20 frames.
void oFalse::on_alarm(int n) {
  if (n != 0) return;
  alarm[0] = 20;
  vspeed += 60;
}

// Nothing refers to a mark that has left the screen.
void oFalse::on_step() {
  if (box().top >= kScreenH) destroy();
}

oTrue::oTrue() {
  sprite_index = spr::sTrue;
  depth = -10;
}

// Created in the round controller's step, so its own first step comes a frame later; the help
// button is hidden now, or it would be drawn under the badge and answer one more tap or report.
void oTrue::on_create() {
  alarm[0] = 80;
  alarm[1] = 70;
  hide_level();
}

void oTrue::on_alarm(int n) {
  if (n == 1) {
    alarm[1] = 70;
    vspeed -= 60;
  } else if (n == 0) {
    alarm[0] = 80;
    world().next_screen();
  }
}

// The level is over: help may no longer be asked for.
void oTrue::hide_level() {
  for (o6a* help : world().all<o6a>()) help->deactivate();
  for (ocek* round : world().all<ocek>()) round->deactivate();
}

void oTrue::on_step() { hide_level(); }

TANYORA_REGISTER(oFalse);
TANYORA_REGISTER(oTrue);

}  // namespace tanyora
