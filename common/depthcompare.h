#pragma once
// Depths, elevations and lengths along a boring, in m. The files write them to
// the hundredth of a metre (a few to the thousandth), but a difference of two
// such values carries binary rounding: 4.40 - 4.00 is 0.40000000000000036
// while 1.40 - 1.00 is 0.39999999999999991. Every rule that decides by a depth,
// or by a difference of depths against a bound, decides through these, so it
// decides as exact arithmetic on the written values would, at any depth.
//
// Two values closer than kDepthTolerance are the same depth. A value that is
// not a number is neither less than, nor the same as, nor greater than any.

#include <cmath>

inline constexpr double kDepthTolerance = 1e-6;  // m, far below what a file can hold

inline bool SameDepth(double a, double b) { return std::fabs(a - b) <= kDepthTolerance; }
// a < b
inline bool DepthLess(double a, double b) { return a < b - kDepthTolerance; }
// a <= b
inline bool DepthAtMost(double a, double b) { return a <= b + kDepthTolerance; }
// a > b
inline bool DepthGreater(double a, double b) { return a > b + kDepthTolerance; }
// a >= b
inline bool DepthAtLeast(double a, double b) { return a >= b - kDepthTolerance; }
