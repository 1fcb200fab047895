#pragma once
// Bringing a picture onto the board: a sample design or any BMP, GIF or JPEG file, or the
// clipboard's picture. A black-and-white picture file of the board's size replaces the board;
// any other file becomes a floating outline selection to be placed and scaled (after an
// optional black-and-white conversion). The clipboard's picture is pasted as its pixels: a
// floating black-and-white picture (another program's picture converted first).

#include <cstdint>
#include <filesystem>
#include <optional>

#include "editor/editor_state.h"
#include "files/picture_tables.h"

class EditorHost;

// The largest picture side the import takes; larger pictures are refused (msg::kCannotReadFile)
// before anything changes (tracing them would take minutes and their outlines are capped anyway).
inline constexpr int32_t kMaxImportSide = 4096;

// What the import works with besides the editor: the board, the tables the readers leave
// behind, the preview the canvas shows during the conversion, the canvas point shown at
// the view's client position (16, 16), where an imported picture appears, and the canvas
// point a pasted picture is centred on.
struct ImportContext {
  BoardRef board;
  PictureTables* tables = nullptr;
  Surface* preview = nullptr;
  Point shown_top_left{kCanvasMargin, kCanvasMargin};
  Point paste_centre{kCanvasMargin, kCanvasMargin};
};

// Where a paste is centred: the pointer when it is over the visible canvas, else the
// centre of the visible canvas (canvas coordinates).
Point PasteCentre(const std::optional<Point>& pointer, const Rect& visible);

// The size of the frame a picture of W4 x h is first shown in (right R and bottom B),
// scaled down into 512 x 512 with its proportions kept.
struct FrameSize {
  int32_t right = 0;
  int32_t bottom = 0;
};
FrameSize ImportFrame(int32_t w4, int32_t h);

// A copy of the picture widened to a multiple of 4 pixels, the new columns black.
void PadToWidth4(const Surface& picture, Surface& padded);

// Places the picture from `path`, or from the clipboard when the path is empty. True when
// the board was replaced or a floating selection made.
bool PlacePicture(EditorState& editor, ImportContext& context, EditorHost& host,
                  const std::filesystem::path& path);

// The picture commands: a floating selection is committed, then a file dialog over the
// sample folder (sample) or anywhere, then PlacePicture. False when cancelled or nothing
// was placed.
bool OpenPicture(EditorState& editor, ImportContext& context, EditorHost& host,
                 const std::filesystem::path& sample_folder, bool sample);
// The paste command: the clipboard's picture as a floating picture of its pixels, centred on
// context.paste_centre. Our own copy (its size is LastCopySize) comes back unchanged and at
// its own size; another program's picture goes through the conversion dialog (cancelled:
// nothing is pasted) and is shown scaled into 512 x 512 when larger.
bool PastePicture(EditorState& editor, ImportContext& context, EditorHost& host);
