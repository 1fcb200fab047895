#pragma once
// The stand at night as light sees it: the LED (a small glowing disc inside the shade), the
// design boards' faces that let its light through where their texture is cut away, the
// shade, pillar and base that stop it, and the wall behind the stand and the desk under it
// that catch it. Everything is in the stand's own axes (those of the base's part frame:
// y up from the base's top, the front board on the -z side), in centimetres.

#include <cstdint>
#include <vector>

#include "model/stand_params.h"
#include "preview3d/preview_state.h"
#include "scene3d/math3d.h"

// What the pupil can set about the room.
struct NightSettings {
  bool wall = true;
  float wall_distance = 10;  // the wall's distance behind the pillar's axis (+z), in cm
  bool floor = true;
  float floor_depth = 0;  // how far the desk lies below the base's bottom, in cm
  float led_radius = -1;  // the glowing disc's radius in cm; negative: from the stand's LED part
  // The LED's height above the base's top in cm; negative: its place in the shade. Lower,
  // between the boards, it throws their pattern onto the wall.
  float led_height = -1;
};

// The running sums of a board texture's cut-out texels: sum[(y * (width + 1)) + x] counts
// the transparent texels of columns < x and rows < y.
struct Transmission {
  int width = 0;
  int height = 0;
  std::vector<int32_t> sum;
};

// One face of a design board: the parallelogram origin + s * s_axis + t * t_axis (s, t in
// 0..1) with its texture coordinates, opaque unless it has a transmission map.
struct NightPane {
  int board = 0;
  Vec3 origin, s_axis, t_axis, normal;
  float plane = 0;           // Dot(normal, x) on the face
  float inv_ss = 0, inv_tt = 0;  // 1 / |s_axis|^2, 1 / |t_axis|^2
  float u0 = 0, u_s = 0, u_t = 0, v0 = 0, v_s = 0, v_t = 0;
  int transmission = -1;  // index into NightScene::transmissions; -1: wood all over
};

struct NightCylinder {  // upright, on the pillar's axis
  float radius = 0, y0 = 0, y1 = 0;
};

struct NightScene {
  Mat4 world_to_stand;     // from the scene's axes to the stand's
  Vec3 led;                // the LED's centre
  float led_radius = 0.5f;
  float led_power = 400;   // irradiance led_power / d^2 at d cm, facing the LED
  float led_rgb[3] = {1, 1, 1};
  std::vector<NightPane> panes;
  std::vector<Transmission> transmissions;
  bool dome = false;       // the solid shade stops light leaving above its rim
  Vec3 dome_centre;        // the centre of the dome's sphere, on its rim's plane
  float dome_radius = 0;
  std::vector<NightCylinder> pillar;
  float base_half = 0, base_bottom = 0;  // the base as a box |x|, |z| <= half, bottom..0
  float bulb_radius = 0, bulb_y0 = 0, bulb_y1 = 0;  // the part round the bulb, which glows
  bool wall = false;
  float wall_z = 0;
  bool floor = false;
  float floor_y = 0;
};

// Makes the night scene of the stand as the state's part frames hold it (built by
// RebuildStand): the boards' faces and textures come from their meshes.
NightScene MakeNightScene(const PreviewState& s, const StandParams& p, const NightSettings& settings);

// The transmission map of a texture with decal transparency.
Transmission MakeTransmission(int width, int height, const std::vector<uint32_t>& texels, uint32_t transparent);

// What the light passing a pane may skip: the faces of one board (to light a board's wood
// from behind) or the dome (to light the shade from inside).
struct NightSkip {
  int board = -1;
  bool dome = false;
};

// The share (0..1) of the LED's disc that a point sees past boards, shade, pillar and base;
// soft at the edges of the shadows by the LED's size.
float LightPassing(const NightScene& n, Vec3 p, NightSkip skip = {});
// The irradiance at p on a surface with unit normal `normal` (led_power / d^2 scaled by the
// cosine and by LightPassing); 0 for a surface turned away from the LED.
float Irradiance(const NightScene& n, Vec3 p, Vec3 normal, NightSkip skip = {});
