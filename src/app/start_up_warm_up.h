#pragma once
// Slow readings Qt makes on its way to the first picture that need nothing of the program,
// begun on threads of their own so that they run beside Qt's start and the building of the
// frame instead of before them:
// - Fontconfig reads its configuration (some sixty XML files) and the caches of every font
//   folder, and Qt then lists every face it finds, the first time a face is looked for: when
//   the first window measures its texts.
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
  // Waits until the reading is done.
  void Wait();

 private:
  std::jthread thread_;
};

// Qt's list of faces, once fontconfig's reading is done. Qt's font database is shared by
// every thread (the first text measured waits for the list, not for a second reading).
class FontDatabaseWarmUp {
 public:
  // After QApplication; ends (waits for the thread) before it, and before `config`.
  explicit FontDatabaseWarmUp(FontConfigWarmUp& config);

 private:
  std::jthread thread_;
};

class XLocaleWarmUp {
 public:
  // Once the locale is final (after UseUtf8Characters); ends (waits for the thread) before
  // QApplication. Qt has made Xlib safe for threads by then.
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
