/*
 * Turns the layout file's face name and three heights into the QFonts the page drawers select by
 * index. SetupPrintFonts reads the settings once and calls MakeLogFont for each size, which maps
 * the face through PrintFontFamily.
 */
#include "print/print_fonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "print/layout_file.h"
#include "numeric/saturate.h"

QString PrintFontFamily(std::string_view face_utf8) {
  QString face = QString::fromUtf8(face_utf8.data(), static_cast<qsizetype>(face_utf8.size())).trimmed();
  if (face.startsWith(u'@')) face.remove(0, 1);
  // Windows faces are written with full-width letters and a full-width blank.
  QString key = face.normalized(QString::NormalizationForm_KC).remove(u' ').toUpper();
  // The key has half-width capitals and no blanks, so "ＭＳ Ｐ明朝" and "ms p明朝" both arrive as
  // "MSP明朝".
  if (key == u"MSP明朝") return QStringLiteral("IPAPMincho");
  if (key == u"MSPゴシック") return QStringLiteral("IPAPGothic");
  if (key == u"MS明朝") return QStringLiteral("IPAMincho");
  if (key == u"MSゴシック") return QStringLiteral("IPAGothic");
  return face;
}

namespace {
constexpr int kMaxFontPixels = 2000;
}  // namespace

QFont MakeLogFont(std::string_view face_utf8, int height, bool bold) {
  QFont f(PrintFontFamily(face_utf8));
  f.setStyleHint(QFont::Serif);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setWeight(bold ? QFont::Bold : QFont::Normal);
  int em = 16;
  if (height < 0) {
    em = -height;
  } else if (height > 0) {
    // Qt sizes a font by its em, so a cell height is converted by measuring the face at 1000
    // pixels: if its cell is 1100 there, a height of 22 becomes an em of 20.
    QFont probe = f;
    probe.setPixelSize(1000);
    QFontMetricsF m(probe);
    double cell = m.ascent() + m.descent();
    em = cell > 0 ? RoundToInt(height * 1000.0 / cell) : height;
  }
  // A letter taller than a page (a layout value gone wrong) is drawn a page high.
  f.setPixelSize(std::clamp(em, 1, kMaxFontPixels));
  return f;
}

void SetupPrintFonts(PrintContext& ctx, const std::filesystem::path& program_folder) {
  // Filled fonts also mean the layout path is set; after DeletePrintFonts the next call reads the
  // layout again.
  if (!ctx.fonts.empty()) return;
  ctx.layout_path = program_folder / kPrintLayoutFileName;
  IniFile ini = LoadIni(ctx.layout_path);
  std::string face = CutLayoutValue(IniString(ini, "Font", "FontName", "ＭＳ Ｐ明朝", 1 << 16), 32);
  std::string sizes = CutLayoutValue(IniString(ini, "Font", "FontSize", "16,16,28", 1 << 16), 32);
  std::optional<LayoutList> h = ParseLayoutList(sizes, 3, false);
  if (!h) h = ParseLayoutList("16,16,28", 3, false);
  // Tested on the raw name, since PrintFontFamily drops the "@".
  ctx.vertical_fonts = QString::fromStdString(face).trimmed().startsWith(u'@');
  ctx.fonts = {MakeLogFont(face, h->numbers[0], false), MakeLogFont(face, h->numbers[1], true),
               MakeLogFont(face, h->numbers[2], true)};
}

void DeletePrintFonts(PrintContext& ctx) { ctx.fonts.clear(); }
