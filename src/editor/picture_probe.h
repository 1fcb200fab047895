#pragma once
// The pixel size a picture file or a packed picture says it has, read from its first bytes,
// so that a huge picture is refused before any pixel is decoded.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "editor/editor_state.h"

// Width and height from the header of a BMP, GIF or JPEG file (the kind told by the name,
// as the readers do): the size the reader would give the picture, a GIF's from its first
// image descriptor, a JPEG's from its frame. nullopt when the headers cannot be read or the
// reader would refuse them (too large for any reader among them).
std::optional<Size> ProbePictureFile(const std::filesystem::path& path);
// Width and height from a packed picture's information header: the size the packed reader
// gives it (a 16-bit picture's width rounded up to whole 4-pixel groups).
std::optional<Size> ProbePackedPicture(std::span<const uint8_t> block);
