#include "cutfile/kerf_offset.h"

#include <clipper.hpp>

#include <cmath>

#include "cutfile/path_ops.h"

namespace pelfin::cutfile {

namespace {

// Clipper works on integers: 1 unit = 0.1 µm, which keeps a 10 m sheet far inside its range.
constexpr double kUnitsPerMm = 10000.0;

// y is negated on the way in, so Clipper's positive orientation (counter-clockwise with y
// up) is counter-clockwise as seen on the page.
ClipperLib::Path ToClipper(const std::vector<CutPoint>& ring) {
    ClipperLib::Path path;
    path.reserve(ring.size());
    for (const CutPoint& p : ring) {
        ClipperLib::IntPoint q(static_cast<ClipperLib::cInt>(std::llround(p.x * kUnitsPerMm)),
                               static_cast<ClipperLib::cInt>(std::llround(-p.y * kUnitsPerMm)));
        if (!path.empty() && path.back() == q) {
            continue;
        }
        path.push_back(q);
    }
    while (path.size() > 1 && path.back() == path.front()) {
        path.pop_back();
    }
    return path;
}

std::vector<CutPoint> FromClipper(const ClipperLib::Path& path) {
    std::vector<CutPoint> ring;
    ring.reserve(path.size());
    for (const ClipperLib::IntPoint& q : path) {
        ring.push_back({static_cast<double>(q.X) / kUnitsPerMm, -static_cast<double>(q.Y) / kUnitsPerMm});
    }
    return ring;
}

bool Finite(const std::vector<CutPoint>& ring) {
    for (const CutPoint& p : ring) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return false;
        }
    }
    return true;
}

}  // namespace

double ShoelaceSum(const std::vector<CutPoint>& ring) { return 2 * SignedArea(ring); }

std::vector<std::vector<CutPoint>> OffsetPolygons(const std::vector<std::vector<CutPoint>>& polygons,
                                                  double delta_mm) {
    ClipperLib::Paths input;
    for (const std::vector<CutPoint>& ring : polygons) {
        if (!Finite(ring)) {
            continue;
        }
        ClipperLib::Path path = ToClipper(ring);
        if (path.size() >= 3) {
            input.push_back(std::move(path));
        }
    }
    if (input.empty() || !std::isfinite(delta_mm)) {
        return {};
    }
    // The even-odd region first, as simple rings with outer rings positive and holes
    // negative: the offset relies on that orientation.
    ClipperLib::Paths region;
    ClipperLib::SimplifyPolygons(input, region, ClipperLib::pftEvenOdd);

    ClipperLib::Paths result;
    if (delta_mm == 0) {
        result = region;
    } else {
        ClipperLib::ClipperOffset offset(2.0, kCurveToleranceMm * kUnitsPerMm);
        offset.AddPaths(region, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        offset.Execute(result, delta_mm * kUnitsPerMm);
    }

    std::vector<std::vector<CutPoint>> rings;
    for (const ClipperLib::Path& path : result) {
        if (path.size() >= 3 && ClipperLib::Area(path) != 0) {
            rings.push_back(FromClipper(path));
        }
    }
    return rings;
}

}  // namespace pelfin::cutfile
