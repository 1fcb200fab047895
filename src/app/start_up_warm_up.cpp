#include "app/start_up_warm_up.h"

#include <QDBusConnection>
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

SessionBusWarmUp::SessionBusWarmUp() {
  thread_ = std::jthread([] { QDBusConnection::sessionBus(); });
}

XLocaleWarmUp::XLocaleWarmUp() {
  thread_ = std::jthread([] { XSupportsLocale(); });
}
