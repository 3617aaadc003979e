// The frame pacer, driven by made-up display refreshes: game time must not depend on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "frontend/pacer.h"

namespace tanyora::frontend {
namespace {

struct Refreshes {
  long frames = 0;
  int max_per_refresh = 0;
};

// Refreshes every period_ms (plus jitter) over `seconds` of visible time; after `gap_after` frames
// the display stops for gap_ms (a hidden tab), which pushes the end out by as much.
Refreshes drive(double period_ms, double seconds, double jitter = 0, long gap_after = -1, double gap_ms = 0) {
  Pacer p(30, 4);
  std::uint32_t seed = 7;
  auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) / 4294967296.0; };
  double t = 1000, end = t + seconds * 1000;
  bool gapped = false;
  Refreshes r;
  while (t <= end) {
    int n = p.due(t);
    r.frames += n;
    r.max_per_refresh = std::max(r.max_per_refresh, n);
    t += period_ms + (rnd() - 0.5) * jitter;
    if (gap_after >= 0 && !gapped && r.frames >= gap_after) {
      t += gap_ms;
      end += gap_ms;
      gapped = true;
    }
  }
  return r;
}

TEST(Pacer, ThirtyGameFramesASecondAtAnyRefreshRate) {
  for (int hz : {24, 30, 50, 60, 75, 90, 120, 144, 240}) {
    Refreshes r = drive(1000.0 / hz, 60, 2);
    EXPECT_LE(std::labs(r.frames - 1800), 1) << hz << " Hz: " << r.frames << " frames in 60 s";
    // A display faster than 30 Hz never needs two game frames in one refresh (jitter aside).
    if (hz >= 50) {
      EXPECT_LE(r.max_per_refresh, 2) << hz << " Hz";
    }
  }
}

TEST(Pacer, AHiddenTabCatchesUpAFewFramesNotTheWholeGap) {
  Refreshes r = drive(1000.0 / 60, 20, 0, 300, 10000);
  EXPECT_EQ(r.max_per_refresh, 4);
  // 20 s visible plus a 10 s gap: the hidden seconds are lost but for the catch-up.
  EXPECT_LE(std::labs(r.frames - (600 + 4)), 2) << r.frames;
}

TEST(Pacer, TheFirstRefreshRunsTheFirstFrameAndNoneUntilTheNextIsDue) {
  Pacer p(30);
  EXPECT_EQ(p.due(500), 1);
  EXPECT_EQ(p.due(500 + 33), 0);
  EXPECT_EQ(p.due(500 + 1000.0 / 30), 1);
  EXPECT_EQ(p.due(500 + 3 * (1000.0 / 30)), 2);
  EXPECT_EQ(p.due(400), 0);  // a clock that steps back runs nothing
}

}  // namespace
}  // namespace tanyora::frontend
