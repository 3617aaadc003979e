// The wrong-answer mark and the solved badge.
#include <vector>

#include "engine/world.h"
#include "round/round.h"

namespace tanyora {

WrongAnswerMark::WrongAnswerMark() {
  sprite_index = spr::sFalse;
  depth = -10;
}

void WrongAnswerMark::on_create() { alarm[0] = 20; }

// Still for 20 frames, then falling faster every 20 frames.
void WrongAnswerMark::on_alarm(int n) {
  if (n != 0) return;
  alarm[0] = 20;
  vspeed += 60;
}

// Nothing refers to a mark that has left the screen.
void WrongAnswerMark::on_step() {
  if (box().top >= kScreenH) destroy();
}

SolvedBadge::SolvedBadge() {
  sprite_index = spr::sTrue;
  depth = -10;
}

// Created in the round controller's step, so its own first step comes a frame later; the help
// button is hidden now, or it would be drawn under the badge and answer one more tap or report.
void SolvedBadge::on_create() {
  alarm[0] = 80;
  alarm[1] = 70;
  close_level();
}

// Both timers are set again as the rules have it; neither fires again, since the move at frame 80
// ends the badge.
void SolvedBadge::on_alarm(int n) {
  if (n == 1) {
    alarm[1] = 70;
    vspeed -= 60;
  } else if (n == 0) {
    alarm[0] = 80;
    world().next_screen();
  }
}

namespace {
std::vector<std::string_view>& level_controls() {
  static std::vector<std::string_view> identifiers;
  return identifiers;
}
}  // namespace

LevelControl::Kind::Kind(std::string_view identifier) { level_controls().push_back(identifier); }

bool LevelControl::declared(std::string_view identifier) {
  for (std::string_view id : level_controls())
    if (id == identifier) return true;
  return false;
}

// The level is over: no more submits, and help may no longer be asked for.
void SolvedBadge::close_level() {
  for (Instance* i : world().instances())
    if (LevelControl::is(*i)) i->deactivate();
}

void SolvedBadge::on_step() { close_level(); }

TANYORA_REGISTER(WrongAnswerMark);
TANYORA_REGISTER(SolvedBadge);

}  // namespace tanyora
