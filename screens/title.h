#pragma once
// The title screen: the logo that starts the advertising service, the Play button that leads to the
// level map, direct play buttons, and the share, rating and heart badges.
#include "engine/instance.h"
#include "engine/registry.h"

namespace tanyora {

// `orumpoka`: the title logo. Its creation is the only place that starts the advertising
// service, so the title screen comes before every screen that asks for an advertisement.
class TitleLogo : public Instance {
  TANYORA_OBJECT(orumpoka)
  TitleLogo();
  void on_create() override;
  void on_step() override;
  void on_screen_start() override;
  void on_screen_end() override;
  double pulse_counter = 1;
};

// `oplay`: "MAIN", to the level map. Starts the looped title tune 70 frames after it appears and
// keeps the banner up while it stands.
class TitlePlayButton : public Instance {
  TANYORA_OBJECT(oplay)
  TitlePlayButton();
  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;
  void on_press() override { image_index = 1; }
  void on_release() override;
  void on_screen_start() override;
  void on_screen_end() override;
};

// `om1`: straight to the play screen at the level reached, with a click. Built and tested,
// placed on no screen.
class QuickPlayButton : public Instance {
  TANYORA_OBJECT(om1)
  QuickPlayButton();
  void on_create() override { image_speed = 0; }
  void on_press() override { image_index = 1; }
  void on_release() override;
};

// `oMPlay`: straight to the play screen; its label is drawn, not part of the image. Built and
// tested, placed on no screen.
class LabelledPlayButton : public Instance {
  TANYORA_OBJECT(oMPlay)
  LabelledPlayButton();
  void on_create() override;
  void on_press() override { image_index = 1; }
  void on_release() override;
  void on_draw(Draw& d) override;
};

// `oshare`: shares the game's address, after a message box that asks the player to.
class ShareButton : public Instance {
  TANYORA_OBJECT(oshare)
  ShareButton();
  void on_step() override;
  void on_release() override;
};

// `otru`: the star badge: asks for five stars, then opens the rating address.
class RateButton : public Instance {
  TANYORA_OBJECT(otru)
  RateButton();
  void on_step() override;
  void on_release() override;
};

// `ofa`: the heart badge, which the player can tap away.
class LikeBadge : public Instance {
  TANYORA_OBJECT(ofa)
  LikeBadge();
  void on_step() override;
  void on_release() override { destroy(); }
};

}  // namespace tanyora
