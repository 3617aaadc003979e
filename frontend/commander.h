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

 protected:
  Game& game_;
};

class Commander {
 public:
  // A command of a front end's own: given the line's words, true if it took them.
  using Extension = std::function<bool(const std::vector<std::string>& words, std::string& out)>;

  // set_online answers the `online` command; log is what `print log` reads.
  Commander(Game& game, Recorder& log, std::function<void(bool)> set_online, Driver* driver = nullptr,
            Extension extension = {});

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
  long lost_reported_ = 0;
};

}  // namespace tanyora::frontend
