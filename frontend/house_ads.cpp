#include "frontend/house_ads.h"

namespace tanyora::frontend {

// Repeated inits are harmless, as with a real service.
void HouseAds::init_banner(const std::string&, double) { banner_init_ = true; }
void HouseAds::init_interstitial(const std::string&) { interstitial_init_ = true; }
void HouseAds::init_rewarded(const std::string&) { rewarded_init_ = true; }

void HouseAds::show_banner_bottom() {
  if (!banner_init_ || banner_) return;
  banner_ = true;
  notify();
}

void HouseAds::remove_banner() {
  if (!banner_) return;
  banner_ = false;
  notify();
}

void HouseAds::show_interstitial() {
  if (!interstitial_init_ || interstitial_ || !has_internet()) return;
  if (clock) {
    double now = clock();
    if (ever_shown_ && now - last_shown_ < min_interval_s) {
      ++no_fills_;
      return;
    }
    ever_shown_ = true;
    last_shown_ = now;
  }
  interstitial_ = true;
  ++shown_;
  notify();
  send("interstitial_displayed");
}

void HouseAds::close_interstitial() {
  if (!interstitial_) return;
  interstitial_ = false;
  notify();
  send("interstitial_dismissed");
}

void HouseAds::click_interstitial() {
  if (!interstitial_) return;
  if (open_page) open_page(page);
  send("interstitial_clicked");
  close_interstitial();
}

void HouseAds::send(const char* kind) {
  if (report) report(kind);
}

void HouseAds::notify() {
  if (changed) changed();
}

}  // namespace tanyora::frontend
