// The wood-grain pictures that ship beside the program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "files/image_io.h"
#include "grain/grain_pattern.h"
#include "model/program_folders.h"

namespace {

// Holds channel sums first and averages later. Doubles keep the fractions, which matter for the
// narrow tolerance of 2.0 below.
struct Rgb {
  double r = 0, g = 0, b = 0;
};

// The colours grained parts show where they carry no texture (R, G, B).
constexpr int kGrainColours[8][3] = {{192, 186, 174}, {169, 117, 66}, {182, 144, 93}, {144, 84, 40},
                                     {153, 89, 26},   {171, 157, 102}, {176, 132, 78}, {175, 134, 82}};

std::filesystem::path GrainFolder() { return ProgramFolder(nullptr) / "Pelfin_texture"; }

bool Read(const std::filesystem::path& file, Surface& s) {
  PictureTables tables;
  int32_t w = 0, h = 0;
  return ReadImage(tables, s, nullptr, file, {}, w, h, false);
}

// The sums are divided by w * h, so both must be above zero.
Rgb Average(const Surface& s, int x0, int y0, int w, int h) {
  Rgb a;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const COLORREF c = GetPixel(s, x, y);
      a.r += GetRValue(c);
      a.g += GetGValue(c);
      a.b += GetBValue(c);
    }
  // The cast comes before the multiplication, so the product and the divisions below are done in
  // floating point.
  const double n = static_cast<double>(w) * h;
  return {a.r / n, a.g / n, a.b / n};
}

// Straight-line distance between two colours: channels 3, 4 and 0 apart give 5. The reference
// parameter accepts only an array of exactly three ints, such as a row of kGrainColours.
double Distance(const Rgb& a, const int (&c)[3]) {
  return std::sqrt((a.r - c[0]) * (a.r - c[0]) + (a.g - c[1]) * (a.g - c[1]) + (a.b - c[2]) * (a.b - c[2]));
}

TEST(GrainPictures, EachAveragesToItsPatternColour) {
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    Surface s;
    ASSERT_TRUE(Read(GrainFolder() / (std::to_string(n) + ".bmp"), s));
    EXPECT_GE(s.width, 256);
    EXPECT_GE(s.height, 256);
    const Rgb a = Average(s, 0, 0, s.width, s.height);
    // Pictures are numbered from 1 and the table from 0, hence n - 1.
    EXPECT_LT(Distance(a, kGrainColours[n - 1]), 2.0) << a.r << " " << a.g << " " << a.b;
    // Grain, not a flat colour: a good share of the pixels differ clearly from the average.
    int varied = 0;
    for (int y = 0; y < s.height; y += 4)
      for (int x = 0; x < s.width; x += 4) {
        const COLORREF c = GetPixel(s, x, y);
        const Rgb p{double(GetRValue(c)), double(GetGValue(c)), double(GetBValue(c))};
        const int avg[3] = {int(a.r), int(a.g), int(a.b)};
        varied += Distance(p, avg) > 12;
      }
    // The steps of 4 both ways sample one pixel in 16, and the further 10 asks for more than a
    // tenth of the samples: at 256 x 256 that is over 409 of 4096.
    EXPECT_GT(varied, s.width * s.height / 16 / 10);
  }
}

TEST(GrainPictures, SampleSheetHoldsEightCellsInPatternOrder) {
  Surface sheet;
  ASSERT_TRUE(Read(GrainFolder() / "0.bmp", sheet));
  // A cell is 46 x 28 pixels. The grid may have any shape that holds eight cells.
  const int columns = sheet.width / 46, rows = sheet.height / 28;
  ASSERT_EQ(columns * rows, 8);
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    // Cells run row by row. With four columns, n = 6 would give column 5 % 4 = 1 and row 5 / 4 =
    // 1, so the corner (46, 28).
    const Rgb a = Average(sheet, (n - 1) % columns * 46, (n - 1) / columns * 28, 46, 28);
    EXPECT_LT(Distance(a, kGrainColours[n - 1]), 16.0) << a.r << " " << a.g << " " << a.b;
  }
}

TEST(GrainPictures, TheGeneratorRemakesTheShippedPictures) {
  // The pictures are made by pelfin-make-grain; a change to the generator must come with
  // the remade pictures (and the other way round).
  Surface made[kGrainPatterns];
  // The sheet is built from the finished array, so all patterns have to be made before GrainSheet
  // is called.
  for (int n = 1; n <= kGrainPatterns; ++n) made[n - 1] = GrainPicture(n, 256);
  const Surface sheet = GrainSheet(made);
  for (int n = 0; n <= kGrainPatterns; ++n) {
    SCOPED_TRACE(n);
    // Number 0 is the sample sheet and the others are single patterns, matching the file names
    // 0.bmp, 1.bmp and so on.
    const Surface& expected = n == 0 ? sheet : made[n - 1];
    Surface shipped;
    ASSERT_TRUE(Read(GrainFolder() / (std::to_string(n) + ".bmp"), shipped));
    ASSERT_EQ(shipped.width, expected.width);
    ASSERT_EQ(shipped.height, expected.height);
    // Counting first gives one failure with the number of wrong pixels instead of one failure for
    // each pixel.
    int differing = 0;
    for (int y = 0; y < expected.height; ++y)
      for (int x = 0; x < expected.width; ++x) differing += GetPixel(shipped, x, y) != GetPixel(expected, x, y);
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
