#include "print/page_mapping.h"

#include <gtest/gtest.h>

#include "print/print_job.h"
#include "print_fixture.h"

namespace {

TEST(TemplateScale, FiveHundredTwelveUnitsAreTheBoardSize) {
  EXPECT_EQ(PrinterTemplateScale(600, 14), 6459);
  EXPECT_EQ(PreviewTemplateScale(14), 1565);
  // 512 units at 600 dpi: 3307 dots = 14.0 cm.
  EXPECT_NEAR(512 * 6459 / 1000.0 / 600 * 2.54, 14.0, 0.005);
  // 1200 dpi, 300 dpi and another board size stay within a tenth of a millimetre per board.
  for (int dpi : {300, 600, 1200}) {
    for (float bs : {10.0f, 14.0f, 20.0f}) {
      double cm = 512 * PrinterTemplateScale(dpi, bs) / 1000.0 / dpi * 2.54;
      EXPECT_NEAR(cm, bs, 0.01 + 2.54 * 512 / 1000.0 / dpi) << dpi << " dpi, " << bs << " cm";
    }
  }
}

TEST(PageMapping, PrintingAndPreviewMapPageAndTemplateUnits) {
  RecordingPage page;
  PrintContext& ctx = page.ctx;
  // A 600-dpi printer whose printable area is 4760 × 6812 dots.
  SetPrintDevice(ctx, 4760, 6812, 600, 600);
  EXPECT_EQ(ctx.page_width, 1200);
  EXPECT_EQ(ctx.page_height, 1717);

  SetPageMapping(ctx);
  EXPECT_DOUBLE_EQ(page.dc.mapping().scale_x, 4760.0 / 1200);
  EXPECT_DOUBLE_EQ(page.dc.mapping().scale_y, 6812.0 / 1717);

  SetTemplateMapping(ctx, 14, true, 300, 420);
  const PageMapping& m = page.dc.mapping();
  EXPECT_TRUE(m.template_units);
  EXPECT_DOUBLE_EQ(m.scale_x, 6.459);
  EXPECT_DOUBLE_EQ(m.scale_y, 6.459);
  EXPECT_DOUBLE_EQ(m.origin_x, 300 * 4760 / 1200);  // integer arithmetic: 1190
  EXPECT_DOUBLE_EQ(m.origin_y, 420 * 6812 / 1717);  // 1666
  // 512 units across: 3307 dots, 14.0 cm at 600 dpi.
  EXPECT_EQ(static_cast<int>(512 * m.scale_x), 3307);

  SetTemplateMapping(ctx, 14, false, 0, 0);
  EXPECT_FALSE(page.dc.mapping().template_units);
  EXPECT_DOUBLE_EQ(page.dc.mapping().scale_x, 4760.0 / 1200);

  // The preview: page units are pixels; 1700 pixels stand for 297 mm.
  ctx.preview_page = 1;
  SetTemplateMapping(ctx, 14, true, 300, 420);
  EXPECT_DOUBLE_EQ(page.dc.mapping().scale_x, 1.565);
  EXPECT_DOUBLE_EQ(page.dc.mapping().origin_x, 300);
  EXPECT_DOUBLE_EQ(page.dc.mapping().origin_y, 420);
  SetTemplateMapping(ctx, 14, false, 0, 0);
  EXPECT_DOUBLE_EQ(page.dc.mapping().scale_x, 1.0);
  EXPECT_DOUBLE_EQ(page.dc.mapping().origin_x, 0.0);
}

}  // namespace
