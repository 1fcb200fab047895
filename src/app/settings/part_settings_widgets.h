#pragma once
// The two controls of the settings dialogs that Qt has no exact match for: the owner-drawn
// colour button and the bare up-down control beside the corner size.

#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "preview3d/grain_sheet.h"

// "色表示": paints the part's grain cell or colour into its top-left 46 x 28 pixels.
class PartColourButton : public QPushButton {
  Q_OBJECT
 public:
  explicit PartColourButton(QWidget* parent);
  // What to show; the sheet is the program's one grain sample sheet (may be empty).
  void SetSwatch(const GrainSheet* sheet, int grain, uint32_t colour);
  int grain() const { return grain_; }
  uint32_t colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const GrainSheet* sheet_ = nullptr;
  int grain_ = 0;
  uint32_t colour_ = 0;
};

// An up-down control: the upper arrow steps by +1, the lower by -1 (the natural direction:
// up makes the value larger). Holding an arrow repeats.
class PartSpinButtons : public QWidget {
  Q_OBJECT
 public:
  explicit PartSpinButtons(QWidget* parent);
  QToolButton* up() const { return up_; }
  QToolButton* down() const { return down_; }

 signals:
  void stepped(int delta);

 protected:
  void resizeEvent(QResizeEvent*) override;
  void wheelEvent(QWheelEvent*) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};
