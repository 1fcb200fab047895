/*
 * Maps tool bar and Edit menu ids to changes of the editor state and decides which buttons are
 * checked or enabled. Apart from the screw command, each command first settles pending work
 * through FinishPending, and most also commit the selection, before switching tools, copying or
 * stepping through the history. The update rules at the end just read the state.
 */
#include "editor/editor_commands.h"

#include "editor/selection.h"
#include "editor/tools.h"
#include "editor/undo.h"
#include "model/host.h"
#include "res/message_ids.h"

namespace {

int32_t ToolOf(int32_t command) {
  switch (command) {
    case kCmdPen: return kToolPen;
    case kCmdEraser: return kToolEraser;
    case kCmdLine: return kToolLine;
    case kCmdRectangle: return kToolRectangle;
    case kCmdRoundRect: return kToolRoundRect;
    case kCmdEllipse: return kToolEllipse;
    case kCmdText: return kToolText;
    case kCmdAreaSelect: return kToolAreaSelect;
    case kCmdScrews: return kToolScrews;
    default: return -1;
  }
}

}  // namespace

bool RunToolCommand(EditorState& editor, BoardRef& board, Host& host, int32_t command) {
  const int32_t tool = ToolOf(command);
  // The text tool has an entry in ToolOf so that its button can be checked, but here it is refused
  // like an unknown id, with the state untouched.
  if (tool < 0 || tool == kToolText) return false;
  if (command == kCmdScrews) {
    // A pending line or selection stays pending until the next command that finishes it.
    host.ShowMessage(msg::kScrewDragHint, MessageButtons::ok);
    editor.tools.current_tool = kToolScrews;
    // An x of -1 means no drag is in progress; line_points and the selection keep their contents.
    editor.tools.last_point.x = -1;
    return true;
  }
  FinishPending(editor, board, false);
  CommitPendingSelection(editor, board);
  // The tool changes last, so both calls above still see the tool under which the pending work
  // began.
  editor.tools.current_tool = tool;
  return true;
}

void RunCopyCommand(EditorState& editor, BoardRef& board, Host& host, bool cut) {
  // The selection is not committed here, unlike in undo and redo, because CopyRectangle still
  // needs it.
  FinishPending(editor, board, false);
  CopyRectangle(editor, board, &host, cut, false, true);
}

void RunUndoCommand(EditorState& editor, BoardRef& board) {
  FinishPending(editor, board, false);
  CommitPendingSelection(editor, board);
  UndoStep(editor.undo, board);
}

void RunRedoCommand(EditorState& editor, BoardRef& board) {
  FinishPending(editor, board, false);
  CommitPendingSelection(editor, board);
  RedoStep(editor.undo, board);
}

bool ToolButtonChecked(const EditorState& editor, int32_t command) {
  const int32_t tool = ToolOf(command);
  return tool > 0 && editor.tools.current_tool == tool;
}

bool EditCommandEnabled(const EditorState& editor, int32_t command, bool design_edit,
                        int32_t design_count, int32_t part) {
  const Selection& sel = editor.selection;
  switch (command) {
    case kCmdCopy:
    case kCmdCut:
      return design_edit && sel.state != kSelectionNone && !IsFloating(sel);
    case kCmdPaste:
      // Paste needs the state that copy and cut exclude, so they are never enabled together.
      return design_edit && sel.state == kSelectionNone;
    case kCmdUndo:
      return design_edit && CanUndo(editor.undo, part);
    case kCmdRedo:
      return design_edit && CanRedo(editor.undo, part);
    case kCmdText:
      return editor.tools.current_tool != kToolText;
    case kCmdDeleteDesign:
      return design_edit && design_count == 2;
    default:
      return true;
  }
}
