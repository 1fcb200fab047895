/*
 * Builds the main window around the view: two sets of menus, the toolbars, the status bar and the
 * shortcut keys. Command() makes the menu and toolbar actions that carry a command id and sends
 * their clicks to FrameClient::RunCommand; shortcut keys go to RunAccelerator instead. Both kinds
 * are kept in actions_ by id, where UpdateCommandUI finds them to set their states. The menus of
 * both modes are built once and ShowMenuOfMode swaps them in the bar. The last part keeps the
 * window inside the screen once its frame margins are known, and passes closing and dropped files
 * on to the client.
 */
#include "app/shell/main_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "app/qt_text.h"
#include "app/shell/about_dialog.h"
#include "app/shell/frame_client.h"
#include "app/shell/pelfin_view.h"
#include "app/shell/screen_fit.h"
#include "app/shell/toolbar_icons.h"
#include "editor/canvas.h"
#include "editor/editor_state.h"
#include "model/string_table.h"

namespace {

struct ToolbarSpec {
  ToolbarId id;
  const char* name;  // the object name
  const char* caption;
  Qt::ToolBarArea area;
  std::vector<int> buttons;  // 0 is a gap
};

// Built at the first call and kept. BuildToolbars adds the bars in this order, so two bars of the
// same area are laid out in the order they have here.
const std::vector<ToolbarSpec>& ToolbarSpecs() {
  static const std::vector<ToolbarSpec> specs = {
      {ToolbarId::main, "mainToolbar", "", Qt::TopToolBarArea,
       {cmd::kNew, cmd::kOpen, cmd::kSave, cmd::kPrint, 0, cmd::kViewStep, cmd::kShadeStep, cmd::kNightView}},
      {ToolbarId::design, "designToolbar", "", Qt::TopToolBarArea,
       {cmd::kNew, cmd::kOpenSample, cmd::kSaveAndFinish, 0, cmd::kCut, cmd::kCopy, cmd::kPaste, 0, cmd::kUndo}},
      {ToolbarId::parts_boards, "partsBoardsToolbar", "部品選択", Qt::LeftToolBarArea,
       {cmd::kDesignEdit, 0, cmd::kFrontBoardSettings, cmd::kBackBoardSettings, cmd::kBaseSettings}},
      {ToolbarId::parts_other, "partsOtherToolbar", "部品選択", Qt::LeftToolBarArea, {cmd::kPillarSettings, cmd::kBaseSettings}},
      {ToolbarId::paint, "paintToolbar", "ﾍﾟｲﾝﾄﾂｰﾙ", Qt::LeftToolBarArea,
       {cmd::kPen, cmd::kEraser, 0, cmd::kLine, cmd::kRectangle, cmd::kRoundRect, cmd::kEllipse, 0,
        cmd::kAreaSelect, cmd::kText, 0, cmd::kScrews, cmd::kSwitchBoard}},
  };
  return specs;
}

struct Accelerator {
  QKeySequence keys;
  int id;
};

// One entry for each key, so a command with three keys, such as kCut, stands here three times. The
// "\tCtrl+S" in a menu text is only shown; the key itself works through this table. The id does
// not depend on the mode: Ctrl+S sends kSave even while the mode 2 menu shows it beside
// kSaveAndFinish.
std::vector<Accelerator> Accelerators() {
  return {
      {QKeySequence(Qt::CTRL | Qt::Key_C), cmd::kCopy},
      {QKeySequence(Qt::CTRL | Qt::Key_Insert), cmd::kCopy},
      {QKeySequence(Qt::CTRL | Qt::Key_X), cmd::kCut},
      {QKeySequence(Qt::Key_Delete), cmd::kCut},
      {QKeySequence(Qt::SHIFT | Qt::Key_Delete), cmd::kCut},
      {QKeySequence(Qt::CTRL | Qt::Key_V), cmd::kPaste},
      {QKeySequence(Qt::SHIFT | Qt::Key_Insert), cmd::kPaste},
      {QKeySequence(Qt::CTRL | Qt::Key_Z), cmd::kUndo},
      {QKeySequence(Qt::ALT | Qt::Key_Backspace), cmd::kUndo},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), cmd::kRedo},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), cmd::kRedo},
      {QKeySequence(Qt::CTRL | Qt::Key_N), cmd::kNew},
      {QKeySequence(Qt::CTRL | Qt::Key_O), cmd::kOpen},
      {QKeySequence(Qt::CTRL | Qt::Key_S), cmd::kSave},
      {QKeySequence(Qt::CTRL | Qt::Key_P), cmd::kPrintView},
      {QKeySequence(Qt::CTRL | Qt::Key_U), cmd::kOpenOriginal},
      {QKeySequence(Qt::Key_F6), cmd::kNextPane},
      {QKeySequence(Qt::SHIFT | Qt::Key_F6), cmd::kPrevPane},
  };
}

// A menu reads a single & as the mark of a mnemonic: a path with "A&B" must be given as "A&&B" to
// show its ampersand.
QString EscapeAmpersands(QString s) { return s.replace('&', "&&"); }

}  // namespace

// The order of the calls matters. The view comes first because the zoom menu reads its factor and
// connects to it, and the menus come before the toolbars because the zoom button opens the menu
// made there. The menu bar stays empty until ShowMenuOfMode fills it at the end.
CMainFrame::CMainFrame(FrameClient& app) : app_(app) {
  setObjectName("mainFrame");
  resize(kFrameWidth, kFrameHeight);
  setWindowTitle(Utf8(WindowTitle({})));
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
  view_ = new CPelfinView(app_, this);
  setCentralWidget(view_);
  BuildMenus();
  BuildToolbars();
  BuildStatusBar();
  BuildAccelerators();
  setAcceptDrops(true);
  ShowMenuOfMode(1);
}

// Makes one action for a menu or toolbar and registers it under its id. The parent matters beyond
// ownership: UpdateCommandUI hides only actions whose parent is a menu, so a toolbar button is
// greyed but stays in place. The caller still has to add the action to its menu or bar.
QAction* CMainFrame::Command(QObject* parent, int id, const QString& text) {
  auto* a = new QAction(text, parent);
  a->setData(id);
  a->setStatusTip(Utf8(CommandPrompt(id)));
  a->setToolTip(Utf8(CommandTooltip(id)));
  if (id == cmd::kNightView) {  // a command of our own: its texts are named, not numbered
    a->setStatusTip(Utf8(ResourceString("night.prompt")));
    a->setToolTip(Utf8(ResourceString("night.tip")));
    if (a->text().isEmpty()) a->setText(Utf8(ResourceString("night.tip")));
  }
  if (CommandCheckable(id)) a->setCheckable(true);
  connect(a, &QAction::triggered, this, [this, id, a] {
    // A check mark follows the state, not the click.
    if (a->isCheckable()) a->setChecked(!a->isChecked());
    // Qt has already flipped the check mark when triggered arrives. The line above flips it back,
    // so the mark changes only through UpdateCommandUI.
    app_.RunCommand(id);
  });
  // The same id may be entered several times, for instance kNew from both File menus and two
  // toolbars.
  actions_.emplace(id, a);
  return a;
}

// Fills menus128_ and menus137_, the bars of the two modes. The order of the top() calls is the
// order in the menu bar and also the index TopMenu takes, so a menu put in between shifts the
// indexes after it.
void CMainFrame::BuildMenus() {
  auto add = [this](QMenu* m, int id, const char* text) { m->addAction(Command(m, id, Utf8(text))); };
  auto top = [this](std::vector<QMenu*>& list, const char* title) {
    auto* m = new QMenu(Utf8(title), this);
    list.push_back(m);
    // The states are refreshed just before the menu opens, so items need not be kept up to date
    // while it is closed.
    connect(m, &QMenu::aboutToShow, this, [this] { app_.UpdateCommandUI(); });
    return m;
  };

  QMenu* file = top(menus128_, "ﾌｧｲﾙ(&F)");
  file128_ = file;
  add(file, cmd::kNew, "新規作成(&N)\tCtrl+N");
  add(file, cmd::kOpen, "開く(&O)...\tCtrl+O");
  add(file, cmd::kSave, "上書き保存(&S)\tCtrl+S");
  add(file, cmd::kSaveAs, "名前を付けて保存(&A)...");
  file->addSeparator();
  add(file, cmd::kPrint, "印刷(&P)...\tCtrl+P");
  add(file, cmd::kClassPrint, "ｸﾗｽの作品をまとめて印刷(&C)...");
  QAction* cut = Command(file, cmd::kCutFile, Utf8(ResourceString("cut.menu")));
  // Replaces the prompt that Command() took from the command's id.
  cut->setStatusTip(Utf8(ResourceString("cut.prompt")));
  file->addAction(cut);
  file->addSeparator();
  // Marks the place of the recent files: SetRecentFiles inserts them before it and hides it when
  // there is at least one. It is not in actions_, so UpdateCommandUI leaves it disabled.
  recent_placeholder_ = new QAction(Utf8("最近使ったﾌｧｲﾙ"), file);
  recent_placeholder_->setEnabled(false);
  file->addAction(recent_placeholder_);
  file->addSeparator();
  add(file, cmd::kClose, "終了(&X)");

  QMenu* view = top(menus128_, "表示(&V)");
  QMenu* angle = view->addMenu(Utf8("角度ﾘｾｯﾄ"));
  add(angle, cmd::kViewFront, "正面");
  add(angle, cmd::kViewSide, "側面");
  add(angle, cmd::kViewPlan, "平面");
  QMenu* shade = view->addMenu(Utf8("かさ表示"));
  add(shade, cmd::kShadeSolid, "3D表示");
  add(shade, cmd::kShadeWire, "ﾜｲﾔｰﾌﾚｰﾑ表示");
  add(shade, cmd::kShadeHidden, "表示しない");
  // These submenus are not made by top(), so they need the refresh connected here.
  for (QMenu* sub : {angle, shade})
    connect(sub, &QMenu::aboutToShow, this, [this] { app_.UpdateCommandUI(); });
  view->addAction(Command(view, cmd::kNightView, Utf8(ResourceString("night.menu"))));
  view->addSeparator();
  add(view, cmd::kToolbar, "ﾂｰﾙ ﾊﾞｰ(&T)");
  add(view, cmd::kStatusBar, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)");
  BuildPartsMenu(top(menus128_, "部品(&P)"));
  QMenu* help = top(menus128_, "ﾍﾙﾌﾟ(&H)");
  add(help, cmd::kAbout, "ﾊﾞｰｼﾞｮﾝ情報(&A)...");

  QMenu* file2 = top(menus137_, "ﾌｧｲﾙ(&F)");
  add(file2, cmd::kNew, "新規作成(&N)\tCtrl+N");
  file2->addSeparator();
  add(file2, cmd::kOpenSample, "ｻﾝﾌﾟﾙ画像を開く(&O)...\tCtrl+O");
  add(file2, cmd::kOpenOriginal, "ｵﾘｼﾞﾅﾙ画像を開く(&U)...\tCtrl+U");
  file2->addSeparator();
  add(file2, cmd::kSaveAndFinish, "保存終了(&S)\tCtrl+S");
  add(file2, cmd::kSaveAs, "名前を付けて保存(&A)...");
  file2->addSeparator();
  add(file2, cmd::kClose, "ﾃﾞｻﾞｲﾝ編集終了(&X)");
  QMenu* edit = top(menus137_, "編集(&E)");
  add(edit, cmd::kUndo, "元に戻す(&U)\tCtrl+Z");
  add(edit, cmd::kRedo, "やり直し(&R)\tCtrl+Y");
  edit->addSeparator();
  add(edit, cmd::kCut, "切り取り(&T)\tCtrl+X");
  add(edit, cmd::kCopy, "ｺﾋﾟｰ(&C)\tCtrl+C");
  add(edit, cmd::kPaste, "貼り付け(&P)\tCtrl+V");
  edit->addSeparator();
  add(edit, cmd::kDeleteDesign, "ﾃﾞｻﾞｲﾝ削除(&D)");
  QMenu* view2 = top(menus137_, "表示(&V)");
  BuildZoomMenu(view2);
  BuildStrokeWidthMenus(view2);
  view2->addSeparator();
  add(view2, cmd::kToolbar, "ﾂｰﾙ ﾊﾞｰ(&T)");
  add(view2, cmd::kStatusBar, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)");
  QMenu* help2 = top(menus137_, "ﾍﾙﾌﾟ(&H)");
  add(help2, cmd::kAbout, "ﾊﾞｰｼﾞｮﾝ情報(&A)...");
}

void CMainFrame::BuildPartsMenu(QMenu* menu) {
  // The parts toolbar's commands by the keyboard, named as the toolbar's tooltips name them;
  // UpdateCommandUI shows the items of the work's stand type.
  menu->setObjectName("partsMenu");
  auto add = [this, menu](int id, const char* mnemonic) {
    // The tooltip text has no mnemonic of its own, so the letter is appended in brackets.
    menu->addAction(Command(menu, id, Utf8(CommandTooltip(id)) + mnemonic));
  };
  add(cmd::kDesignEdit, "(&E)");
  menu->addSeparator();
  add(cmd::kFrontBoardSettings, "(&F)");
  add(cmd::kBackBoardSettings, "(&B)");
  add(cmd::kPillarSettings, "(&P)");
  add(cmd::kBaseSettings, "(&D)");
}

// None of these actions enters actions_, so UpdateCommandUI does not touch them and RunCommand
// never sees them. The factor lives in the view, and the check marks follow its zoomChanged
// signal.
void CMainFrame::BuildZoomMenu(QMenu* menu) {
  // The zoom belongs to the view alone: these items talk to it directly.
  QMenu* zoom = menu->addMenu(Utf8("拡大表示(&Z)"));
  zoom->setObjectName("zoomMenu");
  zoom_menu_ = zoom;
  auto* group = new QActionGroup(zoom);
  for (int factor : kZoomFactors) {
    QAction* a = zoom->addAction(Utf8(std::to_string(factor) + "倍"));
    a->setObjectName(QString("zoom%1").arg(factor));
    a->setCheckable(true);
    a->setChecked(factor == view_->Zoom());
    group->addAction(a);
    connect(a, &QAction::triggered, view_, [this, factor] { view_->SetZoom(factor); });
  }
  // Covers every change of factor, also one made by StepZoom. The item is found by its object
  // name: factor 2 checks "zoom2". setChecked does not emit triggered, so this does not call
  // SetZoom again.
  connect(view_, &CPelfinView::zoomChanged, group, [group](int factor) {
    for (QAction* a : group->actions()) a->setChecked(a->objectName() == QString("zoom%1").arg(factor));
  });
  zoom->addSeparator();
  QAction* in = zoom->addAction(Utf8("拡大"));
  in->setObjectName("zoomIn");
  // Ctrl+= is taken as well, so that on keyboards with plus above the equals sign zooming in needs
  // no Shift.
  in->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  QAction* out = zoom->addAction(Utf8("縮小"));
  out->setObjectName("zoomOut");
  out->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Minus)});
  for (QAction* a : {in, out}) {
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);  // the keys work while the menu is closed
  }
  connect(in, &QAction::triggered, view_, [this] { view_->StepZoom(1); });
  connect(out, &QAction::triggered, view_, [this] { view_->StepZoom(-1); });
}

// Builds the pen and the eraser submenu from the same loop. A choice leaves the frame only as
// strokeWidthChosen; the width is not stored here. The check marks set while building emit no such
// signal, so whoever listens must start from the same initial widths.
void CMainFrame::BuildStrokeWidthMenus(QMenu* menu) {
  struct Choice {
    const char* title;
    const char* name;
    bool eraser;
    std::vector<int> widths;
    int initial;
  };
  const Choice choices[] = {
      {"ﾍﾟﾝの太さ(&W)", "penWidth", false, {std::begin(kPenWidths), std::end(kPenWidths)}, kPenWidths[0]},
      {"消しｺﾞﾑの大きさ(&E)", "eraserWidth", true, {std::begin(kEraserWidths), std::end(kEraserWidths)},
       kEraserWidth},
  };
  for (const Choice& c : choices) {
    QMenu* sub = menu->addMenu(Utf8(c.title));
    sub->setObjectName(QString(c.name) + "Menu");
    // One exclusive group for each submenu: choosing a pen width leaves the eraser's check mark
    // alone.
    auto* group = new QActionGroup(sub);
    for (int width : c.widths) {
      QAction* a = sub->addAction(Utf8(std::to_string(width) + "ﾋﾟｸｾﾙ"));
      a->setObjectName(QString("%1%2").arg(c.name).arg(width));
      a->setCheckable(true);
      // The initial width has to be one of the listed widths, or the submenu starts with nothing
      // checked.
      a->setChecked(width == c.initial);
      group->addAction(a);
      // Copied for the lambda, which outlives the local array that c refers to.
      const bool eraser = c.eraser;
      connect(a, &QAction::triggered, this, [this, eraser, width] { emit strokeWidthChosen(eraser, width); });
    }
  }
}

// Makes all the bars at once, but only the main one starts visible. Each is kept in toolbars_ by
// its id. A button is an action of its own, separate from the menu item with the same command; the
// two meet only through their id in actions_.
void CMainFrame::BuildToolbars() {
  for (const ToolbarSpec& spec : ToolbarSpecs()) {
    auto* bar = new QToolBar(Utf8(spec.caption), this);
    bar->setObjectName(spec.name);
    bar->setIconSize(QSize(32, 32));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setMovable(true);
    bar->setFloatable(true);
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    for (int id : spec.buttons) {
      if (id == 0) {
        bar->addSeparator();
        continue;
      }
      QAction* a = Command(bar, id, Utf8(CommandTooltip(id)));
      a->setIcon(CommandIcon(id));
      bar->addAction(a);
    }
    // The zoom button is no command of the table, so it is added after the paint bar's listed
    // buttons.
    if (spec.id == ToolbarId::paint) AddZoomButton(bar);
    addToolBar(spec.area, bar);
    bar->setVisible(spec.id == ToolbarId::main);
    toolbars_[spec.id] = bar;
  }
}

void CMainFrame::AddZoomButton(QToolBar* bar) {
  // The View menu's zoom items behind a button that shows the factor in use.
  auto* button = new QToolButton(bar);
  button->setObjectName("zoomButton");
  // The button shares the menu made by BuildZoomMenu and does not own it; with no menu built yet,
  // zoom_menu_ could not be used here.
  button->setMenu(zoom_menu_);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The title carries its mnemonic, which a tooltip would show as plain text.
  button->setToolTip(zoom_menu_->title().remove("(&Z)"));
  auto show = [button](int factor) { button->setText(Utf8(std::to_string(factor) + "倍")); };
  // Called once by hand for the factor at the start; later ones arrive through zoomChanged.
  show(view_->Zoom());
  connect(view_, &CPelfinView::zoomChanged, button, show);
  bar->addSeparator();
  bar->addWidget(button);
}

// Each key gets an invisible action of its own, added to the frame so that the key works whichever
// menu bar is shown. UpdateCommandUI skips these actions because they have a shortcut, so they
// stay enabled and the decision whether to run falls to RunAccelerator at the key press.
void CMainFrame::BuildAccelerators() {
  for (const Accelerator& acc : Accelerators()) {
    auto* a = new QAction(this);
    a->setShortcut(acc.keys);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setData(acc.id);
    int id = acc.id;
    connect(a, &QAction::triggered, this, [this, id] { app_.RunAccelerator(id); });
    addAction(a);
    actions_.emplace(id, a);
  }
}

void CMainFrame::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  auto* ready = new QLabel(Utf8(ResourceString("app.ready")));
  ready->setObjectName("statusReady");
  // The stretch of 1 lets the ready text take the free width; the permanent panes stay at the
  // right.
  bar->addWidget(ready, 1);
  auto* board = new QLabel;
  board->setObjectName("statusBoard");
  board->setFrameShape(QFrame::Panel);
  board->setFrameShadow(QFrame::Sunken);
  board->setAlignment(Qt::AlignCenter);
  // Hidden until ShowEditedBoard gives it a name.
  board->setVisible(false);
  bar->addPermanentWidget(board);
  for (const char* text : {"ｶﾅ", "CAP", "NUM", "SCRL"}) {
    auto* pane = new QLabel(Utf8(text));
    pane->setObjectName(QString("indicator") + text);
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    pane->setAlignment(Qt::AlignCenter);
    // All four measure the same text, so they share one minimum width.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance("SCRL") + 12);
    pane->setEnabled(false);  // the lock states are not known to the program here: shown off
    bar->addPermanentWidget(pane);
  }
}

// Finds the label by the object name given in BuildStatusBar; the two must agree. An empty name
// hides the pane.
void CMainFrame::ShowEditedBoard(const QString& name) {
  auto* board = statusBar()->findChild<QLabel*>("statusBoard");
  if (!board) return;
  board->setText(name);
  board->setVisible(!name.isEmpty());
}

// Does nothing when the mode is already shown. Clearing the bar only takes the menus out of it:
// they belong to the frame and can be put back at the next change. Any mode other than 2 gets the
// first set.
void CMainFrame::ShowMenuOfMode(int mode) {
  if (mode == menu_mode_) return;
  menu_mode_ = mode;
  menuBar()->clear();
  for (QMenu* m : mode == 2 ? menus137_ : menus128_) menuBar()->addMenu(m);
}

// The index counts from zero in the order BuildMenus made the menus: TopMenu(2, 1) is the edit
// menu. An index out of range gives null.
QMenu* CMainFrame::TopMenu(int mode, int index) const {
  const auto& list = mode == 2 ? menus137_ : menus128_;
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

// Returns the menu items, toolbar buttons and accelerator actions of one command together, or an
// empty list for an unknown id. The frame's objects keep owning them; a recent file's action lasts
// only until the next SetRecentFiles.
std::vector<QAction*> CMainFrame::ActionsOf(int id) const {
  std::vector<QAction*> out;
  auto [b, e] = actions_.equal_range(id);
  for (auto it = b; it != e; ++it) out.push_back(it->second);
  return out;
}

void CMainFrame::UpdateCommandUI(const CommandContext& c) {
  for (auto& [id, a] : actions_) {
    if (!a->shortcut().isEmpty()) continue;  // accelerators ask when they run
    a->setEnabled(CommandEnabled(id, c));
    if (a->isCheckable()) a->setChecked(CommandChecked(id, c));
    // Only menu items are hidden; a toolbar button has the bar as its parent and keeps its place.
    if (qobject_cast<QMenu*>(a->parent())) a->setVisible(CommandShown(id, c));
  }
}

// Replaces the whole group of recent files. The old actions must leave actions_, the menu and
// recent_actions_ before they are deleted, as UpdateCommandUI would otherwise reach dead pointers.
void CMainFrame::SetRecentFiles(const RecentFileList& list) {
  for (QAction* a : recent_actions_) {
    auto [b, e] = actions_.equal_range(a->data().toInt());
    // Only the entry holding this very action goes; erase returns the next iterator, so the walk
    // goes on safely within the range.
    for (auto it = b; it != e;) it = it->second == a ? actions_.erase(it) : std::next(it);
    file128_->removeAction(a);
    // Deletion waits for the event loop, so an action whose own click led here stays alive until
    // its signal has returned.
    a->deleteLater();
  }
  recent_actions_.clear();
  bool any = false;
  for (int i = 0; i < kRecentFileCount; ++i) {
    const auto& entry = list.entries[static_cast<std::size_t>(i)];
    // An empty slot is skipped without closing the gap: with slots 0 and 2 filled the items are
    // numbered 1 and 3, and their ids stay kRecentFirst and kRecentFirst + 2.
    if (entry.empty()) continue;
    any = true;
    int id = cmd::kRecentFirst + i;
    QString text = "&" + QString::number(i + 1) + " " + EscapeAmpersands(QString::fromStdString(entry.string()));
    QAction* a = Command(file128_, id, text);
    // Inserting each before the placeholder keeps them in list order.
    file128_->insertAction(recent_placeholder_, a);
    recent_actions_.push_back(a);
  }
  recent_placeholder_->setVisible(!any);
}

// Remembers the wanted size, so that event() can fit again when the margins change. Before the
// window is shown the margins count as zero. Afterwards they are the distance from the frame to
// the client area: a frame at x 100 around a client area at x 108 has a left margin of 8.
void CMainFrame::FitOnScreen(QSize wanted) {
  fit_wanted_ = wanted;
  fitted_margins_ = QMargins();
  if (isVisible()) {
    const QRect f = frameGeometry(), g = geometry();
    fitted_margins_ = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  }
  ApplyFit();
}

// Resizes and, once visible, moves the window to the geometry FitWindowGeometry returns. That
// geometry is the client area's, while move() places the frame, so the margins are taken off:
// client corner (108, 130) with margins 8 and 30 moves the frame to (100, 100). Without a screen
// or a wanted size nothing happens.
void CMainFrame::ApplyFit() {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s || fit_wanted_.isEmpty()) return;
  // At a fractional pixel ratio the logical frame and area are rounded: a pixel of room more.
  const qreal ratio = devicePixelRatioF();
  // A ratio of 1.25 lies 0.25 from a whole number and gives 1; a ratio of 2 gives 0.
  const int slack = std::abs(ratio - std::round(ratio)) > 1e-3 ? 1 : 0;
  const QMargins margins = fitted_margins_ + QMargins(slack, slack, slack, slack);
  const QRect fit =
      FitWindowGeometry(fit_wanted_, minimumSizeHint(), geometry().topLeft(), s->availableGeometry(), margins);
  // The size is set only when it differs, which spares needless resize events.
  if (fit.size() != size()) resize(fit.size());
  // Before the window is shown the window manager places it; afterwards it is kept inside.
  if (isVisible() && fit.topLeft() != geometry().topLeft())
    move(fit.topLeft() - QPoint(fitted_margins_.left(), fitted_margins_.top()));
}

// Gives the window size at which the viewport would have the size `view`, by adding the difference
// to the present size: an 800x600 window with a 780x500 viewport needs 660x580 for a 640x480 view.
// Pending layout work is done first, as the viewport's size would otherwise be out of date.
QSize CMainFrame::FrameSizeForView(QSize view) {
  if (layout()) layout()->activate();
  return size() + view - view_->viewport()->size();
}

bool CMainFrame::event(QEvent* e) {
  const bool handled = QMainWindow::event(e);
  // The window manager's frame becomes known some time after the window is shown.
  if ((e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show) && isVisible() &&
      !fit_wanted_.isEmpty()) {
    const QRect f = frameGeometry(), g = geometry();
    const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    // Only a change of the margins fits again, so the user's own moves and resizes are left alone.
    // The new margins are stored before ApplyFit because its resize and move come back through
    // event(), which must then find them unchanged.
    if (m != fitted_margins_) {
      fitted_margins_ = m;
      ApplyFit();
    }
  }
  return handled;
}

// The client may refuse the close, and then the window stays open. The closed signal goes out only
// after a close was accepted.
void CMainFrame::closeEvent(QCloseEvent* e) {
  if (app_.CanCloseFrame()) {
    e->accept();
    emit closed();
  } else {
    e->ignore();
  }
}

// Takes any URLs here; whether they are local files is checked at the drop.
void CMainFrame::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* e) {
  std::vector<std::filesystem::path> files;
  for (const QUrl& url : e->mimeData()->urls())
    if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdString());
  // With no local file among the URLs the drop is not accepted and the client hears nothing.
  if (files.empty()) return;
  e->acceptProposedAction();
  app_.DropFiles(files);
}
