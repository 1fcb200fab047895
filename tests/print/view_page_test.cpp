/*
 * Draws the view page onto a recording page and checks the recorded calls, with and without a
 * Position in the layout.
 */
#include "print/view_page.h"

#include <gtest/gtest.h>

#include "print_fixture.h"

namespace {

TEST(ViewPage, TitleBlockAndPictureAtPosition) {
  RecordingPage page("[View]\nTitlePos=0,0\nPosition=60,380,1080,810\n[Title]\nLine=100,10\n");
  StandParams p = DefaultStand();
  PrintSources s;
  s.params = &p;
  s.view_picture = QImage(800, 600, QImage::Format_RGB32);
  DrawViewPage(page.ctx, s);
  auto images = page.Calls(DrawOp::image);
  ASSERT_EQ(images.size(), 1u);
  // Position holds left, top, width and height, the box two corners: 60 + 1080 = 1140, 380 + 810 =
  // 1190.
  EXPECT_EQ(images[0].box, (BoxCorners{60, 380, 1140, 1190}));
  EXPECT_FALSE(page.Calls(DrawOp::polyline).empty());  // the title block

  // The sources still hold the picture, so only the missing Position can drop it.
  RecordingPage no_position("[View]\nTitlePos=0,0\n[Title]\nLine=100,10\n");
  DrawViewPage(no_position.ctx, s);
  EXPECT_TRUE(no_position.Calls(DrawOp::image).empty());
  EXPECT_FALSE(no_position.record.empty());
}

}  // namespace
