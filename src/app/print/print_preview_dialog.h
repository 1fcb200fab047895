#pragma once
// Dialog 141 "印刷ﾌﾟﾚﾋﾞｭ": one page of the job at a time, drawn into a 1200 × 1700 picture
// and shown smoothly reduced to 0.4, with previous and next page buttons.

#include <QDialog>
#include <QImage>
#include <QPushButton>

#include "print/print_context.h"

// The page reduced to 0.4 (480 × 680) at (12, 30); on a screen too low for that (a school
// computer's 768 rows), smaller in the same proportions, so the whole page stays in view.
QRect PreviewPictureRect(int available_screen_height);

class CPrintPreviewDlg : public QDialog {
  Q_OBJECT
 public:
  // Renders page 1 at once; ctx.page_kinds says which pages the job has.
  CPrintPreviewDlg(PrintContext& ctx, const PrintSources& sources, QWidget* parent);

  int page_shown() const { return page_shown_; }
  bool more_pages_shown() const { return more_pages_shown_ != 0; }
  const QImage& page() const { return page_; }
  QPushButton* previousButton() const { return previous_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* closeButton() const { return close_; }
  // Where the reduced page sits in the client area.
  // Where the reduced page is shown.
  QRect PictureRect() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void ShowPage(int page);
  QRect picture_;
  void UpdateButtons();

  PrintContext& ctx_;
  const PrintSources& sources_;
  QImage page_;
  QImage reduced_;
  int more_pages_shown_ = 0;
  int page_shown_ = 1;
  QPushButton* close_;
  QPushButton* previous_;
  QPushButton* next_;
};

// Runs the preview of these kinds modally.
void ShowPrintPreview(QWidget* parent, PrintContext& ctx, const PrintSources& sources, int32_t kinds);
