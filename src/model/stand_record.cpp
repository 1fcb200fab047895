#include "model/stand_record.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>

#include "model/atomic_file.h"

namespace {

constexpr float kLimitCm = 1000.0f;

bool SoundSize(float v) { return std::isfinite(v) && v > 0.0f && v <= kLimitCm; }
bool SoundLength(float v) { return std::isfinite(v) && std::fabs(v) <= kLimitCm; }

}  // namespace

bool IsSoundStandParams(const StandParams& p) {
  if (p.stand_type < 1 || p.stand_type > 6) return false;
  for (float v : {p.board_size, p.board_depth, p.base_size, p.base_depth, p.pillar_size,
                  p.pillar_height, p.round_pillar_size, p.led_size, p.led_height, p.shade_size,
                  p.shade_board_size, p.shade_board_height, p.switch_size, p.switch_width})
    if (!SoundSize(v)) return false;
  for (float v : {p.board_edge_size, p.base_pos_y, p.base_corner, p.pillar_corner,
                  p.board_pos_x[0], p.board_pos_x[1], p.board_pos_y[0], p.board_pos_y[1],
                  p.board_pos_z[0], p.board_pos_z[1], p.shade_height, p.shade_offset,
                  p.shade_pos_y, p.shade_board_pos_y, p.switch_length, p.switch_height[0],
                  p.switch_height[1], p.switch_pos_x[0], p.switch_pos_x[1], p.switch_pos_z[0],
                  p.switch_pos_z[1]})
    if (!SoundLength(v)) return false;
  return true;
}

bool StandParamsFromBytes(std::string_view bytes, StandParams& out) {
  if (bytes.size() != kStandParamsSize) return false;
  StandParams candidate;
  std::memcpy(&candidate, bytes.data(), kStandParamsSize);
  if (!IsSoundStandParams(candidate)) return false;
  out = candidate;
  return true;
}

std::string StandParamsBytes(const StandParams& p) {
  return std::string(reinterpret_cast<const char*>(&p), kStandParamsSize);
}

bool ReadStandParamsFile(const std::filesystem::path& path, StandParams& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes(kStandParamsSize + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return StandParamsFromBytes(bytes, out);
}

bool WriteStandParamsFile(const std::filesystem::path& path, const StandParams& p) {
  return WriteFileAtomically(path, StandParamsBytes(p));
}
