/*
 * Moves pictures between files or packed memory and surfaces. ReadImage picks a reader by name:
 * JPEG goes whole to ReadRasterFile, while packed, GIF and BMP input becomes a DecodedPicture
 * whose colours are laid over tables.colour_table before DrawPicture puts it into the surface. The
 * table must be final by then, as DrawPicture takes both the palette and the colours of the
 * indices from it. WriteImage goes the other way: it reads 24-bit rows, reduces them with
 * Quantise8 where 8 bits are wanted, and hands them to the packed, GIF or BMP output.
 */
#include "files/image_io.h"

#include <string_view>

#include "files/bmp_codec.h"
#include "files/dib.h"
#include "files/gif_codec.h"
#include "files/little_endian.h"
#include "files/picture_kind.h"
#include "files/quantise.h"
#include "files/raster_library.h"
#include "model/atomic_file.h"
#include "raster/pixel_buffers.h"
#include "res/message_ids.h"

namespace {

// Puts a decoded picture into the surface: a new one at the picture's size when width is 0,
// otherwise over the existing pixels at (0, 0).
bool DrawPicture(PictureTables& tables, Surface& surface, Palette* palette, const DecodedPicture& picture,
                 int32_t& width, int32_t& height, bool make_palette) {
  // Comes before any surface work because CreateSurface and SelectPalette below are handed this
  // palette.
  if (make_palette && palette) BuildPalette(*palette, tables.colour_table);
  const bool create = width == 0;
  Surface fresh;
  Surface* target = &surface;
  if (create) {
    if (!CreateSurface(fresh, palette, picture.width, picture.height)) return false;
    target = &fresh;
  } else {
    if (IsEmptySurface(surface)) return false;
    if (make_palette && palette && picture.indexed) SelectPalette(surface, *palette);
  }
  // Indices take the entries of the palette selected into an existing surface; a new surface
  // shows the picture's own colours whether or not a palette was asked for.
  const bool saved_has_palette = target->has_palette;
  // A full copy, since the member is overwritten just below and has to come back once the pixels
  // are written.
  const ColourTable saved_palette = target->palette;
  if (picture.indexed && (create || !target->has_palette)) {
    target->palette = tables.colour_table;
    target->has_palette = true;
  }
  const int32_t rows = WriteIndexPixels(*target, picture.pixels, picture.indexed ? 8 : 24, picture.width,
                                        picture.height);
  target->has_palette = saved_has_palette;
  target->palette = saved_palette;
  // A short row count is a failure. When creating, `fresh` is then dropped, and the caller's
  // surface, width and height keep their values.
  if (rows < picture.height) return false;
  if (create) {
    surface = std::move(fresh);
    width = picture.width;
    height = picture.height;
  }
  return true;
}

bool WriteBytes(const std::filesystem::path& name, const std::vector<uint8_t>& bytes) {
  return WriteFileAtomically(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

bool ReadImage(PictureTables& tables, Surface& surface, Palette* palette, const std::filesystem::path& name,
               std::span<const uint8_t> packed, int32_t& width, int32_t& height, bool make_palette) {
  const PictureKind kind = PictureKindOf(name);
  if (!name.empty() && kind == PictureKind::jpeg) {
    // Set ahead of the read, so it is 24 even when ReadRasterFile then fails.
    tables.last_image_depth = 24;
    return ReadRasterFile(surface, palette, name, width, height, make_palette, tables.colour_table);
  }
  // Resetting first keeps colours of an earlier picture out: after a 16-colour picture, entries 16
  // to 255 are the defaults. A read that fails later still leaves the table reset.
  tables.colour_table = DefaultColourTable();
  DecodedPicture picture;
  if (name.empty()) {
    if (!DecodePackedDib(packed, picture)) return false;
    tables.last_image_depth = static_cast<int16_t>(picture.depth);
  } else if (kind == PictureKind::gif) {
    std::vector<uint8_t> file;
    if (!ReadFileBytes(name, file)) return false;
    GifPixels gif;
    // GifRead writes the colours straight into the table, so picture.colours stays empty and the
    // merge loop below has nothing to copy for a GIF.
    if (!GifRead(file, gif, tables.colour_table)) return false;
    tables.last_image_depth = gif.depth;
    picture.width = gif.width;
    picture.height = gif.height;
    picture.depth = gif.depth;
    picture.indexed = true;
    picture.pixels = std::move(gif.pixels);
  } else {
    if (!ReadBmpFile(name, picture)) return false;
    tables.last_image_depth = static_cast<int16_t>(picture.depth);
  }
  if (picture.indexed)
    for (std::size_t i = 0; i < picture.colours.size() && i < 256; ++i) tables.colour_table[i] = picture.colours[i];
  return DrawPicture(tables, surface, palette, picture, width, height, make_palette);
}

bool WriteImage(PictureTables& tables, const Surface& source, const std::filesystem::path& name,
                std::vector<uint8_t>* packed, int bits, int32_t width, int32_t height, Host& host) {
  const PictureKind kind = PictureKindOf(name);
  if (!name.empty() && kind == PictureKind::jpeg)
    return WriteRasterFile(name, bits, source, width, height, tables.colour_table);
  // Bounding both sides before the buffer is sized keeps the arithmetic in range: 16384 x 16384 x
  // 3 is 805306368 bytes, which also fits the 32-bit image_size.
  if (IsEmptySurface(source) || width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
    return false;

  const std::size_t w4 = static_cast<std::size_t>(RoundUp4(width));
  // Rows as the 24-bit pixel read gives them, in a buffer of W4 x height x 3 bytes.
  std::vector<uint8_t> pixels(w4 * static_cast<std::size_t>(height) * 3, 0);
  if (!ReadIndexPixels(source, pixels, 24, width, height)) return false;
  const bool reduce = bits <= 8 || (!name.empty() && kind == PictureKind::gif);
  // The row length changes here: rows go in at DibStride(width, 24) and come back at
  // RoundUp4(width), which is the w4 GifWrite is given below.
  if (reduce) pixels = Quantise8(pixels.data(), width, height, DibStride(width, 24), tables.export_colour_table);

  BitmapInfoHeader h;
  h.width = width;
  h.height = height;
  h.bit_count = reduce ? 8 : 24;
  h.image_size = static_cast<uint32_t>(pixels.size());
  h.colours_used = h.colours_important = reduce ? 256 : 0;

  if (name.empty()) {
    if (!packed) return false;
    // An 8-bit packed picture carries its colour table, or no reader could tell its colours.
    packed->clear();
    AppendInfoHeader(*packed, h);
    if (reduce)
      for (uint32_t c : tables.export_colour_table) AppendLe32(*packed, c);
    packed->insert(packed->end(), pixels.begin(), pixels.end());
    return true;
  }
  if (kind == PictureKind::gif) {
    if (!GifWrite(name, pixels.data(), tables.export_colour_table, width, height, w4)) {
      host.ShowMessage(msg::kCannotSaveFile, MessageButtons::ok);
      return false;
    }
    return true;
  }
  // Stays empty for 24 bits, matching the zero colours_used in the header.
  std::span<const uint32_t> table;
  if (reduce) table = tables.export_colour_table;
  return WriteBytes(name, EncodeBmp(h, table, pixels));
}
