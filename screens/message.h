#pragma once
// The message screen (rmY1) between levels: a panel with the text chosen by the level about to be
// played, and the Continue button. Levels 46 to 58 have a second entry; it gets a panel of its own
// below the button, so no text lies over another.
#include "engine/instance.h"
#include "engine/registry.h"

namespace tanyora {

inline constexpr double kMessageWrap = 250;

// `otitTTS`: the message panel, with the text list A gives the level (and list B's in a second
// panel where it gives one too).
class MessagePanel : public Instance {
  TANYORA_OBJECT(otitTTS)
  void on_draw(Draw& d) override;
};

// `oNX`: Continue, "Lanjut": back to the play screen up to level 20, to the menu above it; it
// plays the screen's jingle as the screen starts and silences everything as it ends.
class MessageContinueButton : public Instance {
  TANYORA_OBJECT(oNX)
  MessageContinueButton();
  void on_release() override;
  void on_draw(Draw& d) override;
  void on_screen_start() override;
  void on_screen_end() override;
};

// `orandom`: plays the screen's jingle; stands where oNX does not, so the jingle never doubles.
class ScreenJingle : public Instance {
  TANYORA_OBJECT(orandom)
  void on_screen_start() override;
};

}  // namespace tanyora
