/*
 * Places the report's parts from the layout file's "Report" section: title block, view picture,
 * two part pictures, then captioned text boxes. An entry that ReadLayoutList does not return
 * leaves out its own item, and a missing caption also stops the search for later boxes.
 */
#include "print/report_page.h"

#include <string>

#include "print/layout_file.h"
#include "print/page_text.h"
#include "print/report_pictures.h"
#include "print/report_text.h"
#include "print/view_page.h"

void DrawReportPage(PrintContext& ctx, const PrintSources& s) {
  if (!ctx.dc || !s.params) return;
  const StandParams& p = *s.params;
  PageDevice& dc = *ctx.dc;
  IniFile layout = LoadIni(ctx.layout_path);

  DrawTitleBlock(ctx, layout, p, "Report");
  if (auto r = ReadLayoutList(layout, "Report", "ViewPos", 4, false))
    DrawViewPicture(dc, s.view_picture, r->numbers[2], r->numbers[3], r->numbers[0], r->numbers[1]);

  const char* keys[2] = {"LeftPos", "RightPos"};
  for (int i = 0; i < 2; ++i) {
    auto r = ReadLayoutList(layout, "Report", keys[i], 4, false);
    if (!r) continue;
    const int x = r->numbers[0], y = r->numbers[1], w = r->numbers[2], h = r->numbers[3];
    // The pillar views need no board picture, so a new pillar stand shows them too.
    if (p.stand_type == 2) {
      DrawPillarPicture(dc, s, i, x, y, w, h);
    } else {
      // Skipping here drops the frame as well, whereas a board whose texture turns out to be
      // unreadable still gets its frame.
      if (!s.board_pictures_exist[i]) continue;
      DrawBoardPicture(dc, s, i, x, y, w, h);
    }
    dc.Polyline({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}});
  }

  for (int n = 1; n <= 2; ++n) {
    auto caption = ReadLayoutList(layout, "Report", "ItemPos" + std::to_string(n), 2, true);
    // Without ItemPos1 the loop ends, so the second box is not drawn even if ItemPos2 exists.
    if (!caption) break;
    DrawPageText(ctx, caption->numbers[0], caption->numbers[1], QString::fromStdString(caption->text), 1);
    if (auto box = ReadLayoutList(layout, "Report", "ItemLine" + std::to_string(n), 5, false))
      DrawTextBox(ctx, s.text_files[n - 1], box->numbers[0], box->numbers[1], box->numbers[2],
                  box->numbers[3], box->numbers[4]);
  }
}
