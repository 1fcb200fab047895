// pelfin: the desktop program.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <langinfo.h>

#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/editor/editor_adapter.h"
#include "app/shell/about_dialog.h"
#include "app/shell/dialog_units.h"
#include "app/first_paint_report.h"
#include "app/start_up_warm_up.h"
#include "app/shell/main_frame.h"
#include "app/settings/parts_adapter.h"
#include "app/print/print_module.h"
#include "app/pelfin_app.h"
#include "app/preview/live_stand_dock.h"
#include "app/preview/preview_adapter.h"
#include "model/program_folders.h"

namespace {

// Qt reads and writes text as UTF-8 whatever the locale, but Xlib encodes the window titles
// (WM_NAME) in the C library's character set: in the C locale it labels the UTF-8 bytes of a
// Japanese title as Latin-1. A locale without UTF-8 therefore keeps its rules but takes its
// character set from C.UTF-8, which every glibc has built in.
void UseUtf8Characters() {
  const char* codeset = nl_langinfo(CODESET);
  if (std::strcmp(codeset, "UTF-8") != 0 && std::strcmp(codeset, "utf8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Seconds between updates of the recovery copy: 30, or 1-60 from PELFIN_RECOVERY_SECONDS
// (the tests make it short).
int RecoverySeconds() {
  const char* text = std::getenv("PELFIN_RECOVERY_SECONDS");
  int seconds = 0;
  if (!text || std::from_chars(text, text + std::strlen(text), seconds).ec != std::errc() || seconds < 1 ||
      seconds > 60)
    return 30;
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  // Readings Qt makes on its way to the first picture, begun here on threads of their own.
  FontConfigWarmUp font_config;
  QApplication qt(argc, argv);  // sets the locale from the environment
  UseUtf8Characters();
  FontDatabaseWarmUp font_database(font_config);
  SessionBusWarmUp session_bus;
  XLocaleWarmUp x_locale;
  QApplication::setApplicationName("Pelfin");
  QApplication::setOrganizationName("Local AppWizard-Generated Applications");
  // The installed desktop entry and icon (packaging/), so desktops match the window to them.
  QGuiApplication::setDesktopFileName("org.pelfin.Pelfin");
  // The standard dialogs' buttons in Japanese, like the rest of the program, when Qt's
  // translations are installed (qt6-translations-l10n); English otherwise.
  QTranslator qt_texts;
  if (qt_texts.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) qt.installTranslator(&qt_texts);
  // Qt's own widgets and dialogs write numbers and dates the Japanese way too (a decimal
  // point), whatever the system's locale; the program's own numbers never follow a locale.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  // Menus, toolbars and the status bar in the dialogs' Japanese face: one face holds every
  // letter they show, so none is looked for in a second face, and the first picture does not
  // wait for two faces to load.
  QApplication::setFont(DialogFont());

  AppSetup setup;
  setup.options = ReadCommandLineOptions(std::vector<std::string>(argv + 1, argv + argc));
  const std::filesystem::path executable_folder = ProgramFolder(argv[0]);
  setup.program_folder = DataFolder(executable_folder);
  setup.installer = InstallerPath(executable_folder);
  std::optional<std::filesystem::path> private_temp = PrivateTempFolder(SystemTempFolder());
  std::optional<InstanceFolder> instance =
      private_temp ? InstanceFolder::Acquire(*private_temp) : std::nullopt;
  if (!instance) {
    std::fprintf(stderr, "pelfin: no private temporary folder can be had\n");
    return 1;
  }
  setup.temp_folder = instance->path();
  // Beside the running copies' folders, where a later start finds what a crashed one left.
  setup.recovery_folder = *private_temp / "recovery";
  setup.recovery_seconds = RecoverySeconds();
  setup.lock_folder = *private_temp;

  int code = 0;
  {
    std::filesystem::path program_folder = setup.program_folder;
    PelfinApp app(std::move(setup));
    auto editor = std::make_unique<EditorAdapter>(app.doc, app.shell, app.GetHost());
    const BoardOutlines* outlines = &editor->Outlines();
    const BoardState* boards = &editor->Boards();
    app.SetEditorPort(std::move(editor));
    app.SetPreviewPort(std::make_unique<PreviewAdapter>(program_folder, app.doc.files, outlines,
                                                      boards, &app.GetHost()));
    app.SetPartsPort(std::make_unique<PartsAdapter>(app, outlines));
    app.SetLivePort(std::make_unique<LiveStandAdapter>(*app.Frame(), app.Frame()->TopMenu(2, 2), *boards,
                                                      app.shell, program_folder, app.Settings()));
    app.SetPrintPort(std::make_unique<PrintModule>(
        program_folder,
        [&app, outlines](const WorkDocument&, PrintSources& s) {
          s.outlines = outlines;
          s.view_picture = app.Preview().BackSurface();
        },
        &app.GetHost()));
    // Open part settings or a floated toolbar do not keep the program alive.
    QObject::connect(app.Frame(), &CMainFrame::closed, &qt, &QApplication::quit, Qt::QueuedConnection);
    // The installed icon for every window, looked up in the icon theme, and the frame's own
    // drawn icon, once the first picture is on the screen: reading the theme and drawing the
    // icon's sizes take longer than drawing that picture.
    // The recent-file list a work named at start goes onto is stored then too: storing it
    // flushes the settings file to the disk.
    app.HoldRecentFileStores();
    AfterFirstPaint(app, [&app] {
      QApplication::setWindowIcon(QIcon::fromTheme("org.pelfin.Pelfin"));
      app.Frame()->setWindowIcon(ProgramIcon());
      app.ReleaseRecentFileStores();
    });
    // Watched last so it is told first: the report does not wait for the icons above.
    ReportFirstPaintWhenAsked(app);
    app.Show();
    code = QApplication::exec();
    app.ShutDown();
  }
  return code;
}
