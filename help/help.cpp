#include "help/help.h"

#include "board/board.h"
#include "content/content.h"
#include "engine/pulse.h"
#include "engine/real.h"
#include "engine/world.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tanyora {

bool help_gated(double level) { return real::gt(level, 5) && real::le(level, 15); }

HelpButton::HelpButton() { sprite_index = spr::s6a; }

// The button opens each ordinary level, so it starts the level's flags from zero.
void HelpButton::on_create() {
  image_speed = 0;
  internet = world().has_internet();
  pulse_counter = 1;
  state().reset_level_flags();
}

void HelpButton::on_step() {
  GameState& s = state();
  pulse(pulse_counter, image_xscale, image_yscale, 0.001, true);
  if (s.help_stage == 0) image_index = 0;
  if (s.help_stage == 1) image_index = 1;
  if (s.help_stage >= 2) {
    destroy();
    world().ad_remove_banner();
  }
  if (s.help_stage == 1) {
    s.hint_shown.fill(true);
  } else if (s.help_stage == 2) {
    world().create<AnswerCheck>(0, 0);  // at stage 2 it runs the reveal
  }
  // Two raises between steps overshoot to 3: leave without the reveal.
  if (s.help_stage == 3) world().next_screen();
}

void HelpButton::on_press() {
  GameState& s = state();
  if (!help_gated(s.level)) {
    s.help_stage += 1;
    if (s.help_stage == 1) world().ad_show_interstitial(AdRequest::PlayerAsked);
    return;
  }
  // Gated: the stage rises only when the ad is clicked (on_async).
  if (!internet) {
    world().message(kNoInternet);
    return;
  }
  if (s.help_stage == 0) {
    world().message(kAskHelpAd);
  } else if (s.help_stage == 1) {
    world().message(kAskGiveUpAd);
  } else {
    return;
  }
  world().ad_show_interstitial(AdRequest::PlayerAsked);
  world().ad_remove_banner();
}

// The game never asks for a rewarded video, so no service of ours reports one completed; the rules
// count it all the same, should a service report one (a script can: `ad rewarded_completed`).
void HelpButton::on_async(const AdReport& report) {
  if (report.kind == "interstitial_clicked" || report.kind == "rewarded_completed") state().help_stage += 1;
}

void HelpButton::on_draw(Draw& d) {
  d.sprite(sprite_index, image_index, x, y, image_xscale, image_yscale);
  GameState& s = state();
  const content::HintRecord* hint = content::hint_of(s.level);
  if (!hint) return;
  for (int r = 1; r <= 4 && r <= static_cast<int>(hint->rows.size()); ++r) {
    if (!s.hint_shown[r] || s.row_found[r]) continue;
    const content::HintRowRecord& h = hint->rows[static_cast<size_t>(r - 1)];
    d.text(fnt::fnKb, kDarkBlue, HAlign::Centre, kScreenW / h.centre_divisor,
           board::row_text_top(world().assets(), fnt::fnKb, r), h.mask);
  }
}

TANYORA_REGISTER(HelpButton);
static const LevelControl::Kind help_button_is_a_level_control{HelpButton::kName};

}  // namespace tanyora
