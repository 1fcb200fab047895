/*
 * Each constructor starts one slow first-time call on its own thread; std::jthread joins when
 * destroyed, so destroying the object waits for that call.
 */
#include "app/start_up_warm_up.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <X11/Xlib.h>
#include <fontconfig/fontconfig.h>

#include <clocale>

FontConfigWarmUp::FontConfigWarmUp() {
  std::setlocale(LC_ALL, "");
  thread_ = std::jthread([] { FcInit(); });
}

void FontConfigWarmUp::Wait() {
  if (thread_.joinable()) thread_.join();
}

FontDatabaseWarmUp::FontDatabaseWarmUp(FontConfigWarmUp& config) {
  // The thread uses `config` by reference, so `config` must outlive it.
  thread_ = std::jthread([&config] {
    config.Wait();
    QFontDatabase::families();
  });
}

SessionBusWarmUp::SessionBusWarmUp() {
  thread_ = std::jthread([] { QDBusConnection::sessionBus(); });
}

XLocaleWarmUp::XLocaleWarmUp() {
  thread_ = std::jthread([] { XSupportsLocale(); });
}
