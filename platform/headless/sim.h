#pragma once
// The scenario player behind tanyora-sim: one command a line, one JSON object a line for each print.
// Commander runs the commands against any Game (the web build drives it from JavaScript); Sim is the
// headless run that owns its platform and game.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/headless/headless.h"
#include "platform/headless/recorder.h"
#include "screens/game.h"

namespace tanyora::headless {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Commander {
 public:
  // set_online answers the `online` command; log is what `print log` reads.
  Commander(Game& game, Recorder& log, std::function<void(bool)> set_online);

  // Runs one command line; prints go to out. Throws ScriptError for a malformed line.
  void run_line(const std::string& line, std::ostream& out);
  // Runs a whole script; a malformed line throws ScriptError naming its line number.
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
};

class Sim {
 public:
  struct Options {
    std::optional<std::filesystem::path> data_dir;  // default: the platform's memory
    bool offline = false;
  };
  explicit Sim(Options opts);
  Sim() : Sim(Options{}) {}

  void run_line(const std::string& line, std::ostream& out) { commander_->run_line(line, out); }
  void run_script(std::istream& in, std::ostream& out) { commander_->run_script(in, out); }
  // Runs one command and returns what it printed.
  std::string run(const std::string& line);

  Commander& cmd() { return *commander_; }
  Game& game() const { return *game_; }
  World& world() const { return game_->world(); }
  GameState& state() const { return game_->state(); }
  Platform& platform() const { return *platform_; }

 private:
  std::unique_ptr<DirStorage> dir_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<Commander> commander_;
};

}  // namespace tanyora::headless
