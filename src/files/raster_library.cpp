/*
 * Connects surfaces and index pictures with the JPEG, GIF and BMP codecs. Writers turn the surface
 * into bottom-up rows, either 24-bit through Rgb24 or palette indices through IndexedRows, encode
 * them in memory and only then write the file. ReadRasterFile decodes JPEG data, straight into new
 * surface pixels or by way of a DecodedPicture when drawing over an existing surface. GifRead and
 * GifWrite work on indices and a colour table and touch no surface.
 */
#include "files/raster_library.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "files/bmp_codec.h"
#include "files/dib.h"
#include "files/gif_codec.h"
#include "files/jpeg_codec.h"
#include "files/picture_kind.h"
#include "files/quantise.h"
#include "model/atomic_file.h"
#include "raster/pixel_buffers.h"

namespace {

bool WriteBytes(const std::filesystem::path& name, const std::vector<uint8_t>& bytes,
                Durability durability = Durability::synced) {
  // The encoders report failure with an empty result; stopping here keeps such a failure from
  // replacing an existing file with an empty one.
  if (bytes.empty()) return false;
  return WriteFileAtomically(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                             durability);
}

bool ValidSize(int32_t width, int32_t height) {
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// The surface as bottom-up 24-bit rows; pixels beyond it are black.
bool Rgb24(const Surface& surface, int32_t width, int32_t height, std::vector<uint8_t>& out,
           std::size_t bytes) {
  out.assign(bytes, 0);
  return ReadIndexPixels(surface, out, 24, width, height);
}

// Each pixel as the nearest of the first `count` colours, packed at `bits` per pixel.
std::vector<uint8_t> IndexedRows(const Surface& surface, int32_t width, int32_t height, int bits,
                                 const ColourTable& colours, int count) {
  // Surface rows run top first and the output runs bottom first. Each row is first matched into
  // one byte per pixel in `indices`, then packed, so the colour search is the same for every
  // depth.
  const std::size_t stride = DibStride(width, bits);
  std::vector<uint8_t> out(stride * static_cast<std::size_t>(height), 0);
  std::vector<uint8_t> indices(static_cast<std::size_t>(width));
  // Pictures have few colours in long runs: remember the last one looked up.
  uint32_t last_word = 0;
  // Has to be the real match for colour 0, because a picture that starts with black never enters
  // the search below.
  uint8_t last_index = static_cast<uint8_t>(NearestPaletteIndex(colours, count, 0));
  for (int32_t y = 0; y < height; ++y) {
    // Counts the pixels of this row that lie on the surface. Rows below it get 0 and come out as
    // black; clamping the row number on the next line keeps the pointer inside the pixels even
    // then.
    const int32_t inside = y < surface.height ? std::min(width, surface.width) : 0;
    const uint32_t* src = surface.pixels.data() + static_cast<std::size_t>(std::min(y, surface.height - 1)) * surface.width;
    for (int32_t x = 0; x < width; ++x) {
      // The mask drops the top byte, so only the colour decides whether the remembered index still
      // holds.
      const uint32_t word = x < inside ? src[x] & 0xFFFFFF : 0;
      if (word != last_word) {
        last_word = word;
        last_index = static_cast<uint8_t>(NearestPaletteIndex(colours, count, word));
      }
      indices[x] = last_index;
    }
    uint8_t* row = out.data() + stride * static_cast<std::size_t>(height - 1 - y);
    if (bits == 8) {
      std::copy(indices.begin(), indices.end(), row);
    } else if (bits == 4) {
      // The left pixel of a pair takes the high half: indices 3 and 10 give 0x3A. The OR relies on
      // the output starting as zeros.
      for (int32_t x = 0; x < width; ++x) row[x >> 1] |= static_cast<uint8_t>(indices[x] << ((x & 1) ? 0 : 4));
    } else {
      int32_t x = 0;
      // Whole bytes are built in one go, leftmost pixel in the top bit. With a width of 10, the
      // loop after this one puts pixels 8 and 9 into bits 7 and 6 of the second byte.
      for (; x + 8 <= width; x += 8) {
        const uint8_t* i = &indices[x];
        row[x >> 3] = static_cast<uint8_t>(i[0] << 7 | i[1] << 6 | i[2] << 5 | i[3] << 4 | i[4] << 3 | i[5] << 2 |
                                           i[6] << 1 | i[7]);
      }
      for (; x < width; ++x) row[x >> 3] |= static_cast<uint8_t>(indices[x] << (7 - (x & 7)));
    }
  }
  return out;
}

}  // namespace

// `bits` and `colours` matter only for BMP: JPEG is written from the 24-bit rows, and GIF makes
// its own table with Quantise8.
bool WriteRasterFile(const std::filesystem::path& name, int bits, const Surface& surface,
                     int32_t width, int32_t height, const ColourTable& colours, Durability durability) {
  if (IsEmptySurface(surface) || !ValidSize(width, height)) return false;
  const PictureKind kind = PictureKindOf(name);
  std::vector<uint8_t> rgb;
  const std::size_t rgb_stride = DibStride(width, 24);
  if (kind == PictureKind::jpeg) {
    if (!Rgb24(surface, width, height, rgb, rgb_stride * height)) return false;
    return WriteBytes(name, EncodeJpeg(rgb.data(), width, height, rgb_stride), durability);
  }
  if (kind == PictureKind::gif) {
    if (!Rgb24(surface, width, height, rgb, rgb_stride * height)) return false;
    ColourTable table;
    std::vector<uint8_t> indices = Quantise8(rgb.data(), width, height, rgb_stride, table);
    return GifWrite(name, indices.data(), table, width, height, static_cast<std::size_t>(RoundUp4(width)));
  }
  return WriteBytes(name, EncodeSurfaceBmp(surface, bits, width, height, colours), durability);
}

std::vector<uint8_t> EncodeSurfaceBmp(const Surface& surface, int bits, int32_t width, int32_t height,
                                      const ColourTable& colours) {
  if (IsEmptySurface(surface) || !ValidSize(width, height)) return {};
  BitmapInfoHeader h;
  h.width = width;
  h.height = height;
  if (bits == 1 || bits == 4 || bits == 8) {
    // 2, 16 or 256 colours. The search is limited to that many entries, so each index fits its
    // bits.
    const int count = 1 << bits;
    std::vector<uint8_t> pixels = IndexedRows(surface, width, height, bits, colours, count);
    h.bit_count = static_cast<uint16_t>(bits);
    h.image_size = static_cast<uint32_t>(pixels.size());
    h.colours_used = h.colours_important = static_cast<uint32_t>(count);
    return EncodeBmp(h, std::span<const uint32_t>(colours.data(), count), pixels);
  }
  // Any other depth gives an empty result, which WriteRasterFile turns into false.
  if (bits != 24) return {};
  std::vector<uint8_t> rgb;
  const std::size_t rgb_stride = DibStride(width, 24);
  if (!Rgb24(surface, width, height, rgb, rgb_stride * height)) return {};
  h.bit_count = 24;
  h.image_size = static_cast<uint32_t>(rgb.size());
  return EncodeBmp(h, {}, rgb);
}

bool ReadRasterFile(Surface& surface, Palette* palette, const std::filesystem::path& name,
                    int32_t& width, int32_t& height, bool make_palette, ColourTable& colours) {
  std::vector<uint8_t> file;
  if (!ReadFileBytes(name, file)) return false;
  // The decoded rows bring no colour table, so callers get the default one, and a requested
  // palette is built from it. A file that cannot be read leaves `colours` as it was.
  colours = DefaultColourTable();
  if (make_palette && palette) BuildPalette(*palette, colours);
  if (width == 0) {
    // Decoded straight into the new surface's pixels: blue, green, red, 0xFF is its pixel
    // word. The room for all rows is reserved but each row is only set up as it arrives, so a
    // small broken file that claims a large picture costs no more than the rows it holds.
    std::vector<uint32_t> pixels;
    int32_t w = 0, h = 0;
    JpegSink sink;
    sink.bytes_per_pixel = 4;
    sink.begin = [&](int picture_width, int picture_height) {
      if (!PictureSizeAllowed(picture_width, picture_height)) return false;
      w = picture_width;
      h = picture_height;
      // If this throws for lack of memory, DecodeJpeg catches it and reports failure. Because the
      // room is there from the start, the resizing in `row` does not move the pixels.
      pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
      return true;
    };
    sink.row = [&](int y) {
      const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
      if (pixels.size() < start + static_cast<std::size_t>(w))
        pixels.resize(start + static_cast<std::size_t>(w), PixelWord(RGB(0, 0, 0)));
      return reinterpret_cast<uint8_t*>(pixels.data() + start);
    };
    static_assert(std::endian::native == std::endian::little, "pixel words are stored little-endian");
    if (!DecodeJpeg(file, sink)) return false;
    Surface fresh;
    // The caller's surface and sizes are assigned only after this succeeds, so a failure on the
    // way leaves them alone.
    if (!CreateSurfaceFromPixels(fresh, palette, w, h, std::move(pixels))) return false;
    width = w;
    height = h;
    surface = std::move(fresh);
    return true;
  }
  DecodedPicture picture;
  if (!DecodeJpeg(file, picture)) return false;
  if (IsEmptySurface(surface)) return false;
  // Succeeds only when every row of the picture was written.
  return WriteIndexPixels(surface, picture.pixels, 24, picture.width, picture.height) == picture.height;
}

bool GifRead(std::span<const uint8_t> file, GifPixels& out, ColourTable& colours) {
  DecodedPicture picture;
  if (!DecodeGif(file, picture)) return false;
  // Only the entries the picture has are replaced; the rest keep what the caller put there, which
  // for ReadImage is the default table.
  for (std::size_t i = 0; i < picture.colours.size() && i < colours.size(); ++i) colours[i] = picture.colours[i];
  out.pixels = std::move(picture.pixels);
  out.depth = static_cast<int16_t>(picture.depth);
  out.width = picture.width;
  out.height = picture.height;
  return true;
}

bool GifWrite(const std::filesystem::path& name, const uint8_t* pixels, const ColourTable& colours,
              int32_t width, int32_t height, std::size_t row_bytes) {
  if (!ValidSize(width, height)) return false;
  // `pixels` must be bottom-up rows, as EncodeGif expects. A failed encode arrives as empty bytes
  // and returns false.
  return WriteBytes(name, EncodeGif(pixels, width, height, row_bytes, std::span<const uint32_t, 256>(colours)));
}
