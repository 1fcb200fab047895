#pragma once
// Pictures for the contour benchmarks: black on white, top-left pixel white.

#include <cstdint>
#include <random>
#include <vector>

#include "raster/surface.h"

namespace bench_pictures {

inline void Dot(Surface& s, int x, int y) {
  if (x >= 0 && y >= 0 && x < s.width && y < s.height)
    s.pixels[static_cast<size_t>(y) * s.width + x] = PixelWord(RGB(0, 0, 0));
}

inline void CircleLine(Surface& s, int cx, int cy, int r) {
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    for (int k = 0; k < 8; ++k) {
      const int dx = (k & 1) ? x : y, dy = (k & 1) ? y : x;
      Dot(s, cx + ((k & 2) ? dx : -dx), cy + ((k & 4) ? dy : -dy));
    }
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

inline void RectLine(Surface& s, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x) Dot(s, x, y0), Dot(s, x, y1);
  for (int y = y0; y <= y1; ++y) Dot(s, x0, y), Dot(s, x1, y);
}

inline void Disc(Surface& s, int cx, int cy, int r) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r) Dot(s, cx + x, cy + y);
}

inline Surface White(int w, int h) {
  Surface s;
  CreateSurface(s, nullptr, w, h);
  for (uint32_t& p : s.pixels) p = PixelWord(RGB(255, 255, 255));
  return s;
}

// A typical board design: 40 closed one-pixel line shapes, circles and rectangles, none
// inside or across another (each shape's area is one outline for any tracer).
inline Surface LineDesign(int size = 512) {
  Surface s = White(size, size);
  std::mt19937 rng(5);
  struct Box {
    int x0, y0, x1, y1;
  };
  std::vector<Box> placed;
  for (int tries = 0; placed.size() < 40 && tries < 100000; ++tries) {
    const int r = 8 + static_cast<int>(rng() % 40);
    const int cx = r + 2 + static_cast<int>(rng() % (size - 2 * r - 4));
    const int cy = r + 2 + static_cast<int>(rng() % (size - 2 * r - 4));
    const bool circle = placed.size() % 2;
    const Box b{cx - r, cy - (circle ? r : r / 2), cx + r, cy + (circle ? r : r / 2)};
    bool apart = true;
    for (const Box& o : placed)
      apart = apart && (b.x1 + 3 < o.x0 || o.x1 + 3 < b.x0 || b.y1 + 3 < o.y0 || o.y1 + 3 < b.y0);
    if (!apart) continue;
    placed.push_back(b);
    if (circle)
      CircleLine(s, cx, cy, r);
    else
      RectLine(s, b.x0, b.y0, b.x1, b.y1);
  }
  return s;
}

inline Surface Noise(int size = 512) {
  Surface s = White(size, size);
  std::mt19937 rng(9);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (rng() & 1) Dot(s, x, y);
  s.pixels[0] = PixelWord(RGB(255, 255, 255));
  return s;
}

// White filled discs on black, one in each 60 x 60 cell of a jittered grid, none touching
// another: every disc is one outline for any tracer.
inline Surface WhiteDiscs(int w = 4000, int h = 3000) {
  Surface s;
  CreateSurface(s, nullptr, w, h);
  for (uint32_t& p : s.pixels) p = PixelWord(RGB(0, 0, 0));
  std::mt19937 rng(3);
  constexpr int kCell = 60;
  for (int cy = 0; cy + kCell <= h; cy += kCell)
    for (int cx = 0; cx + kCell <= w; cx += kCell) {
      const int r = 6 + static_cast<int>(rng() % 20);
      const int x = cx + r + 2 + static_cast<int>(rng() % (kCell - 2 * r - 3));
      const int y = cy + r + 2 + static_cast<int>(rng() % (kCell - 2 * r - 3));
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if (dx * dx + dy * dy <= r * r) s.pixels[static_cast<size_t>(y + dy) * w + x + dx] = PixelWord(RGB(255, 255, 255));
    }
  return s;
}

// Noise in cells of `cell` x `cell` pixels, each white or black at random, on a black
// picture (so it is traced in colour mode). Cells of 6 pixels or more give no shape or hole
// too small to keep, so every tracer finds the same outlines.
inline Surface CellNoise(int size = 512, int cell = 6) {
  Surface s;
  CreateSurface(s, nullptr, size, size);
  for (uint32_t& p : s.pixels) p = PixelWord(RGB(0, 0, 0));
  std::mt19937 rng(9);
  for (int cy = cell; cy + 2 * cell <= size; cy += cell)
    for (int cx = cell; cx + 2 * cell <= size; cx += cell)
      if (rng() & 1)
        for (int y = cy; y < cy + cell; ++y)
          for (int x = cx; x < cx + cell; ++x) s.pixels[static_cast<size_t>(y) * size + x] = PixelWord(RGB(255, 255, 255));
  return s;
}

// 2000 filled black discs on white.
inline Surface Blobs(int w = 4000, int h = 3000) {
  Surface s = White(w, h);
  std::mt19937 rng(3);
  for (int i = 0; i < 2000; ++i) {
    const int r = 6 + static_cast<int>(rng() % 20);
    Disc(s, r + 2 + static_cast<int>(rng() % (w - 2 * r - 4)), r + 2 + static_cast<int>(rng() % (h - 2 * r - 4)), r);
  }
  return s;
}

}  // namespace bench_pictures
