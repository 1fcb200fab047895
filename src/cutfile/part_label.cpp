/*
 * Makes text into outline paths and finds a place for a label on a part. The search lays a grid
 * over the part, marks the cells on wood, blocks those near edges and obstacles, and then tests
 * every label-sized window through a summed-area table. The steps must run in that order, since
 * marking wood after blocking would free blocked cells again.
 */
#include "cutfile/part_label.h"

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <limits>

#include "cutfile/path_ops.h"

namespace {

// The pixel size only sets the working scale; TextOutlines rescales the glyphs to the wanted
// height.
QFont LabelFont() {
  QFont f(QStringLiteral("IPAGothic"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(100);
  return f;
}

// A grid of cells over the part: a cell is free when its centre lies on the wood and no
// path runs through it.
struct CellGrid {
  double left = 0, top = 0, cell = 0.5;
  int cols = 0, rows = 0;
  std::vector<uint8_t> free;
  uint8_t& at(int c, int r) { return free[static_cast<std::size_t>(r) * cols + c]; }
};

// Samples lie at most half a cell apart, and each blocks a square of `reach` cells to every side.
// Parts of the square outside the grid are ignored.
void BlockSegment(CellGrid& g, CutPoint a, CutPoint b, int reach) {
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  const int steps = std::max(1, static_cast<int>(std::ceil(len / (g.cell / 2))));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const int c = static_cast<int>(std::floor((a.x + (b.x - a.x) * t - g.left) / g.cell));
    const int r = static_cast<int>(std::floor((a.y + (b.y - a.y) * t - g.top) / g.cell));
    for (int dr = -reach; dr <= reach; ++dr)
      for (int dc = -reach; dc <= reach; ++dc) {
        const int cc = c + dc, rr = r + dr;
        if (cc >= 0 && rr >= 0 && cc < g.cols && rr < g.rows) g.at(cc, rr) = 0;
      }
  }
}

}  // namespace

std::vector<CutPath> TextOutlines(const QString& text, double height_mm) {
  QPainterPath qp;
  qp.addText(0, 0, LabelFont(), text);
  // The box fits the drawn shapes, not the font's line height, so `height_mm` is the height of the
  // ink itself. Text with no ink, such as spaces, gives an empty list.
  const QRectF box = qp.boundingRect();
  std::vector<CutPath> out;
  if (box.isEmpty()) return out;
  const double k = height_mm / box.height();
  auto mm = [&](QPointF q) { return CutPoint{(q.x() - box.left()) * k, (q.y() - box.top()) * k}; };
  CutPath* path = nullptr;
  for (int i = 0; i < qp.elementCount(); ++i) {
    const QPainterPath::Element e = qp.elementAt(i);
    if (e.isMoveTo()) {
      out.push_back({});
      path = &out.back();
      path->start = mm(e);
    } else if (e.isLineTo() && path) {
      path->segments.push_back({false, {}, {}, mm(e)});
    } else if (e.isCurveTo() && path && i + 2 < qp.elementCount()) {
      // Qt stores a cubic as three elements, the first control point and then two data elements,
      // so the two extra ones are skipped here.
      const CutPoint c1 = mm(e), c2 = mm(qp.elementAt(i + 1)), to = mm(qp.elementAt(i + 2));
      path->segments.push_back({true, c1, c2, to});
      i += 2;
    }
  }
  std::erase_if(out, [](const CutPath& p) { return p.segments.size() < 2; });
  return out;
}

bool FindLabelSpot(const std::vector<std::vector<CutPoint>>& edges,
                   const std::vector<std::vector<CutPoint>>& obstacles, double w, double h,
                   double clearance, CutPoint& top_left) {
  Extent e;
  for (const auto& poly : edges)
    for (CutPoint p : poly) e.Add(p);
  if (!e.any || e.width() < w || e.height() < h) return false;
  CellGrid g;
  // Half-millimetre cells; coarser on a part so large that the grid would be huge.
  g.cell = std::max(0.5, std::max(e.width(), e.height()) / 1000);
  if (!std::isfinite(g.cell)) return false;
  g.left = e.left;
  g.top = e.top;
  g.cols = static_cast<int>(std::ceil(e.width() / g.cell)) + 1;
  g.rows = static_cast<int>(std::ceil(e.height() / g.cell)) + 1;
  g.free.assign(static_cast<std::size_t>(g.cols) * g.rows, 0);
  // Wood: cell centres inside an odd number of contours (an outer edge, not in its holes).
  std::vector<double> xs;
  for (int r = 0; r < g.rows; ++r) {
    const double y = g.top + (r + 0.5) * g.cell;
    xs.clear();
    for (const auto& poly : edges)
      for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
        const CutPoint a = poly[i], b = poly[(i + 1) % n];
        // Counting an end exactly on the scan line as not below it makes a shared corner count
        // consistently, so crossings pair up. Level edges fail the test, which also rules out a
        // division by zero.
        if ((a.y > y) != (b.y > y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Centres sit half a cell in: crossings at 1.3 and 3.1 mm with 0.5 mm cells give columns 3
      // to 5, centred at 1.75 to 2.75 mm.
      const int c0 = std::max(0, static_cast<int>(std::ceil((xs[i] - g.left) / g.cell - 0.5)));
      const int c1 = std::min(g.cols - 1, static_cast<int>(std::floor((xs[i + 1] - g.left) / g.cell - 0.5)));
      for (int c = c0; c <= c1; ++c) g.at(c, r) = 1;
    }
  }
  const int reach = static_cast<int>(std::ceil(clearance / g.cell));
  // Edges include the side from last point to first; obstacles are open lines, so a closed one
  // must repeat its first point to have that side blocked.
  for (const auto* list : {&edges, &obstacles})
    for (const auto& poly : *list)
      for (std::size_t i = 0; i + 1 < poly.size() + (list == &edges ? 1 : 0); ++i)
        BlockSegment(g, poly[i], poly[(i + 1) % poly.size()], reach);
  // Summed-area table of blocked cells: a w × h window is free when it sums to 0.
  std::vector<int> sum(static_cast<std::size_t>(g.cols + 1) * (g.rows + 1), 0);
  // S(c, r) counts the blocked cells left of column c and above row r; the extra zero row and
  // column spare the borders a special case.
  auto S = [&](int c, int r) -> int& { return sum[static_cast<std::size_t>(r) * (g.cols + 1) + c]; };
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c) S(c + 1, r + 1) = (g.at(c, r) ? 0 : 1) + S(c, r + 1) + S(c + 1, r) - S(c, r);
  // One cell more than the size needs, because the label starts at a cell's centre: 10 mm spans 21
  // cells of 0.5 mm, centre to centre.
  const int wc = static_cast<int>(std::ceil(w / g.cell)) + 1, hc = static_cast<int>(std::ceil(h / g.cell)) + 1;
  // The preferred spot is centred across the part, with the label's middle 80 percent of the way
  // down.
  const double want_x = (e.left + e.right - w) / 2, want_y = e.top + 0.8 * e.height() - h / 2;
  double best = std::numeric_limits<double>::max();
  bool found = false;
  for (int r = 0; r + hc <= g.rows; ++r)
    for (int c = 0; c + wc <= g.cols; ++c) {
      if (S(c + wc, r + hc) - S(c, r + hc) - S(c + wc, r) + S(c, r) != 0) continue;
      const double x = g.left + c * g.cell + g.cell / 2, y = g.top + r * g.cell + g.cell / 2;
      const double d = (x - want_x) * (x - want_x) + (y - want_y) * (y - want_y);
      // On a tie the first window found stays, the upper and then the left one. `top_left` is
      // untouched when nothing fits.
      if (d < best) {
        best = d;
        top_left = {x, y};
        found = true;
      }
    }
  return found;
}
