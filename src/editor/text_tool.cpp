#include "editor/text_tool.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "editor/contour.h"
#include "editor/selection.h"
#include "editor/text_font.h"
#include "editor/tools.h"
#include "editor/editor_host.h"
#include "model/string_table.h"
#include "raster/blit.h"
#include "res/message_ids.h"

TextFrame TextSelectionFrame(int32_t w, int32_t h, int32_t board_width, int32_t board_height) {
  TextFrame f;
  f.image_width = (w + 2 + 3) / 4 * 4;
  f.image_height = h + 2;
  f.right = f.image_width - 1;
  f.bottom = f.image_height - 1;
  if (f.image_width > board_width || f.image_height > board_height) {
    if (f.image_width > f.image_height) {
      f.right = board_width - 1;
      f.bottom = board_width * f.image_height / f.image_width - 1;
    } else {
      f.bottom = board_height - 1;
      f.right = board_height * f.image_width / f.image_height - 1;
    }
    // A very long, thin text still gets a frame of one pixel, never one turned inside out.
    f.right = std::max(f.right, 0);
    f.bottom = std::max(f.bottom, 0);
  }
  return f;
}

bool PlaceText(EditorState& editor, const BoardRef& board, EditorHost& host, Point shown_top_left) {
  std::string text;
  bool vertical = false;
  EnsureDefaultFont(editor.text_font);
  if (!host.AskTextInput(text, vertical, editor.text_font) || text.empty()) return false;

  Size extent = PrepareTextFont(editor.text_font, text, vertical);
  // A text longer than the largest scratch picture is drawn with smaller letters: it is
  // shown scaled into the board either way, and the pupil's font choice stays as it was.
  TextLogFont drawn = editor.text_font;
  for (int tries = 0; tries < 4 && std::max(extent.width, extent.height) + 6 > kMaxSurfaceSide;
       ++tries) {
    const int64_t cell = drawn.height != 0 ? std::abs(drawn.height) : 504;
    const int64_t longest = std::max(extent.width, extent.height) + 6;
    drawn.height = -static_cast<int32_t>(
        std::max<int64_t>(8, cell * (kMaxSurfaceSide - 64) / longest));
    extent = PrepareTextFont(drawn, text, vertical);
  }
  const TextFrame frame = TextSelectionFrame(extent.width, extent.height, board.width, board.height);
  Surface scratch;
  if (!CreateSurface(scratch, nullptr, frame.image_width, frame.image_height)) {
    host.ShowMessage(msg::kCannotTraceOutline, MessageButtons::ok);
    return false;
  }
  PatBlt(scratch, kWhiteBrush, 0, 0, scratch.width, scratch.height, WHITENESS);
  DrawTextInto(scratch, drawn, text, vertical);
  // White letters on black: the tracing's colour mode makes every stroke an outline.
  PatBlt(scratch, kBlackBrush, 0, 0, scratch.width, scratch.height, DSTINVERT);

  Selection& sel = editor.selection;
  const bool traced = TraceOutlines(sel.floating.list, scratch, scratch.width, scratch.height, 0,
                                    false);
  if (sel.floating.list.too_long > 0) host.ShowText(ResourceString("trace.too_long"), MessageButtons::ok);
  if (!traced) {
    host.ShowMessage(msg::kCannotTraceOutline, MessageButtons::ok);
    return false;
  }
  sel.image_width = frame.image_width;
  sel.image_height = frame.image_height;
  sel.right = frame.right;
  sel.bottom = frame.bottom;
  sel.origin = shown_top_left;
  sel.state = kSelectionOutside;
  editor.tools.current_tool = kToolText;
  return true;
}

bool RunTextCommand(EditorState& editor, BoardRef& board, EditorHost& host, Point shown_top_left) {
  FinishPending(editor, board, false);
  CommitPendingSelection(editor, board);  // the new text would replace its outlines
  return PlaceText(editor, board, host, shown_top_left);
}
