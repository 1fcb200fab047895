#pragma once
// The editor's commands of the design tool bar and the Edit menu, with their update rules.
// The text tool (32788), paste (57637) and the picture commands live with their own code.

#include <cstdint>

#include "editor/editor_state.h"

class Host;

enum EditorCommandId : int32_t {
  kCmdPen = 32780,
  kCmdEraser = 32782,
  kCmdLine = 32784,
  kCmdRectangle = 32785,
  kCmdRoundRect = 32786,
  kCmdEllipse = 32787,
  kCmdText = 32788,
  kCmdSwitchBoard = 32793,
  kCmdDeleteDesign = 32796,
  kCmdAreaSelect = 32797,
  kCmdOpenOriginal = 32801,
  kCmdOpenSample = 32802,
  kCmdScrews = 32811,
  kCmdCopy = 57634,
  kCmdCut = 57635,
  kCmdPaste = 57637,
  kCmdUndo = 57643,
  kCmdRedo = 57644,
};

// A tool command (pen ... area select, screws): finishes what is pending (not for the screw
// command, which shows msg::kScrewDragHint instead) and sets the tool. False for other ids.
bool RunToolCommand(EditorState& editor, BoardRef& board, Host& host, int32_t command);
// Copy and cut of a rectangle selection, to the clipboard.
void RunCopyCommand(EditorState& editor, BoardRef& board, Host& host, bool cut);
// Undo and redo: FinishPending (a commit is a step of its own), then one step of the
// current board's history back or forth.
void RunUndoCommand(EditorState& editor, BoardRef& board);
void RunRedoCommand(EditorState& editor, BoardRef& board);

// Update rules (design_edit: WorkMode is 2; part: the board being edited).
bool ToolButtonChecked(const EditorState& editor, int32_t command);
bool EditCommandEnabled(const EditorState& editor, int32_t command, bool design_edit,
                        int32_t design_count, int32_t part = 0);
