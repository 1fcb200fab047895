#pragma once
// The text tool: a line of text typed in the text input dialog, drawn very large, traced
// into outlines and handed to the floating selection (CurrentTool 7).

#include <cstdint>

#include "editor/editor_state.h"

class EditorHost;

// Image size W x H of a text measuring w x h, and the frame it is first shown in: scaled
// into the board with its proportions kept when it is larger.
struct TextFrame {
  int32_t image_width = 0;
  int32_t image_height = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};
TextFrame TextSelectionFrame(int32_t w, int32_t h, int32_t board_width, int32_t board_height);

// Command 32788 after FinishPending: asks for the text, traces it and floats it at
// `shown_top_left` (the canvas point shown at the view's client position (16, 16)).
// False when cancelled or when nothing could be traced (a text of spaces shows
// msg::kCannotTraceOutline).
bool PlaceText(EditorState& editor, const BoardRef& board, EditorHost& host, Point shown_top_left);

// The whole command: FinishPending(0), then PlaceText.
bool RunTextCommand(EditorState& editor, BoardRef& board, EditorHost& host, Point shown_top_left);
