#pragma once
// The constant tables the stand's shapes are made from: the 16-point unit circle, the unit
// sphere, the wood-grain colours and the face lists (face-data format: corner count, point
// indices or point/normal index pairs, ..., 0).

#include <array>
#include <cstdint>
#include <span>

#include "scene3d/math3d.h"

struct CirclePoint {
  float x, y;
};

// (0, -1) first, then on towards negative x; a point (px, py) is the offset (px, py) in x, z.
extern const std::array<CirclePoint, 16> UnitCircle16;
// 225 points, point j*15 + k for meridian j = 0..14 and k = 0..14 from the bottom pole up.
const std::array<Vec3, 225>& UnitSphere();
// 392 triangles over the sphere's points.
std::span<const int32_t> SphereFaces();

// The average colour (COLORREF) of wood-grain pattern 1..8; 0 for any other number.
uint32_t GrainColor(int pattern);
inline constexpr std::array<uint32_t, 9> GrainColors = {0,        0xAEBAC0, 0x4275A9, 0x5D90B6, 0x285490,
                                                       0x1A5999, 0x669DAB, 0x4E84B0, 0x5286AF};

// Unnormalised corner directions, the same list for the box and the board.
extern const std::array<Vec3, 8> BoxNormals;
std::span<const int32_t> BoxFacesWithNormals();    // 6 quads, corner i with normal i
std::span<const int32_t> BoardFacesWithNormals();  // the box's front and back quads
std::span<const int32_t> SquarePlainFaces();       // 6 quads: top, bottom, 4 sides
std::span<const int32_t> OctagonPlainFaces();      // 10 faces: top, bottom, 8 sides
std::span<const int32_t> ChamferedPrismFaces();    // 18: top, bottom, 8 sides, 8 chamfers
std::span<const int32_t> RoundedPlainFaces();      // 18: 16 sides, bottom, top
std::span<const int32_t> RoundedChamferedFaces();  // 34: 16 sides, 16 chamfers, bottom, top
std::span<const int32_t> CylinderFaces();          // 18: 16 sides, bottom, top

// COLORREF 0x00BBGGRR to the renderer's opaque 0xFFRRGGBB.
inline uint32_t ColorRefToArgb(uint32_t c) {
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
