#include "editor/undo.h"

#include <algorithm>

namespace {

BoardHistory* HistoryOf(UndoState& undo, int32_t part) {
  if (part < 0 || part >= static_cast<int32_t>(undo.boards.size())) return nullptr;
  return &undo.boards[static_cast<std::size_t>(part)];
}

const BoardHistory* HistoryOf(const UndoState& undo, int32_t part) {
  return HistoryOf(const_cast<UndoState&>(undo), part);
}

std::size_t BytesOf(const BoardSnapshot& s) {
  return sizeof(BoardSnapshot) + s.runs.capacity() * sizeof(uint32_t);
}

// Black-and-white drawings have few colour changes per row, so runs keep a 1 MB board in a
// few kilobytes; a photograph-like board costs at most twice its pixels.
BoardSnapshot Snapshot(const BoardRef& board) {
  BoardSnapshot s;
  const Surface& b = *board.board;
  s.width = b.width;
  s.height = b.height;
  if (board.screw_x) {
    s.has_screws = true;
    s.screw_x = {board.screw_x[0], board.screw_x[1]};
  }
  const std::vector<uint32_t>& px = b.pixels;
  for (std::size_t i = 0; i < px.size();) {
    std::size_t j = i + 1;
    while (j < px.size() && px[j] == px[i] && j - i < UINT32_MAX) ++j;
    s.runs.push_back(static_cast<uint32_t>(j - i));
    s.runs.push_back(px[i]);
    i = j;
  }
  s.runs.shrink_to_fit();
  return s;
}

bool Matches(const BoardSnapshot& s, const BoardRef& board) {
  const Surface& b = *board.board;
  if (s.width != b.width || s.height != b.height) return false;
  if (board.screw_x && s.has_screws &&
      (s.screw_x[0] != board.screw_x[0] || s.screw_x[1] != board.screw_x[1]))
    return false;
  std::size_t at = 0;
  for (std::size_t r = 0; r + 1 < s.runs.size(); r += 2) {
    const uint32_t n = s.runs[r], colour = s.runs[r + 1];
    if (at + n > b.pixels.size()) return false;
    for (uint32_t k = 0; k < n; ++k)
      if (b.pixels[at + k] != colour) return false;
    at += n;
  }
  return at == b.pixels.size();
}

void PutBack(const BoardSnapshot& s, BoardRef& board) {
  Surface& b = *board.board;
  b.width = s.width;
  b.height = s.height;
  b.pixels.clear();
  b.pixels.reserve(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height));
  for (std::size_t r = 0; r + 1 < s.runs.size(); r += 2)
    b.pixels.insert(b.pixels.end(), s.runs[r], s.runs[r + 1]);
  board.width = s.width;
  board.height = s.height;
  if (board.screw_x && s.has_screws) {
    board.screw_x[0] = s.screw_x[0];
    board.screw_x[1] = s.screw_x[1];
  }
}

// Forgets the oldest steps, then the furthest redo steps, until both limits hold.
void Trim(BoardHistory& h) {
  while (!h.undo.empty() && (h.undo.size() > kMaxUndoSteps || h.bytes > kMaxUndoBytes)) {
    h.bytes -= BytesOf(h.undo.front());
    h.undo.pop_front();
  }
  while (!h.redo.empty() && h.bytes > kMaxUndoBytes) {
    h.bytes -= BytesOf(h.redo.front());
    h.redo.erase(h.redo.begin());
  }
}

void ClearRedo(BoardHistory& h) {
  for (const BoardSnapshot& s : h.redo) h.bytes -= BytesOf(s);
  h.redo.clear();
}

// Moves the nearest step of `from` that differs from the board onto it, keeping the board
// in `to`; steps equal to the board are dropped on the way.
template <typename From, typename To>
bool Step(BoardHistory& h, From& from, To& to, BoardRef& board) {
  while (!from.empty() && Matches(from.back(), board)) {
    h.bytes -= BytesOf(from.back());
    from.pop_back();
  }
  if (from.empty()) return false;
  BoardSnapshot now = Snapshot(board);
  h.bytes += BytesOf(now);
  to.push_back(std::move(now));
  PutBack(from.back(), board);
  h.bytes -= BytesOf(from.back());
  from.pop_back();
  Trim(h);
  return true;
}

}  // namespace

void TakeUndoSnapshot(UndoState& undo, const BoardRef& board) {
  BoardHistory* h = HistoryOf(undo, board.part);
  if (!h || !board.board || IsEmptySurface(*board.board)) return;
  ClearRedo(*h);
  if (!h->undo.empty() && Matches(h->undo.back(), board)) return;
  h->undo.push_back(Snapshot(board));
  h->bytes += BytesOf(h->undo.back());
  Trim(*h);
}

bool UndoStep(UndoState& undo, BoardRef& board) {
  BoardHistory* h = HistoryOf(undo, board.part);
  if (!h || !board.board) return false;
  return Step(*h, h->undo, h->redo, board);
}

bool RedoStep(UndoState& undo, BoardRef& board) {
  BoardHistory* h = HistoryOf(undo, board.part);
  if (!h || !board.board) return false;
  return Step(*h, h->redo, h->undo, board);
}

bool CanUndo(const UndoState& undo, int32_t part) {
  const BoardHistory* h = HistoryOf(undo, part);
  return h && !h->undo.empty();
}

bool CanRedo(const UndoState& undo, int32_t part) {
  const BoardHistory* h = HistoryOf(undo, part);
  return h && !h->redo.empty();
}

void ClearHistory(UndoState& undo) { undo = UndoState{}; }

std::size_t HistoryBytes(const UndoState& undo, int32_t part) {
  const BoardHistory* h = HistoryOf(undo, part);
  return h ? h->bytes : 0;
}
