// The recent-file store and the file dialogs' filters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>

#include "app/shell/qt_host.h"
#include "app/shell/recent_settings.h"
#include "files/work_document.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Returned without a copy, which QSettings does not allow. Every call with the same folder opens
// the same ini file.
QSettings Store(const TempDir& dir) {
  return QSettings(QString::fromStdString((dir / "s.ini").string()), QSettings::IniFormat);
}

TEST(RecentSettings, StoresFile1ToFile4InTheRecentFileListGroup) {
  TempDir dir;
  {
    // The inner scope destroys this QSettings, which writes its pending values out before the next
    // one reads them.
    QSettings s = Store(dir);
    RecentFileList list;
    list.entries = {"/w/ｱ.idd", "/w/b.idd", {}, {}};
    StoreRecentFiles(s, list);
  }
  QSettings s = Store(dir);
  EXPECT_EQ(s.value("Recent File List/File1").toString(), QString("/w/ｱ.idd"));
  EXPECT_EQ(s.value("Recent File List/File2").toString(), QString("/w/b.idd"));
  EXPECT_FALSE(s.contains("Recent File List/File3"));
  // An empty string counts as a gap just as the absent File3 does, so File4 moves up to the second
  // place.
  s.setValue("Recent File List/File2", "");
  s.setValue("Recent File List/File4", "/w/d.idd");
  RecentFileList back = LoadRecentFiles(s);
  EXPECT_EQ(back.entries, (std::array<fs::path, 4>{"/w/ｱ.idd", "/w/d.idd", {}, {}})) << "gaps close up";
}

// Each change is applied to the list as stored, not to what the writing copy saw last. That is why
// both QSettings stay open throughout and take turns.
TEST(RecentSettings, TwoCopiesWritingTheListKeepEachOthersEntries) {
  TempDir dir;
  QSettings first = Store(dir);
  QSettings second = Store(dir);
  EXPECT_TRUE(LoadRecentFiles(second).entries[0].empty()) << "both copies start with an empty list";
  StoreRecentChange(first, {RecentChange::Kind::add, "/w/a.idd"});
  RecentFileList after = StoreRecentChange(second, {RecentChange::Kind::add, "/w/b.idd"});
  EXPECT_EQ(after.entries, (std::array<fs::path, 4>{"/w/b.idd", "/w/a.idd", {}, {}}));
  after = StoreRecentChange(first, {RecentChange::Kind::add, "/w/c.idd"});
  EXPECT_EQ(after.entries, (std::array<fs::path, 4>{"/w/c.idd", "/w/b.idd", "/w/a.idd", {}}));
  // A removal by one copy is not undone by the other's next write.
  StoreRecentChange(second, {RecentChange::Kind::remove, "/w/b.idd"});
  // The entry is already listed, so it moves to the front instead of appearing twice: c, a becomes
  // a, c. Had the first copy written back its own last list, b would return here.
  after = StoreRecentChange(first, {RecentChange::Kind::add, "/w/a.idd"});
  EXPECT_EQ(after.entries, (std::array<fs::path, 4>{"/w/a.idd", "/w/c.idd", {}, {}}));
  QSettings later = Store(dir);
  EXPECT_EQ(LoadRecentFiles(later).entries, after.entries) << "what a new copy reads";
}

TEST(QtNameFilters, TurnsTheProgramsFiltersIntoQtFilters) {
  // The input holds pairs of text and patterns split by bars and closed by two bars. Each pair
  // becomes one Qt filter, with the patterns in added parentheses at the end and blanks in place
  // of the semicolons.
  QStringList f = QtNameFilters(
      "ﾙｸｾﾘｱ作成ﾂｰﾙ･ﾃﾞｰﾀ(*.idd)|*.idd|ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞ(*.bmp,*.dib)|*.bmp;*.dib|JPGﾌｧｲﾙ(*.jpg,*.jpeg)|*.jpg;*.jpeg||");
  EXPECT_EQ(f, (QStringList{"ﾙｸｾﾘｱ作成ﾂｰﾙ･ﾃﾞｰﾀ(*.idd) (*.idd)", "ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞ(*.bmp,*.dib) (*.bmp *.dib)",
                         "JPGﾌｧｲﾙ(*.jpg,*.jpeg) (*.jpg *.jpeg)"}));
  // The first pattern gives the extension, so bmp and not dib; a bare * has none and falls back to
  // the second argument.
  EXPECT_EQ(FilterExtension(f[1], "idd"), QString("bmp"));
  EXPECT_EQ(FilterExtension("Anything (*)", "idd"), QString("idd"));
}

// The real Save As dialog: the pupil picks a filter in the list and types a bare name.
fs::path SaveAsWithFilter(const fs::path& folder, int filter_index, const QString& typed,
                          QString* shown_filter = nullptr) {
  QtHost host(nullptr);
  FileDialogRequest r = SaveWorkAsRequest(WorkFileState{});
  r.initial = folder;
  // AskFile blocks in the dialog's own event loop, so the steps must be queued before the call;
  // the timer then fires inside that loop, when the dialog is the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(name, nullptr);
    // Setting the index from code does not emit the signals of a user's choice, so both are
    // emitted by hand.
    combo->setCurrentIndex(filter_index);
    emit combo->activated(filter_index);
    emit combo->textActivated(combo->currentText());
    if (shown_filter) *shown_filter = combo->currentText();
    name->setText(typed);
    // QFileDialog keeps accept protected, so it is called by its slot name.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  return host.AskFile(r);
}

TEST(QtHostAskFile, TheChosenFilterGivesABareNameItsExtension) {
  TempDir dir;
  QString shown;
  EXPECT_EQ(SaveAsWithFilter(dir.path(), 1, "pic", &shown), dir / "pic.gif");
  // The list leaves out the pattern that QtNameFilters adds in a second pair of parentheses;
  // trimmed() makes the check ignore blanks at either end.
  EXPECT_EQ(shown.trimmed(), QString("GIFｲﾒｰｼﾞ(*.gif)")) << "the list shows the program's own text";
  EXPECT_EQ(SaveAsWithFilter(dir.path(), 3, "pic"), dir / "pic.jpg");
  EXPECT_EQ(SaveAsWithFilter(dir.path(), 0, "work"), dir / "work.idd");
  EXPECT_EQ(SaveAsWithFilter(dir.path(), 2, "named.jpeg"), dir / "named.jpeg") << "a typed extension stays";
}

}  // namespace
