#pragma once
// Background pieces that drift across a screen and renew themselves, and a pulsing emblem. None of
// them reacts to the player. A drifting piece tests its position in its step, before that frame's
// move, and makes its copy when it stands exactly on its mark; only a piece whose distance to the
// mark is a whole number of moves ever gets there.
#include "engine/instance.h"
#include "engine/registry.h"

namespace tanyora {

inline constexpr int kDecorDepth = 100;  // behind every button

class Drifter : public Instance {
 public:
  void on_create() override;

 protected:
  Drifter(const char* sprite, double hspeed, double vspeed);

 private:
  double hs_, vs_;
};

// Downward: cloud, star, question bubble.
class omap1 : public Drifter {
  TANYORA_OBJECT(omap1)
  omap1();
  void on_step() override;
};
class omap2 : public Drifter {
  TANYORA_OBJECT(omap2)
  omap2();
  void on_step() override;
};
class omap3 : public Drifter {
  TANYORA_OBJECT(omap3)
  omap3();
  void on_step() override;
};

// To the right: two halves of a cloud band, and bunting.
class omp1 : public Drifter {
  TANYORA_OBJECT(omp1)
  omp1();
  void on_step() override;
};
class omp2 : public Drifter {
  TANYORA_OBJECT(omp2)
  omp2();
};
class osaw : public Drifter {
  TANYORA_OBJECT(osaw)
  osaw();
  void on_step() override;
};

class orong : public Instance {
  TANYORA_OBJECT(orong)
  orong();
  void on_create() override;
  void on_step() override;
  double a = 1;  // pulse counter
};

}  // namespace tanyora
