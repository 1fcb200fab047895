#pragma once
// Which codec a picture file goes through, told by the end of its name.

#include <cstdint>
#include <filesystem>
#include <vector>

enum class PictureKind { bmp, gif, jpeg };

// ".jpg"/".jpeg" (any case) is JPEG, ".gif" GIF; every other name, one without an extension
// too, is read and written as BMP.
PictureKind PictureKindOf(const std::filesystem::path& name);

// The whole file, refused when it cannot be opened or is larger than `max_bytes`.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                   uint64_t max_bytes = uint64_t{1} << 30);
