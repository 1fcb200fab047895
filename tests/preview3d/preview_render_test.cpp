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

}  // namespace
