#pragma once
// Every game number is a double; sums of small steps (0.001 pulses, 0.7-pixel drifts) must still meet
// their targets, so equality and inclusive bounds use a tolerance instead of raw ==.
#include <cmath>

namespace tanyora::real {

inline constexpr double kTolerance = 0.00001;

inline bool eq(double a, double b) { return std::fabs(a - b) < kTolerance; }
inline bool lt(double a, double b) { return a < b && !eq(a, b); }
inline bool gt(double a, double b) { return a > b && !eq(a, b); }
inline bool le(double a, double b) { return a < b || eq(a, b); }
inline bool ge(double a, double b) { return a > b || eq(a, b); }
inline bool between(double v, double lo, double hi) { return ge(v, lo) && le(v, hi); }

// Integer division truncates toward zero.
inline double div(double a, double b) { return std::trunc(a / b); }
// Remainder with the sign of the dividend, as the truncating division implies.
inline double mod(double a, double b) { return a - b * div(a, b); }

// True when v is a whole number within the tolerance.
inline bool whole(double v) { return eq(v, std::round(v)); }

}  // namespace tanyora::real
