#include "editor/contour_runs.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void ResetLabelRuns(LabelRuns& runs, int32_t width, int32_t height) {
  runs.width = width;
  runs.height = height;
  runs.runs.clear();
  runs.first.assign(static_cast<size_t>(std::max(height, 0)), 0);
  runs.last.assign(static_cast<size_t>(std::max(height, 0)), 0);
}

size_t LabelRunLimit(int32_t width, int32_t height) {
  return static_cast<size_t>(width) * static_cast<size_t>(height) / 8 + 256;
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
  return true;
}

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

// Sets of runs joined by union-find.
struct RunSets {
  std::vector<int32_t> parent;
  std::vector<uint8_t> rank;
  void Reset(size_t n) {
    parent.resize(n);
    std::iota(parent.begin(), parent.end(), 0);
    rank.assign(n, 0);
  }
  int32_t Find(int32_t i) {
    while (parent[i] != i) {
      parent[i] = parent[parent[i]];
      i = parent[i];
    }
    return i;
  }
  // Joins the sets of a and b; b is the run met later (of the row above), often still a set
  // of its own, which then joins a's set at once.
  void Unite(int32_t a, int32_t b) {
    a = Find(a);
    if (parent[b] == b && rank[b] == 0) {
      parent[b] = a;
      return;
    }
    b = Find(b);
    if (a == b) return;
    if (rank[a] < rank[b]) std::swap(a, b);
    parent[b] = a;
    if (rank[a] == rank[b]) ++rank[a];
  }
};

// Calls f(i, j) for every two runs whose cells are 4-neighbours: side by side in a row, or
// sharing a column in neighbouring rows.
template <class F>
void ForEachTouchingPair(const LabelRuns& runs, F f) {
  const std::vector<LabelRun>& v = runs.runs;
  for (int32_t r = 0; r < runs.height; ++r) {
    const int32_t b = static_cast<int32_t>(runs.first[r]), e = static_cast<int32_t>(runs.last[r]);
    for (int32_t i = b; i + 1 < e; ++i) f(i, i + 1);
    if (r + 1 == runs.height) break;
    // Both rows cover all columns, so stepping past whichever run ends first meets every
    // overlapping pair.
    int32_t i = b, j = static_cast<int32_t>(runs.first[r + 1]);
    const int32_t je = static_cast<int32_t>(runs.last[r + 1]);
    while (i < e && j < je) {
      f(i, j);
      const int32_t a1 = v[i].x1, b1 = v[j].x1;
      i += a1 <= b1;
      j += b1 <= a1;
    }
  }
}

// Joins every two touching runs that both pass `member`, then gives `flag` to every member
// whose set holds a seed: a member i for which seed(i) holds, or a member touching a run
// for which `next_to` holds.
template <class Member, class Seed, class NextTo>
void FillSets(LabelRuns& runs, RunSets& sets, uint8_t flag, Member member, Seed seed, NextTo next_to) {
  std::vector<LabelRun>& v = runs.runs;
  bool any = false;
  for (const LabelRun& run : v) any = any || member(run);
  if (!any) return;
  sets.Reset(v.size());
  std::vector<int32_t> seeds;
  ForEachTouchingPair(runs, [&](int32_t i, int32_t j) {
    const bool mi = member(v[i]), mj = member(v[j]);
    if (mi && mj)
      sets.Unite(i, j);
    else if (mi && next_to(v[j]))
      seeds.push_back(i);
    else if (mj && next_to(v[i]))
      seeds.push_back(j);
  });
  for (size_t i = 0; i < v.size(); ++i)
    if (member(v[i]) && seed(static_cast<int32_t>(i))) seeds.push_back(static_cast<int32_t>(i));
  if (seeds.empty()) return;
  for (int32_t i : seeds) v[sets.Find(i)].flags |= kRootMarked;
  for (size_t i = 0; i < v.size(); ++i)
    if (member(v[i]) && (v[sets.Find(static_cast<int32_t>(i))].flags & kRootMarked)) v[i].flags |= flag;
  for (LabelRun& run : v) run.flags &= static_cast<uint8_t>(~kRootMarked);
}

// Gives every run kInOutside or kInFilled as the fills of LabelLineDrawing would.
void FillRuns(LabelRuns& runs, bool use_outside) {
  std::vector<LabelRun>& v = runs.runs;
  for (LabelRun& run : v) run.flags = 0;
  RunSets sets, lines;

  // The background: every cell but black reachable from the top-left cell. Together with
  // it, every area of cells other than white that touches it. The cells next to the
  // background that it did not take are black, so such an area has a black run touching
  // the background. One look at the touching runs joins both kinds of area and notes where
  // black touches other cells. The second kind is joined over all cells but white, the
  // background's too: where that joins areas, each of them touches the background anyway.
  auto background = [](const LabelRun& r) { return r.label != kLabelBlack; };
  const int32_t top_left = static_cast<int32_t>(runs.first[runs.height - 1]);
  sets.Reset(v.size());
  lines.Reset(v.size());
  std::vector<std::pair<int32_t, int32_t>> black_edges;  // (cell other than black, black)
  ForEachTouchingPair(runs, [&](int32_t i, int32_t j) {
    const uint8_t a = v[i].label, b = v[j].label;
    if (a != kLabelBlack && b != kLabelBlack)
      sets.Unite(i, j);
    else if (a != kLabelBlack)
      black_edges.emplace_back(i, j);
    else if (b != kLabelBlack)
      black_edges.emplace_back(j, i);
    if (a != kLabelWhite && b != kLabelWhite) lines.Unite(i, j);
  });
  if (background(v[top_left])) {
    const int32_t root = sets.Find(top_left);
    for (size_t i = 0; i < v.size(); ++i)
      if (background(v[i]) && sets.Find(static_cast<int32_t>(i)) == root) v[i].flags |= kInBackground | kInOutside;
  }
  for (const auto& [other, black] : black_edges)
    if (v[other].flags & kInBackground) v[lines.Find(black)].flags |= kRootMarked;
  for (LabelRun& run : v)
    if (run.label != kLabelWhite && !(run.flags & kInBackground) &&
        (v[lines.Find(static_cast<int32_t>(&run - v.data()))].flags & kRootMarked))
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
  FillSets(runs, sets, kInFilled, area, beside_green, [](const LabelRun&) { return false; });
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
