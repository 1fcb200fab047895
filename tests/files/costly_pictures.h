#pragma once
// Small picture files that claim much more than they hold: GIF images off a tiny screen,
// progressive JPEGs of end-of-band runs, markers before a frame.

#include <cstdint>
#include <vector>

#include "files/dib.h"
#include "files/gif_codec.h"
#include "files/little_endian.h"

inline void AppendBe16(std::vector<uint8_t>& b, int v) {
  b.push_back(uint8_t(v >> 8));
  b.push_back(uint8_t(v));
}

// A GIF with a screen of screen_w x screen_h and one image of image_w x image_h at (left, top)
// whose data is a single pixel (clear, index 0, end): the rest of the image is missing.
inline std::vector<uint8_t> TinyGif(int screen_w, int screen_h, int left, int top, int image_w, int image_h) {
  std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a'};
  AppendLe16(b, screen_w);
  AppendLe16(b, screen_h);
  b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});  // two-entry map
  b.push_back(0x2C);
  AppendLe16(b, left);
  AppendLe16(b, top);
  AppendLe16(b, image_w);
  AppendLe16(b, image_h);
  b.insert(b.end(), {0, 2, 2, 0x44, 0x01, 0, 0x3B});
  return b;
}

// A GIF of one colour, its data complete.
inline std::vector<uint8_t> PlainGif(int w, int h) {
  std::vector<uint8_t> pixels(std::size_t(RoundUp4(w)) * h, 1);
  std::vector<uint32_t> table(256, 0xFFFFFF);
  return EncodeGif(pixels.data(), w, h, std::size_t(RoundUp4(w)), std::span<const uint32_t, 256>(table.data(), 256));
}

// Bits into entropy-coded JPEG bytes (0xFF followed by a stuffed 0x00), padded with ones.
struct BitWriter {
  std::vector<uint8_t> bytes;
  uint32_t acc = 0;
  int n = 0;
  void Put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      acc = acc << 1 | ((value >> i) & 1);
      if (++n == 8) Flush();
    }
  }
  void Flush() {
    bytes.push_back(uint8_t(acc));
    if (uint8_t(acc) == 0xFF) bytes.push_back(0);
    acc = 0;
    n = 0;
  }
  std::vector<uint8_t> Finish() {
    while (n != 0) Put(1, 1);
    return bytes;
  }
};

// A progressive JPEG of w x h with `components`, whose scans are AC scans (no DC scan at all)
// made of end-of-band runs of 32767 blocks: a few bytes a scan cover the whole picture.
inline std::vector<uint8_t> EndOfBandJpeg(int w, int h, int components, int scans) {
  std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0};
  b.insert(b.end(), 64, 1);
  b.insert(b.end(), {0xFF, 0xC2});
  AppendBe16(b, 8 + 3 * components);
  b.push_back(8);
  AppendBe16(b, h);
  AppendBe16(b, w);
  b.push_back(uint8_t(components));
  for (int c = 0; c < components; ++c) b.insert(b.end(), {uint8_t(c + 1), 0x11, 0});
  // AC table 0: the one symbol 0xE0 (a run of 2^14 + 14 more bits of blocks), code "0".
  b.insert(b.end(), {0xFF, 0xC4, 0, 20, 0x10, 1});
  b.insert(b.end(), 15, 0);
  b.push_back(0xE0);
  const uint64_t blocks = uint64_t((w + 7) / 8) * ((h + 7) / 8);
  for (int s = 0; s < scans; ++s) {
    b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, uint8_t(s % components + 1), 0x00, 1, 63, 0});
    BitWriter bits;
    for (uint64_t covered = 0; covered < blocks; covered += 32767) bits.Put(0x3FFF, 15);  // the code "0", then 14 more bits
    const std::vector<uint8_t> data = bits.Finish();
    b.insert(b.end(), data.begin(), data.end());
  }
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

// 1001 empty comments before a baseline frame of w x h and a scan without data.
inline std::vector<uint8_t> MarkersBeforeFrame(int w, int h) {
  std::vector<uint8_t> b = {0xFF, 0xD8};
  for (int i = 0; i < 1001; ++i) b.insert(b.end(), {0xFF, 0xFE, 0, 2});
  b.insert(b.end(), {0xFF, 0xC0, 0, 11, 8});
  AppendBe16(b, h);
  AppendBe16(b, w);
  b.insert(b.end(), {1, 1, 0x11, 0});
  b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 63, 0, 0xFF, 0xD9});  // a scan without data
  return b;
}

