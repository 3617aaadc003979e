#pragma once
// The message screen (rmY1) between levels: a panel with the text chosen by the level about to be
// played, and the Continue button. Levels 46 to 58 have a second entry; it gets a panel of its own
// below the button, so no text lies over another.
#include "engine/instance.h"
#include "engine/registry.h"

namespace tanyora {

inline constexpr double kMessageWrap = 250;

class otitTTS : public Instance {
  TANYORA_OBJECT(otitTTS)
  void on_draw(Draw& d) override;
};

class oNX : public Instance {
  TANYORA_OBJECT(oNX)
  oNX();
  void on_release() override;
  void on_draw(Draw& d) override;
  void on_screen_start() override;
  void on_screen_end() override;
};

// Plays the screen's jingle; stands where oNX does not, so the jingle never doubles.
class orandom : public Instance {
  TANYORA_OBJECT(orandom)
  void on_screen_start() override;
};

}  // namespace tanyora
