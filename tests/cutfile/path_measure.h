// Measures for the cut path tests: dense samples of paths and polygons, distances between
// them (both ways), corners, crossings.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "cutfile/cut_path.h"

namespace pelfin::cutfile::test {

inline CutPoint Lerp(CutPoint a, CutPoint b, double t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }
inline double Dist(CutPoint a, CutPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline CutPoint BezierAt(CutPoint p0, const CutSegment& s, double t) {
    const double u = 1 - t;
    return {u * u * u * p0.x + 3 * u * u * t * s.c1.x + 3 * u * t * t * s.c2.x + t * t * t * s.to.x,
            u * u * u * p0.y + 3 * u * u * t * s.c1.y + 3 * u * t * t * s.c2.y + t * t * t * s.to.y};
}

// The path as a closed polyline of points at most `spacing` apart (last == first).
inline std::vector<CutPoint> DensePath(const CutPath& path, double spacing) {
    std::vector<CutPoint> out{path.start};
    CutPoint from = path.start;
    for (const CutSegment& s : path.segments) {
        const double len = s.cubic ? Dist(from, s.c1) + Dist(s.c1, s.c2) + Dist(s.c2, s.to) : Dist(from, s.to);
        const int n = std::max(1, static_cast<int>(std::ceil(len / spacing)));
        for (int i = 1; i < n; ++i) {
            const double t = static_cast<double>(i) / n;
            out.push_back(s.cubic ? BezierAt(from, s, t) : Lerp(from, s.to, t));
        }
        out.push_back(s.to);
        from = s.to;
    }
    if (Dist(out.back(), path.start) > 0) {
        out.push_back(path.start);
    }
    return out;
}

// The polygon as a closed polyline of points at most `spacing` apart.
inline std::vector<CutPoint> DensePolygon(const std::vector<CutPoint>& polygon, double spacing) {
    std::vector<CutPoint> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const CutPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const int n = std::max(1, static_cast<int>(std::ceil(Dist(a, b) / spacing)));
        for (int k = 0; k < n; ++k) {
            out.push_back(Lerp(a, b, static_cast<double>(k) / n));
        }
    }
    out.push_back(polygon.front());
    return out;
}

inline double PointSegment(CutPoint p, CutPoint a, CutPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return Dist(p, {a.x + t * dx, a.y + t * dy});
}

// The largest distance from a point of `from` to the polyline `to` (a bucket search).
inline double DirectedDistance(const std::vector<CutPoint>& from, const std::vector<CutPoint>& to) {
    const double cell = 1.0;
    std::map<std::pair<int64_t, int64_t>, std::vector<size_t>> buckets;
    for (size_t i = 0; i + 1 < to.size(); ++i) {
        const int64_t x0 = static_cast<int64_t>(std::floor(std::min(to[i].x, to[i + 1].x) / cell));
        const int64_t x1 = static_cast<int64_t>(std::floor(std::max(to[i].x, to[i + 1].x) / cell));
        const int64_t y0 = static_cast<int64_t>(std::floor(std::min(to[i].y, to[i + 1].y) / cell));
        const int64_t y1 = static_cast<int64_t>(std::floor(std::max(to[i].y, to[i + 1].y) / cell));
        for (int64_t y = y0; y <= y1; ++y)
            for (int64_t x = x0; x <= x1; ++x) buckets[{x, y}].push_back(i);
    }
    double worst = 0;
    for (const CutPoint& p : from) {
        double best = std::numeric_limits<double>::infinity();
        const int64_t cx = static_cast<int64_t>(std::floor(p.x / cell)), cy = static_cast<int64_t>(std::floor(p.y / cell));
        for (int64_t ring = 0; ring < 1000 && !(best <= (ring - 1) * cell); ++ring) {
            for (int64_t y = cy - ring; y <= cy + ring; ++y) {
                for (int64_t x = cx - ring; x <= cx + ring; ++x) {
                    if (std::max(std::llabs(x - cx), std::llabs(y - cy)) != ring) continue;
                    const auto it = buckets.find({x, y});
                    if (it == buckets.end()) continue;
                    for (size_t i : it->second) best = std::min(best, PointSegment(p, to[i], to[i + 1]));
                }
            }
        }
        worst = std::max(worst, best);
    }
    return worst;
}

inline double Cross(CutPoint o, CutPoint a, CutPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Whether segments a-b and c-d cross at a point inside both (pieces of one line, where
// rounding decides the signs, do not).
inline bool ProperlyCross(CutPoint a, CutPoint b, CutPoint c, CutPoint d) {
    const double eps = 1e-9 * (Dist(a, b) + Dist(c, d)) * (Dist(a, b) + Dist(c, d));
    auto sign = [eps](double v) { return v > eps ? 1 : (v < -eps ? -1 : 0); };
    const int d1 = sign(Cross(a, b, c)), d2 = sign(Cross(a, b, d)), d3 = sign(Cross(c, d, a)), d4 = sign(Cross(c, d, b));
    return d1 * d2 < 0 && d3 * d4 < 0;
}

// The number of pairs of non-neighbouring segments of the polylines that cross (brute force:
// keep the polylines small).
inline int Crossings(const std::vector<CutPoint>& p, const std::vector<CutPoint>& q, bool same) {
    int count = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        for (size_t j = same ? i + 2 : 0; j + 1 < q.size(); ++j) {
            if (same && i == 0 && j + 2 == q.size()) continue;
            if (ProperlyCross(p[i], p[i + 1], q[j], q[j + 1])) ++count;
        }
    }
    return count;
}

// The smallest distance between the polylines.
inline double Gap(const std::vector<CutPoint>& p, const std::vector<CutPoint>& q) {
    double best = std::numeric_limits<double>::infinity();
    for (const CutPoint& a : p) {
        for (size_t j = 0; j + 1 < q.size(); ++j) best = std::min(best, PointSegment(a, q[j], q[j + 1]));
    }
    return best;
}

// The direction changes (degrees) at the joints between the path's segments, with the point.
struct Joint {
    CutPoint at;
    double turn_degrees;
};
inline std::vector<Joint> Joints(const CutPath& path) {
    std::vector<Joint> joints;
    const size_t n = path.segments.size();
    auto from_of = [&](size_t i) { return i == 0 ? path.start : path.segments[i - 1].to; };
    auto leaving = [&](size_t i) {
        const CutSegment& s = path.segments[i];
        const CutPoint f = from_of(i);
        CutPoint d = s.cubic ? CutPoint{s.c1.x - f.x, s.c1.y - f.y} : CutPoint{s.to.x - f.x, s.to.y - f.y};
        if (s.cubic && std::hypot(d.x, d.y) < 1e-12) d = {s.c2.x - f.x, s.c2.y - f.y};
        return d;
    };
    auto arriving = [&](size_t i) {
        const CutSegment& s = path.segments[i];
        const CutPoint f = from_of(i);
        CutPoint d = s.cubic ? CutPoint{s.to.x - s.c2.x, s.to.y - s.c2.y} : CutPoint{s.to.x - f.x, s.to.y - f.y};
        if (s.cubic && std::hypot(d.x, d.y) < 1e-12) d = {s.to.x - s.c1.x, s.to.y - s.c1.y};
        return d;
    };
    for (size_t i = 0; i < n; ++i) {
        const CutPoint a = arriving(i), b = leaving((i + 1) % n);
        const double turn = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * 180 / 3.14159265358979323846;
        joints.push_back({path.segments[i].to, std::fabs(turn)});
    }
    return joints;
}

// The shortest edge of the closed rings with any length (the traced outlines' pixel step),
// or infinity.
inline double ShortestEdge(const std::vector<std::vector<CutPoint>>& rings) {
    double step = std::numeric_limits<double>::infinity();
    for (const auto& r : rings)
        for (size_t i = 0; i < r.size(); ++i) {
            const double d = Dist(r[i], r[(i + 1) % r.size()]);
            if (d > 0) step = std::min(step, d);
        }
    return step;
}

// Twice the signed area of the polyline (positive: clockwise on the page, y down).
inline double SignedArea2(const std::vector<CutPoint>& p) {
    double s = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const CutPoint a = p[i], b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

}  // namespace pelfin::cutfile::test
