/*
 * Keeps the state of a banner and an interstitial and tells the front end of it through optional
 * callbacks. A request for an interstitial passes the checks for an open one, init, connection and
 * cap in that order. Once it shows, tick follows the count until a close or a click ends it.
 */
#include "frontend/house_ads.h"

#include <algorithm>
#include <cmath>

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

void HouseAds::show_interstitial(AdRequest from) {
  // An ad already open swallows even a player's request, without a line said.
  if (interstitial_) return;
  bool player = from == AdRequest::PlayerAsked;
  if (!interstitial_init_) {
    if (player) say(kNotReadyLine);
    return;
  }
  if (!has_internet()) {
    if (player) say(kOfflineLine);
    return;
  }
  double t = now();
  // With an interval of 60 and a showing at 100, the game's own request at 159 is turned away and
  // one at 160 passes.
  if (!player && clock && ever_shown_ && t - last_shown_ < min_interval_s) {
    ++no_fills_;
    return;
  }
  ever_shown_ = true;
  last_shown_ = t;
  interstitial_ = true;
  ++shown_;
  // Set after the state close_in reads, or the next tick would announce the same count again.
  count_seen_ = close_in();
  notify();
  send("interstitial_displayed");
}

int HouseAds::close_in() const {
  if (!interstitial_ || !clock) return 0;
  // A hair of tolerance: seconds made of frames (n / 30) do not always subtract exactly.
  double left = close_after_s - (now() - last_shown_);
  // With 3 seconds set and 0.5 gone, 2.5 rounds up to 3; long after the end the clamp holds it at
  // 0.
  return std::clamp(static_cast<int>(std::ceil(left - 1e-9)), 0, close_after_s);
}

void HouseAds::tick() {
  if (!interstitial_) return;
  int left = close_in();
  if (left == count_seen_) return;
  count_seen_ = left;
  notify();
}

bool HouseAds::close_interstitial() {
  if (!closable()) return false;
  interstitial_ = false;
  notify();
  send("interstitial_dismissed");
  return true;
}

void HouseAds::click_interstitial() {
  if (!interstitial_) return;
  if (open_page) open_page(page);
  send("interstitial_clicked");
  // The click takes the player away from the ad, count or not.
  interstitial_ = false;
  notify();
  send("interstitial_dismissed");
}

void HouseAds::send(const char* kind) {
  if (report) report(kind);
}

void HouseAds::notify() {
  if (changed) changed();
}

void HouseAds::say(const char* line) {
  if (unfilled) unfilled(line);
}

}  // namespace tanyora::frontend
