/*
 * Switches between the front and back design and deletes one of them, keeping the pictures, the
 * image files, the design count and the selected part in step. Both commands ask first and return
 * false if the user declines. What can fail is tried before the pictures, count and selection
 * change, so the order of the steps matters.
 */
#include "editor/board_commands.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "files/image_io.h"
#include "model/atomic_file.h"
#include "model/host.h"
#include "raster/blit.h"
#include "res/message_ids.h"

namespace fs = std::filesystem;

std::string BoardUpdateQuestion(int board) {
  return std::string(board == 0 ? "前" : "後") + "ﾃﾞｻﾞｲﾝ板のﾃﾞｻﾞｲﾝが更新されます";
}

bool SwitchBoard(BoardState& boards, StandParams& params, WorkFileState& work, int& selected_part,
                 Host& host) {
  // Any value other than 1 counts as the front board, so the index stays within the two boards.
  const int a = selected_part == 1 ? 1 : 0;
  const int other = 1 - a;
  // The back board can always switch to the front; the front can switch directly only when a
  // second design exists.
  if (a == 1 || params.design_count > 1) {
    if (host.ShowText(BoardUpdateQuestion(a), MessageButtons::ok_cancel) != MessageAnswer::ok)
      return false;
    // The picture and its size are read into locals, so a file that cannot be read leaves the
    // shown picture and the shared size as they were.
    int32_t w = 0, h = 0;
    Surface picture;
    if (!ReadImage(boards.tables, picture, &boards.board_palette, DesignImagePath(work, other), {},
                   w, h, true)) {
      host.ShowMessage(msg::kCannotReadFile, MessageButtons::ok);
      return false;
    }
    boards.board_pictures[other] = std::move(picture);
    boards.board_width = w;
    boards.board_height = h;
  } else {
    if (host.ShowMessage(msg::kAskAddBackDesign, MessageButtons::yes_no) != MessageAnswer::yes)
      return false;
    // The back board needs a surface of the front's size before the copy.
    Surface& back = boards.board_pictures[1];
    CreateSurface(back, &boards.board_palette, boards.board_width, boards.board_height);
    BitBlt(back, 0, 0, boards.board_width, boards.board_height, &boards.board_pictures[0], 0, 0,
           SRCCOPY);
    params.design_count = static_cast<uint8_t>(params.design_count + 1);
    work.unsaved_changes = true;
  }
  // A failed save shows its own message; the switch happens all the same.
  SaveBoard(boards, work, a, host);
  selected_part = other;
  return true;
}

bool DeleteDesign(BoardState& boards, StandParams& params, WorkFileState& work, int& selected_part,
                  Host& host) {
  if (host.ShowMessage(msg::kAskDeleteDesign, MessageButtons::yes_no) != MessageAnswer::yes)
    return false;
  const int a = selected_part == 1 ? 1 : 0;
  const fs::path front = DesignImagePath(work, 0), back = DesignImagePath(work, 1);
  if (a == 0) {
    // The back design becomes the one design; stop before anything is lost if it cannot
    // be copied.
    std::ifstream in(back, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || !WriteFileAtomically(front, bytes)) return false;
  }
  std::error_code ec;
  // fs::remove also returns false when there was no file, so a missing back file ends the command
  // before the count drops.
  if (!fs::remove(back, ec) || ec) return false;
  const int other = 1 - a;
  // The shown picture takes the other one's content, so both boards hold the remaining design
  // whichever was deleted.
  BitBlt(boards.board_pictures[a], 0, 0, boards.board_width, boards.board_height,
         &boards.board_pictures[other], 0, 0, SRCCOPY);
  params.design_count = static_cast<uint8_t>(params.design_count - 1);
  work.unsaved_changes = true;
  // With one design the back board is never edited or saved itself: edit the front one.
  selected_part = 0;
  return true;
}
