#include "editor/text_font.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainterPath>
#include <QPainter>
#include <QString>

#include "editor/editor_host.h"
#include "raster/qimage_bridge.h"

namespace {

constexpr uint32_t kBlack = 0;

bool StartsWithAt(const std::string& s) { return !s.empty() && s[0] == '@'; }

// Whether a bold request must be drawn heavier by hand: the family (the Japanese gothic
// stand-ins among them) has no face of its own at that weight.
bool NeedsSyntheticBold(const QFont& f, int32_t weight) {
  if (weight < 600) return false;
  const QString family = QFontInfo(f).family();
  for (const QString& style : QFontDatabase::styles(family))
    if (QFontDatabase::weight(family, style) >= 600) return false;
  return true;
}

// How much heavier a hand-made bold is: every stroke widened by a 24th of the cell.
int SyntheticBoldWidth(const QFont& f) { return std::max(1, f.pixelSize() / 24); }

// The extra width of the strokes (0 for a face that is bold itself).
int Embolden(const QFont& f) { return f.letterSpacingType() == QFont::AbsoluteSpacing
                                          ? static_cast<int>(f.letterSpacing()) : 0; }

// The text in black with its baseline starting at `at`; with hand-made bold the outlines
// are stroked as well, half the extra width on each side.
// Room for a line written across: letters such as "j" reach left of where the line starts
// and italics lean past the advance, so the extent covers the ink as well as the advance and
// the line starts `left` pixels in.
struct AcrossRoom {
  int left = 0;
  int width = 0;
};

AcrossRoom RoomAcross(const QFont& font, const QString& text, int advance) {
  QPainterPath path;
  path.addText(QPointF(0, 0), font, text);
  const QRectF ink = path.boundingRect();
  if (ink.isEmpty()) return {0, advance};
  const int left = std::max(0, static_cast<int>(std::ceil(-ink.left())));
  const int right = std::max(advance, static_cast<int>(std::ceil(ink.right())) + Embolden(font));
  return {left, left + right};
}

// Down a column the turned letters lie along the line: the first one's ink before its start
// and the last one's past its advance need room at the column's top and bottom.
struct DownEnds {
  int lead = 0;
  int trail = 0;
};

DownEnds EndsDown(const QFont& font, const QString& text) {
  const std::u32string chars = text.toStdU32String();
  DownEnds ends;
  if (chars.empty()) return ends;
  const QFontMetrics m(font);
  if (!StaysUprightInVerticalText(chars.front())) {
    const QString first = QString::fromUcs4(&chars.front(), 1);
    ends.lead = RoomAcross(font, first, m.horizontalAdvance(first)).left;
  }
  if (!StaysUprightInVerticalText(chars.back())) {
    const QString last = QString::fromUcs4(&chars.back(), 1);
    const int advance = m.horizontalAdvance(last);
    const AcrossRoom room = RoomAcross(font, last, advance);
    ends.trail = room.width - room.left - advance;
  }
  return ends;
}

void Ink(QPainter& painter, QPointF at, const QString& text, const QFont& font) {
  QPainterPath path;
  path.addText(at, font, text);
  painter.fillPath(path, Qt::black);
  if (const int e = Embolden(font); e > 0)
    painter.strokePath(path, QPen(Qt::black, e, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

}  // namespace

void EnsureDefaultFont(TextLogFont& font) {
  if (!font.face_name.empty()) return;
  font = TextLogFont{};
  font.height = -504;
  font.weight = 700;
  font.char_set = 128;
  font.out_precision = 3;
  font.clip_precision = 2;
  font.quality = 1;
  font.pitch_and_family = 0x32;
  font.face_name = kDefaultTextFace;
}

bool ChooseTextFont(TextLogFont& font, EditorHost& host) {
  if (StartsWithAt(font.face_name)) font.face_name.erase(0, 1);
  uint32_t colour = kBlack;
  if (!host.AskFont(font, colour)) return false;
  if ((colour & 0x00FFFFFFu) != kBlack) host.ShowText(kFontColourNotice, MessageButtons::ok);
  return true;
}

std::string FontFamilyFor(const std::string& face_name) {
  std::string face = StartsWithAt(face_name) ? face_name.substr(1) : face_name;
  struct Substitute {
    const char* face;
    const char* family;
  } static const kSubstitutes[] = {
      {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ ゴシック", "IPAGothic"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},     {"ＭＳ 明朝", "IPAMincho"},
      {"MS PGothic", "IPAPGothic"},      {"MS Gothic", "IPAGothic"},
      {"MS PMincho", "IPAPMincho"},      {"MS Mincho", "IPAMincho"},
  };
  for (const Substitute& s : kSubstitutes)
    if (face == s.face) return s.family;
  return face;
}

QFont MakeTextFont(const TextLogFont& font) {
  QFont f(QString::fromStdString(FontFamilyFor(font.face_name)));
  // A negative height is the character's em height; a positive one the whole cell, which
  // is close enough to it for the tool's very large letters.
  int pixels = font.height < 0 ? -font.height : font.height;
  f.setPixelSize(pixels > 0 ? pixels : 504);
  f.setWeight(font.weight >= 700   ? QFont::Bold
              : font.weight >= 600 ? QFont::DemiBold
              : font.weight > 0 && font.weight < 400 ? QFont::Light
                                     : QFont::Normal);
  f.setItalic(font.italic != 0);
  f.setUnderline(font.underline != 0);
  f.setStrikeOut(font.strike_out != 0);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  f.setKerning(false);
  // Letters drawn heavier by hand keep their distance: each advance grows by the extra ink.
  if (NeedsSyntheticBold(f, font.weight))
    f.setLetterSpacing(QFont::AbsoluteSpacing, SyntheticBoldWidth(f));
  return f;
}

Size PrepareTextFont(TextLogFont& font, const std::string& text, bool vertical) {
  if (vertical) {
    if (!StartsWithAt(font.face_name)) font.face_name.insert(0, "@");
    font.escapement = -900;
  } else {
    if (StartsWithAt(font.face_name)) font.face_name.erase(0, 1);
    font.escapement = 0;
  }
  const QFont qfont = MakeTextFont(font);
  QFontMetrics m(qfont);
  const QString all = QString::fromStdString(text);
  const int advance = m.horizontalAdvance(all);
  int cx = 0;
  if (vertical) {
    const DownEnds ends = EndsDown(qfont, all);
    cx = ends.lead + advance + ends.trail;
  } else {
    cx = RoomAcross(qfont, all, advance).width;
  }
  const int cy = m.height() + Embolden(qfont);
  return vertical ? Size{cy, cx} : Size{cx, cy};
}

bool StaysUprightInVerticalText(char32_t c) {
  // Brackets, dashes and the long-vowel mark turn with the line.
  if (c == 0x30FC || c == 0xFF0D || c == 0xFF5E || c == 0x301C || c == 0xFF08 || c == 0xFF09 ||
      c == 0xFF3B || c == 0xFF3D || c == 0xFF5B || c == 0xFF5D || c == 0xFF1C || c == 0xFF1E)
    return false;
  if (c >= 0x3008 && c <= 0x3011) return false;
  if (c >= 0x3014 && c <= 0x301B) return false;
  return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, symbols, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFF01 && c <= 0xFF60) ||  // full-width forms
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFF);
}

void DrawTextInto(Surface& scratch, const TextLogFont& font, const std::string& text,
                  bool vertical) {
  QImage image = WrapSurface(scratch);
  if (image.isNull()) return;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  const QFont qfont = MakeTextFont(font);
  painter.setFont(qfont);
  painter.setPen(Qt::black);
  const QFontMetrics m(qfont);
  const QString all = QString::fromStdString(text);
  const int e = Embolden(qfont);
  const double half = e / 2.0;
  if (!vertical) {
    const int left = RoomAcross(qfont, all, m.horizontalAdvance(all)).left;
    Ink(painter, QPointF(1 + left + half, 1 + half + m.ascent()), all, qfont);
    return;
  }
  // Down the column whose right edge is x = width - 2, one character at a time.
  const int right = scratch.width - 2;
  const int column = m.height() + e;
  int along = 1 + EndsDown(qfont, all).lead;
  const std::u32string chars = all.toStdU32String();
  for (char32_t c : chars) {
    const QString ch = QString::fromUcs4(&c, 1);
    const int advance = m.horizontalAdvance(ch);
    if (StaysUprightInVerticalText(c)) {
      // Upright in a slot `advance` long, centred across the column.
      const int x = right - column + (column - advance) / 2;
      const int baseline = along + (advance - m.height()) / 2 + m.ascent();
      Ink(painter, QPointF(x + half, baseline), ch, qfont);
    } else {
      painter.save();
      painter.translate(right, along);
      painter.rotate(90);  // clockwise: the glyph's top faces right, the line runs down
      Ink(painter, QPointF(half, half + m.ascent()), ch, qfont);
      painter.restore();
    }
    along += advance;
  }
}
