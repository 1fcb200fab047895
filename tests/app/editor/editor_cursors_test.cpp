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

}  // namespace
