/*
 * Shows a print job on screen, one page at a time, in a modal window sized to the screen. The
 * constructor fixes the picture's rectangle and creates the full-size image before it asks for
 * page 1, since ShowPage needs both. ShowPage renders into that image, keeps a reduced copy for
 * paintEvent and sets the buttons from the result, so a repaint never renders the page again.
 */
#include "app/print/print_preview_dialog.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "app/shell/dialog_units.h"
#include "model/string_table.h"
#include "print/print_job.h"

QRect PreviewPictureRect(int available_screen_height) {
  // The window's frame and title take about 40 rows beyond the dialog's own 30 + 12.
  constexpr int kAround = 30 + 12 + 40, kMinHeight = 340;
  int height = 680;
  // An available height of 0 means no screen is known and keeps the full 680. With 728 rows, 728 -
  // 82 gives a height of 646 and a width of 646 * 1200 / 1700 = 456. The full size needs at least
  // 762 rows, and very low screens stop at 340.
  if (available_screen_height > 0 && available_screen_height - kAround < height)
    height = std::max(kMinHeight, available_screen_height - kAround);
  return QRect(12, 30, height * 1200 / 1700, height);
}

CPrintPreviewDlg::CPrintPreviewDlg(PrintContext& ctx, const PrintSources& sources, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      sources_(sources),
      close_(new QPushButton(QStringLiteral("閉じる"), this)),
      previous_(new QPushButton(QStringLiteral("前ページ"), this)),
      next_(new QPushButton(QStringLiteral("次ページ"), this)) {
  setObjectName(QStringLiteral("printPreviewDialog"));
  setWindowTitle(QString::fromStdString(ResourceString("dialog.141")));
  setFont(DialogFont());
  const DialogUnits u = DialogUnitsOf(font());
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  // QRect::right() is left + width - 1, so the + 13 below leaves 12 free pixels: a picture 456
  // wide ends at 467, and 480 is 12 + 456 + 12.
  picture_ = PreviewPictureRect(screen ? screen->availableGeometry().height() : 0);
  // The page needs 12 + its width + 12 across and 30 + its height + 12 down, whatever the font.
  if (picture_.height() == 680)
    setFixedSize(std::max(u.X(287), 504), std::max(u.Y(479), 722));
  else
    setFixedSize(std::max(u.X(162) + 36, picture_.right() + 13), picture_.bottom() + 13);
  const int bw = u.X(50), bh = u.Y(14), top = 4;
  close_->setGeometry(12, top, bw, bh);
  previous_->setGeometry(12 + bw + 12, top, bw, bh);
  next_->setGeometry(12 + 2 * (bw + 12), top, bw, bh);
  // Push buttons in a QDialog are auto-default, so without these calls Enter could press one of
  // them.
  close_->setAutoDefault(false);
  previous_->setAutoDefault(false);
  next_->setAutoDefault(false);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  connect(previous_, &QPushButton::clicked, this, [this] { ShowPage(page_shown_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { ShowPage(page_shown_ + 1); });
  page_ = QImage(kPreviewPageWidth, kPreviewPageHeight, QImage::Format_RGB32);
  ShowPage(1);
}

void CPrintPreviewDlg::ShowPage(int page) {
  // Only the lower end is checked here. The upper end rests on UpdateButtons, which disables the
  // next button when no page follows.
  if (page < 1) return;
  page_shown_ = page;
  more_pages_shown_ = RenderPreviewPage(page_, ctx_, sources_, page_shown_);
  // A smooth reduction to 0.4 in both directions.
  reduced_ = page_.scaled(PictureRect().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  UpdateButtons();
  update();
}

void CPrintPreviewDlg::UpdateButtons() {
  next_->setEnabled(more_pages_shown_ != 0);
  previous_->setEnabled(page_shown_ > 1);
}

void CPrintPreviewDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(PictureRect().topLeft(), reduced_);
}

void ShowPrintPreview(QWidget* parent, PrintContext& ctx, const PrintSources& sources, int32_t kinds) {
  // Set before the dialog is built, because its constructor already renders. The value stays in
  // the caller's context after the dialog closes.
  ctx.page_kinds = kinds;
  CPrintPreviewDlg dialog(ctx, sources, parent);
  dialog.exec();
}
