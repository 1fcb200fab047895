/*
 * Hands board changes in design edit mode to a worker that renders the stand, and shows the
 * pictures that come back. The adapter decides when the dock exists and is visible, the dock
 * compares the boards and posts requests, and the view paints the picture and reports drags and
 * resizes. Requests leave from the UI thread; results return to it as queued calls, each with the
 * generation it belongs to. The dock must be made visible before boards are handed to it, since a
 * hidden dock ignores them.
 */
#include "app/preview/live_stand_dock.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <cstring>

#include "app/qt_text.h"
#include "app/shell/cursors.h"
#include "app/shell/screen_fit.h"
#include "app/shell/view_orientation.h"
#include "model/string_table.h"
#include "preview3d/preview_render.h"

namespace {

// The params are compared byte for byte, padding included, so a difference in padding alone counts
// as a change and costs one extra render.
bool SameBoards(const LiveBoards& a, const BoardState& b, const StandParams& p) {
  return std::memcmp(&a.params, &p, sizeof p) == 0 && a.width == b.board_width &&
         a.height == b.board_height && a.pictures[0].pixels == b.board_pictures[0].pixels &&
         a.pictures[1].pixels == b.board_pictures[1].pixels;
}

}  // namespace

LiveStandView::LiveStandView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(120, 90);
  // Qt no longer clears the background, so paintEvent must cover the whole rectangle in both of
  // its branches.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void LiveStandView::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  update();
}

QSize LiveStandView::RenderSize() const { return PreviewRenderSize(size(), devicePixelRatioF()); }

void LiveStandView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (picture_.isNull()) {
    p.fillRect(rect(), palette().window());
    return;
  }
  // The picture is rendered at this view's device pixels; a stale size is stretched.
  p.drawImage(rect(), picture_);
}

void LiveStandView::resizeEvent(QResizeEvent*) { emit resized(); }

void LiveStandView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  BeginDrag(drag_, e->position().toPoint().x(), e->position().toPoint().y());
  setCursor(RotationCursor(devicePixelRatioF()));
}

void LiveStandView::mouseMoveEvent(QMouseEvent* e) {
  const Turn t = DragTo(drag_, e->position().toPoint().x(), e->position().toPoint().y());
  // A move that gives no turn is not reported, as each report posts a render request.
  if (t.yaw != 0 || t.pitch != 0) emit turned(t.yaw, t.pitch);
}

void LiveStandView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  EndDrag(drag_);
  unsetCursor();
}

LiveStandDock::LiveStandDock(QWidget* parent, std::filesystem::path grain_folder)
    : QDockWidget(Utf8(ResourceString("live.title")), parent),
      view_(new LiveStandView(this)),
      stand_(std::make_unique<LiveStand>()) {
  setObjectName("liveStandDock");
  setWidget(view_);
  // The worker's function holds a plain pointer, which stays valid because the worker is gone
  // before stand_ is.
  LiveStand* stand = stand_.get();
  QPointer<LiveStandDock> self(this);
  worker_ = std::make_unique<LiveWorker>(
      [stand, grain_folder](const LiveRequest& r) {
        return RunLiveRequest(*stand, r, grain_folder);
      },
      [self](uint64_t generation, const BackSurface& picture) {
        // An empty picture leaves the previous one on screen and ShownGeneration() unchanged.
        if (picture.pixels.empty()) return;
        QImage image = SurfaceImage(picture);
        // Shown on the UI thread; dropped when the dock has gone meanwhile.
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation, image = std::move(image)]() mutable {
              if (!self) return;
              image.setDevicePixelRatio(self->view_->devicePixelRatioF());
              self->view_->SetPicture(std::move(image));
              // Set before the signal, so a listener can already compare ShownGeneration() with
              // PostedGeneration().
              self->shown_ = generation;
              emit self->pictureShown();
            },
            Qt::QueuedConnection);
      });
  connect(view_, &LiveStandView::turned, this,
          [this](int yaw, int pitch) { Post(nullptr, yaw, pitch); });
  connect(view_, &LiveStandView::resized, this, [this] {
    // Before the first Follow there are no boards to render, so early resizes post nothing.
    if (last_) Post(nullptr, 0, 0);
  });
}

LiveStandDock::~LiveStandDock() { worker_.reset(); }

void LiveStandDock::Follow(const BoardState& boards, const StandParams& params, bool force) {
  // isHidden() is true only for a dock hidden itself; one set visible in a frame not yet on screen
  // still follows.
  if (isHidden()) return;
  if (!force && last_ && SameBoards(*last_, boards, params)) return;
  auto b = std::make_shared<LiveBoards>();
  b->params = params;
  b->pictures = boards.board_pictures;
  b->width = boards.board_width;
  b->height = boards.board_height;
  b->tables = boards.tables;
  // The request and last_ share this one object, which is not changed from here on. It must be
  // kept before the move below empties b.
  last_ = b;
  Post(std::move(b), 0, 0);
}

void LiveStandDock::Post(std::shared_ptr<const LiveBoards> boards, int yaw, int pitch) {
  const QSize size = view_->RenderSize();
  if (size.isEmpty()) return;
  posted_ = worker_->Post({std::move(boards), yaw, pitch, size.width(), size.height()});
}

// hide() sends no close event, so leaving design edit mode does not count as the pupil's choice.
void LiveStandDock::closeEvent(QCloseEvent* e) {
  QDockWidget::closeEvent(e);
  if (e->isAccepted()) emit closedByPupil();
}

// Where the pupil's last choice of the switch is kept.
constexpr const char* kShownKey = "live/shown";

// For example, 1024 x 728 of free room starts shown and 1366 x 700 does not, the height being
// under 720. With no screen the size is invalid and the answer is false.
bool LiveViewShownAtFirst(bool small_screen, QSize available_screen) {
  // The frame's 850 x 690 holds the 544-pixel canvas and the dock beside it.
  return !small_screen && available_screen.width() >= 1024 && available_screen.height() >= 720;
}

LiveStandAdapter::LiveStandAdapter(QMainWindow& frame, QMenu* view_menu, const BoardState& boards,
                                   const ShellState& shell, std::filesystem::path program_folder,
                                   QSettings* settings)
    : frame_(frame),
      view_menu_(view_menu),
      boards_(boards),
      shell_(shell),
      program_folder_(std::move(program_folder)),
      settings_(settings) {}

// The frame may have deleted its child dock already; the pointer is then null and this does
// nothing. Otherwise deleting the dock also cuts both connections that use this adapter.
LiveStandAdapter::~LiveStandAdapter() { delete dock_.data(); }

void LiveStandAdapter::Make() {
  QScreen* screen = frame_.screen() ? frame_.screen() : QGuiApplication::primaryScreen();
  wanted_ = LiveViewShownAtFirst(shell_.small_screen,
                                 screen ? screen->availableGeometry().size() : QSize());
  if (settings_ && !shell_.small_screen && settings_->contains(kShownKey))
    wanted_ = settings_->value(kShownKey).toBool();
  dock_ = new LiveStandDock(&frame_, program_folder_ / "Pelfin_texture");
  dock_->hide();
  frame_.addDockWidget(Qt::RightDockWidgetArea, dock_);
  toggle_ = new QAction(Utf8(ResourceString("live.menu")), &frame_);
  toggle_->setObjectName("liveStandToggle");
  toggle_->setCheckable(true);
  // Checked before the connection below, so the starting state is not stored as if the pupil had
  // chosen it.
  toggle_->setChecked(wanted_);
  if (view_menu_) {
    view_menu_->addSeparator();
    view_menu_->addAction(toggle_);
  }
  QObject::connect(toggle_, &QAction::toggled, dock_, [this](bool on) {
    wanted_ = on;
    if (settings_) settings_->setValue(kShownKey, on);
    // Outside design edit mode the choice is only remembered, and applied on the next entry.
    if (!editing_ || !dock_) return;
    dock_->setVisible(on);
    if (on) dock_->Follow(boards_, last_params_, true);
  });
  QObject::connect(dock_, &LiveStandDock::closedByPupil, toggle_, [this] {
    // Unchecking runs the handler above, which stores the choice.
    if (editing_) toggle_->setChecked(false);
  });
}

void LiveStandAdapter::WorkModeChanged(int mode, const WorkDocument& doc) {
  editing_ = mode == 2;
  if (!editing_) {
    if (dock_) dock_->hide();
    return;
  }
  if (!dock_) Make();
  last_params_ = doc.params;
  dock_->setVisible(wanted_);
  // A new design edit starts from the boards as they are.
  if (wanted_) dock_->Follow(boards_, doc.params, true);
}

void LiveStandAdapter::BoardsMayHaveChanged(const WorkDocument& doc) {
  if (!editing_ || !dock_) return;
  // Kept even while the dock is hidden, because the switch's handler has no document to read the
  // params from.
  last_params_ = doc.params;
  dock_->Follow(boards_, doc.params, false);
}
