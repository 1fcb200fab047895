#include <gtest/gtest.h>

#include <QPainter>
#include <fstream>

#include "files/gif_codec.h"
#include "files/jpeg_codec.h"
#include "files/picture_kind.h"
#include "preview3d/preview_render.h"
#include "preview3d/view_control.h"
#include "preview_fixture.h"

namespace {

TEST(PreviewCrop, WholePerCentOfTheTargetsAspect) {
  struct Case {
    int w, h;
    QRect expected;
  } cases[] = {
      {600, 600, {100, 0, 600, 600}},  // square: the middle square
      {800, 400, {0, 100, 800, 400}},  // 50 %: the middle band
      {800, 300, {0, 152, 800, 296}},  // 37 %: 296 rows from 152
      {800, 600, {0, 0, 800, 600}},    // equal aspect: uncut
      {400, 300, {0, 0, 800, 600}},
      {300, 600, {250, 0, 300, 600}},
      {1000, 5, {}},  // 0 %: nothing to copy
      {0, 600, {}},
      {600, 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PreviewCrop(800, 600, c.w, c.h), c.expected) << c.w << "x" << c.h;
}

// A back surface whose pixel (x, y) encodes its own position.
void FillPositions(PreviewState& s) {
  BackSurface& b = s.device.surface;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) b.pixels[y * b.width + x] = (static_cast<uint32_t>(x) << 8) | y;
}

TEST(DrawPreviewInto, CopiesTheCroppedPictureIntoTheRectangle) {
  PreviewFixture f(1, 200, 150);
  FillPositions(f.s);
  QImage page(300, 300, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    DrawPreviewInto(f.s, painter, 150, 150, 10, 20);  // square: columns 25..174 of 200
  }
  EXPECT_EQ(page.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);     // outside the rectangle
  EXPECT_EQ(page.pixel(160, 20) & 0xFFFFFF, 0xFFFFFFu);  // just right of it
  const uint32_t first = page.pixel(10, 20) & 0xFFFFFF, last = page.pixel(159, 169) & 0xFFFFFF;
  EXPECT_NEAR(static_cast<int>(first >> 8), 25, 1);
  EXPECT_NEAR(static_cast<int>(first & 0xFF), 0, 1);
  EXPECT_NEAR(static_cast<int>(last >> 8), 174, 1);
  EXPECT_NEAR(static_cast<int>(last & 0xFF), 149, 1);
}

TEST(SavePreviewImage, KindsByExtension) {
  PreviewFixture f(1, 80, 60);
  RebuildStand(f.s, f.p, f.src, -1);
  RenderPreview(f.s);
  const QImage shown = PreviewImage(f.s);
  struct Case {
    const char* name;
    int bits;
  } cases[] = {{"view.bmp", 24}, {"view.JPG", 24}, {"view.gif", 8}};
  for (const Case& c : cases) {
    const auto path = f.dir / c.name;
    ASSERT_EQ(SavePreviewImage(f.s, path, c.bits), SaveResult::saved) << c.name;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    DecodedPicture pic;
    switch (PictureKindOf(path)) {
      case PictureKind::bmp:
        ASSERT_TRUE(DecodeBmp(bytes, pic));
        EXPECT_EQ(pic.depth, 24);
        // Exact pixels: the bottom-left of the file is the picture's bottom-left.
        EXPECT_EQ(pic.pixels[0] | (pic.pixels[1] << 8) | (pic.pixels[2] << 16), shown.pixel(0, 59) & 0xFFFFFF);
        break;
      case PictureKind::jpeg:
        ASSERT_TRUE(DecodeJpeg(bytes, pic));
        break;
      case PictureKind::gif:
        ASSERT_TRUE(DecodeGif(bytes, pic));
        EXPECT_TRUE(pic.indexed);
        EXPECT_EQ(pic.depth, 8);
        break;
    }
    EXPECT_EQ(pic.width, 80);
    EXPECT_EQ(pic.height, 60);
  }
}

TEST(SavePreviewImage, UnwritablePlaceOrNoPictureIsReported) {
  PreviewFixture f(1, 80, 60);
  RenderPreview(f.s);
  EXPECT_EQ(SavePreviewImage(f.s, f.dir / "no-such-folder" / "v.bmp", 24), SaveResult::write_failed);
  PreviewState none;
  EXPECT_EQ(SavePreviewImage(none, f.dir / "v.bmp", 24), SaveResult::no_picture);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "v.bmp"));
}

// The box round the pixels that are not the background, in the surface's pixels.
QRect StandBox(const BackSurface& b, uint32_t background) {
  QRect box;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if ((b.pixels[static_cast<size_t>(y) * b.width + x] & 0xFFFFFF) != (background & 0xFFFFFF))
        box |= QRect(x, y, 1, 1);
  return box;
}

TEST(RenderPreviewFitted, ShowsTheRecordsViewWholeAndCentredAtAnySize) {
  PreviewFixture f(2, 160, 120);
  RebuildStand(f.s, f.p, f.src, -1);
  RenderPreview(f.s);
  const std::vector<uint32_t> record_pixels = f.s.device.surface.pixels;
  const QRect record = StandBox(f.s.device.surface, f.s.background);
  ASSERT_FALSE(record.isEmpty());
  struct Case {
    int w, h;
    double k, dx, dy;  // where the record's view lies: scaled by k, moved by (dx, dy)
  } cases[] = {
      {160, 120, 1, 0, 0},    // the record's own size: the same picture
      {320, 240, 2, 0, 0},    // a ratio of 2
      {240, 180, 1.5, 0, 0},  // a ratio of 1.5
      {400, 120, 1, 120, 0},  // wider: background left and right
      {160, 300, 1, 0, 90},   // taller: background above and below
      {500, 300, 2.5, 50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Device screen;
    RenderPreviewFitted(f.s, screen, c.w, c.h);
    ASSERT_EQ(screen.surface.width, c.w);
    ASSERT_EQ(screen.surface.height, c.h);
    const QRect box = StandBox(screen.surface, f.s.background);
    const double tolerance = 1 + c.k;  // the edges of a rasterised outline
    EXPECT_NEAR(box.left(), record.left() * c.k + c.dx, tolerance);
    EXPECT_NEAR(box.top(), record.top() * c.k + c.dy, tolerance);
    EXPECT_NEAR(box.right() + 1, (record.right() + 1) * c.k + c.dx, tolerance);
    EXPECT_NEAR(box.bottom() + 1, (record.bottom() + 1) * c.k + c.dy, tolerance);
  }
  // The record's picture, which export and print use, is untouched.
  EXPECT_EQ(f.s.device.surface.width, 160);
  EXPECT_EQ(f.s.device.surface.pixels, record_pixels);
}

TEST(RenderPreviewFitted, DrawsInTheLookOfTheStatesDevice) {
  // At the record's own size the fitted picture is the back surface's, in either look.
  PreviewFixture f(2, 160, 120);
  RebuildStand(f.s, f.p, f.src, -1);
  std::vector<uint32_t> looks[2];
  for (bool plain : {false, true}) {
    SetPlainLook(f.s, plain);
    RenderPreview(f.s);
    Device screen;
    RenderPreviewFitted(f.s, screen, 160, 120);
    EXPECT_EQ(screen.surface.pixels, f.s.device.surface.pixels) << plain;
    looks[plain] = screen.surface.pixels;
  }
  EXPECT_NE(looks[0], looks[1]);
}

TEST(RenderPreviewFitted, NothingBeforeTheSceneOrForASizeNoDeviceHas) {
  PreviewState none;
  Device screen;
  RenderPreviewFitted(none, screen, 320, 240);
  EXPECT_TRUE(screen.surface.pixels.empty());
  PreviewFixture f(2, 160, 120);
  for (QSize bad : {QSize(0, 240), QSize(320, -1), QSize(kMaxDeviceSide + 1, 10)}) {
    RenderPreviewFitted(f.s, screen, bad.width(), bad.height());
    EXPECT_TRUE(screen.surface.pixels.empty()) << bad.width() << "x" << bad.height();
  }
}

TEST(PreviewFitRect, TheLargestCentredRectangleOfTheViewsShape) {
  EXPECT_EQ(PreviewFitRect(800, 600, 800, 600), QRectF(0, 0, 800, 600));
  EXPECT_EQ(PreviewFitRect(800, 600, 1000, 600), QRectF(100, 0, 800, 600));
  EXPECT_EQ(PreviewFitRect(800, 600, 400, 600), QRectF(0, 150, 400, 300));
  EXPECT_TRUE(PreviewFitRect(800, 600, 0, 600).isEmpty());
  EXPECT_TRUE(PreviewFitRect(0, 600, 800, 600).isEmpty());
}

}  // namespace
