#include "print/report_text.h"

#include <QStringDecoder>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "model/cp932.h"
#include "print/page_text.h"

namespace {

constexpr std::size_t kReadBytes = 511;

std::size_t Utf8CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  return 4;
}

QString TrimmedRead(std::string_view bytes, bool utf8) {
  while (!bytes.empty() && static_cast<unsigned char>(bytes.back()) <= 0x20) bytes.remove_suffix(1);
  QString text = utf8 ? QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
                      : PageString(bytes);
  // The page fonts draw a tab as nothing, which would glue the words on both sides together;
  // a blank keeps them apart.
  text.replace(u'\t', u' ');
  return text;
}

}  // namespace

std::vector<QString> ReportTextLines(std::string_view bytes) {
  QStringDecoder probe(QStringDecoder::Utf8);
  QString ignored = probe.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  const bool utf8 = !probe.hasError();
  if (utf8 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);

  std::vector<QString> lines;
  while (!bytes.empty()) {
    std::size_t eol = bytes.find('\n');
    std::string_view line = bytes.substr(0, eol);
    bytes.remove_prefix(eol == std::string_view::npos ? bytes.size() : eol + 1);
    do {
      // One read: at most 511 bytes, never half a character.
      std::size_t take = 0;
      while (take < line.size()) {
        unsigned char lead = static_cast<unsigned char>(line[take]);
        std::size_t n = utf8 ? Utf8CharLength(lead) : Cp932CharLength(lead);
        if (take + n > kReadBytes) break;
        take += n;
      }
      if (take == 0) take = std::min(line.size(), kReadBytes);
      lines.push_back(TrimmedRead(line.substr(0, take), utf8));
      line.remove_prefix(std::min(take, line.size()));
    } while (!line.empty());
  }
  return lines;
}

QString CutToWidth(PrintContext& ctx, QString& line, int width) {
  // Character boundaries (a surrogate pair is one character).
  std::vector<qsizetype> ends;
  for (qsizetype i = 0; i < line.size(); ++i)
    if (!(line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()))
      ends.push_back(i + 1);
  std::size_t keep = ends.size();
  while (keep > 1 && MeasurePageText(ctx, line.left(ends[keep - 1])) > width) --keep;
  qsizetype cut = keep == 0 ? 0 : ends[keep - 1];
  QString piece = line.left(cut);
  line.remove(0, cut);
  return piece;
}

void DrawTextBox(PrintContext& ctx, const std::filesystem::path& text_file, int X, int Y, int W,
                 int LH, int N) {
  if (!ctx.dc) return;
  N = std::clamp(N, 0, 4000);  // a box never has more rows than a page has units
  std::ifstream in(text_file, std::ios::binary);
  if (in) {
    std::stringstream all;
    all << in.rdbuf();
    std::string bytes = all.str();
    ctx.dc->SelectFont(1);
    int cy = Y, rows = 0;
    for (QString line : ReportTextLines(bytes)) {
      if (rows >= N) break;
      for (;;) {
        if (line.isEmpty() || MeasurePageText(ctx, line) <= W - 16) {
          DrawPageText(ctx, X + 8, cy + 8, line, 0);
          cy += LH;
          ++rows;
          break;
        }
        QString piece = CutToWidth(ctx, line, W - 16);
        DrawPageText(ctx, X + 8, cy + 8, piece, 0);
        cy += LH;
        ++rows;
        // A character wider than the box is printed on its own row; when it was the last of
        // the line nothing is left, and no empty row follows.
        if (rows >= N || line.isEmpty()) break;
      }
    }
    ctx.dc->SelectFont(0);
  }
  for (int k = 0; k <= N; ++k) ctx.dc->Line({X, Y + k * LH}, {X + W, Y + k * LH});
  ctx.dc->Line({X, Y}, {X, Y + N * LH});
  ctx.dc->Line({X + W, Y}, {X + W, Y + N * LH});
}
