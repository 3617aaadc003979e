#include "screens/title.h"

#include "engine/pulse.h"
#include "engine/world.h"
#include "screens/screens.h"
#include "state/names.h"
#include "state/settings.h"

namespace tanyora {

TitleLogo::TitleLogo() { sprite_index = spr::srumpoka; }

void TitleLogo::on_create() {
  image_speed = 0;
  image_index = 0;
  pulse_counter = 1;
  const Settings& s = Settings::builtin();
  world().ad_init_banner(s.banner_unit, s.banner_option);
  world().ad_init_interstitial(s.interstitial_unit);
  world().ad_init_rewarded(s.rewarded_unit);
  world().ad_show_banner();
}

void TitleLogo::on_step() { pulse(pulse_counter, image_xscale, image_yscale, 0.001, false); }
void TitleLogo::on_screen_start() { world().sound(snd::slamatdatang); }
void TitleLogo::on_screen_end() {
  world().sound_stop_all();
  world().ad_remove_banner();
}

TitlePlayButton::TitlePlayButton() { sprite_index = spr::splay; }

void TitlePlayButton::on_create() {
  x = 200;
  y = 520;
  image_speed = 0;
  alarm[0] = 70;
  world().ad_show_banner();
}

void TitlePlayButton::on_alarm(int n) {
  if (n == 0) world().sound_loop(snd::snawal);
}

// Asked every frame so that the banner is back within a frame if anything hid it.
void TitlePlayButton::on_step() { world().ad_show_banner(); }
void TitlePlayButton::on_release() { world().goto_screen(scr::rmlevel); }
void TitlePlayButton::on_screen_start() { world().sound(snd::slamatdatang); }
void TitlePlayButton::on_screen_end() {
  world().sound_stop_all();
  world().ad_remove_banner();
}

QuickPlayButton::QuickPlayButton() { sprite_index = spr::sm1; }

void QuickPlayButton::on_release() {
  world().sound(snd::snM);
  world().goto_screen(scr::rm1);
}

LabelledPlayButton::LabelledPlayButton() { sprite_index = spr::sMPlay; }

void LabelledPlayButton::on_create() {
  image_index = 0;
  image_speed = 0;
}

void LabelledPlayButton::on_release() { world().goto_screen(scr::rm1); }

void LabelledPlayButton::on_draw(Draw& d) {
  Instance::on_draw(d);
  d.text(fnt::fnKet, colour::white, HAlign::Centre, x + 23, y - 16, "Play");
}

ShareButton::ShareButton() {
  sprite_index = spr::sshare;
  image_speed = 0;
}

void ShareButton::on_step() {
  x = 176;
  y = 496;
  image_index = 0;
  image_speed = 0;
}

// The share sheet waits until the player has closed the box.
void ShareButton::on_release() {
  world().message("Share keseruannya ke temen2 mu");
  world().share(Settings::builtin().share_url);
}

RateButton::RateButton() { sprite_index = spr::stru; }

void RateButton::on_step() {
  x = 132;
  y = 12;
}

void RateButton::on_release() {
  world().message("Beri Bintang 5");
  world().open_url(Settings::builtin().rating_url);
}

LikeBadge::LikeBadge() { sprite_index = spr::sfa; }

void LikeBadge::on_step() {
  x = 240;
  y = 12;
}

// Placement order is creation order: the logo first, since its creation starts the advertising
// service that the Play button's banner request needs. The drifting pieces sit behind everything.
// The share button stands on the level map and the menu, not here: at its fixed point it would lie
// under the Play button, and one tap would both share and start. om1 and oMPlay stand on no screen:
// the level map's Continue already opens the level reached, and a second Play here would confuse.
ScreenDef title_screen() {
  return {scr::rmawal,
          {{"omap1", 66, 100},
           {"omap2", 110, 210},
           {"omap3", 290, 40},
           {"orumpoka", 180, 190},
           {"oplay", 200, 520},
           {"orong", 180, 380},
           {"otru", 132, 12},
           {"ofa", 240, 12},
           {"oX", 0, 0}},
          spr::sbgTitle};
}

TANYORA_REGISTER(TitleLogo);
TANYORA_REGISTER(TitlePlayButton);
TANYORA_REGISTER(QuickPlayButton);
TANYORA_REGISTER(LabelledPlayButton);
TANYORA_REGISTER(ShareButton);
TANYORA_REGISTER(RateButton);
TANYORA_REGISTER(LikeBadge);

}  // namespace tanyora
