// The house stand-in for the advertising service (no ad network on a desktop): it keeps the call
// contract of a real one. The banner shows once its init has run, at the bottom of the logical
// screen; the interstitial shows once its init has run and only with a connection
// (TANYORA_OFFLINE=1 plays without one). A tap on the interstitial's body reports
// "interstitial_clicked" to the game and closes it, as a real service does when it opens the
// advertiser's page; its close button just closes it, and so does the back key. Rewarded video is
// accepted and never shown.
#include "engine/world.h"
#include "platform/sdl/front.h"

namespace tanyora::sdl {

namespace {
constexpr Colour kInk{42, 10, 74}, kPanel{64, 0, 128}, kCard{255, 248, 231}, kGold{255, 196, 0};
constexpr double kBannerTop = 590, kBannerH = 50;
constexpr double kCloseX = 306, kCloseY = 14, kCloseS = 40;
constexpr double kCardX = 30, kCardY = 150, kCardW = 300, kCardH = 340;

bool in(double x, double y, double l, double t, double w, double h) {
  return x >= l && x < l + w && y >= t && y < t + h;
}
}  // namespace

void HouseAds::init_banner(const std::string&, double) { banner_init_ = true; }
void HouseAds::init_interstitial(const std::string&) { interstitial_init_ = true; }
void HouseAds::init_rewarded(const std::string&) {}
void HouseAds::show_banner_bottom() {
  if (banner_init_) banner_ = true;
}
void HouseAds::remove_banner() { banner_ = false; }
void HouseAds::show_interstitial() {
  if (interstitial_init_ && online_) interstitial_ = true;
}

bool HouseAds::press(double x, double y) {
  pressed_ = 0;
  if (interstitial_) {
    pressed_ = in(x, y, kCloseX, kCloseY, kCloseS, kCloseS) ? 1 : in(x, y, kCardX, kCardY, kCardW, kCardH) ? 2 : 0;
    return true;
  }
  if (banner_ && y >= kBannerTop) {
    pressed_ = 3;
    return true;
  }
  return false;
}

bool HouseAds::release(double x, double y) {
  int was = pressed_;
  pressed_ = 0;
  if (interstitial_) {
    if (was == 1 && in(x, y, kCloseX, kCloseY, kCloseS, kCloseS)) {
      interstitial_ = false;
    } else if (was == 2 && in(x, y, kCardX, kCardY, kCardW, kCardH)) {
      interstitial_ = false;
      if (world_) world_->queue_report("interstitial_clicked");
    }
    return true;
  }
  return was == 3;
}

bool HouseAds::back() {
  if (!interstitial_) return false;
  interstitial_ = false;
  return true;
}

void HouseAds::draw(Painter& p) {
  if (banner_ && !interstitial_) {
    p.fill(0, kBannerTop, 360, kBannerH, kInk);
    p.fill(0, kBannerTop, 360, 2, kGold);
    p.text("fntombol", kGold, HAlign::Centre, 180, kBannerTop + 7, "IKLAN RUMAH");
    p.text("soall", colour::white, HAlign::Centre, 180, kBannerTop + 26, "Tanyora: tebak jawaban terpopuler!");
  }
  if (!interstitial_) return;
  p.fill(0, 0, 360, 640, kPanel);
  p.fill(kCloseX, kCloseY, kCloseS, kCloseS, kInk);
  p.text("fnKb", colour::white, HAlign::Centre, kCloseX + kCloseS / 2, kCloseY + 9, "X");
  p.fill(kCardX, kCardY, kCardW, kCardH, kInk);
  p.fill(kCardX + 4, kCardY + 4, kCardW - 8, kCardH - 8, kCard);
  p.text("fntombol", kPanel, HAlign::Centre, 180, kCardY + 24, "IKLAN RUMAH");
  p.text("fnKet", kInk, HAlign::Centre, 180, kCardY + 70, "TANYORA", -1);
  p.text("soall", kInk, HAlign::Centre, 180, kCardY + 130,
         "Tebak jawaban yang paling#banyak dipilih orang.#Ajak temanmu bermain!", -1);
  p.fill(kCardX + 50, kCardY + kCardH - 80, kCardW - 100, 44, kGold);
  p.text("fnKb", kInk, HAlign::Centre, 180, kCardY + kCardH - 69, "KETUK DI SINI");
  p.text("soall", colour::white, HAlign::Centre, 180, 560, "Iklan contoh dari Tanyora sendiri", 300);
}

}  // namespace tanyora::sdl
