#pragma once
// The ordinary round: the round controller (also the submit button), the host figure, the answer
// check, the round clock, the time-up handler and the two verdict badges. The board they play on
// is board/; the help button (help/) sits above this folder and hooks in as a LevelControl.
#include <string>
#include <string_view>

#include "engine/instance.h"
#include "engine/registry.h"
#include "state/names.h"

namespace tanyora {

class World;

// The controls of an ordinary level that close once it is solved: the round controller, and the
// help button of help/, so that no tap or ad report can give hints or give up a won level.
// The web core has no RTTI (its type names were kilobytes of the download), so no dynamic_cast:
// each type that derives from this declares so beside its registration (LevelControl::Kind), and
// a test holds the declarations to the classes.
class LevelControl : public Instance {
 public:
  static bool is(const Instance& i) { return declared(i.object()); }
  static bool declared(std::string_view identifier);
  struct Kind {
    explicit Kind(std::string_view identifier);
  };
};

// Puts every host figure on frame 16 and animates it at speed (0 stops it).
void host_pose(World& w, double speed);

// `ocek`: runs an ordinary level. Opens the four rows at frames 25 to 28, starts the clock and the
// typed-out question at frame 180, raises the level once all four rows are found, and is the
// submit button: a touch of the pointer creates an answer check, or moves on after giving up.
class RoundController : public LevelControl {
  TANYORA_OBJECT(ocek)
  RoundController();
  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;
  void on_touching(Instance& pointer) override;
  void on_release_anywhere(double, double) override { image_index = 0; }
  void on_screen_start() override;
  void on_draw(Draw& d) override;

  double pulse_counter = 1;
  std::string teks;  // the whole question, once the question phase starts
  std::string tek;   // the part typed out so far
  double at = 1;     // 1-based position of the next character of teks

 private:
  void open_row(int row);
  void draw_pass(Draw& d, Colour c, double dx, double dy, const AssetName& number_font,
                 double question_top);
};

// `oorg1`: the quiz host beside the board; the round and its checks set its pose.
class HostFigure : public Instance {
  TANYORA_OBJECT(oorg1)
  HostFigure();
  void on_create() override;
};

// `omembuktikan`: one per submitted answer (compares the line 100 frames later) and one per giving
// up (reveals the board).
class AnswerCheck : public Instance {
  TANYORA_OBJECT(omembuktikan)
  void on_create() override;
  void on_alarm(int n) override;

 private:
  void compare();
};

// `oTimer`: the round clock, 599 seconds, drawn as m:ss at the top left.
class RoundClock : public Instance {
  TANYORA_OBJECT(oTimer)
  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;
  void on_draw(Draw& d) override;
};

// `ohabis`: the time is up: keeps the line empty and gives the level up 85 frames later.
class TimeUpHandler : public Instance {
  TANYORA_OBJECT(ohabis)
  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
};

// `oFalse`: the wrong-answer mark; it stands still for a moment, then falls off the screen.
class WrongAnswerMark : public Instance {
  TANYORA_OBJECT(oFalse)
  WrongAnswerMark();
  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;
};

// `oTrue`: the solved badge; it closes the level's controls and leads to the message screen.
class SolvedBadge : public Instance {
  TANYORA_OBJECT(oTrue)
  SolvedBadge();
  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;

 private:
  void close_level();
};

}  // namespace tanyora
