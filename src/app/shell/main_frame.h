#pragma once
// CMainFrame: the program's only top-level window, with the mode's menu, five toolbars,
// the status bar and the view. It holds no state of the work: commands, the close check
// and dropped files go to its client (the application object).

#include <QMainWindow>
#include <QMargins>
#include <map>
#include <vector>

#include "app/shell/command_ids.h"
#include "app/shell/command_rules.h"
#include "files/work_document.h"

class CPelfinView;
class FrameClient;
class QAction;
class QLabel;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  // The frame's size where the screen has room for it.
  static constexpr int kFrameWidth = 850, kFrameHeight = 690;

  explicit CMainFrame(FrameClient& app);

  CPelfinView* View() const { return view_; }
  QToolBar* Toolbar(ToolbarId id) const { return toolbars_.at(id); }
  // The menu of a work mode (1 menu 128, 2 menu 137) on the menu bar.
  void ShowMenuOfMode(int mode);
  int MenuMode() const { return menu_mode_; }
  void UpdateCommandUI(const CommandContext& c);
  void SetRecentFiles(const RecentFileList& list);
  // The status bar's pane naming the board being edited; hidden when `name` is empty.
  void ShowEditedBoard(const QString& name);
  // Every action (menu item, button, accelerator) that runs command `id`.
  std::vector<QAction*> ActionsOf(int id) const;
  // The menu items of menu 128 (mode 1) or 137 (mode 2), in order, for tests.
  QMenu* TopMenu(int mode, int index) const;
  // Sizes the frame to `wanted` where that fits the screen's free area, else as large as
  // fits, and keeps it inside that area; done again once the window manager's frame round
  // it is known.
  void FitOnScreen(QSize wanted);
  // The frame size whose view is `view` with the menu, toolbars and status bar shown now.
  QSize FrameSizeForView(QSize view);
  // No right-click list of the toolbars: which toolbar shows follows the work mode alone.
  QMenu* createPopupMenu() override { return nullptr; }

 signals:
  // The close check let the frame close: the program ends.
  void closed();
  // A pen width or eraser size was chosen from the view menu of design edit mode.
  void strokeWidthChosen(bool eraser, int width);

 protected:
  void closeEvent(QCloseEvent*) override;
  bool event(QEvent*) override;

  void dragEnterEvent(QDragEnterEvent*) override;
  void dropEvent(QDropEvent*) override;

 private:
  QAction* Command(QObject* parent, int id, const QString& text);
  void BuildMenus();
  // "部品": design edit and the four part settings.
  void BuildPartsMenu(QMenu* menu);
  // The view's zoom choices (1x to 8x, zoom in and out with Ctrl++ and Ctrl+-).
  void BuildZoomMenu(QMenu* menu);
  // A button at the end of the paint tool bar opening the zoom menu, labelled with the zoom.
  void AddZoomButton(QToolBar* bar);
  // The pen widths and eraser sizes to choose from.
  void BuildStrokeWidthMenus(QMenu* menu);
  void BuildToolbars();
  void BuildAccelerators();
  void BuildStatusBar();

  FrameClient& app_;
  CPelfinView* view_ = nullptr;
  std::map<ToolbarId, QToolBar*> toolbars_;
  std::vector<QMenu*> menus128_, menus137_;
  QMenu* file128_ = nullptr;
  QMenu* zoom_menu_ = nullptr;
  QAction* recent_placeholder_ = nullptr;
  std::vector<QAction*> recent_actions_;
  std::multimap<int, QAction*> actions_;
  int menu_mode_ = 0;
  QSize fit_wanted_;        // what FitOnScreen was last asked for
  QMargins fitted_margins_;  // the window manager's frame it was fitted with
  void ApplyFit();
};
