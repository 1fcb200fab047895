// The one writer of the 3D picture: the kind and depth each name gets, and a failed write
// that leaves the old file whole.
#include "preview3d/picture_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <iterator>

#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Reads the file raw: without the binary flag Windows would turn CR LF pairs into LF and shift the
// offsets the header checks count on. A file that cannot be opened gives an empty string.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A teal ground with a light block over columns 0 to 19 and rows 4 to 15. The block lies off
// centre, so a picture saved upside down or mirrored would show teal at (5, 10), where the test
// expects the block.
QImage Picture() {
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(QColor(0, 128, 128));
  for (int y = 4; y < 16; ++y)
    for (int x = 0; x < 20; ++x) img.setPixelColor(x, y, QColor(250, 200, 100));
  return img;
}

TEST(WritePreviewPicture, EachNameGetsItsKindAndDepth) {
  TempDir dir;
  // bmp_bits: the bit count in a BMP header (byte 28); 0 for other kinds.
  struct Case { const char* name; int bits; std::string magic; int bmp_bits; } cases[] = {
      {"a.bmp", 24, "BM", 24},          {"b.bmp", 8, "BM", 8},
      {"a.jpg", 24, "\xFF\xD8\xFF", 0}, {"a.JPEG", 24, "\xFF\xD8\xFF", 0},
      {"a.gif", 8, "GIF8", 0},          {"a.png", 24, "\x89PNG", 0},
      {"noextension", 24, "BM", 24},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(WritePreviewPicture(Picture(), dir / c.name, c.bits), SaveResult::saved) << c.name;
    std::string bytes = Bytes(dir / c.name);
    EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic) << c.name;
    if (c.bmp_bits) {
      EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(bytes[28])), c.bmp_bits) << c.name;
    }
    QImage back(QString::fromStdString((dir / c.name).string()));
    ASSERT_FALSE(back.isNull()) << c.name;
    EXPECT_EQ(back.size(), QSize(40, 30)) << c.name;
    // JPEG is lossy and the 8-bit kinds go through a palette, so colours may come back a few
    // levels off.
    EXPECT_NEAR(back.pixelColor(39, 29).green(), 128, 8) << c.name;
    EXPECT_NEAR(back.pixelColor(5, 10).red(), 250, 12) << c.name;
  }
}

TEST(WritePreviewPicture, AFailedWriteLeavesTheOldFile) {
  TempDir dir;
  std::ofstream(dir / "old.bmp") << "old";
  EXPECT_EQ(WritePreviewPicture(QImage(), dir / "old.bmp", 24), SaveResult::no_picture);
  EXPECT_EQ(WritePreviewPicture(Picture(), dir / "missing" / "a.bmp", 24), SaveResult::write_failed);
  EXPECT_EQ(Bytes(dir / "old.bmp"), "old");
  // The iterator lists folders too, so this also fails if the writer had created "missing".
  for (const auto& e : fs::directory_iterator(dir.path())) EXPECT_EQ(e.path().filename(), "old.bmp") << "no temporary left";
}

}  // namespace
