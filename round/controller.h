#pragma once
// The play screen controller: owns the answer line (emptied when the screen is built, held to 40
// characters, drawn) and decides at screen start whether the level is a bonus round.
#include "engine/instance.h"
#include "engine/registry.h"

namespace tanyora {

inline constexpr size_t kAnswerLimit = 40;

// 5, 10, ..., 105 are bonus levels; every other value, 0 and 110 included, is an ordinary level.
bool is_bonus_level(double skor);

// The controller of older screens, kept for its answer line; the difference is its screen start
// and end and its white text.
class oControlTts : public Instance {
  TANYORA_OBJECT(oControlTts)
  void on_create() override;
  void on_step() override;
  void on_draw(Draw& d) override;
  void on_screen_start() override;
  void on_screen_end() override;

  double limit = 0;

 protected:
  virtual Colour line_colour() const { return colour::white; }
};

class oControlTts_new : public oControlTts {
  TANYORA_OBJECT(oControlTts_new)
  void on_screen_start() override;
  void on_screen_end() override;

 protected:
  Colour line_colour() const override { return colour::black; }
};

}  // namespace tanyora
