#include "preview3d/picture_writer.h"

#include <QImageWriter>
#include <QString>
#include <algorithm>
#include <cctype>
#include <string>

#include "model/atomic_file.h"
#include "preview3d/preview_render.h"

namespace {

std::string LowerExtension(const std::filesystem::path& file) {
  std::string e = file.extension().string();
  if (!e.empty() && e[0] == '.') e.erase(0, 1);
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return e;
}

}  // namespace

SaveResult WritePreviewPicture(const QImage& picture, const std::filesystem::path& file, int bits_per_pixel) {
  const std::string ext = LowerExtension(file);
  const char* format = nullptr;
  QImage out;
  if (ext == "gif" || bits_per_pixel == 8) {
    format = "GIF";
    out = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  } else if (ext == "bmp") {
    format = "BMP";
    out = picture.convertToFormat(QImage::Format_RGB888);
  } else if (ext == "jpg" || ext == "jpeg") {
    format = "JPEG";
    out = picture.convertToFormat(QImage::Format_RGB888);
  } else if (ext == "png") {
    format = "PNG";
    out = picture.convertToFormat(QImage::Format_RGB888);
  } else {
    return SaveResult::unsupported_kind;
  }
  if (!QImageWriter::supportedImageFormats().contains(QByteArray(format).toLower()))
    return SaveResult::unsupported_kind;
  const bool ok = ReplaceFileAtomically(file, [&](const std::filesystem::path& temp) {
    QImageWriter writer(QString::fromStdString(temp.string()), format);
    if (std::string(format) == "JPEG") writer.setQuality(90);
    return writer.write(out);
  });
  return ok ? SaveResult::saved : SaveResult::write_failed;
}
