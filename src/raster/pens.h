#pragma once
// Pens and brushes as plain values. A pen of width 0 or 1 draws 1-pixel lines that leave out
// their last pixel; a wider pen draws lines `width` pixels across with round ends and joins.

#include <cstdint>

#include "raster/colour.h"

enum PenStyle : int { PS_SOLID = 0, PS_NULL = 5 };

struct Pen {
  PenStyle style = PS_SOLID;
  std::int32_t width = 1;
  COLORREF colour = RGB(0, 0, 0);
};

enum BrushStyle : int { BS_SOLID = 0, BS_NULL = 1 };

struct Brush {
  BrushStyle style = BS_SOLID;
  COLORREF colour = RGB(0, 0, 0);
};

constexpr Pen SolidPen(std::int32_t width, COLORREF colour) { return Pen{PS_SOLID, width, colour}; }
constexpr Brush SolidBrush(COLORREF colour) { return Brush{BS_SOLID, colour}; }

// The stock objects.
inline constexpr Pen kBlackPen{PS_SOLID, 1, RGB(0, 0, 0)};
inline constexpr Pen kWhitePen{PS_SOLID, 1, RGB(255, 255, 255)};
inline constexpr Pen kNullPen{PS_NULL, 1, RGB(0, 0, 0)};
inline constexpr Brush kBlackBrush{BS_SOLID, RGB(0, 0, 0)};
inline constexpr Brush kWhiteBrush{BS_SOLID, RGB(255, 255, 255)};
inline constexpr Brush kNullBrush{BS_NULL, RGB(0, 0, 0)};  // the hollow brush

inline bool IsNullPen(const Pen& p) { return p.style == PS_NULL; }
inline bool IsWidePen(const Pen& p) { return p.width > 1; }
inline bool IsNullBrush(const Brush& b) { return b.style == BS_NULL; }
