#pragma once
// At start-up two windows come up together: the frame and, over it, the stand-type picture
// the pupil waits for. Qt draws them in the order they were shown, the frame first. While it
// lives, a PaintFirst keeps `behind` (shown, but not yet on the screen) undrawn until `first`
// has been drawn once; `behind` is drawn right after, or when the PaintFirst ends.
// Nothing is held when `behind` is already on the screen, hidden or held by someone else.

#include <QObject>
#include <QPointer>
#include <QWidget>

class PaintFirst : public QObject {
 public:
  PaintFirst(QWidget* first, QWidget* behind);
  ~PaintFirst() override;
  bool Holding() const { return !behind_.isNull(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Release();

  QPointer<QWidget> first_;
  QPointer<QWidget> behind_;
};
