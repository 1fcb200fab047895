// The layout file shipped with the program: the full-size template drawings stay on the page
// and clear of each other on printers with the usual margins.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "print/layout_file.h"
#include "print/page_mapping.h"
#include "print/print_job.h"
#include "print_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Box {
  double left, top, right, bottom;  // device dots
};

// Where a drawing of w × h template units lands on the printer, from its layout key.
Box DrawingBox(RecordingPage& page, const IniFile& layout, const char* section, const char* key,
               double w, double h) {
  std::optional<LayoutList> at = ReadLayoutList(layout, section, key, 2, false);
  EXPECT_TRUE(at) << section << " " << key;
  if (!at) return {};
  SetTemplateMapping(page.ctx, 14, true, at->numbers[0], at->numbers[1]);
  const PageMapping& m = page.dc.mapping();
  return {m.origin_x, m.origin_y, m.origin_x + w * m.scale_x, m.origin_y + h * m.scale_y};
}

TEST(ShippedLayout, TemplateDrawingsFitThePageAndKeepApartWithUsualMargins) {
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  const IniFile layout = LoadIni(bin / "PELFIN_PRINT.INI");
  // 512 units: the 14 cm board; the base's side view is 1.5 cm deep; the pillar of a new
  // pillar stand lies on its side, 12 cm long and 5.5 cm across.
  const double board = 512, depth = std::trunc(1.5 * 512 / 14);
  const double pillar_h = std::trunc(12 * 512 / 14.0), pillar_w = std::trunc(5.5 * 512 / 14.0);
  // A4 on a 600-dpi printer with the same margin on every side, from none to 7 mm.
  for (double margin_mm : {0.0, 3.0, 4.23, 5.0, 6.35, 7.0}) {
    SCOPED_TRACE(margin_mm);
    const int w = static_cast<int>((210 - 2 * margin_mm) / 25.4 * 600);
    const int h = static_cast<int>((297 - 2 * margin_mm) / 25.4 * 600);
    RecordingPage page;
    SetPrintDevice(page.ctx, w, h, 600, 600);
    SetPageMapping(page.ctx);

    const Box top = DrawingBox(page, layout, "Design", "BasePosition1", board, board);
    const Box side = DrawingBox(page, layout, "Design", "BasePosition2", board, depth);
    EXPECT_LE(top.bottom, side.top);
    const Box front = DrawingBox(page, layout, "Design", "LeftPosition", board, board);
    const Box back = DrawingBox(page, layout, "Design", "RightPosition", board, board);
    EXPECT_LE(front.bottom, back.top);
    const Box pillar_front = DrawingBox(page, layout, "Design2", "LeftPosition", pillar_h, pillar_w);
    const Box pillar_top = DrawingBox(page, layout, "Design2", "RightPosition", pillar_w, pillar_w);
    EXPECT_LE(pillar_front.bottom, pillar_top.top);
    for (const Box& b : {top, side, front, back, pillar_front, pillar_top}) {
      EXPECT_GE(b.left, 0);
      EXPECT_GE(b.top, 0);
      EXPECT_LE(b.right, w);
      EXPECT_LE(b.bottom, h);
    }
  }
}

}  // namespace
