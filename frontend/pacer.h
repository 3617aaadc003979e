#pragma once
// Game time at a steady 30 frames per second whatever the display's refresh rate: each time the
// front end wakes it asks how many game frames are due since the start, so rounding never drifts.
// After a long gap (a hidden tab, a stalled device) only a few frames are caught up; the rest are
// let go, so the game never fast-forwards through seconds the player did not see.
namespace tanyora::frontend {

class Pacer {
 public:
  explicit Pacer(double fps = 30, int max_catch_up = 4) : fps_(fps), max_catch_up_(max_catch_up) {}
  // Game frames to run at time now (milliseconds, any monotonic origin). The first call runs one.
  int due(double now_ms);

 private:
  double fps_;
  int max_catch_up_;
  bool started_ = false;
  double start_ = 0;
  long done_ = 0;
};

}  // namespace tanyora::frontend
