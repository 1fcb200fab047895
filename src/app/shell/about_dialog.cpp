#include "app/shell/about_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/shell/dialog_units.h"
#include "model/string_table.h"

namespace {

QImage ProgramIconImage(int side) {
  QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(side / 32.0, side / 32.0);  // drawn on a 32 x 32 grid
  p.setPen(QPen(QColor(90, 58, 26), 1.2));
  p.setBrush(QColor(217, 166, 108));
  p.drawPolygon(QPolygonF{{8, 25}, {24, 25}, {29, 29}, {3, 29}});
  p.drawRect(QRectF(14.5, 10, 3, 15));
  p.setBrush(QColor(243, 227, 195));
  p.drawRect(QRectF(6, 14, 7, 11));
  p.drawRect(QRectF(19, 14, 7, 11));
  p.setBrush(QColor(255, 240, 150));
  p.drawEllipse(QPointF(16, 9), 3, 3);
  p.setBrush(QColor(232, 224, 255));
  p.drawPolygon(QPolygonF{{10, 8}, {22, 8}, {19, 2}, {13, 2}});
  p.end();
  return img;
}

}  // namespace

QIcon ProgramIcon() {
  // The sizes title bars, task lists and the about box ask for at pixel ratios 1 to 4.
  static const QIcon icon = [] {
    QIcon made;
    for (int side : {16, 24, 32, 48, 64, 96, 128}) made.addPixmap(QPixmap::fromImage(ProgramIconImage(side)));
    return made;
  }();
  return icon;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("aboutDialog");
  setWindowTitle(QString::fromStdString(ResourceString("dialog.100")));
  setFont(DialogFont());
  auto* icon = new QLabel;
  icon->setPixmap(ProgramIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
  auto* lines = new QVBoxLayout;
  lines->addWidget(new QLabel("Pelfin Version 1.00"));
  lines->addWidget(new QLabel("Copyright (C) 2026"));
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addLayout(lines);
  top->addStretch(1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
  // The window manager writes the title beside its icon and buttons: wide enough for both.
  // It writes in the desktop's face, not the one the program gives its own windows.
  const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  setMinimumWidth(std::max(sizeHint().width(), AboutTitleRoom(title.horizontalAdvance(windowTitle()), title.height())));
}

int AboutTitleRoom(int title_width, int line_height) {
  // A title bar's icon and three buttons take about a line's height each, with some room
  // for the window manager's own, possibly larger, font.
  return title_width * 5 / 4 + 6 * line_height;
}
