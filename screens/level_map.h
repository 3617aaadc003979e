#pragma once
// The level map: the Continue button at the level reached, one button per group of five levels for
// groups 1 to 9, and the small objects that lead to and from it.
#include "engine/instance.h"
#include "engine/registry.h"

namespace tanyora {

// `olv`: Continue. Shows the group of the level reached and opens the play screen there; past the
// last level it congratulates instead.
class LevelMapContinueButton : public Instance {
  TANYORA_OBJECT(olv)
  LevelMapContinueButton();
  void on_create() override;
  void on_step() override;
  void on_release() override;
  double pulse_counter = 1;
};

// A group button. Groups 1 and 2 open the play screen at the level reached; groups 3 to 9 first
// move the level reached back to the group's first level.
class LevelGroupButton : public Instance {
 public:
  explicit LevelGroupButton(int group);
  void on_create() override;
  void on_step() override;
  void on_release() override;
  int group() const { return group_; }
  double first_level() const { return 5.0 * group_ - 4; }
  double pulse_counter = 1;

 private:
  int group_;
};

// `olev`, `olev2` ... `olev9`: the buttons of groups 1 to 9.
#define TANYORA_GROUP_BUTTON(cls, identifier, g) \
  class cls : public LevelGroupButton {          \
    TANYORA_OBJECT(identifier)                   \
    cls() : LevelGroupButton(g) {}               \
  };
TANYORA_GROUP_BUTTON(LevelGroup1Button, olev, 1)
TANYORA_GROUP_BUTTON(LevelGroup2Button, olev2, 2)
TANYORA_GROUP_BUTTON(LevelGroup3Button, olev3, 3)
TANYORA_GROUP_BUTTON(LevelGroup4Button, olev4, 4)
TANYORA_GROUP_BUTTON(LevelGroup5Button, olev5, 5)
TANYORA_GROUP_BUTTON(LevelGroup6Button, olev6, 6)
TANYORA_GROUP_BUTTON(LevelGroup7Button, olev7, 7)
TANYORA_GROUP_BUTTON(LevelGroup8Button, olev8, 8)
TANYORA_GROUP_BUTTON(LevelGroup9Button, olev9, 9)
#undef TANYORA_GROUP_BUTTON

// `onekk`: the menu's "MAIN": to the play screen.
class MenuPlayButton : public Instance {
  TANYORA_OBJECT(onekk)
  MenuPlayButton();
  void on_release() override;
};

// `object63`: the menu's way to the level map.
class MenuLevelMapButton : public Instance {
  TANYORA_OBJECT(object63)
  MenuLevelMapButton();
  void on_release() override;
};

// `oTimer2b`: brings the banner back 5 frames in and the next buttons into place 25 frames in.
class BannerTimer : public Instance {
  TANYORA_OBJECT(oTimer2b)
  void on_create() override;
  void on_alarm(int n) override;
};

// `oNext2`, `oNext22`, `oNext23`: the three next buttons. Images only: they do nothing
// themselves; the banner timer moves them. Built and tested, placed on no screen.
class NextButton : public Instance {
  TANYORA_OBJECT(oNext2)
  NextButton();
};
class NextButton2 : public Instance {
  TANYORA_OBJECT(oNext22)
  NextButton2();
};
class NextButton3 : public Instance {
  TANYORA_OBJECT(oNext23)
  NextButton3();
};

}  // namespace tanyora
