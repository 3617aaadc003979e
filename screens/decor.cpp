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

omap1::omap1() : Drifter(spr::smap1.name, 0, 0.5) {}
void omap1::on_step() {
  if (real::eq(y, 550)) world().create<omap1>(66, -500);
}

omap2::omap2() : Drifter(spr::smap2.name, 0, 0.3) {}
void omap2::on_step() {
  if (real::eq(y, 510)) world().create<omap2>(110, -500);
}

omap3::omap3() : Drifter(spr::smap3.name, 0, 0.5) {}
void omap3::on_step() {
  if (real::eq(y, 540)) world().create<omap3>(180, -530);
}

omp1::omp1() : Drifter(spr::smp1.name, 0.7, 0) {}
void omp1::on_step() {
  if (real::eq(x, 0)) {
    world().create<omp1>(-1332, 0);
    world().create<omp2>(-666, 0);
  }
}

omp2::omp2() : Drifter(spr::smp2.name, 0.7, 0) {}

osaw::osaw() : Drifter(spr::ssaw.name, 0.6, 0) {}
void osaw::on_step() {
  if (real::eq(x, 0)) world().create<osaw>(-900, 0);
}

orong::orong() {
  sprite_index = spr::srong;
  depth = kDecorDepth / 2;
}

void orong::on_create() {
  image_index = 16;
  image_speed = 0;
  a = 1;
}

void orong::on_step() { pulse(a, image_xscale, image_yscale, 0.0008, false); }

TANYORA_REGISTER(omap1);
TANYORA_REGISTER(omap2);
TANYORA_REGISTER(omap3);
TANYORA_REGISTER(omp1);
TANYORA_REGISTER(omp2);
TANYORA_REGISTER(osaw);
TANYORA_REGISTER(orong);

}  // namespace tanyora
