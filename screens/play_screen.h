#pragma once
// The play screen rm1: its controller owns the answer line (emptied when the screen is built, held
// to 40 characters, drawn) and decides at screen start whether the level is a bonus round.
#include "engine/instance.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace tanyora {

inline constexpr size_t kAnswerLimit = 40;

// 5, 10, ..., 105 are bonus levels; every other value, 0 and 110 included, is an ordinary level.
inline constexpr double kLastBonusLevel = 105;
bool is_bonus_level(double level);

// The submit button of the round on screen (the round controller of either kind), or nullptr.
Instance* round_submit_button(const World& w);
// True while a bonus round is on screen.
bool bonus_round_on_screen(const World& w);

// The taps a play screen waits for without saying so, found from what is on screen and the game
// state (they change nothing): the submit button of an ordinary board given up or timed out, once
// the board is revealed; and a bonus verdict's badge (passed: the pass badge), or nullptr.
Instance* revealed_board_submit_button(const World& w);
Instance* bonus_verdict_badge(const World& w, bool& passed);

// `oControlTts`: the answer line of older screens, drawn in white; it clicks as its screen starts
// and takes the banner away as it ends. Built and tested, placed on no screen.
class AnswerLineController : public Instance {
  TANYORA_OBJECT(oControlTts)
  void on_create() override;
  void on_step() override;
  void on_draw(Draw& d) override;
  void on_screen_start() override;
  void on_screen_end() override;

  double limit = 0;  // 1 once the line ran past 40 characters: the next step cuts it

 protected:
  virtual Colour line_colour() const { return colour::white; }
};

// `oControlTts_new`: the play screen's controller. The answer line in black; at screen start it
// shows the banner and creates the level's round (help button and round controller, or the bonus
// round controller); as the screen ends it asks for an interstitial.
class PlayScreenController : public AnswerLineController {
  TANYORA_OBJECT(oControlTts_new)
  void on_screen_start() override;
  void on_screen_end() override;

 protected:
  Colour line_colour() const override { return colour::black; }
};

}  // namespace tanyora
