#pragma once
// The title screen: the logo that starts the advertising service, the Play button that leads to the
// level map, direct play buttons, and the share, rating and heart badges.
#include "engine/instance.h"
#include "engine/registry.h"

namespace tanyora {

// The logo. Its creation is the only place that starts the advertising service, so the title
// screen comes before every screen that asks for an advertisement.
class orumpoka : public Instance {
  TANYORA_OBJECT(orumpoka)
  orumpoka();
  void on_create() override;
  void on_step() override;
  void on_screen_start() override;
  void on_screen_end() override;
  double a = 1;  // pulse counter
};

// Play: to the level map. Starts the looped title tune 70 frames after it appears and keeps the
// banner up while it stands.
class oplay : public Instance {
  TANYORA_OBJECT(oplay)
  oplay();
  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;
  void on_press() override { image_index = 1; }
  void on_release() override;
  void on_screen_start() override;
  void on_screen_end() override;
};

// Straight to the play screen at the level reached, with a click.
class om1 : public Instance {
  TANYORA_OBJECT(om1)
  om1();
  void on_create() override { image_speed = 0; }
  void on_press() override { image_index = 1; }
  void on_release() override;
};

// Straight to the play screen; its label is drawn, not part of the image.
class oMPlay : public Instance {
  TANYORA_OBJECT(oMPlay)
  oMPlay();
  void on_create() override;
  void on_press() override { image_index = 1; }
  void on_release() override;
  void on_draw(Draw& d) override;
};

class oshare : public Instance {
  TANYORA_OBJECT(oshare)
  oshare();
  void on_step() override;
  void on_release() override;
};

class otru : public Instance {
  TANYORA_OBJECT(otru)
  otru();
  void on_step() override;
  void on_release() override;
};

// A badge the player can tap away.
class ofa : public Instance {
  TANYORA_OBJECT(ofa)
  ofa();
  void on_step() override;
  void on_release() override { destroy(); }
};

}  // namespace tanyora
