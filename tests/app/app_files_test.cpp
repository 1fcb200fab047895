// The recent-file store, the exported 3D picture and the file dialogs' filters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>
#include <fstream>
#include <iterator>

#include "app/preview_export.h"
#include "app/qt_host.h"
#include "app/recent_settings.h"
#include "files/work_document.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs the file side of the program against real files: the recent list goes through an ini-backed
// QSettings and back, and saved pictures are read as raw bytes and decoded again by QImage. The
// filter text is checked first as plain strings, then in the real Save As dialog, which a queued
// lambda fills in while AskFile waits. Tests that write take a TempDir of their own, so none
// depends on another's files.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Opens the same s.ini on every call, so a second object reads what an earlier one stored.
// QSettings cannot be copied; returning the fresh temporary directly builds it in the caller.
QSettings Store(const TempDir& dir) {
  return QSettings(QString::fromStdString((dir / "s.ini").string()), QSettings::IniFormat);
}

TEST(RecentSettings, StoresFile1ToFile4InTheRecentFileListGroup) {
  TempDir dir;
  {
    // The inner scope ends this object, and its destructor writes pending changes before the file
    // is opened again.
    QSettings s = Store(dir);
    RecentFileList list;
    list.entries = {"/w/ｱ.idd", "/w/b.idd", {}, {}};
    StoreRecentFiles(s, list);
  }
  QSettings s = Store(dir);
  EXPECT_EQ(s.value("Recent File List/File1").toString(), QString("/w/ｱ.idd"));
  EXPECT_EQ(s.value("Recent File List/File2").toString(), QString("/w/b.idd"));
  EXPECT_FALSE(s.contains("Recent File List/File3"));
  // The stored list now reads a, empty, missing, d; loading must skip both kinds of gap and move d
  // up to second place.
  s.setValue("Recent File List/File2", "");
  s.setValue("Recent File List/File4", "/w/d.idd");
  RecentFileList back = LoadRecentFiles(s);
  EXPECT_EQ(back.entries, (std::array<fs::path, 4>{"/w/ｱ.idd", "/w/d.idd", {}, {}})) << "gaps close up";
}

// The strip covers x 0 to 19 of row 10, so the corner (39, 29) read back later is plain
// background, clear of JPEG smearing.
QImage Picture() {
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(QColor(0, 128, 128));
  for (int x = 0; x < 20; ++x) img.setPixelColor(x, 10, QColor(250, 200, 100));
  return img;
}

TEST(SavePictureFile, WritesEachKindAtItsDepth) {
  TempDir dir;
  struct Case { const char* name; int bits; std::string magic; int bmp_bits; } cases[] = {
      {"a.bmp", 24, "BM", 24}, {"a.jpg", 24, "\xFF\xD8\xFF", 0}, {"a.jpeg", 24, "\xFF\xD8\xFF", 0},
      {"a.gif", 8, "GIF8", 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SavePictureFile(Picture(), dir / c.name, c.bits)) << c.name;
    std::string bytes = Bytes(dir / c.name);
    EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic) << c.name;
    // Byte 28 is the low byte of the BMP bit count: 14 bytes of file header, then offset 14 in the
    // info header.
    if (c.bmp_bits) EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(bytes[28])), c.bmp_bits) << c.name;
    QImage back(QString::fromStdString((dir / c.name).string()));
    ASSERT_FALSE(back.isNull()) << c.name;
    EXPECT_EQ(back.size(), QSize(40, 30)) << c.name;
    // JPEG is lossy, hence the tolerance of 8 around the green of 128.
    QColor corner = back.pixelColor(39, 29);
    EXPECT_NEAR(corner.green(), 128, 8) << c.name;
  }
}

TEST(SavePictureFile, AFailedWriteLeavesTheOldFile) {
  TempDir dir;
  std::ofstream(dir / "old.bmp") << "old";
  EXPECT_FALSE(SavePictureFile(QImage(), dir / "old.bmp", 24));
  EXPECT_FALSE(SavePictureFile(Picture(), dir / "missing" / "a.bmp", 24));
  EXPECT_EQ(Bytes(dir / "old.bmp"), "old");
}

TEST(QtNameFilters, TurnsTheProgramsFiltersIntoQtFilters) {
  QStringList f = QtNameFilters(
      "ﾙｸｾﾘｱ作成ﾂｰﾙ･ﾃﾞｰﾀ(*.idd)|*.idd|ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞ(*.bmp,*.dib)|*.bmp;*.dib|JPGﾌｧｲﾙ(*.jpg,*.jpeg)|*.jpg;*.jpeg||");
  EXPECT_EQ(f, (QStringList{"ﾙｸｾﾘｱ作成ﾂｰﾙ･ﾃﾞｰﾀ(*.idd) (*.idd)", "ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞ(*.bmp,*.dib) (*.bmp *.dib)",
                         "JPGﾌｧｲﾙ(*.jpg,*.jpeg) (*.jpg *.jpeg)"}));
  // The first pattern decides, so *.bmp wins over *.dib; a bare * names no extension and the
  // fallback is returned.
  EXPECT_EQ(FilterExtension(f[1], "idd"), QString("bmp"));
  EXPECT_EQ(FilterExtension("Anything (*)", "idd"), QString("idd"));
}

// The real Save As dialog: the pupil picks a filter in the list and types a bare name.
fs::path SaveAsWithFilter(const fs::path& folder, int filter_index, const QString& typed,
                          QString* shown_filter = nullptr) {
  QtHost host(nullptr);
  FileDialogRequest r = SaveWorkAsRequest(WorkFileState{});
  r.initial = folder;
  // Queued before AskFile because that call blocks; the lambda runs inside the dialog's event
  // loop, while the captured locals are still alive.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(name, nullptr);
    combo->setCurrentIndex(filter_index);
    // setCurrentIndex does not emit these signals, which Qt keeps for a user's choice, so they are
    // sent by hand.
    emit combo->activated(filter_index);
    emit combo->textActivated(combo->currentText());
    if (shown_filter) *shown_filter = combo->currentText();
    name->setText(typed);
    // QFileDialog::accept is protected, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  return host.AskFile(r);
}

TEST(QtHostAskFile, TheChosenFilterGivesABareNameItsExtension) {
  TempDir dir;
  QString shown;
  EXPECT_EQ(SaveAsWithFilter(dir.path(), 1, "pic", &shown), dir / "pic.gif");
  EXPECT_EQ(shown.trimmed(), QString("GIFｲﾒｰｼﾞ(*.gif)")) << "the list shows the program's own text";
  EXPECT_EQ(SaveAsWithFilter(dir.path(), 3, "pic"), dir / "pic.jpg");
  EXPECT_EQ(SaveAsWithFilter(dir.path(), 0, "work"), dir / "work.idd");
  EXPECT_EQ(SaveAsWithFilter(dir.path(), 2, "named.jpeg"), dir / "named.jpeg") << "a typed extension stays";
}

}  // namespace
