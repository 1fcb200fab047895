// Damaged or hand-made records, as the reader repairs them, still make cut files: no crash,
// no "nan" or "inf" in the numbers, every part that is written has finite extents.
#include <gtest/gtest.h>

#include <set>

#include "cutfile/cut_file.h"
#include "cutfile/dxf_writer.h"
#include "cutfile/svg_writer.h"
#include "model/stand_record.h"
#include "test_support/hostile_records.h"
#include "test_support/stand_fixture.h"

namespace {

TEST(CutFileHostileRecords, MakeFiniteFilesOrNamePartsTooBig) {
  static const BoardOutlines kNone;
  std::set<std::string> seen;
  int accepted = 0;
  for (int type : {1, 2})
    for (const HostileRecord& r : HostileRecords(ShippedStand(type))) {
      SCOPED_TRACE(r.name + " type " + std::to_string(type));
      StandParams p{};
      if (!StandParamsFromBytes(r.bytes, p) || !seen.insert(StandParamsBytes(p)).second) continue;
      ++accepted;
      const CutWork work = MakeCutWork(p, kNone, CutOptions{});
      for (const CutPiece& piece : work.pieces) {
        EXPECT_TRUE(std::isfinite(piece.left) && std::isfinite(piece.right) && std::isfinite(piece.top) &&
                    std::isfinite(piece.bottom));
      }
      for (const auto& sheet : work.layout.sheets) {
        for (const std::string& file : {SheetSvg(work.pieces, sheet, 600, 400, "t"),
                                        SheetDxf(work.pieces, sheet, 600, 400, 0.01)}) {
          EXPECT_EQ(file.find("nan"), std::string::npos);
          EXPECT_EQ(file.find("inf"), std::string::npos);
        }
      }
    }
  EXPECT_GT(accepted, 50);
}

}  // namespace
