#include "editor/undo.h"

#include "raster/blit.h"

void TakeUndoSnapshot(UndoState& undo, const BoardRef& board) {
  if (!board.board || IsEmptySurface(*board.board)) return;
  const Surface& b = *board.board;
  if (undo.picture.width != b.width || undo.picture.height != b.height) {
    if (!CreateSurface(undo.picture, nullptr, b.width, b.height)) return;
  }
  undo.picture.pixels = b.pixels;
  undo.available = true;
}

void PutBackUndoPicture(UndoState& undo, BoardRef& board) {
  if (!board.board || IsEmptySurface(undo.picture)) {
    undo.available = false;
    return;
  }
  BitBlt(*board.board, 0, 0, undo.picture.width, undo.picture.height, &undo.picture, 0, 0,
         SRCCOPY);
  undo.available = false;
}
