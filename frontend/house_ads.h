#pragma once
// Our house stand-in for a phone's advertising service, the same in every front end: it keeps the
// call contract of a real service (nothing shows before its init, no interstitial without a
// connection or over one already open, at most one interstitial of the game's own asking in a
// capped interval) and sends the reports a real one sends. It also keeps the interstitial's count
// before its close button shows. Front ends only draw what it says is showing and tell it what the
// player did; a real ad SDK replaces it without touching the game.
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
  // Called after every change of what shows, the count's seconds included, so a front end can
  // update its view.
  std::function<void()> changed;
  // Seconds on the front end's clock (the page's monotonic clock; the frames of a window or of the
  // headless build, 30 a second). The cap and the count run on it; a model without one (a unit test
  // of the call contract) has neither.
  std::function<double()> clock;
  // Frequency cap: after an interstitial has shown, a request of the game's own within this many
  // seconds of it is a no-fill, as with a real network: nothing shows and nothing is reported. A
  // request the player made is never capped.
  double min_interval_s = Settings::builtin().interstitial_min_interval_s;
  // The whole seconds the interstitial counts down before its close button shows.
  int close_after_s = 3;
  // A request the player made that brings no ad (no connection, say): the front end shows this one
  // line, so that the player knows the tap did nothing and why.
  std::function<void(const std::string& line)> unfilled;
  // Opens the advertised page in the device's browser or store (the player's click).
  std::function<void(const std::string& url)> open_page;
  // What the house interstitial advertises: the game's own store page.
  std::string page = Settings::builtin().share_url;

  static constexpr const char* kOfflineLine = "Tidak ada internet, iklan tidak tampil";
  static constexpr const char* kNotReadyLine = "Iklan belum tersedia, coba lagi";

  void init_banner(const std::string& unit, double option) override;
  void init_interstitial(const std::string& unit) override;
  void init_rewarded(const std::string& unit) override;
  void show_banner_bottom() override;
  void remove_banner() override;
  void show_interstitial(AdRequest from) override;
  bool has_internet() override { return connection ? connection() : true; }

  bool started() const { return banner_init_ && interstitial_init_ && rewarded_init_; }
  bool banner_visible() const { return banner_; }
  bool interstitial_open() const { return interstitial_; }
  int interstitials_shown() const { return shown_; }
  int no_fills() const { return no_fills_; }  // requests the cap turned away

  // While the interstitial shows: the whole seconds before its close button shows, each shown for
  // its second (3, 2, 1), then 0 from the moment it shows.
  int close_in() const;
  bool closable() const { return interstitial_ && close_in() == 0; }
  // Once a frame of the front end, the game paused under the ad or not: a view hears of the count.
  void tick();

  // The player closed the interstitial (its close button, the back key); nothing before the count
  // has ended. True if it closed.
  bool close_interstitial();
  // The player chose the ad's own button: the advertised page opens, the click is reported, and
  // the ad closes. Nothing else on the ad counts as a click.
  void click_interstitial();

 private:
  double now() const { return clock ? clock() : 0; }
  void send(const char* kind);
  void notify();
  void say(const char* line);

  bool banner_init_ = false, interstitial_init_ = false, rewarded_init_ = false;
  bool banner_ = false, interstitial_ = false;
  int shown_ = 0, no_fills_ = 0;
  bool ever_shown_ = false;
  double last_shown_ = 0;
  int count_seen_ = 0;  // the count the view last heard of
};

}  // namespace tanyora::frontend
