#include "editor/picture_import.h"

#include "editor/undo.h"

#include <vector>

#include "editor/contour.h"
#include "editor/floating_picture.h"
#include "editor/monochrome.h"
#include "editor/picture_probe.h"
#include "editor/tools.h"
#include "files/image_io.h"
#include "model/string_table.h"
#include "editor/editor_host.h"
#include "raster/blit.h"
#include "raster/lines.h"
#include "res/message_ids.h"

namespace {

constexpr const char* kPictureFilter =
    "画像ﾌｧｲﾙ(*.bmp;*.gif;*.jpg;*.jpeg)|*.bmp;*.gif;*.jpg;*.jpeg|"
    "ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp|GIF(*.gif)|*.gif|JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg||";

bool ConvertToMonochrome(Surface& picture, Surface& preview, const BoardRef& board,
                         EditorHost& host) {
  // The preview shows the board as the import will leave it, so what is approved is what
  // comes onto the board.
  MonochromeControl control(picture, preview, {board.board, board.width, board.height});
  control.Open();
  bool yes = host.RunMonochromeDialog(control);
  control.Finish(yes);
  return yes;
}

// A two-colour picture in the design's own colours: the darker of its colours becomes
// black (cut away), the lighter white; a black-and-white picture stays as it is.
void ToBlackAndWhite(Surface& picture) {
  if (picture.pixels.empty()) return;
  auto brightness = [](COLORREF c) {
    return 59 * GetGValue(c) + 30 * GetRValue(c) + 11 * GetBValue(c);
  };
  const COLORREF first = PixelColour(picture.pixels[0]);
  COLORREF second = first;
  for (auto px : picture.pixels)
    if (PixelColour(px) != first) {
      second = PixelColour(px);
      break;
    }
  const COLORREF dark = brightness(second) < brightness(first) ? second : first;
  const bool one_colour = first == second;
  for (auto& px : picture.pixels) {
    // A single colour is wood unless it is dark.
    const bool black = one_colour ? brightness(first) < 128 * 100 : PixelColour(px) == dark;
    px = PixelWord(black ? RGB(0, 0, 0) : RGB(255, 255, 255));
  }
}

// The clipboard's picture as a floating picture of its pixels. Our own copy is black and
// white already and comes back at its own size; another program's picture is converted
// (the pupil may cancel: nothing is pasted) and shown scaled into 512 x 512 when larger.
bool FloatPastedPicture(EditorState& editor, ImportContext& context, EditorHost& host,
                        Surface& picture, int32_t depth) {
  const int32_t w = picture.width, h = picture.height;
  const bool own_copy = Size{w, h} == editor.selection.last_copy_size;
  if (depth > 1 && !own_copy) {
    // The preview shows the converted pixels themselves: they are what the paste floats.
    Surface own_preview;
    const BoardRef no_board{};
    if (!ConvertToMonochrome(picture, context.preview ? *context.preview : own_preview, no_board, host))
      return false;
  }
  if (depth == 1)
    ToBlackAndWhite(picture);  // two colours: the darker one is cut away
  else
    MakeBlackAndWhite(picture);
  picture.has_palette = false;
  const FrameSize frame = own_copy ? FrameSize{w - 1, h - 1} : ImportFrame(w, h);
  Selection& sel = editor.selection;
  ClearOutlines(sel.floating.list);
  sel.image_width = w;
  sel.image_height = h;
  sel.right = frame.right;
  sel.bottom = frame.bottom;
  sel.origin = CentredAt(context.paste_centre, frame.right + 1, frame.bottom + 1);
  sel.picture = std::move(picture);
  sel.state = kSelectionOutside;
  editor.tools.current_tool = kToolAreaSelect;
  return true;
}

// Whether anything is drawn on the board: a new board is white all over.
bool BoardIsDrawn(const Surface& board) {
  for (auto px : board.pixels)
    if (PixelColour(px) != RGB(255, 255, 255)) return true;
  return false;
}

}  // namespace

Point PasteCentre(const std::optional<Point>& pointer, const Rect& visible) {
  if (pointer && pointer->x >= visible.left && pointer->x < visible.right &&
      pointer->y >= visible.top && pointer->y < visible.bottom)
    return *pointer;
  return Point{visible.left + (visible.right - visible.left) / 2,
               visible.top + (visible.bottom - visible.top) / 2};
}

FrameSize ImportFrame(int32_t w4, int32_t h) {
  FrameSize f{w4 - 1, h - 1};
  if (f.right >= 512 || f.bottom >= 512) {
    const int32_t p = (h - 1) * 100 / (w4 - 1);
    if (f.right >= 512) {
      f.right = 511;
      f.bottom = p * 511 / 100;
    }
    if (f.bottom >= 512) {
      f.bottom = 511;
      f.right = 51100 / p;
    }
  }
  return f;
}

void PadToWidth4(const Surface& picture, Surface& padded) {
  const int32_t w4 = (picture.width + 3) / 4 * 4;
  CreateSurface(padded, nullptr, w4, picture.height);  // black
  BitBlt(padded, 0, 0, picture.width, picture.height, &picture, 0, 0, SRCCOPY);
}

bool PlacePicture(EditorState& editor, ImportContext& context, EditorHost& host,
                  const std::filesystem::path& path) {
  PictureTables scratch_tables;
  PictureTables& tables = context.tables ? *context.tables : scratch_tables;
  const bool from_file = !path.empty();
  Surface picture;
  Palette palette;
  int32_t w = 0, h = 0;
  // An unknown size is refused too: only a picture whose size is known to be small is read.
  auto too_large = [](std::optional<Size> size) {
    return !size || size->width > kMaxImportSide || size->height > kMaxImportSide;
  };
  bool read;
  if (from_file) {
    if (too_large(ProbePictureFile(path))) {
      host.ShowMessage(msg::kCannotReadFile, MessageButtons::ok);
      return false;
    }
    read = ReadImage(tables, picture, &palette, path, {}, w, h, true);
    if (!read) {
      host.ShowMessage(msg::kCannotReadFile, MessageButtons::ok);
      return false;
    }
  } else {
    std::vector<uint8_t> block = host.TakeClipboardPicture();
    const std::optional<Size> size = ProbePackedPicture(block);
    if (size && too_large(size)) {
      host.ShowMessage(msg::kCannotReadFile, MessageButtons::ok);
      return false;
    }
    // A block whose header no reader takes is no picture.
    read = size.has_value() && ReadImage(tables, picture, &palette, {}, block, w, h, true);
    if (!read) {
      host.ShowMessage(msg::kNoPictureOnClipboard, MessageButtons::ok);
      return false;
    }
  }
  if (w > kMaxImportSide || h > kMaxImportSide) {
    host.ShowMessage(msg::kCannotReadFile, MessageButtons::ok);
    return false;
  }
  const int32_t depth = tables.last_image_depth;
  if (!from_file) return FloatPastedPicture(editor, context, host, picture, depth);
  BoardRef& board = context.board;
  if (from_file && depth == 1 && w == board.width && h == board.height && board.board) {
    // A black-and-white design of the board's size replaces the board, as one step of its
    // history; a drawing already there is only given up when the pupil says so.
    if (BoardIsDrawn(*board.board) &&
        host.ShowMessage(msg::kAskReplaceDrawnDesign, MessageButtons::yes_no) != MessageAnswer::yes)
      return false;
    TakeUndoSnapshot(editor.undo, board);
    BitBlt(*board.board, 0, 0, w, h, &picture, 0, 0, SRCCOPY);
    ToBlackAndWhite(*board.board);
    return true;
  }
  bool converted = false;
  if (depth > 1 && !(Size{w, h} == editor.selection.last_copy_size)) {
    Surface own_preview;
    converted =
        ConvertToMonochrome(picture, context.preview ? *context.preview : own_preview, board, host);
  }
  // A frame in the top-left colour closes the shapes that touch the picture's edge.
  const Point corners[5] = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {0, 0}};
  const COLORREF corner = GetPixel(picture, 0, 0);
  Polyline(picture, SolidPen(1, corner), corners);

  const int32_t w4 = (w + 3) / 4 * 4;
  Surface padded;
  PadToWidth4(picture, padded);
  // The picture's own colours tell its shapes apart; a converted picture is black and white.
  if (picture.has_palette && !converted) {
    padded.has_palette = true;
    padded.palette = picture.palette;
  }
  ReleaseSurface(picture);

  Selection& sel = editor.selection;
  const FrameSize frame = ImportFrame(w4, h);
  sel.image_width = w4;
  sel.image_height = h;
  sel.right = frame.right;
  sel.bottom = frame.bottom;
  sel.origin = context.shown_top_left;
  const bool traced = TraceOutlines(sel.floating.list, padded, w4, h, 0, false);
  if (sel.floating.list.too_long > 0) host.ShowText(ResourceString("trace.too_long"), MessageButtons::ok);
  if (traced) {
    editor.tools.current_tool = kToolAreaSelect;
    sel.state = kSelectionOutside;
    return true;
  }
  host.ShowMessage(msg::kCannotTraceOutline, MessageButtons::ok);
  editor.tools.current_tool = kToolNone;
  sel.state = kSelectionNone;
  return false;
}

bool OpenPicture(EditorState& editor, ImportContext& context, EditorHost& host,
                 const std::filesystem::path& sample_folder, bool sample) {
  // A floating selection is committed first, wherever the pointer is: the new picture would
  // otherwise replace its outlines, or leave it behind without a tool that shows it.
  FinishPending(editor, context.board, true);
  editor.tools.current_tool = kToolNone;
  FileDialogRequest request;
  request.default_extension = "bmp";
  request.filter = kPictureFilter;
  if (sample) request.initial = sample_folder;
  std::filesystem::path chosen = host.AskFile(request);
  if (chosen.empty()) return false;
  return PlacePicture(editor, context, host, chosen);
}

bool PastePicture(EditorState& editor, ImportContext& context, EditorHost& host) {
  FinishPending(editor, context.board, false);
  return PlacePicture(editor, context, host, {});
}
