#pragma once
// Writing the preview picture to a file of the kind its extension names.

#include <QImage>
#include <filesystem>

enum class SaveResult { saved, write_failed, no_picture };

// By the name's end: JPEG (.jpg, .jpeg) at 24 bits, GIF as 8-bit indices, PNG (for the
// command line) at 24 bits, and BMP for every other name, 24 bits or, for bits_per_pixel
// 8, 8-bit indices. Written through a temporary file renamed over the target.
SaveResult WritePreviewPicture(const QImage& picture, const std::filesystem::path& file, int bits_per_pixel);
