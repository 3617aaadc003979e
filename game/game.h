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
  World& world() { return *world_; }
  GameState& state() { return state_; }
  void frame() { world_->frame(); }

 private:
  GameState state_;
  std::unique_ptr<World> world_;
};

}  // namespace tanyora
