#pragma once
// The design editor's own state: the current tool and the drag in progress, the floating
// selection, the history of each board and the text font. One EditorState lives as long as the
// program; every editor function takes it as a parameter.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "editor/canvas.h"  // kCanvasMargin
#include "editor/outline.h"
#include "raster/geometry.h"
#include "raster/surface.h"

// CurrentTool values.
enum ToolId : int32_t {
  kToolNone = 0,
  kToolPen = 1,
  kToolEraser = 2,
  kToolLine = 3,
  kToolRectangle = 4,
  kToolRoundRect = 5,
  kToolEllipse = 6,
  kToolText = 7,
  kToolAreaSelect = 8,
  kToolScrews = 9,
};

// SelectionState values.
enum SelectionStateId : int32_t {
  kSelectionNone = 0,
  kSelectionOutside = 1,  // a selection exists, the pointer is not over it
  kSelectionMove = 2,     // pointer over it: a drag moves it
  kSelectionTopLeft = 3,  // pointer over a corner handle: a drag resizes
  kSelectionTopRight = 4,
  kSelectionBottomRight = 5,
  kSelectionBottomLeft = 6,
};

inline constexpr int32_t kMaxLinePoints = 99;
inline constexpr int32_t kEraserWidth = 10;
// The widths the pupil can choose for the pen and the eraser; the first pen width and
// kEraserWidth are what a new editor uses.
inline constexpr int32_t kPenWidths[] = {1, 2, 4};
inline constexpr int32_t kEraserWidths[] = {6, 10, 20};

struct Size {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct ToolState {
  int32_t current_tool = kToolNone;
  Point last_point{-1, 0};  // x == -1: no drag in progress
  Point anchor_point{0, 0};
  std::array<Point, kMaxLinePoints> line_points{};
  int32_t line_point_count = 0;
  int32_t screw_under_pointer = -1;
  // The screw pointer has been shown once since the program started (a screw press before
  // that is ignored).
  bool screw_cursor_shown = false;
  // Where the rubber band of the drag in progress ends (the pointer, snapped or squared
  // with Shift); the view draws it over the canvas, the board never sees it.
  Point rubber_end{0, 0};
  // Ctrl was held at the last move of a rectangle selection's drag: the drop copies.
  bool drag_copies = false;
  int32_t pen_width = 1;
  int32_t eraser_width = kEraserWidth;
};

struct Selection {
  int32_t state = kSelectionNone;             // SelectionState
  Point origin{0, 0};                         // SelectionOrigin, canvas
  int32_t image_width = 0;                    // SelectionImageWidth, a multiple of 4
  int32_t image_height = 0;                   // SelectionImageHeight
  int32_t right = 0;                          // R of SelectionFrame
  int32_t bottom = 0;                         // B of SelectionFrame
  FloatingOutlines floating;                  // empty for a rectangle selection
  // The pixels of a pasted picture (black and white, image_width x image_height), shown
  // scaled to the frame; empty for a rectangle selection and for outlines.
  Surface picture;
  Size last_copy_size{-1, -1};                // LastCopySize
  // The corner handles' side in canvas pixels; the view makes them larger when zoomed out
  // so that they stay easy to grab.
  int32_t handle_side = 3;
};

// One board as it was: its size, screw positions and pixels as (count, word) pairs. The
// words are pixels, or, for a board of only black and white, 32 pixels a word (bit set:
// black, first pixel in the lowest bit).
struct BoardSnapshot {
  int32_t width = 0;
  int32_t height = 0;
  std::array<int32_t, 2> screw_x{};
  bool has_screws = false;
  bool bits = false;
  std::vector<uint32_t> runs;
  friend bool operator==(const BoardSnapshot&, const BoardSnapshot&) = default;
};

struct BoardHistory {
  std::deque<BoardSnapshot> undo;  // oldest first
  std::vector<BoardSnapshot> redo;  // the step undone last at the back
  std::size_t bytes = 0;            // coded size of both
};

// The history of each board (front 0, back 1).
struct UndoState {
  std::array<BoardHistory, 2> boards;
};

// The logical font of the text tool, kept for the whole run.
struct TextLogFont {
  int32_t height = 0;
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strike_out = 0;
  uint8_t char_set = 0;
  uint8_t out_precision = 0;
  uint8_t clip_precision = 0;
  uint8_t quality = 0;
  uint8_t pitch_and_family = 0;
  std::string face_name;  // UTF-8 here; at most 31 CP932 bytes when stored
};

struct EditorState {
  ToolState tools;
  Selection selection;
  UndoState undo;
  TextLogFont text_font;
};

// What the editing functions act on: the board being edited and its screws.
struct BoardRef {
  Surface* board = nullptr;   // the surface of SelectedPart
  int32_t width = 0;          // BoardWidth
  int32_t height = 0;         // BoardHeight
  int32_t* screw_x = nullptr; // the two screw_x entries of SelectedPart
  int32_t part = 0;           // SelectedPart: whose history a change goes into
};

// Key flags that come with a pointer message.
struct KeyFlags {
  bool shift = false;
  bool ctrl = false;
};
