#pragma once
// One sound a frame: two objects may greet the player with the same sound in the same frame (the
// title asks for its welcome twice), and two starts at once only sound doubled. A front end's audio
// asks first() before it starts a sound; the call log keeps every call the game made.
#include <functional>
#include <string>
#include <vector>

namespace tanyora::frontend {

class FrameSounds {
 public:
  // The frame now (the world's frame number): starts count as one while it stays the same.
  std::function<long()> frame;

  // True the first time a sound starts in this frame; false for the same sound again.
  bool first(const std::string& sound);
  // A sound stopped may start again in the same frame, as one sound.
  void stopped(const std::string& sound);
  void stopped_all() { started_.clear(); }

 private:
  long frame_ = -1;
  std::vector<std::string> started_;  // in this frame: a handful at most
};

}  // namespace tanyora::frontend
