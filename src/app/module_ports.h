#pragma once
// What the shell asks of the editor, the 3D preview, the part settings and printing. Each
// port has harmless defaults, so the program starts and works before a module is wired in;
// a module's adapter overrides what it provides.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <filesystem>

#include "files/work_document.h"

class QWidget;

// The design editor (board pictures, canvas, tools, selection, undo).
class EditorPort {
 public:
  virtual ~EditorPort() = default;
  virtual int CurrentTool() const { return 0; }
  virtual void SetTool(int) {}
  virtual bool HasSelection() const { return false; }
  virtual bool FloatingOutlinePending() const { return false; }
  virtual bool HasUndo() const { return false; }
  // Ends a pending operation (a floating selection, an unfinished line); force 1 for Escape.
  virtual void FinishPending(int force) {}
  // Mouse messages of the view in design edit mode; points in canvas coordinates (the
  // client point plus the scroll position), flags the Qt::KeyboardModifiers.
  virtual void OnPress(int flags, QPoint) {}
  virtual void OnMove(int flags, QPoint) {}
  virtual void OnRelease(int flags, QPoint) {}
  virtual void OnRightPress(int flags, QPoint) {}
  virtual void OnDoubleClick(int flags, QPoint) {}
  // The cursor for the current tool at a point; false to use the default cursor.
  virtual bool SetToolCursor(QWidget*, QPoint) { return false; }
  // Draws the canvas of board `board` (544 x 544 with the board at 16, 16).
  virtual void RedrawCanvas(QPainter& p, const WorkDocument&, int board) {
    p.fillRect(0, 0, 544, 544, QColor(192, 192, 192));
    p.fillRect(16, 16, 512, 512, Qt::white);
  }
  virtual void LoadBoards(WorkDocument&) {}
  virtual void NewBoards(WorkDocument&) {}
  // Writes board n to its design image; false (57349 shown) when that failed.
  virtual bool SaveBoard(WorkDocument& doc, int board) {
    doc.files.unsaved_changes = true;
    return true;
  }
  // Asks 57348: Yes saves, No reloads the saved design; false when cancelled or failed.
  virtual bool SaveOrDiscardBoard(WorkDocument& doc, int board) {
    doc.files.unsaved_changes = true;
    return true;
  }
  // Writes the edited board's design to a file of the pupil's choice (Save As in design
  // mode), showing 57349 itself when that fails.
  virtual bool WriteBoardAs(const WorkDocument&, int board, const std::filesystem::path&) { return false; }
  // Paints the board's whole canvas white and sets the tool to none (New in design mode).
  virtual void ClearBoard(WorkDocument&, int board) {}
  // The editing commands (undo, cut, copy, paste, delete design, switch board, the tools,
  // the sample and original pictures): each runs its own pending-op step first.
  virtual void RunCommand(int id, WorkDocument&, int& selected_part, QWidget* parent) {}
  // The board's 3D texture made anew from its outlines (a colour or grain change), and the
  // outlines traced again first (the reversed or outside setting).
  virtual void BuildBoardTexture(WorkDocument&, int board) {}
  virtual void RefreshBoardTextures(WorkDocument&, int board) {}
  // Whether RunCommand(32811) shows the screw hint 57372 itself; otherwise the shell does.
  virtual bool ShowsScrewHint() const { return false; }
  // Releases the undo picture, the board surfaces and the outline lists.
  virtual void Release() {}
};

// The 3D preview: scene, stand meshes and the back surface the view shows.
class PreviewPort {
 public:
  virtual ~PreviewPort() = default;
  // Sets the scene up for the record's viewport (view_width x view_height) and background;
  // false when that cannot be done.
  virtual bool CreateScene(const StandParams& p) {
    surface_ = QImage(p.view_width, p.view_height, QImage::Format_RGB32);
    surface_.fill(QColor(0, 128, 128));
    return true;
  }
  // Rebuilds part `part` (-1 every part, back to the front view; 4 the shade alone).
  virtual void RebuildStand(const StandParams& p, int part) {
    if (!surface_.isNull())
      surface_.fill(QColor(p.background_color & 0xFF, (p.background_color >> 8) & 0xFF,
                           (p.background_color >> 16) & 0xFF));
  }
  // Turns the whole stand about the scene's fixed axes (whole degrees).
  virtual void RotateStand(int yaw, int pitch) {}
  // Renders the scene into the back surface.
  virtual void RenderPreview() {}
  virtual const QImage& BackSurface() const { return surface_; }
  // Writes the last rendered picture (8 bits: GIF, else 24 bits); false when that failed.
  virtual bool SavePicture(const std::filesystem::path& path, int bits_per_pixel);
  virtual void DestroyScene() { surface_ = QImage(); }

 protected:
  QImage surface_;
};

// The part settings dialogs and the wood-grain picture.
class PartsPort {
 public:
  virtual ~PartsPort() = default;
  // Opens the settings dialog of part 0-3; it sets and resets SelectedPart itself.
  virtual void OpenPartSettings(int part, int& selected_part, QWidget* parent) {}
  virtual bool BoardSettingsOpen() const { return false; }
  virtual void MoveBoard(int direction) {}
  virtual void DestroyBoardSettings() {}
  virtual void DestroyBaseSettings() {}
  virtual void ReleaseWoodGrain() {}
  // Another work replaced the record (new, opened, dropped, recent): the open dialogs would
  // show and change the old work's values, so they are put away.
  virtual void WorkReplaced() {}
};

// Printing.
class PrintPort {
 public:
  virtual ~PrintPort() = default;
  // The print options dialog (command 32790).
  virtual void ShowPrintOptions(WorkDocument&, QWidget* parent) {}
  virtual void DeletePrintFonts() {}
};
