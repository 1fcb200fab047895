// A part made ready for the cutter (kerf, drill holes, label) and the parts laid on sheets.
#include <gtest/gtest.h>

#include "cut_works.h"
#include "cutfile/cut_pieces.h"
#include "cutfile/path_ops.h"
#include "cutfile/sheet_layout.h"
#include "model/cp932.h"

namespace {

// An empty list gives back the default Extent, since nothing widens it.
Extent ExtentOf(const std::vector<CutPath>& paths) {
  Extent e;
  for (const CutPath& p : paths) AddToExtent(e, p);
  return e;
}

// The radii of a closed path's flattened points about its centre: (smallest, largest).
std::pair<double, double> Radii(const CutPath& path) {
  // The centre is the middle of the flattened points' bounding box, so for a circle both radii
  // come out as its radius, while a hole that is not round may show a spread. A path without
  // points would return (1e9, 0).
  const std::vector<CutPoint> pts = FlattenPath(path, 0.001);
  Extent e;
  for (CutPoint p : pts) e.Add(p);
  const CutPoint c{(e.left + e.right) / 2, (e.top + e.bottom) / 2};
  double lo = 1e9, hi = 0;
  for (CutPoint p : pts) {
    const double r = std::hypot(p.x - c.x, p.y - c.y);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  return {lo, hi};
}

TEST(CutPiece, KerfMovesOuterEdgesOutAndHolesInByHalfItsWidth) {
  StandParams p = ShippedStand(1);
  p.switch_pos_x[0] = 3;  // the switches away from the pillar's hole, each a hole of its own
  p.switch_pos_x[1] = -3;
  static const BoardOutlines kNone;
  const PartGeometry base = StandPartGeometry(p, kNone).front();
  // Kerf 0 checks the bare geometry, 0.4 the offset made from the same base part.
  for (double kerf : {0.0, 0.4}) {
    SCOPED_TRACE(kerf);
    CutOptions o;
    o.kerf_mm = kerf;
    o.drill_mm = 4;
    const CutPiece piece = MakeCutPiece(base, o);
    ASSERT_EQ(piece.outer.size(), 1u);
    const Extent e = ExtentOf(piece.outer);
    // Ten times base_size gives millimetres, the unit of the piece's extent.
    const double side = p.base_size * 10;
    // With a kerf of 0.4 the left edge moves from 0 to -0.2 and the width grows by 0.4, 0.2 on
    // either side.
    EXPECT_NEAR(e.left, -kerf / 2, 0.01);
    EXPECT_NEAR(e.width(), side + kerf, 0.01);
    // Four screw holes, the pillar's hole and the two switches' holes.
    ASSERT_EQ(piece.inner.size(), 7u);
    int drills = 0;
    for (const CutPath& hole : piece.inner) {
      const auto [lo, hi] = Radii(hole);
      // Drill holes are told from the other holes by size: a 4 mm drill gives a radius of 2, or
      // 1.8 with the 0.4 kerf, both under 2.5.
      if (hi < 2.5) {
        ++drills;
        EXPECT_NEAR(lo, 2 - kerf / 2, 0.01);
        EXPECT_NEAR(hi, 2 - kerf / 2, 0.01);
      }
    }
    EXPECT_EQ(drills, 4);
  }
}

TEST(CutPiece, LabelOfPartAndPupilLiesOnTheWoodClearOfEveryCut) {
  TempDir dir;
  WorkPreview w;
  ASSERT_TRUE(OpenCutWork(Case("stars", 1, "stars"), dir, w));
  CutOptions o;
  o.pupil_name = Cp932ToUtf8("\x8e\x52\x93\x63");  // 山田
  const auto parts = StandPartGeometry(w.params, *w.outlines);
  for (const PartGeometry& part : parts) {
    SCOPED_TRACE(part.name);
    const CutPiece piece = MakeCutPiece(part, o);
    ASSERT_TRUE(piece.labelled);
    // Inner and outer cuts share tag 0 because only the distance to the nearest cut matters here.
    SegmentIndex cuts(1.0);
    for (const auto* list : {&piece.inner, &piece.outer})
      for (const CutPath& c : *list) cuts.AddRing(FlattenPath(c, 0.01), true, 0);
    std::vector<std::vector<CutPoint>> wood;
    for (const CutPath& c : piece.outer) wood.push_back(FlattenPath(c, 0.01));
    std::vector<std::vector<CutPoint>> holes;
    for (const CutPath& c : piece.inner) holes.push_back(FlattenPath(c, 0.01));
    // The letters are the marks after the part's own (which the template draws).
    const std::size_t own = part.closed_marks.size();
    // Besides proving that letters were added, this keeps the loop below from passing with nothing
    // to check.
    ASSERT_GT(piece.marks.size(), own + 4);  // "前ﾃﾞｻﾞｲﾝ板  山田" has many letter contours
    for (std::size_t i = own; i < piece.marks.size(); ++i)
      for (CutPoint q : FlattenPath(piece.marks[i], 0.01)) {
        // Nearest returns its reach, 2.0, when no cut is that close, so a point far from every cut
        // passes too.
        EXPECT_GE(cuts.Nearest(q, 2.0), 0.9);
        bool on_wood = false;
        // A point must be inside some outer ring and then outside every hole. The holes come
        // second, as a later "or" could turn a point in a hole back into wood.
        for (const auto& r : wood) on_wood = on_wood || Inside(r, q);
        for (const auto& r : holes) on_wood = on_wood && !Inside(r, q);
        EXPECT_TRUE(on_wood);
      }
  }
}

TEST(SheetLayout, PartsLieInsideTheirSheetAtLeastTheGapApart) {
  TempDir dir;
  WorkPreview w;
  ASSERT_TRUE(OpenCutWork(Case("two", 1, "bird", "cat"), dir, w));
  struct Sheet {
    double width, height;
    std::size_t sheets;
  };
  // The 140 mm base with 3 mm at either side takes 146 mm, so a 160 mm sheet has only 14 mm left
  // beside it.
  for (Sheet s : {Sheet{600, 400, 1}, Sheet{300, 200, 2}, Sheet{160, 160, 3}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    CutOptions o;
    o.sheet_width_mm = s.width;
    o.sheet_height_mm = s.height;
    const CutWork work = MakeCutWork(w.params, *w.outlines, o);
    EXPECT_TRUE(work.layout.too_big.empty());
    EXPECT_EQ(work.layout.sheets.size(), s.sheets);
    // Collects piece indices over all sheets; sorted, they must be exactly 0, 1, 2, so a part left
    // out or placed twice fails.
    std::vector<int> seen;
    for (const auto& sheet : work.layout.sheets) {
      for (std::size_t i = 0; i < sheet.size(); ++i) {
        const CutPiece& a = work.pieces[static_cast<std::size_t>(sheet[i].piece)];
        seen.push_back(sheet[i].piece);
        // A piece's bounds are in its own coordinates; dx and dy move them to its place on the
        // sheet.
        const double l = a.left + sheet[i].dx, t = a.top + sheet[i].dy, r = a.right + sheet[i].dx,
                     b = a.bottom + sheet[i].dy;
        // The 1e-9 lets a part lie exactly on the 3 mm margin despite rounding.
        EXPECT_GE(l, 3 - 1e-9);
        EXPECT_GE(t, 3 - 1e-9);
        EXPECT_LE(r, s.width - 3 + 1e-9);
        EXPECT_LE(b, s.height - 3 + 1e-9);
        for (std::size_t j = i + 1; j < sheet.size(); ++j) {
          const CutPiece& c = work.pieces[static_cast<std::size_t>(sheet[j].piece)];
          const double l2 = c.left + sheet[j].dx, t2 = c.top + sheet[j].dy, r2 = c.right + sheet[j].dx,
                       b2 = c.bottom + sheet[j].dy;
          // Two boxes are far enough apart when one of the four directions has the 3 mm gap: if
          // one ends at 143, the other may start at 146. Each pair is tested once, as j starts
          // after i.
          EXPECT_TRUE(l2 >= r + 3 - 1e-9 || l >= r2 + 3 - 1e-9 || t2 >= b + 3 - 1e-9 || t >= b2 + 3 - 1e-9);
        }
      }
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  }
  // The height would hold the base, but the 120 mm width cannot.
  CutOptions small;
  small.sheet_width_mm = 120;
  small.sheet_height_mm = 400;
  const CutWork work = MakeCutWork(w.params, *w.outlines, small);
  ASSERT_FALSE(work.layout.too_big.empty());
  EXPECT_EQ(work.layout.too_big.front(), 0);  // the 140 mm base
}

}  // namespace
