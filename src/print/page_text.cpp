/*
 * Places text on a page and draws the ruled table with the pupil's record. Output goes through
 * ctx.dc, and without one nothing is drawn and a width is 0. DrawTitleBlock takes the cell places
 * from the layout, turns the record's CP932 fields into QStrings with PageString, and hands each
 * label and value to DrawPageText.
 */
#include "print/page_text.h"

#include "model/cp932.h"
#include "print/layout_file.h"

void DrawPageText(PrintContext& ctx, int x, int y, const QString& text, int font) {
  if (!ctx.dc) return;
  if (font != 0) ctx.dc->SelectFont(font);
  ctx.dc->Text({x, y}, text);
  if (font != 0) ctx.dc->SelectFont(0);
}

int32_t MeasurePageText(PrintContext& ctx, const QString& text) {
  return ctx.dc ? ctx.dc->TextWidth(text) : 0;
}

QString PageString(std::string_view cp932) { return QString::fromStdString(Cp932ToUtf8(cp932)); }

QString SubmitDateText(const StandParams& p) {
  // A work whose record was never stored from the print options has no date yet: an empty
  // cell for the pupil to fill in by hand, not "0/0/0".
  if (p.submit_year == 0 && p.submit_month == 0 && p.submit_day == 0) return {};
  return QStringLiteral("%1/%2/%3").arg(p.submit_year).arg(p.submit_month).arg(p.submit_day);
}

void DrawTitleBlock(PrintContext& ctx, const IniFile& layout, const StandParams& p,
                    std::string_view section) {
  // The place comes from the page's own section, the sizes from the shared "Title" section, so
  // every page's block has the same shape.
  std::optional<LayoutList> pos = ReadLayoutList(layout, section, "TitlePos", 2, false);
  std::optional<LayoutList> line = ReadLayoutList(layout, "Title", "Line", 2, false);
  if (!pos || !line || !ctx.dc) return;
  const int x0 = pos->numbers[0], y0 = pos->numbers[1];
  const int w = line->numbers[0], h = line->numbers[1];
  struct Cell {
    const char* key;
    QString data;
    bool ends_row;
  };
  const Cell cells[] = {
      {"School", PageString(FieldText(p.school_name, sizeof p.school_name)), true},
      {"Grade", PageString(FieldText(p.school_year, sizeof p.school_year)), false},
      {"Class", PageString(FieldText(p.class_name, sizeof p.class_name)), false},
      {"Number", PageString(FieldText(p.pupil_number, sizeof p.pupil_number)), true},
      {"Name", PageString(FieldText(p.pupil_name, sizeof p.pupil_name)), true},
      {"Title", PageString(FieldText(p.work_title, sizeof p.work_title)), true},
      {"Date", SubmitDateText(p), true},
  };
  // cy is the top of the current row; cells share it until one with ends_row moves it down by h.
  int cy = y0;
  for (const Cell& c : cells) {
    // The two numbers are the label's offset from x0 and its width: with x0 = 100 and 0, 150 the
    // rules stand at 100 and 250 and the texts start at 108 and 258. A key the layout lacks leaves
    // its cell blank, but the row still ends below.
    if (std::optional<LayoutList> v = ReadLayoutList(layout, "Title", c.key, 2, true)) {
      const int xa = x0 + v->numbers[0];
      ctx.dc->Line({xa, cy}, {xa, cy + h});
      DrawPageText(ctx, xa + 8, cy + 8, QString::fromStdString(v->text), 1);
      const int xb = xa + v->numbers[1];
      ctx.dc->Line({xb, cy}, {xb, cy + h});
      DrawPageText(ctx, xb + 8, cy + 8, c.data, 1);
    }
    if (c.ends_row) {
      cy += h;
      ctx.dc->Line({x0, cy}, {x0 + w, cy});
    }
  }
  // Drawn last because cy is now the block's bottom, y0 + 5h. The path stays open there, as the
  // last row's line already closes it.
  ctx.dc->Polyline({{x0, cy}, {x0, y0}, {x0 + w, y0}, {x0 + w, cy}});
}
