// Plane geometry for fitting cut paths: vector arithmetic, distances, Bézier points and a
// grid that finds the segments near a point.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "cutfile/cut_path.h"

namespace pelfin::cutfile::geom {

inline CutPoint operator+(CutPoint a, CutPoint b) { return {a.x + b.x, a.y + b.y}; }
inline CutPoint operator-(CutPoint a, CutPoint b) { return {a.x - b.x, a.y - b.y}; }
inline CutPoint operator*(double s, CutPoint a) { return {s * a.x, s * a.y}; }
inline double Dot(CutPoint a, CutPoint b) { return a.x * b.x + a.y * b.y; }
inline double Cross(CutPoint a, CutPoint b) { return a.x * b.y - a.y * b.x; }
inline double Length(CutPoint a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline double Distance(CutPoint a, CutPoint b) { return Length(a - b); }
inline CutPoint Mid(CutPoint a, CutPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
inline bool Same(CutPoint a, CutPoint b) { return a.x == b.x && a.y == b.y; }

// Distance from p to the segment a-b.
inline double DistanceToSegment(CutPoint p, CutPoint a, CutPoint b) {
    const CutPoint d = b - a;
    const double len2 = Dot(d, d);
    if (len2 <= 0) {
        return Distance(p, a);
    }
    double t = Dot(p - a, d) / len2;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return Distance(p, a + t * d);
}

// Whether segments a-b and c-d share a point.
inline bool SegmentsMeet(CutPoint a, CutPoint b, CutPoint c, CutPoint d) {
    const double d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const double d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    return (d1 == 0 && DistanceToSegment(c, a, b) == 0) || (d2 == 0 && DistanceToSegment(d, a, b) == 0) ||
           (d3 == 0 && DistanceToSegment(a, c, d) == 0) || (d4 == 0 && DistanceToSegment(b, c, d) == 0);
}

// Distance between the segments a-b and c-d.
inline double SegmentDistance(CutPoint a, CutPoint b, CutPoint c, CutPoint d) {
    if (SegmentsMeet(a, b, c, d)) {
        return 0;
    }
    return std::fmin(std::fmin(DistanceToSegment(a, c, d), DistanceToSegment(b, c, d)),
                     std::fmin(DistanceToSegment(c, a, b), DistanceToSegment(d, a, b)));
}

inline CutPoint Bezier(CutPoint p0, CutPoint p1, CutPoint p2, CutPoint p3, double t) {
    const double s = 1 - t;
    return (s * s * s) * p0 + (3 * s * s * t) * p1 + (3 * s * t * t) * p2 + (t * t * t) * p3;
}

// A segment with the number of the thing it belongs to.
struct TaggedSegment {
    CutPoint a, b;
    int tag = 0;
};

// Segments filed by the square cells of side `cell` they pass within `reach` of: the list of
// a point's cell holds every segment within `reach` of it, and two segments closer than
// 2 * reach share a cell. Add every segment, then Seal() before asking.
class SegmentGrid {
public:
    SegmentGrid(double cell, double reach) : cell_(cell), reach_(reach) {}

    void Add(const TaggedSegment& segment) {
        const int id = static_cast<int>(segments_.size());
        segments_.push_back(segment);
        const double len = Distance(segment.a, segment.b);
        const int pieces = std::max(1, static_cast<int>(std::ceil(len / cell_)));
        for (int i = 0; i < pieces; ++i) {
            const CutPoint p = segment.a + (static_cast<double>(i) / pieces) * (segment.b - segment.a);
            const CutPoint q = segment.a + (static_cast<double>(i + 1) / pieces) * (segment.b - segment.a);
            const int64_t x0 = Cell(std::fmin(p.x, q.x) - reach_), x1 = Cell(std::fmax(p.x, q.x) + reach_);
            const int64_t y0 = Cell(std::fmin(p.y, q.y) - reach_), y1 = Cell(std::fmax(p.y, q.y) + reach_);
            for (int64_t y = y0; y <= y1; ++y) {
                for (int64_t x = x0; x <= x1; ++x) {
                    entries_.push_back({Key(x, y), id});
                }
            }
        }
    }

    void Seal() {
        std::sort(entries_.begin(), entries_.end());
        entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
    }

    // Calls f(id) for the segments filed in the cell of p.
    template <typename F>
    void ForNear(CutPoint p, F f) const {
        const int64_t key = Key(Cell(p.x), Cell(p.y));
        auto it = std::lower_bound(entries_.begin(), entries_.end(), std::pair<int64_t, int>{key, INT32_MIN});
        for (; it != entries_.end() && it->first == key; ++it) {
            f(it->second);
        }
    }

    const TaggedSegment& Segment(int id) const { return segments_[static_cast<size_t>(id)]; }

    // Calls f(first, last) for every cell's run of entries (pointers to their ids).
    template <typename F>
    void ForEachCell(F f) const {
        size_t i = 0;
        std::vector<int> ids;
        while (i < entries_.size()) {
            ids.clear();
            size_t j = i;
            for (; j < entries_.size() && entries_[j].first == entries_[i].first; ++j) {
                ids.push_back(entries_[j].second);
            }
            f(ids);
            i = j;
        }
    }

private:
    int64_t Cell(double v) const { return static_cast<int64_t>(std::floor(v / cell_)); }
    static int64_t Key(int64_t x, int64_t y) {
        return static_cast<int64_t>((static_cast<uint64_t>(x) << 32) ^ (static_cast<uint64_t>(y) & 0xffffffffu));
    }

    double cell_;
    double reach_;
    std::vector<TaggedSegment> segments_;
    std::vector<std::pair<int64_t, int>> entries_;
};

}  // namespace pelfin::cutfile::geom
