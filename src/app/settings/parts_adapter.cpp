/*
 * Connects the settings dialogs to the running program. The constructor fills a PartSettingsLinks
 * with pointers into the document and shell state, so the dialogs change the program's own values
 * and not copies. Their changes come back through Hooks, which passes them to the preview, the
 * editor or the part rebuild. The frame and its view must exist before the adapter is made.
 */
#include "app/settings/parts_adapter.h"

#include <QStatusBar>

#include "app/shell/main_frame.h"
#include "app/pelfin_app.h"
#include "app/shell/pelfin_view.h"

// What a change in a settings dialog sets off in the preview.
class PartsAdapter::Hooks : public PartSettingsHooks {
 public:
  Hooks(PelfinApp& app, const BoardOutlines* outlines) : app_(app), outlines_(outlines) {}
  void Render() override {
    app_.Preview().RenderPreview();
    // The view is a scroll area, so the repaint has to be asked of its viewport.
    app_.Frame()->View()->viewport()->update();
  }
  void RebuildAndRender(int part) override { app_.RebuildPart(part); }
  void BuildBoardTexture(int board) override { app_.Editor().BuildBoardTexture(app_.doc, board); }
  void RefreshBoardTextures(int board) override { app_.Editor().RefreshBoardTextures(app_.doc, board); }
  bool BoardHasOutlines(int board) const override {
    // Without outlines, or for a board other than 0 and 1, the answer is false and the list is not
    // indexed.
    return outlines_ && board >= 0 && board < 2 && outlines_->lists[static_cast<std::size_t>(board)].count > 0;
  }

 private:
  PelfinApp& app_;
  const BoardOutlines* outlines_;
};

PartsAdapter::PartsAdapter(PelfinApp& app, const BoardOutlines* outlines)
    : hooks_(std::make_unique<Hooks>(app, outlines)) {
  PartSettingsLinks links;
  links.params = &app.doc.params;
  links.unsaved_changes = &app.doc.files.unsaved_changes;
  links.selected_part = &app.shell.selected_part;
  links.work_mode = &app.shell.work_mode;
  // The folder is copied here, unlike the pointers above, so a later change of it in the shell
  // does not reach the dialogs.
  links.program_folder = app.shell.program_folder;
  links.hooks = hooks_.get();
  links.host = &app.GetHost();
  links.grain_sheet = &grain_;
  links.ask_colour = AskColourWithDialog;
  links.ask_grain = AskGrainWithDialog;
  links.selection_changed = [&app] { app.UpdateCommandUI(); };
  links.show_status = [&app](const std::string& text) {
    if (text.empty()) app.Frame()->statusBar()->clearMessage();
    else app.Frame()->statusBar()->showMessage(QString::fromStdString(text));
  };
  // Only actions already on the frame with a shortcut are collected; one added later would not
  // work in the dialogs.
  for (QAction* a : app.Frame()->actions())
    if (!a->shortcuts().isEmpty()) links.shortcuts.push_back(a);
  dialogs_ = std::make_unique<PartSettingsDialogs>(links, app.Frame()->View());
}

// Deletes the dialogs while the hooks and the grain sheet they point to still exist.
PartsAdapter::~PartsAdapter() { dialogs_->DestroyAll(); }

// The selected part is written through links.selected_part, so the reference and the parent passed
// here are not used.
void PartsAdapter::OpenPartSettings(int part, int&, QWidget*) { dialogs_->OpenPartSettings(part); }
