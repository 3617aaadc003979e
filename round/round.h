#pragma once
// The ordinary round: round controller (also the submit button), row boxes, host figure, answer
// check, round clock, time-up handler and the two verdict badges.
#include <string>

#include "engine/instance.h"
#include "engine/registry.h"
#include "state/names.h"

namespace tanyora {

class World;

// Board layout. Row 1 is the top row; boxes, texts and hint masks share each row's centre line.
inline constexpr double kBoardDivisor = 1.9;
inline constexpr double kBoardX = kScreenW / kBoardDivisor;
inline constexpr double kRowNumberX = 70;
inline constexpr double row_y(int row) { return 132 + 45.0 * (row - 1); }
// Top of a one-line text in the font, so that the line sits centred on the row.
double row_text_top(const World& w, const std::string& font, int row);

// Puts every host figure on frame 16 and animates it at speed (0 stops it).
void host_pose(World& w, double speed);

class ocek : public Instance {
  TANYORA_OBJECT(ocek)
  ocek();
  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;
  void on_touching(Instance& pointer) override;
  void on_release_anywhere(double, double) override { image_index = 0; }
  void on_screen_start() override;
  void on_draw(Draw& d) override;

  double a = 1;      // pulse counter
  std::string teks;  // the whole question, once the question phase starts
  std::string tek;   // the part typed out so far
  double at = 1;     // 1-based byte position of the next character of teks

 private:
  void open_row(int row);
  void draw_pass(Draw& d, Colour c, double dx, double dy, const std::string& number_font,
                 double question_top);
};

// Drawn under the board's texts and hint masks.
class ojawaban : public Instance {
  TANYORA_OBJECT(ojawaban)
  ojawaban();
  void on_step() override;
  double a = 1;  // pulse counter
};

class oorg1 : public Instance {
  TANYORA_OBJECT(oorg1)
  oorg1();
  void on_create() override;
};

// One per submitted answer (compares after 100 frames) and one per giving up (reveals the board).
class omembuktikan : public Instance {
  TANYORA_OBJECT(omembuktikan)
  void on_create() override;
  void on_alarm(int n) override;

 private:
  void compare();
};

class oTimer : public Instance {
  TANYORA_OBJECT(oTimer)
  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;
  void on_draw(Draw& d) override;
};

class ohabis : public Instance {
  TANYORA_OBJECT(ohabis)
  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
};

class oFalse : public Instance {
  TANYORA_OBJECT(oFalse)
  oFalse();
  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;
};

class oTrue : public Instance {
  TANYORA_OBJECT(oTrue)
  oTrue();
  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;

 private:
  void hide_level();
};

}  // namespace tanyora
