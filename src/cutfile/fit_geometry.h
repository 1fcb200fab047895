// Plane geometry for fitting cut paths: vector arithmetic, distances, Bézier points and a
// grid that finds the segments near a point.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "cutfile/cut_path.h"

namespace pelfin::cutfile::geom {

constexpr double kPi = 3.14159265358979323846;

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
    return std::min(std::min(DistanceToSegment(a, c, d), DistanceToSegment(b, c, d)),
                    std::min(DistanceToSegment(c, a, b), DistanceToSegment(d, a, b)));
}

// v scaled to length 1 (to the right when it has no length).
inline CutPoint Unit(CutPoint v) {
    const double len = Length(v);
    return len > 0 ? (1 / len) * v : CutPoint{1, 0};
}

// The squared distance from p to the segment a-b.
inline double SquaredDistanceToSegment(CutPoint p, CutPoint a, CutPoint b) {
    const CutPoint d = b - a, w = p - a;
    const double len2 = Dot(d, d);
    const double t = len2 > 0 ? std::clamp(Dot(w, d) / len2, 0.0, 1.0) : 0;
    const CutPoint e = w - t * d;
    return Dot(e, e);
}

inline CutPoint Bezier(CutPoint p0, CutPoint p1, CutPoint p2, CutPoint p3, double t) {
    const double s = 1 - t;
    return (s * s * s) * p0 + (3 * s * s * t) * p1 + (3 * s * t * t) * p2 + (t * t * t) * p3;
}

// One Newton step on the parameter u[i] of every inner point data[i] (not the first and last)
// towards the point of the cubic p0, c1, c2, p3 nearest to it.
inline void StepParameters(const std::vector<CutPoint>& data, std::vector<double>& u, CutPoint p0, CutPoint c1,
                           CutPoint c2, CutPoint p3) {
    for (size_t i = 1; i + 1 < data.size(); ++i) {
        const double t = u[i], s = 1 - t;
        const CutPoint q = Bezier(p0, c1, c2, p3, t);
        const CutPoint d1 = (3 * s * s) * (c1 - p0) + (6 * s * t) * (c2 - c1) + (3 * t * t) * (p3 - c2);
        const CutPoint d2 = (6 * s) * (c2 - 2.0 * c1 + p0) + (6 * t) * (p3 - 2.0 * c2 + c1);
        const double num = Dot(q - data[i], d1);
        const double den = Dot(d1, d1) + Dot(q - data[i], d2);
        if (den > 0) {
            u[i] = std::clamp(t - num / den, 0.0, 1.0);
        }
    }
}

// A segment with the number of the thing it belongs to.
struct TaggedSegment {
    CutPoint a, b;
    int tag = 0;
};

// Segments filed by the square cells of side `cell` they pass within `reach` of: the list of
// a point's cell holds every segment within `reach` of it, and two segments closer than
// 2 * reach share a cell. Add every segment, then Seal() before asking. The cells are one
// array over the segments' extent (a sorted list of cells where that would be too large).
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
            const int64_t x0 = Cell(std::min(p.x, q.x) - reach_), x1 = Cell(std::max(p.x, q.x) + reach_);
            const int64_t y0 = Cell(std::min(p.y, q.y) - reach_), y1 = Cell(std::max(p.y, q.y) + reach_);
            for (int64_t y = y0; y <= y1; ++y) {
                for (int64_t x = x0; x <= x1; ++x) {
                    raw_.push_back({x, y, id});
                }
            }
        }
    }

    void Seal() {
        if (raw_.empty()) {
            return;
        }
        int64_t minx = raw_[0].x, maxx = minx, miny = raw_[0].y, maxy = miny;
        for (const RawEntry& e : raw_) {
            minx = std::min(minx, e.x);
            maxx = std::max(maxx, e.x);
            miny = std::min(miny, e.y);
            maxy = std::max(maxy, e.y);
        }
        const uint64_t w = static_cast<uint64_t>(maxx) - static_cast<uint64_t>(minx) + 1;
        const uint64_t h = static_cast<uint64_t>(maxy) - static_cast<uint64_t>(miny) + 1;
        const uint64_t limit = std::max<uint64_t>(1u << 16, 16 * static_cast<uint64_t>(raw_.size()));
        if (w > limit || h > limit || w > limit / h) {
            SealSorted();
            return;
        }
        dense_ = true;
        x0_ = minx;
        y0_ = miny;
        w_ = static_cast<int64_t>(w);
        h_ = static_cast<int64_t>(h);
        const size_t cells = static_cast<size_t>(w * h);
        // Entries of one segment come together and segments in order, so a repeat of a
        // segment in a cell is the last entry counted there.
        std::vector<int> last(cells, -1);
        starts_.assign(cells + 1, 0);
        std::vector<int> where(raw_.size());
        for (size_t i = 0; i < raw_.size(); ++i) {
            const size_t c = static_cast<size_t>((raw_[i].y - y0_) * w_ + (raw_[i].x - x0_));
            if (last[c] == raw_[i].id) {
                where[i] = -1;
                continue;
            }
            last[c] = raw_[i].id;
            where[i] = static_cast<int>(c);
            ++starts_[c + 1];
        }
        for (size_t c = 0; c < cells; ++c) {
            starts_[c + 1] += starts_[c];
        }
        ids_.resize(static_cast<size_t>(starts_[cells]));
        std::vector<int> fill(starts_.begin(), starts_.end() - 1);
        for (size_t i = 0; i < raw_.size(); ++i) {
            if (where[i] >= 0) {
                ids_[static_cast<size_t>(fill[static_cast<size_t>(where[i])]++)] = raw_[i].id;
            }
        }
        raw_.clear();
        raw_.shrink_to_fit();
    }

    // Calls f(id) for the segments filed in the cell of p.
    template <typename F>
    void ForNear(CutPoint p, F f) const {
        if (dense_) {
            const int64_t x = Cell(p.x) - x0_, y = Cell(p.y) - y0_;
            if (x < 0 || y < 0 || x >= w_ || y >= h_) {
                return;
            }
            const size_t c = static_cast<size_t>(y * w_ + x);
            for (int i = starts_[c]; i < starts_[c + 1]; ++i) {
                f(ids_[static_cast<size_t>(i)]);
            }
            return;
        }
        const int64_t key = Key(Cell(p.x), Cell(p.y));
        auto it = std::lower_bound(entries_.begin(), entries_.end(), std::pair<int64_t, int>{key, INT32_MIN});
        for (; it != entries_.end() && it->first == key; ++it) {
            f(it->second);
        }
    }

    const TaggedSegment& Segment(int id) const { return segments_[static_cast<size_t>(id)]; }

    // Calls f(ids) for every cell's segments (a span of their ids, in the order added).
    template <typename F>
    void ForEachCell(F f) const {
        if (dense_) {
            for (size_t c = 0; c + 1 < starts_.size(); ++c) {
                if (starts_[c + 1] > starts_[c]) {
                    f(std::span<const int>(ids_.data() + starts_[c], static_cast<size_t>(starts_[c + 1] - starts_[c])));
                }
            }
            return;
        }
        size_t i = 0;
        std::vector<int> ids;
        while (i < entries_.size()) {
            ids.clear();
            size_t j = i;
            for (; j < entries_.size() && entries_[j].first == entries_[i].first; ++j) {
                ids.push_back(entries_[j].second);
            }
            f(std::span<const int>(ids));
            i = j;
        }
    }

private:
    struct RawEntry {
        int64_t x, y;
        int id;
    };

    void SealSorted() {
        entries_.reserve(raw_.size());
        for (const RawEntry& e : raw_) {
            entries_.push_back({Key(e.x, e.y), e.id});
        }
        raw_.clear();
        std::sort(entries_.begin(), entries_.end());
        entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
    }

    // floor(v / cell_), without a call into the maths library.
    int64_t Cell(double v) const {
        const double q = v / cell_;
        const int64_t t = static_cast<int64_t>(q);
        return static_cast<double>(t) > q ? t - 1 : t;
    }
    static int64_t Key(int64_t x, int64_t y) {
        return static_cast<int64_t>((static_cast<uint64_t>(x) << 32) ^ (static_cast<uint64_t>(y) & 0xffffffffu));
    }

    double cell_;
    double reach_;
    std::vector<TaggedSegment> segments_;
    std::vector<RawEntry> raw_;
    // Dense: cell (x, y) holds ids_[starts_[c], starts_[c + 1]) for c = (y - y0_) * w_ + x - x0_.
    bool dense_ = false;
    int64_t x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
    std::vector<int> starts_;
    std::vector<int> ids_;
    // Sorted: (cell key, id) pairs.
    std::vector<std::pair<int64_t, int>> entries_;
};

}  // namespace pelfin::cutfile::geom
