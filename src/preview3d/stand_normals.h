#pragma once
// Per-corner normals for the stand's curved surfaces, so that they are shaded smoothly: the
// round parts' sides and domes from their true surface directions, the design boards' cut
// walls from the average of neighbouring wall facets. Flat faces keep their own normal.

#include <cstdint>
#include <span>
#include <vector>

#include "model/stand_params.h"
#include "scene3d/mesh_builder.h"

// Faces treated as one and the same smooth wall meet at less than this angle.
inline constexpr float kCreaseDegrees = 30;

// Sets the smoothing normal of one corner of one face (a new entry of the mesh's normal list);
// the plain look keeps shading the corner by the normal it had before (FaceCorner::plain_normal).
void SetCornerNormal(MeshBuilder& mesh, int face, int corner, Vec3 normal);
// The corners from first_corner on were added with smoothing normals only: the plain look
// shades them by their face's own normal.
void MarkSmoothingNormals(MeshBuilder& mesh, size_t first_corner);

// The 16 side quads of a cylinder (CylinderFaces) added as faces first..first+15, its points
// from point_base on: radial normals.
void SmoothCylinderSides(MeshBuilder& mesh, int first_face, int point_base);
// The bulb cup (BulbCupMesh's faces from first_face, points from point_base): the flaring
// band and the upright band each along its own slope, sharp where they meet.
void SmoothBulbCup(MeshBuilder& mesh, int first_face, int point_base);
// The shade's dome (its outer skin outwards, the folded inner skin inwards) and the cap's
// half ellipsoid (its flat bottom keeps the face normal); sphere faces from first_face.
void SmoothShadeDome(MeshBuilder& mesh, int first_face, int point_base);
void SmoothShadeCap(MeshBuilder& mesh, const StandParams& p, int first_face, int point_base);
// The rounded prism's 16 sides (faces 0-15 of its list, points from point_base): radial
// normals round each corner; a side between two corners stays flat. Chamfered, the chamfer
// faces (16-31) round the corners likewise, along their slope.
void SmoothRoundedSides(MeshBuilder& mesh, int first_face, int point_base, float size, float radius,
                        bool chamfered);

// Normals for a wall made by OutlineWallMesh (points: n front, then n back; quads one per
// outline step). Each corner gets the average of the wall facets' normals up to `window` (a
// length along the wall) on both sides, weighted down towards the window's ends and not
// reaching past a true corner: a point where the wall's average direction over the window
// before it and after it differs by more than kCreaseDegrees (the sharpest such point; a
// point that close to a sharper one belongs to it). A true corner has one normal for each
// side. Returns the face data with point/normal pairs; `normals` receives the normals.
std::vector<int32_t> SmoothWall(std::span<const Vec3> points, std::span<const int32_t> faces, float window,
                                std::vector<Vec3>& normals);

// Face data with point/normal pairs (as SmoothWall gives it) in which every run of
// neighbouring quads that lie in one plane, go on the same way and are shaded alike (all
// their corner normals the same) is one quad from the run's first edge to its last: the
// same surface and the same shading with fewer faces (a straight wall of pixel steps).
std::vector<int32_t> JoinFlatRuns(std::span<const Vec3> points, std::span<const Vec3> normals,
                                  std::span<const int32_t> faces);
