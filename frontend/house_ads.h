#pragma once
// Our house stand-in for a phone's advertising service, the same in every front end: it keeps the
// call contract of a real service (nothing shows before its init, no interstitial without a
// connection or over one already open, at most one interstitial in a capped interval) and sends the
// reports a real one sends. Front ends only draw what it says is showing and tell it what the player
// did; a real ad SDK replaces it without touching the game.
#include <functional>
#include <string>

#include "engine/ports.h"
#include "state/settings.h"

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
  // Seconds on the front end's monotonic clock. The frequency cap counts on it; without a clock
  // (the headless build, which tests drive frame by frame) there is no cap.
  std::function<double()> clock;
  // Frequency cap: after an interstitial has shown, a request within this many seconds of it is a
  // no-fill, as with a real network: nothing shows and nothing is reported.
  double min_interval_s = Settings::builtin().interstitial_min_interval_s;
  // Opens the advertised page in the device's browser or store (the player's click).
  std::function<void(const std::string& url)> open_page;
  // What the house interstitial advertises: the game's own store page.
  std::string page = Settings::builtin().share_url;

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
  int no_fills() const { return no_fills_; }  // requests the cap turned away

  // The player closed the interstitial (its close button, the back key).
  void close_interstitial();
  // The player chose the ad's own button: the advertised page opens, the click is reported, and
  // the ad closes. Nothing else on the ad counts as a click.
  void click_interstitial();

 private:
  void send(const char* kind);
  void notify();

  bool banner_init_ = false, interstitial_init_ = false, rewarded_init_ = false;
  bool banner_ = false, interstitial_ = false;
  int shown_ = 0, no_fills_ = 0;
  bool ever_shown_ = false;
  double last_shown_ = 0;
};

}  // namespace tanyora::frontend
