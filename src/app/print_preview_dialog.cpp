/*
 * Previews a print job in a modal window of fixed size, whatever the height of the screen. Each
 * page change runs through ShowPage, which renders the full-size image, scales it down into a
 * second one and then updates the buttons and the window. The context and sources are held by
 * reference, so both must outlive the dialog.
 */
#include "app/print_preview_dialog.h"

#include <QPainter>

#include "app/dialog_units.h"
#include "model/string_table.h"
#include "print/print_job.h"

CPrintPreviewDlg::CPrintPreviewDlg(PrintContext& ctx, const PrintSources& sources, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      sources_(sources),
      close_(new QPushButton(QStringLiteral("閉じる"), this)),
      previous_(new QPushButton(QStringLiteral("前ページ"), this)),
      next_(new QPushButton(QStringLiteral("次ページ"), this)) {
  setObjectName(QStringLiteral("dialog141"));
  setWindowTitle(QString::fromStdString(ResourceString("dialog.141")));
  // Comes before the units are measured: DialogUnitsOf reads this font, and the window and button
  // sizes follow from it.
  setFont(DialogFont());
  const DialogUnits u = DialogUnitsOf(font());
  // The page needs 12 + 480 + 12 across and 30 + 680 + 12 down, whatever the font.
  setFixedSize(std::max(u.X(287), 504), std::max(u.Y(479), 722));
  const int bw = u.X(50), bh = u.Y(14), top = 4;
  close_->setGeometry(12, top, bw, bh);
  // Each button starts 12 pixels after the one before. With bw at 75 the three stand at 12, 99 and
  // 186.
  previous_->setGeometry(12 + bw + 12, top, bw, bh);
  next_->setGeometry(12 + 2 * (bw + 12), top, bw, bh);
  close_->setAutoDefault(false);
  previous_->setAutoDefault(false);
  next_->setAutoDefault(false);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  connect(previous_, &QPushButton::clicked, this, [this] { ShowPage(page_shown_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { ShowPage(page_shown_ + 1); });
  // The image must exist before ShowPage(1), which draws into it.
  page_ = QImage(kPreviewPageWidth, kPreviewPageHeight, QImage::Format_RGB32);
  ShowPage(1);
}

void CPrintPreviewDlg::ShowPage(int page) {
  if (page < 1) return;
  page_shown_ = page;
  more_pages_shown_ = RenderPreviewPage(page_, ctx_, sources_, page_shown_);
  // A smooth reduction to 0.4 in both directions.
  reduced_ = page_.scaled(PictureRect().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  UpdateButtons();
  // Only queues a repaint; paintEvent then draws the copy that ShowPage has just reduced.
  update();
}

void CPrintPreviewDlg::UpdateButtons() {
  next_->setEnabled(more_pages_shown_ != 0);
  // Page 1 has no page before it, so ShowPage is not asked for page 0 from this button.
  previous_->setEnabled(page_shown_ > 1);
}

void CPrintPreviewDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(PictureRect().topLeft(), reduced_);
}

void ShowPrintPreview(QWidget* parent, PrintContext& ctx, const PrintSources& sources, int32_t kinds) {
  ctx.page_kinds = kinds;
  CPrintPreviewDlg dialog(ctx, sources, parent);
  dialog.exec();
}
