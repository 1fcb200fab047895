#pragma once
// Clicks a check box or radio button on its indicator, the one part of it whose place does not
// depend on the font: a click on the middle of a wide box misses once its label draws narrower.

#include <QAbstractButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

inline void ClickBox(QAbstractButton* box) {
  QStyleOptionButton option;
  option.initFrom(box);
  const bool radio = qobject_cast<QRadioButton*>(box) != nullptr;
  const QRect indicator = box->style()->subElementRect(
      radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, box);
  QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}
