// The program's own pointer shapes: every hot spot where the table puts it, and on the
// drawing itself (a hot spot off the picture points at nothing the pupil can see).

#include "app/editor/editor_cursors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

TEST(EditorCursors, HotSpotsFollowTheTableAndLieOnTheDrawing) {
  struct Case {
    int id;
    QPoint hot;
  } cases[] = {{132, {0, 0}},   {133, {9, 22}},  {134, {12, 23}}, {135, {9, 8}},
               {136, {16, 15}}, {137, {15, 15}}, {144, {6, 0}}};
  for (const Case& c : cases) {
    const QCursor& cursor = EditorCursor(c.id);
    EXPECT_EQ(cursor.hotSpot(), c.hot) << c.id;
    const QImage image = cursor.pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(32, 32)) << c.id;
    // Some ink within a pixel of the hot spot.
    bool ink = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        QPoint q = c.hot + QPoint(dx, dy);
        if (image.rect().contains(q) && qAlpha(image.pixel(q)) > 0) ink = true;
      }
    EXPECT_TRUE(ink) << c.id;
  }
  EXPECT_EQ(EditorCursorHotSpot(999), QPoint(-1, -1));
  EXPECT_EQ(EditorCursor(999).shape(), Qt::ArrowCursor);
}

TEST(EditorCursors, TheEraserFootprintIsACircleOfItsSizeAroundTheHotSpot) {
  for (int d : {6, 10, 40, 160}) {
    const QCursor& cursor = EraserFootprintCursor(d);
    const QImage image = cursor.pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(d + 4, d + 4)) << d;
    const QPoint hot = cursor.hotSpot();
    EXPECT_EQ(hot, QPoint(2 + d / 2, 2 + d / 2)) << d;
    // An outline: the middle shows the board (the smallest is all rim and ring).
    if (d >= 10) {
      EXPECT_EQ(qAlpha(image.pixel(hot)), 0) << d;
    }
    // Black ink on the circle, left and top of the hot spot at the radius.
    auto black = [&](QPoint q) { return qAlpha(image.pixel(q)) == 255 && qGray(image.pixel(q)) < 64; };
    bool left = false, top = false;
    for (int dx = -1; dx <= 1; ++dx) {
      left = left || black(QPoint(2 + dx + 0, hot.y()));
      top = top || black(QPoint(hot.x(), 2 + dx + 0));
    }
    EXPECT_TRUE(left && top) << d;
  }
  EXPECT_EQ(&EraserFootprintCursor(10), &EraserFootprintCursor(10));
}

}  // namespace
