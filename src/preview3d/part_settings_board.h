#pragma once
// The design-board settings: the design flags and the board's position.

#include <string_view>

#include "model/host.h"
#include "preview3d/part_settings.h"

// board_flags values.
inline constexpr uint8_t kBoardReversed = 2;
inline constexpr uint8_t kBoardOutside = 4;

// The reversed and outside boxes replace the whole flag byte; a board with outlines has
// them traced again (both flags change the outline).
void SetBoardFlags(PartEdit& e, bool reversed, bool outside);

// Move directions of the buttons and the arrow keys.
enum class MoveDirection { left = 1, up = 2, right = 3, down = 4 };

// One 0.1 cm step of board e.part: x kept within +-board_size, z within +-board_size / 2,
// and the front board kept at least board_depth in front of the back board. With a part
// that is not a board nothing happens (and nothing is marked unsaved).
void MoveBoard(PartEdit& e, MoveDirection direction);

enum class BoardAxis { x, z };
// Where the board may stand on an axis: within the same bounds as a move and, for z,
// keeping the gap to the other board (an empty range when the other board leaves no room).
NumberRange BoardPositionRange(const StandParams& p, int board, BoardAxis axis);
// Whether `value` may stand as the board's x or z.
bool BoardPositionAllowed(const StandParams& p, int board, BoardAxis axis, float value);
// The X or Z box's text after a change: stored (and noted in the box's trail) when it is a
// number the board may stand at. A refused text (not a number, or a place the board may not
// stand) puts back what the trail gives (PutBack); a number still being typed changes nothing.
TypedEntry TypeBoardPosition(PartEdit& e, BoardAxis axis, std::string_view text, TypedTrail& trail);

// "位置ﾘｾｯﾄ": asks msg::kAskResetPartPosition (OK / Cancel); on OK the board goes back to the
// catalogue's [board] pos_x and pos_z (negated for the front board). True when reset.
bool ResetBoardPosition(PartEdit& e, Host& host);
