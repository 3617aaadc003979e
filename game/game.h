#pragma once
// One run of the game: the shared state, the world with the game's screens, started on the title.
#include <memory>

#include "engine/world.h"
#include "state/game_state.h"

namespace tanyora {

class Game {
 public:
  // Checks every asset and screen name the code uses (throws AssetError listing what is missing)
  // and parses the content tables (throws content::ContentError naming file, level and field).
  explicit Game(Ports ports, const Assets& assets = Assets::builtin());
  // What making a game parses first, one piece a call (0: the shipped asset manifest, 1: the
  // content tables), for a front end that spreads its start over short tasks. Each is parsed
  // once; throws as the constructor would.
  static void prepare(int step);
  World& world() { return *world_; }
  GameState& state() { return state_; }
  void frame() { world_->frame(); }

 private:
  GameState state_;
  std::unique_ptr<World> world_;
};

}  // namespace tanyora
