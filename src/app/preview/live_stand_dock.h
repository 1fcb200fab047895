#pragma once
// The 3D view beside the canvas in design edit mode: a dock the pupil can hide, move or
// float, showing the stand as the boards being drawn will make it. A worker thread builds
// and renders the stand from copies of the boards (preview3d's LiveStand), the newest
// change first, so the pen never waits for it.

#include <QDockWidget>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "app/module_ports.h"
#include "app/shell/shell_state.h"
#include "editor/board_pictures.h"
#include "preview3d/live_schedule.h"

class QAction;
class QMainWindow;

// The picture of the live stand; a drag turns the stand as in the 3D view.
class LiveStandView : public QWidget {
  Q_OBJECT
 public:
  explicit LiveStandView(QWidget* parent);
  void SetPicture(QImage picture);
  // The picture's size in device pixels for the view as it is now.
  QSize RenderSize() const;
  // Narrow enough that the frame's 850 pixels still show the whole 544-pixel canvas.
  QSize sizeHint() const override { return {230, 300}; }

 signals:
  void turned(int yaw, int pitch);
  void resized();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  QImage picture_;
  ViewOrientation drag_;
};

class LiveStandDock : public QDockWidget {
  Q_OBJECT
 public:
  LiveStandDock(QWidget* parent, std::filesystem::path grain_folder);
  ~LiveStandDock() override;
  // Hands the boards to the worker when they differ from the ones handed last (or always
  // with `force`); nothing while the dock is hidden.
  void Follow(const BoardState& boards, const StandParams& params, bool force);
  LiveStandView* View() const { return view_; }
  // The generation of the picture shown last (0: none yet), for tests.
  uint64_t ShownGeneration() const { return shown_; }
  // The generation of the change handed to the worker last (0: none yet).
  uint64_t PostedGeneration() const { return posted_; }

 signals:
  // The pupil closed the dock with its own button.
  void closedByPupil();
  // A new picture is shown.
  void pictureShown();

 protected:
  void closeEvent(QCloseEvent*) override;

 private:
  void Post(std::shared_ptr<const LiveBoards> boards, int yaw, int pitch);

  LiveStandView* view_;
  std::shared_ptr<const LiveBoards> last_;
  uint64_t shown_ = 0;
  uint64_t posted_ = 0;
  // Used by the worker thread alone, made before it starts and dropped after it ends.
  std::unique_ptr<LiveStand> stand_;
  // Last: stopped and joined first when the dock goes.
  std::unique_ptr<LiveWorker> worker_;
};

class QSettings;

// The dock wired into the frame: made when design edit mode is first entered, shown in
// that mode only, and off at first on a small screen. Its switch is an item of the design
// edit mode's view menu, added when the dock is made. The pupil's last choice of the switch
// is kept in `settings` (when given) and wins over the screen's room next time, except in
// small-screen mode.
class LiveStandAdapter : public LivePort {
 public:
  LiveStandAdapter(QMainWindow& frame, QMenu* view_menu, const BoardState& boards,
                   const ShellState& shell, std::filesystem::path program_folder,
                   QSettings* settings = nullptr);
  ~LiveStandAdapter() override;
  void WorkModeChanged(int mode, const WorkDocument& doc) override;
  void BoardsMayHaveChanged(const WorkDocument& doc) override;
  LiveStandDock* Dock() const { return dock_; }
  QAction* Toggle() const { return toggle_; }

 private:
  void Make();

  QMainWindow& frame_;
  QPointer<QMenu> view_menu_;
  const BoardState& boards_;
  const ShellState& shell_;
  std::filesystem::path program_folder_;
  QSettings* settings_;
  QPointer<LiveStandDock> dock_;
  QAction* toggle_ = nullptr;
  bool wanted_ = true;
  bool editing_ = false;
  StandParams last_params_{};  // the record as the last change brought it
};

// Whether the view starts shown: not with -s or on a screen with less room than the frame
// and the dock beside the canvas need.
bool LiveViewShownAtFirst(bool small_screen, QSize available_screen);
