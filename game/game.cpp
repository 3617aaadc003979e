#include "game/game.h"

#include "content/content.h"
#include "screens/describe.h"
#include "screens/play_screen.h"
#include "screens/screens.h"
#include "state/names.h"
#include "state/progress.h"

namespace tanyora {

void Game::prepare(int step) {
  if (step == 0) Assets::builtin();
  if (step == 1) content::records();
}

void Game::take_content(std::span<const unsigned char> blob) { content::set_content(blob); }

bool Game::content_in() { return content::content_ready(); }

Game::Game(Ports ports, const Assets& assets) {
  std::vector<std::string> missing = missing_assets(assets);
  world_ = std::make_unique<World>(assets, ports, game_screens(), &state_);
  for (const AssetName* n : declared_asset_names())
    if (n->kind == AssetKind::Screen && !world_->has_screen(n->name))
      missing.push_back(std::string("screen ") + n->name + " is not in the screen list");
  if (!missing.empty()) {
    std::string msg = "assets missing:";
    for (auto& m : missing) msg += "\n  " + m;
    throw AssetError(msg);
  }
  // Every table now, so that broken content stops the game before its title rather than on the
  // first screen that looks a level up (a blob handed over later is checked when it is taken).
  content::records();
  // One keeper for the whole run, before any object reads skor.
  world_->create<ProgressKeeper>(0, 0);
  world_->start(scr::rmawal);
}

Instance* Game::submit_button() const { return round_submit_button(*world_); }

bool Game::bonus_round() const { return bonus_round_on_screen(*world_); }

void Game::describe_screen(ScreenView& view) const { tanyora::describe_screen(*world_, view); }

Game::WayOn Game::way_on() const {
  if (Instance* button = revealed_board_submit_button(*world_)) return {WayOn::Kind::submit, button->box()};
  bool passed = false;
  if (Instance* badge = bonus_verdict_badge(*world_, passed))
    return {passed ? WayOn::Kind::pass_badge : WayOn::Kind::fail_badge, badge->box()};
  return {};
}

}  // namespace tanyora
