#pragma once
// The controls of the settings dialogs that Qt has no exact match for: the owner-drawn
// colour button, the bare up-down control beside the corner size, and the number boxes.

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "preview3d/grain_sheet.h"
#include "preview3d/part_settings_number.h"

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

// A number box (corner size, X, Z). It never keeps showing a value the record does not hold:
// a refused text is marked (light red ground, red frame, the reason as tooltip) while it is
// being typed, and Enter or leaving the box asks for the stored value to be shown again.
// Up and Down step the value; Enter stays in the box (it does not close the dialog).
class PartNumberBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit PartNumberBox(QWidget* parent);
  // Shows a stored value ("%.1f") without `typed` firing, clears the mark, and begins the
  // box's trail with it.
  void ShowStored(float value);
  // What the box held while the pupil types (what a refused text puts back).
  TypedTrail& trail() { return trail_; }
  // Marks the box refused with the reason, or clears the mark (empty reason).
  void SetRefused(const QString& why);
  bool refused() const { return refused_; }

 signals:
  // The text changed by the pupil (typing, pasting, deleting); not by ShowStored.
  void typed(const QString& text);
  // Up (+1) or Down (-1).
  void stepped(int delta);
  // Enter, or the focus left the box: the box is to show the stored value again.
  void settled();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  bool showing_ = false;
  bool refused_ = false;
  TypedTrail trail_ = TrailFrom(0);
  QPalette normal_palette_;
};
