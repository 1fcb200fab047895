/*
 * Settles the platform in the environment before building the application, which reads it there.
 */
#include "cli/headless_gui.h"

#include <cstdlib>

std::unique_ptr<QGuiApplication> StartHeadlessGui() {
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Static because Qt keeps using argc and argv for the application's whole life.
  static int qt_argc = 1;
  static char qt_name[] = "pelfin-cli";
  static char* qt_argv[] = {qt_name, nullptr};
  return std::make_unique<QGuiApplication>(qt_argc, qt_argv);
}
