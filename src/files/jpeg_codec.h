#pragma once
// JPEG pictures through libjpeg-turbo.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "files/dib.h"

// Where decoded rows go: `begin` gets the picture's size and says whether to go on; `row`
// gives the destination of picture row y (0 = top), `bytes_per_pixel` 3 (blue, green, red)
// or 4 (blue, green, red, 0xFF).
struct JpegSink {
  int bytes_per_pixel = 3;
  std::function<bool(int width, int height)> begin;
  std::function<uint8_t*(int y)> row;
};

// Decodes a baseline or progressive JPEG (colour, grayscale or CMYK). Refuses truncated or
// corrupt data and sides outside 1..16384 before anything is allocated, and files that
// would take the library more than 160 MB, more than 500 scans or scans over more than
// 64 Mi blocks in all; decoding stops where the data ends.
bool DecodeJpeg(std::span<const uint8_t> file, const JpegSink& sink, std::string* error = nullptr);
// The frame size from the headers up to the first scan, as DecodeJpeg reads them.
bool JpegPictureSize(std::span<const uint8_t> file, int& width, int& height);
// Into the decoded form: 24-bit bottom-up rows, depth 24; pictures PictureSizeAllowed refuses
// are refused.
bool DecodeJpeg(std::span<const uint8_t> file, DecodedPicture& out, std::string* error = nullptr);

// A JPEG file from bottom-up 24-bit rows of `row_bytes`. Empty on failure.
std::vector<uint8_t> EncodeJpeg(const uint8_t* pixels, int width, int height, std::size_t row_bytes,
                                int quality = 90);
