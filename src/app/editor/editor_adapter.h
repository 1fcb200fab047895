#pragma once
// The design editor wired into the shell: the board pictures, the editor's state, the
// boards' outlines and the canvas the view shows.

#include "app/editor/editor_host.h"
#include "app/module_ports.h"
#include "app/shell/shell_state.h"
#include "editor/board_pictures.h"
#include "editor/editor_state.h"
#include "editor/selection.h"
#include "raster/surface.h"

class EditorAdapter : public EditorPort {
 public:
  EditorAdapter(WorkDocument& doc, ShellState& shell, Host& host);

  int CurrentTool() const override { return editor_.tools.current_tool; }
  void SetTool(int t) override;
  bool HasSelection() const override { return editor_.selection.state != kSelectionNone; }
  bool FloatingOutlinePending() const override { return IsFloating(editor_.selection); }
  bool HasUndo() const override;
  bool HasRedo() const override;
  void FinishPending(int force) override;
  void CancelPending() override;
  void OnPress(int flags, QPoint) override;
  void OnMove(int flags, QPoint) override;
  void OnRelease(int flags, QPoint) override;
  void OnRightPress(int flags, QPoint) override;
  void OnDoubleClick(int flags, QPoint) override;
  bool SetToolCursor(QWidget*, QPoint) override;
  void RedrawCanvas(QPainter& p, const WorkDocument&, int board) override;
  void LoadBoards(WorkDocument&) override;
  void NewBoards(WorkDocument&) override;
  bool SaveBoard(WorkDocument& doc, int board) override;
  bool SaveOrDiscardBoard(WorkDocument& doc, int board) override;
  bool WriteBoardAs(const WorkDocument&, int board, const std::filesystem::path&) override;
  void ClearBoard(WorkDocument&, int board) override;
  void RunCommand(int id, WorkDocument&, int& selected_part, QWidget* parent) override;
  bool ShowsScrewHint() const override { return true; }
  void SetStrokeWidth(bool eraser, int width) override;
  void BuildBoardTexture(WorkDocument&, int board) override;
  void RefreshBoardTextures(WorkDocument&, int board) override;
  std::array<std::vector<uint8_t>, 2> BoardFiles(const WorkDocument&) const override;
  bool BoardsDifferFromFiles(const WorkDocument&) const override;
  void Release() override;

  const BoardOutlines& Outlines() const { return outlines_; }
  const BoardState& Boards() const { return boards_; }

 private:
  // The board being edited; no board outside design edit mode.
  BoardRef Current();
  // The textures (with outlines and heights) of the boards after their pictures changed.
  void RefreshBoth(WorkDocument& doc);
  // The canvas point a paste is centred on: the pointer over the view, else the view's centre.
  Point PasteCentreIn(QWidget* parent) const;
  std::filesystem::path GrainFolder() const { return shell_.program_folder / "Pelfin_texture"; }

  WorkDocument& doc_;
  ShellState& shell_;
  Host& host_;
  BoardState boards_;
  EditorState editor_;
  BoardOutlines outlines_;
  Surface canvas_;
  // Messages through the program's host; the editor's own dialogs and the clipboard.
  QtEditorHost editor_host_;
  // The canvas point shown at the view's client origin (the scroll position).
  QPoint scroll_{0, 0};
  // The view's zoom at the last paint.
  int zoom_ = 1;
};
