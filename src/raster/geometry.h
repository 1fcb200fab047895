#pragma once
// Points and rectangles in pixel coordinates (x to the right, y downwards).

#include <algorithm>
#include <cstdint>

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Left and top are inside, right and bottom are outside the rectangle.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline bool IsEmptyRect(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

inline Rect NormalisedRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

inline Rect IntersectRect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (IsEmptyRect(r)) return Rect{};
  return r;
}

inline bool PtInRect(const Rect& r, Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
