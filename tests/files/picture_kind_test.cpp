/*
 * Checks that PictureKindOf looks only at the extension ending the name, in any case, so a dot in
 * a folder name does not count and anything unrecognised, even an empty name, is bmp.
 */
#include "files/picture_kind.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureKind, ToldApartByTheEndOfTheNameInAnyCase) {
  const struct {
    const char* name;
    PictureKind kind;
  } cases[] = {
      {"PHOTO.JPG", PictureKind::jpeg}, {"a.jpeg", PictureKind::jpeg}, {"dir.gif/x.JpEg", PictureKind::jpeg},
      {"x.GIF", PictureKind::gif},      {"y.bmp", PictureKind::bmp},   {"z.png", PictureKind::bmp},
      {"noextension", PictureKind::bmp}, {"a.jpg.bmp", PictureKind::bmp}, {"jpg", PictureKind::bmp},
      {"", PictureKind::bmp},
  };
  for (const auto& c : cases) EXPECT_EQ(PictureKindOf(c.name), c.kind) << c.name;
}

}  // namespace
