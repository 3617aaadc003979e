#pragma once
// The level map: the Continue button at the level reached, one button per group of five levels for
// groups 1 to 9, and the small objects that lead to and from it.
#include "engine/instance.h"
#include "engine/registry.h"

namespace tanyora {

// Continue: shows the group of the level reached and opens it; past the last level it congratulates.
class olv : public Instance {
  TANYORA_OBJECT(olv)
  olv();
  void on_create() override;
  void on_step() override;
  void on_release() override;
  double a = 1;  // pulse counter
};

// A group button. Groups 1 and 2 open the play screen at the level reached; groups 3 to 9 first
// move the level reached back to the group's first level.
class GroupButton : public Instance {
 public:
  explicit GroupButton(int group);
  void on_create() override;
  void on_step() override;
  void on_release() override;
  int group() const { return group_; }
  double first_level() const { return 5.0 * group_ - 4; }
  double a = 1;  // pulse counter

 private:
  int group_;
};

class olev : public GroupButton {
  TANYORA_OBJECT(olev)
  olev() : GroupButton(1) {}
};
#define TANYORA_GROUP_BUTTON(name, g) \
  class name : public GroupButton {   \
    TANYORA_OBJECT(name)              \
    name() : GroupButton(g) {}        \
  };
TANYORA_GROUP_BUTTON(olev2, 2)
TANYORA_GROUP_BUTTON(olev3, 3)
TANYORA_GROUP_BUTTON(olev4, 4)
TANYORA_GROUP_BUTTON(olev5, 5)
TANYORA_GROUP_BUTTON(olev6, 6)
TANYORA_GROUP_BUTTON(olev7, 7)
TANYORA_GROUP_BUTTON(olev8, 8)
TANYORA_GROUP_BUTTON(olev9, 9)
#undef TANYORA_GROUP_BUTTON

// To the play screen.
class onekk : public Instance {
  TANYORA_OBJECT(onekk)
  onekk();
  void on_release() override;
};

// To the level map.
class object63 : public Instance {
  TANYORA_OBJECT(object63)
  object63();
  void on_release() override;
};

// Brings the banner back 5 frames in and the next buttons into place 25 frames in.
class oTimer2b : public Instance {
  TANYORA_OBJECT(oTimer2b)
  void on_create() override;
  void on_alarm(int n) override;
};

// Images only: they do nothing themselves; oTimer2b moves them.
class oNext2 : public Instance {
  TANYORA_OBJECT(oNext2)
  oNext2();
};
class oNext22 : public Instance {
  TANYORA_OBJECT(oNext22)
  oNext22();
};
class oNext23 : public Instance {
  TANYORA_OBJECT(oNext23)
  oNext23();
};

// Back key on the level map: to the title, as a phone player expects from the screen under it.
class oBackAwal : public Instance {
  TANYORA_OBJECT(oBackAwal)
  void on_back_release() override;
};

}  // namespace tanyora
