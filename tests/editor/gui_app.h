#pragma once
// Fonts need a GUI application object; the tests make one (offscreen) on first use.

#include <QGuiApplication>
#include <cstdlib>

inline void EnsureGuiApp() {
  if (QGuiApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "editor_tests";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}
