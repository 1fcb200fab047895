#pragma once
// Writing the preview picture to a file of the kind its extension names.

#include <QImage>
#include <filesystem>

enum class SaveResult;

// bmp and jpg/jpeg as 24 bits; gif, or 8 bits per pixel, as an 8-bit palette picture.
SaveResult WritePreviewPicture(const QImage& picture, const std::filesystem::path& file, int bits_per_pixel);
