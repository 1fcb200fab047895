#pragma once
// What the shell asks of the editor, the 3D preview, the part settings and printing. The
// program wires an adapter of each module in before the start-up sequence runs.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "files/work_document.h"

class QWidget;

// The design editor (board pictures, canvas, tools, selection, undo).
class EditorPort {
 public:
  virtual ~EditorPort() = default;
  virtual int CurrentTool() const = 0;
  virtual void SetTool(int) = 0;
  virtual bool HasSelection() const = 0;
  virtual bool FloatingOutlinePending() const = 0;
  virtual bool HasUndo() const = 0;
  virtual bool HasRedo() const = 0;
  // Ends a pending operation (a floating selection, an unfinished line); force 1 for Enter.
  virtual void FinishPending(int force) = 0;
  // Escape: drops a floating selection, a text or a figure being drawn; the board stays.
  virtual void CancelPending() = 0;
  // Mouse messages of the view in design edit mode; points in canvas coordinates (the
  // client point plus the scroll position, over the zoom), flags the Qt::KeyboardModifiers.
  virtual void OnPress(int flags, QPoint) = 0;
  virtual void OnMove(int flags, QPoint) = 0;
  virtual void OnRelease(int flags, QPoint) = 0;
  virtual void OnRightPress(int flags, QPoint) = 0;
  virtual void OnDoubleClick(int flags, QPoint) = 0;
  // The cursor for the current tool at a point; false to use the default cursor.
  virtual bool SetToolCursor(QWidget*, QPoint) = 0;
  // Draws the canvas of board `board` (544 x 544 with the board at 16, 16) through the
  // painter's scroll and zoom.
  virtual void RedrawCanvas(QPainter& p, const WorkDocument&, int board) = 0;
  virtual void LoadBoards(WorkDocument&) = 0;
  virtual void NewBoards(WorkDocument&) = 0;
  // Writes board n to its design image; false (msg::kCannotWriteDesignImage shown) on failure.
  virtual bool SaveBoard(WorkDocument& doc, int board) = 0;
  // Asks msg::kAskKeepDesignChanges: Yes saves, No reloads the saved design; false when
  // cancelled or failed.
  virtual bool SaveOrDiscardBoard(WorkDocument& doc, int board) = 0;
  // Writes the edited board's design to a file of the pupil's choice (Save As in design
  // mode), showing msg::kCannotWriteDesignImage itself when that fails.
  virtual bool WriteBoardAs(const WorkDocument&, int board, const std::filesystem::path&) = 0;
  // Paints the board's whole canvas white and sets the tool to none (New in design mode).
  virtual void ClearBoard(WorkDocument&, int board) = 0;
  // The editing commands (undo, cut, copy, paste, delete design, switch board, the tools,
  // the sample and original pictures): each runs its own pending-op step first.
  virtual void RunCommand(int id, WorkDocument&, int& selected_part, QWidget* parent) = 0;
  // The board's 3D texture made anew from its outlines (a colour or grain change), and the
  // outlines traced again first (the reversed or outside setting).
  virtual void BuildBoardTexture(WorkDocument&, int board) = 0;
  virtual void RefreshBoardTextures(WorkDocument&, int board) = 0;
  // Whether RunCommand(cmd::kScrews) shows msg::kScrewDragHint itself; otherwise the shell does.
  virtual bool ShowsScrewHint() const = 0;
  // The width of the pen's (eraser false) or the eraser's stroke, in board pixels.
  virtual void SetStrokeWidth(bool eraser, int width) = 0;
  // The boards as they are in memory, each as the design file SaveBoard would write (the
  // back board's only while it has a design of its own): what a recovery copy keeps.
  virtual std::array<std::vector<uint8_t>, 2> BoardFiles(const WorkDocument&) const = 0;
  // Whether a board in memory holds an edit its design file does not have yet.
  virtual bool BoardsDifferFromFiles(const WorkDocument&) const = 0;
  // Releases the undo picture, the board surfaces and the outline lists.
  virtual void Release() = 0;
};

// The 3D preview: scene, stand meshes and the back surface the view shows.
class PreviewPort {
 public:
  virtual ~PreviewPort() = default;
  // Sets the scene up for the record's viewport (view_width x view_height) and background;
  // false when that cannot be done.
  virtual bool CreateScene(const StandParams& p) = 0;
  // Rebuilds part `part` (-1 every part, back to the front view; 4 the shade alone).
  virtual void RebuildStand(const StandParams& p, int part) = 0;
  // Turns the whole stand about the scene's fixed axes (whole degrees).
  virtual void RotateStand(int yaw, int pitch) = 0;
  // Renders the scene: the screen's picture once a screen size is set, else the record's.
  virtual void RenderPreview() = 0;
  // The record's picture (view_width x view_height), what export and print use; drawn first
  // when the scene changed since it was last drawn.
  virtual const QImage& BackSurface() = 0;
  // The size in device pixels of the picture the view shows; RenderPreview draws it next.
  virtual void SetScreenSize(QSize) {}
  // The picture the view shows: the record's view whole and centred in the screen size
  // (the record's picture until a screen size is set and rendered).
  virtual const QImage& ScreenPicture() { return BackSurface(); }
  // Writes the record's picture (8 bits: GIF, else 24 bits); false when that failed.
  virtual bool SavePicture(const std::filesystem::path& path, int bits_per_pixel) = 0;
  virtual void DestroyScene() = 0;
  // The night view: the stand lit by its LED in a dark room, for the view, export and print.
  virtual void SetNightView(bool) {}
  virtual bool NightView() const { return false; }
};

// The part settings dialogs and the wood-grain picture.
class PartsPort {
 public:
  virtual ~PartsPort() = default;
  // Opens the settings dialog of part 0-3; it sets and resets SelectedPart itself.
  virtual void OpenPartSettings(int part, int& selected_part, QWidget* parent) = 0;
  virtual bool BoardSettingsOpen() const = 0;
  virtual void MoveBoard(int direction) = 0;
  virtual void DestroyBoardSettings() = 0;
  virtual void DestroyBaseSettings() = 0;
  virtual void ReleaseWoodGrain() = 0;
  // Another work replaced the record (new, opened, dropped, recent): the open dialogs would
  // show and change the old work's values, so they are put away.
  virtual void WorkReplaced() = 0;
  // The settings' number boxes show the stored values again, dropping a refused or
  // unfinished text: before any command, so what a save writes is what the boxes show.
  virtual void SettleTypedValues() = 0;
};

// The 3D view beside the canvas that follows the boards while they are drawn.
class LivePort {
 public:
  virtual ~LivePort() = default;
  // The work mode changed (2: design edit, where the view shows).
  virtual void WorkModeChanged(int mode, const WorkDocument&) = 0;
  // An input or a command has been handled in design edit mode: the boards may have changed.
  virtual void BoardsMayHaveChanged(const WorkDocument&) = 0;
};

// Printing.
class PrintPort {
 public:
  virtual ~PrintPort() = default;
  // The print options dialog (command 32790).
  virtual void ShowPrintOptions(WorkDocument&, QWidget* parent) = 0;
  // The teacher's command: several works into one PDF; the open work is left as it is.
  virtual void PrintClassWorks(const WorkDocument&, QWidget* parent) = 0;
  // The open work's parts as a cut file (SVG or DXF) for a laser cutter, asked where.
  virtual void ExportCutFile(const WorkDocument&, QWidget* parent) = 0;
  virtual void DeletePrintFonts() = 0;
};
