#pragma once
// Conversions to int32 and integer sums that cannot overflow: a value beyond int32's range
// gives the nearer end of the range, NaN gives 0. The drawing code computes coordinates from
// the record's and the layout file's numbers with these, so no value can make it misbehave.

#include <cmath>
#include <cstdint>
#include <limits>

inline constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
inline constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// An integral double (or an infinity, or NaN) as int32, saturating.
inline int32_t SaturatedInt(double v) {
  if (!(v == v)) return 0;
  if (v <= static_cast<double>(kIntMin)) return kIntMin;
  if (v >= static_cast<double>(kIntMax)) return kIntMax;
  return static_cast<int32_t>(v);
}

// Towards zero, as a plain cast does for values in range.
inline int32_t TruncToInt(double v) { return SaturatedInt(std::trunc(v)); }
// To the nearest, halves away from zero (std::lround).
inline int32_t RoundToInt(double v) { return SaturatedInt(std::round(v)); }
inline int32_t FloorToInt(double v) { return SaturatedInt(std::floor(v)); }
inline int32_t CeilToInt(double v) { return SaturatedInt(std::ceil(v)); }

inline int32_t SaturatedAdd(int32_t a, int32_t b) {
  return SaturatedInt(static_cast<double>(a) + static_cast<double>(b));
}
inline int32_t SaturatedSub(int32_t a, int32_t b) {
  return SaturatedInt(static_cast<double>(a) - static_cast<double>(b));
}
inline int32_t SaturatedMul(int32_t a, int32_t b) {
  return SaturatedInt(static_cast<double>(a) * static_cast<double>(b));
}

// Drawing coordinates computed from numbers of a file are kept within +-kCoordinateLimit:
// far beyond any page or canvas, yet a sum of up to 30 of them cannot overflow int32.
inline constexpr int32_t kCoordinateLimit = 1 << 26;
inline int32_t ClampCoordinate(int32_t v) {
  return v < -kCoordinateLimit ? -kCoordinateLimit : (v > kCoordinateLimit ? kCoordinateLimit : v);
}
// trunc(v) as such a coordinate.
inline int32_t TruncCoordinate(double v) { return ClampCoordinate(TruncToInt(v)); }
// A coordinate computed in floating point, kept within the same +-kCoordinateLimit; NaN gives 0.
inline double ClampCoordinateF(double v) {
  if (!(v == v)) return 0.0;
  const double limit = static_cast<double>(kCoordinateLimit);
  return v < -limit ? -limit : (v > limit ? limit : v);
}
