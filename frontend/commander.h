#pragma once
// The command language of tanyora-sim, one command a line, one JSON object a line for each print.
// Every front end runs it against its own game: the headless CLI and tests, the web build's
// tanyora.command(...), and the desktop build's script mode. A front end decides how a command's
// input reaches the game (straight into the world, or through a window's event queue) and may add
// commands of its own.
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/house_ads.h"
#include "frontend/recorder.h"
#include "game/game.h"

namespace tanyora::frontend {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How the commands' input and frames reach the game. The defaults go straight to the world.
class Driver {
 public:
  explicit Driver(Game& game) : game_(game) {}
  virtual ~Driver() = default;
  virtual void press(double x, double y) { game_.world().queue_press(x, y); }
  virtual void release(double x, double y) { game_.world().queue_release(x, y); }
  virtual void back_press() { game_.world().queue_back_press(); }
  virtual void back_release() { game_.world().queue_back_release(); }
  virtual void dismiss() { game_.world().dismiss_message(); }
  virtual void frame() { game_.frame(); }
  // Whether its frames are the house ads' clock, the game waiting under the interstitial frame by
  // frame: then a command may wait out the ad's count by running frames.
  virtual bool frames_are_ad_clock() const { return false; }

 protected:
  Game& game_;
};

// A front end without a window (tanyora-sim, the tests, the replay), with the house ads on its frame
// clock: each frame() is one of the front end's 30 a second, counted whether the game runs or not.
// While the interstitial shows, the game waits under it as on a phone: no game frame runs, a press
// lands on the ad, not on the game, and the back key closes the ad once its count has ended (its
// own buttons are the commands `ad close` and `ad click`).
class AdsDriver : public Driver {
 public:
  AdsDriver(Game& game, HouseAds& ads);
  ~AdsDriver() override { ads_.clock = nullptr; }
  AdsDriver(const AdsDriver&) = delete;
  AdsDriver& operator=(const AdsDriver&) = delete;
  void press(double x, double y) override;
  void release(double x, double y) override;
  void back_press() override;
  void back_release() override;
  void frame() override;
  bool frames_are_ad_clock() const override { return true; }
  long frames() const { return frames_; }

 protected:
  HouseAds& ads_;

 private:
  long frames_ = 0;
  bool press_on_ad_ = false, back_on_ad_ = false;  // the press went to the ad, so its release does
};

class Commander {
 public:
  // A command of a front end's own: given the line's words, true if it took them.
  using Extension = std::function<bool(const std::vector<std::string>& words, std::string& out)>;

  // set_online answers the `online` command; log is what `print log` reads; ads, when given, is
  // the house service whose interstitial `ad close` and `ad click` answer.
  Commander(Game& game, Recorder& log, std::function<void(bool)> set_online, Driver* driver = nullptr,
            Extension extension = {}, HouseAds* ads = nullptr);

  // Runs one command line; its prints are added to out. Throws ScriptError for a malformed line.
  // Strings, not streams: the web build links no iostreams (their locale machinery was a fifth of
  // the core's download).
  void run_line(const std::string& line, std::string& out);
  // Runs a whole script; a malformed line throws ScriptError naming its line number.
  void run_script(std::string_view script, std::string& out);
  // The same, a line at a time, each line's prints written and flushed before the next runs.
  void run_script(std::istream& in, std::ostream& out);

  void frames(int n);
  void tap(double x, double y);
  void type(const std::string& text);
  void tap_object(const std::string& object);  // at the first instance's position

  std::string state_json();
  std::string draw_json();
  std::string instances_json();
  std::string log_json();

 private:
  World& world() { return game_.world(); }
  Game& game_;
  Recorder& log_;
  std::function<void(bool)> set_online_;
  Driver own_driver_;
  Driver& driver_;
  Extension extension_;
  HouseAds* ads_;
  long lost_reported_ = 0;
};

}  // namespace tanyora::frontend
