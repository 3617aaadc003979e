#pragma once
// A script played on a fresh game, with quiet ports and files in memory, reduced to one hash of
// every frame's display list and of the whole call log. The same script gives the same hash in
// every build of the core (native, WebAssembly): a pinned hash of a whole-game script shows that
// the game plays the same everywhere, and any unintended change of behaviour.
#include <functional>
#include <string>
#include <string_view>

namespace tanyora {
class Game;
}

namespace tanyora::frontend {

struct ReplayResult {
  std::string hash;  // 16 hex digits
  long frames = 0;   // frames run
};

// Throws ScriptError (with the line number) for a malformed line. watch, if given, sees the game
// after every frame that ran (a test reads it there, to show that reading changes nothing).
ReplayResult replay(std::string_view script, const std::function<void(const Game&)>& watch = {});

}  // namespace tanyora::frontend
