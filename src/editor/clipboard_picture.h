#pragma once
// The picture a copy or cut puts on the clipboard: a packed device-independent picture, a
// 40-byte header followed by bottom-up 24-bit rows (blue, green, red; rows padded to 4 bytes).

#include <cstdint>
#include <vector>

#include "raster/surface.h"

inline constexpr std::size_t kPackedHeaderBytes = 40;

// The whole surface as a packed 24-bit picture.
std::vector<std::uint8_t> PackedPicture24(const Surface& picture);
