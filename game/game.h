#pragma once
// One run of the game: the shared state, the world with the game's screens, started on the title.
#include <memory>
#include <span>

#include "engine/world.h"
#include "state/game_state.h"
#include "state/screen_view.h"

namespace tanyora {

class Game {
 public:
  // Checks every asset and screen name the code uses (throws AssetError listing what is missing)
  // and takes the content records, read in place from the blob, so nothing is parsed; a test's
  // fixture files are parsed here (throwing content::ContentError naming file, level and field).
  explicit Game(Ports ports, const Assets& assets = Assets::builtin());
  // What making a game takes first, one piece a call (0: the asset manifest, 1: the content
  // records), for a front end that spreads its start over short tasks. The manifest is compiled
  // in, the content a blob read in place; throws as the constructor would.
  static void prepare(int step);
  // The content blob (content/blob.h) for a build that embeds none, the web core's: kept as it is
  // for the whole run. Throws content::ContentError for a damaged blob. Until one is in, every
  // level lookup finds nothing: the front end must not let the game leave the title.
  static void take_content(std::span<const unsigned char> blob);
  static bool content_in();
  World& world() { return *world_; }
  GameState& state() { return state_; }
  void frame() { world_->frame(); }

  // What the front ends ask of the screen on show, so that none of them names the game's objects.
  // The submit button of the round on the play screen (an ordinary round's or a bonus round's),
  // or nullptr when no round is on screen.
  Instance* submit_button() const;
  // True while the play screen holds a bonus round.
  bool bonus_round() const;
  // What the screen on show presents, as data (state/screen_view.h), for a front end that mirrors
  // it for a player who cannot see it. Reads only; the view's storage is reused from call to call.
  void describe_screen(ScreenView& view) const;
  // Where the player taps to go on when the screen waits for that tap without saying so.
  struct WayOn {
    enum class Kind { none = 0, submit = 1, pass_badge = 2, fail_badge = 3 };  // as the web page reads them
    Kind kind = Kind::none;
    Instance::Box box{};  // in the game's pixels
  };
  WayOn way_on() const;

 private:
  GameState state_;
  std::unique_ptr<World> world_;
};

}  // namespace tanyora
