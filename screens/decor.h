#pragma once
// Background pieces that drift across a screen and renew themselves, and a pulsing emblem. None of
// them reacts to the player. A drifting piece tests its position in its step, before that frame's
// move, and makes its copy when it stands exactly on its mark; only a piece whose distance to the
// mark is a whole number of moves ever gets there.
#include "engine/instance.h"
#include "engine/registry.h"

namespace tanyora {

inline constexpr int kDecorDepth = 100;  // behind every button

// A piece that drifts at a steady speed from its creation on. Once it has passed the far edge of
// the screen it goes: its copy has long been made, and the chains would otherwise pile up pieces
// nobody sees, a few hundred over an afternoon on the title, each stepped and drawn every frame.
class Drifter : public Instance {
 public:
  void on_create() override;
  void on_step() override;

 protected:
  Drifter(const char* sprite, double hspeed, double vspeed);
  virtual void renew() {}  // makes the next piece of the chain when this one stands on its mark

 private:
  double hs_, vs_;
};

// `omap1`: a cloud drifting down the title; renews itself at y 550.
class DriftingCloud : public Drifter {
  TANYORA_OBJECT(omap1)
  DriftingCloud();
  void renew() override;
};
// `omap2`: a star drifting down the title; renews itself at y 510.
class DriftingStar : public Drifter {
  TANYORA_OBJECT(omap2)
  DriftingStar();
  void renew() override;
};
// `omap3`: a question bubble drifting down the title; renews itself at y 540.
class DriftingQuestionBubble : public Drifter {
  TANYORA_OBJECT(omap3)
  DriftingQuestionBubble();
  void renew() override;
};

// `omp1`: the leading half of the cloud band drifting right across the level map; at x 0 it
// renews both halves.
class CloudBand : public Drifter {
  TANYORA_OBJECT(omp1)
  CloudBand();
  void renew() override;
};
// `omp2`: the band's other half; the leading half makes its copies.
class CloudBandTail : public Drifter {
  TANYORA_OBJECT(omp2)
  CloudBandTail();
};
// `osaw`: bunting drifting right across the menu; renews itself at x 0.
class Bunting : public Drifter {
  TANYORA_OBJECT(osaw)
  Bunting();
  void renew() override;
};

// `orong`: the emblem that stands still and pulses (title and menu).
class PulsingEmblem : public Instance {
  TANYORA_OBJECT(orong)
  PulsingEmblem();
  void on_create() override;
  void on_step() override;
  double pulse_counter = 1;
};

}  // namespace tanyora
