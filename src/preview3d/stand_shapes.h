#pragma once
// The generators of the stand's shapes. Each writes its points into the shared vertex
// buffer and returns how many it wrote; the face lists of stand_tables.h index them.

#include <array>
#include <cstdint>
#include <vector>

#include "editor/outline.h"
#include "model/stand_params.h"
#include "scene3d/math3d.h"

// Scratch points for one shape at a time; 225 covers the largest generator.
struct VertexBuffer {
  std::array<Vec3, 225> points{};
};

// Whether a chamfer of this width is made: only a positive one (0, negative and not-a-number
// widths give the plain layout, whose face list must then be used).
inline bool MakesChamfer(float chamfer) { return chamfer > 0; }

// An upright square slab centred on (x0, z0), top at yTop, bottom at yTop - height; with
// chamfer > 0 a 45-degree chamfer along the top edges (and the vertical edges cut by it):
// 12 points plain, 24 chamfered. A chamfer is never deeper than the slab nor wider than its
// top has room for (the octagon's and the rounded prism's likewise).
int SquarePrism(VertexBuffer& vb, float size, float height, float chamfer, float x0, float yTop, float z0);
// The square with its corners cut off by `cut`: 24 points, plain or chamfered.
int OctagonPrism(VertexBuffer& vb, float size, float height, float chamfer, float cut, float x0, float yTop,
                 float z0);
// The square with corners rounded by `radius`, top at y = 0 on the origin: 48 points. The
// chamfered top is the outline moved in by the chamfer: its corner radius is radius - chamfer
// but never below 0 (a chamfer wider than the radius moves the corner centres in instead),
// and the chamfer is at most the slab's height and half its size.
int RoundedPrism(VertexBuffer& vb, float size, float height, float chamfer, float radius);
// 8 points: 0-3 the front face (top-left, top-right, bottom-right, bottom-left), 4-7 the back.
int BoxMesh(VertexBuffer& vb, float width, float height, float depth, float x0, float yBottom, float z0);
// 32 points: the circle at yBottom, then at yBottom + height.
int CylinderMesh(VertexBuffer& vb, int count, float radius, float height, float x0, float yBottom, float z0);
// The bulb cup: three rings of 16 points; its face list goes into `faces`.
int BulbCupMesh(VertexBuffer& vb, std::vector<int32_t>& faces, float x0, float yBase, float z0);
// The shade's dome (the sphere's lower half folded up as its inner skin) and the cap on it
// (a half ellipsoid on a flat bottom): 225 points each, sphere faces.
int ShadeDomeMesh(VertexBuffer& vb, const StandParams& p, float yOffset);
int ShadeCapMesh(VertexBuffer& vb, const StandParams& p, float yOffset);

// The wall along one outline of a board: 2n points (front side, then back side) and one
// quad per pair of neighbouring outline points, then 0. picture_width/height are the
// board picture's size in pixels.
int OutlineWallMesh(float width, float height, float x0, float y0, float z0, const Outline& outline,
                    bool reversed, float board_depth, int picture_width, int picture_height,
                    std::vector<Vec3>& points, std::vector<int32_t>& faces);

// The outline as the board texture's filled pixels bound it: a sloped edge becomes the
// staircase along the pixel borders where the polygon fill of the texture starts or ends its
// rows (pixel centres inside, as raster/polygon.h fills); level and upright edges stay as
// they are. Walls along it meet the texture's transparent texels exactly, so no view ray
// passes a see-through texel into the wood.
std::vector<OutlinePoint> TexelOutline(const std::vector<OutlinePoint>& points);
