#pragma once
// Our house stand-in for a phone's advertising service, the same in every front end: it keeps the
// call contract of a real service (nothing shows before its init, no interstitial without a
// connection or over one already open) and sends the reports a real one sends. Front ends only
// draw what it says is showing and tell it what the player did; a real ad SDK replaces it without
// touching the game.
#include <functional>
#include <string>

#include "engine/ports.h"

namespace tanyora::frontend {

class HouseAds : public Ads {
 public:
  // Reports for the game ("interstitial_displayed", "interstitial_clicked", ...), delivered as
  // asynchronous events (World::queue_report).
  std::function<void(const std::string& kind)> report;
  // Whether the device is online; the front end knows (navigator.onLine, a setting).
  std::function<bool()> connection;
  // Called after every change of what shows, so a front end can update its view.
  std::function<void()> changed;

  void init_banner(const std::string& unit, double option) override;
  void init_interstitial(const std::string& unit) override;
  void init_rewarded(const std::string& unit) override;
  void show_banner_bottom() override;
  void remove_banner() override;
  void show_interstitial() override;
  bool has_internet() override { return connection ? connection() : true; }

  bool started() const { return banner_init_ && interstitial_init_ && rewarded_init_; }
  bool banner_visible() const { return banner_; }
  bool interstitial_open() const { return interstitial_; }
  int interstitials_shown() const { return shown_; }

  // The player closed the interstitial (its close button, the back key).
  void close_interstitial();
  // The player tapped the ad itself: a real service opens the advertiser's page and reports it.
  void click_interstitial();

 private:
  void send(const char* kind);
  void notify();

  bool banner_init_ = false, interstitial_init_ = false, rewarded_init_ = false;
  bool banner_ = false, interstitial_ = false;
  int shown_ = 0;
};

}  // namespace tanyora::frontend
