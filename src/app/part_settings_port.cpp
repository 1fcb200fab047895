/*
 * Joins the shell's part settings calls to the dialogs, and the dialogs' requests back to the
 * application's preview. Attach points the links at the application's own record and shell state,
 * and has to come before an opening. The first opening creates the dialogs from those links; the
 * other calls do nothing while no dialogs exist.
 */
#include "app/part_settings_port.h"

#include "app/main_frame.h"
#include "app/pelfin_app.h"
#include "app/pelfin_view.h"

// Rebuilds and renders through the application's preview, and shows the result at once.
class PartSettingsPort::Hooks : public PartSettingsHooks {
 public:
  Hooks(PelfinApp& app, BoardTextureCalls textures) : app_(app), textures_(std::move(textures)) {}
  void Render() override {
    // Before start-up has created the scene there is nothing to draw, so the request is dropped.
    if (!app_.SceneExists()) return;
    app_.Preview().RenderPreview();
    Show();
  }
  void RebuildAndRender(int part) override {
    if (!app_.SceneExists()) return;
    app_.Preview().RebuildStand(app_.doc.params, part);
    app_.Preview().RenderPreview();
    Show();
  }
  bool BoardHasOutlines(int board) const override {
    // Without a callback the board counts as having no outlines.
    return textures_.has_outlines && textures_.has_outlines(board);
  }
  void BuildBoardTexture(int board) override {
    if (textures_.build_texture) textures_.build_texture(board);
  }
  void RefreshBoardTextures(int board) override {
    if (textures_.refresh_textures) textures_.refresh_textures(board);
  }

 private:
  void Show() {
    // update() only schedules the repaint; the view paints the new picture when events are next
    // handled.
    if (app_.Frame() && app_.Frame()->View()) app_.Frame()->View()->viewport()->update();
  }
  PelfinApp& app_;
  BoardTextureCalls textures_;
};

PartSettingsPort::PartSettingsPort(BoardTextureCalls textures) : textures_(std::move(textures)) {}

void PartSettingsPort::Attach(PelfinApp& app) {
  app_ = &app;
  // The hooks keep a reference to the application and their own copy of the texture callbacks. The
  // links get a plain pointer, so hooks_ must outlive its use by the dialogs.
  hooks_ = std::make_unique<Hooks>(app, textures_);
  links_.params = &app.doc.params;
  links_.unsaved_changes = &app.doc.files.unsaved_changes;
  links_.selected_part = &app.shell.selected_part;
  links_.work_mode = &app.shell.work_mode;
  links_.program_folder = app.shell.program_folder;
  links_.hooks = hooks_.get();
  links_.host = &app.GetHost();
  links_.grain_sheet = &sheet_;
  links_.selection_changed = [&app] { app.UpdateCommandUI(); };
}

// Defined here because unique_ptr needs the complete Hooks type to delete it. Members go in
// reverse order, so the dialogs are destroyed before the links, sheet and hooks.
PartSettingsPort::~PartSettingsPort() = default;

void PartSettingsPort::OpenPartSettings(int part, int& selected_part, QWidget* parent) {
  if (!app_) return;
  links_.selected_part = &selected_part;
  // The dialogs belong to the window that first asked for them.
  if (!dialogs_) dialogs_ = std::make_unique<PartSettingsDialogs>(links_, parent);
  dialogs_->OpenPartSettings(part);
}

bool PartSettingsPort::BoardSettingsOpen() const { return dialogs_ && dialogs_->BoardSettingsExists(); }

void PartSettingsPort::MoveBoard(int direction) {
  if (dialogs_) dialogs_->MoveBoard(direction);
}

void PartSettingsPort::DestroyBoardSettings() {
  if (dialogs_) dialogs_->DestroyBoardSettings();
}

void PartSettingsPort::DestroyBaseSettings() {
  if (dialogs_) dialogs_->DestroyAll();
}

// Assigns an empty sheet in place, so the links' pointer to sheet_ stays valid.
void PartSettingsPort::ReleaseWoodGrain() { sheet_ = GrainSheet{}; }
