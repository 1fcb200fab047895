#pragma once
// Writing the 3D preview picture to a file: BMP or JPEG at 24 bits, GIF at 8 bits, always
// through a temporary file renamed over the target.

#include <QImage>
#include <filesystem>

bool SavePictureFile(const QImage& picture, const std::filesystem::path& path, int bits_per_pixel);
