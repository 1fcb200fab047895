/*
 * Converts between a surface's 32-bit pixel words and padded picture rows at six depths. Both copy
 * functions first get the needed size from DibImageBytes, where 0 means failure, so no pixel is
 * touched until depth, size and buffer length have passed. Each pixel then goes through an index
 * helper or an RGB helper, chosen by depth. Reading at 8 bits or less also uses an IndexMapper
 * that lives for one call and turns colours into palette indices.
 */
#include "raster/pixel_buffers.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cstdlib>

namespace {

// The switches below rely on this list: their default case stands for 8 bits in the index helpers
// and 32 bits in the RGB ones.
bool SupportedDepth(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Maps pixel words to palette indices, remembering the colours it has already met so that
// a picture of few colours costs one search per colour.
class IndexMapper {
 public:
  IndexMapper(const ColourTable& entries, int count) : entries_(entries), count_(count) {}

  std::uint8_t operator()(std::uint32_t word) {
    const std::uint32_t colour = word & 0x00FFFFFFu;
    if (colour == last_colour_) return last_index_;
    // Swapping keeps both colours at hand, so a run A, B, A, B is answered without probing the
    // table.
    if (colour == previous_colour_) {
      std::swap(last_colour_, previous_colour_);
      std::swap(last_index_, previous_index_);
      return last_index_;
    }
    // Linear probing. Slots are emptied only all together by Reset, so meeting an unused one
    // proves the colour is not stored. At most 2048 of the 4096 slots are in use, so the loop
    // ends.
    std::size_t slot = Hash(colour);
    for (;;) {
      Slot& s = slots_[slot];
      if (!s.used) {
        const auto index = static_cast<std::uint8_t>(NearestPaletteIndex(entries_, count_, colour));
        // A table half full is emptied before it fills up; the colour just found is
        // remembered in the fresh table.
        if (used_ + 1 > kSlots / 2) {
          Reset();
          slot = Hash(colour);
        }
        Slot& fresh = slots_[slot];
        fresh.used = true;
        fresh.colour = colour;
        fresh.index = index;
        ++used_;
        return Remember(colour, index);
      }
      if (s.colour == colour) return Remember(colour, s.index);
      slot = (slot + 1) & (kSlots - 1);
    }
  }

 private:
  static constexpr std::size_t kSlots = 4096;
  struct Slot {
    std::uint32_t colour = 0;
    std::uint8_t index = 0;
    bool used = false;
  };
  // The shift leaves the top 12 bits of the 32-bit product, 0 to 4095, which matches kSlots; a
  // larger kSlots needs a smaller shift.
  static std::size_t Hash(std::uint32_t c) { return (c * 2654435761u) >> 20 & (kSlots - 1); }
  std::uint8_t Remember(std::uint32_t colour, std::uint8_t index) {
    previous_colour_ = last_colour_;
    previous_index_ = last_index_;
    last_colour_ = colour;
    last_index_ = index;
    return index;
  }
  void Reset() {
    slots_.fill(Slot{});
    used_ = 0;
  }

  // Held by reference: the table must outlive the mapper and stay unchanged, since remembered
  // indices are not searched again.
  const ColourTable& entries_;
  int count_;
  std::array<Slot, kSlots> slots_{};
  std::size_t used_ = 0;
  // The two colours met last (line drawings alternate between two).
  std::uint32_t last_colour_ = 0xFFFFFFFFu;
  std::uint8_t last_index_ = 0;
  // 0xFFFFFFFF cannot equal a colour masked to 24 bits, so an unfilled pair never matches.
  std::uint32_t previous_colour_ = 0xFFFFFFFFu;
  std::uint8_t previous_index_ = 0;
};

void PutIndex(std::uint8_t* row, std::int32_t x, int bits, std::uint8_t index) {
  switch (bits) {
    case 1: {
      // The leftmost pixel is the highest bit: x = 10 gives byte 1 and mask 0x20.
      const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (x & 7));
      if (index & 1) row[x >> 3] |= mask; else row[x >> 3] &= static_cast<std::uint8_t>(~mask);
      break;
    }
    case 4: {
      std::uint8_t& b = row[x >> 1];
      if (x & 1) b = static_cast<std::uint8_t>((b & 0xF0) | (index & 0x0F));
      else b = static_cast<std::uint8_t>((b & 0x0F) | (index & 0x0F) << 4);
      break;
    }
    default: row[x] = index; break;
  }
}

std::uint8_t GetIndex(const std::uint8_t* row, std::int32_t x, int bits) {
  switch (bits) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    default: return row[x];
  }
}

void PutRgb(std::uint8_t* row, std::int32_t x, int bits, std::uint32_t word) {
  const std::uint8_t r = static_cast<std::uint8_t>(word >> 16);
  const std::uint8_t g = static_cast<std::uint8_t>(word >> 8);
  const std::uint8_t b = static_cast<std::uint8_t>(word);
  switch (bits) {
    case 16: {
      // Each channel loses its low 3 bits: red 255, green 128, blue 0 become 31, 16, 0, the word
      // 0x7E00, stored low byte first.
      const std::uint16_t v =
          static_cast<std::uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
      row[2 * x] = static_cast<std::uint8_t>(v);
      row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
      break;
    }
    case 24:
      row[3 * x] = b;
      row[3 * x + 1] = g;
      row[3 * x + 2] = r;
      break;
    default:
      row[4 * x] = b;
      row[4 * x + 1] = g;
      row[4 * x + 2] = r;
      row[4 * x + 3] = 0;
      break;
  }
}

std::uint32_t GetRgb(const std::uint8_t* row, std::int32_t x, int bits) {
  switch (bits) {
    case 16: {
      const unsigned v = row[2 * x] | row[2 * x + 1] << 8;
      // 5-bit channels widened so that 31 becomes 255.
      const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      return 0xFF000000u | (r << 3 | r >> 2) << 16 | (g << 3 | g >> 2) << 8 | (b << 3 | b >> 2);
    }
    case 24:
      return 0xFF000000u | static_cast<std::uint32_t>(row[3 * x + 2]) << 16 |
             static_cast<std::uint32_t>(row[3 * x + 1]) << 8 | row[3 * x];
    default:
      return 0xFF000000u | static_cast<std::uint32_t>(row[4 * x + 2]) << 16 |
             static_cast<std::uint32_t>(row[4 * x + 1]) << 8 | row[4 * x];
  }
}

}  // namespace

std::size_t DibRowBytes(std::int32_t width, int bits) {
  if (width <= 0 || !SupportedDepth(bits)) return 0;
  // Rounds up to whole 32-bit units: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8 units,
  // 32 bytes.
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

std::size_t DibImageBytes(std::int32_t width, std::int32_t height, int bits) {
  if (height == 0 || std::abs(static_cast<long>(height)) > kMaxSurfaceSide ||
      width > kMaxSurfaceSide)
    return 0;
  // A width of 0 or less, or an unsupported depth, makes DibRowBytes 0 and with it the product.
  return DibRowBytes(width, bits) * static_cast<std::size_t>(std::abs(static_cast<long>(height)));
}

bool ReadIndexPixels(const Surface& surface, std::span<std::uint8_t> buffer, int bits,
                     std::int32_t width, std::int32_t height) {
  const std::size_t need = DibImageBytes(width, height, bits);
  if (IsEmptySurface(surface) || need == 0 || buffer.size() < need) return false;
  const std::size_t stride = DibRowBytes(width, bits);
  const std::int32_t rows = std::abs(height);
  const bool top_down = height < 0;
  const ColourTable& entries = surface.has_palette ? surface.palette : DefaultColourTable();
  // At 4 bits the search sees 16 entries. Above 8 bits the count is 0 and the mapper is never
  // called.
  IndexMapper map(entries, bits <= 8 ? 1 << bits : 0);
  const std::uint32_t black = PixelWord(RGB(0, 0, 0));
  for (std::int32_t y = 0; y < rows; ++y) {
    std::uint8_t* row = buffer.data() + stride * static_cast<std::size_t>(top_down ? y : rows - 1 - y);
    // Gives the padding bytes and any unused bits of the last byte a fixed value, as the loops
    // below write only the row's own pixels.
    std::fill(row, row + stride, std::uint8_t{0});
    const std::uint32_t* src =
        y < surface.height ? surface.pixels.data() + static_cast<std::size_t>(y) * surface.width
                           : nullptr;
    // Below the surface src is null and visible is 0, so src is never read there.
    const std::int32_t visible = src ? std::min(width, surface.width) : 0;
    if (bits == 8) {
      for (std::int32_t x = 0; x < visible; ++x) row[x] = map(src[x]);
      // Black is looked up like any other colour, because index 0 need not be black in the
      // palette.
      for (std::int32_t x = visible; x < width; ++x) row[x] = map(black);
      continue;
    }
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint32_t word = x < visible ? src[x] : black;
      if (bits <= 8) PutIndex(row, x, bits, map(word));
      else PutRgb(row, x, bits, word);
    }
  }
  return true;
}

std::int32_t WriteIndexPixels(Surface& surface, std::span<const std::uint8_t> buffer, int bits,
                              std::int32_t width, std::int32_t height) {
  const std::size_t need = DibImageBytes(width, height, bits);
  if (IsEmptySurface(surface) || need == 0 || buffer.size() < need) return 0;
  const std::size_t stride = DibRowBytes(width, bits);
  const std::int32_t rows = std::abs(height);
  const bool top_down = height < 0;
  // Cutting the area to both the clip and the buffer's size keeps the loops from reading past the
  // buffer's rows and columns.
  const Rect area = IntersectRect(DrawableRect(surface), Rect{0, 0, width, rows});
  const ColourTable& entries = surface.has_palette ? surface.palette : DefaultColourTable();
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    const std::uint8_t* row =
        buffer.data() + stride * static_cast<std::size_t>(top_down ? y : rows - 1 - y);
    std::uint32_t* dst = surface.pixels.data() + static_cast<std::size_t>(y) * surface.width;
    for (std::int32_t x = area.left; x < area.right; ++x) {
      dst[x] = bits <= 8 ? 0xFF000000u | entries[GetIndex(row, x, bits)] : GetRgb(row, x, bits);
    }
  }
  // The full row count, even when the clip left rows out, so 0 is left to mean failure.
  return rows;
}
