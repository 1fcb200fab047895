/*
 * Draws the marks around a page's content: a footer with the pupil and the page number, and on
 * template pages a 10 cm bar for checking the printed size. DrawPageMarks takes each mark's place
 * from the layout file, or from the page's lower left when the layout gives none. The bar is drawn
 * in hundredths of a millimetre, its labels in page units, so the mapping is switched and put back
 * between them. Writing direction and font are likewise set for a mark and then reset.
 */
#include "print/page_marks.h"

#include <QFontMetricsF>
#include <cmath>

#include "model/cp932.h"
#include "model/string_table.h"
#include "print/layout_file.h"
#include "print/page_text.h"
#include "print/print_job.h"

namespace {

double FontHeight(const PrintContext& ctx, int font) {
  // An index without a font counts as height 0, so places derived from it stay defined.
  if (font < 0 || font >= static_cast<int>(ctx.fonts.size())) return 0;
  QFontMetricsF m(ctx.fonts[font]);
  return m.ascent() + m.descent();
}

// The length of a text written down the page: the device's own measure in vertical writing.
int32_t ColumnLength(PrintContext& ctx, const QString& text, int font) {
  // Measures down the page only while the device writes vertically, so it is called inside
  // Writing(ctx, true, ...).
  const int before = ctx.dc->SelectFont(font);
  const int32_t length = ctx.dc->TextWidth(text);
  ctx.dc->SelectFont(before);
  return length;
}

// Runs `draw` with the device writing across or down the page, then as the fonts say.
template <typename F>
void Writing(PrintContext& ctx, bool vertical, F&& draw) {
  ctx.dc->SetFonts(&ctx.fonts, vertical);
  draw();
  // Goes back to the context's setting, not to whatever the device had before the call.
  ctx.dc->SetFonts(&ctx.fonts, ctx.vertical_fonts);
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// The 1-based number of a page within its work, 0 for a page the job does not print. Pages left
// out close up: kinds 5 (report and templates) numbers the report 1, the base template 2 and the
// parts template 3.
int32_t JobPageNumber(int32_t kinds, PageSlot slot) {
  const int32_t report = (kinds & kReportPage) ? 1 : 0;
  const int32_t view = (kinds & kViewPage) ? 1 : 0;
  switch (slot) {
    case PageSlot::report: return report;
    case PageSlot::view: return view ? report + 1 : 0;
    case PageSlot::base_template: return (kinds & kTemplatePages) ? report + view + 1 : 0;
    case PageSlot::parts_template: return (kinds & kTemplatePages) ? report + view + 2 : 0;
  }
  return 0;
}

QString FooterText(const StandParams& p, int32_t page, int32_t pages) {
  const QString year = PageString(FieldText(p.school_year, sizeof p.school_year)).trimmed();
  const QString klass = PageString(FieldText(p.class_name, sizeof p.class_name)).trimmed();
  const QString number = PageString(FieldText(p.pupil_number, sizeof p.pupil_number)).trimmed();
  const QString name = PageString(FieldText(p.pupil_name, sizeof p.pupil_name)).trimmed();
  // An empty field drops its suffix too. Year 3, class 2 and number 15 give "3年2組15番", then two
  // blanks, the name, two blanks and "1/4"; an empty record leaves just "1/4".
  QString who;
  if (!year.isEmpty()) who += year + QStringLiteral("年");
  if (!klass.isEmpty()) who += klass + QStringLiteral("組");
  if (!number.isEmpty()) who += number + QStringLiteral("番");
  QString text = who;
  if (!name.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral("  ")) + name;
  text += (text.isEmpty() ? QString() : QStringLiteral("  ")) + QStringLiteral("%1/%2").arg(page).arg(pages);
  return text;
}

double PageUnitsPerMillimetre(const PrintContext& ctx, bool down) {
  if (ctx.preview_page != 0) return kPreviewPageHeight / 297.0;
  const int32_t dpi = down ? ctx.dpi_y : ctx.dpi_x;
  const int32_t device = down ? ctx.device_height : ctx.device_width;
  const int32_t page = down ? ctx.page_height : ctx.page_width;
  if (device <= 0) return 0;
  // Device pixels per millimetre, turned into page units: 600 dpi on 4800 pixels for 1200 units
  // gives 23.62 × 1200 / 4800 = 5.9. The two directions can differ, hence the choice by `down`.
  return dpi / 25.4 * page / device;
}

void SetMillimetreMapping(PrintContext& ctx, int32_t x, int32_t y) {
  if (!ctx.dc) return;
  PageMapping m;
  if (ctx.preview_page != 0) {
    // One unit is a hundredth of a millimetre: 29700 of them for the height of A4, and 2540 to the
    // inch when printing.
    m.scale_x = m.scale_y = kPreviewPageHeight / 29700.0;
    m.origin_x = x;
    m.origin_y = y;
  } else {
    if (ctx.page_width <= 0 || ctx.page_height <= 0) return;
    m.scale_x = ctx.dpi_x / 2540.0;
    m.scale_y = ctx.dpi_y / 2540.0;
    m.origin_x = static_cast<double>(x) * ctx.device_width / ctx.page_width;
    m.origin_y = static_cast<double>(y) * ctx.device_height / ctx.page_height;
  }
  ctx.dc->SetMapping(m);
}

void DrawScaleCheck(PrintContext& ctx, int32_t x, int32_t y, bool vertical) {
  if (!ctx.dc) return;
  PageDevice& dc = *ctx.dc;
  // The labels below are placed in page units, so the caller's mapping has to be back before they
  // are drawn.
  const PageMapping before = dc.mapping();
  SetMillimetreMapping(ctx, x, y);
  // Along the bar a, across it b: the same bar either way.
  auto at = [vertical](int a, int b) { return vertical ? QPoint(-b, a) : QPoint(a, b); };
  dc.Line(at(0, 0), at(kScaleBarLength, 0));
  for (int cm = 0; cm <= 10; ++cm) {
    // 1000 units are 1 cm. The end ticks cross the bar; the inner ones stand on one side, 2.2 mm
    // long at 5 cm and 1.5 mm elsewhere, upwards from a level bar and to the right of an upright
    // one.
    const int a = cm * 1000;
    if (cm == 0 || cm == 10) dc.Line(at(a, -kScaleEndTick), at(a, kScaleEndTick));
    else dc.Line(at(a, cm == 5 ? -220 : -150), at(a, 0));
  }
  dc.SetMapping(before);

  const QString length = QStringLiteral("10 cm");
  const QString note = QString::fromStdString(ResourceString("print.scale_note"));
  const double h = FontHeight(ctx, 1);
  // This clearance lies across the bar, so it is measured down the page for a level bar and across
  // it for an upright one.
  const int tick = Round(3.0 * PageUnitsPerMillimetre(ctx, !vertical));
  if (!vertical) {
    const int bar = Round(100.0 * PageUnitsPerMillimetre(ctx, false));
    Writing(ctx, false, [&] {
      DrawPageText(ctx, x + bar + 16, Round(y - h / 2), length, 1);
      DrawPageText(ctx, x, y + tick + 8, note, 1);
    });
  } else {
    const int bar = Round(100.0 * PageUnitsPerMillimetre(ctx, true));
    Writing(ctx, true, [&] {
      const int column = Round(h);
      // The length is centred along the bar; the note stands one column further right and starts
      // level with the bar's top.
      DrawPageText(ctx, x + tick + 8, y + (bar - ColumnLength(ctx, length, 1)) / 2, length, 1);
      DrawPageText(ctx, x + tick + 8 + column + 8, y, note, 1);
    });
  }
}

void DrawFooter(PrintContext& ctx, const QString& text, int32_t x, int32_t y, bool vertical) {
  if (!ctx.dc) return;
  Writing(ctx, vertical, [&] {
    const int before = ctx.dc->SelectFont(0);
    DrawPageText(ctx, x, y, text, 0);
    ctx.dc->SelectFont(before);
  });
}

void DrawPageMarks(PrintContext& ctx, const PrintSources& s, PageSlot slot) {
  if (!ctx.dc || !s.params) return;
  const StandParams& p = *s.params;
  IniFile layout = LoadIni(ctx.layout_path);
  const char* section = "Report";
  bool second = false;
  switch (slot) {
    case PageSlot::report: section = "Report"; break;
    case PageSlot::view: section = "View"; break;
    case PageSlot::base_template: section = "Design"; break;
    case PageSlot::parts_template:
      // The parts page reads the keys ending in 2 in either section, so in "Design" it does not
      // share its places with the base page.
      section = p.stand_type == 2 ? "Design2" : "Design";
      second = true;
      break;
  }
  const double footer_h = FontHeight(ctx, 0);
  const int footer_y = Round(ctx.page_height - footer_h);
  // Where the layout names no place, the marks keep 2 mm from the printable area's edge, so
  // no line of them lies half outside it.
  const int inset = Round(2.0 * PageUnitsPerMillimetre(ctx, false));
  const QString footer = FooterText(p, JobPageNumber(ctx.page_kinds, slot), JobPageCount(ctx.page_kinds));
  // A missing value or one with fewer than three numbers falls back to the lower left. The third
  // number selects vertical writing when it is not 0.
  if (auto at = ReadLayoutList(layout, section, second ? "Footer2" : "Footer", 3, false))
    DrawFooter(ctx, footer, at->numbers[0], at->numbers[1], at->numbers[2] != 0);
  else
    DrawFooter(ctx, footer, inset, footer_y, false);

  if (slot != PageSlot::base_template && slot != PageSlot::parts_template) return;
  if (auto at = ReadLayoutList(layout, section, second ? "ScaleCheck2" : "ScaleCheck", 3, false)) {
    DrawScaleCheck(ctx, at->numbers[0], at->numbers[1], at->numbers[2] != 0);
  } else {
    const int tick = Round(3.0 * PageUnitsPerMillimetre(ctx, true));
    // Stacked upwards from the footer: with footer_y 1670, a font height of 20 and a tick of 18
    // the bar lies at 1608, its note runs from 1634 to 1654, and 16 units stay free above the
    // footer.
    DrawScaleCheck(ctx, inset, Round(footer_y - 16 - FontHeight(ctx, 1) - 8 - tick), false);
  }
}
