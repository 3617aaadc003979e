/*
 * Filters repeated sound starts through a list that empties when the frame number changes.
 */
#include "frontend/frame_sounds.h"

#include <algorithm>

namespace tanyora::frontend {

bool FrameSounds::first(const std::string& sound) {
  // With no frame source, all starts share frame 0.
  long now = frame ? frame() : 0;
  if (now != frame_) {
    frame_ = now;
    started_.clear();
  }
  if (std::find(started_.begin(), started_.end(), sound) != started_.end()) return false;
  started_.push_back(sound);
  return true;
}

void FrameSounds::stopped(const std::string& sound) {
  started_.erase(std::remove(started_.begin(), started_.end(), sound), started_.end());
}

}  // namespace tanyora::frontend
