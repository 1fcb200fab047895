#pragma once
// Two slow readings at start-up that need nothing of the program, begun on threads of their
// own so that they run beside Qt's start and the building of the frame instead of before
// them:
// - Fontconfig reads its configuration (some sixty XML files) and the caches of every font
//   folder the first time a face is looked for, which is when the first window measures its
//   texts.
// - Xlib reads its tables for the locale's character set when the first window gets its
//   title.
// - The accessibility bridge connects to the session bus when the first widget changes, and
//   waits for the bus (or, where none runs, for the attempt to start one).
// Each is what Qt itself would do a little later; Qt then finds it done.

#include <thread>

class FontConfigWarmUp {
 public:
  // Before QApplication. Takes the locale from the environment first, as QApplication will,
  // so that the configuration's numbers are read in one locale whichever thread reads them.
  FontConfigWarmUp();
  // Before the first font is looked for.
  void Wait();

 private:
  std::jthread thread_;
};

class XLocaleWarmUp {
 public:
  // Once the locale is final (after UseUtf8Characters); ends (waits for the thread) before
  // QApplication.
  XLocaleWarmUp();

 private:
  std::jthread thread_;
};

class SessionBusWarmUp {
 public:
  // After QApplication; ends (waits for the thread) before it.
  SessionBusWarmUp();

 private:
  std::jthread thread_;
};
