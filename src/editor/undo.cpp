/*
 * Keeps an undo and a redo list of whole-board snapshots for each board part, stored as run-length
 * encoded words. TakeUndoSnapshot has to run before an edit, as it records the state to come back
 * to and discards the redo list. UndoStep and RedoStep share Step with the two lists exchanged:
 * the current board goes onto one list and the newest differing entry of the other is put back.
 * Pushes and removals also adjust the byte count, which Trim holds to its limit.
 */
#include "editor/undo.h"

#include <algorithm>
#include <utility>

namespace {

BoardHistory* HistoryOf(UndoState& undo, int32_t part) {
  // A part outside the list has no history; callers get null and do nothing.
  if (part < 0 || part >= static_cast<int32_t>(undo.boards.size())) return nullptr;
  return &undo.boards[static_cast<std::size_t>(part)];
}

const BoardHistory* HistoryOf(const UndoState& undo, int32_t part) {
  return HistoryOf(const_cast<UndoState&>(undo), part);
}

// Counts capacity, not size, so a snapshot must not grow or shrink once counted, or the total
// would drift when it is subtracted again.
std::size_t BytesOf(const BoardSnapshot& s) {
  return sizeof(BoardSnapshot) + s.runs.capacity() * sizeof(uint32_t);
}

const uint32_t kBlackWord = PixelWord(RGB(0, 0, 0));
const uint32_t kWhiteWord = PixelWord(RGB(255, 255, 255));

constexpr uint32_t kRunFlag = 0x80000000u;

// Repeats as (flag | count, word), everything else as (count, the words): a board of
// varied words costs hardly more than the words, long runs almost nothing.
void AppendRuns(std::vector<uint32_t>& runs, const std::vector<uint32_t>& words) {
  // The words A A A B C D D become (flag | 3, A), (2, B, C), (flag | 2, D). The top bit is the
  // flag, so a count stays below it.
  const std::size_t n = words.size(), max = kRunFlag - 1;
  for (std::size_t i = 0; i < n;) {
    std::size_t j = i + 1;
    while (j < n && words[j] == words[i] && j - i < max) ++j;
    if (j - i >= 2) {
      runs.push_back(kRunFlag | static_cast<uint32_t>(j - i));
      runs.push_back(words[i]);
      i = j;
      continue;
    }
    // Takes at least one word, because the test above has just found that the next one differs, so
    // the loop always advances. It stops before a pair, which the next pass stores as a run.
    j = i;
    while (j < n && j - i < max && !(j + 1 < n && words[j + 1] == words[j])) ++j;
    runs.push_back(static_cast<uint32_t>(j - i));
    runs.insert(runs.end(), words.begin() + static_cast<std::ptrdiff_t>(i),
                words.begin() + static_cast<std::ptrdiff_t>(j));
    i = j;
  }
}

// Hands fn the original words in order; a list that breaks off early ends the walk instead of
// being read past its end.
template <typename Fn>
void ForEachWord(const std::vector<uint32_t>& runs, Fn&& fn) {
  for (std::size_t r = 0; r < runs.size();) {
    const uint32_t head = runs[r++];
    const uint32_t count = head & ~kRunFlag;
    if (head & kRunFlag) {
      if (r >= runs.size()) return;
      for (uint32_t k = 0; k < count; ++k) fn(runs[r]);
      ++r;
    } else {
      for (uint32_t k = 0; k < count && r < runs.size(); ++k) fn(runs[r++]);
    }
  }
}

// A black-and-white board takes 1 bit a pixel before the runs (about 32 KB for 512 x 512 at
// worst, a few KB for a line drawing); any other colour keeps whole pixels.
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
  s.bits = std::all_of(px.begin(), px.end(),
                       [](uint32_t w) { return w == kBlackWord || w == kWhiteWord; });
  if (s.bits) {
    // Rounded up to whole words: 40 pixels take (40 + 31) / 32 = 2. PutBack reads the bits in the
    // same low-to-high order and leaves out the unused ones by pixel count.
    std::vector<uint32_t> packed((px.size() + 31) / 32, 0);
    for (std::size_t i = 0; i < px.size(); ++i)
      if (px[i] == kBlackWord) packed[i / 32] |= uint32_t{1} << (i % 32);
    AppendRuns(s.runs, packed);
  } else {
    AppendRuns(s.runs, px);
  }
  s.runs.shrink_to_fit();
  return s;
}

// Equal boards encode to equal runs, so the comparison needs no decoding, but each call encodes
// the whole board.
bool Matches(const BoardSnapshot& s, const BoardRef& board) { return Snapshot(board) == s; }

void PutBack(const BoardSnapshot& s, BoardRef& board) {
  Surface& b = *board.board;
  const std::size_t count = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
  b.width = s.width;
  b.height = s.height;
  b.pixels.clear();
  b.pixels.reserve(count);
  if (s.bits) {
    ForEachWord(s.runs, [&](uint32_t word) {
      for (uint32_t bit = 0; bit < 32 && b.pixels.size() < count; ++bit)
        b.pixels.push_back((word >> bit) & 1 ? kBlackWord : kWhiteWord);
    });
  } else {
    ForEachWord(s.runs, [&](uint32_t word) {
      if (b.pixels.size() < count) b.pixels.push_back(word);
    });
  }
  // Pads with white if the runs fall short, so the vector always has width x height entries.
  b.pixels.resize(count, kWhiteWord);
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
  // Reached with too many bytes only when the undo list is already empty. New redo steps go to the
  // back, so the front is the furthest one.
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
  // With A and B on the undo list and the board equal to B, B is dropped, the board goes onto the
  // redo list and A is put back. Dropped steps stay dropped even when the result is false.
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
  BoardSnapshot now = Snapshot(board);
  // Repeated calls on an unchanged board leave a single step; the redo list is cleared all the
  // same.
  if (!h->undo.empty() && h->undo.back() == now) return;
  h->undo.push_back(std::move(now));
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

// True does not promise that UndoStep will succeed: the remaining steps may all equal the board.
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
