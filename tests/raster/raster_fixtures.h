#pragma once
// Small pictures drawn from text for the raster tests: '#' black, '.' white, other letters
// from a legend, and the reverse for comparing results.

#include <map>
#include <string>
#include <vector>

#include "raster/surface.h"

inline const std::map<char, COLORREF>& FixtureLegend() {
  static const std::map<char, COLORREF> legend = {
      {'#', RGB(0, 0, 0)},     {'.', RGB(255, 255, 255)}, {'r', RGB(255, 0, 0)},
      {'g', RGB(0, 255, 0)},   {'b', RGB(0, 0, 255)},     {'y', RGB(255, 255, 0)},
      {'c', RGB(0, 255, 255)}, {'m', RGB(255, 0, 255)},   {'k', RGB(128, 128, 128)},
  };
  return legend;
}

// A surface whose rows are the given strings (all the same length).
inline Surface SurfaceFromRows(const std::vector<std::string>& rows) {
  Surface s;
  CreateSurface(s, nullptr, static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) SetPixel(s, x, y, FixtureLegend().at(rows[y][x]));
  return s;
}

// The surface as rows of legend letters ('?' for a colour outside the legend).
inline std::vector<std::string> RowsFromSurface(const Surface& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.height; ++y) {
    std::string row;
    for (int x = 0; x < s.width; ++x) {
      char letter = '?';
      for (const auto& [c, colour] : FixtureLegend())
        if (colour == GetPixel(s, x, y)) letter = c;
      row += letter;
    }
    rows.push_back(row);
  }
  return rows;
}

inline Surface WhiteSurface(int width, int height) {
  Surface s;
  CreateSurface(s, nullptr, width, height);
  for (auto& p : s.pixels) p = PixelWord(RGB(255, 255, 255));
  return s;
}
