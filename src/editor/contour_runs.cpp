#include "editor/contour_runs.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Cells [x0, x1) of a row.
struct Interval {
  int32_t x0;
  int32_t x1;
};

enum : uint8_t {
  kInBackground = 1,  // reached by the background fill from the top-left cell
  kInOutside = 2,     // kLabelOutside at the end: the background and the lines touching it
  kInFilled = 4,      // kLabelFilled at the end
  kRootMarked = 8,    // on a set's root: the set has what the fill looks for
};

void ResetSets(RunSets& sets, size_t n) {
  sets.parent.resize(n);
  std::iota(sets.parent.begin(), sets.parent.end(), 0);
  sets.rank.assign(n, 0);
}

void GrowSets(RunSets& sets, size_t n) {
  const size_t old = sets.parent.size();
  sets.parent.resize(n);
  std::iota(sets.parent.begin() + static_cast<std::ptrdiff_t>(old), sets.parent.end(), static_cast<int32_t>(old));
  sets.rank.resize(n, 0);
}

int32_t Find(RunSets& sets, int32_t i) {
  std::vector<int32_t>& parent = sets.parent;
  while (parent[i] != i) {
    parent[i] = parent[parent[i]];
    i = parent[i];
  }
  return i;
}

// Joins the sets of a and b; b is the run met later, often still a set of its own, which
// then joins a's set at once.
void Unite(RunSets& sets, int32_t a, int32_t b) {
  a = Find(sets, a);
  if (sets.parent[b] == b && sets.rank[b] == 0) {
    sets.parent[b] = a;
    return;
  }
  b = Find(sets, b);
  if (a == b) return;
  if (sets.rank[a] < sets.rank[b]) std::swap(a, b);
  sets.parent[b] = a;
  if (sets.rank[a] == sets.rank[b]) ++sets.rank[a];
}

// Joins two touching runs as LabelRuns keeps them joined.
void Join(LabelRuns& runs, int32_t i, int32_t j) {
  const uint8_t a = runs.runs[i].label, b = runs.runs[j].label;
  if (a != kLabelBlack && b != kLabelBlack)
    Unite(runs.joined, i, j);
  else if (a != kLabelBlack)
    runs.black_edges.emplace_back(i, j);
  else if (b != kLabelBlack)
    runs.black_edges.emplace_back(j, i);
  if (a != kLabelWhite && b != kLabelWhite) Unite(runs.lines, i, j);
}

// Calls f(i, j) for every run i of row r and run j of row r + 1 that share a column. Both
// rows cover all columns, so stepping past whichever run ends first meets every pair.
template <class F>
void ForEachOverlap(const LabelRuns& runs, int32_t r, F f) {
  const std::vector<LabelRun>& v = runs.runs;
  int32_t i = static_cast<int32_t>(runs.first[r]), j = static_cast<int32_t>(runs.first[r + 1]);
  const int32_t e = static_cast<int32_t>(runs.last[r]), je = static_cast<int32_t>(runs.last[r + 1]);
  while (i < e && j < je) {
    f(i, j);
    const int32_t a1 = v[i].x1, b1 = v[j].x1;
    i += a1 <= b1;
    j += b1 <= a1;
  }
}

}  // namespace

void ResetLabelRuns(LabelRuns& runs, int32_t width, int32_t height) {
  runs.width = width;
  runs.height = height;
  runs.runs.clear();
  runs.first.assign(static_cast<size_t>(std::max(height, 0)), 0);
  runs.last.assign(static_cast<size_t>(std::max(height, 0)), 0);
  ResetSets(runs.joined, 0);
  ResetSets(runs.lines, 0);
  runs.black_edges.clear();
}

size_t LabelRunLimit(int32_t width, int32_t height, int32_t rows_read) {
  // A run with its sets and edges takes about 40 bytes: at most 2.5 bytes a cell.
  const size_t whole = static_cast<size_t>(width) * static_cast<size_t>(height) / 16 + 256;
  return std::min(whole, static_cast<size_t>(width) * static_cast<size_t>(rows_read) / 8 + 256);
}

bool AddRowRuns(LabelRuns& runs, const uint8_t* line, int32_t row, size_t limit) {
  const int32_t w = runs.width;
  std::vector<LabelRun>& v = runs.runs;
  const size_t begin = v.size();
  int32_t start = 0;
  auto close = [&](int32_t end) {
    v.push_back({start, end, line[start], 0});
    start = end;
  };
  int32_t c = 1;
#if defined(__SSE2__)
  // Where a cell differs from the one before it, 32 cells at a time.
  auto changes = [line](int32_t k) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + k));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + k - 1));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, before))) ^ 0xFFFFu;
  };
  for (; c + 32 <= w; c += 32) {
    uint32_t change = changes(c) | changes(c + 16) << 16;
    while (change) {
      close(c + __builtin_ctz(change));
      change &= change - 1;
    }
  }
#endif
  for (; c < w; ++c)
    if (line[c] != line[c - 1]) close(c);
  close(w);
  // The limit is looked at once a row: the runs may pass it by less than a row.
  if (v.size() > limit) {
    v.resize(begin);
    return false;
  }
  runs.first[row] = static_cast<uint32_t>(begin);
  runs.last[row] = static_cast<uint32_t>(v.size());
  // Joined while the row is at hand: with itself, and with the rows beside it already
  // added (every row has a run, so a row added has last > 0).
  GrowSets(runs.joined, v.size());
  GrowSets(runs.lines, v.size());
  auto join = [&](int32_t i, int32_t j) { Join(runs, i, j); };
  for (int32_t i = static_cast<int32_t>(begin); i + 1 < static_cast<int32_t>(v.size()); ++i) join(i, i + 1);
  if (row + 1 < runs.height && runs.last[row + 1] > 0) ForEachOverlap(runs, row, join);
  if (row > 0 && runs.last[row - 1] > 0) ForEachOverlap(runs, row - 1, join);
  return true;
}

namespace {

// Joins every two touching runs that both pass `member`, then gives `flag` to every member
// whose set holds a member i for which seed(i) holds. Rows without members are passed over.
template <class Member, class Seed>
void FillSets(LabelRuns& runs, uint8_t flag, Member member, Seed seed) {
  std::vector<LabelRun>& v = runs.runs;
  const int32_t h = runs.height;
  std::vector<uint8_t> has(static_cast<size_t>(h), 0);
  std::vector<int32_t> seeds;
  for (int32_t r = 0; r < h; ++r)
    for (int32_t i = static_cast<int32_t>(runs.first[r]); i < static_cast<int32_t>(runs.last[r]); ++i)
      if (member(v[i])) {
        has[r] = 1;
        if (seed(i)) seeds.push_back(i);
      }
  if (seeds.empty()) return;
  RunSets sets;
  ResetSets(sets, v.size());
  auto join = [&](int32_t i, int32_t j) {
    if (member(v[i]) && member(v[j])) Unite(sets, i, j);
  };
  for (int32_t r = 0; r < h; ++r) {
    if (!has[r]) continue;
    for (int32_t i = static_cast<int32_t>(runs.first[r]); i + 1 < static_cast<int32_t>(runs.last[r]); ++i) join(i, i + 1);
    if (r + 1 < h && has[r + 1]) ForEachOverlap(runs, r, join);
  }
  for (int32_t i : seeds) v[Find(sets, i)].flags |= kRootMarked;
  for (int32_t r = 0; r < h; ++r) {
    if (!has[r]) continue;
    for (int32_t i = static_cast<int32_t>(runs.first[r]); i < static_cast<int32_t>(runs.last[r]); ++i)
      if (member(v[i]) && (v[Find(sets, i)].flags & kRootMarked)) v[i].flags |= flag;
  }
  for (int32_t i : seeds) v[Find(sets, i)].flags &= static_cast<uint8_t>(~kRootMarked);
}

// Gives every run kInOutside or kInFilled as the fills of LabelLineDrawing would.
void FillRuns(LabelRuns& runs, bool use_outside) {
  std::vector<LabelRun>& v = runs.runs;
  for (LabelRun& run : v) run.flags = 0;
  // The background: every cell but black reachable from the top-left cell. Together with
  // it, every area of cells other than white that touches it. The cells next to the
  // background that it did not take are black, so such an area has a black run touching
  // the background. The second kind is joined over all cells but white, the background's
  // too: where that joins areas, each of them touches the background anyway.
  auto background = [](const LabelRun& r) { return r.label != kLabelBlack; };
  const int32_t top_left = static_cast<int32_t>(runs.first[runs.height - 1]);
  if (background(v[top_left])) {
    const int32_t root = Find(runs.joined, top_left);
    for (size_t i = 0; i < v.size(); ++i)
      if (background(v[i]) && Find(runs.joined, static_cast<int32_t>(i)) == root) v[i].flags |= kInBackground | kInOutside;
  }
  for (const auto& [other, black] : runs.black_edges)
    if (v[other].flags & kInBackground) v[Find(runs.lines, black)].flags |= kRootMarked;
  for (LabelRun& run : v)
    if (run.label != kLabelWhite && !(run.flags & kInBackground) &&
        (v[Find(runs.lines, static_cast<int32_t>(&run - v.data()))].flags & kRootMarked))
      run.flags |= kInOutside;
  for (LabelRun& run : v) run.flags &= static_cast<uint8_t>(~kRootMarked);

  // The passes: an area (exactly white, or with use_outside everything up to exactly
  // green) is filled when a run of cells reading as white in it has a cell reading as
  // green directly left or right of it.
  auto reads_green = [](const LabelRun& r) {
    return (r.flags & kInOutside) || r.label == kLabelGreen || r.label == kLabelNearGreen;
  };
  auto area = [use_outside](const LabelRun& r) {
    if (r.flags & kInOutside) return false;
    return use_outside ? r.label != kLabelGreen : r.label == kLabelWhite;
  };
  auto starts = [use_outside](const LabelRun& r) {
    return !(r.flags & kInOutside) && (r.label == kLabelWhite || (use_outside && r.label == kLabelNearWhite));
  };
  const int32_t w = runs.width;
  auto beside_green = [&](int32_t i) {
    return starts(v[i]) && ((v[i].x0 > 0 && reads_green(v[i - 1])) || (v[i].x1 < w && reads_green(v[i + 1])));
  };
  FillSets(runs, kInFilled, area, beside_green);
}

// The intervals of shape cells of row r as FinishMask leaves them before growing: none in
// the first and last rows and columns.
void ShapeIntervals(const LabelRuns& runs, int32_t r, bool use_outside, std::vector<Interval>& out) {
  out.clear();
  if (r <= 0 || r >= runs.height - 1) return;
  const int32_t end = runs.width - 1;
  for (uint32_t i = runs.first[r]; i < runs.last[r]; ++i) {
    const LabelRun& run = runs.runs[i];
    const bool blue = !(run.flags & kInOutside) &&
                      ((run.flags & kInFilled) || run.label == kLabelBlue || run.label == kLabelNearBlue);
    if (blue == use_outside) continue;
    const int32_t x0 = std::max(run.x0, 1), x1 = std::min(run.x1, end);
    if (x0 >= x1) continue;
    if (!out.empty() && out.back().x1 == x0)
      out.back().x1 = x1;
    else
      out.push_back({x0, x1});
  }
}

}  // namespace

void LabelLineDrawingByRuns(ContourMask& labels, LabelRuns& runs, bool use_outside) {
  if (labels.width <= 0 || labels.height <= 0 || runs.runs.empty()) return;
  FillRuns(runs, use_outside);
  const std::vector<LabelRun>& v = runs.runs;
  for (int32_t r = 0; r < runs.height; ++r) {
    uint8_t* line = labels.row(r);
    for (uint32_t i = runs.first[r]; i < runs.last[r]; ++i) {
      const LabelRun& run = v[i];
      if (run.flags & (kInOutside | kInFilled))
        std::memset(line + run.x0, (run.flags & kInOutside) ? kLabelOutside : kLabelFilled,
                    static_cast<size_t>(run.x1 - run.x0));
    }
  }
}

void WriteShapesByRuns(ContourMask& mask, LabelRuns& runs, bool use_outside, bool widen) {
  const int32_t w = mask.width, h = mask.height;
  if (w <= 0 || h <= 0 || runs.runs.empty()) return;
  FillRuns(runs, use_outside);
  std::vector<Interval> below, here, above, grown;
  ShapeIntervals(runs, 0, use_outside, here);
  ShapeIntervals(runs, 1, use_outside, above);
  for (int32_t r = 0; r < h; ++r) {
    uint8_t* line = mask.row(r);
    std::memset(line, kMaskBackground, static_cast<size_t>(w));
    const std::vector<Interval>* set = &here;
    if (widen && r > 0 && r < h - 1) {
      // Each cell next to a shape cell above, below, left or right of it, within the border.
      grown.clear();
      for (const Interval& i : here) grown.push_back({std::max(i.x0 - 1, 1), std::min(i.x1 + 1, w - 1)});
      grown.insert(grown.end(), below.begin(), below.end());
      grown.insert(grown.end(), above.begin(), above.end());
      std::sort(grown.begin(), grown.end(), [](const Interval& a, const Interval& b) { return a.x0 < b.x0; });
      size_t n = 0;
      for (const Interval& i : grown) {
        if (n > 0 && i.x0 <= grown[n - 1].x1)
          grown[n - 1].x1 = std::max(grown[n - 1].x1, i.x1);
        else
          grown[n++] = i;
      }
      grown.resize(n);
      set = &grown;
    }
    for (const Interval& i : *set) std::memset(line + i.x0, kMaskShape, static_cast<size_t>(i.x1 - i.x0));
    below.swap(here);
    here.swap(above);
    ShapeIntervals(runs, r + 2, use_outside, above);
  }
}
