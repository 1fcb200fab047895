// The toolbar pictures and the program's cursors at the screen's pixel ratio: drawn at the
// device pixels asked for, not a 32 x 32 picture scaled up.

#include "app/shell/toolbar_icons.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include "app/editor/editor_cursors.h"
#include "app/shell/command_ids.h"
#include "app/shell/cursors.h"

namespace {

// How many pixels differ between the picture and its 32 x 32 drawing scaled up to its size:
// a picture drawn at its own size has edges the scaled one has not.
int DiffersFromScaledUp(const QImage& image, const QImage& small) {
  const QImage up = small.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage own = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int differ = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x) differ += own.pixel(x, y) != up.pixel(x, y);
  return differ;
}

TEST(CommandIcon, DrawnAtTheDevicePixelsOfEveryRatio) {
  for (int id : {cmd::kSave, cmd::kPen, cmd::kBaseSettings, cmd::kText}) {
    const QIcon icon = CommandIcon(id);
    for (double ratio : {1.0, 1.5, 2.0}) {
      SCOPED_TRACE(std::to_string(id) + " at " + std::to_string(ratio));
      const QPixmap pm = icon.pixmap(QSize(32, 32), ratio);
      const int side = static_cast<int>(32 * ratio);
      EXPECT_EQ(pm.size(), QSize(side, side));
      EXPECT_DOUBLE_EQ(pm.devicePixelRatio(), ratio);
      EXPECT_EQ(pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                CommandIconImage(id, side));
      if (ratio > 1) {
        EXPECT_GT(DiffersFromScaledUp(pm.toImage(), CommandIconImage(id)), side);
      }
    }
    // A disabled button shows a picture of its own.
    EXPECT_NE(icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage(),
              icon.pixmap(QSize(32, 32), 1.0).toImage());
  }
}

TEST(Cursors, DrawnAtTheRatioWithTheHotSpotInLogicalPixels) {
  for (double ratio : {1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    const int side = static_cast<int>(32 * ratio);
    const QCursor& pencil = EditorCursor(133, ratio);
    EXPECT_EQ(pencil.hotSpot(), QPoint(9, 22));
    EXPECT_EQ(pencil.pixmap().size(), QSize(side, side));
    EXPECT_DOUBLE_EQ(pencil.pixmap().devicePixelRatio(), ratio);
    EXPECT_GT(DiffersFromScaledUp(pencil.pixmap().toImage(), EditorCursor(133).pixmap().toImage()),
              0);
    const QCursor eraser = EraserFootprintCursor(20, ratio);
    EXPECT_EQ(eraser.pixmap().size(),
              QSize(static_cast<int>(24 * ratio), static_cast<int>(24 * ratio)));
    EXPECT_EQ(eraser.hotSpot(), QPoint(12, 12));
    const QCursor turn = RotationCursor(ratio);
    EXPECT_EQ(turn.pixmap().size(), QSize(side, side));
    EXPECT_EQ(turn.hotSpot(), QPoint(16, 16));
  }
}

}  // namespace
