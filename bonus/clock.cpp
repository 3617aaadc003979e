// The start button and the bonus clock: a 3-2-1 countdown, then 30 seconds of answering.
#include "bonus/bonus.h"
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
  state().reset_bonus_clock();
  alarm[kCountdownAlarm] = kSecond;
  alarm[kAnswerAlarm] = kSecond;
}

// Both alarms expire in the same frame, the countdown's first, so the answer clock starts with
// the frame on which the countdown reaches 0, and shows 29 from then on (never 30).
void BonusClock::on_alarm(int n) {
  GameState& s = state();
  if (n == kCountdownAlarm) {
    s.clock_seconds -= 1;
    alarm[kCountdownAlarm] = kSecond;
  } else if (n == kAnswerAlarm) {
    if (s.clock_seconds <= 0) s.bonus_seconds_left -= 1;
    alarm[kAnswerAlarm] = kSecond;
    if (s.bonus_seconds_left < 30) world().sound(snd::sound0);
  }
}

void BonusClock::on_step() {
  GameState& s = state();
  // The countdown runs on below 0 unseen; the flag stays up since nothing takes it down.
  if (s.clock_seconds == 0) s.bonus_countdown_over = true;
  if (s.bonus_seconds_left == -1) {
    s.bonus_question = 5;  // the controller takes the open line as it stands
    s.bonus_answering_over = true;
    destroy();
    world().sound(snd::habis);
    world().message("Waktu Habis!#Cek skor Anda!");
  }
}

void BonusClock::on_draw(Draw& d) {
  const GameState& s = state();
  if (!s.bonus_countdown_over) {
    const FontInfo* f = fnt::font11.font(world().assets());
    double top = f ? centred_top(*f, layout::kCountdownY) : layout::kCountdownY;
    std::string figure = number_text(s.clock_seconds);
    d.text(fnt::font11, kDarkPurple, HAlign::Centre, kScreenW / 2 + layout::kCountdownShadow,
           top + layout::kCountdownShadow, figure);
    d.text(fnt::font11, colour::white, HAlign::Centre, kScreenW / 2, top, figure);
  }
  if (!s.bonus_answering_over && s.clock_seconds <= 0)
    d.text(fnt::fnKb, colour::black, HAlign::Centre, layout::kClockX, layout::kClockY,
           number_text(s.bonus_seconds_left));
}

TANYORA_REGISTER(BonusStartButton);
TANYORA_REGISTER(BonusClock);

}  // namespace tanyora
