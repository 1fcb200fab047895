#include "editor/picture_probe.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "files/bmp_codec.h"
#include "files/dib.h"
#include "files/gif_codec.h"
#include "files/jpeg_codec.h"
#include "files/little_endian.h"
#include "files/picture_kind.h"

namespace {

// The size a BMP information header gives its picture. A header the reader refuses still
// tells its size when it has one, so that a picture too large for the reader counts as too
// large rather than as no picture.
std::optional<Size> DibSize(const uint8_t* info, std::size_t available) {
  DibLayout layout;
  std::string error;
  if (ParseDibInfo(info, available, layout, error)) return Size{layout.width, layout.height};
  if (available < 12) return std::nullopt;
  if (ReadLe32(info) == kCoreHeaderSize)
    return Size{static_cast<int32_t>(ReadLe16(info + 4)), static_cast<int32_t>(ReadLe16(info + 6))};
  const BitmapInfoHeader header = ReadInfoHeader({info, available});
  const int64_t height = header.height;
  return Size{header.width, static_cast<int32_t>(std::min<int64_t>(height < 0 ? -height : height, INT32_MAX))};
}

}  // namespace

std::optional<Size> ProbePictureFile(const std::filesystem::path& path) {
  const PictureKind kind = PictureKindOf(path);
  if (kind == PictureKind::bmp) {
    // The file header and the longest information header with its colour masks.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) return std::nullopt;
    uint8_t h[kBmpFileHeaderSize + 124 + 12];
    const std::size_t got = std::fread(h, 1, sizeof h, f.get());
    if (got < kBmpFileHeaderSize || h[0] != 'B' || h[1] != 'M') return std::nullopt;
    return DibSize(h + kBmpFileHeaderSize, got - kBmpFileHeaderSize);
  }
  // GIF and JPEG: the headers as the readers go through them, up to the first image's own
  // size (a GIF's logical screen or a JPEG's markers before its frame say nothing).
  std::vector<uint8_t> file;
  if (!ReadFileBytes(path, file)) return std::nullopt;
  int width = 0, height = 0;
  const bool known = kind == PictureKind::gif ? GifPictureSize(file, width, height)
                                              : JpegPictureSize(file, width, height);
  if (!known) return std::nullopt;
  return Size{width, height};
}

std::optional<Size> ProbePackedPicture(std::span<const uint8_t> block) {
  std::optional<Size> size = DibSize(block.data(), block.size());
  // The packed reader gives a 16-bit picture rows of whole 4-pixel groups.
  DibLayout layout;
  std::string error;
  if (size && ParseDibInfo(block.data(), block.size(), layout, error) && layout.bits == 16)
    size->width = RoundUp4(size->width);
  return size;
}
