#include "screens/level_map.h"

#include <cmath>

#include "engine/pulse.h"
#include "engine/real.h"
#include "engine/world.h"
#include "screens/screens.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tanyora {

constexpr double kLastLevel = 85;  // levels past it have no content yet

LevelMapContinueButton::LevelMapContinueButton() { sprite_index = spr::slv; }

void LevelMapContinueButton::on_create() {
  image_speed = 0;
  pulse_counter = 1;
}

void LevelMapContinueButton::on_step() {
  x = kScreenW / 2;
  y = 385;
  pulse(pulse_counter, image_xscale, image_yscale, 0.004, false);
  // One frame per group; 86 to 90 is the "all done" frame. Any other value keeps the frame shown.
  double level = state().level;
  if (real::whole(level) && real::between(level, 1, 90)) image_index = real::div(std::round(level) - 1, 5);
}

void LevelMapContinueButton::on_release() {
  if (real::le(state().level, kLastLevel))
    world().goto_screen(scr::rm1);
  else
    world().message("SELAMAT!#Nantikan Update Level Berikutnya!");
}

LevelGroupButton::LevelGroupButton(int group) : group_(group) { sprite_index = spr::slev; }

void LevelGroupButton::on_create() {
  image_index = group_ == 1 ? 1 : 0;  // group 1 is never locked
  image_speed = 0;
  pulse_counter = 1;
}

// The lock is worked out from skor every frame but never shown again once lifted: the screen is
// built afresh on each visit, so a lowered skor shows its locks next time.
void LevelGroupButton::on_step() {
  if (group_ > 1 && real::ge(state().level, first_level())) image_index = group_;
  pulse(pulse_counter, image_xscale, image_yscale, 0.0004, true);
}

void LevelGroupButton::on_release() {
  if (real::lt(state().level, first_level())) {
    world().message("Terkunci");
    return;
  }
  // Groups 1 and 2 keep the level reached; later groups replay from their first level.
  if (group_ >= 3) state().level = first_level();
  world().goto_screen(scr::rm1);
}

MenuPlayButton::MenuPlayButton() { sprite_index = spr::snekk; }
void MenuPlayButton::on_release() { world().goto_screen(scr::rm1); }

MenuLevelMapButton::MenuLevelMapButton() { sprite_index = spr::sobject63; }
void MenuLevelMapButton::on_release() { world().goto_screen(scr::rmlevel); }

void BannerTimer::on_create() {
  alarm[0] = 5;
  alarm[1] = 25;
}

void BannerTimer::on_alarm(int n) {
  if (n == 0) {
    world().ad_show_banner();
  } else if (n == 1) {
    // No screen places a next button, so in play this finds none.
    for (const char* name : {NextButton::kName, NextButton2::kName, NextButton3::kName})
      for (Instance* i : world().instances_of(name)) {
        i->x = 96;
        i->y = 482;
      }
  }
}

NextButton::NextButton() { sprite_index = spr::sNext2; }
NextButton2::NextButton2() { sprite_index = spr::sNext2; }
NextButton3::NextButton3() { sprite_index = spr::sNext2; }

// Three rows of three group buttons above the Continue button, the share button under it, and the
// bottom 50 pixels left to the banner. The cloud band drifts behind the top row.
ScreenDef level_map_screen() {
  ScreenDef map{scr::rmlevel, {{"oBackAwal", 0, 0}, {"omp1", 0, 0}}, spr::sbgMap};
  const char* groups[] = {"olev", "olev2", "olev3", "olev4", "olev5", "olev6", "olev7", "olev8", "olev9"};
  for (int i = 0; i < 9; ++i)
    map.placements.push_back({groups[i], 66.0 + 114 * (i % 3), 80.0 + 100 * (i / 3)});
  // olv before oshare: if the growing Continue button ever reaches the share button, the move wins
  // and the share never opens behind it.
  map.placements.push_back({"olv", kScreenW / 2, 385});
  map.placements.push_back({"oshare", 176, 496});
  map.placements.push_back({"oTimer2b", 0, 0});
  return map;
}

TANYORA_REGISTER(LevelMapContinueButton);
TANYORA_REGISTER(LevelGroup1Button);
TANYORA_REGISTER(LevelGroup2Button);
TANYORA_REGISTER(LevelGroup3Button);
TANYORA_REGISTER(LevelGroup4Button);
TANYORA_REGISTER(LevelGroup5Button);
TANYORA_REGISTER(LevelGroup6Button);
TANYORA_REGISTER(LevelGroup7Button);
TANYORA_REGISTER(LevelGroup8Button);
TANYORA_REGISTER(LevelGroup9Button);
TANYORA_REGISTER(MenuPlayButton);
TANYORA_REGISTER(MenuLevelMapButton);
TANYORA_REGISTER(BannerTimer);
TANYORA_REGISTER(NextButton);
TANYORA_REGISTER(NextButton2);
TANYORA_REGISTER(NextButton3);

}  // namespace tanyora
