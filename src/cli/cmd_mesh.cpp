// pelfin-cli mesh WORK.idd: every part frame's transform, points, faces, face colours and
// textures, as JSON.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/cli_command.h"
#include "cli/scratch_folder.h"
#include "model/program_folders.h"
#include "preview3d/work_preview.h"

namespace {

// The result has a fixed width, padded with zeros: 255 gives 0x000000FF. That is ten characters
// and the terminator, so the buffer of 16 is enough.
std::string Hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", v);
  return buf;
}

// Turns one visual into JSON; RunMesh calls it for every visual of a frame. Points are listed once
// for the whole mesh, while the faces take their corners from the shared m.corners.
nlohmann::ordered_json MeshJson(const MeshBuilder& m) {
  nlohmann::ordered_json j;
  // Only wireframe is told apart; every other quality is reported as "gouraud".
  j["quality"] = m.quality == RenderQuality::wireframe ? "wireframe" : "gouraud";
  nlohmann::ordered_json points = nlohmann::ordered_json::array();
  for (Vec3 p : m.points) points.push_back({p.x, p.y, p.z});
  j["points"] = points;
  nlohmann::ordered_json faces = nlohmann::ordered_json::array();
  for (const Face& f : m.faces) {
    nlohmann::ordered_json face;
    nlohmann::ordered_json corners = nlohmann::ordered_json::array(), uv = nlohmann::ordered_json::array();
    // A face owns a run of m.corners: with first_corner 8 and corner_count 4 it reads entries 8 to
    // 11. The corners and uv arrays are filled together, so equal positions belong to the same
    // corner.
    for (int c = 0; c < f.corner_count; ++c) {
      const FaceCorner& fc = m.corners[f.first_corner + c];
      corners.push_back(fc.point);
      uv.push_back({fc.u, fc.v});
    }
    face["corners"] = corners;
    face["color"] = Hex(f.color);
    // A face without a texture gets an explicit null and has neither "decal" nor "uv", so a reader
    // of the JSON must look at "texture" first.
    if (f.texture) {
      face["texture"] = f.texture->name;
      face["decal"] = f.texture->decal_transparency;
      face["uv"] = uv;
    } else {
      face["texture"] = nullptr;
    }
    faces.push_back(face);
  }
  j["faces"] = faces;
  return j;
}

int RunMesh(const std::vector<std::string>& args, const char* argv0) {
  if (args.size() != 1) return CliFail("usage: mesh WORK.idd");
  ScratchFolder scratch;
  if (!scratch.Make("mesh")) return CliFail("no private temporary folder");
  WorkPreview w;
  std::string error;
  if (!OpenWorkPreview(w, args[0], DataFolder(ProgramFolder(argv0)), scratch.path(), false, error)) return CliFail(error);
  // The names go by frame index and must keep the order of part_frames. If kPartFrameCount grows
  // without a new name here, the array still compiles but ends in a null pointer.
  static const char* names[kPartFrameCount] = {"front board", "back board", "base",  "pillar",
                                               "shade",       "bulb part",  "switches"};
  nlohmann::ordered_json out;
  nlohmann::ordered_json frames = nlohmann::ordered_json::array();
  for (int i = 0; i < kPartFrameCount; ++i) {
    const Frame& f = *w.state.part_frames[i];
    nlohmann::ordered_json fj;
    fj["index"] = i;
    fj["part"] = names[i];
    nlohmann::ordered_json transform = nlohmann::ordered_json::array();
    // The transform is written as m stores it, one array of four numbers for each row, with no
    // transposing.
    for (const auto& row : f.transform.m) transform.push_back({row[0], row[1], row[2], row[3]});
    fj["transform"] = transform;
    nlohmann::ordered_json visuals = nlohmann::ordered_json::array();
    for (const auto& v : f.visuals) visuals.push_back(MeshJson(*v));
    fj["visuals"] = visuals;
    frames.push_back(fj);
  }
  out["frames"] = frames;
  std::cout << out.dump(1) << "\n";
  return 0;
}

// The usage text is passed without the "usage: " prefix, which RunMesh writes for itself.
const bool registered = RegisterCliCommand({"mesh", "mesh WORK.idd", RunMesh});

}  // namespace
