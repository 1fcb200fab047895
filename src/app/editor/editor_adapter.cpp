/*
 * Passes the shell's mouse events, commands and file requests to the free editor functions,
 * together with the board pictures, outlines and editor state they share. Most editing calls first
 * ask Current for the board and do nothing when there is none. RedrawCanvas records the zoom and
 * scroll position of each paint, and cursors, selection handles and paste positions later rely on
 * them. Code that changes a board's picture outside the mouse tools mostly refreshes its textures
 * afterwards. The leading :: matters throughout: without it, a member of the same name would hide
 * the free function.
 */
#include "app/editor/editor_adapter.h"

#include <QWidget>

#include "app/shell/command_ids.h"
#include "preview3d/board_texture.h"
#include "app/editor/editor_cursors.h"
#include "raster/blit.h"
#include "app/editor/board_canvas.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <algorithm>

#include "editor/board_commands.h"
#include "editor/editor_commands.h"
#include "editor/picture_import.h"
#include "editor/selection.h"
#include "editor/text_tool.h"
#include "editor/editor_overlay.h"
#include "editor/tools.h"
#include "editor/undo.h"
#include "raster/qimage_bridge.h"

namespace {

// The two values are positional, Shift first and Ctrl second; other modifiers are dropped.
KeyFlags FlagsOf(int modifiers) {
  return KeyFlags{(modifiers & Qt::ShiftModifier) != 0, (modifiers & Qt::ControlModifier) != 0};
}

Point PointOf(QPoint p) { return Point{p.x(), p.y()}; }

}  // namespace

// The document, shell and host are kept by reference and must outlive the adapter. The callback
// uses repaint, which paints at once, rather than update, which would wait for the event loop.
EditorAdapter::EditorAdapter(WorkDocument& doc, ShellState& shell, Host& host)
    : doc_(doc),
      shell_(shell),
      host_(host),
      editor_host_(host, [] {
        // The canvas shows the monochrome preview while its dialog is open.
        for (QWidget* w : QApplication::topLevelWidgets())
          for (auto* area : w->findChildren<QAbstractScrollArea*>()) area->viewport()->repaint();
      }) {
  // The state is initialised before blank boards are made in it, so there are pictures to show
  // before a work is loaded.
  InitBoardState(boards_);
  ::NewBoards(boards_, outlines_);
}

// Yields a reference without a board unless the work mode is 2 and the selected part is 0 or 1, so
// callers must test `board` before use. The result points into boards_ and is no copy: edits
// through it change the real picture. Each call also resets the selection's handle size to suit
// the last painted zoom, even when no board is returned.
BoardRef EditorAdapter::Current() {
  BoardRef ref;
  editor_.selection.handle_side = SelectionHandleSide(zoom_);
  int n = shell_.selected_part;
  if (shell_.work_mode != 2 || n < 0 || n > 1) return ref;
  ref.board = &boards_.board_pictures[static_cast<std::size_t>(n)];
  ref.width = boards_.board_width;
  ref.height = boards_.board_height;
  ref.screw_x = doc_.params.screw_x[n];
  ref.part = n;
  return ref;
}

bool EditorAdapter::HasUndo() const {
  return shell_.work_mode == 2 && CanUndo(editor_.undo, shell_.selected_part);
}

bool EditorAdapter::HasRedo() const {
  return shell_.work_mode == 2 && CanRedo(editor_.undo, shell_.selected_part);
}

void EditorAdapter::SetTool(int t) {
  editor_.tools.current_tool = t;
  // Overwrites the last point's x, so the new tool does not carry on from where the former one
  // stopped.
  editor_.tools.last_point.x = -1;
}

// Widths below 1 are raised to 1, so 0 or -3 both give a one pixel stroke.
void EditorAdapter::SetStrokeWidth(bool eraser, int width) {
  (eraser ? editor_.tools.eraser_width : editor_.tools.pen_width) = std::max(1, width);
}

void EditorAdapter::FinishPending(int force) {
  BoardRef b = Current();
  if (!b.board) return;
  ::FinishPending(editor_, b, force != 0);
  // The shell asks before the design edit ends (save and finish, close, drop): a picture
  // still floating under the pointer goes into the board instead of being left behind.
  CommitPendingSelection(editor_, b);
}

void EditorAdapter::CancelPending() {
  if (Current().board) ::CancelPending(editor_);
}

// The five mouse handlers share this pattern. The point is passed on as it comes, with no scroll
// or zoom applied here, and the event is dropped when no board is being edited.
void EditorAdapter::OnPress(int flags, QPoint p) {
  BoardRef b = Current();
  if (b.board) ::OnPress(editor_, b, PointOf(p), FlagsOf(flags));
}

void EditorAdapter::OnMove(int flags, QPoint p) {
  BoardRef b = Current();
  if (b.board) ::OnMove(editor_, b, PointOf(p), FlagsOf(flags));
}

void EditorAdapter::OnRelease(int flags, QPoint p) {
  BoardRef b = Current();
  if (b.board) ::OnRelease(editor_, b, PointOf(p), FlagsOf(flags));
}

void EditorAdapter::OnRightPress(int flags, QPoint p) {
  BoardRef b = Current();
  if (b.board) ::OnRightPress(editor_, b, PointOf(p), FlagsOf(flags));
}

void EditorAdapter::OnDoubleClick(int flags, QPoint p) {
  BoardRef b = Current();
  if (b.board) ::OnDoubleClick(editor_, b, PointOf(p), FlagsOf(flags));
}

// Returns false, leaving the widget's cursor untouched, when the editor names no cursor and the
// tool is not one of the four shape tools, which get a cross in work mode 2.
bool EditorAdapter::SetToolCursor(QWidget* w, QPoint) {
  int id = ::SetToolCursor(editor_, shell_.work_mode, false);
  const int tool = editor_.tools.current_tool;
  if (id == kCursorNone && shell_.work_mode == 2 &&
      (tool == tool::kLine || tool == tool::kRectangle || tool == tool::kRoundRect || tool == tool::kEllipse)) {
    w->setCursor(Qt::CrossCursor);
    return true;
  }
  if (id == kCursorNone) return false;
  // The eraser shows what it will rub out: its round footprint at the view's zoom.
  const double ratio = w->devicePixelRatioF();
  // The footprint is measured on the screen: an eraser 4 wide at zoom 3 gives a circle of 12.
  // EraserFootprintCursor limits this to 3 to 256.
  w->setCursor(id == kCursorEraser ? EraserFootprintCursor(editor_.tools.eraser_width * zoom_, ratio)
                                   : EditorCursor(id, ratio));
  return true;
}

// Composes the board and the editor's overlay in canvas_, then draws that picture through the
// zoomed painter. This is where zoom_ and scroll_ are set, so elsewhere they hold the values of
// the last paint.
void EditorAdapter::RedrawCanvas(QPainter& p, const WorkDocument& doc, int board) {
  // The painter is scrolled and zoomed: its origin shows the canvas point scroll_ at the
  // client origin, each canvas pixel zoom_ screen pixels wide.
  zoom_ = std::max(1, static_cast<int>(p.transform().m11()));
  // The translation is in screen pixels, so it is divided by the zoom: dx = -240 at zoom 3 gives a
  // scroll of 80. The lower limit of 1 on zoom_ rules out a division by zero.
  scroll_ = QPoint(static_cast<int>(-p.transform().dx()) / zoom_, static_cast<int>(-p.transform().dy()) / zoom_);
  // Must follow the new zoom_ and precede the overlay, or the handles would be drawn at the size
  // for the previous zoom.
  editor_.selection.handle_side = SelectionHandleSide(zoom_);
  DrawBoardCanvas(canvas_, boards_, doc.params, board, shell_.screen_width, shell_.screen_height);
  DrawEditorOverlay(canvas_, editor_, boards_.board_width, boards_.board_height);
  p.drawImage(0, 0, WrapSurface(canvas_));
  // Drawn on the painter itself, after the picture, so the lines stay thin instead of being
  // magnified with canvas_.
  if (zoom_ >= kPixelGridZoom && (board == 0 || board == 1)) DrawPixelGrid(p, boards_.board_width, boards_.board_height);
}

void EditorAdapter::RefreshBoth(WorkDocument& doc) {
  RefreshBoardTextures(doc, 0);  // the back board follows while the boards share one design
  if (doc.params.design_count >= 2) RefreshBoardTextures(doc, 1);
}

void EditorAdapter::BuildBoardTexture(WorkDocument& doc, int board) {
  if (board < 0 || board > 1) return;
  ::BuildBoardTexture(board, board, false, boards_, outlines_, doc.params, doc.files, GrainFolder(), host_);
}

void EditorAdapter::RefreshBoardTextures(WorkDocument& doc, int board) {
  if (board < 0 || board > 1) return;
  ::RefreshBoardTextures(board, boards_, outlines_, doc.params, doc.files, GrainFolder(), host_);
}

void EditorAdapter::LoadBoards(WorkDocument& doc) {
  for (int n = 0; n < 2; ++n) LoadBoard(boards_, doc.params, doc.files, n);
  // Another work: the steps of the one before would not fit its boards.
  ClearHistory(editor_.undo);
  // Comes after both boards are loaded, since the textures are made from the pictures in boards_.
  RefreshBoth(doc);
}

// Old undo steps belong to the replaced pictures, so the history goes too. Unlike LoadBoards, this
// refreshes no textures.
void EditorAdapter::NewBoards(WorkDocument&) {
  ::NewBoards(boards_, outlines_);
  ClearHistory(editor_.undo);
}

// Returns false for a board other than 0 or 1 and when saving fails; the textures are refreshed
// only after a successful save.
bool EditorAdapter::SaveBoard(WorkDocument& doc, int board) {
  if (board < 0 || board > 1) return false;
  if (!::SaveBoard(boards_, doc.files, board, host_)) return false;
  RefreshBoardTextures(doc, board);
  return true;
}

// The result tells the caller whether to go on. A board number outside 0 and 1 has nothing to
// decide, so it answers true.
bool EditorAdapter::SaveOrDiscardBoard(WorkDocument& doc, int board) {
  if (board < 0 || board > 1) return true;
  BoardDecision d = ::SaveOrDiscardBoard(boards_, doc.params, doc.files, board, host_);
  // Both boards are checked, not just the one asked about, and changed ones are refreshed even if
  // the answer is not to go on.
  for (int n = 0; n < 2; ++n)
    if (d.changed.boards[n]) RefreshBoardTextures(doc, n);
  return d.go_on;
}

bool EditorAdapter::WriteBoardAs(const WorkDocument&, int board, const std::filesystem::path& path) {
  if (board < 0 || board > 1) return false;
  return ExportBoard(boards_, board, path, host_);
}

void EditorAdapter::ClearBoard(WorkDocument&, int board) {
  if (board < 0 || board > 1) return;
  Surface& s = boards_.board_pictures[static_cast<std::size_t>(board)];
  BoardRef ref = Current();
  // The snapshot must be taken before the fill, or undo would bring back a white board. It needs
  // the reference from Current, so a board that is not being edited is cleared without an undo
  // step.
  if (ref.board == &s) TakeUndoSnapshot(editor_.undo, ref);
  PatBlt(s, kWhiteBrush, 0, 0, boards_.board_width, boards_.board_height, WHITENESS);
  SetTool(tool::kNone);
}

Point EditorAdapter::PasteCentreIn(QWidget* parent) const {
  QAbstractScrollArea* area = parent ? parent->findChild<QAbstractScrollArea*>() : nullptr;
  // With no parent, or no scroll area inside it, there is no view to measure, so the point one
  // margin in from the scroll position is used.
  if (!area) return Point{scroll_.x() + kCanvasMargin, scroll_.y() + kCanvasMargin};
  QWidget* view = area->viewport();
  const QPoint at = view->mapFromGlobal(QCursor::pos());
  std::optional<Point> pointer;
  if (view->rect().contains(at)) pointer = PointOf(at + scroll_);
  const Rect visible{scroll_.x(), scroll_.y(), scroll_.x() + view->width(),
                     scroll_.y() + view->height()};
  return PasteCentre(pointer, visible);
}

// Runs one editor command on the current board and ignores it when there is none. The parent
// widget is handed to editor_host_ before any command runs.
void EditorAdapter::RunCommand(int id, WorkDocument& doc, int& selected_part, QWidget* parent) {
  BoardRef b = Current();
  if (!b.board) return;
  editor_host_.SetParent(parent);
  // A new selection appears at the canvas point shown at client position (16, 16).
  const Point shown{scroll_.x() + kCanvasMargin, scroll_.y() + kCanvasMargin};
  // Both points start at the same place; only a paste replaces its centre, on the next line.
  ImportContext import{b, &boards_.tables, &boards_.preview_picture, shown, shown};
  if (id == cmd::kPaste) import.paste_centre = PasteCentreIn(parent);
  switch (id) {
    case cmd::kCopy: RunCopyCommand(editor_, b, editor_host_, false); break;
    case cmd::kCut: RunCopyCommand(editor_, b, editor_host_, true); break;
    case cmd::kUndo: RunUndoCommand(editor_, b); break;
    case cmd::kRedo: RunRedoCommand(editor_, b); break;
    case cmd::kPaste: PastePicture(editor_, import, editor_host_); break;
    case cmd::kOpenSample:
    case cmd::kOpenOriginal:
      OpenPicture(editor_, import, editor_host_, shell_.program_folder / "Pelfin_sample",
                  id == cmd::kOpenSample);
      break;
    case cmd::kText: RunTextCommand(editor_, b, editor_host_, shown); break;
    case cmd::kSwitchBoard:
      ::FinishPending(editor_, b, false);
      // Unfinished work is put into the board while `b` still refers to it, before SwitchBoard can
      // change selected_part. The textures are rebuilt only if the switch reports success.
      CommitPendingSelection(editor_, b);
      if (SwitchBoard(boards_, doc.params, doc.files, selected_part, editor_host_)) RefreshBoth(doc);
      break;
    case cmd::kDeleteDesign:
      ::FinishPending(editor_, b, false);
      CommitPendingSelection(editor_, b);
      // Taken after the floating picture is committed and before the deletion, so the undo step
      // includes that picture.
      TakeUndoSnapshot(editor_.undo, b);
      if (DeleteDesign(boards_, doc.params, doc.files, selected_part, editor_host_)) RefreshBoth(doc);
      break;
    default: RunToolCommand(editor_, b, editor_host_, id); break;
  }
}

// The second entry stays empty when there are fewer than two designs, which tells the caller that
// the back has no file of its own.
std::array<std::vector<uint8_t>, 2> EditorAdapter::BoardFiles(const WorkDocument& doc) const {
  std::array<std::vector<uint8_t>, 2> files;
  files[0] = BoardFile(boards_, 0);
  if (doc.params.design_count >= 2) files[1] = BoardFile(boards_, 1);
  return files;
}

bool EditorAdapter::BoardsDifferFromFiles(const WorkDocument& doc) const {
  // A back board that shares the front's design is never edited or saved itself.
  const int boards = doc.params.design_count >= 2 ? 2 : 1;
  for (int n = 0; n < boards; ++n)
    if (BoardDiffersFromFile(boards_, doc.params, doc.files, n)) return true;
  return false;
}

// Drops the undo history, pictures and outlines, including those of a floating selection. The tool
// settings and canvas_ are left as they are.
void EditorAdapter::Release() {
  ClearHistory(editor_.undo);
  boards_.board_pictures = {};
  boards_.screw_picture = Surface{};
  for (auto& list : outlines_.lists) ClearOutlines(list);
  ClearOutlines(editor_.selection.floating.list);
  ReleaseSurface(editor_.selection.picture);
}
