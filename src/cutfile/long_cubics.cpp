// The outline is split at its corners (where it turns sharply over a few pixels), and each
// stretch between them is covered greedily: from each joint the farthest point that one
// least-squares cubic reaches within the limits ends the cubic and starts the next. A cubic
// leaves and arrives roughly along the outline (no hooks) and turns at most 60 degrees from
// the one before; where nothing can follow a cubic, it is ended earlier. Afterwards each joint
// is made smooth where both cubics, refitted to share a direction there (the joint moved a
// point or three if need be), still keep within the limits.
#include "cutfile/long_cubics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "cutfile/fit_geometry.h"

namespace pelfin::cutfile {

namespace {

using namespace geom;

// How far either side of a joint the outline's direction is taken, in pixel steps.
constexpr double kTangentReach = 2.5;
// A corner turns more than this over kCornerReach pixel steps either side.
constexpr double kCornerTurn = 60 * kPi / 180;
constexpr double kCornerReach = 3;
// Reparameterisation rounds of a least-squares fit.
constexpr int kFitRounds = 4;
// Reweighted rounds of a fit that missed, towards the least largest miss.
constexpr int kMinimaxRounds = 3;
// At most this many samples of a cubic, or of an outline edge, are checked (tiny tolerances).
constexpr int kMostSamples = 4096;
// The sharpest turn of the path between two cubics, away from corners.
constexpr double kMostJointTurn = 60 * kPi / 180;
// A cubic leaves and arrives within this of the outline's direction over kEndReach pixel steps.
constexpr double kMostEndTurn = 50 * kPi / 180;
constexpr double kEndReach = 1.5;
// How many points back a cubic may be ended earlier so that another can follow it.
constexpr int kMostBackSteps = 8;
// After the last end a cubic reached, at most this many further ends are tried one by one.
constexpr int kMostTail = 24;

// A direction a cubic must leave or arrive along, or none (a corner: the cubic chooses).
struct Direction {
    bool given = false;
    CutPoint v{};
    explicit operator bool() const { return given; }
    CutPoint operator*() const { return v; }
};

Direction Given(CutPoint v) { return {true, v}; }

class Fitter {
public:
    Fitter(const std::vector<CutPoint>& points, const std::vector<bool>& midpoint, const LongCubicLimits& limits)
        : p_(points), midpoint_(midpoint), n_(static_cast<int>(points.size())), limits_(limits) {
        midpoint_.resize(points.size(), false);
        // Three times round: a span may end a turn after it began, and the joint closing a
        // loop is refitted a turn on.
        arc_.assign(static_cast<size_t>(3 * n_) + 1, 0);
        for (int k = 0; k < 3 * n_; ++k) {
            arc_[static_cast<size_t>(k) + 1] = arc_[static_cast<size_t>(k)] + Distance(P(k), P(k + 1));
        }
        total_ = arc_[static_cast<size_t>(n_)];
    }

    LongCubics Fit() {
        LongCubics out;
        CutPath& path = out.path;
        if (n_ < 2 || !(total_ > 0)) {
            path.start = n_ > 0 ? p_[0] : CutPoint{};
            return out;
        }
        // Spans from corner to corner, or round the outline without corners.
        const std::vector<int> kept = Corners();
        // A loop without corners starts at the first point where a joint may be.
        int start = 0;
        while (start + 1 < n_ && !JointAllowed(start)) {
            ++start;
        }
        std::vector<int> ends = kept.empty() ? std::vector<int>{start} : kept;
        for (size_t i = 0; i < ends.size(); ++i) {
            const int a = ends[i];
            const int b = i + 1 < ends.size() ? ends[i + 1] : ends[0] + n_;
            Span(a, b, kept.empty());
        }
        Smooth(!kept.empty());
        path.start = P(pieces_.front().a);
        for (const Piece& piece : pieces_) {
            path.segments.push_back(piece.segment);
        }
        for (size_t i = 0; pieces_.size() > 1 && i < pieces_.size(); ++i) {
            const Piece& before = pieces_[i];
            const Piece& after = pieces_[(i + 1) % pieces_.size()];
            if (!kept.empty() && before.corner_after) {
                continue;
            }
            // Near a corner the outline itself may turn sharply at each pixel (the tip of a
            // thin spike): a joint there belongs to the corner.
            if (NearCorner(before.b, kept)) {
                continue;
            }
            const CutPoint in = Arriving(P(before.a), before.segment), out_dir = Leaving(P(after.a), after.segment);
            out.sharpest_turn = std::max(out.sharpest_turn, std::fabs(std::atan2(Cross(in, out_dir), Dot(in, out_dir))));
        }
        return out;
    }

private:
    CutPoint P(int k) const { return p_[static_cast<size_t>(((k % n_) + n_) % n_)]; }

    // The arc length from point 0 to point k, taken round the outline once.
    double Arc(int k) const { return arc_[static_cast<size_t>(((k % n_) + n_) % n_)]; }

    // The outline point at arc length s from point 0 (any s: the outline is closed).
    CutPoint At(double s) const {
        s = std::fmod(s, total_);
        if (s < 0) {
            s += total_;
        }
        const auto it = std::upper_bound(arc_.begin(), arc_.begin() + n_ + 1, s);
        const int k = std::clamp(static_cast<int>(it - arc_.begin()) - 1, 0, n_ - 1);
        const double len = arc_[static_cast<size_t>(k) + 1] - arc_[static_cast<size_t>(k)];
        const double f = len > 0 ? (s - arc_[static_cast<size_t>(k)]) / len : 0;
        return P(k) + f * (P(k + 1) - P(k));
    }

    // The outline's direction from point k forwards (way 1) or, backwards, towards k (way
    // -1), over a pixel and a half.
    CutPoint Away(int k, int way) const {
        const double s = Arc(k);
        const double reach = std::min(kEndReach * limits_.step, total_ / 4);
        return Unit(way > 0 ? At(s + reach) - P(k) : P(k) - At(s - reach));
    }

    // How far the outline turns at point k, seen over a few pixels either side (not over its
    // own pixel steps), in radians.
    double Turn(int k) const {
        const double s = Arc(k);
        const double reach = std::min(kCornerReach * limits_.step, total_ / 4);
        const CutPoint in = P(k) - At(s - reach), out = At(s + reach) - P(k);
        return std::fabs(std::atan2(Cross(in, out), Dot(in, out)));
    }

    // Whether point k lies within kCornerReach pixel steps of a corner, along the outline.
    bool NearCorner(int k, const std::vector<int>& corners) const {
        const double s = Arc(k);
        const double reach = kCornerReach * limits_.step;
        for (int c : corners) {
            double d = std::fabs(arc_[static_cast<size_t>(c)] - s);
            d = std::min(d, total_ - d);
            if (d <= reach) {
                return true;
            }
        }
        return false;
    }

    // The corners of the outline: the points turning most, by more than kCornerTurn, within a
    // few pixels either side.
    std::vector<int> Corners() const {
        std::vector<double> turn(static_cast<size_t>(n_));
        for (int k = 0; k < n_; ++k) {
            turn[static_cast<size_t>(k)] = Turn(k);
        }
        const double reach = std::min(kCornerReach * limits_.step, total_ / 4);
        std::vector<int> corners;
        for (int k = 0; k < n_; ++k) {
            const double t = turn[static_cast<size_t>(k)];
            if (!(t > kCornerTurn)) {
                continue;
            }
            // The sharpest within reach either way (the first of equals) is the corner.
            bool sharpest = true;
            for (int way : {-1, 1}) {
                double along = 0;
                for (int j = k + way; sharpest && along <= reach && j != k + way * n_; j += way) {
                    along += Distance(P(j), P(j - way));
                    const double u = turn[static_cast<size_t>(((j % n_) + n_) % n_)];
                    sharpest = along > reach || u < t || (u == t && way > 0);
                }
            }
            if (sharpest) {
                corners.push_back(k);
            }
        }
        return corners;
    }

    // Whether a cubic may end at point k: not at an outline corner turning by a right angle
    // (a pixel step's corner, which a smooth path passes beside, not through).
    bool JointAllowed(int k) const {
        if (midpoint_[static_cast<size_t>(((k % n_) + n_) % n_)]) {
            return true;
        }
        const CutPoint in = P(k) - P(k - 1), out = P(k + 1) - P(k);
        return Dot(in, out) > 0.2 * Length(in) * Length(out);
    }

    CutPoint Tangent(int k) const {
        const double s = Arc(k);
        const double reach = std::min(kTangentReach * limits_.step, total_ / 4);
        const CutPoint d = At(s + reach) - At(s - reach);
        const double len = Length(d);
        if (len > 0) {
            return (1 / len) * d;
        }
        const CutPoint e = P(k + 1) - P(k);
        return (1 / std::max(Length(e), 1e-300)) * e;
    }

    // One cubic (or an edge of the outline, a line) from point a to point b.
    struct Piece {
        int a = 0, b = 0;
        CutSegment segment;
        bool corner_after = false;  // the joint at b is a corner
    };

    // Cubics from point a to point b (b > a, at most a + n), each reaching as far as one
    // cubic can.
    void Span(int a, int b, bool closes_loop) {
        const size_t first = pieces_.size();
        // The direction the path arrives at a along: a joint turns at most kMostJointTurn.
        Direction arriving;
        std::vector<Direction> arrivals;  // the direction each piece of the span was joined to
        while (a < b) {
            std::optional<End> next = Farthest(a, arriving, b, closes_loop);
            if (!next && pieces_.size() > first && pieces_.back().segment.cubic) {
                // Nothing follows from the last cubic's end: end that cubic a few points earlier,
                // where a cubic can follow.
                const Piece last = pieces_.back();
                for (int e = last.b - 1; e > std::max(last.a, last.b - kMostBackSteps) && !next; --e) {
                    if (!JointAllowed(e)) {
                        continue;
                    }
                    const std::optional<CutSegment> shorter = TryCubic(last.a, e, arrivals.back(), b, closes_loop, false);
                    if (!shorter) {
                        continue;
                    }
                    next = Farthest(e, Given(Arriving(P(last.a), *shorter)), b, closes_loop);
                    if (next) {
                        pieces_.back() = {last.a, e, *shorter, false};
                        a = e;
                        arriving = Given(Arriving(P(last.a), *shorter));
                    }
                }
            }
            if (!next) {
                // No cubic keeps within the limits: follow the outline's edge.
                next = End{a + 1, {false, {}, {}, P(a + 1)}};
            }
            pieces_.push_back({a, next->at, next->segment, next->at == b});
            arrivals.push_back(arriving);
            arriving = Given(Arriving(P(a), next->segment));
            a = next->at;
        }
    }

    struct End {
        int at = 0;
        CutSegment segment;
    };

    // The cubic from point a to point e (within b) that keeps within the limits, follows the
    // outline at its ends and turns at most kMostJointTurn from `arriving` (and, ending a
    // loop at b, into the loop's first piece).
    std::optional<CutSegment> TryCubic(int a, int e, Direction arriving, int b, bool closes_loop, bool mend) {
        const auto ends_ok = [&](const CutSegment& cubic) {
            const CutPoint from = P(a);
            return FollowsOutline(a, e, cubic) &&
                   (!arriving || Dot(*arriving, Leaving(from, cubic)) >= std::cos(kMostJointTurn)) &&
                   (!(closes_loop && e == b) || Dot(Arriving(from, cubic), Leaving(P(pieces_.front().a),
                                                                                   pieces_.front().segment)) >=
                                                    std::cos(kMostJointTurn));
        };
        CutSegment cubic;
        // A least-squares fit that missed by about the tolerance may be mended by
        // reweighting; one that missed by far more (or by little, a loop) is not.
        bool fits = FitCubic(a, e, Direction{}, Direction{}, cubic, false) && Fits(a, e, cubic);
        if (!fits && mend && miss_ >= 0.5 * limits_.tolerance && miss_ < 1.5 * limits_.tolerance) {
            fits = FitCubic(a, e, Direction{}, Direction{}, cubic, true) && Fits(a, e, cubic);
        }
        // One that turns too sharply from the cubic before may leave along it instead.
        if (fits && !ends_ok(cubic)) {
            fits = arriving && FitCubic(a, e, arriving, Direction{}, cubic, false) && Fits(a, e, cubic) && ends_ok(cubic);
        }
        return fits ? std::optional<CutSegment>(cubic) : std::nullopt;
    }

    // The farthest point up to b that one cubic from point a reaches, preferring the middle of
    // an edge to a corner of it, or nothing.
    std::optional<End> Farthest(int a, Direction arriving, int b, bool closes_loop) {
        std::optional<End> best;
        const auto reaches = [&](int e) {
            const std::optional<CutSegment> cubic = TryCubic(a, e, arriving, b, closes_loop, true);
            if (cubic) {
                best = End{e, *cubic};
            }
            return cubic.has_value();
        };
        // The first point from e on where a joint may be (b at the latest).
        const auto joint_from = [&](int e) {
            e = std::min(e, b);
            while (e < b && !JointAllowed(e)) {
                ++e;
            }
            return e;
        };
        // Ends at doubling distances while cubics reach them, then halving between the last
        // that fitted and the first that did not.
        int fitted = a, missed = b + 1;
        for (int step = 1; fitted < b; step *= 2) {
            const int e = joint_from(a + step);
            if (e <= fitted) {
                continue;
            }
            if (!reaches(e)) {
                missed = e;
                break;
            }
            fitted = e;
        }
        while (missed - fitted > 1) {
            const int e = joint_from(fitted + (missed - fitted) / 2);
            if (e >= missed) {
                break;
            }
            if (reaches(e)) {
                fitted = e;
            } else {
                missed = e;
            }
        }
        // Fitting is not monotone in the end point: a few ends past the last that fitted (more
        // for a long cubic) are tried one by one too.
        for (int e = fitted + 1; e <= b; ++e) {
            if (e < b && !JointAllowed(e)) {
                continue;
            }
            if (reaches(e)) {
                fitted = e;
                continue;
            }
            if (e - fitted > std::clamp((fitted - a) / 3, 6, kMostTail)) {
                break;
            }
        }
        // A joint at an outline corner meets the next cubic with a kink more often than one in
        // the middle of an edge: the point before serves where a plain fit reaches it.
        if (best && best->at > a + 2 && best->at < b && !midpoint_[static_cast<size_t>(best->at % n_)] &&
            midpoint_[static_cast<size_t>((best->at - 1) % n_)]) {
            if (const std::optional<CutSegment> cubic = TryCubic(a, best->at - 1, arriving, b, closes_loop, false)) {
                best = End{best->at - 1, *cubic};
            }
        }
        return best;
    }

    static CutPoint Leaving(CutPoint from, const CutSegment& s) {
        return Unit((s.cubic && !Same(s.c1, from) ? s.c1 : (s.cubic && !Same(s.c2, from) ? s.c2 : s.to)) - from);
    }
    static CutPoint Arriving(CutPoint from, const CutSegment& s) {
        return Unit(s.to - (s.cubic && !Same(s.c2, s.to) ? s.c2 : (s.cubic && !Same(s.c1, s.to) ? s.c1 : from)));
    }

    // Joints between two cubics, not at corners, made smooth where both cubics, refitted to
    // share a direction there, still keep within the limits.
    void Smooth(bool has_corners) {
        const size_t m = pieces_.size();
        if (m < 2) {
            return;
        }
        // The direction fixed at the joint after piece i.
        std::vector<Direction> fixed(m);
        for (size_t i = 0; i < m; ++i) {
            Piece& before = pieces_[i];
            Piece& after = pieces_[(i + 1) % m];
            if ((has_corners && before.corner_after) || !before.segment.cubic || !after.segment.cubic) {
                continue;
            }
            const Direction start_before = fixed[(i + m - 1) % m];
            const Direction end_after = fixed[(i + 1) % m];
            const CutPoint in = Arriving(P(before.a), before.segment), out = Leaving(P(after.a), after.segment);
            // The piece after the last one of a loop is its first, a turn on.
            const int turn = after.a < before.b ? n_ : 0;
            const int after_end = after.b + turn;
            // The joint may move a few points either way, to where both cubics have room.
            bool done = false;
            for (int shift : {0, -1, 1, -2, 2, -3, 3}) {
                const int joint = before.b + shift;
                if (joint <= before.a + 1 || joint >= after_end - 1 || joint < turn || !JointAllowed(joint)) {
                    continue;
                }
                // Where the joint stays, the direction of either cubic may be kept too.
                const CutPoint choices[] = {Unit(in + out), Tangent(joint), in, out};
                for (int c = 0; c < (shift == 0 ? 4 : 2); ++c) {
                    const CutPoint d = choices[c];
                    CutSegment first, second;
                    if (FitCubic(before.a, joint, start_before, Given(d), first) && Fits(before.a, joint, first) &&
                        FitCubic(joint, after_end, Given(d), end_after, second) && Fits(joint, after_end, second) &&
                        FollowsOutline(before.a, joint, first) && FollowsOutline(joint, after_end, second) &&
                        (start_before || m < 3 || JointHolds(pieces_[(i + m - 1) % m], before.a, first, has_corners)) &&
                        (end_after || m < 3 || JointHolds(after_end, second, pieces_[(i + 2) % m], has_corners))) {
                        before.segment = first;
                        after.segment = second;
                        before.b = joint;
                        after.a = joint - turn;
                        fixed[i] = Given(d);
                        done = true;
                        break;
                    }
                }
                if (done) {
                    break;
                }
            }
        }
    }

    // Whether a joint keeps within kMostJointTurn (or is a corner): the piece before meeting
    // a cubic from point a, or a cubic to point b meeting the piece after.
    bool JointHolds(const Piece& before, int a, const CutSegment& cubic, bool has_corners) const {
        return (has_corners && before.corner_after) ||
               Dot(Arriving(P(before.a), before.segment), Leaving(P(a), cubic)) >= std::cos(kMostJointTurn);
    }
    bool JointHolds(int b, const CutSegment& cubic, const Piece& after, bool has_corners) const {
        const Piece* at = nullptr;
        for (const Piece& p : pieces_) {
            if (p.b % n_ == b % n_) {
                at = &p;
            }
        }
        return (has_corners && at && at->corner_after) ||
               Dot(Arriving(P(b), cubic), Leaving(P(after.a), after.segment)) >= std::cos(kMostJointTurn);
    }

    // Whether a cubic from point a to point e leaves and arrives roughly along the outline
    // there (no hooks).
    bool FollowsOutline(int a, int e, const CutSegment& cubic) const {
        return Dot(Leaving(P(a), cubic), Away(a, 1)) >= std::cos(kMostEndTurn) &&
               Dot(Arriving(P(a), cubic), Away(e, -1)) >= std::cos(kMostEndTurn);
    }

    // Least squares over the outline points a..b, the ends fixed, each end's direction fixed
    // where given; the points' parameters refined by Newton steps.
    bool FitCubic(int a, int b, Direction t0, Direction t1, CutSegment& out, bool minimax = false) {
        miss_ = std::numeric_limits<double>::infinity();
        const CutPoint p0 = P(a), p3 = P(b);
        const double chord = Distance(p0, p3);
        if (!(chord > 0)) {
            return false;
        }
        data_.clear();
        u_.clear();
        for (int k = a; k <= b; ++k) {
            data_.push_back(P(k));
            u_.push_back(arc_[static_cast<size_t>(k)] - arc_[static_cast<size_t>(a)]);
        }
        const double length = u_.back();
        for (double& v : u_) {
            v = length > 0 ? v / length : 0;
        }
        weights_.assign(data_.size(), 1.0);
        // Unknowns: the length along t0 (or c1's offset from p0) and the length against t1
        // (or c2's offset from p3).
        const int k0 = t0 ? 1 : 2, k1 = t1 ? 1 : 2, count = k0 + k1;
        std::array<double, 4> x{};
        CutPoint c1 = p0 + (chord / 3) * (t0 ? *t0 : Unit(p3 - p0));
        CutPoint c2 = p3 - (chord / 3) * (t1 ? *t1 : Unit(p3 - p0));
        const int rounds = kFitRounds + (minimax ? kMinimaxRounds : 0);
        for (int round = 0; round < rounds; ++round) {
            if (round >= kFitRounds) {
                // Points the curve passes far from weigh more: the largest miss shrinks.
                for (size_t i = 0; i < data_.size(); ++i) {
                    const double r = Distance(Bezier(p0, c1, c2, p3, u_[i]), data_[i]) / limits_.tolerance;
                    weights_[i] *= 1 + 4 * r * r;
                }
            }
            std::array<std::array<double, 5>, 4> m{};
            for (size_t i = 0; i < data_.size(); ++i) {
                const double t = u_[i], s = 1 - t, w = weights_[i];
                const double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
                const CutPoint rest = data_[i] - ((b0 + b1) * p0 + (b2 + b3) * p3);
                // The point's x and y as linear functions of the unknowns.
                std::array<CutPoint, 4> column{};
                if (t0) {
                    column[0] = b1 * *t0;
                } else {
                    column[0] = {b1, 0};
                    column[1] = {0, b1};
                }
                if (t1) {
                    column[static_cast<size_t>(k0)] = -b2 * *t1;
                } else {
                    column[static_cast<size_t>(k0)] = {-b2, 0};
                    column[static_cast<size_t>(k0) + 1] = {0, -b2};
                }
                for (int r = 0; r < count; ++r) {
                    for (int c = 0; c < count; ++c) {
                        m[static_cast<size_t>(r)][static_cast<size_t>(c)] +=
                            w * Dot(column[static_cast<size_t>(r)], column[static_cast<size_t>(c)]);
                    }
                    m[static_cast<size_t>(r)][4] += w * Dot(column[static_cast<size_t>(r)], rest);
                }
            }
            if (!Solve(m, count, x)) {
                x = {chord / 3, 0, 0, 0};
                if (!t0) {
                    x = {(p3 - p0).x / 3, (p3 - p0).y / 3, 0, 0};
                }
                if (t1) {
                    x[static_cast<size_t>(k0)] = chord / 3;
                } else {
                    x[static_cast<size_t>(k0)] = (p3 - p0).x / 3;
                    x[static_cast<size_t>(k0) + 1] = (p3 - p0).y / 3;
                }
            }
            c1 = t0 ? p0 + x[0] * *t0 : p0 + CutPoint{x[0], x[1]};
            c2 = t1 ? p3 - x[static_cast<size_t>(k0)] * *t1
                    : p3 - CutPoint{x[static_cast<size_t>(k0)], x[static_cast<size_t>(k0) + 1]};
            // Handles pointing backwards or far beyond the chord make loops: no fit.
            if ((t0 && !(x[0] > 0)) || (t1 && !(x[static_cast<size_t>(k0)] > 0)) || Distance(p0, c1) > 2 * length ||
                Distance(p3, c2) > 2 * length) {
                return false;
            }
            StepParameters(data_, u_, p0, c1, c2, p3);
        }
        out = {true, c1, c2, p3};
        miss_ = 0;
        for (size_t i = 0; i < data_.size(); ++i) {
            miss_ = std::max(miss_, Distance(Bezier(p0, c1, c2, p3, u_[i]), data_[i]));
        }
        return true;
    }

    static bool Solve(std::array<std::array<double, 5>, 4>& m, int count, std::array<double, 4>& x) {
        double scale = 0;
        for (int r = 0; r < count; ++r) {
            scale = std::max(scale, std::fabs(m[static_cast<size_t>(r)][static_cast<size_t>(r)]));
        }
        for (int c = 0; c < count; ++c) {
            int pivot = c;
            for (int r = c + 1; r < count; ++r) {
                if (std::fabs(m[static_cast<size_t>(r)][static_cast<size_t>(c)]) >
                    std::fabs(m[static_cast<size_t>(pivot)][static_cast<size_t>(c)])) {
                    pivot = r;
                }
            }
            if (!(std::fabs(m[static_cast<size_t>(pivot)][static_cast<size_t>(c)]) > 1e-12 * scale)) {
                return false;
            }
            std::swap(m[static_cast<size_t>(c)], m[static_cast<size_t>(pivot)]);
            for (int r = 0; r < count; ++r) {
                if (r == c) {
                    continue;
                }
                const double f = m[static_cast<size_t>(r)][static_cast<size_t>(c)] /
                                 m[static_cast<size_t>(c)][static_cast<size_t>(c)];
                for (int k = c; k < count; ++k) {
                    m[static_cast<size_t>(r)][static_cast<size_t>(k)] -= f * m[static_cast<size_t>(c)][static_cast<size_t>(k)];
                }
                m[static_cast<size_t>(r)][4] -= f * m[static_cast<size_t>(c)][4];
            }
        }
        for (int r = 0; r < count; ++r) {
            x[static_cast<size_t>(r)] = m[static_cast<size_t>(r)][4] / m[static_cast<size_t>(r)][static_cast<size_t>(r)];
        }
        return true;
    }

    // Whether the cubic from point a to point b keeps within the limits of the outline between.
    bool Fits(int a, int b, const CutSegment& cubic) {
        const double spacing = limits_.tolerance / 2;
        samples_.clear();
        params_.clear();
        const CutPoint from = P(a);
        const double len = Distance(from, cubic.c1) + Distance(cubic.c1, cubic.c2) + Distance(cubic.c2, cubic.to);
        const int count = std::clamp(static_cast<int>(std::ceil(len / spacing)), 4, kMostSamples);
        // Each sample's distance from the outline's edges a..b (the nearest found from the
        // edge where the last one was found). Between two samples d1 and d2 apart from the
        // outline and l apart along the cubic no point is further than (d1 + d2 + l) / 2;
        // where that exceeds the tolerance the stretch is halved until it does not. A cubic
        // that runs back along its chord makes a loop or a cusp.
        if (RunsBack(from, cubic)) {
            return false;
        }
        const int edges = b - a;
        int hint = 0;
        double previous = 0;
        for (int i = 0; i <= count; ++i) {
            const double t = static_cast<double>(i) / count;
            const CutPoint q = i == 0 ? from : Bezier(from, cubic.c1, cubic.c2, cubic.to, t);

            const std::optional<double> d = OutlineDistance(q, a, edges, hint);
            if (!d || (i > 0 && !Between(cubic, a, edges, params_.back(), samples_.back(), previous, t, q, *d, hint, 0))) {
                return false;
            }
            previous = *d;
            params_.push_back(t);
            samples_.push_back(q);
        }
        // The outline's samples against the cubic's, held nearer by half their spacing.
        const int pieces = static_cast<int>(samples_.size()) - 1;
        hint = 0;
        for (int i = 0; i < edges; ++i) {
            const CutPoint p = P(a + i), q = P(a + i + 1);
            const double length = Distance(p, q);
            const int parts = std::clamp(static_cast<int>(std::ceil(length / (limits_.tolerance / 4))), 1, kMostSamples);
            const double reverse = limits_.reverse - 0.5 * length / parts;
            for (int k = 0; k <= parts; ++k) {
                const CutPoint x = p + (static_cast<double>(k) / parts) * (q - p);
                if (!Near(x, pieces, reverse, hint, [&](int j) {
                        return std::pair{samples_[static_cast<size_t>(j)], samples_[static_cast<size_t>(j) + 1]};
                    })) {
                    return false;
                }
            }
        }
        return true;
    }

    // The distance of q from the outline's edges a..a+edges-1 as found near edge `hint` (or,
    // beyond the tolerance there, from any edge within it), nothing when no edge is within
    // the tolerance. It may exceed the true distance, never fall short of it.
    std::optional<double> OutlineDistance(CutPoint q, int a, int edges, int& hint) const {
        hint = std::clamp(hint, 0, edges - 1);
        double best = std::numeric_limits<double>::infinity();
        int at = hint;
        for (int i = std::max(0, hint - 1); i <= std::min(edges - 1, hint + 1); ++i) {
            const double d = SquaredDistanceToSegment(q, P(a + i), P(a + i + 1));
            if (d < best) {
                best = d;
                at = i;
            }
        }
        hint = at;
        if (best <= limits_.tolerance * limits_.tolerance) {
            return std::sqrt(best);
        }
        if (!Near(q, edges, limits_.tolerance, hint, [&](int i) { return std::pair{P(a + i), P(a + i + 1)}; })) {
            return std::nullopt;
        }
        return DistanceToSegment(q, P(a + hint), P(a + hint + 1));
    }

    // Whether the cubic from p0 somewhere runs back along its chord (a loop or a cusp): its
    // derivative along the chord is a quadratic (1-t)^2 A + 2t(1-t) B + t^2 C, negative
    // somewhere in [0, 1] when A or C is, or at its lowest point inside.
    static bool RunsBack(CutPoint p0, const CutSegment& cubic) {
        const CutPoint chord = cubic.to - p0;
        const double a = Dot(cubic.c1 - p0, chord), b = Dot(cubic.c2 - cubic.c1, chord), c = Dot(cubic.to - cubic.c2, chord);
        if (a < 0 || c < 0) {
            return true;
        }
        const double curve = a - 2 * b + c;
        if (b >= 0 || !(curve > 0)) {
            return false;
        }
        const double t = (a - b) / curve;
        return t > 0 && t < 1 && a - (a - b) * (a - b) / curve < 0;
    }

    // At least the length of the cubic from p0 between parameters t1 and t2: the interval
    // times the largest speed on it, which the derivative's control points over the interval
    // bound (the derivative is a quadratic Bézier, and lies in their hull).
    static double ArcBound(CutPoint p0, const CutSegment& cubic, double t1, double t2) {
        const CutPoint h0 = 3.0 * (cubic.c1 - p0), h1 = 3.0 * (cubic.c2 - cubic.c1), h2 = 3.0 * (cubic.to - cubic.c2);
        const auto blossom = [&](double u, double v) {
            return ((1 - u) * (1 - v)) * h0 + ((1 - u) * v + u * (1 - v)) * h1 + (u * v) * h2;
        };
        const double speed = std::max({Length(blossom(t1, t1)), Length(blossom(t1, t2)), Length(blossom(t2, t2))});
        return (t2 - t1) * speed;
    }

    // Whether the cubic between parameters t1 and t2 (points q1, q2 at distances d1, d2 from
    // the outline) keeps within the tolerance.
    bool Between(const CutSegment& cubic, int a, int edges, double t1, CutPoint q1, double d1, double t2, CutPoint q2,
                 double d2, int& hint, int depth) const {
        const double arc = ArcBound(P(a), cubic, t1, t2);
        if ((d1 + d2 + arc) / 2 <= limits_.tolerance) {
            return true;
        }
        if (depth >= 8) {
            return false;
        }
        const double tm = (t1 + t2) / 2;
        const CutPoint qm = Bezier(P(a), cubic.c1, cubic.c2, cubic.to, tm);
        int h = hint;
        const std::optional<double> dm = OutlineDistance(qm, a, edges, h);
        return dm && Between(cubic, a, edges, t1, q1, d1, tm, qm, *dm, h, depth + 1) &&
               Between(cubic, a, edges, tm, qm, *dm, t2, q2, d2, h, depth + 1);
    }

    // Whether p lies within tol of one of `count` segments, nearest `hint` first.
    template <typename Ends>
    static bool Near(CutPoint p, int count, double tol, int& hint, Ends ends) {
        hint = std::clamp(hint, 0, count - 1);
        const auto near = [&](int i) {
            const auto [s, e] = ends(i);
            return DistanceToSegment(p, s, e) <= tol;
        };
        for (int d = 0;; ++d) {
            const int up = hint + d, down = hint - d;
            if (up >= count && down < 0) {
                return false;
            }
            if (up < count && near(up)) {
                hint = up;
                return true;
            }
            if (d > 0 && down >= 0 && near(down)) {
                hint = down;
                return true;
            }
        }
    }


    const std::vector<CutPoint>& p_;
    std::vector<bool> midpoint_;
    int n_;
    LongCubicLimits limits_;
    std::vector<double> arc_;  // arc length from point 0 to point k, k up to 2n
    double total_ = 0;
    std::vector<CutPoint> data_;
    std::vector<double> u_;
    std::vector<double> weights_;
    double miss_ = 0;  // the last fit's largest distance from a point it was fitted to
    std::vector<CutPoint> samples_;
    std::vector<double> params_;
    std::vector<Piece> pieces_;
};

}  // namespace

LongCubics FitLongCubics(const std::vector<CutPoint>& points, const std::vector<bool>& midpoint,
                         const LongCubicLimits& limits) {
    return Fitter(points, midpoint, limits).Fit();
}

}  // namespace pelfin::cutfile
