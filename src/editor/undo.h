#pragma once
// The editing history of each board: the board as it was before every change (pixels and
// screw positions), run-length coded, for undo and redo. A tool change or a commit never
// empties it; only a new or opened work does (ClearHistory).

#include <cstddef>
#include <cstdint>

#include "editor/editor_state.h"

// How far back each board's history reaches: whichever limit comes first.
inline constexpr std::size_t kMaxUndoSteps = 100;
inline constexpr std::size_t kMaxUndoBytes = std::size_t{64} << 20;

// Keeps the current board as the step before a change of it (BoardRef::part picks the
// history) and forgets what could be redone. A board unchanged since the last kept step
// adds nothing.
void TakeUndoSnapshot(UndoState& undo, const BoardRef& board);
// The step before (undo) or after (redo) the current board put back onto it; false when
// there is none. Steps that would not change the board are passed over.
bool UndoStep(UndoState& undo, BoardRef& board);
bool RedoStep(UndoState& undo, BoardRef& board);
bool CanUndo(const UndoState& undo, int32_t part);
bool CanRedo(const UndoState& undo, int32_t part);

void ClearHistory(UndoState& undo);
// Bytes the kept steps of one board take (their coded pixels and bookkeeping).
std::size_t HistoryBytes(const UndoState& undo, int32_t part);
