/*
 * Moves background pieces across a screen and lets them replace themselves. The base class sets
 * the speed and, in each step, calls the piece's own renewal before testing whether it has left
 * the screen. The emblem shares only the depth constant and pulses in place.
 */
#include "screens/decor.h"

#include "engine/pulse.h"
#include "engine/real.h"
#include "engine/world.h"
#include "state/names.h"

namespace tanyora {

Drifter::Drifter(const char* sprite, double hspeed, double vspeed) : hs_(hspeed), vs_(vspeed) {
  sprite_index = sprite;
  depth = kDecorDepth;
}

void Drifter::on_create() {
  hspeed = hs_;
  vspeed = vs_;
}

void Drifter::on_step() {
  renew();
  // Renewal comes first, so a piece on its mark still makes its copy even if this same step
  // removes it. Only downward and rightward movement is tested: a piece drifting up or left would
  // never be destroyed here.
  Box b = box();
  if ((vspeed > 0 && b.top >= kScreenH) || (hspeed > 0 && b.left >= kScreenW)) destroy();
}

DriftingCloud::DriftingCloud() : Drifter(spr::smap1.name, 0, 0.5) {}
void DriftingCloud::renew() {
  if (real::eq(y, 550)) world().create<DriftingCloud>(66, -500);
}

DriftingStar::DriftingStar() : Drifter(spr::smap2.name, 0, 0.3) {}
void DriftingStar::renew() {
  if (real::eq(y, 510)) world().create<DriftingStar>(110, -500);
}

DriftingQuestionBubble::DriftingQuestionBubble() : Drifter(spr::smap3.name, 0, 0.5) {}
void DriftingQuestionBubble::renew() {
  if (real::eq(y, 540)) world().create<DriftingQuestionBubble>(180, -530);
}

CloudBand::CloudBand() : Drifter(spr::smp1.name, 0.7, 0) {}
void CloudBand::renew() {
  if (real::eq(x, 0)) {
    // Both halves start 666 apart and move at the same 0.7, so the gap between them holds.
    world().create<CloudBand>(-1332, 0);
    world().create<CloudBandTail>(-666, 0);
  }
}

CloudBandTail::CloudBandTail() : Drifter(spr::smp2.name, 0.7, 0) {}

Bunting::Bunting() : Drifter(spr::ssaw.name, 0.6, 0) {}
void Bunting::renew() {
  if (real::eq(x, 0)) world().create<Bunting>(-900, 0);
}

PulsingEmblem::PulsingEmblem() {
  sprite_index = spr::srong;
  depth = kDecorDepth / 2;
}

void PulsingEmblem::on_create() {
  image_index = 16;
  image_speed = 0;
  pulse_counter = 1;
}

void PulsingEmblem::on_step() { pulse(pulse_counter, image_xscale, image_yscale, 0.0008, false); }

TANYORA_REGISTER(DriftingCloud);
TANYORA_REGISTER(DriftingStar);
TANYORA_REGISTER(DriftingQuestionBubble);
TANYORA_REGISTER(CloudBand);
TANYORA_REGISTER(CloudBandTail);
TANYORA_REGISTER(Bunting);
TANYORA_REGISTER(PulsingEmblem);

}  // namespace tanyora
