#include "app/editor/editor_font_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "editor/editor_state.h"
#include "editor/text_font.h"

namespace {

// Screen pixels per point.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

}  // namespace

bool AskTextFont(TextLogFont& font, uint32_t& colour, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName("textFontDialog");
  dialog.setWindowTitle("ﾌｫﾝﾄ");
  auto* layout = new QVBoxLayout(&dialog);
  auto* chooser = new QFontDialog(&dialog);
  chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  QFont start = MakeTextFont(font);
  const int pixels = font.height < 0 ? -font.height : font.height;
  start.setPointSize(std::max(1, static_cast<int>(pixels / kPixelsPerPoint + 0.5)));
  chooser->setCurrentFont(start);
  layout->addWidget(chooser);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("色:", &dialog));
  auto* colours = new QComboBox(&dialog);
  colours->setObjectName("fontColour");
  const struct {
    const char* name;
    uint32_t colour;
  } kColours[] = {{"黒", 0x000000}, {"赤", 0x0000FF}, {"緑", 0x008000}, {"青", 0xFF0000},
                  {"黄", 0x00FFFF}, {"白", 0xFFFFFF}};
  for (const auto& c : kColours) colours->addItem(c.name, QVariant::fromValue(c.colour));
  row->addWidget(colours);
  row->addStretch();
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;

  const QFont chosen = chooser->currentFont();
  font.face_name = chosen.family().toStdString();
  const int point = chosen.pointSize() > 0 ? chosen.pointSize() : 378;
  font.height = -static_cast<int32_t>(point * kPixelsPerPoint + 0.5);
  font.weight = chosen.bold() ? 700 : 400;
  font.italic = chosen.italic() ? 1 : 0;
  font.underline = chosen.underline() ? 1 : 0;
  font.strike_out = chosen.strikeOut() ? 1 : 0;
  colour = colours->currentData().value<uint32_t>();
  return true;
}
