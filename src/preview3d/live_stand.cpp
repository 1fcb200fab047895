/*
 * Keeps a separate 3D scene in step with boards still being drawn. Update compares the incoming
 * record and pictures with those of the call before, redraws outlines and textures for the boards
 * that differ, and passes them to RebuildStand. Turn and Render then work on that same scene
 * state. Open must succeed first: without a scene Update and Turn do nothing and Render gives an
 * empty picture.
 */
#include "preview3d/live_stand.h"

#include <cstring>

#include "preview3d/board_texture.h"
#include "preview3d/preview_render.h"
#include "preview3d/scene_setup.h"
#include "preview3d/stand_mesh.h"
#include "preview3d/view_control.h"

namespace {

// The live view says nothing: a grain it cannot read shows in the main preview's messages.
class QuietHost : public Host {
 public:
  MessageAnswer ShowMessage(int, MessageButtons) override { return MessageAnswer::ok; }
};

bool SameRecord(const StandParams& a, const StandParams& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SamePicture(const Surface& a, const Surface& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

bool BoardShown(const StandParams& p, int n) {
  return n == 0 ? p.front_board_shown : p.back_board_shown;
}

}  // namespace

std::shared_ptr<Texture> TextureOfSurface(const Surface& s) {
  if (s.width <= 0 || s.height <= 0) return nullptr;
  auto t = std::make_shared<Texture>();
  t->width = s.width;
  t->height = s.height;
  t->name = "live";
  t->texels.resize(s.pixels.size());
  // Drops the top byte, so 0xFF102030 is stored as 0x102030.
  for (size_t i = 0; i < s.pixels.size(); ++i) t->texels[i] = s.pixels[i] & 0xFFFFFF;
  return t;
}

bool LiveStand::Open(const StandParams& p, const std::filesystem::path& grain_folder) {
  grain_folder_ = grain_folder;
  SetupReport report;
  if (!CreateScene(state_, p, report)) {
    DestroyScene(state_);
    return false;
  }
  return true;
}

void LiveStand::Update(const LiveBoards& b) {
  if (!IsOpen()) return;
  // Compared with the record as received, not with params_, whose heights the tracing may have
  // altered; those would look like a change on every call.
  const bool record_changed = !built_ || !SameRecord(b.params, received_);
  received_ = b.params;
  BoardState boards;
  boards.board_pictures = b.pictures;
  boards.board_width = b.width;
  boards.board_height = b.height;
  boards.tables = b.tables;
  // The heights are the tracing's own; the rest of the record as it came.
  const StandParams before = params_;
  params_ = b.params;
  // A board skipped below is not traced again, so its height from the last tracing must survive
  // the copy of the new record.
  if (built_)
    for (int n = 0; n < 2; ++n) params_.board_pos_y[n] = before.board_pos_y[n];
  const bool shared = params_.design_count < 2;
  std::array<bool, 2> redone{false, false};
  QuietHost quiet;
  for (int n = 0; n < 2; ++n) {
    // With fewer than two designs both boards draw from picture 0: a change there redoes both, and
    // a change to picture 1 alone redoes neither.
    const int source = n == 1 && shared ? 0 : n;
    const bool changed =
        record_changed || !SamePicture(b.pictures[static_cast<size_t>(source)],
                                       last_pictures_[static_cast<size_t>(source)]);
    if (!changed || !BoardShown(params_, n)) continue;
    // The back board taking the front's picture with the front's flags and grain is the
    // front board again: its outlines, height and texture are the same.
    if (n == 1 && shared && redone[0] && params_.board_flags[1] == params_.board_flags[0] &&
        params_.board_grain[1] == params_.board_grain[0]) {
      outlines_.lists[1] = outlines_.lists[0];
      params_.board_pos_y[1] = params_.board_pos_y[0];
      textures_[1] = textures_[0];
      redone[1] = true;
      continue;
    }
    Surface texture;
    if (DrawBoardTexture(n, source, true, boards, outlines_, params_, grain_folder_, quiet,
                         texture))
      textures_[static_cast<size_t>(n)] = TextureOfSurface(texture);
    else
      textures_[static_cast<size_t>(n)] = nullptr;
    // Set even when drawing failed, so that the mesh is rebuilt without the old texture.
    redone[static_cast<size_t>(n)] = true;
  }
  // Stored only after the loop, because with a shared design both boards compare against the same
  // old picture.
  last_pictures_ = b.pictures;

  StandSources src;
  src.outlines = &outlines_;
  src.grain_folder = grain_folder_;
  src.picture_width = b.width;
  src.picture_height = b.height;
  for (int n = 0; n < 2; ++n) src.board_picture[n] = textures_[static_cast<size_t>(n)];
  if (record_changed) {
    RebuildStand(state_, params_, src, -1);
    built_ = true;
    return;
  }
  for (int n = 0; n < 2; ++n) {
    if (!redone[static_cast<size_t>(n)]) continue;
    RebuildStand(state_, params_, src, n);
  }
}

void LiveStand::Turn(int yaw_degrees, int pitch_degrees) {
  if (IsOpen() && (yaw_degrees != 0 || pitch_degrees != 0))
    RotateStand(state_, yaw_degrees, pitch_degrees);
}

const BackSurface& LiveStand::Render(int width, int height) {
  if (!IsOpen() || width <= 0 || height <= 0 || width > kMaxDeviceSide || height > kMaxDeviceSide) {
    picture_ = Device{};
    return picture_.surface;
  }
  RenderPreviewFitted(state_, picture_, width, height);
  // The reference is to a member, so the next Render overwrites the picture a caller still holds.
  return picture_.surface;
}
