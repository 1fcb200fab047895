#pragma once
// GIF pictures through giflib: the first image of a file as 8-bit indices, and one 8-bit
// image written with a 256-entry colour map.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/dib.h"

// Decodes the first image, at its offset from the top-left corner (the area the offset
// leaves is the background index). `out` gets indices in bottom-up rows of RoundUp4(width) bytes, the colour map of
// the image (its own or the file's) and depth = that map's bits per pixel (1-8). Refuses
// truncated or corrupt data, pictures without a colour map and pictures PictureSizeAllowed
// refuses (from the image descriptor, before anything is allocated).
bool DecodeGif(std::span<const uint8_t> file, DecodedPicture& out, std::string* error = nullptr);

// The size DecodeGif gives the picture, from the records up to the first image descriptor;
// false where DecodeGif refuses the file before its pixels.
bool GifPictureSize(std::span<const uint8_t> file, int& width, int& height);

// A GIF of one image from 8-bit indices in bottom-up rows of `row_bytes`, with the 256
// colours of `table` (0x00RRGGBB). Empty on failure.
std::vector<uint8_t> EncodeGif(const uint8_t* pixels, int width, int height, std::size_t row_bytes,
                               std::span<const uint32_t, 256> table);
