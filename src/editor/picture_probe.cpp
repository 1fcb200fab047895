#include "editor/picture_probe.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include "files/bmp_codec.h"
#include "files/little_endian.h"
#include "files/picture_kind.h"

namespace {

uint32_t Be16(const uint8_t* p) { return p[0] << 8 | p[1]; }

// A JPEG's frame size: the first start-of-frame marker after the markers before it.
std::optional<Size> ProbeJpeg(std::ifstream& in) {
  uint8_t b[4];
  if (!in.read(reinterpret_cast<char*>(b), 2) || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  for (int markers = 0; markers < 1000; ++markers) {
    int c = in.get();
    while (c != EOF && c != 0xFF) c = in.get();
    while (c == 0xFF) c = in.get();
    if (c == EOF) return std::nullopt;
    const int marker = c;
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
    if (!in.read(reinterpret_cast<char*>(b), 2)) return std::nullopt;
    const uint32_t length = Be16(b);
    if (length < 2) return std::nullopt;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                       marker != 0xCC;
    if (frame) {
      uint8_t f[5];
      if (!in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
      return Size{static_cast<int32_t>(Be16(f + 3)), static_cast<int32_t>(Be16(f + 1))};
    }
    in.seekg(length - 2, std::ios::cur);
    if (!in) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Size> ProbePictureFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  switch (PictureKindOf(path)) {
    case PictureKind::jpeg:
      return ProbeJpeg(in);
    case PictureKind::gif: {
      uint8_t h[10];
      if (!in.read(reinterpret_cast<char*>(h), 10) || h[0] != 'G' || h[1] != 'I' || h[2] != 'F')
        return std::nullopt;
      return Size{static_cast<int32_t>(ReadLe16(h + 6)), static_cast<int32_t>(ReadLe16(h + 8))};
    }
    case PictureKind::bmp: {
      // The file header and as much of the information header as there is; the sizes lie
      // within its first 12 bytes.
      uint8_t h[kBmpFileHeaderSize + 40];
      in.read(reinterpret_cast<char*>(h), sizeof h);
      const std::size_t got = static_cast<std::size_t>(in.gcount());
      if (got < kBmpFileHeaderSize + 12) return std::nullopt;
      if (ReadLe32(h + 14) == 12)  // the old core header: 16-bit sizes
        return Size{static_cast<int32_t>(ReadLe16(h + 18)), static_cast<int32_t>(ReadLe16(h + 20))};
      const BitmapInfoHeader info =
          ReadInfoHeader({h + kBmpFileHeaderSize, got - kBmpFileHeaderSize});
      return Size{info.width, std::abs(info.height)};
    }
  }
  return std::nullopt;
}

std::optional<Size> ProbePackedPicture(std::span<const uint8_t> block) {
  if (block.size() < 12) return std::nullopt;
  const BitmapInfoHeader info = ReadInfoHeader(block);
  return Size{info.width, std::abs(info.height)};
}
