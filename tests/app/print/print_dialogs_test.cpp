/*
 * Checks the way from the print options to the printed page: the options dialog, the preview, the
 * printer set-up and the gathering of what is printed. The options dialog acts through hooks, and
 * its fixture records each call, so a test can tell a refused check from a stored record, a
 * preview or a print. The preview and printer tests share a print context whose fonts must be set
 * up from a layout file before anything is drawn. Real Qt printers and PDF writers are used, with
 * output going to temporary folders.
 */
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <cstring>
#include <fstream>

#include "app/print/print_module.h"
#include "app/print/print_options_dialog.h"
#include "app/print/print_paper_job.h"
#include "app/print/print_preview_dialog.h"
#include "model/cp932.h"
#include "print/print_fonts.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

namespace {

StandParams NewStand() { return ShippedStand(1); }

// Stands in for the code that owns the dialog: every hook notes its argument, and print also
// answers with print_works. That flag is read at each call, so a test can let one print fail and
// the next succeed.
struct OptionsFixture {
  OptionsFixture() : dialog(InitialPrintOptions(NewStand(), 2026, 12, 18), nullptr) {
    dialog.report_failure = [this](const ExchangeFailure& f) { failures.push_back(f); };
    dialog.store_record = [this](const PrintOptionsMembers& m) { stored.push_back(m); };
    dialog.preview = [this](int32_t k) { previews.push_back(k); };
    dialog.print = [this](int32_t k) {
      prints.push_back(k);
      return print_works;
    };
    dialog.show();
  }
  CPrintOptionsDlg dialog;
  std::vector<ExchangeFailure> failures;
  std::vector<PrintOptionsMembers> stored;
  std::vector<int32_t> previews, prints;
  bool print_works = true;
};

TEST(PrintOptionsDialog, OpensWithTodayAndTheReportTickedBoxesEnableTheButtons) {
  OptionsFixture f;
  EXPECT_EQ(f.dialog.windowTitle(), QStringLiteral("印刷ﾀﾞｲｱﾛｸﾞ"));
  EXPECT_EQ(f.dialog.edit(kYearEdit)->text(), "2026");
  EXPECT_EQ(f.dialog.edit(kMonthEdit)->text(), "12");
  EXPECT_EQ(f.dialog.edit(kDayEdit)->text(), "18");
  EXPECT_TRUE(f.dialog.box(kReportBox)->isChecked());
  // Button 3 is the preview and button 1 the print; both need at least one ticked box.
  EXPECT_TRUE(f.dialog.button(3)->isEnabled());
  EXPECT_TRUE(f.dialog.button(1)->isEnabled());
  f.dialog.box(kReportBox)->click();
  EXPECT_FALSE(f.dialog.button(3)->isEnabled());
  EXPECT_FALSE(f.dialog.button(1)->isEnabled());
  f.dialog.box(kTemplatesBox)->click();
  EXPECT_TRUE(f.dialog.button(3)->isEnabled());
  EXPECT_TRUE(f.dialog.button(1)->isEnabled());
}

TEST(PrintOptionsDialog, AFailedCheckStopsThePreviewWithItsMessageAndFocus) {
  OptionsFixture f;
  // One above the largest day. The check runs before anything is stored, so neither the record nor
  // the preview hook is reached, and the focus goes back to the field at fault.
  f.dialog.edit(kDayEdit)->setText("32");
  f.dialog.button(3)->click();
  ASSERT_EQ(f.failures.size(), 1u);
  EXPECT_EQ(f.failures[0].message_id, msg::kEnterIntegerInRange);
  EXPECT_EQ(f.failures[0].text, "1 から 31 までの整数を入力してください。");
  EXPECT_TRUE(f.previews.empty());
  EXPECT_TRUE(f.stored.empty());
  EXPECT_EQ(f.dialog.focusWidget(), f.dialog.edit(kDayEdit));
}

TEST(PrintOptionsDialog, PreviewStoresTheRecordAndKeepsTheDialogOpenPrintCloses) {
  OptionsFixture f;
  f.dialog.edit(kNameEdit)->setText(QStringLiteral("山田太郎"));
  // The report box is ticked from the start and has the value 1; the view box adds 2, so the hooks
  // receive 1 + 2 = 3.
  f.dialog.box(kViewBox)->click();
  f.dialog.button(3)->click();
  ASSERT_EQ(f.stored.size(), 1u);
  EXPECT_EQ(f.stored[0].name, "山田太郎");
  EXPECT_EQ(f.previews, std::vector<int32_t>{3});
  EXPECT_TRUE(f.dialog.isVisible());
  f.dialog.button(1)->click();
  EXPECT_EQ(f.prints, std::vector<int32_t>{3});
  EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
}

TEST(PrintOptionsDialog, APrintThatFailedKeepsTheDialogOpenForAnotherTry) {
  OptionsFixture f;
  f.print_works = false;
  f.dialog.button(1)->click();
  // Only the report is ticked, so the kinds are 1. The record is stored before the print is tried
  // and so is kept even though the print failed.
  EXPECT_EQ(f.prints, std::vector<int32_t>{1});
  EXPECT_EQ(f.stored.size(), 1u);
  EXPECT_TRUE(f.dialog.isVisible());
  EXPECT_NE(f.dialog.result(), QDialog::Accepted);
  f.print_works = true;
  f.dialog.button(1)->click();
  EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
}

TEST(PrintOptionsDialog, TextFieldsRefuseBytesBeyondTheirLimitAndUnstorableCharacters) {
  OptionsFixture f;
  QLineEdit* school = f.dialog.edit(kSchoolEdit);
  school->setFocus();
  // The limit is 30 bytes and an ASCII letter takes one, so the 31st key is refused.
  QTest::keyClicks(school, QString(31, u'a'));
  EXPECT_EQ(school->text(), QString(30, u'a'));
  // Pasted or typed wide text: the edit takes it only while the whole text fits.
  school->clear();
  const QString fifteen = QString::fromUtf8("ひまわり小学校ひまわり小学校ひ");  // 30 bytes
  school->insert(fifteen);
  EXPECT_EQ(school->text(), fifteen);
  // The text already fills its 30 bytes, 15 characters of two bytes each. One more would need 32,
  // and it is refused whole, not cut to fit.
  school->insert(QString::fromUtf8("ま"));
  EXPECT_EQ(school->text(), fifteen);
  QLineEdit* number = f.dialog.edit(kNumberEdit);
  // A full-width digit takes two bytes. The first one fits the number field and the second does
  // not, though it is only the second character.
  number->insert(QString::fromUtf8("１"));
  number->insert(QString::fromUtf8("２"));
  EXPECT_EQ(number->text(), QString::fromUtf8("１"));
  // A character code page 932 cannot hold is refused.
  school->clear();
  school->insert(QStringLiteral("a"));
  school->insert(QString::fromUtf8("😀"));
  EXPECT_EQ(school->text(), "a");
}

// The layout file has to be written before SetupPrintFonts is given its folder. The sources only
// point at p, so p has to live as long as they are used.
struct PreviewFixture {
  PreviewFixture() {
    std::ofstream(dir / "PELFIN_PRINT.INI") << "[Report]\nItemPos1=100,100,R\n[Design]\nBaseText=100,100,B\n";
    SetupPrintFonts(ctx, dir.path());
    s.params = &p;
  }
  TempDir dir;
  StandParams p = NewStand();
  PrintContext ctx;
  PrintSources s;
};

TEST(PreviewPictureRect, ReducedToFourTenthsUnlessTheScreenIsTooLow) {
  // The page of 1200 by 1700 at four tenths is 480 by 680. The expected heights leave 82 rows of
  // the screen free: 762 - 82 = 680 and 728 - 82 = 646, with the width in proportion, 646 * 1200 /
  // 1700 = 456. At 300 rows only 218 would remain, so the floor of 240 by 340 applies.
  struct Case { int screen; QRect want; } cases[] = {
      {1080, QRect(12, 30, 480, 680)},
      {0, QRect(12, 30, 480, 680)},     // no screen known
      {762, QRect(12, 30, 480, 680)},   // exactly enough
      {728, QRect(12, 30, 456, 646)},   // a 768-row screen less its task bar
      {300, QRect(12, 30, 240, 340)},   // never smaller than half a page
  };
  for (const Case& c : cases) EXPECT_EQ(PreviewPictureRect(c.screen), c.want) << c.screen;
}

TEST(PrintPreviewDialog, NextAndPreviousFollowThePagesOfTheJob) {
  PreviewFixture f;
  // These two kinds make three pages together, so the buttons must count pages and not kinds.
  f.ctx.page_kinds = 1 | 4;
  CPrintPreviewDlg d(f.ctx, f.s, nullptr);
  d.show();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("印刷ﾌﾟﾚﾋﾞｭ"));
  EXPECT_EQ(d.page().size(), QSize(1200, 1700));
  EXPECT_EQ(d.page_shown(), 1);
  EXPECT_TRUE(d.nextButton()->isEnabled());
  EXPECT_FALSE(d.previousButton()->isEnabled());
  d.nextButton()->click();
  d.nextButton()->click();
  EXPECT_EQ(d.page_shown(), 3);
  EXPECT_FALSE(d.nextButton()->isEnabled());
  EXPECT_TRUE(d.previousButton()->isEnabled());
  d.previousButton()->click();
  EXPECT_EQ(d.page_shown(), 2);
  EXPECT_TRUE(d.nextButton()->isEnabled());
  // The reduced page fits its place in the client area.
  EXPECT_TRUE(d.rect().contains(d.PictureRect()));
}

TEST(PrintOnPrinter, APrinterThatCannotStartIsReportedNotPassedOffAsPrinted) {
  PreviewFixture f;
  FakeHost host;
  // A printer whose output cannot be opened, as a queue that is not set up behaves.
  QPdfWriter broken(QString::fromStdString((f.dir / "no such folder" / "out.pdf").string()));
  // The result must be false and the user must be told; a caller such as the options dialog relies
  // on the result to stay open.
  EXPECT_FALSE(PrintOnPrinter(broken, f.ctx, f.s, 1, host));
  ASSERT_EQ(host.texts.size(), 1u);
  EXPECT_EQ(host.texts[0], "印刷できませんでした。ﾌﾟﾘﾝﾀを確認してください。");

  FakeHost quiet;
  QPdfWriter good(QString::fromStdString((f.dir / "out.pdf").string()));
  EXPECT_TRUE(PrintOnPrinter(good, f.ctx, f.s, 1, quiet));
  EXPECT_TRUE(quiet.texts.empty());
  EXPECT_TRUE(std::filesystem::file_size(f.dir / "out.pdf") > 0);
}

TEST(PrintDialog, OffersNoPageRangeCurrentPageOrSelection) {
  // The options are read back after SetUpPrintDialog, as Qt's dialog may have some of them on by
  // itself.
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer);
  SetUpPrintDialog(dialog);
  EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
  EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintCurrentPage));
  EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
  // A widget counts as visible only once its window is shown, so without this the check below
  // would pass for every widget.
  dialog.show();
  QCoreApplication::processEvents();
  // The dialog's own widgets: none that takes a range of pages can be used.
  int found = 0;
  // Object names that Qt's own dialog may give its range controls. A control may exist as long as
  // it is hidden or disabled.
  for (const char* name : {"printRange", "pageRange", "printCurrentPage", "printSelection", "from", "to"}) {
    for (QWidget* w : dialog.findChildren<QWidget*>(QString::fromLatin1(name))) {
      ++found;
      EXPECT_FALSE(w->isVisible() && w->isEnabled()) << name;
    }
  }
  // With no name matched the loop has checked nothing, so the test is marked as skipped and does
  // not count as passed.
  if (found == 0) GTEST_SKIP() << "this Qt's print dialog names none of its range widgets";
  dialog.reject();
}

TEST(PrintDialog, PrinterMarginsAreAtLeastTheLayoutsMargin) {
  // A wish of 12 mm is kept, while 0 is raised to the floor of 5 mm; 5 lies exactly on it.
  for (double wanted : {5.0, 12.0, 0.0}) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    KeepPaperMargins(printer, wanted);
    const QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
    const double expected = std::max(wanted, 5.0);
    for (double side : {m.left(), m.top(), m.right(), m.bottom()}) EXPECT_NEAR(side, expected, 0.05) << wanted;
  }
}

TEST(PrintModule, SourcesPointAtTheWorkAndItsCompanions) {
  TempDir dir;
  bool gathered = false;
  // The callback supplies what the module cannot take from the document itself, here the picture
  // of the view.
  PrintModule m(dir.path(), [&](const WorkDocument&, PrintSources& s) {
    gathered = true;
    s.view_picture = QImage(8, 6, QImage::Format_RGB32);
  });
  WorkDocument doc;
  doc.params = NewStand();
  doc.files.work_file_path = dir / "stand.idd";
  doc.files.temp_folder = dir / "tmp";
  PrintSources s = m.SourcesFor(doc);
  EXPECT_TRUE(gathered);
  // The sources hold the address of the document's parameters and no copy, so the document must
  // outlive them.
  EXPECT_EQ(s.params, &doc.params);
  // The companions are named after the work file and numbered from 1 while the arrays count from
  // 0: text_files[0] is stand_1.txt and texture_pictures[1] is Pelfin_temp_2.bmp.
  EXPECT_EQ(s.text_files[0], dir / "stand_1.txt");
  EXPECT_EQ(s.text_files[1], dir / "stand_2.txt");
  EXPECT_EQ(s.texture_pictures[1], dir / "tmp" / "Pelfin_temp_2.bmp");
  EXPECT_TRUE(s.board_pictures_exist[0]);
  EXPECT_EQ(s.view_picture.size(), QSize(8, 6));
}

}  // namespace
