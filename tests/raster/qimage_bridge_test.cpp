/*
 * Copies a small surface to a QImage and back through a second format, then paints on an image
 * that wraps a surface and reads the result from the surface itself.
 */
#include "raster/qimage_bridge.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "raster_fixtures.h"

TEST(QImageBridge, CopiesBothWays) {
  Surface s = SurfaceFromRows({"#r", "g."});
  QImage image = SurfaceToImage(s);
  ASSERT_EQ(image.format(), QImage::Format_RGB32);
  EXPECT_EQ(image.pixel(1, 0), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(0, 1), qRgb(0, 255, 0));
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  Surface back;
  ASSERT_TRUE(SurfaceFromImage(back, argb));
  EXPECT_EQ(RowsFromSurface(back), RowsFromSurface(s));
  EXPECT_FALSE(SurfaceFromImage(back, QImage()));
  EXPECT_TRUE(IsEmptySurface(back));
}

TEST(QImageBridge, PaintingOnTheWrappedImageChangesTheSurface) {
  Surface s = WhiteSurface(6, 4);
  {
    // The painter is declared after the view, so it ends first, and both are gone before the rows
    // are read.
    QImage view = WrapSurface(s);
    QPainter painter(&view);
    painter.fillRect(1, 1, 2, 2, QColor(0, 0, 255));
  }
  EXPECT_EQ(RowsFromSurface(s),
            (std::vector<std::string>{"......", ".bb...", ".bb...", "......"}));
}
