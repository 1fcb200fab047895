#include "grain/grain_pattern.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kAverage[kGrainPatterns] = {0xC0BAAE, 0xA97542, 0xB6905D, 0x905428,
                                               0x99591A, 0xAB9D66, 0xB0844E, 0xAF8652};

// How each pattern looks: ring spacing (pixels), how far the rings wander, their contrast,
// the share of dark latewood in a ring, fine fibre strength, and knots.
struct Look {
  double period;
  double wander;
  double contrast;
  double latewood;
  double fibre;
  int knots;
  double arch;  // 0 straight (quarter-sawn) .. 1 strong arches (flat-sawn)
  uint32_t seed;
};
constexpr Look kLooks[kGrainPatterns] = {
    {22, 14, 0.16, 0.30, 0.05, 0, 0.0, 11},  // pale, fine and calm
    {30, 26, 0.30, 0.35, 0.07, 1, 0.8, 23},  // warm brown, arches and a knot
    {18, 18, 0.22, 0.25, 0.06, 0, 0.3, 37},  // light oak, close rings
    {40, 30, 0.34, 0.40, 0.08, 2, 0.6, 41},  // dark, broad rings, two knots
    {26, 40, 0.32, 0.30, 0.07, 0, 1.0, 53},  // red-brown, wild arches
    {34, 12, 0.18, 0.35, 0.05, 0, 0.0, 67},  // olive, straight grain
    {24, 22, 0.26, 0.30, 0.06, 1, 0.5, 79},  // honey with a knot
    {16, 30, 0.24, 0.25, 0.07, 0, 0.2, 97},  // tight, wavy rings
};

// Smooth value noise on an integer lattice, tileable along neither axis (not needed).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 12345u) {
    for (double& v : table_) v = Next();
  }
  double At(double x, double y) const {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = Smooth(x - fx), ty = Smooth(y - fy);
    const double a = Lattice(ix, iy), b = Lattice(ix + 1, iy);
    const double c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;  // 0..1
  }
  // Several octaves, about -0.5..0.5.
  double Fbm(double x, double y, int octaves) const {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
      sum += amp * (At(x, y) - 0.5);
      norm += amp;
      x *= 2.03;
      y *= 2.03;
      amp *= 0.5;
    }
    return sum / norm;
  }
  double Uniform() { return Next(); }

 private:
  static double Smooth(double t) { return t * t * (3 - 2 * t); }
  double Lattice(int x, int y) const {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return table_[(h ^ (h >> 16)) & 1023];
  }
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xFFFFFF) / static_cast<double>(0x1000000);
  }
  uint32_t state_;
  double table_[1024];
};

struct Knot {
  double x, y, radius;
};

}  // namespace

uint32_t GrainAverageColour(int pattern) {
  return pattern >= 1 && pattern <= kGrainPatterns ? kAverage[pattern - 1] : 0xFFFFFF;
}

Surface GrainPicture(int pattern, int size) {
  Surface out;
  if (pattern < 1 || pattern > kGrainPatterns || !CreateSurface(out, nullptr, size, size)) return out;
  const Look& look = kLooks[pattern - 1];
  Noise noise(look.seed);
  std::vector<Knot> knots;
  for (int k = 0; k < look.knots; ++k)
    knots.push_back({size * (0.25 + 0.5 * noise.Uniform()), size * (0.2 + 0.6 * noise.Uniform()),
                     size * (0.05 + 0.04 * noise.Uniform())});
  // Flat-sawn boards show the growth rings as arches round a centre line.
  const double arch_x = 128 * (0.7 + 0.6 * noise.Uniform());

  // Grain value per pixel: 0 light earlywood .. 1 dark latewood.
  const double scale = size / 256.0;
  std::vector<double> shade(static_cast<size_t>(size) * size);
  double total = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double sx = x / scale, sy = y / scale;
      // Rings run top to bottom; they wander slowly sideways and bulge round knots.
      double u = sx + look.wander * noise.Fbm(sx / 90.0, sy / 260.0, 4);
      if (look.arch > 0) {
        const double dx = u - arch_x;
        u = (1 - look.arch) * u + look.arch * (std::sqrt(dx * dx + 2500.0) - sy * 0.3);
      }
      for (const Knot& k : knots) {
        const double dx = x - k.x, dy = (y - k.y) * 0.45;
        const double d = std::sqrt(dx * dx + dy * dy) / k.radius;
        u += dx / (std::fabs(dx) + k.radius) * k.radius / scale * 1.4 * std::exp(-d * d * 0.3);
      }
      double phase = u / look.period + 0.25 * noise.Fbm(sx / 40.0, sy / 120.0, 3);
      phase -= std::floor(phase);
      // A ring: a soft rise into the dark latewood band and a sharper fall out of it.
      double ring = 0;
      const double start = 1.0 - look.latewood;
      if (phase > start) {
        const double t = (phase - start) / look.latewood;
        ring = std::pow(std::sin(t * 3.14159265358979), 0.8);
      }
      ring *= 0.75 + 0.5 * noise.At(sx / 30.0 + 100, sy / 200.0);
      // Fibres: fine streaks along the grain.
      const double fibre = noise.Fbm(sx / 1.3 + 500, sy / 25.0, 2);
      double v = ring + look.fibre / look.contrast * fibre * 4 + 0.35 * noise.Fbm(sx / 150.0 + 40, sy / 150.0, 3);
      for (const Knot& k : knots) {
        const double dx = x - k.x, dy = y - k.y;
        const double d = std::sqrt(dx * dx + dy * dy) / k.radius;
        if (d < 1.0) v = std::max(v, 0.9 * (1 - d * d) + 0.35 * (0.5 + 0.5 * std::cos(d * 14)));
        else if (d < 1.25) v = std::max(v, 1.1 * (1.25 - d) * 4);
      }
      shade[static_cast<size_t>(y) * size + x] = v;
      total += v;
    }
  }
  const double mean = total / (static_cast<double>(size) * size);

  // Colour: the average colour, lighter and less saturated in earlywood, darker and more
  // saturated in latewood; then each channel's mean is put back on the average exactly.
  const uint32_t avg = kAverage[pattern - 1];
  const double target[3] = {static_cast<double>((avg >> 16) & 0xFF),
                            static_cast<double>((avg >> 8) & 0xFF), static_cast<double>(avg & 0xFF)};
  std::vector<double> rgb(shade.size() * 3);
  double sums[3] = {0, 0, 0};
  for (size_t i = 0; i < shade.size(); ++i) {
    const double f = -(shade[i] - mean) * look.contrast;  // + lighter, - darker
    for (int ch = 0; ch < 3; ++ch) {
      // Darkening bites harder on blue than on red, which keeps dark wood warm.
      const double weight = f < 0 ? 1.0 + 0.25 * ch : 1.0 - 0.15 * ch;
      const double c = target[ch] * (1 + f * weight);
      rgb[i * 3 + ch] = c;
      sums[ch] += c;
    }
  }
  for (int pass = 0; pass < 4; ++pass) {
    double fixed[3] = {0, 0, 0};
    for (int ch = 0; ch < 3; ++ch) {
      const double shift = target[ch] - sums[ch] / shade.size();
      for (size_t i = 0; i < shade.size(); ++i) {
        double& c = rgb[i * 3 + ch];
        c = std::clamp(c + shift, 0.0, 255.0);
        fixed[ch] += std::round(c);
      }
      sums[ch] = fixed[ch];
    }
  }
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const size_t i = static_cast<size_t>(y) * size + x;
      SetPixel(out, x, y,
               RGB(static_cast<int>(std::round(rgb[i * 3])), static_cast<int>(std::round(rgb[i * 3 + 1])),
                   static_cast<int>(std::round(rgb[i * 3 + 2]))));
    }
  return out;
}

Surface GrainSheet(const Surface (&patterns)[kGrainPatterns]) {
  Surface sheet;
  constexpr int kColumns = 4, kRows = 2;
  if (!CreateSurface(sheet, nullptr, kColumns * kSheetCellWidth, kRows * kSheetCellHeight)) return sheet;
  for (int n = 1; n <= kGrainPatterns; ++n) {
    const Surface& p = patterns[n - 1];
    const int x0 = (n - 1) % kColumns * kSheetCellWidth, y0 = (n - 1) / kColumns * kSheetCellHeight;
    for (int y = 0; y < kSheetCellHeight; ++y)
      for (int x = 0; x < kSheetCellWidth; ++x) {
        // Average of a 2 x 2 block.
        int r = 0, g = 0, b = 0;
        for (int k = 0; k < 4; ++k) {
          const COLORREF c = GetPixel(p, 2 * x + (k & 1), 2 * y + (k >> 1));
          r += GetRValue(c);
          g += GetGValue(c);
          b += GetBValue(c);
        }
        SetPixel(sheet, x0 + x, y0 + y, RGB((r + 2) / 4, (g + 2) / 4, (b + 2) / 4));
      }
  }
  return sheet;
}
