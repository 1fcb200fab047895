#pragma once
// The one-step undo: a copy of the board taken just before each change.

#include "editor/editor_state.h"

// Makes the undo picture at the board's size when it has none (or another size), copies
// the board into it and offers undo.
void TakeUndoSnapshot(UndoState& undo, const BoardRef& board);
// Puts the snapshot back onto the current board and withdraws undo; nothing without a
// snapshot. Callers run FinishPending first (UndoCommand does).
void PutBackUndoPicture(UndoState& undo, BoardRef& board);
