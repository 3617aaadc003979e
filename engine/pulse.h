#pragma once
// The breathing scale shared by buttons and panels. The counter climbs 0.001 a frame and wraps at
// 1.1; while it lies in [1, 1.05] the scale grows by rate, otherwise it shrinks. 51 of every 100
// frames grow, so without the reset the scale creeps up by twice the rate per 100 frames.
#include "engine/real.h"

namespace tanyora {

inline void pulse(double& counter, double& xscale, double& yscale, double rate, bool reset_at_104) {
  counter += 0.001;
  if (real::eq(counter, 1.1)) counter = 1;
  if (real::between(counter, 1, 1.05))
    xscale += rate;
  else
    xscale -= rate;
  yscale = xscale;
  if (reset_at_104 && real::eq(xscale, 1.04)) xscale = yscale = 1;
}

}  // namespace tanyora
