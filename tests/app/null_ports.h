/*
 * Supplies inert editor, preview, parts and print modules that a test can hand to the application
 * instead of working ones. The overrides mostly drop their arguments and answer false, zero or an
 * empty value, so the shell runs without a drawing engine or dialogs. The two board-saving calls
 * mark the work as changed, and the preview carries real state: its surface is made by
 * CreateScene, recoloured by RebuildStand, read through BackSurface and dropped by DestroyScene.
 */
#pragma once
// Do-nothing modules for application tests that watch the shell alone: each test derives
// what it wants to record. The preview keeps a back surface of the record's size filled
// with the background colour, so the view has something to show.

#include <QColor>
#include <QImage>
#include <QPainter>

#include "app/module_ports.h"

struct NullEditor : EditorPort {
  int CurrentTool() const override { return 0; }
  void SetTool(int) override {}
  bool HasSelection() const override { return false; }
  bool FloatingOutlinePending() const override { return false; }
  bool HasUndo() const override { return false; }
  bool HasRedo() const override { return false; }
  void CancelPending() override {}
  void FinishPending(int) override {}
  void OnPress(int, QPoint) override {}
  void OnMove(int, QPoint) override {}
  void OnRelease(int, QPoint) override {}
  void OnRightPress(int, QPoint) override {}
  void OnDoubleClick(int, QPoint) override {}
  bool SetToolCursor(QWidget*, QPoint) override { return false; }
  // Paints a fixed picture whatever the document or board: a grey ground of 544 pixels and a white
  // square inset by 16 on each side, since 16 + 512 + 16 = 544.
  void RedrawCanvas(QPainter& p, const WorkDocument&, int) override {
    p.fillRect(0, 0, 544, 544, QColor(192, 192, 192));
    p.fillRect(16, 16, 512, 512, Qt::white);
  }
  void LoadBoards(WorkDocument&) override {}
  void NewBoards(WorkDocument&) override {}
  // Reports success but leaves the work flagged as unsaved, because the board is now part of a
  // work that has not been written to its file.
  bool SaveBoard(WorkDocument& doc, int) override {
    doc.files.unsaved_changes = true;
    return true;
  }
  bool SaveOrDiscardBoard(WorkDocument& doc, int) override {
    doc.files.unsaved_changes = true;
    return true;
  }
  bool WriteBoardAs(const WorkDocument&, int, const std::filesystem::path&) override { return false; }
  void ClearBoard(WorkDocument&, int) override {}
  void RunCommand(int, WorkDocument&, int&, QWidget*) override {}
  void BuildBoardTexture(WorkDocument&, int) override {}
  void RefreshBoardTextures(WorkDocument&, int) override {}
  bool ShowsScrewHint() const override { return false; }
  void SetStrokeWidth(bool, int) override {}
  std::array<std::vector<uint8_t>, 2> BoardFiles(const WorkDocument&) const override { return {}; }
  bool BoardsDifferFromFiles(const WorkDocument&) const override { return false; }
  void Release() override {}
};

struct NullPreview : PreviewPort {
  bool CreateScene(const StandParams& p) override {
    surface = QImage(p.view_width, p.view_height, QImage::Format_RGB32);
    surface.fill(QColor(0, 128, 128));
    return true;
  }
  // Red sits in the low byte of background_color, so 0xC08040 fills with red 64, green 128 and
  // blue 192. Before CreateScene or after DestroyScene the image is null and stays so.
  void RebuildStand(const StandParams& p, int) override {
    if (!surface.isNull())
      surface.fill(QColor(p.background_color & 0xFF, (p.background_color >> 8) & 0xFF,
                          (p.background_color >> 16) & 0xFF));
  }
  void RotateStand(int, int) override {}
  void RenderPreview() override {}
  // Hands out the member itself, so a held reference shows later rebuilds and becomes a null image
  // after DestroyScene.
  const QImage& BackSurface() override { return surface; }
  bool SavePicture(const std::filesystem::path&, int) override { return false; }
  void DestroyScene() override { surface = QImage(); }
  void SetNightView(bool on) override { night = on; }
  bool NightView() const override { return night; }
  QImage surface;
  bool night = false;
};

struct NullParts : PartsPort {
  void OpenPartSettings(int, int&, QWidget*) override {}
  bool BoardSettingsOpen() const override { return false; }
  void MoveBoard(int) override {}
  void DestroyBoardSettings() override {}
  void DestroyBaseSettings() override {}
  void ReleaseWoodGrain() override {}
  void WorkReplaced() override {}
  void SettleTypedValues() override {}
};

struct NullPrint : PrintPort {
  void ShowPrintOptions(WorkDocument&, QWidget*) override {}
  void PrintClassWorks(const WorkDocument&, QWidget*) override {}
  void ExportCutFile(const WorkDocument&, QWidget*) override {}
  void DeletePrintFonts() override {}
};
