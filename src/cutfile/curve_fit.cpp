// Fitting runs in three stages for each outline:
// 1. Straight runs: the outline's corners and edge midpoints are the candidate points; from
//    each one the longest run of candidates that a single straight segment follows within the
//    tolerance (both ways) is found, and the closed polygon of fewest such segments chosen.
//    Its vertices where two runs meet at a sharp angle are the true corners.
// 2. Smoothing: every other vertex of that polygon becomes a cubic from the midpoint of the
//    segment before it to the midpoint of the one after, tangent to both; runs of such
//    cubics are merged into one cubic, fitted to the outline by least squares, where it
//    keeps within the tolerance.
// 3. Checks: the path is sampled and compared with the outline both ways; a piece that
//    strays is made tighter (unmerged, pulled towards the polygon's vertex, in the end the
//    polygon itself, which is within the tolerance by construction).
// Below half the pixel step the outline is also fitted with long cubics (long_cubics.h),
// which may cut pixel corners by up to half a step more; the fit of fewer segments is kept.
// Across outlines, a path that crosses or comes too near another is fitted again without long
// cubics, then with a smaller tolerance, in the end exactly.
#include "cutfile/curve_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "cutfile/fit_geometry.h"
#include "cutfile/long_cubics.h"

namespace pelfin::cutfile {

namespace {

using namespace geom;

// The share of the tolerance the fit aims at: the rest covers the spacing of the samples.
constexpr double kAim = 0.97;
// Long cubics are kept only where no joint between two of them, away from corners, turns
// more than this (where they had to follow an edge of the outline as a line).
constexpr double kMostLongJointTurn = 80 * kPi / 180;
// Long cubics are not tried where the smooth fit has a segment for this many pixel edges.
constexpr size_t kLongWorthEdges = 8;
// Below this share of the pixel step a tolerance keeps the pixel path.
constexpr double kLeastToleranceSteps = 0.02;
// A polygon vertex turning more than this is a corner.
constexpr double kCornerTurn = 65 * kPi / 180;
// One merged cubic turns at most this far.
constexpr double kMaxRunTurn = 100 * kPi / 180;
// ...and stands for at most this many polygon vertices.
constexpr int kMaxRun = 24;
// The control points of a vertex's cubic lie this far from the midpoints towards the vertex;
// 1 is the vertex itself, a corner.
constexpr double kAlphas[] = {2.0 / 3, 0.8, 0.9, 1.0};
constexpr int kCornerAlpha = 3;

bool Finite(CutPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The outline without repeated points, its closing point and points on straight runs.
std::vector<CutPoint> Clean(const std::vector<CutPoint>& outline) {
    std::vector<CutPoint> p;
    for (const CutPoint& q : outline) {
        if (Finite(q) && (p.empty() || !Same(p.back(), q))) {
            p.push_back(q);
        }
    }
    while (p.size() > 1 && Same(p.back(), p.front())) {
        p.pop_back();
    }
    if (p.size() < 3) {
        return p;
    }
    std::vector<CutPoint> kept;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const CutPoint d1 = p[i] - p[(i + n - 1) % n];
        const CutPoint d2 = p[(i + 1) % n] - p[i];
        const bool straight = std::fabs(Cross(d1, d2)) <= 1e-12 * Length(d1) * Length(d2) && Dot(d1, d2) > 0;
        if (!straight) {
            kept.push_back(p[i]);
        }
    }
    return kept.size() >= 2 ? kept : p;
}

CutPath ExactPath(const std::vector<CutPoint>& p) {
    CutPath path;
    if (p.empty()) {
        return path;
    }
    path.start = p[0];
    if (p.size() < 2) {
        return path;
    }
    for (size_t i = 1; i < p.size(); ++i) {
        path.segments.push_back({false, {}, {}, p[i]});
    }
    path.segments.push_back({false, {}, {}, p[0]});
    return path;
}

// Points along a path: the corners of its lines and samples of its cubics about a third of
// the tolerance apart, each with the number of the piece it belongs to.
struct Sampled {
    std::vector<CutPoint> points;  // closed: the last equals the first
    std::vector<int> piece;        // piece of the segment points[i] -> points[i + 1]
};

void SampleSegment(CutPoint from, const CutSegment& s, double spacing, std::vector<CutPoint>& out) {
    if (!s.cubic) {
        out.push_back(s.to);
        return;
    }
    const double len = Distance(from, s.c1) + Distance(s.c1, s.c2) + Distance(s.c2, s.to);
    const int count = std::clamp(static_cast<int>(std::ceil(len / spacing)), 4, 4096);
    for (int i = 1; i <= count; ++i) {
        out.push_back(Bezier(from, s.c1, s.c2, s.to, static_cast<double>(i) / count));
    }
}

void SampleSegment(CutPoint from, const CutSegment& s, double spacing, int piece, Sampled& out) {
    const size_t before = out.points.size();
    SampleSegment(from, s, spacing, out.points);
    out.piece.insert(out.piece.end(), out.points.size() - before, piece);
}

// Whether p lies within tol of one of a chain's `count` segments, ends(i) giving segment i's
// ends: the segments nearest `hint` by number are tried first, at most `span` either way
// (round a closed chain). The one found is left in `hint`.
template <typename Ends>
bool NearFrom(CutPoint p, int count, bool closed, int span, double tol, int& hint, Ends ends) {
    if (count <= 0) {
        return false;
    }
    hint = std::clamp(hint, 0, count - 1);
    // Segments whose box, grown by a little more than the tolerance, misses p are too far.
    const double reach = tol * (1 + 1e-9) + 1e-12;
    auto near = [&](int i) {
        const auto [s, e] = ends(i);
        if (p.x < std::min(s.x, e.x) - reach || p.x > std::max(s.x, e.x) + reach ||
            p.y < std::min(s.y, e.y) - reach || p.y > std::max(s.y, e.y) + reach) {
            return false;
        }
        return DistanceToSegment(p, s, e) <= tol;
    };
    span = std::min(span, closed ? count / 2 + 1 : count);
    for (int d = 0; d <= span; ++d) {
        int up = hint + d, down = hint - d;
        if (closed) {
            up %= count;
            down = (down % count + count) % count;
        } else if (up >= count && down < 0) {
            break;
        }
        if ((closed || up < count) && near(up)) {
            hint = up;
            return true;
        }
        if (d > 0 && (closed || down >= 0) && near(down)) {
            hint = down;
            return true;
        }
    }
    return false;
}

// Least-squares cubic from d.front() to d.back() leaving along t0 and arriving along t1.
void FitCubic(const std::vector<CutPoint>& d, CutPoint t0, CutPoint t1, CutSegment& out) {
    const CutPoint p0 = d.front(), p3 = d.back();
    const size_t n = d.size();
    std::vector<double> u(n, 0);
    for (size_t i = 1; i < n; ++i) {
        u[i] = u[i - 1] + Distance(d[i], d[i - 1]);
    }
    const double total = u.back();
    for (double& v : u) {
        v = total > 0 ? v / total : 0;
    }
    const double chord = Distance(p0, p3);
    double a = chord / 3, b = chord / 3;
    for (int iteration = 0; iteration < 3; ++iteration) {
        double c11 = 0, c12 = 0, c22 = 0, x1 = 0, x2 = 0;
        for (size_t i = 0; i < n; ++i) {
            const double t = u[i], s = 1 - t;
            const double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
            const CutPoint a1 = b1 * t0, a2 = -b2 * t1;
            const CutPoint rest = d[i] - ((b0 + b1) * p0 + (b2 + b3) * p3);
            c11 += Dot(a1, a1);
            c12 += Dot(a1, a2);
            c22 += Dot(a2, a2);
            x1 += Dot(a1, rest);
            x2 += Dot(a2, rest);
        }
        const double det = c11 * c22 - c12 * c12;
        double na = chord / 3, nb = chord / 3;
        if (std::fabs(det) > 1e-12 * (c11 * c22 + 1e-300)) {
            na = (x1 * c22 - x2 * c12) / det;
            nb = (c11 * x2 - c12 * x1) / det;
        }
        if (!(na > 1e-6 * chord) || !(nb > 1e-6 * chord) || na > 2 * chord || nb > 2 * chord) {
            na = nb = chord / 3;
        }
        a = na;
        b = nb;
        StepParameters(d, u, p0, p0 + a * t0, p3 - b * t1, p3);
    }
    out.cubic = true;
    out.c1 = p0 + a * t0;
    out.c2 = p3 - b * t1;
    out.to = p3;
}

// One piece of a fitted path: the polygon vertices first..first+count-1 (cyclic) drawn as
// lines through the vertex (a corner), one cubic per vertex, or one cubic for all.
struct Piece {
    int first = 0;
    int count = 1;
    bool curve = false;
    std::vector<CutSegment> segments;  // from the midpoint before `first` to the one after the last
};

class OutlineFitter {
public:
    OutlineFitter(const std::vector<CutPoint>& outline, double tolerance, bool with_insets)
        : v_(outline), tol_(tolerance * kAim) {
        // Candidates along each edge: its start and its midpoint, with `with_insets` also
        // points half and a whole tolerance in from either end (so that a straight run can
        // cut across a pixel step when the tolerance is small against the step).
        const double insets[] = {with_insets ? tol_ / 2 : 0, with_insets ? tol_ : 0};
        for (size_t i = 0; i < v_.size(); ++i) {
            const CutPoint a = v_[i], b = v_[(i + 1) % v_.size()];
            const double len = Distance(a, b);
            s_.push_back(a);
            vertex_.push_back(true);
            for (double inset : insets) {
                if (inset > 0 && len > 2.2 * inset) {
                    s_.push_back(a + (inset / len) * (b - a));
                    vertex_.push_back(false);
                }
            }
            s_.push_back(Mid(a, b));
            vertex_.push_back(false);
            for (int k = 1; k >= 0; --k) {
                if (insets[k] > 0 && len > 2.2 * insets[k]) {
                    s_.push_back(b + (insets[k] / len) * (a - b));
                    vertex_.push_back(false);
                }
            }
        }
        n_ = static_cast<int>(s_.size());
    }

    // The fitted path, or nothing when the outline is too small to fit (fewer than three
    // polygon vertices).
    bool Fit(CutPath& path) {
        ComputeReach();
        ChoosePolygon();
        m_ = static_cast<int>(ks_.size());
        if (m_ < 3) {
            return false;
        }
        PrepareVertices();
        for (int round = 0; round < 8; ++round) {
            std::vector<Piece> pieces = BuildPieces();
            std::set<int> bad = CheckGlobal(pieces);
            if (bad.empty()) {
                path = Assemble(pieces);
                return true;
            }
            Tighten(pieces, bad);
        }
        std::fill(alpha_.begin(), alpha_.end(), kCornerAlpha);
        path = Assemble(BuildPieces());
        return true;
    }

    // The outline as long cubics over the candidates, keeping within `tolerance` of the
    // outline, the outline within `reverse` of them.
    LongCubics FitLong(double tolerance, double reverse, double step) const {
        std::vector<bool> midpoint(vertex_.size());
        for (size_t k = 0; k < vertex_.size(); ++k) {
            midpoint[k] = !vertex_[k];
        }
        return FitLongCubics(s_, midpoint, {tolerance, reverse, step});
    }

private:
    CutPoint S(int k) const { return s_[static_cast<size_t>(((k % n_) + n_) % n_)]; }
    CutPoint W(int j) const { return S(ks_[static_cast<size_t>(((j % m_) + m_) % m_)]); }
    int K(int j) const { return ks_[static_cast<size_t>(((j % m_) + m_) % m_)]; }
    int Wrap(int j) const { return ((j % m_) + m_) % m_; }

    // Whether every candidate strictly between a and a+steps lies within the tolerance of
    // the segment joining them.
    bool SegmentFollows(int a, int steps) const {
        const CutPoint p = S(a), q = S(a + steps);
        for (int i = 1; i < steps; ++i) {
            if (DistanceToSegment(S(a + i), p, q) > tol_) {
                return false;
            }
        }
        return true;
    }

    // reach_[a]: how many candidates the longest straight segment from a follows. The
    // directions within the tolerance of every point passed form a cone narrowing as the run
    // grows; a candidate inside it can end the run, and the search ends where the cone closes
    // or a candidate between the outline's vertices cannot end it.
    void ComputeReach() {
        reach_.assign(static_cast<size_t>(n_), 1);
        const int limit = n_ - 2;
        for (int a = 0; a < n_; ++a) {
            const CutPoint origin = S(a);
            // The cone between the unit vectors right and left (less than a half turn).
            bool cone = false;
            CutPoint axis{1, 0}, right{1, 0}, left{1, 0};
            double farthest = 0;
            int best = 1;
            for (int step = 1; step <= limit; ++step) {
                const CutPoint d = S(a + step) - origin;
                const double r = Length(d);
                if (step >= 2) {
                    if (r <= 0) {
                        break;
                    }
                    bool follows = !cone || (Cross(right, d) >= 0 && Cross(d, left) >= 0 && Dot(d, axis) > 0);
                    if (follows && r < farthest) {
                        follows = SegmentFollows(a, step);
                    }
                    if (follows) {
                        best = step;
                    } else if (!vertex_[static_cast<size_t>((a + step) % n_)]) {
                        // Only a pixel corner off the run's line may be passed over: a
                        // straight run along a 45-degree staircase ends at none of them.
                        break;
                    }
                }
                if (r > tol_) {
                    const CutPoint u = (1 / r) * d;
                    const double sin_half = tol_ / r, cos_half = std::sqrt(1 - sin_half * sin_half);
                    const CutPoint l{u.x * cos_half - u.y * sin_half, u.x * sin_half + u.y * cos_half};
                    const CutPoint rr{u.x * cos_half + u.y * sin_half, -u.x * sin_half + u.y * cos_half};
                    if (!cone) {
                        cone = true;
                        axis = u;
                        left = l;
                        right = rr;
                    } else {
                        if (Dot(u, axis) <= 0) {
                            break;
                        }
                        if (Cross(right, rr) > 0) {
                            right = rr;
                        }
                        if (Cross(l, left) > 0) {
                            left = l;
                        }
                        if (Cross(right, left) < 0) {
                            break;
                        }
                    }
                }
                farthest = std::max(farthest, r);
            }
            reach_[static_cast<size_t>(a)] = best;
        }
    }

    // The closed polygon of fewest straight runs: the greedy walk (always the longest run)
    // from every candidate, counted by doubling jumps; the shortest kept. Among equally short
    // ones (the first few hundred by start) the one turning most gently wins, then the
    // earliest start.
    void ChoosePolygon() {
        const int end = 2 * n_;
        std::vector<std::vector<int>> jump(1, std::vector<int>(static_cast<size_t>(end) + 1, end));
        for (int p = 0; p < end; ++p) {
            jump[0][static_cast<size_t>(p)] = std::min(end, p + reach_[static_cast<size_t>(p % n_)]);
        }
        while ((1 << (jump.size() - 1)) < n_) {
            const std::vector<int>& last = jump.back();
            std::vector<int> next(last.size(), end);
            for (size_t p = 0; p < last.size(); ++p) {
                next[p] = last[static_cast<size_t>(last[p])];
            }
            jump.push_back(std::move(next));
        }
        std::vector<int> counts(static_cast<size_t>(n_), 0);
        int best_count = std::numeric_limits<int>::max();
        for (int start = 0; start < n_; ++start) {
            int p = start, count = 0;
            for (size_t k = jump.size(); k-- > 0;) {
                if (jump[k][static_cast<size_t>(p)] < start + n_) {
                    p = jump[k][static_cast<size_t>(p)];
                    count += 1 << k;
                }
            }
            counts[static_cast<size_t>(start)] = count + 1;
            best_count = std::min(best_count, count + 1);
        }
        constexpr int kTiesWeighed = 64;
        double best_bend = std::numeric_limits<double>::infinity();
        int best_start = 0, weighed = 0;
        std::vector<int> walk;
        for (int start = 0; start < n_ && weighed < kTiesWeighed; ++start) {
            if (counts[static_cast<size_t>(start)] != best_count) {
                continue;
            }
            ++weighed;
            Walk(start, walk);
            const int count = static_cast<int>(walk.size());
            double bend = 0;
            for (int j = 0; j < count; ++j) {
                const CutPoint a = S(walk[static_cast<size_t>((j + count - 1) % count)]);
                const CutPoint b = S(walk[static_cast<size_t>(j)]);
                const CutPoint c = S(walk[static_cast<size_t>((j + 1) % count)]);
                // 1 - cos(turn), squared: grows like the squared turn.
                const double k = 1 - Dot(b - a, c - b) / (Length(b - a) * Length(c - b));
                bend += k * k;
            }
            if (bend < best_bend - 1e-12) {
                best_bend = bend;
                best_start = start;
            }
        }
        Walk(best_start, ks_);
    }

    // The greedy walk of longest runs from `start` round to it again; the last run ends at
    // the start, with a shorter run before it where the longest would not.
    void Walk(int start, std::vector<int>& walk) const {
        walk.clear();
        int travelled = 0;
        while (travelled < n_) {
            const int pos = (start + travelled) % n_;
            walk.push_back(pos);
            const int step = reach_[static_cast<size_t>(pos)];
            if (travelled + step >= n_ && !SegmentFollows(pos, n_ - travelled)) {
                // Step short of the start, where a run still follows, and close from there.
                int shorter = std::min(step, n_ - travelled - 1);
                while (shorter > 1 && !SegmentFollows(pos, shorter)) {
                    --shorter;
                }
                travelled += std::max(1, shorter);
                continue;
            }
            travelled += step;
        }
    }

    void PrepareVertices() {
        turn_.assign(static_cast<size_t>(m_), 0);
        corner_.assign(static_cast<size_t>(m_), false);
        nomerge_.assign(static_cast<size_t>(m_), false);
        alpha_.assign(static_cast<size_t>(m_), 0);
        for (int j = 0; j < m_; ++j) {
            const CutPoint d1 = W(j) - W(j - 1), d2 = W(j + 1) - W(j);
            const double t = std::atan2(Cross(d1, d2), Dot(d1, d2));
            turn_[static_cast<size_t>(j)] = t;
            corner_[static_cast<size_t>(j)] = std::fabs(t) > kCornerTurn;
        }
        for (int j = 0; j < m_; ++j) {
            if (corner_[static_cast<size_t>(j)]) {
                alpha_[static_cast<size_t>(j)] = kCornerAlpha;
                continue;
            }
            int a = 0;
            while (a < kCornerAlpha && !LocalFits(j, 1, {VertexCurve(j, kAlphas[a])})) {
                ++a;
            }
            alpha_[static_cast<size_t>(j)] = a;
        }
    }

    bool IsCorner(int j) const { return alpha_[static_cast<size_t>(Wrap(j))] == kCornerAlpha; }

    CutSegment VertexCurve(int j, double alpha) const {
        const CutPoint w = W(j), m0 = Mid(W(j - 1), w), m1 = Mid(w, W(j + 1));
        return {true, m0 + alpha * (w - m0), m1 + alpha * (w - m1), m1};
    }

    std::vector<CutSegment> VertexSegments(int j) const {
        if (IsCorner(j)) {
            return {{false, {}, {}, W(j)}, {false, {}, {}, Mid(W(j), W(j + 1))}};
        }
        return {VertexCurve(j, kAlphas[alpha_[static_cast<size_t>(Wrap(j))]])};
    }

    // Whether the path of vertices first..first+count-1 drawn as `segments`, with the
    // polygon's half segments on either side, keeps within the tolerance of the outline
    // between the polygon's vertices before and after, both ways.
    bool LocalFits(int first, int count, const std::vector<CutSegment>& segments) const {
        const int last = first + count - 1;
        std::vector<CutPoint>& local = local_;
        local.clear();
        const CutPoint start = Mid(W(first - 1), W(first));
        local.push_back(W(first - 1));
        local.push_back(start);
        CutPoint from = start;
        const double spacing = tol_ / 3;
        // The cubics' samples are local[begin, end) for each cubic.
        std::vector<std::pair<size_t, size_t>>& curves = curves_;
        curves.clear();
        for (const CutSegment& s : segments) {
            const size_t before = local.size();
            SampleSegment(from, s, spacing, local);
            if (s.cubic) {
                curves.emplace_back(before, local.size());
            }
            from = s.to;
        }
        local.push_back(W(last + 1));
        const int a = K(first - 1);
        const int steps = ((K(last + 1) - a) % n_ + n_) % n_;
        std::vector<CutPoint>& window = window_;
        window.resize(static_cast<size_t>(steps) + 1);
        for (int i = 0; i <= steps; ++i) {
            window[static_cast<size_t>(i)] = S(a + i);
        }
        // Both lists run the same way along the outline, so each search starts where the
        // last one found its segment.
        const auto window_ends = [&](int i) {
            return std::pair{window[static_cast<size_t>(i)], window[static_cast<size_t>(i) + 1]};
        };
        const auto local_ends = [&](int i) {
            return std::pair{local[static_cast<size_t>(i)], local[static_cast<size_t>(i) + 1]};
        };
        const int local_count = static_cast<int>(local.size()) - 1;
        int hint = 0;
        for (const auto& [begin, end] : curves) {
            for (size_t i = begin; i < end; ++i) {
                if (!NearFrom(local[i], steps, false, steps, tol_, hint, window_ends)) {
                    return false;
                }
            }
        }
        hint = 0;
        for (int i = 0; i < steps; ++i) {
            const CutPoint p = window[static_cast<size_t>(i)], q = window[static_cast<size_t>(i) + 1];
            const int parts = std::max(1, static_cast<int>(std::ceil(Distance(p, q) / spacing)));
            for (int k = 0; k < parts; ++k) {
                if (!NearFrom(p + (static_cast<double>(k) / parts) * (q - p), local_count, false, local_count, tol_,
                              hint, local_ends)) {
                    return false;
                }
            }
        }
        return true;
    }

    // The pieces from the first corner on (or vertex 0), runs of same-turning smooth
    // vertices merged where one cubic keeps within the tolerance.
    std::vector<Piece> BuildPieces() const {
        int j0 = 0;
        for (int j = 0; j < m_; ++j) {
            if (IsCorner(j)) {
                j0 = j;
                break;
            }
        }
        std::vector<Piece> pieces;
        int covered = 0;
        while (covered < m_) {
            const int j = j0 + covered;
            Piece single{Wrap(j), 1, !IsCorner(j), VertexSegments(j)};
            if (corner_[static_cast<size_t>(Wrap(j))] || nomerge_[static_cast<size_t>(Wrap(j))]) {
                pieces.push_back(std::move(single));
                ++covered;
                continue;
            }
            Piece best = single;
            // One cubic turns at most kMaxRunTurn overall, and twice that counting an S's
            // turns both ways.
            double net = turn_[static_cast<size_t>(Wrap(j))], sum = std::fabs(net);
            for (int count = 2; covered + count <= m_ && count <= std::min(m_ - 2, kMaxRun); ++count) {
                const int e = j + count - 1;
                const double t = turn_[static_cast<size_t>(Wrap(e))];
                if (corner_[static_cast<size_t>(Wrap(e))] || nomerge_[static_cast<size_t>(Wrap(e))]) {
                    break;
                }
                net += t;
                sum += std::fabs(t);
                if (std::fabs(net) > kMaxRunTurn || sum > 2 * kMaxRunTurn) {
                    break;
                }
                Piece merged;
                if (!MergeRun(j, count, merged)) {
                    break;
                }
                best = std::move(merged);
            }
            covered += best.count;
            pieces.push_back(std::move(best));
        }
        return pieces;
    }

    // One cubic for the vertices first..first+count-1, fitted to the outline's candidates
    // between the midpoints of the polygon segments before and after them.
    bool MergeRun(int first, int count, Piece& merged) const {
        const CutPoint from = Mid(W(first - 1), W(first)), to = Mid(W(first + count - 1), W(first + count));
        const int a = K(first - 1) + (((K(first) - K(first - 1)) % n_ + n_) % n_) / 2;
        const int b = K(first + count - 1) + (((K(first + count) - K(first + count - 1)) % n_ + n_) % n_ + 1) / 2;
        const int steps = ((b - a) % n_ + n_) % n_;
        std::vector<CutPoint> data{from};
        for (int i = 1; i < steps; ++i) {
            data.push_back(S(a + i));
        }
        data.push_back(to);
        const CutPoint t0 = Unit(W(first) - W(first - 1)), t1 = Unit(W(first + count) - W(first + count - 1));
        CutSegment cubic;
        FitCubic(data, t0, t1, cubic);
        bool fits = LocalFits(first, count, {cubic});
        // Across a single pixel step the least-squares curve is too gentle: long handles
        // keep it on the runs and take the step steeply.
        for (double f : {0.5, 0.7, 0.9}) {
            if (fits || count != 2) {
                break;
            }
            const double h = f * Distance(from, to);
            cubic = {true, from + h * t0, to - h * t1, to};
            fits = LocalFits(first, count, {cubic});
        }
        if (!fits) {
            return false;
        }
        merged = Piece{Wrap(first), count, true, {cubic}};
        return true;
    }

    // The pieces whose samples stray from the outline or leave part of it uncovered.
    std::set<int> CheckGlobal(const std::vector<Piece>& pieces) const {
        Sampled path;
        path.points.push_back(Mid(W(pieces.front().first - 1), W(pieces.front().first)));
        const double spacing = tol_ / 3;
        for (size_t i = 0; i < pieces.size(); ++i) {
            for (const CutSegment& s : pieces[i].segments) {
                SampleSegment(path.points.back(), s, spacing, static_cast<int>(i), path);
            }
        }
        // Path and outline run side by side: each sample is first looked for near the
        // segment where the last was found, and only then through a grid of all segments.
        double minx = s_[0].x, maxx = minx, miny = s_[0].y, maxy = miny;
        for (const CutPoint& p : s_) {
            minx = std::min(minx, p.x);
            maxx = std::max(maxx, p.x);
            miny = std::min(miny, p.y);
            maxy = std::max(maxy, p.y);
        }
        const double cell = std::max(tol_ * 4, std::max(maxx - minx, maxy - miny) / 1024);
        constexpr int kSpan = 24;
        std::optional<SegmentGrid> outline_grid, path_grid;
        const auto outline_ends = [&](int k) {
            return std::pair{s_[static_cast<size_t>(k)], s_[static_cast<size_t>(k + 1 == n_ ? 0 : k + 1)]};
        };
        const int path_count = static_cast<int>(path.points.size()) - 1;
        const auto path_ends = [&](int i) {
            return std::pair{path.points[static_cast<size_t>(i)], path.points[static_cast<size_t>(i) + 1]};
        };
        std::set<int> bad;
        int hint = K(pieces.front().first - 1);
        for (int i = 0; i < path_count; ++i) {
            const CutPoint p = path.points[static_cast<size_t>(i) + 1];
            if (NearFrom(p, n_, true, kSpan, tol_, hint, outline_ends)) {
                continue;
            }
            if (!outline_grid) {
                outline_grid.emplace(cell, tol_);
                for (int k = 0; k < n_; ++k) {
                    outline_grid->Add({S(k), S(k + 1), k});
                }
                outline_grid->Seal();
            }
            if (!FindNear(*outline_grid, p, hint)) {
                bad.insert(path.piece[static_cast<size_t>(i)]);
            }
        }
        hint = 0;
        for (int k = 0; k < n_; ++k) {
            const CutPoint p = S(k), q = S(k + 1);
            const int parts = std::max(1, static_cast<int>(std::ceil(Distance(p, q) / spacing)));
            for (int i = 0; i < parts; ++i) {
                const CutPoint x = p + (static_cast<double>(i) / parts) * (q - p);
                if (NearFrom(x, path_count, true, kSpan, tol_, hint, path_ends)) {
                    continue;
                }
                if (!path_grid) {
                    path_grid.emplace(cell, tol_);
                    for (int j = 0; j < path_count; ++j) {
                        path_grid->Add({path.points[static_cast<size_t>(j)], path.points[static_cast<size_t>(j) + 1],
                                        path.piece[static_cast<size_t>(j)]});
                    }
                    path_grid->Seal();
                }
                if (!FindNear(*path_grid, x, hint)) {
                    for (size_t pi = 0; pi < pieces.size(); ++pi) {
                        if (WindowHolds(pieces[pi], k)) {
                            bad.insert(static_cast<int>(pi));
                        }
                    }
                }
            }
        }
        return bad;
    }

    // Whether a segment of the grid lies within the tolerance of p; `found` becomes its id.
    bool FindNear(const SegmentGrid& grid, CutPoint p, int& found) const {
        bool near = false;
        grid.ForNear(p, [&](int id) {
            if (!near) {
                const TaggedSegment& s = grid.Segment(id);
                if (DistanceToSegment(p, s.a, s.b) <= tol_) {
                    near = true;
                    found = id;
                }
            }
        });
        return near;
    }

    bool WindowHolds(const Piece& piece, int k) const {
        const int a = K(piece.first - 1);
        const int b = K(piece.first + piece.count);
        return ((k - a) % n_ + n_) % n_ < ((b - a) % n_ + n_) % n_;
    }

    void Tighten(const std::vector<Piece>& pieces, const std::set<int>& bad) {
        for (int index : bad) {
            const Piece& piece = pieces[static_cast<size_t>(index)];
            if (piece.count > 1) {
                for (int i = 0; i < piece.count; ++i) {
                    nomerge_[static_cast<size_t>(Wrap(piece.first + i))] = true;
                }
                continue;
            }
            const int j = piece.first;
            if (!IsCorner(j)) {
                nomerge_[static_cast<size_t>(j)] = true;
                ++alpha_[static_cast<size_t>(j)];
                continue;
            }
            for (int side : {-1, 1}) {
                const size_t o = static_cast<size_t>(Wrap(j + side));
                nomerge_[o] = true;
                if (alpha_[o] < kCornerAlpha) {
                    ++alpha_[o];
                }
            }
        }
    }

    // The pieces as one closed path, starting at a corner where there is one, with
    // consecutive lines running straight on merged.
    CutPath Assemble(const std::vector<Piece>& pieces) const {
        CutPoint start = Mid(W(pieces.front().first - 1), W(pieces.front().first));
        std::vector<CutSegment> segments;
        for (const Piece& piece : pieces) {
            segments.insert(segments.end(), piece.segments.begin(), piece.segments.end());
        }
        if (!segments.front().cubic) {
            start = segments.front().to;
            std::rotate(segments.begin(), segments.begin() + 1, segments.end());
        }
        CutPath path;
        path.start = start;
        CutPoint from = start;
        for (const CutSegment& s : segments) {
            if (!s.cubic && !path.segments.empty() && !path.segments.back().cubic) {
                const CutPoint before = path.segments.size() >= 2 ? path.segments[path.segments.size() - 2].to : start;
                const CutPoint d1 = path.segments.back().to - before, d2 = s.to - path.segments.back().to;
                if (std::fabs(Cross(d1, d2)) <= 1e-9 * Length(d1) * Length(d2) && Dot(d1, d2) > 0) {
                    path.segments.back().to = s.to;
                    from = s.to;
                    continue;
                }
            }
            path.segments.push_back(s);
            from = s.to;
        }
        return path;
    }

    std::vector<CutPoint> v_;
    double tol_;
    int n_ = 0;
    int m_ = 0;
    std::vector<CutPoint> s_;   // candidates in order along the outline, its vertices among them
    std::vector<bool> vertex_;  // whether a candidate is one of the outline's vertices
    std::vector<int> reach_;
    std::vector<int> ks_;       // the polygon's vertices as candidate numbers
    std::vector<double> turn_;  // signed turn at each polygon vertex
    std::vector<bool> corner_;
    std::vector<bool> nomerge_;
    std::vector<int> alpha_;
    // Scratch lists of LocalFits, kept between calls.
    mutable std::vector<CutPoint> local_;
    mutable std::vector<CutPoint> window_;
    mutable std::vector<std::pair<size_t, size_t>> curves_;
};

// The outline fitted within the tolerance: the fewest segments of the smooth fits of both
// candidate sets (within the tolerance both ways) and, with slack >= 0, the long cubics over
// the plain set (whose outline may lie up to `slack` further from the path). The first wins
// a tie.
CutPath FitOne(const std::vector<CutPoint>& clean, double tolerance, double slack, bool& exact) {
    exact = true;
    if (!(tolerance > 0) || !std::isfinite(tolerance) || clean.size() < 3) {
        return ExactPath(clean);
    }
    CutPath best;
    const auto keep = [&](CutPath&& path) {
        if (exact || path.segments.size() < best.segments.size()) {
            best = std::move(path);
            exact = false;
        }
    };
    for (bool with_insets : {false, true}) {
        OutlineFitter fitter(clean, tolerance, with_insets);
        CutPath path;
        if (!fitter.Fit(path)) {
            continue;
        }
        keep(std::move(path));
    }
    // Where the smooth fit already merges many pixel edges into each segment (long straight
    // sides), long cubics have little to win for their time.
    if (slack >= 0 && (exact || best.segments.size() * kLongWorthEdges > clean.size())) {
        LongCubics long_cubics = OutlineFitter(clean, tolerance, false).FitLong(tolerance, tolerance + slack, 2 * slack);
        if (long_cubics.sharpest_turn < kMostLongJointTurn) {
            keep(std::move(long_cubics.path));
        }
    }
    return exact ? ExactPath(clean) : best;
}

Sampled SamplePath(const CutPath& path, double spacing) {
    Sampled out;
    out.points.push_back(path.start);
    CutPoint from = path.start;
    for (const CutSegment& s : path.segments) {
        SampleSegment(from, s, spacing, 0, out);
        from = s.to;
    }
    if (out.points.size() > 1 && !Same(out.points.back(), path.start)) {
        out.points.push_back(path.start);
    }
    return out;
}

// The outlines whose fitted (not exact) paths cross themselves or another path, or come
// nearer another path than `clearance`. Only pairs with a `changed` path are looked at: the
// others were found clear before.
std::set<int> FindConflicts(const std::vector<CutPath>& paths, const std::vector<bool>& exact,
                            const std::vector<bool>& changed, double clearance, double spacing) {
    struct Piece {
        CutPoint a, b;
        int outline;
        int index;
        double along;
        double length;
        double minx, maxx, miny, maxy;
    };
    std::vector<Piece> all;
    std::vector<double> lengths(paths.size(), 0);
    double minx = std::numeric_limits<double>::infinity(), maxx = -minx, miny = minx, maxy = -minx;
    for (size_t o = 0; o < paths.size(); ++o) {
        const Sampled s = SamplePath(paths[o], spacing);
        double along = 0;
        for (size_t i = 0; i + 1 < s.points.size(); ++i) {
            const CutPoint a = s.points[i], b = s.points[i + 1];
            const double length = Distance(a, b);
            all.push_back({a, b, static_cast<int>(o), static_cast<int>(i), along, length, std::min(a.x, b.x),
                           std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)});
            along += length;
            minx = std::min(minx, s.points[i].x);
            maxx = std::max(maxx, s.points[i].x);
            miny = std::min(miny, s.points[i].y);
            maxy = std::max(maxy, s.points[i].y);
        }
        lengths[o] = along;
    }
    std::set<int> conflicts;
    if (all.empty()) {
        return conflicts;
    }
    const double cell = std::max(clearance * 6, std::max(maxx - minx, maxy - miny) / 1024);
    SegmentGrid grid(cell, clearance / 2);
    for (size_t i = 0; i < all.size(); ++i) {
        grid.Add({all[i].a, all[i].b, static_cast<int>(i)});
    }
    grid.Seal();
    // Pieces whose boxes lie the clearance (and a little more) apart neither meet nor come near.
    const double reach = clearance * (1 + 1e-9) + 1e-12;
    std::vector<bool> found(paths.size(), false);
    // Each cell's pieces of changed paths first: pairs are taken with a changed piece first.
    std::vector<int> order;
    grid.ForEachCell([&](std::span<const int> list) {
        order.clear();
        for (int id : list) {
            if (changed[static_cast<size_t>(all[static_cast<size_t>(id)].outline)]) {
                order.push_back(id);
            }
        }
        const size_t first_unchanged = order.size();
        if (first_unchanged == 0) {
            return;
        }
        for (int id : list) {
            if (!changed[static_cast<size_t>(all[static_cast<size_t>(id)].outline)]) {
                order.push_back(id);
            }
        }
        for (size_t x = 0; x < first_unchanged; ++x) {
            const Piece& p = all[static_cast<size_t>(order[x])];
            for (size_t y = x + 1; y < order.size(); ++y) {
                const Piece& q = all[static_cast<size_t>(order[y])];
                const size_t po = static_cast<size_t>(p.outline), qo = static_cast<size_t>(q.outline);
                if ((exact[po] && exact[qo]) || (found[po] && found[qo])) {
                    continue;
                }
                if (p.minx - q.maxx >= reach || q.minx - p.maxx >= reach || p.miny - q.maxy >= reach ||
                    q.miny - p.maxy >= reach) {
                    continue;
                }
                if (po != qo) {
                    if (SegmentDistance(p.a, p.b, q.a, q.b) < clearance) {
                        conflicts.insert(p.outline);
                        conflicts.insert(q.outline);
                        found[po] = found[qo] = true;
                    }
                    continue;
                }
                if (std::abs(p.index - q.index) <= 1) {
                    continue;
                }
                // Neighbours along the path are near each other by nature; farther apart
                // along it they must keep the clearance, and never meet.
                double apart = std::fabs(p.along - q.along);
                apart = std::min(apart, lengths[po] - apart);
                // Pieces whose boxes are apart cannot meet.
                const bool boxes_meet = p.minx <= q.maxx && q.minx <= p.maxx && p.miny <= q.maxy && q.miny <= p.maxy;
                const bool meet =
                    boxes_meet && SegmentsMeet(p.a, p.b, q.a, q.b) && !Same(p.b, q.a) && !Same(q.b, p.a);
                const bool near = apart > 4 * clearance + p.length + q.length &&
                                  SegmentDistance(p.a, p.b, q.a, q.b) < clearance;
                if (meet || near) {
                    conflicts.insert(p.outline);
                    found[po] = true;
                }
            }
        }
    });
    return conflicts;
}

}  // namespace

std::vector<CutPath> FitOutlines(const std::vector<std::vector<CutPoint>>& outlines, double tolerance_mm) {
    std::vector<std::vector<CutPoint>> clean;
    clean.reserve(outlines.size());
    double step = std::numeric_limits<double>::infinity();
    for (const std::vector<CutPoint>& outline : outlines) {
        clean.push_back(Clean(outline));
        const std::vector<CutPoint>& c = clean.back();
        for (size_t i = 0; c.size() >= 2 && i < c.size(); ++i) {
            step = std::min(step, Distance(c[i], c[(i + 1) % c.size()]));
        }
    }
    // Below half the pixel step a path within the tolerance both ways can only round the
    // steps off. There the outline may lie up to half a step further from the path than the
    // tolerance (the path itself still keeps within it): along a shallow staircase a smooth
    // path keeps within the tolerance of the steps but passes about half a step from their
    // corners, and long cubics can follow it.
    const double slack = std::isfinite(step) && tolerance_mm < step / 2 ? step / 2 : -1;
    std::vector<CutPath> paths(clean.size());
    std::vector<bool> exact(clean.size(), true);
    std::vector<int> level(clean.size(), 0);
    // A tolerance far below the pixel step smooths nothing away: the pixel path is kept (it
    // is within any tolerance), instead of searching for long at ever more samples.
    const bool fit = tolerance_mm > 0 && std::isfinite(tolerance_mm) && !(tolerance_mm < step * kLeastToleranceSteps);
    for (size_t i = 0; i < clean.size(); ++i) {
        bool e = true;
        paths[i] = FitOne(clean[i], fit ? tolerance_mm : 0, slack, e);
        exact[i] = e;
    }
    if (!fit) {
        return paths;
    }
    // Each outline in conflict is fitted again without long cubics, then with half the
    // tolerance, then a quarter, then exactly; exact outlines never conflict with each other
    // (they are the input).
    // A pair of paths found clear stays clear while neither is refitted, so each round
    // after the first looks only at pairs with a path refitted in the round before.
    const double clearance = std::min(step / 4, tolerance_mm);
    constexpr int kLevels = 4;
    std::vector<bool> changed(clean.size(), true);
    for (;;) {
        bool refitted = false;
        const std::set<int> conflicts = FindConflicts(paths, exact, changed, clearance, tolerance_mm / 3);
        std::fill(changed.begin(), changed.end(), false);
        for (int o : conflicts) {
            const size_t i = static_cast<size_t>(o);
            if (exact[i]) {
                continue;
            }
            refitted = true;
            changed[i] = true;
            ++level[i];
            bool e = true;
            const double t = level[i] >= kLevels ? 0 : tolerance_mm / std::pow(2.0, level[i] - 1);
            paths[i] = FitOne(clean[i], t, -1, e);
            exact[i] = e;
        }
        if (!refitted) {
            break;
        }
    }
    return paths;
}

}  // namespace pelfin::cutfile
