/*
 * Writes small bitmaps to a temporary folder and checks what LoadTexture makes of them: one
 * 0xRRGGBB value per texel, top row first, for both true-colour and palette files. A file that is
 * missing or malformed gives an empty result.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "preview3d/texture_file.h"
#include "preview_fixture.h"

namespace {

TEST(LoadTexture, TrueColourRowsTopFirst) {
  TempDir dir;
  WriteTexture(dir / "t.bmp", 3, 2, [](int x, int y) { return static_cast<uint32_t>((x << 16) | (y << 8) | 0x40); });
  auto t = LoadTexture(dir / "t.bmp");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width, 3);
  EXPECT_EQ(t->height, 2);
  EXPECT_EQ(t->texels[0], 0x000040u);
  EXPECT_EQ(t->texels[1 * 3 + 2], 0x020140u);
  EXPECT_EQ(t->name, "t.bmp");
  EXPECT_FALSE(t->decal_transparency);
}

TEST(LoadTexture, PaletteLookedUp) {
  TempDir dir;
  // A 2 x 2 8-bit picture: bottom row indices 0 1, top row 1 0.
  std::vector<uint8_t> px = {0, 1, 0, 0, 1, 0, 0, 0};
  std::vector<uint32_t> table = {0x112233, 0xA0B0C0};
  BitmapInfoHeader info;
  info.width = 2;
  info.height = 2;
  info.bit_count = 8;
  info.colours_used = 2;
  auto bytes = EncodeBmp(info, table, px);
  std::ofstream(dir / "p.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto t = LoadTexture(dir / "p.bmp");
  ASSERT_TRUE(t);
  // The file stores its bottom row first and pads each row to four bytes. The second stored row, 1
  // 0, therefore comes out first as 0xA0B0C0, 0x112233, and the padding gives no texels.
  EXPECT_EQ(t->texels, (std::vector<uint32_t>{0xA0B0C0, 0x112233, 0x112233, 0xA0B0C0}));
}

TEST(LoadTexture, MissingOrBrokenFilesGiveNone) {
  TempDir dir;
  EXPECT_FALSE(LoadTexture(dir / "none.bmp"));
  std::ofstream(dir / "bad.bmp") << "BM not really";
  EXPECT_FALSE(LoadTexture(dir / "bad.bmp"));
}

}  // namespace
