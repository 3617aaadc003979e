// The desktop's view of the house ads: the banner at the bottom of the logical screen, the
// interstitial over all of it. Its own button opens the advertised page, which the model reports as
// a click; a tap anywhere else on it does nothing. Its close button shows as the model's count ends
// and closes it, and so does the back key from then on. What shows, and what the game hears, is the
// model's.
#include <string>

#include "platform/sdl/front.h"
#include "state/names.h"

namespace tanyora::sdl {

namespace {
constexpr Colour kInk{42, 10, 74}, kPanel{64, 0, 128}, kCard{255, 248, 231}, kGold{255, 196, 0};
constexpr double kBannerTop = 590, kBannerH = 50;
constexpr double kCloseX = 306, kCloseY = 14, kCloseS = 40;
constexpr double kCardX = 30, kCardY = 150, kCardW = 300, kCardH = 340;
constexpr double kOpenX = kCardX + 40, kOpenY = kCardY + kCardH - 80, kOpenW = kCardW - 80, kOpenH = 44;

bool in(double x, double y, double l, double t, double w, double h) {
  return x >= l && x < l + w && y >= t && y < t + h;
}
}  // namespace

bool AdView::press(double x, double y) {
  pressed_ = 0;
  if (ads_.interstitial_open()) {
    pressed_ = ads_.closable() && in(x, y, kCloseX, kCloseY, kCloseS, kCloseS) ? 1
               : in(x, y, kOpenX, kOpenY, kOpenW, kOpenH)                 ? 2
                                                                          : 0;
    return true;
  }
  if (ads_.banner_visible() && y >= kBannerTop) {
    pressed_ = 3;
    return true;
  }
  return false;
}

bool AdView::release(double x, double y) {
  int was = pressed_;
  pressed_ = 0;
  if (ads_.interstitial_open()) {
    if (was == 1 && in(x, y, kCloseX, kCloseY, kCloseS, kCloseS))
      ads_.close_interstitial();
    else if (was == 2 && in(x, y, kOpenX, kOpenY, kOpenW, kOpenH))
      ads_.click_interstitial();
    return true;
  }
  return was == 3;
}

bool AdView::back() {
  if (!ads_.interstitial_open()) return false;
  ads_.close_interstitial();  // once its count lets it
  return true;
}

void AdView::draw(Painter& p) const {
  if (ads_.banner_visible() && !ads_.interstitial_open()) {
    p.fill(0, kBannerTop, 360, kBannerH, kInk);
    p.fill(0, kBannerTop, 360, 2, kGold);
    p.text(fnt::fntombol, kGold, HAlign::Centre, 180, kBannerTop + 7, "IKLAN RUMAH");
    p.text(fnt::soall, colour::white, HAlign::Centre, 180, kBannerTop + 26,
           "Tanyora: tebak jawaban terpopuler!");
  }
  if (!ads_.interstitial_open()) return;
  p.fill(0, 0, 360, 640, kPanel);
  if (ads_.closable()) {
    p.fill(kCloseX, kCloseY, kCloseS, kCloseS, kInk);
    p.text(fnt::fnKb, colour::white, HAlign::Centre, kCloseX + kCloseS / 2, kCloseY + 9, "X");
  } else {
    p.text(fnt::soall, colour::white, HAlign::Right, kCloseX + kCloseS, kCloseY + 10,
           "Bisa ditutup dalam " + std::to_string(ads_.close_in()));
  }
  p.fill(kCardX, kCardY, kCardW, kCardH, kInk);
  p.fill(kCardX + 4, kCardY + 4, kCardW - 8, kCardH - 8, kCard);
  p.text(fnt::fntombol, kPanel, HAlign::Centre, 180, kCardY + 24, "IKLAN RUMAH");
  p.text(fnt::fnKet, kInk, HAlign::Centre, 180, kCardY + 70, "TANYORA", -1);
  p.text(fnt::soall, kInk, HAlign::Centre, 180, kCardY + 130,
         "Tebak jawaban yang paling#banyak dipilih orang.#Ajak temanmu bermain!", -1);
  p.fill(kOpenX - 2, kOpenY - 2, kOpenW + 4, kOpenH + 4, kInk);
  p.fill(kOpenX, kOpenY, kOpenW, kOpenH, pressed_ == 2 ? kCard : kGold);
  p.text(fnt::fnKb, kInk, HAlign::Centre, 180, kOpenY + 11, "BUKA HALAMAN");
  p.text(fnt::soall, colour::white, HAlign::Centre, 180, 560, "Iklan contoh dari Tanyora sendiri", 300);
}

}  // namespace tanyora::sdl
