/*
 * Turns one valid StandParams into many damaged copies for tests, each held as a raw byte string
 * under a readable name. The field table gives offset and type, the type selects a set of extreme
 * values already encoded as bytes, and those bytes are written over a copy of the record. Nothing
 * is parsed or converted, so the images have the layout and byte order of the build that runs the
 * tests.
 */
#pragma once
// Work-file images with one field (or every field of a kind) at an extreme: the largest and
// smallest integers, NaN, infinities, huge and tiny floats, bytes with every bit set. What a
// damaged or hand-made work file can hold.

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "model/stand_params.h"

// The numeric values appear in the names of the combined records, so reordering the enumerators
// renames those cases.
enum class FieldType { i32, u32, f32, u8 };

struct RecordField {
  const char* name;
  std::size_t offset;
  FieldType type;
};

// The type is given by hand and not checked against the member. It decides how many bytes are
// overwritten, so it must match the member's size or neighbouring bytes change too.
#define PELFIN_FIELD(f, t) RecordField{#f, offsetof(StandParams, f), FieldType::t}
inline const std::vector<RecordField>& RecordFields() {
  // Only members listed here are ever altered; a new member of StandParams needs its own entry,
  // and an array needs one for each element.
  static const std::vector<RecordField> fields = {
      PELFIN_FIELD(data_mark, i32), PELFIN_FIELD(stand_type, i32), PELFIN_FIELD(view_width, i32),
      PELFIN_FIELD(view_height, i32), PELFIN_FIELD(background_color, u32),
      PELFIN_FIELD(front_board_shown, u8), PELFIN_FIELD(back_board_shown, u8),
      PELFIN_FIELD(board_size, f32), PELFIN_FIELD(board_depth, f32), PELFIN_FIELD(board_color, u32),
      PELFIN_FIELD(board_edge_size, f32), PELFIN_FIELD(base_size, f32), PELFIN_FIELD(base_depth, f32),
      PELFIN_FIELD(base_chamfer, u8), PELFIN_FIELD(base_corner_kind, u8), PELFIN_FIELD(base_grain, u8),
      PELFIN_FIELD(base_color, u32), PELFIN_FIELD(base_pos_y, f32), PELFIN_FIELD(base_corner, f32),
      PELFIN_FIELD(pillar_size, f32), PELFIN_FIELD(pillar_height, f32),
      PELFIN_FIELD(pillar_corner_kind, u8), PELFIN_FIELD(pillar_grain, u8),
      PELFIN_FIELD(pillar_corner, f32), PELFIN_FIELD(pillar_color, u32),
      PELFIN_FIELD(round_pillar_size, f32), PELFIN_FIELD(design_count, u8),
      PELFIN_FIELD(board_pos_x[0], f32), PELFIN_FIELD(board_pos_x[1], f32),
      PELFIN_FIELD(board_pos_y[0], f32), PELFIN_FIELD(board_pos_y[1], f32),
      PELFIN_FIELD(board_pos_z[0], f32), PELFIN_FIELD(board_pos_z[1], f32),
      PELFIN_FIELD(board_colors[0], u32), PELFIN_FIELD(board_colors[1], u32),
      PELFIN_FIELD(screw_x[0][0], i32), PELFIN_FIELD(screw_x[0][1], i32),
      PELFIN_FIELD(screw_x[1][0], i32), PELFIN_FIELD(screw_x[1][1], i32),
      PELFIN_FIELD(board_grain[0], u8), PELFIN_FIELD(board_grain[1], u8),
      PELFIN_FIELD(board_flags[0], u8), PELFIN_FIELD(board_flags[1], u8),
      PELFIN_FIELD(led_size, f32), PELFIN_FIELD(led_height, f32), PELFIN_FIELD(led_color, u32),
      PELFIN_FIELD(shade_display, u8), PELFIN_FIELD(shade_size, f32), PELFIN_FIELD(shade_height, f32),
      PELFIN_FIELD(shade_color, u32), PELFIN_FIELD(shade_offset, f32), PELFIN_FIELD(shade_pos_y, f32),
      PELFIN_FIELD(shade_board_size, f32), PELFIN_FIELD(shade_board_height, f32),
      PELFIN_FIELD(shade_board_color, u32), PELFIN_FIELD(shade_board_pos_y, f32),
      PELFIN_FIELD(switch_size, f32), PELFIN_FIELD(switch_width, f32), PELFIN_FIELD(switch_length, f32),
      PELFIN_FIELD(switch_color, u32), PELFIN_FIELD(switch_height[0], f32),
      PELFIN_FIELD(switch_height[1], f32), PELFIN_FIELD(switch_pos_x[0], f32),
      PELFIN_FIELD(switch_pos_x[1], f32), PELFIN_FIELD(switch_pos_z[0], f32),
      PELFIN_FIELD(switch_pos_z[1], f32), PELFIN_FIELD(submit_year, i32),
      PELFIN_FIELD(submit_month, i32), PELFIN_FIELD(submit_day, i32),
  };
  return fields;
}
#undef PELFIN_FIELD

// The extremes a field of each type is set to, as the bytes of the field.
inline std::vector<std::string> ExtremeValues(FieldType type) {
  // The explicit length keeps zero bytes: 0.0f becomes a string of four zero bytes, not an empty
  // one.
  auto bytes = [](auto v) { return std::string(reinterpret_cast<const char*>(&v), sizeof v); };
  using I = std::numeric_limits<int32_t>;
  using F = std::numeric_limits<float>;
  switch (type) {
    case FieldType::i32: return {bytes(I::max()), bytes(I::min()), bytes(int32_t{-1}), bytes(int32_t{513})};
    case FieldType::u32: return {bytes(uint32_t{0xFFFFFFFF}), bytes(uint32_t{0x01000000})};
    // The uint8_t braces matter: a plain 255 is an int and would give four bytes, overwriting the
    // three after the field.
    case FieldType::u8: return {bytes(uint8_t{255}), bytes(uint8_t{3})};
    case FieldType::f32:
      // Some finite values fail only in arithmetic: 1e30f squared overflows to infinity, 2e-36f
      // squared underflows to zero, and 1 / denorm_min overflows.
      return {bytes(F::quiet_NaN()), bytes(F::infinity()), bytes(-F::infinity()), bytes(F::max()),
              bytes(-F::max()), bytes(1e30f), bytes(2e-36f), bytes(F::denorm_min()), bytes(0.0f),
              bytes(-0.0f), bytes(0.05f), bytes(-1000.0f), bytes(1000.0f)};
  }
  return {};
}

struct HostileRecord {
  std::string name;
  std::string bytes;
};

// `sound` with each field at each of its extremes, one at a time; then records with every
// field of a type at once at each of that type's extremes.
inline std::vector<HostileRecord> HostileRecords(const StandParams& sound) {
  const std::string good(reinterpret_cast<const char*>(&sound), sizeof sound);
  std::vector<HostileRecord> out;
  for (const RecordField& f : RecordFields()) {
    const std::vector<std::string> values = ExtremeValues(f.type);
    for (std::size_t i = 0; i < values.size(); ++i) {
      std::string b = good;
      // Old and new lengths are equal, so the record keeps its size and later offsets stay valid.
      b.replace(f.offset, values[i].size(), values[i]);
      // The number is the index into ExtremeValues: "board_size #0" holds the NaN.
      out.push_back({std::string(f.name) + " #" + std::to_string(i), b});
    }
  }
  // Adds 4 + 2 + 2 + 13 = 21 records, one for each extreme value.
  for (FieldType type : {FieldType::i32, FieldType::u32, FieldType::u8, FieldType::f32}) {
    const std::vector<std::string> values = ExtremeValues(type);
    for (std::size_t i = 0; i < values.size(); ++i) {
      std::string b = good;
      // stand_type keeps its sound value here; only the single-field records above change it.
      for (const RecordField& f : RecordFields())
        if (f.type == type && std::string(f.name) != "stand_type") b.replace(f.offset, values[i].size(), values[i]);
      out.push_back({"every field of type " + std::to_string(static_cast<int>(type)) + " #" + std::to_string(i), b});
    }
  }
  return out;
}
