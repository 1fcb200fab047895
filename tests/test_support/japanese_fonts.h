#pragma once
// Whether the Japanese fonts the program draws its texts with (fonts-ipafont) are installed.
// Tests whose expectations rest on those glyphs' shapes or widths skip without them: the
// fallback fonts have no Japanese letters, so such a test could not check what it claims.
// Needs a QGuiApplication.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>

inline bool JapaneseFontsInstalled() {
  const QStringList installed = QFontDatabase::families();
  for (const char* family : {"IPAPGothic", "IPAGothic", "IPAPMincho", "IPAMincho"})
    if (!installed.contains(QString::fromLatin1(family))) return false;
  return true;
}

#define SKIP_WITHOUT_JAPANESE_FONTS()                                                        \
  do {                                                                                       \
    if (!JapaneseFontsInstalled()) {                                                         \
      GTEST_SKIP() << "the IPA fonts are not installed (fonts-ipafont, scripts/install-deps)"; \
    }                                                                                        \
  } while (0)
