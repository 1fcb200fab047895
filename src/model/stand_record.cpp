/*
 * Turns the raw bytes of a stand record into a checked StandParams and back. Bytes from a file
 * pass through the size test, a copy into a local record and the repair, and the caller's record
 * is assigned only after all three succeed. The strict check and the repair walk the same field
 * lists through the ForEach templates, so a field added to a list is covered by both. Writing does
 * no check: the record's memory goes out as it stands.
 */
#include "model/stand_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>

#include "model/atomic_file.h"

namespace {

constexpr uint32_t kColourBits = 0x00FFFFFFu;
constexpr uint8_t kBoardFlagBits = 2 | 4;  // reversed, use the outside

// The record's sizes and its other lengths and positions, the two groups of the rule.
template <typename P, typename F>
void ForEachSize(P& p, F&& f) {
  // The list holds pointers, so f receives the field itself and not a copy. With a const record f
  // can only read; with a mutable one the repair writes through the same list.
  for (auto* v : {&p.board_size, &p.board_depth, &p.base_size, &p.base_depth, &p.pillar_size,
                  &p.pillar_height, &p.round_pillar_size, &p.led_size, &p.led_height, &p.shade_size,
                  &p.shade_board_size, &p.shade_board_height, &p.switch_size, &p.switch_width})
    f(*v);
}

template <typename P, typename F>
void ForEachLength(P& p, F&& f) {
  for (auto* v : {&p.board_edge_size, &p.base_pos_y, &p.base_corner, &p.pillar_corner,
                  &p.board_pos_x[0], &p.board_pos_x[1], &p.board_pos_y[0], &p.board_pos_y[1],
                  &p.board_pos_z[0], &p.board_pos_z[1], &p.shade_height, &p.shade_offset,
                  &p.shade_pos_y, &p.shade_board_pos_y, &p.switch_length, &p.switch_height[0],
                  &p.switch_height[1], &p.switch_pos_x[0], &p.switch_pos_x[1], &p.switch_pos_z[0],
                  &p.switch_pos_z[1]})
    f(*v);
}

template <typename P, typename F>
void ForEachColour(P& p, F&& f) {
  for (auto* c : {&p.background_color, &p.board_color, &p.base_color, &p.pillar_color,
                  &p.board_colors[0], &p.board_colors[1], &p.led_color, &p.shade_color,
                  &p.shade_board_color, &p.switch_color})
    f(*c);
}

template <typename P, typename F>
void ForEachScrew(P& p, F&& f) {
  for (auto& board : p.screw_x)
    for (auto& x : board) f(x);
}

// Kinds that draw as "none" above 2 today keep that meaning as 0.
uint8_t KindOrNone(uint8_t kind) { return kind <= 2 ? kind : 0; }

}  // namespace

bool IsSoundSize(float v) { return std::isfinite(v) && v >= kMinSizeCm && v <= kMaxSizeCm; }
bool IsSoundLength(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxLengthCm; }

bool IsSoundStandParams(const StandParams& p) {
  bool sound = p.stand_type >= 1 && p.stand_type <= 6;
  // The walk has no early exit, so `sound &&` is what keeps an earlier failure from being
  // overwritten by a later good field.
  ForEachSize(p, [&](float v) { sound = sound && IsSoundSize(v); });
  ForEachLength(p, [&](float v) { sound = sound && IsSoundLength(v); });
  ForEachColour(p, [&](uint32_t c) { sound = sound && (c & ~kColourBits) == 0; });
  ForEachScrew(p, [&](int32_t x) { sound = sound && x >= kMinScrewX && x <= kMaxScrewX; });
  for (uint8_t flag : {p.front_board_shown, p.back_board_shown, p.base_chamfer})
    sound = sound && flag <= 1;
  for (uint8_t small : {p.base_corner_kind, p.pillar_corner_kind, p.design_count, p.shade_display})
    sound = sound && small <= 2;
  for (uint8_t flags : p.board_flags) sound = sound && (flags & ~kBoardFlagBits) == 0;
  return sound;
}

bool RepairStandParams(StandParams& p) {
  if (p.stand_type < 1 || p.stand_type > 6) return false;
  bool garbage = false;
  // The isfinite test is needed for NaN, which compares false with both limits. IsSoundSize would
  // be too strict here: 0.05 is not garbage and is raised to 0.1 below.
  ForEachSize(p, [&](float v) { garbage = garbage || !std::isfinite(v) || v <= 0 || v > kMaxSizeCm; });
  ForEachLength(p, [&](float v) { garbage = garbage || !IsSoundLength(v); });
  // Every refusal comes before the first change, so a refused record keeps its old contents.
  if (garbage) return false;

  // A size the old catalogue rules let through (any value above 0) opens at the least size.
  ForEachSize(p, [](float& v) { v = std::max(v, kMinSizeCm); });
  ForEachColour(p, [](uint32_t& c) { c &= kColourBits; });
  // For example, -600 becomes -512 and 1100 becomes 1024.
  ForEachScrew(p, [](int32_t& x) { x = std::clamp(x, kMinScrewX, kMaxScrewX); });
  for (uint8_t* flag : {&p.front_board_shown, &p.back_board_shown, &p.base_chamfer})
    *flag = *flag != 0 ? 1 : 0;
  // A kind of 3 becomes 0, not the nearest value 2 as design_count does.
  p.base_corner_kind = KindOrNone(p.base_corner_kind);
  p.pillar_corner_kind = KindOrNone(p.pillar_corner_kind);
  // Every part treats a count above 2 as own designs, a display above 2 as solid.
  p.design_count = std::min<uint8_t>(p.design_count, 2);
  if (p.shade_display > 2) p.shade_display = 1;
  for (uint8_t& flags : p.board_flags) flags &= kBoardFlagBits;
  return true;
}

bool StandParamsFromBytes(std::string_view bytes, StandParams& out) {
  if (bytes.size() != kStandParamsSize) return false;
  StandParams candidate;
  // The size test above keeps this copy from reading past the end of the view.
  std::memcpy(&candidate, bytes.data(), kStandParamsSize);
  if (!RepairStandParams(candidate)) return false;
  out = candidate;
  return true;
}

std::string StandParamsBytes(const StandParams& p) {
  // The length is passed explicitly because the record may hold zero bytes, which would otherwise
  // end the string early.
  return std::string(reinterpret_cast<const char*>(&p), kStandParamsSize);
}

bool ReadStandParamsFile(const std::filesystem::path& path, StandParams& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // One byte more than a record is requested so that a longer file shows itself: it yields 345
  // bytes and fails the size test, where a 344-byte read would accept its beginning.
  std::string bytes(kStandParamsSize + 1, '\0');
  // A file of the right size also runs into its end here and sets the stream's fail state, so the
  // result is judged by gcount and not by the stream.
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return StandParamsFromBytes(bytes, out);
}

bool WriteStandParamsFile(const std::filesystem::path& path, const StandParams& p) {
  return WriteFileAtomically(path, StandParamsBytes(p));
}
