#pragma once
// Colour values as the drawing calls take them (COLORREF, 0x00BBGGRR) and as pictures'
// colour tables and palettes hold them (0x00RRGGBB), with the conversions between the two.

#include <cstdint>

using COLORREF = std::uint32_t;

// The value a pixel read returns for a point outside the surface or its clip.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// A colour-table value 0x00RRGGBB from a COLORREF and back.
constexpr std::uint32_t TableColour(COLORREF c) {
  return static_cast<std::uint32_t>(GetRValue(c)) << 16 |
         static_cast<std::uint32_t>(GetGValue(c)) << 8 | static_cast<std::uint32_t>(GetBValue(c));
}
constexpr COLORREF ColourRef(std::uint32_t table_colour) {
  return RGB(static_cast<int>((table_colour >> 16) & 0xFF),
             static_cast<int>((table_colour >> 8) & 0xFF), static_cast<int>(table_colour & 0xFF));
}
