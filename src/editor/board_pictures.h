#pragma once
// The two design-board pictures with their shared size and palette, and loading, blanking
// and saving them.
//
// Loading or saving a board changes what other parts build from it (its outlines, its
// height and its 3D texture). These functions only change the pictures and say what
// changed; the caller runs TraceOutlines and the texture rebuild for the boards named in
// the result (see BoardChange).

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "editor/outline.h"
#include "files/picture_tables.h"
#include "files/work_paths.h"
#include "model/host.h"
#include "model/stand_params.h"
#include "raster/palette.h"
#include "raster/surface.h"

inline constexpr int32_t kNewBoardSide = 512;

struct BoardState {
  // BoardPictures: index 0 the front board, 1 the back board.
  std::array<Surface, 2> board_pictures;
  // BoardWidth, BoardHeight: one size for both boards; 512 x 512 for a new design, otherwise
  // the size of the board file read last.
  int32_t board_width = 0;
  int32_t board_height = 0;
  // BoardPalette: black at 0 and white at 1 from the start; rebuilt from the colour table of
  // each board file read.
  Palette board_palette;
  // ColourTable, ExportColourTable, LastImageDepth of the picture read or reduced last.
  PictureTables tables;
  // ScrewPicture: made by the first board load.
  Surface screw_picture;
  // PreviewPicture: the monochrome-conversion preview; shown in place of the board while it
  // exists.
  Surface preview_picture;
};

// The start-up state: the palette built from the default colour table (black 0, white 1).
void InitBoardState(BoardState& state);

// Where a loaded board's picture came from.
enum class BoardSource {
  own_file,    // the board's design file
  front_file,  // the back board with no file of its own and one shared design: the front's
  blank,       // no readable file: a white 512 x 512 picture
};

// Which boards' pictures changed, so that their outlines and textures are rebuilt.
struct BoardChange {
  bool boards[2] = {false, false};
  bool any() const { return boards[0] || boards[1]; }
};

// Both boards white at 512 x 512 and both outline lists emptied.
void NewBoards(BoardState& state, BoardOutlines& outlines);

// Loads board n (0 front, 1 back) from the work's design file (stem_1.bmp, stem_2.bmp); the
// back board falls back to the front's file when design_count is 1 or less, and a board
// without a readable file becomes white 512 x 512, silently. Board n changed in every case:
// the caller traces its outlines and rebuilds its texture next. Callers load board 0, then 1.
BoardSource LoadBoard(BoardState& state, const StandParams& params, const WorkFileState& work, int n);

// Writes board n as a 1-bit black-and-white BMP to its design file (through a temporary
// file renamed over it). On failure shows msg::kCannotWriteDesignImage and returns false, the board
// unchanged in memory; on success sets work.unsaved_changes. The caller rebuilds board n's texture.
bool SaveBoard(BoardState& state, WorkFileState& work, int n, Host& host);

// Writes board n to a file the pupil chose, the same 1-bit picture; on failure shows
// msg::kCannotWriteDesignImage.
bool ExportBoard(const BoardState& state, int n, const std::filesystem::path& path, Host& host);

// Asks msg::kAskKeepDesignChanges (Yes / No / Cancel) whether to keep the changes of board n. Yes
// saves it as SaveBoard; No reloads it from its file (with the back board too when the front is
// edited and design_count is below 2) and sets work.unsaved_changes; Cancel changes nothing.
struct BoardDecision {
  bool go_on = false;  // false: cancelled, or the save failed
  BoardChange changed;  // the boards whose outlines and textures are to be rebuilt
};
BoardDecision SaveOrDiscardBoard(BoardState& state, const StandParams& params, WorkFileState& work, int n,
                                 Host& host);

// Board n as it is in memory, as the 1-bit design file SaveBoard would write; empty when
// the board has no picture.
std::vector<uint8_t> BoardFile(const BoardState& state, int n);

// Whether board n in memory differs from what LoadBoard would give it now: an edit that is
// not in its design file yet. A board without a file compares with the blank picture.
bool BoardDiffersFromFile(const BoardState& state, const StandParams& params, const WorkFileState& work,
                          int n);
