// The text tool's font dialog: its lists, and the logical font it gives back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QListWidget>
#include <QTimer>

#include "app/editor/editor_font_dialog.h"
#include "editor/text_font.h"

namespace {

// Checks the font dialog from both ends: what its lists show for a given logical font, and what
// logical font comes back after OK or Cancel. The tests start from this default font and read the
// installed families from QFontDatabase, skipping themselves where too few Japanese fonts exist.
// AskTextFont blocks, so the picks are made by a lambda queued before the call.
TextLogFont DefaultFont() {
  TextLogFont font;
  EnsureDefaultFont(font);
  return font;
}

// Gives the first Japanese family that differs from `other`, or an empty string if there is none,
// which the caller takes as a reason to skip.
QString JapaneseFamilyOtherThan(const QString& other) {
  for (const QString& f : QFontDatabase::families(QFontDatabase::Japanese))
    if (f != other) return f;
  return {};
}

TEST(TextFontDialog, ShowsFamiliesJapaneseFirstWithTheFontsOwnPreset) {
  const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
  if (japanese.isEmpty()) GTEST_SKIP() << "no Japanese font installed";
  TextFontDialog dialog(DefaultFont(), nullptr);
  QListWidget* families = dialog.Families();
  ASSERT_GE(families->count(), japanese.size());
  for (int i = 0; i < japanese.size(); ++i) EXPECT_EQ(families->item(i)->text(), japanese[i]);
  EXPECT_GT(dialog.Styles()->count(), 0);
  ASSERT_TRUE(families->currentItem());
  ASSERT_TRUE(dialog.Sizes()->currentItem());
  // Points are pixels * 72 / 96, so 504 pixels give 378.
  EXPECT_EQ(dialog.Sizes()->currentItem()->text(), "378") << "504 pixels";
  const TextLogFont unchanged = dialog.Chosen();
  // Checked just for this family, as another machine may show a different substitute.
  if (families->currentItem()->text() == "IPAPGothic") {
    EXPECT_EQ(unchanged.face_name, "ＭＳ Ｐゴシック") << "the stand-in keeps the face's name";
  }
  // A negative height is the character height in pixels, as in a Windows logical font.
  EXPECT_EQ(unchanged.height, -504);
  EXPECT_EQ(unchanged.weight, 700);
}

TEST(TextFontDialog, OkGivesTheFamilyStyleAndSizePicked) {
  const TextLogFont start = DefaultFont();
  // FontFamilyFor gives the installed family that serves the default face, so the family picked
  // here is a real change.
  const QString family = JapaneseFamilyOtherThan(QString::fromStdString(FontFamilyFor(start.face_name)));
  if (family.isEmpty()) GTEST_SKIP() << "needs a second Japanese font";
  TextLogFont font = start;
  // Starts at a value other than the expected red, so a colour that was not written back would
  // show.
  uint32_t colour = 1;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TextFontDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    auto* families = dialog->findChild<QListWidget*>("fontFamilies");
    families->setCurrentItem(families->findItems(family, Qt::MatchExactly).front());
    auto* sizes = dialog->findChild<QListWidget*>("fontSizes");
    sizes->setCurrentItem(sizes->findItems("72", Qt::MatchExactly).front());
    dialog->findChild<QComboBox*>("fontColour")->setCurrentIndex(1);
    dialog->accept();
  });
  ASSERT_TRUE(AskTextFont(font, colour, nullptr));
  EXPECT_EQ(QString::fromStdString(font.face_name), family);
  EXPECT_EQ(font.height, -96) << "72 points on a 96-dpi screen";
  EXPECT_EQ(colour, 0x0000FFu) << "red";
  EXPECT_EQ(font.underline, start.underline);
}

TEST(TextFontDialog, CancelLeavesTheFontAsItWas) {
  TextLogFont font = DefaultFont();
  const TextLogFont before = font;
  uint32_t colour = 7;
  QTimer::singleShot(0, [] {
    if (QWidget* w = QApplication::activeModalWidget()) static_cast<QDialog*>(w)->reject();
  });
  EXPECT_FALSE(AskTextFont(font, colour, nullptr));
  EXPECT_EQ(font.face_name, before.face_name);
  EXPECT_EQ(font.height, before.height);
  EXPECT_EQ(colour, 7u);
}

}  // namespace
