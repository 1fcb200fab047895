/*
 * Loads, saves and compares the front and back design pictures. Both share one palette and one
 * width and height in BoardState, so reading either board changes these for the other too. Loading
 * falls back step by step until the board has some picture, while saving writes one bit per pixel
 * in black and white. The palette must be set up with InitBoardState before boards are made or
 * loaded.
 */
#include "editor/board_pictures.h"

#include "editor/screw_picture.h"
#include "files/image_io.h"
#include "files/raster_library.h"
#include "raster/blit.h"
#include "res/message_ids.h"

namespace {

// The two colours of a saved board: index 0 black, 1 white.
ColourTable BlackWhite() {
  ColourTable t{};
  t[0] = 0x000000;
  t[1] = 0xFFFFFF;
  return t;
}

bool ReadBoardFile(BoardState& state, int n, const std::filesystem::path& file) {
  // Clears the size shared by both boards before the read, so a caller that gets false must set it
  // again, as LoadBoard does for a blank board.
  state.board_width = 0;
  state.board_height = 0;
  return ReadImage(state.tables, state.board_pictures[n], &state.board_palette, file, {}, state.board_width,
                   state.board_height, true);
}

bool MakeWhiteBoard(Surface& board, const Palette& palette, int32_t width, int32_t height) {
  if (!CreateSurface(board, &palette, width, height)) return false;
  return BitBlt(board, 0, 0, width, height, nullptr, 0, 0, WHITENESS);
}

}  // namespace

void InitBoardState(BoardState& state) {
  BuildDefaultPalette(state.board_palette, state.tables.colour_table);
}

void NewBoards(BoardState& state, BoardOutlines& outlines) {
  // Both boards get the same side, since there is only one stored size; the outlines go too, as
  // they belong to the designs being replaced.
  state.board_width = state.board_height = kNewBoardSide;
  for (Surface& board : state.board_pictures) MakeWhiteBoard(board, state.board_palette, kNewBoardSide, kNewBoardSide);
  for (OutlineList& list : outlines.lists) ClearOutlines(list);
}

BoardSource LoadBoard(BoardState& state, const StandParams& params, const WorkFileState& work, int n) {
  BoardSource source = BoardSource::own_file;
  if (!ReadBoardFile(state, n, DesignImagePath(work, n))) {
    source = BoardSource::blank;
    // Only the back board of a stand with one design may borrow the front file; otherwise a
    // missing file means a blank board.
    if (n == 1 && params.design_count <= 1 && ReadBoardFile(state, n, DesignImagePath(work, 0)))
      source = BoardSource::front_file;
  }
  if (source == BoardSource::blank) {
    // The failed reads cleared the size, so it is set again to match the new white surface.
    state.board_width = state.board_height = kNewBoardSide;
    MakeWhiteBoard(state.board_pictures[n], state.board_palette, kNewBoardSide, kNewBoardSide);
  }
  // The boards share one palette: the other board sees the entries this read rebuilt.
  Surface& other = state.board_pictures[1 - n];
  if (!IsEmptySurface(other)) SelectPalette(other, state.board_palette);
  // The screw picture is made on the first load and kept for later ones.
  if (IsEmptySurface(state.screw_picture)) MakeScrewPicture(state.screw_picture);
  return source;
}

bool ExportBoard(const BoardState& state, int n, const std::filesystem::path& path, Host& host) {
  if (WriteRasterFile(path, 1, state.board_pictures[n], state.board_width, state.board_height, BlackWhite()))
    return true;
  host.ShowMessage(msg::kCannotWriteDesignImage, MessageButtons::ok);
  return false;
}

bool SaveBoard(BoardState& state, WorkFileState& work, int n, Host& host) {
  if (!ExportBoard(state, n, DesignImagePath(work, n), host)) return false;
  // Marks the work as changed only after the file is written; ExportBoard alone leaves the work's
  // state as it is, so it also serves for files outside it.
  work.unsaved_changes = true;
  return true;
}

BoardDecision SaveOrDiscardBoard(BoardState& state, const StandParams& params, WorkFileState& work, int n,
                                 Host& host) {
  BoardDecision d;
  switch (host.ShowMessage(msg::kAskKeepDesignChanges, MessageButtons::yes_no_cancel)) {
    case MessageAnswer::yes:
      // A failed save leaves go_on false, and the board is then not reported as changed.
      d.go_on = SaveBoard(state, work, n, host);
      d.changed.boards[n] = d.go_on;
      break;
    case MessageAnswer::no:
      LoadBoard(state, params, work, n);
      d.changed.boards[n] = true;
      // With one design the back board may show the front's file, so discarding edits on the front
      // reloads the back as well.
      if (n == 0 && params.design_count < 2) {
        LoadBoard(state, params, work, 1);
        d.changed.boards[1] = true;
      }
      work.unsaved_changes = true;
      d.go_on = true;
      break;
    default:
      break;
  }
  return d;
}

std::vector<uint8_t> BoardFile(const BoardState& state, int n) {
  const Surface& board = state.board_pictures[static_cast<std::size_t>(n)];
  // Without a picture the result is empty; otherwise the bytes use the same depth and colours as
  // ExportBoard.
  if (IsEmptySurface(board)) return {};
  return EncodeSurfaceBmp(board, 1, state.board_width, state.board_height, BlackWhite());
}

bool BoardDiffersFromFile(const BoardState& state, const StandParams& params, const WorkFileState& work,
                          int n) {
  // The file is loaded into a scratch state, so the edited picture, size and palette stay
  // untouched. If the board's file cannot be read, the comparison is with whatever LoadBoard falls
  // back to, so an untouched blank board without any file does not count as different.
  BoardState saved;
  InitBoardState(saved);
  LoadBoard(saved, params, work, n);
  const Surface& mine = state.board_pictures[static_cast<std::size_t>(n)];
  const Surface& theirs = saved.board_pictures[static_cast<std::size_t>(n)];
  return mine.width != theirs.width || mine.height != theirs.height || mine.pixels != theirs.pixels;
}
