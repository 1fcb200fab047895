/*
 * Encodes a QImage in the format its file name asks for and hands the finished bytes to an atomic
 * file write. WritePreviewPicture sends .png names to Qt's writer and other names to Encode, which
 * works from one padded blue-green-red copy of the picture and reduces it to a colour table and
 * indices for GIF and 8-bit BMP. Nothing is kept between calls.
 */
#include "preview3d/picture_writer.h"

#include <QImageWriter>
#include <QString>
#include <algorithm>
#include <cctype>
#include <string>

#include "files/bmp_codec.h"
#include "files/gif_codec.h"
#include "files/jpeg_codec.h"
#include "files/picture_kind.h"
#include "files/quantise.h"
#include "model/atomic_file.h"

namespace {

// Bottom-up blue-green-red rows padded to 4 bytes, as the codecs take them.
std::vector<uint8_t> BottomUpBgr(const QImage& picture) {
  const int w = picture.width(), h = picture.height();
  const size_t stride = DibStride(w, 24);
  std::vector<uint8_t> out(stride * h, 0);
  // After this each pixel is one 32-bit value with red in bits 16-23, green in 8-15 and blue in
  // 0-7, so the shifts below hold whatever format the picture came in.
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(rgb.constScanLine(y));
    // The top row goes last: with h = 3, y = 0 lands in row 2. Padding bytes keep the 0 of the
    // initial fill.
    uint8_t* dst = out.data() + static_cast<size_t>(h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) {
      dst[3 * x] = src[x] & 0xFF;
      dst[3 * x + 1] = (src[x] >> 8) & 0xFF;
      dst[3 * x + 2] = (src[x] >> 16) & 0xFF;
    }
  }
  return out;
}

std::vector<uint8_t> Encode(const QImage& picture, PictureKind kind, int bits_per_pixel) {
  const int w = picture.width(), h = picture.height();
  const std::vector<uint8_t> bgr = BottomUpBgr(picture);
  const size_t stride = DibStride(w, 24);
  if (kind == PictureKind::jpeg) return EncodeJpeg(bgr.data(), w, h, stride);
  // GIF comes here whatever bits_per_pixel says; JPEG has already returned without looking at it.
  if (kind == PictureKind::gif || bits_per_pixel == 8) {
    ColourTableArray table{};
    std::vector<uint8_t> indices = Quantise8(bgr.data(), w, h, stride, table);
    if (kind == PictureKind::gif) return EncodeGif(indices.data(), w, h, RoundUp4(w), table);
    BitmapInfoHeader info;
    info.width = w;
    info.height = h;
    info.bit_count = 8;
    info.colours_used = 256;
    info.image_size = static_cast<uint32_t>(indices.size());
    return EncodeBmp(info, table, indices);
  }
  BitmapInfoHeader info;
  info.width = w;
  info.height = h;
  info.bit_count = 24;
  info.image_size = static_cast<uint32_t>(bgr.size());
  return EncodeBmp(info, {}, bgr);
}

std::string LowerExtension(const std::filesystem::path& file) {
  std::string e = file.extension().string();
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return e;
}

}  // namespace

SaveResult WritePreviewPicture(const QImage& picture, const std::filesystem::path& file, int bits_per_pixel) {
  if (picture.isNull()) return SaveResult::no_picture;
  if (LowerExtension(file) == ".png") {
    // PNG is only for the command line, through Qt's writer.
    const bool ok = ReplaceFileAtomically(file, [&](const std::filesystem::path& temp) {
      QImageWriter writer(QString::fromStdString(temp.string()), "PNG");
      return writer.write(picture.convertToFormat(QImage::Format_RGB888));
    });
    return ok ? SaveResult::saved : SaveResult::write_failed;
  }
  const std::vector<uint8_t> bytes = Encode(picture, PictureKindOf(file), bits_per_pixel);
  // No bytes means the encoding failed; returning here leaves an existing target file untouched.
  if (bytes.empty()) return SaveResult::write_failed;
  const bool ok = WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return ok ? SaveResult::saved : SaveResult::write_failed;
}
