#pragma once
// Runs a test under another locale: the C library's (printf, strtod, atof), the C++ global
// locale (new streams), Qt's default QLocale and LC_ALL in the environment (programs the test
// starts, and Qt's system locale in them). Everything is put back at the end of the scope.
//
// A fresh Debian machine has no comma-decimal locale; the build compiles one into
// PELFIN_TEST_LOCALES_DIR (LOCPATH points glibc there). When the locale cannot be had the
// guard is not active, and the test skips itself with the reason:
//
//   ScopedLocale german(kCommaLocale);
//   SKIP_UNLESS_ACTIVE(german);

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <optional>
#include <string>

#include <QLocale>
#include <QString>

#ifndef PELFIN_TEST_LOCALES_DIR
#define PELFIN_TEST_LOCALES_DIR ""
#endif

// A locale whose decimal mark is a comma and whose thousands separator is a point.
inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : name_(name) {
    saved_c_ = std::setlocale(LC_ALL, nullptr);
    saved_cpp_ = std::locale();
    saved_qt_ = QLocale();
    saved_lc_all_ = Env("LC_ALL");
    saved_locpath_ = Env("LOCPATH");

    // The build's own locales first, then the system's.
    if (*PELFIN_TEST_LOCALES_DIR) setenv("LOCPATH", PELFIN_TEST_LOCALES_DIR, 1);
    if (!std::setlocale(LC_ALL, name)) {
      SetEnv("LOCPATH", saved_locpath_);
      if (!std::setlocale(LC_ALL, name)) {
        why_ = std::string("locale ") + name + " is not available (not in " + PELFIN_TEST_LOCALES_DIR +
               " nor installed; scripts/install-deps installs the package locales, the build compiles it)";
        std::setlocale(LC_ALL, saved_c_.c_str());
        return;
      }
    }
    try {
      std::locale::global(std::locale(name));
    } catch (const std::exception& e) {
      why_ = std::string("C++ locale ") + name + ": " + e.what();
      SetEnv("LOCPATH", saved_locpath_);
      std::setlocale(LC_ALL, saved_c_.c_str());
      return;
    }
    setenv("LC_ALL", name, 1);
    const QString qt_name = QString::fromLatin1(name).section('.', 0, 0).section('@', 0, 0);
    QLocale::setDefault(qt_name == "C" || qt_name == "POSIX" ? QLocale::c() : QLocale(qt_name));
    active_ = true;
  }
  ~ScopedLocale() {
    if (active_) Restore();
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  bool active() const { return active_; }
  const std::string& why() const { return why_; }

  // The decimal mark printf uses now.
  static std::string CDecimalPoint() { return std::localeconv()->decimal_point; }

 private:
  static std::optional<std::string> Env(const char* key) {
    const char* v = std::getenv(key);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void SetEnv(const char* key, const std::optional<std::string>& value) {
    if (value) setenv(key, value->c_str(), 1);
    else unsetenv(key);
  }
  void Restore() {
    // The environment first: the saved locales are found where they were found before.
    SetEnv("LC_ALL", saved_lc_all_);
    SetEnv("LOCPATH", saved_locpath_);
    std::locale::global(saved_cpp_);  // also sets the C locale when saved_cpp_ has a name
    std::setlocale(LC_ALL, saved_c_.c_str());
    QLocale::setDefault(saved_qt_);
    active_ = false;
  }

  std::string name_;
  bool active_ = false;
  std::string why_;
  std::string saved_c_;
  std::locale saved_cpp_;
  QLocale saved_qt_;
  std::optional<std::string> saved_lc_all_, saved_locpath_;
};

#define SKIP_UNLESS_ACTIVE(guard)                                \
  do {                                                           \
    if (!(guard).active()) { GTEST_SKIP() << (guard).why(); }    \
  } while (0)
