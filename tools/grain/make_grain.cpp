// Remakes the wood-grain pictures 1.bmp ... 8.bmp and the sample sheet 0.bmp:
//   pelfin-make-grain OUT_FOLDER [--png]
// (data/Pelfin_texture in the source tree). --png also writes PNG copies for looking at.

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <string>

#include "files/image_io.h"
#include "grain/grain_pattern.h"

namespace {

QImage ToImage(const Surface& s) {
  QImage img(s.width, s.height, QImage::Format_RGB32);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const COLORREF c = GetPixel(s, x, y);
      img.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
  return img;
}

// Messages of the picture writer go to stderr.
class StderrHost : public Host {
 public:
  MessageAnswer ShowMessage(int id, MessageButtons) override {
    std::fprintf(stderr, "message %d\n", id);
    return MessageAnswer::ok;
  }
};

// A 24-bit BMP through the program's own writer, and a PNG copy to look at.
bool Write(const Surface& s, const std::filesystem::path& bmp, bool png) {
  PictureTables tables;
  StderrHost host;
  if (!WriteImage(tables, s, bmp, nullptr, 24, s.width, s.height, host)) return false;
  if (png) ToImage(s).save(QString::fromStdString(std::filesystem::path(bmp).replace_extension(".png").string()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pelfin-make-grain OUT_FOLDER [--png]\n");
    return 1;
  }
  const std::filesystem::path out = argv[1];
  const bool png = argc > 2 && std::string(argv[2]) == "--png";
  std::filesystem::create_directories(out);
  Surface patterns[kGrainPatterns];
  for (int n = 1; n <= kGrainPatterns; ++n) {
    patterns[n - 1] = GrainPicture(n, 256);
    if (!Write(patterns[n - 1], out / (std::to_string(n) + ".bmp"), png)) {
      std::fprintf(stderr, "cannot write %d.bmp\n", n);
      return 1;
    }
  }
  if (!Write(GrainSheet(patterns), out / "0.bmp", png)) {
    std::fprintf(stderr, "cannot write 0.bmp\n");
    return 1;
  }
  return 0;
}
