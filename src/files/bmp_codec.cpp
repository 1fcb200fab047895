/*
 * Turns BMP files and packed pictures into DecodedPicture values and puts BMP files together from
 * a header, a table and pixels. The two BMP readers pass their first bytes to CheckBmpHead, while
 * DecodePackedDib calls ParseDibInfo itself; both ways end in a filled DibLayout. ReadDibTable and
 * ConvertDibPixels take their offsets and sizes from that layout without testing them again, so
 * the header must be accepted, and table and pixels compared with the data at hand, before either
 * is called. A refusal is a false result with a text.
 */
#include "files/bmp_codec.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "files/bmp_rle.h"
#include "files/little_endian.h"

namespace {

constexpr std::size_t kFileHeaderSize = kBmpFileHeaderSize;
// File header, the longest information header, masks and a full colour table.
constexpr std::size_t kLongestHead = kFileHeaderSize + 124 + 12 + 256 * 4;

// The run-length coded pixels of a file: from the pixel offset to the end of the file, or
// fewer when the header says so. Codes that draw every pixel on its own take 2 bytes a pixel
// and 2 a row; more than that is not read (it could only be moves that go nowhere).
std::size_t CodedBytes(const DibLayout& layout, uint64_t available) {
  // For 3 x 2 pixels the limit is 2 * (3 + 2) * 2 + 2 = 22 bytes. It keeps a long tail behind a
  // small picture from being read into memory.
  const uint64_t useful = 2 * (static_cast<uint64_t>(layout.width) + 2) * static_cast<uint64_t>(layout.height) + 2;
  uint64_t n = std::min(available, useful);
  // Zero means the header gives no size, so only the other two limits count. A stated size can
  // lower the result but never raise it.
  if (layout.compressed_size != 0) n = std::min<uint64_t>(n, layout.compressed_size);
  return static_cast<std::size_t>(n);
}

bool Fail(std::string& error, const char* why) {
  error = why;
  return false;
}

// Zero has to be refused first: it has 32 trailing zeros, and shifting a 32-bit value by 32 is
// undefined.
bool ValidMask(uint32_t m, int bits) {
  if (m == 0) return false;
  if (bits == 16 && m > 0xFFFF) return false;
  // 0x07E0 becomes 0x3F, and 0x3F & 0x40 is 0: accepted. 0x0500 becomes 5, and 5 & 6 is 4: refused
  // because of the gap.
  uint32_t shifted = m >> std::countr_zero(m);
  return (shifted & (shifted + 1)) == 0;  // one run of ones
}

// The 8-bit value of one channel picked out of a pixel by its mask. Narrow channels are
// stretched over the whole range by repeating their bits (5 bits v become v * 8 + v / 4, as
// other programs read them), or with `shift_only` just shifted up (v * 8, the clipboard's
// rule). Wider channels keep their top 8 bits.
struct Channel {
  int shift;
  int width;
  uint32_t mask;
  bool shift_only;
  // The mask must not be 0: its width would be 0, and the loop that repeats the bits would never
  // advance. ConvertDibPixels puts 1 in place of an empty mask.
  Channel(uint32_t m, bool only_shift)
      : shift(std::countr_zero(m)), width(std::popcount(m)), mask(m), shift_only(only_shift) {}
  uint8_t operator()(uint32_t px) const {
    uint32_t v = (px & mask) >> shift;
    if (width >= 8) return static_cast<uint8_t>(v >> (width - 8));
    uint32_t r = v << (8 - width);
    // With 5 bits, v = 22 starts as 176; one pass adds 176 >> 5 = 5 and gives 181, so 31 reaches
    // 255. With shift_only 22 stays 176 and 31 gives 248. A 1-bit channel needs seven passes to
    // become 0 or 255.
    if (!shift_only)
      for (int filled = width; filled < 8; filled += width) r |= r >> width;
    return static_cast<uint8_t>(r);
  }
};

// Checks the file header and the information header of a BMP whose first `head_len` bytes
// are `head` and whose whole size is `file_size`; gives the pixels' offset.
bool CheckBmpHead(const uint8_t* head, std::size_t head_len, uint64_t file_size,
                  DibLayout& layout, uint32_t& pixel_offset, std::string& error) {
  // The mark, the pixel offset and the information header's size field lie in these 18 bytes;
  // ParseDibInfo checks the length of the rest.
  if (head_len < kFileHeaderSize + 4) return Fail(error, "file too short for a BMP header");
  if (head[0] != 'B' || head[1] != 'M') return Fail(error, "no BM mark");
  if (!ParseDibInfo(head + kFileHeaderSize, head_len - kFileHeaderSize, layout, error)) return false;
  pixel_offset = ReadLe32(head + 10);
  // A palette must be wholly inside `head`, because ReadDibTable reads it from there: 14 + 40 +
  // 1024 = 1078 bytes for a full 8-bit table. For true colour only the headers and masks count, as
  // the table is not used.
  std::size_t needed_before = kFileHeaderSize + (layout.bits <= 8 ? layout.table_end : layout.table_offset);
  if (needed_before > head_len) return Fail(error, "colour table outside the file");
  if (pixel_offset < needed_before) return Fail(error, "pixel offset inside the headers");
  // The sum is made in 64 bits so that an offset near 4 GB cannot wrap round. Passing this test
  // also lets the callers subtract the offset from the file size without going below zero.
  if (static_cast<uint64_t>(pixel_offset) + layout.pixel_bytes() > file_size)
    return Fail(error, "pixels outside the file");
  return true;
}

}  // namespace

bool ParseDibInfo(const uint8_t* info, std::size_t available, DibLayout& layout,
                  std::string& error) {
  // Everything goes back to its default, so a branch sets only what differs; the core header, for
  // one, leaves top_down false and the compression at kBiRgb.
  layout = {};
  if (available < 4) return Fail(error, "truncated information header");
  uint32_t size = ReadLe32(info);
  if (size == kCoreHeaderSize) {
    // 16-bit unsigned sizes, always bottom-up, never compressed; 3-byte table entries.
    if (available < size) return Fail(error, "truncated information header");
    const int width = ReadLe16(info + 4), height = ReadLe16(info + 6), bits = ReadLe16(info + 10);
    if (width < 1 || height < 1) return Fail(error, "size out of range");
    if (!PictureSizeAllowed(width, height)) return Fail(error, "picture too large");
    if (ReadLe16(info + 8) != 1) return Fail(error, "plane count is not 1");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return Fail(error, "unsupported bit count");
    layout.width = width;
    layout.height = height;
    layout.bits = bits;
    layout.table_offset = size;
    layout.entry_size = 3;
    // The core header has no field for the number of colours, so the table is always full: 16
    // entries at 4 bits, which end at 12 + 48 = 60.
    layout.table_entries = bits <= 8 ? 1 << bits : 0;
    layout.table_end = size + 3 * static_cast<std::size_t>(layout.table_entries);
    layout.stride = DibStride(width, bits);
    return true;
  }
  if (size != 40 && size != 52 && size != 56 && size != 108 && size != 124)
    return Fail(error, "unknown information header size");
  if (available < size) return Fail(error, "truncated information header");
  int32_t width = static_cast<int32_t>(ReadLe32(info + 4));
  int32_t height = static_cast<int32_t>(ReadLe32(info + 8));
  if (width < 1 || width > kMaxPictureSide) return Fail(error, "width out of range");
  // Height may have either sign, and both are bounded here, so the negation further down cannot
  // overflow; INT32_MIN has no positive counterpart.
  if (height == INT32_MIN || height == 0 || height > kMaxPictureSide || height < -kMaxPictureSide)
    return Fail(error, "height out of range");
  if (!PictureSizeAllowed(width, height < 0 ? -static_cast<long long>(height) : height))
    return Fail(error, "picture too large");
  if (ReadLe16(info + 12) != 1) return Fail(error, "plane count is not 1");
  int bits = ReadLe16(info + 14);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return Fail(error, "unsupported bit count");
  uint32_t compression = ReadLe32(info + 16);
  uint32_t colours_used = ReadLe32(info + 32);

  layout.width = width;
  layout.top_down = height < 0;
  layout.height = height < 0 ? -height : height;
  layout.bits = bits;
  layout.compression = compression;
  layout.table_offset = size;
  if (compression == kBiBitfields) {
    if (bits != 16 && bits != 32) return Fail(error, "bit fields need 16 or 32 bits");
    // The masks start at byte 40 in both cases: inside the longer headers, or right behind a
    // 40-byte one, which moves the table to 52.
    const uint8_t* m = info + 40;
    if (size == 40) {
      if (available < 52) return Fail(error, "truncated colour masks");
      layout.table_offset = 52;
    }
    for (int i = 0; i < 3; ++i) {
      layout.masks[i] = ReadLe32(m + 4 * i);
      if (!ValidMask(layout.masks[i], bits)) return Fail(error, "bad colour mask");
    }
    // A bit shared by two masks would feed two channels, which the test of each single mask cannot
    // notice.
    if ((layout.masks[0] & layout.masks[1]) || (layout.masks[1] & layout.masks[2]) ||
        (layout.masks[0] & layout.masks[2]))
      return Fail(error, "overlapping colour masks");
  } else if (compression == kBiRgb) {
    // These are the fixed masks of uncompressed pixels: 5 bits a channel at 16 bits, 8 at 32. At
    // 24 bits the masks stay 0, as the bytes are copied as they are.
    if (bits == 16) {
      layout.masks[0] = 0x7C00; layout.masks[1] = 0x03E0; layout.masks[2] = 0x001F;
    } else if (bits == 32) {
      layout.masks[0] = 0xFF0000; layout.masks[1] = 0xFF00; layout.masks[2] = 0xFF;
    }
  } else if (compression == kBiRle8 || compression == kBiRle4) {
    if (bits != (compression == kBiRle8 ? 8 : 4)) return Fail(error, "run-length code of another bit count");
    if (layout.top_down) return Fail(error, "run-length coded pictures are bottom-up");
    // Zero is let through here; CodedBytes takes it as not stated.
    layout.compressed_size = ReadLe32(info + 20);
  } else {
    return Fail(error, "unsupported compression");
  }
  if (bits <= 8) {
    uint32_t full = 1u << bits;
    if (colours_used > full) return Fail(error, "colour table too long");
    // No stated count means a full table. A 4-bit picture with 10 colours behind a 40-byte header
    // has its table end at 40 + 40 = 80.
    layout.table_entries = static_cast<int>(colours_used ? colours_used : full);
    layout.table_end = layout.table_offset + 4 * static_cast<std::size_t>(layout.table_entries);
  } else {
    // A table beside true-colour pixels is only a hint for displays; it is skipped.
    if (colours_used > 256) return Fail(error, "colour table too long");
    // table_entries stays 0, so ReadDibTable returns nothing, yet the end still matters:
    // DecodePackedDib looks for the pixels there.
    layout.table_end = layout.table_offset + 4 * static_cast<std::size_t>(colours_used);
  }
  layout.stride = DibStride(width, bits);
  return true;
}

std::vector<uint32_t> ReadDibTable(const uint8_t* info, const DibLayout& layout) {
  std::vector<uint32_t> table(static_cast<std::size_t>(layout.table_entries));
  for (int i = 0; i < layout.table_entries; ++i) {
    const uint8_t* e = info + layout.table_offset + static_cast<std::size_t>(layout.entry_size) * i;
    // Entries are stored blue, green, red, so 10 20 30 (hex) becomes 0x302010. A fourth byte is
    // ignored, which lets one loop read both entry sizes.
    table[i] = uint32_t{e[2]} << 16 | uint32_t{e[1]} << 8 | e[0];
  }
  return table;
}

// `stored` must hold at least layout.pixel_bytes() bytes. The colour table is left alone, so
// callers fill out.colours themselves, before or after.
bool ConvertDibPixels(const DibLayout& layout, std::span<const uint8_t> stored, DecodedPicture& out) {
  const int w = layout.width, h = layout.height, bits = layout.bits;
  const uint8_t* pixels = stored.data();
  out.width = w;
  out.height = h;
  out.depth = bits;
  out.indexed = bits <= 8;
  // Width and `indexed` must be set by now, because stride() is worked out from them.
  const std::size_t out_stride = out.stride();
  // Such rows already have the order and padding of the decoded form, so they are copied in one
  // piece.
  if (!out.indexed && !layout.top_down && bits == 24) {
    out.pixels.assign(pixels, pixels + layout.pixel_bytes());
    return true;
  }
  // DecodeBmpRle needs zeros for the pixels its codes skip, and the padding at the row ends stays
  // 0 too.
  out.pixels.assign(out_stride * h, 0);
  if (layout.run_length()) return DecodeBmpRle(stored, bits, w, h, out_stride, out.pixels);
  const bool shift_only = layout.shift_channels;
  const Channel red(layout.masks[0] ? layout.masks[0] : 1, shift_only),
      green(layout.masks[1] ? layout.masks[1] : 1, shift_only), blue(layout.masks[2] ? layout.masks[2] : 1, shift_only);
  for (int s = 0; s < h; ++s) {
    const uint8_t* src = pixels + layout.stride * s;
    // Top-down rows are turned over: with 3 rows, stored row 0 goes to 2, 1 to 1 and 2 to 0.
    uint8_t* dst = out.pixels.data() + out_stride * (layout.top_down ? h - 1 - s : s);
    switch (bits) {
      case 1:
        // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
        for (int x = 0; x < w; ++x) dst[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
        break;
      case 4:
        for (int x = 0; x < w; ++x) dst[x] = (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
        break;
      case 8:
      case 24:
        // At 8 and 24 bits the stored and decoded strides are equal, so a whole row fits, padding
        // included.
        std::memcpy(dst, src, layout.stride);
        break;
      case 16:
      case 32:
        for (int x = 0; x < w; ++x) {
          uint32_t px = bits == 16 ? ReadLe16(src + 2 * x) : ReadLe32(src + 4 * x);
          dst[3 * x] = blue(px);
          dst[3 * x + 1] = green(px);
          dst[3 * x + 2] = red(px);
        }
        break;
    }
  }
  return true;
}

bool DecodeBmp(std::span<const uint8_t> file, DecodedPicture& out, std::string* error) {
  std::string local;
  std::string& err = error ? *error : local;
  DibLayout layout;
  uint32_t offset = 0;
  // The whole file serves as the head. `out` is untouched when this fails, but comes back empty
  // when the run-length codes fail later.
  if (!CheckBmpHead(file.data(), file.size(), file.size(), layout, offset, err)) return false;
  out = {};
  out.colours = ReadDibTable(file.data() + kFileHeaderSize, layout);
  const std::size_t stored = layout.run_length() ? CodedBytes(layout, file.size() - offset) : layout.pixel_bytes();
  if (!ConvertDibPixels(layout, file.subspan(offset, stored), out)) {
    out = {};
    return Fail(err, "run-length codes end too early");
  }
  return true;
}

bool ReadBmpFile(const std::filesystem::path& path, DecodedPicture& out, std::string* error) {
  std::string local;
  std::string& err = error ? *error : local;
  // Only regular files: opening a pipe or a device could wait for ever.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return Fail(err, "cannot open the file");
  const uint64_t file_size = std::filesystem::file_size(path, ec);
  if (ec) return Fail(err, "cannot open the file");
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return Fail(err, "cannot open the file");
  uint8_t head[kLongestHead];
  // Fewer bytes than asked for is normal for a small file; CheckBmpHead judges by head_len what is
  // there.
  std::size_t head_len = std::fread(head, 1, sizeof head, f.get());
  DibLayout layout;
  uint32_t offset = 0;
  if (!CheckBmpHead(head, head_len, file_size, layout, offset, err)) return false;
  // The size was compared with the file's length first, so a short file claiming a large picture
  // is refused before this allocation.
  std::vector<uint8_t> pixels(layout.run_length() ? CodedBytes(layout, file_size - offset) : layout.pixel_bytes());
  if (std::fseek(f.get(), static_cast<long>(offset), SEEK_SET) != 0 ||
      std::fread(pixels.data(), 1, pixels.size(), f.get()) != pixels.size())
    return Fail(err, "pixels outside the file");
  out = {};
  out.colours = ReadDibTable(head + kFileHeaderSize, layout);
  // The buffer is handed over instead of copied, which spares a second one of the same size;
  // ConvertDibPixels would give the same bytes.
  if (layout.bits == 24 && !layout.top_down) {
    out.width = layout.width;
    out.height = layout.height;
    out.depth = 24;
    out.pixels = std::move(pixels);
  } else if (!ConvertDibPixels(layout, pixels, out)) {
    out = {};
    return Fail(err, "run-length codes end too early");
  }
  return true;
}

bool DecodePackedDib(std::span<const uint8_t> block, DecodedPicture& out, std::string* error) {
  std::string local;
  std::string& err = error ? *error : local;
  DibLayout layout;
  if (!ParseDibInfo(block.data(), block.size(), layout, err)) return false;
  // This has to follow ParseDibInfo, which resets the layout.
  layout.shift_channels = true;
  // Tested before the next check, whose subtraction would otherwise wrap below zero.
  if (layout.table_end > block.size()) return Fail(err, "colour table outside the block");
  if (layout.pixel_bytes() > block.size() - layout.table_end)
    return Fail(err, "pixels outside the block");
  out = {};
  out.colours = ReadDibTable(block.data(), layout);
  const std::span<const uint8_t> rest = block.subspan(layout.table_end);
  if (!ConvertDibPixels(layout, layout.run_length() ? rest.first(CodedBytes(layout, rest.size())) : rest, out)) {
    out = {};
    return Fail(err, "run-length codes end too early");
  }
  if (layout.bits == 16) {
    // Clipboard pictures of 16 bits come out at 24 bits with rows of whole 4-pixel groups;
    // the columns beyond the picture are black.
    const int w4 = RoundUp4(out.width);
    // A width of 5 becomes 8: rows grow from 16 to 24 bytes, 15 are copied and the other 9 stay 0.
    if (w4 != out.width) {
      DecodedPicture wide;
      wide.width = w4;
      wide.height = out.height;
      wide.pixels.assign(wide.stride() * wide.height, 0);
      for (int y = 0; y < out.height; ++y)
        std::memcpy(wide.pixels.data() + wide.stride() * y, out.pixels.data() + out.stride() * y,
                    3 * static_cast<std::size_t>(out.width));
      // The width changes only after the copy, since out.stride() in the loop depends on the old
      // one.
      out.width = w4;
      out.pixels = std::move(wide.pixels);
    }
    out.depth = 24;
  }
  return true;
}

// Writes the fields one by one, 40 bytes in all whatever h.size says.
void AppendInfoHeader(std::vector<uint8_t>& out, const BitmapInfoHeader& h) {
  AppendLe32(out, h.size);
  AppendLe32(out, static_cast<uint32_t>(h.width));
  AppendLe32(out, static_cast<uint32_t>(h.height));
  AppendLe16(out, h.planes);
  AppendLe16(out, h.bit_count);
  AppendLe32(out, h.compression);
  AppendLe32(out, h.image_size);
  AppendLe32(out, static_cast<uint32_t>(h.x_pels_per_metre));
  AppendLe32(out, static_cast<uint32_t>(h.y_pels_per_metre));
  AppendLe32(out, h.colours_used);
  AppendLe32(out, h.colours_important);
}

// Checks no values; ParseDibInfo does that for the decoders. From 12 bytes it gets size, width and
// height, and the rest keep their defaults.
BitmapInfoHeader ReadInfoHeader(std::span<const uint8_t> info) {
  BitmapInfoHeader h;
  auto u32 = [&](std::size_t at, uint32_t fallback) {
    return at + 4 <= info.size() ? ReadLe32(info.data() + at) : fallback;
  };
  auto u16 = [&](std::size_t at, uint16_t fallback) {
    return at + 2 <= info.size() ? ReadLe16(info.data() + at) : fallback;
  };
  h.size = u32(0, h.size);
  h.width = static_cast<int32_t>(u32(4, 0));
  h.height = static_cast<int32_t>(u32(8, 0));
  h.planes = u16(12, h.planes);
  h.bit_count = u16(14, h.bit_count);
  h.compression = u32(16, h.compression);
  h.image_size = u32(20, h.image_size);
  h.x_pels_per_metre = static_cast<int32_t>(u32(24, 0));
  h.y_pels_per_metre = static_cast<int32_t>(u32(28, 0));
  h.colours_used = u32(32, h.colours_used);
  h.colours_important = u32(36, h.colours_important);
  return h;
}

// The pixel offset lands at byte 10, where CheckBmpHead reads it.
void AppendFileHeader(std::vector<uint8_t>& out, uint32_t file_size, uint32_t pixel_offset) {
  out.push_back('B');
  out.push_back('M');
  AppendLe32(out, file_size);
  AppendLe32(out, 0);
  AppendLe32(out, pixel_offset);
}

// The caller must give padded rows in the order the sign of the height says, and a header that
// agrees with the table; nothing is compared here.
std::vector<uint8_t> EncodeBmp(const BitmapInfoHeader& info, std::span<const uint32_t> table,
                               std::span<const uint8_t> pixels) {
  const uint32_t offset = static_cast<uint32_t>(kFileHeaderSize + 40 + 4 * table.size());
  std::vector<uint8_t> out;
  out.reserve(offset + pixels.size());
  AppendFileHeader(out, offset + static_cast<uint32_t>(pixels.size()), offset);
  BitmapInfoHeader h = info;
  // The pixel offset above counts on a 40-byte header, so a different size in `info` is overruled.
  h.size = 40;
  AppendInfoHeader(out, h);
  for (uint32_t c : table) AppendLe32(out, c);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}
