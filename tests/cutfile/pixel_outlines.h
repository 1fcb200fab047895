// Pixel fixtures for the cut path tests: masks drawn from simple shapes and their pixel
// boundaries traced as closed polygons in millimetres.
#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "cutfile/cut_path.h"

namespace pelfin::cutfile::test {

// The pixel size of a 14 cm board.
constexpr double kPixelMm = 0.27;

struct Mask {
    int width = 0, height = 0;
    std::vector<bool> on;
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && on[static_cast<size_t>(y * width + x)];
    }
};

// The pixels whose centres (in pixel units) satisfy `inside`.
inline Mask DrawMask(int width, int height, const std::function<bool(double, double)>& inside) {
    Mask m{width, height, std::vector<bool>(static_cast<size_t>(width * height), false)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            m.on[static_cast<size_t>(y * width + x)] = inside(x + 0.5, y + 0.5);
        }
    }
    return m;
}

// The boundaries of the mask's regions, one closed polygon of unit pixel edges each (every
// pixel corner on the way, not merged), the filled side on the right as seen on the page.
// Where two regions touch only at a corner they are traced apart, or, with `join_at_corners`,
// as one outline touching itself there.
inline std::vector<std::vector<CutPoint>> TraceOutlines(const Mask& m, bool join_at_corners = false) {
    using Corner = std::pair<int, int>;
    struct Edge {
        Corner from, to;
        bool used = false;
    };
    std::vector<Edge> edges;
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            if (!m.At(x, y)) {
                continue;
            }
            if (!m.At(x, y - 1)) edges.push_back({{x, y}, {x + 1, y}});
            if (!m.At(x + 1, y)) edges.push_back({{x + 1, y}, {x + 1, y + 1}});
            if (!m.At(x, y + 1)) edges.push_back({{x + 1, y + 1}, {x, y + 1}});
            if (!m.At(x - 1, y)) edges.push_back({{x, y + 1}, {x, y}});
        }
    }
    std::map<Corner, std::vector<size_t>> leaving;
    for (size_t i = 0; i < edges.size(); ++i) {
        leaving[edges[i].from].push_back(i);
    }
    std::vector<std::vector<CutPoint>> outlines;
    for (size_t first = 0; first < edges.size(); ++first) {
        if (edges[first].used) {
            continue;
        }
        std::vector<CutPoint> outline;
        size_t e = first;
        while (!edges[e].used) {
            edges[e].used = true;
            outline.push_back({edges[e].from.first * kPixelMm, edges[e].from.second * kPixelMm});
            const int dx = edges[e].to.first - edges[e].from.first, dy = edges[e].to.second - edges[e].from.second;
            // Turn preference at a corner with two ways on: right (clockwise on the page)
            // keeps corner-touching regions apart, left joins them.
            const int right[2] = {-dy, dx}, left[2] = {dy, -dx};
            const int* prefer = join_at_corners ? left : right;
            size_t next = e;
            for (size_t candidate : leaving[edges[e].to]) {
                if (edges[candidate].used) continue;
                next = candidate;
                const int cx = edges[candidate].to.first - edges[candidate].from.first;
                const int cy = edges[candidate].to.second - edges[candidate].from.second;
                if (cx == prefer[0] && cy == prefer[1]) break;
            }
            if (next == e) break;
            e = next;
        }
        outlines.push_back(std::move(outline));
    }
    return outlines;
}

}  // namespace pelfin::cutfile::test
