/*
 * Lays out the stand as a flat record of 344 bytes whose memory is the work file's content. The
 * fields up to 0x0EF describe the stand and its view; those from 0x0F0 on hold names and the
 * submission date. The assertions below pin the byte order, the size and the offset of each field,
 * so a change of layout stops the build instead of making existing files unreadable.
 */
#pragma once
// The one record that describes the stand; byte for byte the content of a work file.

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "the work file is the record's little-endian memory image");

// Holds plain values and no pointers, which lets LoadNewStand clear parts of it with memset. A
// new, moved or resized field changes the file format.
struct StandParams {
  int32_t data_mark;
  int32_t stand_type;  // 1 design-board stand, 2 pillar stand
  int32_t view_width;
  int32_t view_height;
  // A COLORREF has red in its lowest byte: the board default 0x597EA5 is red 0xA5, green 0x7E,
  // blue 0x59.
  uint32_t background_color;  // COLORREF
  // LoadNewStand sets both flags to 1 for a board stand and to 0 for a pillar stand.
  uint8_t front_board_shown;
  uint8_t back_board_shown;
  uint8_t spare_flags[5];
  // The pad fields name the gaps that alignment would leave anyway, so these bytes can be reached
  // and kept. Here seven flag bytes from 0x014 end at 0x01B, and one more brings the next float to
  // 0x01C.
  uint8_t pad_1b;
  float board_size;
  float board_depth;
  uint32_t board_color;
  float board_edge_size;
  float base_size;
  float base_depth;
  uint8_t base_chamfer;
  uint8_t base_corner_kind;  // 0 none, 1 straight, 2 curve
  uint8_t base_grain;        // 0 plain colour, n >= 1 wood-grain pattern n
  uint8_t pad_37;
  uint32_t base_color;
  float base_pos_y;
  float base_corner;
  float pillar_size;
  float pillar_height;
  uint8_t pillar_corner_kind;
  uint8_t pillar_grain;
  uint8_t pad_4e[2];
  // Loaded from the catalogue for a pillar stand only; a board stand keeps what was there before.
  float pillar_corner;
  uint32_t pillar_color;
  float round_pillar_size;
  uint8_t design_count;  // 0 no boards, 1 shared design, 2 own designs
  uint8_t pad_5d[3];
  float board_pos_x[2];  // [0] front, [1] back
  float board_pos_y[2];
  // Signed: from a positive catalogue value LoadNewStand makes the front negative and the back
  // positive.
  float board_pos_z[2];
  // Separate from board_color, which only gives both their starting value in a new board stand.
  uint32_t board_colors[2];
  // Stored board by board: front screw 0, front screw 1, then the two of the back, 16 bytes in
  // total.
  int32_t screw_x[2][2];  // [board][screw], canvas pixels
  uint8_t board_grain[2];
  uint8_t board_flags[2];  // 2 reversed, 4 use the outside
  float led_size;
  float led_height;
  uint32_t led_color;
  uint8_t shade_display;  // 1 solid, 2 wireframe, 0 hidden
  uint8_t pad_a1[3];
  float shade_size;
  float shade_height;
  uint32_t shade_color;
  float shade_offset;
  float shade_pos_y;
  float shade_board_size;
  float shade_board_height;
  uint32_t shade_board_color;
  float shade_board_pos_y;
  float switch_size;
  float switch_width;
  float switch_length;
  uint32_t switch_color;
  float switch_height[2];
  // The second switch starts at the negated x of the first.
  float switch_pos_x[2];
  float switch_pos_z[2];
  // The terminator takes one byte of the field, so 31 bytes of text fit, or 15 two-byte
  // characters.
  char school_name[32];  // CP932, NUL-terminated
  char work_title[32];
  char pupil_name[16];
  // Room for three bytes of text: one two-byte character and one single-byte one, or three
  // single-byte ones.
  char school_year[4];
  char class_name[4];
  char pupil_number[4];
  int32_t submit_year;
  int32_t submit_month;
  int32_t submit_day;
};

constexpr std::size_t kStandParamsSize = 344;
// Where the names and the date begin. LoadNewStand clears from here to the end, so a field added
// behind this point is wiped for a new stand.
constexpr std::size_t kPupilRecordOffset = 0x0F0;

// Catches padding at the end of the record, which the offset checks alone would not show.
static_assert(sizeof(StandParams) == kStandParamsSize);
static_assert(offsetof(StandParams, data_mark) == 0x000);
static_assert(offsetof(StandParams, stand_type) == 0x004);
static_assert(offsetof(StandParams, view_width) == 0x008);
static_assert(offsetof(StandParams, view_height) == 0x00C);
static_assert(offsetof(StandParams, background_color) == 0x010);
static_assert(offsetof(StandParams, front_board_shown) == 0x014);
static_assert(offsetof(StandParams, back_board_shown) == 0x015);
static_assert(offsetof(StandParams, spare_flags) == 0x016);
static_assert(offsetof(StandParams, pad_1b) == 0x01B);
static_assert(offsetof(StandParams, board_size) == 0x01C);
static_assert(offsetof(StandParams, board_depth) == 0x020);
static_assert(offsetof(StandParams, board_color) == 0x024);
static_assert(offsetof(StandParams, board_edge_size) == 0x028);
static_assert(offsetof(StandParams, base_size) == 0x02C);
static_assert(offsetof(StandParams, base_depth) == 0x030);
static_assert(offsetof(StandParams, base_chamfer) == 0x034);
static_assert(offsetof(StandParams, base_corner_kind) == 0x035);
static_assert(offsetof(StandParams, base_grain) == 0x036);
static_assert(offsetof(StandParams, pad_37) == 0x037);
static_assert(offsetof(StandParams, base_color) == 0x038);
static_assert(offsetof(StandParams, base_pos_y) == 0x03C);
static_assert(offsetof(StandParams, base_corner) == 0x040);
static_assert(offsetof(StandParams, pillar_size) == 0x044);
static_assert(offsetof(StandParams, pillar_height) == 0x048);
static_assert(offsetof(StandParams, pillar_corner_kind) == 0x04C);
static_assert(offsetof(StandParams, pillar_grain) == 0x04D);
static_assert(offsetof(StandParams, pad_4e) == 0x04E);
static_assert(offsetof(StandParams, pillar_corner) == 0x050);
static_assert(offsetof(StandParams, pillar_color) == 0x054);
static_assert(offsetof(StandParams, round_pillar_size) == 0x058);
static_assert(offsetof(StandParams, design_count) == 0x05C);
static_assert(offsetof(StandParams, pad_5d) == 0x05D);
// The arrays of two floats take 8 bytes each, hence the steps from 0x060 to 0x068 and 0x070.
static_assert(offsetof(StandParams, board_pos_x) == 0x060);
static_assert(offsetof(StandParams, board_pos_y) == 0x068);
static_assert(offsetof(StandParams, board_pos_z) == 0x070);
static_assert(offsetof(StandParams, board_colors) == 0x078);
static_assert(offsetof(StandParams, screw_x) == 0x080);
static_assert(offsetof(StandParams, board_grain) == 0x090);
static_assert(offsetof(StandParams, board_flags) == 0x092);
static_assert(offsetof(StandParams, led_size) == 0x094);
static_assert(offsetof(StandParams, led_height) == 0x098);
static_assert(offsetof(StandParams, led_color) == 0x09C);
static_assert(offsetof(StandParams, shade_display) == 0x0A0);
static_assert(offsetof(StandParams, pad_a1) == 0x0A1);
static_assert(offsetof(StandParams, shade_size) == 0x0A4);
static_assert(offsetof(StandParams, shade_height) == 0x0A8);
static_assert(offsetof(StandParams, shade_color) == 0x0AC);
static_assert(offsetof(StandParams, shade_offset) == 0x0B0);
static_assert(offsetof(StandParams, shade_pos_y) == 0x0B4);
static_assert(offsetof(StandParams, shade_board_size) == 0x0B8);
static_assert(offsetof(StandParams, shade_board_height) == 0x0BC);
static_assert(offsetof(StandParams, shade_board_color) == 0x0C0);
static_assert(offsetof(StandParams, shade_board_pos_y) == 0x0C4);
static_assert(offsetof(StandParams, switch_size) == 0x0C8);
static_assert(offsetof(StandParams, switch_width) == 0x0CC);
static_assert(offsetof(StandParams, switch_length) == 0x0D0);
static_assert(offsetof(StandParams, switch_color) == 0x0D4);
static_assert(offsetof(StandParams, switch_height) == 0x0D8);
static_assert(offsetof(StandParams, switch_pos_x) == 0x0E0);
static_assert(offsetof(StandParams, switch_pos_z) == 0x0E8);
// Must equal kPupilRecordOffset; otherwise clearing the pupil's part would start in the wrong
// field.
static_assert(offsetof(StandParams, school_name) == 0x0F0);
static_assert(offsetof(StandParams, work_title) == 0x110);
static_assert(offsetof(StandParams, pupil_name) == 0x130);
static_assert(offsetof(StandParams, school_year) == 0x140);
static_assert(offsetof(StandParams, class_name) == 0x144);
static_assert(offsetof(StandParams, pupil_number) == 0x148);
static_assert(offsetof(StandParams, submit_year) == 0x14C);
static_assert(offsetof(StandParams, submit_month) == 0x150);
static_assert(offsetof(StandParams, submit_day) == 0x154);
// 104 is the sum of the text fields, 32 + 32 + 16 + 4 + 4 + 4 = 92, and three 4-byte date numbers;
// 240 + 104 gives 344.
static_assert(kPupilRecordOffset + 104 == kStandParamsSize);
