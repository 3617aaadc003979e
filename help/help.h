#pragma once
// The help button: hints, then giving up; on levels 6 to 15 each stage is paid for with an ad click.
#include <string>

#include "engine/instance.h"
#include "engine/registry.h"
#include "round/round.h"

namespace tanyora {

// Message boxes of the gated levels.
inline constexpr const char* kAskHelpAd = "Klik Iklan Untuk dapatkan Bantuan";
inline constexpr const char* kAskGiveUpAd = "Klik Iklan Untuk Nyerah";
inline constexpr const char* kNoInternet = "Nyalakan koneksi internet/#Coba Lagi";

// Levels whose help stages are raised only by an ad click.
bool help_gated(double level);

// `o6a`: the help button of an ordinary level. Each tap (or, on the gated levels, each ad click)
// raises the help stage: 1 shows the hint masks of the rows not found, 2 gives up and reveals the
// board. Created first on the play screen, it starts the level's flags from zero.
class HelpButton : public LevelControl {
  TANYORA_OBJECT(o6a)
  HelpButton();
  void on_create() override;
  void on_step() override;
  void on_press() override;
  void on_async(const AdReport& report) override;
  void on_draw(Draw& d) override;

  bool internet = false;  // read once, when the button is created
  double pulse_counter = 1;
};

}  // namespace tanyora
