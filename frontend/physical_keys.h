#pragma once
// A physical keyboard on the play screen (desktop browsers, the desktop build, a phone with a
// keyboard). A key acts as a touch on the matching on-screen key: a pointer press at that key and,
// once the key is up, the release, through the same World::queue_press/queue_release path as a
// finger, so the key shows its press and plays its click. Enter taps the round's submit button,
// Backspace the delete key.
//
// The one pointer can act on one key per frame (two presses in a frame leave it on the last), so
// the keys are handed to the world one a frame, in the order they went down: fast typing and keys
// rolled over one another lose nothing.
#include <deque>
#include <string>

#include "engine/world.h"
#include "game/game.h"

namespace tanyora::frontend {

class PhysicalKeys {
 public:
  // The codes the front ends give: 'A'..'Z' or 'a'..'z', ' ', kBackspace, kEnter.
  static constexpr char kBackspace = '\b', kEnter = '\r';

  explicit PhysicalKeys(Game& game) : game_(game), world_(game.world()) {}

  // A key went down (auto-repeat is not a new press: front ends drop it). True when the game takes
  // it: the play screen is up with nothing modal over it, and the key stands for an on-screen one.
  bool down(char key);
  // The key went up; true if it was one the game took.
  bool up(char key);
  // Before each game frame that runs: the release of the key handed over last (once it is up, or
  // as soon as another waits), then the press of the next waiting key.
  void before_frame();
  // Every key counts as up (a modal box opened, the window lost the keyboard): those handed over
  // get their release, those still waiting are dropped.
  void lift_all();

  // No keystroke waits to be typed or released: the answer line shows everything typed.
  bool idle() const { return keys_.empty(); }

  // The on-screen object a key stands for on the screen now, or empty.
  std::string object_for(char key) const;

 private:
  struct Held {
    char key;
    bool up = false;
    bool handed = false;  // its press is in the world
    double x = 0, y = 0;
  };
  static char normal(char key);
  bool takes_keys() const;

  Game& game_;
  World& world_;
  std::deque<Held> keys_;
};

}  // namespace tanyora::frontend
