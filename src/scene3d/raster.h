#pragma once
// The renderer's scan conversion: triangles and lines in screen space, in the classic look
// (one sample per pixel, nearest texels) and the smooth look (multisampled edges, filtered
// textures).

#include <cstdint>

#include "scene3d/texture_mips.h"
#include "scene3d/viewport.h"

// A polygon corner on screen: position, 1/z, lit colour (0..255) and texture coordinates
// divided by z.
struct ScreenVertex {
  float x, y;
  float invz;
  float r, g, b;
  float uz, vz;
};

struct ClipRect {
  int x0, y0, x1, y1;  // x1, y1 exclusive
};

// Pixel centres lie at +0.5; a pixel is drawn when its centre is inside or on a left or top
// edge. `tex` is null for an untextured triangle.
void FillTriangleClassic(Device& dev, const ClipRect& clip, const ScreenVertex& a,
                         const ScreenVertex& b, const ScreenVertex& c, const Texture* tex);

// The same rule for each of a pixel's four sample points; the colour is found once per
// pixel (at the middle of the covered samples) and a decal texel hides the samples that fall
// on it. `chain` is the texture's mipmaps (null for an untextured triangle).
void FillTriangleSmooth(Device& dev, const ClipRect& clip, const ScreenVertex& a,
                        const ScreenVertex& b, const ScreenVertex& c, const Texture* tex,
                        const MipChain* chain);

// A lit edge, depth-tested against the solid parts (a small allowance lets an edge show on
// the face it belongs to). With `samples` (the smooth look) a pixel it draws is whole again.
void DrawLine(Device& dev, const ClipRect& clip, const ScreenVertex& a, const ScreenVertex& b,
              EdgeSamples* samples);

// Averages every pixel with its own samples into the back surface and forgets the samples.
void ResolveEdgeSamples(Device& dev);
