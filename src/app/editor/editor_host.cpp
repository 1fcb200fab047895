/*
 * Answers the editor's questions with Qt dialogs and moves pictures between the editor and the
 * system clipboard. A packed picture here is a bitmap info header, its colour table or masks, and
 * the pixels, with no file header. Going out, it is offered in several forms at once; coming in,
 * the packed form is taken unchanged, while other images are flattened to 24 bits. Messages and
 * the remaining file questions pass on to base_, which is held by reference and must outlive this
 * object.
 */
#include "app/editor/editor_host.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QTimer>

#include "app/editor/editor_font_dialog.h"
#include "app/editor/editor_monochrome_dialog.h"
#include "app/editor/editor_text_dialog.h"
#include "app/shell/qt_host.h"
#include "editor/clipboard_picture.h"
#include "editor/picture_import.h"
#include "files/bmp_codec.h"
#include "model/string_table.h"
#include "raster/qimage_bridge.h"

namespace {

// The picture dialog: a file dialog with the chosen picture shown beside the list.
std::filesystem::path AskPictureFile(const FileDialogRequest& r, QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setObjectName("pictureFileDialog");
  dialog.setWindowTitle("開く");
  // The preview is put into the dialog's own layout, which only Qt's dialog has; a native one
  // could not take it.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(QtNameFilters(r.filter));
  if (!r.initial.empty()) dialog.setDirectory(QString::fromStdString(r.initial.string()));
  auto* preview = new QLabel(&dialog);
  preview->setObjectName("picturePreview");
  preview->setFixedSize(160, 160);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameShape(QFrame::StyledPanel);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(preview, 1, grid->columnCount(), 3, 1);
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
    // In full colour first, so thin black lines of a 1-bit design scale to gray, not dots.
    QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    preview->setPixmap(image.isNull() ? QPixmap()
                                      : QPixmap::fromImage(image.scaled(
                                            preview->size(), Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation)));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace

// Puts a file header before the unchanged packed bytes. Input shorter than an info header gives an
// empty result.
std::vector<uint8_t> BmpFileOfPackedPicture(const std::vector<uint8_t>& packed) {
  if (packed.size() < kPackedHeaderBytes) return {};
  const BitmapInfoHeader info = ReadInfoHeader(packed);
  const uint32_t bits = info.bit_count;
  // Up to 8 bits, a count of 0 in the header means the full table: 2 entries for 1 bit, 256 for 8.
  // Above 8 bits no table is counted.
  uint32_t colours = bits <= 8 ? (info.colours_used ? info.colours_used : 1u << bits) : 0;
  if (info.compression == kBiBitfields) colours = 3;  // the bit-field masks
  // Where the pixels begin, at 4 bytes for each colour or mask. With a 40-byte info header, a
  // 1-bit picture with a full table gives 14 + 40 + 8 = 62, and a 24-bit one without masks gives
  // 54.
  const uint32_t offset = kBmpFileHeaderSize + info.size + colours * 4;
  std::vector<uint8_t> file;
  AppendFileHeader(file, static_cast<uint32_t>(kBmpFileHeaderSize + packed.size()), offset);
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

std::vector<uint8_t> PackedPictureOfImage(const QImage& image) {
  if (image.isNull()) return {};
  if (image.width() > kMaxImportSide || image.height() > kMaxImportSide) {
    // Too large to place: only the header, which tells the import its size to refuse.
    BitmapInfoHeader info;
    info.width = image.width();
    info.height = image.height();
    info.bit_count = 24;
    std::vector<uint8_t> header;
    AppendInfoHeader(header, info);
    return header;
  }
  Surface s;
  // Transparent parts of another program's picture count as white.
  QImage opaque(image.size(), QImage::Format_RGB32);
  opaque.fill(Qt::white);
  {
    // The painter ends with this block, so drawing is finished before the surface is made from the
    // image.
    QPainter p(&opaque);
    p.drawImage(0, 0, image);
  }
  if (!SurfaceFromImage(s, opaque)) return {};
  return PackedPicture24(s);
}

QtEditorHost::QtEditorHost(Host& base, std::function<void()> repaint)
    : base_(base), repaint_(std::move(repaint)) {}

MessageAnswer QtEditorHost::ShowMessage(int id, MessageButtons buttons) {
  return base_.ShowMessage(id, buttons);
}

// Only opening a bmp gets the dialog with a preview; saving, and opening other types, goes to the
// base host.
std::filesystem::path QtEditorHost::AskFile(const FileDialogRequest& r) {
  if (!r.save && r.default_extension == "bmp") return AskPictureFile(r, parent_);
  return base_.AskFile(r);
}

MessageAnswer QtEditorHost::ShowText(const std::string& text, MessageButtons buttons) {
  return base_.ShowText(text, buttons);
}

// False means no clipboard or too little data. A picture Qt cannot decode still goes out as packed
// bytes and as BMP bytes, just without the ready-made image, and counts as success.
bool QtEditorHost::PutClipboardPicture(const std::vector<uint8_t>& packed) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard || packed.size() < kPackedHeaderBytes) return false;
  const std::vector<uint8_t> bmp = BmpFileOfPackedPicture(packed);
  const QImage image = QImage::fromData(bmp.data(), static_cast<int>(bmp.size()), "BMP");
  auto* data = new QMimeData;
  data->setData(kPackedPictureMime,
                QByteArray(reinterpret_cast<const char*>(packed.data()), static_cast<int>(packed.size())));
  data->setData("image/bmp", QByteArray(reinterpret_cast<const char*>(bmp.data()), static_cast<int>(bmp.size())));
  if (!image.isNull()) data->setImageData(image);
  // The clipboard takes ownership of data.
  clipboard->setMimeData(data);
  return true;
}

std::vector<uint8_t> QtEditorHost::TakeClipboardPicture() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (!data) return {};
  // Our own format is tried first because PutClipboardPicture() offers an ordinary image beside
  // it: taking that one would turn a 1-bit picture into a 24-bit one.
  if (data->hasFormat(kPackedPictureMime)) {
    QByteArray bytes = data->data(kPackedPictureMime);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  if (data->hasImage()) return PackedPictureOfImage(qvariant_cast<QImage>(data->imageData()));
  for (const QString& format : data->formats()) {
    if (!format.startsWith("image/")) continue;
    QByteArray bytes = data->data(format);
    QImage image = QImage::fromData(bytes);
    if (!image.isNull()) return PackedPictureOfImage(image);
  }
  return {};
}

// text and vertical are written only on OK. font goes to the dialog by reference, so a change made
// there reaches the caller's font directly, whichever way the dialog closes.
bool QtEditorHost::AskTextInput(std::string& text, bool& vertical, TextLogFont& font) {
  CTextInputDlg dialog(font, *this, parent_);
  dialog.SetVertical(vertical);
  if (dialog.exec() != QDialog::Accepted) return false;
  text = dialog.text();
  vertical = dialog.vertical();
  return true;
}

bool QtEditorHost::AskFont(TextLogFont& font, uint32_t& colour) {
  return AskTextFont(font, colour, parent_);
}

// True when the user accepts the conversion; No or closing the dialog gives false. The control
// changes while the dialog is open, and the answer does not undo that.
bool QtEditorHost::RunMonochromeDialog(MonochromeControl& control) {
  CMonochromeDlg dialog(control, repaint_, parent_);
  const bool yes = dialog.exec() == QDialog::Accepted;
  // The caller lets go of the preview next; the canvas shows the board again as soon as
  // events run, even under a message box that follows at once.
  if (repaint_) QTimer::singleShot(0, qApp, repaint_);
  return yes;
}
