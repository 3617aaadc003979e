// The start button and the bonus clock: a 3-2-1 countdown, then 30 seconds of answering.
#include "bonus/bonus.h"
#include "engine/real.h"
#include "engine/text.h"
#include "engine/world.h"
#include "state/game_state.h"

namespace tanyora {

namespace layout = bonus_layout;

namespace {

inline constexpr int kCountdownAlarm = 0;
inline constexpr int kAnswerAlarm = 1;
inline constexpr int kSecond = 30;  // frames

}  // namespace

BonusStartButton::BonusStartButton() {
  sprite_index = spr::sook;
  image_speed = 0;
  depth = kBonusOverlayDepth;
}

// One clock per start button: it goes as it starts the clock.
void BonusStartButton::on_release() {
  world().create<BonusClock>(0, 0);
  destroy();
}

void BonusClock::on_create() {
  GameState& s = state();
  s.time = 3;
  s.waktu = 30;
  s.zzz = 0;
  s.xxx = 0;
  alarm[kCountdownAlarm] = kSecond;
  alarm[kAnswerAlarm] = kSecond;
}

// Both alarms expire in the same frame, the countdown's first, so the answer clock starts with
// the frame on which the countdown reaches 0, and shows 29 from then on (never 30).
void BonusClock::on_alarm(int n) {
  GameState& s = state();
  if (n == kCountdownAlarm) {
    s.time -= 1;
    alarm[kCountdownAlarm] = kSecond;
  } else if (n == kAnswerAlarm) {
    if (real::le(s.time, 0)) s.waktu -= 1;
    alarm[kAnswerAlarm] = kSecond;
    if (real::lt(s.waktu, 30)) world().sound(snd::sound0);
  }
}

void BonusClock::on_step() {
  GameState& s = state();
  // The countdown runs on below 0 unseen; zzz stays 1 since nothing sets it back.
  if (real::eq(s.time, 0)) s.zzz = 1;
  if (real::eq(s.waktu, -1)) {
    s.soal = 5;  // the controller takes the open line as it stands
    s.xxx = 1;
    destroy();
    world().sound(snd::habis);
    world().message("Waktu Habis!#Cek skor Anda!");
  }
}

void BonusClock::on_draw(Draw& d) {
  const GameState& s = state();
  if (real::eq(s.zzz, 0)) {
    const FontInfo* f = fnt::font11.font(world().assets());
    double top = f ? centred_top(*f, layout::kCountdownY) : layout::kCountdownY;
    std::string figure = number_text(s.time);
    d.text(fnt::font11, kDarkPurple, HAlign::Centre, kScreenW / 2 + layout::kCountdownShadow,
           top + layout::kCountdownShadow, figure);
    d.text(fnt::font11, colour::white, HAlign::Centre, kScreenW / 2, top, figure);
  }
  if (real::eq(s.xxx, 0) && real::le(s.time, 0))
    d.text(fnt::fnKb, colour::black, HAlign::Centre, layout::kClockX, layout::kClockY, number_text(s.waktu));
}

TANYORA_REGISTER(BonusStartButton);
TANYORA_REGISTER(BonusClock);

}  // namespace tanyora
