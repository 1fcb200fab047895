#include "print/view_page.h"

#include <gtest/gtest.h>

#include "print_fixture.h"

namespace {

TEST(PreviewCrop, CutsTheLongerDirectionInWholePerCentCentred) {
  struct Case {
    int w, h;
    QRect crop;
  } cases[] = {
      {400, 300, QRect(0, 0, 800, 600)},     // the picture's own 4 : 3
      {500, 500, QRect(100, 0, 600, 600)},   // square: the middle 600 × 600
      {300, 600, QRect(250, 0, 300, 600)},
      {800, 300, QRect(0, 152, 800, 296)},   // 37 per cent
  };
  for (const Case& c : cases) EXPECT_EQ(PreviewCrop(800, 600, c.w, c.h), c.crop) << c.w << "x" << c.h;
  EXPECT_TRUE(PreviewCrop(800, 600, 0, 300).isEmpty());
}

TEST(ViewPage, TitleBlockAndPictureAtPosition) {
  RecordingPage page("[View]\nTitlePos=0,0\nPosition=60,380,1080,810\n[Title]\nLine=100,10\n");
  StandParams p = DefaultStand();
  PrintSources s;
  s.params = &p;
  s.view_picture = QImage(800, 600, QImage::Format_RGB32);
  DrawViewPage(page.ctx, s);
  auto images = page.Calls(DrawOp::image);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].box, (BoxCorners{60, 380, 1140, 1190}));
  EXPECT_FALSE(page.Calls(DrawOp::polyline).empty());  // the title block

  RecordingPage no_position("[View]\nTitlePos=0,0\n[Title]\nLine=100,10\n");
  DrawViewPage(no_position.ctx, s);
  EXPECT_TRUE(no_position.Calls(DrawOp::image).empty());
  EXPECT_FALSE(no_position.record.empty());
}

}  // namespace
