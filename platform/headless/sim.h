#pragma once
// The scenario player behind tanyora-sim: one command a line, one JSON object a line for each print.
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/headless/headless.h"
#include "screens/game.h"

namespace tanyora::headless {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Sim {
 public:
  struct Options {
    std::optional<std::filesystem::path> data_dir;  // default: the platform's memory
    bool offline = false;
  };
  explicit Sim(Options opts);
  explicit Sim() : Sim(Options{}) {}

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

  Game& game() { return *game_; }
  World& world() { return game_->world(); }
  GameState& state() { return game_->state(); }
  Platform& platform() { return *platform_; }

 private:
  std::unique_ptr<DirStorage> dir_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Game> game_;
};

}  // namespace tanyora::headless
