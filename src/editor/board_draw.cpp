/*
 * Draws the editing figures by first collecting their pixels in a list, then removing duplicates
 * and plotting the rest. This matters for R2_NOT, where a pixel plotted twice would return to its
 * old colour. Wide lines go another way: they stamp a disc at every pixel of the line. Filling
 * visits each pixel of the clipped box once and so needs no list.
 */
#include "editor/board_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Inverting needs the old colour, so a pixel that cannot be read is skipped. The mask keeps the
// result to the three colour bytes: 0x0000FF becomes 0xFFFF00.
void Plot(Surface& s, int32_t x, int32_t y, COLORREF colour) {
  if (s.draw_mode == R2_NOT) {
    COLORREF old = GetPixel(s, x, y);
    if (old == CLR_INVALID) return;
    SetPixel(s, x, y, ~old & 0x00FFFFFFu);
  } else {
    SetPixel(s, x, y, colour);
  }
}

// The pixels of a line from a to b, Bresenham, without b.
void LinePixels(Point a, Point b, std::vector<Point>& out) {
  // dy is kept negative, so one error term serves both axes. From (0,0) to (3,1) the error starts
  // at 2 and the pixels are (0,0), (1,0) and (2,1); equal ends give none.
  int32_t dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  int32_t sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int32_t err = dx + dy;
  Point p = a;
  while (!(p == b)) {
    out.push_back(p);
    // Taken once before both tests, so that a diagonal step judges x and y by the same error.
    int32_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      p.x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      p.y += sy;
    }
  }
}

void PlotUnique(Surface& s, std::vector<Point>& pixels, COLORREF colour) {
  // std::unique removes only neighbouring duplicates, so the pixels must be sorted first.
  std::sort(pixels.begin(), pixels.end(),
            [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  for (Point p : pixels) Plot(s, p.x, p.y, colour);
}

// The outline of an ellipse quadrant set inscribed in [l, r] x [t, b] (inclusive), split at
// the box centre so that a rounded rectangle can stretch the straight parts between them.
void EllipsePixels(int32_t l, int32_t t, int32_t r, int32_t b, std::vector<Point>& out,
                   int32_t stretch_x = 0, int32_t stretch_y = 0) {
  // The ellipse spans (r - l) x (b - t) pixels between pixel centres.
  double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
  // Half the distance between the outermost pixel centres: a box from 0 to 9 has its centre at 4.5
  // and a half axis of 4.5.
  double ax = (r - l) / 2.0, ay = (b - t) / 2.0;
  auto emit = [&](double x, double y) {
    int32_t px = static_cast<int32_t>(std::lround(x));
    int32_t py = static_cast<int32_t>(std::lround(y));
    // Points right of / below the centre move out by the stretch.
    if (x > cx) px += stretch_x;
    // A point exactly on the centre line stays put, so only the far half moves.
    if (y > cy) py += stretch_y;
    out.push_back(Point{px, py});
  };
  // A box one pixel wide or high would divide by zero below, so its pixels are taken directly; a
  // box with r < l or b < t yields none.
  if (ax <= 0 || ay <= 0) {
    for (int32_t y = t; y <= b; ++y)
      for (int32_t x = l; x <= r; ++x) out.push_back(Point{x, y});
    return;
  }
  // Sample by columns and by rows so that the outline has no gaps on either slope.
  for (int32_t x = l; x <= r; ++x) {
    double u = (x - cx) / ax;
    // Rounding can take u slightly past 1 at the ends, and the clamp keeps the root's argument
    // from going negative.
    double v = std::sqrt(std::max(0.0, 1.0 - u * u)) * ay;
    emit(x, cy - v);
    emit(x, cy + v);
  }
  for (int32_t y = t; y <= b; ++y) {
    double v = (y - cy) / ay;
    double u = std::sqrt(std::max(0.0, 1.0 - v * v)) * ax;
    emit(cx - u, y);
    emit(cx + u, y);
  }
}

void StampDisc(Surface& s, Point c, int32_t diameter, COLORREF colour) {
  double r = diameter / 2.0;
  // A diameter of 3 covers offsets -1 to 1, a diameter of 4 covers -2 to 1.
  int32_t lo = -(diameter / 2), hi = lo + diameter - 1;
  for (int32_t dy = lo; dy <= hi; ++dy)
    for (int32_t dx = lo; dx <= hi; ++dx) {
      // An odd disc is centred on a pixel, an even one on a pixel corner. For diameter 4 the
      // distances run from -1.5 to 1.5, and the corners drop out because 4.5 exceeds the squared
      // radius 4.
      double fx = dx + 0.5 - (diameter % 2 ? 0.5 : 0.0), fy = dy + 0.5 - (diameter % 2 ? 0.5 : 0.0);
      // Discs along a line overlap, so they bypass the inversion in Plot, which would flip shared
      // pixels repeatedly.
      if (fx * fx + fy * fy <= r * r) SetPixel(s, c.x + dx, c.y + dy, colour);
    }
}

}  // namespace

void DrawDot(Surface& surface, Point p, COLORREF colour) { Plot(surface, p.x, p.y, colour); }

void DrawLine(Surface& surface, Point from, Point to, const DrawPen& pen) {
  std::vector<Point> pixels;
  LinePixels(from, to, pixels);
  if (pen.width <= 1) {
    PlotUnique(surface, pixels, pen.colour);
    return;
  }
  // LinePixels leaves out the end, so it is added here; a line whose ends coincide still stamps
  // one disc.
  pixels.push_back(to);
  for (Point p : pixels) StampDisc(surface, p, pen.width, pen.colour);
}

void DrawPolyline(Surface& surface, std::span<const Point> points, const DrawPen& pen) {
  if (points.size() < 2) return;
  if (pen.width > 1) {
    for (size_t i = 1; i < points.size(); ++i) DrawLine(surface, points[i - 1], points[i], pen);
    return;
  }
  // The segments share one list so that pixels where they cross are plotted once. Each segment
  // omits its end, which the next one starts with; in a closed figure the first segment supplies
  // the last point.
  std::vector<Point> pixels;
  for (size_t i = 1; i < points.size(); ++i) LinePixels(points[i - 1], points[i], pixels);
  PlotUnique(surface, pixels, pen.colour);
}

void DrawRectangleOutline(Surface& surface, Point c1, Point c2, COLORREF colour) {
  Rect r = NormalisedRect(c1.x, c1.y, c2.x, c2.y);
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
  std::vector<Point> pixels;
  for (int32_t x = r.left; x < r.right; ++x) {
    pixels.push_back(Point{x, r.top});
    // The right and bottom sides are exclusive, hence the - 1. Corners enter the list twice and
    // PlotUnique drops the repeats.
    pixels.push_back(Point{x, r.bottom - 1});
  }
  for (int32_t y = r.top; y < r.bottom; ++y) {
    pixels.push_back(Point{r.left, y});
    pixels.push_back(Point{r.right - 1, y});
  }
  PlotUnique(surface, pixels, colour);
}

void DrawRoundRectOutline(Surface& surface, Point c1, Point c2, int32_t corner_w,
                          int32_t corner_h, COLORREF colour) {
  Rect r = NormalisedRect(c1.x, c1.y, c2.x, c2.y);
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
  int32_t w = r.right - r.left, h = r.bottom - r.top;
  // Corners larger than the box shrink to it; when both do, the stretch is zero and the figure is
  // a plain ellipse.
  int32_t ew = std::min(corner_w, w), eh = std::min(corner_h, h);
  std::vector<Point> pixels;
  // The corner ellipse placed at the top-left, its right and bottom halves pushed out to
  // the far corners; the straight edges join them.
  EllipsePixels(r.left, r.top, r.left + ew - 1, r.top + eh - 1, pixels, w - ew, h - eh);
  // The straight runs start half a corner in from each side: with left 0, right 20 and ew 6 they
  // cover columns 3 to 16. Pixels shared with the corners are harmless, as duplicates are removed.
  int32_t mx0 = r.left + ew / 2, mx1 = r.right - 1 - ew / 2;
  for (int32_t x = mx0; x <= mx1; ++x) {
    pixels.push_back(Point{x, r.top});
    pixels.push_back(Point{x, r.bottom - 1});
  }
  int32_t my0 = r.top + eh / 2, my1 = r.bottom - 1 - eh / 2;
  for (int32_t y = my0; y <= my1; ++y) {
    pixels.push_back(Point{r.left, y});
    pixels.push_back(Point{r.right - 1, y});
  }
  PlotUnique(surface, pixels, colour);
}

void DrawEllipseOutline(Surface& surface, Point c1, Point c2, COLORREF colour) {
  Rect r = NormalisedRect(c1.x, c1.y, c2.x, c2.y);
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
  std::vector<Point> pixels;
  // EllipsePixels takes inclusive sides, so the exclusive right and bottom move in by one.
  EllipsePixels(r.left, r.top, r.right - 1, r.bottom - 1, pixels);
  PlotUnique(surface, pixels, colour);
}

void FillRectColour(Surface& surface, const Rect& r, COLORREF colour) {
  // Clipping first keeps the loops from walking over pixels that could not be drawn anyway.
  Rect box = IntersectRect(NormalisedRect(r.left, r.top, r.right, r.bottom), DrawableRect(surface));
  for (int32_t y = box.top; y < box.bottom; ++y)
    for (int32_t x = box.left; x < box.right; ++x) Plot(surface, x, y, colour);
}

void CopyPixels(Surface& dst, Point at, const Surface& src, const Rect& from) {
  for (int32_t y = from.top; y < from.bottom; ++y)
    for (int32_t x = from.left; x < from.right; ++x) {
      // Each pixel keeps its offset from the corner of `from`, so a source rectangle reaching
      // outside src does not shift the rest of the copy.
      COLORREF c = GetPixel(src, x, y);
      if (c == CLR_INVALID) c = RGB(0, 0, 0);
      SetPixel(dst, at.x + (x - from.left), at.y + (y - from.top), c);
    }
}
