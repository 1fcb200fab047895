#pragma once
// A small white board with its screws and an editor, driven by canvas points.

#include <array>
#include <string>

#include "editor/editor_state.h"
#include "editor/tools.h"
#include "raster/surface.h"

struct EditorFixture {
  Surface board;
  std::array<int32_t, 2> screws{100, 400};
  EditorState editor;
  BoardRef ref;

  explicit EditorFixture(int32_t w = 64, int32_t h = 64, COLORREF fill = RGB(255, 255, 255)) {
    CreateSurface(board, nullptr, w, h);
    for (auto& px : board.pixels) px = PixelWord(fill);
    ref = BoardRef{&board, w, h, screws.data()};
  }
  // Canvas point of board pixel (x, y).
  static Point C(int32_t x, int32_t y) { return Point{x + kCanvasMargin, y + kCanvasMargin}; }
  bool Black(int32_t x, int32_t y) const { return GetPixel(board, x, y) == RGB(0, 0, 0); }
  bool White(int32_t x, int32_t y) const { return GetPixel(board, x, y) == RGB(255, 255, 255); }
  int CountBlack() const {
    int n = 0;
    for (auto px : board.pixels) n += PixelColour(px) == RGB(0, 0, 0);
    return n;
  }
  void Press(Point p, KeyFlags f = {}) { OnPress(editor, ref, p, f); }
  void Move(Point p, KeyFlags f = {}) { OnMove(editor, ref, p, f); }
  void Release(Point p, KeyFlags f = {}) { OnRelease(editor, ref, p, f); }
  void Drag(Point from, Point to, KeyFlags f = {}) {
    Press(from, f);
    Move(to, f);
    Release(to, f);
  }
  // The board as rows of '#' (black) and '.' (white) for readable failures.
  std::string Picture() const {
    std::string s;
    for (int32_t y = 0; y < board.height; ++y) {
      for (int32_t x = 0; x < board.width; ++x) s += Black(x, y) ? '#' : '.';
      s += '\n';
    }
    return s;
  }
};
