#pragma once
// The bonus round of every fifth level: its controller (also its submit button and referee), the
// start button, the bonus clock and the two outcome badges.
#include <string>

#include "engine/instance.h"
#include "engine/registry.h"
#include "state/names.h"

namespace tanyora {

// Where the bonus round's own pieces stand; the four rows are the board's (board/board.h).
namespace bonus_layout {
inline constexpr double kPointsX = 316;  // right edge of the points
inline constexpr double kLabelY = 8;     // "k/5"
// "Jumlah Skor" ends left of the white pill at the top right, where the total stands.
inline constexpr double kSumLabelX = 286;  // right edge
inline constexpr double kSumX = 320;       // centre of the pill
inline constexpr double kSumY = 28;        // middle of the line
inline constexpr double kQuestionY = 72;
inline constexpr double kQuestionWrap = 300;
inline constexpr double kWhiteDx = 1, kWhiteDy = 2;  // the white copy over the dark one
// The start button sits above the first row so that it hides no row while it waits.
inline constexpr double kStartX = kScreenW / 2, kStartY = 84;
inline constexpr double kBadgeX = 200, kBadgeY = 96;
// The answer clock stands at the top left of the strip, the countdown in the middle of the screen.
inline constexpr double kClockX = 40, kClockY = 12;
inline constexpr double kCountdownY = kScreenH / 2;  // middle of the figure
inline constexpr double kCountdownShadow = 3;
}  // namespace bonus_layout

// Drawn over the row boxes (depth 0): the controller writes inside them, and what it creates
// (start button, clock, badges) stands above its texts.
inline constexpr int kBonusBoardDepth = -1;
inline constexpr int kBonusOverlayDepth = -2;

// `ocek2`: runs a bonus level. Sets up the board and the start button, shows each question once
// the countdown is over, scores the typed line against the bonus set while its question is open,
// and is the submit button: each touch files the line as the open question's answer; once
// answering is over, the next touch starts the tally, row by row, and the verdict.
class BonusController : public Instance {
  TANYORA_OBJECT(ocek2)
  BonusController();
  void on_create() override;
  void on_screen_start() override;
  void on_step() override;
  void on_touching(Instance& pointer) override;
  void on_release_anywhere(double, double) override { image_index = 0; }
  void on_alarm(int n) override;
  void on_draw(Draw& d) override;

  std::string teks;  // the question shown; empty until the countdown has ended
  double t = 0;      // tally step: rows 1..t show their points; 5 adds the total and the verdict
  double pulse_counter = 1;

 private:
  void set_tally();  // the five tally timers, counted from now
  // Row numbers, points, question and answers: the dark copy, then the white one over it.
  void draw_layer(Draw& d, Colour numbers, Colour words, double dx, double dy);
};

// `ook`: the start button; its tap starts the bonus clock and takes the button away.
class BonusStartButton : public Instance {
  TANYORA_OBJECT(ook)
  BonusStartButton();
  void on_release() override;
};

// `oTimer2`: the bonus clock: a 3-2-1 countdown in the middle of the screen, then 30 seconds of
// answering at the top left; at the time-up it closes answering with a message box.
class BonusClock : public Instance {
  TANYORA_OBJECT(oTimer2)
  BonusClock() { depth = kBonusOverlayDepth; }
  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;
  void on_draw(Draw& d) override;
};

// `oyes`: the pass badge (100 points or more); its tap leads to the message screen.
class BonusPassBadge : public Instance {
  TANYORA_OBJECT(oyes)
  BonusPassBadge();
  void on_create() override;
  void on_release() override;
  void on_screen_end() override;
};

// `otdk`: the fail badge; its tap plays the same bonus level again.
class BonusFailBadge : public Instance {
  TANYORA_OBJECT(otdk)
  BonusFailBadge();
  void on_release() override;
};

}  // namespace tanyora
