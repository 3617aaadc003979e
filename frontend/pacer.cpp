#include "frontend/pacer.h"

#include <cmath>

namespace tanyora::frontend {

int Pacer::due(double now) {
  if (!started_) {
    started_ = true;
    start_ = now;
    done_ = 0;
  }
  // Frame 0 at the start; the small epsilon keeps a frame that is due exactly on time from
  // rounding down.
  long total = static_cast<long>(std::floor((now - start_) * fps_ / 1000 + 1e-9)) + 1;
  long run = total - done_;
  if (run > max_catch_up_) {
    // Forget the frames beyond the catch-up: as if the clock had started later.
    start_ += static_cast<double>(run - max_catch_up_) * 1000 / fps_;
    run = max_catch_up_;
  }
  if (run < 0) run = 0;
  done_ += run;
  return static_cast<int>(run);
}

}  // namespace tanyora::frontend
