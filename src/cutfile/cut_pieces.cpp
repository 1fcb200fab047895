/*
 * Turns a part's geometry into contours, marks and a label ready for cutting. Holes are taken out
 * of the wood first, the remaining rings are offset for the kerf, and only then are they fitted
 * with curves, so the smoothing works on the offset line. The rings, their fitted paths and their
 * depths share one index, and the extent is measured last so that it includes the label.
 */
#include "cutfile/cut_pieces.h"

#include <QString>
#include <algorithm>
#include <numeric>

#include "cutfile/curve_fit.h"
#include "cutfile/kerf_offset.h"
#include "cutfile/material.h"
#include "cutfile/part_label.h"
#include "cutfile/path_ops.h"

namespace {

// How many of the other contours enclose contour i (tested at its first point).
int Depth(const std::vector<Polygon>& rings, std::size_t i) {
  // An outer edge counts 0, a hole in it 1, wood left standing inside that hole 2. One point can
  // stand for the whole ring as long as rings do not cross.
  int d = 0;
  for (std::size_t j = 0; j < rings.size(); ++j)
    if (j != i && Inside(rings[j], rings[i].front())) ++d;
  return d;
}

void AddLabel(CutPiece& piece, const PartGeometry& part, const std::vector<Polygon>& rings,
              const CutOptions& o) {
  std::vector<std::vector<CutPoint>> obstacles = part.open_marks;
  for (const Polygon& m : part.closed_marks) {
    obstacles.push_back(m);
    // The obstacles are open lines, so the first point is repeated to include the closing edge.
    obstacles.back().push_back(m.front());
  }
  const QString name = QString::fromStdString(part.name);
  const QString pupil = QString::fromStdString(o.pupil_name).trimmed();
  std::vector<QString> texts;
  if (!pupil.isEmpty()) texts.push_back(name + QStringLiteral("  ") + pupil);
  texts.push_back(name);
  // Text comes before size: the name with the pupil is tried down to 2.5 mm before the part's name
  // alone is tried at 5 mm.
  for (const QString& text : texts)
    for (double h : {5.0, 4.0, 3.0, 2.5}) {
      std::vector<CutPath> letters = TextOutlines(text, h);
      if (letters.empty()) return;
      Extent e;
      for (const CutPath& l : letters) AddToExtent(e, l);
      CutPoint at;
      if (!FindLabelSpot(rings, obstacles, e.width(), e.height(), 1.0, at)) continue;
      for (const CutPath& l : letters) piece.marks.push_back(Translated(l, at.x, at.y));
      piece.labelled = true;
      return;
    }
}

}  // namespace

CutPiece MakeCutPiece(const PartGeometry& part, const CutOptions& o) {
  CutPiece piece;
  piece.name = part.name;

  // The wood left once every cut-out and drill hole is cut; it grows by half the kerf, so
  // outer edges move out and holes shrink.
  std::vector<Polygon> removed = part.cut_outs;
  for (CutPoint c : part.drills) removed.push_back(FlattenPath(CirclePath(c, o.drill_mm / 2), kCurveToleranceMm));
  std::vector<Polygon> rings = MaterialRings(part.outer_edges, removed);
  if (o.kerf_mm > 0) {
    std::vector<Polygon> grown = pelfin::cutfile::OffsetPolygons(rings, o.kerf_mm / 2);
    if (!grown.empty()) rings = std::move(grown);
  }
  // Such rings enclose no area; dropping them here also ensures that Depth finds a first point in
  // each.
  std::erase_if(rings, [](const Polygon& r) { return r.size() < 3; });

  // Traced pixel outlines are smoothed; drawn shapes (squares, arcs, circles) are exact already.
  std::vector<CutPath> fitted;
  if (part.traced) fitted = pelfin::cutfile::FitOutlines(rings, std::max(o.tolerance_mm, 0.0));
  // Parts that are not traced arrive here with nothing fitted and take the same straight route.
  if (fitted.size() != rings.size()) {
    fitted.clear();
    for (const Polygon& r : rings) fitted.push_back(StraightPath(r));
  }
  // Contours inside others are cut first, the deepest first; the outer edges last.
  std::vector<int> depth(rings.size());
  for (std::size_t i = 0; i < rings.size(); ++i) depth[i] = Depth(rings, i);
  std::vector<std::size_t> order(rings.size());
  std::iota(order.begin(), order.end(), 0);
  // Depths 0, 1, 2, 1 give the order 2, 1, 3, 0; the stable sort keeps rings of equal depth in
  // their original order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });
  for (std::size_t i : order) {
    // The path is moved out just below, so fitted[i] must not be read after this loop.
    if (fitted[i].segments.empty()) continue;
    (depth[i] > 0 ? piece.inner : piece.outer).push_back(std::move(fitted[i]));
  }
  for (const Polygon& m : part.closed_marks) piece.marks.push_back(StraightPath(m));
  piece.open_marks = part.open_marks;

  AddLabel(piece, part, rings, o);

  Extent e;
  for (const auto* list : {&piece.inner, &piece.outer, &piece.marks})
    for (const CutPath& p : *list) AddToExtent(e, p);
  for (const auto& line : piece.open_marks)
    for (CutPoint p : line) e.Add(p);
  piece.left = e.left;
  piece.top = e.top;
  piece.right = e.right;
  piece.bottom = e.bottom;
  return piece;
}
