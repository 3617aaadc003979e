#pragma once
// The headless run behind tanyora-sim and the tests: a platform, a game and the command language.
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "frontend/commander.h"
#include "frontend/storage.h"
#include "game/game.h"
#include "platform/headless/headless.h"

namespace tanyora::headless {

using frontend::ScriptError;

class Sim {
 public:
  struct Options {
    // Default: the platform's memory. A folder is locked for the run; one that another copy holds
    // throws frontend::FolderInUse before anything is read or written there.
    std::optional<std::filesystem::path> data_dir;
    bool offline = false;
  };
  explicit Sim(Options opts);
  Sim() : Sim(Options{}) {}

  void run_line(const std::string& line, std::string& out) { commander_->run_line(line, out); }
  void run_script(std::istream& in, std::ostream& out) { commander_->run_script(in, out); }
  // Runs one command and returns what it printed.
  std::string run(const std::string& line);

  frontend::Commander& cmd() { return *commander_; }
  // The front end's frames, those the game waited under the interstitial included.
  long frames() const { return driver_->frames(); }
  Game& game() const { return *game_; }
  World& world() const { return game_->world(); }
  GameState& state() const { return game_->state(); }
  Platform& platform() const { return *platform_; }

 private:
  std::unique_ptr<frontend::FolderLock> lock_;
  std::unique_ptr<frontend::FolderStorage> dir_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<frontend::AdsDriver> driver_;
  std::unique_ptr<frontend::Commander> commander_;
};

}  // namespace tanyora::headless
