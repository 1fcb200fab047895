/*
 * Writes a picture as GIF when 8 bits per pixel are asked for, and otherwise as JPEG or BMP by the
 * target's extension. The encoding runs inside the callback of ReplaceFileAtomically, which hands
 * it a temporary path and takes its success flag.
 */
#include "app/preview_export.h"

#include <gif_lib.h>

#include <QImageWriter>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "model/atomic_file.h"

namespace fs = std::filesystem;

namespace {

bool WriteGif(const QImage& picture, const fs::path& path) {
  QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  QList<QRgb> table = indexed.colorTable();
  // The map always has 256 entries, matching the 8-bit depth below; a picture with 40 colours
  // leaves entries 40 to 255 black.
  std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
  for (int i = 0; i < table.size() && i < 256; ++i)
    colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(qRed(table[i])),
                                            static_cast<GifByteType>(qGreen(table[i])),
                                            static_cast<GifByteType>(qBlue(table[i]))};
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (!gif) return false;
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  bool ok = map && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < indexed.height(); ++y)
    ok = EGifPutLine(gif, const_cast<GifByteType*>(indexed.constScanLine(y)), indexed.width()) == GIF_OK;
  if (map) GifFreeMapObject(map);
  // The close comes before the test of ok, so the GIF handle is released even when an earlier step
  // failed.
  return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

}  // namespace

bool SavePictureFile(const QImage& picture, const fs::path& path, int bits_per_pixel) {
  if (picture.isNull() || path.empty()) return false;
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ReplaceFileAtomically(path, [&](const fs::path& temp) {
    if (bits_per_pixel == 8) return WriteGif(picture, temp);
    // Taken from the target's name, not the temporary one: "a.JPG" was lowered to ".jpg" and gives
    // JPEG.
    const char* format = (ext == ".jpg" || ext == ".jpeg") ? "JPEG" : "BMP";
    QImageWriter writer(QString::fromStdString(temp.string()), format);
    if (std::string(format) == "JPEG") writer.setQuality(90);
    return writer.write(picture.convertToFormat(QImage::Format_RGB888));
  });
}
