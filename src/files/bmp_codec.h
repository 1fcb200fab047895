#pragma once
// BMP files and packed device-independent pictures (an information header, colour masks or
// table, pixels — the clipboard's form). Read are the 12-byte core header of the oldest files
// (3-byte table entries) and the 40-, 52-, 56-, 108- and 124-byte headers; bottom-up and
// top-down rows; uncompressed pixels, bit fields at 16 and 32 bits and run-length coding at 8
// and 4 bits. The readers check everything they read and refuse what they cannot show: a
// wrong mark, unknown header sizes, pictures PictureSizeAllowed refuses, bit counts other
// than 1, 4, 8, 16, 24, 32, other compressions, tables or pixels outside the data.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "files/dib.h"

inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr uint32_t kBiRgb = 0;
inline constexpr uint32_t kBiRle8 = 1;
inline constexpr uint32_t kBiRle4 = 2;
inline constexpr uint32_t kBiBitfields = 3;
// The size of the core header older programs write (16-bit sizes, no compression).
inline constexpr uint32_t kCoreHeaderSize = 12;

// The 40-byte information header of BMP files and packed pictures.
struct BitmapInfoHeader {
  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 1;
  uint16_t bit_count = 0;
  uint32_t compression = kBiRgb;
  uint32_t image_size = 0;
  int32_t x_pels_per_metre = 0;
  int32_t y_pels_per_metre = 0;
  uint32_t colours_used = 0;
  uint32_t colours_important = 0;
};

// What an information header says about the pixels that follow it.
struct DibLayout {
  int width = 0;
  int height = 0;          // always positive
  bool top_down = false;   // a negative height in the header
  int bits = 0;
  uint32_t compression = kBiRgb;
  uint32_t masks[3] = {};  // red, green, blue for 16 and 32 bits
  std::size_t table_offset = 0;  // from the start of the information header
  int table_entries = 0;         // colours in the table (8 bits or fewer)
  int entry_size = 4;            // bytes of one table entry: 3 after a core header
  std::size_t table_end = 0;     // first byte after header, masks and table
  std::size_t stride = 0;
  std::size_t compressed_size = 0;  // the header's pixel byte count (run-length coded only)
  bool shift_channels = false;      // channels under 8 bits only shifted up (packed pictures)
  bool run_length() const { return compression == kBiRle8 || compression == kBiRle4; }
  // Bytes the pixels take: the full rows, or for run-length codes the least there can be.
  std::size_t pixel_bytes() const { return run_length() ? 2 : stride * static_cast<std::size_t>(height); }
};

// Reads and checks the information header at `info` (with `available` bytes behind it).
bool ParseDibInfo(const uint8_t* info, std::size_t available, DibLayout& layout, std::string& error);
// The colour table that follows the header (table_entries values, 0x00RRGGBB).
std::vector<uint32_t> ReadDibTable(const uint8_t* info, const DibLayout& layout);
// Turns the stored pixels (layout.pixel_bytes() or, run-length coded, all the bytes there
// are) into the decoded form (8-bit indices for 8 bits or fewer, bottom-up 24-bit otherwise).
// False for run-length codes that end too early.
bool ConvertDibPixels(const DibLayout& layout, std::span<const uint8_t> pixels, DecodedPicture& out);

// A whole BMP file in memory / on disk. `error` says why a file was refused.
bool DecodeBmp(std::span<const uint8_t> file, DecodedPicture& out, std::string* error = nullptr);
bool ReadBmpFile(const std::filesystem::path& path, DecodedPicture& out, std::string* error = nullptr);

// A packed picture (header, masks or table, pixels) of `block` bytes. Channels of fewer than
// 8 bits are shifted up (5 bits v become v * 8). 16-bit pictures come out at 24 bits and RoundUp4(width) wide, the columns beyond the picture black.
bool DecodePackedDib(std::span<const uint8_t> block, DecodedPicture& out,
                     std::string* error = nullptr);

// The 40-byte header as bytes, and read back from bytes: the fields past the end of `info`
// keep their defaults (a probe reads the size from the first 12 bytes).
void AppendInfoHeader(std::vector<uint8_t>& out, const BitmapInfoHeader& h);
BitmapInfoHeader ReadInfoHeader(std::span<const uint8_t> info);
// The 14-byte file header in front of a BMP file's information header.
void AppendFileHeader(std::vector<uint8_t>& out, uint32_t file_size, uint32_t pixel_offset);
// A BMP file: file header, `info`, colour table, pixels as given.
std::vector<uint8_t> EncodeBmp(const BitmapInfoHeader& info, std::span<const uint32_t> table,
                               std::span<const uint8_t> pixels);
