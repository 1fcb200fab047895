/*
 * Checks that PaintFirst keeps one window from painting until another has painted, by switching
 * off the updates of the window behind. Windows builds the two overlapping windows and a child,
 * and its PaintLog records their paint events by object name. The tests show the window behind,
 * create the PaintFirst before the event loop can expose it, then run the loop and compare
 * positions in the log. The hold must end with the first window's paint or with the PaintFirst
 * object, and must not begin where there is nothing to hold back.
 */
#include "app/shell/paint_first.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

namespace {

// The order in which the watched widgets receive their paint events, by object name.
class PaintLog : public QObject {
 public:
  void Watch(QWidget& w) { w.installEventFilter(this); }
  int IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < order.size(); ++i)
      if (order[i] == name) return static_cast<int>(i);
    // A widget not painted yet gives -1, which is lower than any real index, so a test must rule
    // it out before comparing two positions.
    return -1;
  }
  std::vector<std::string> order;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) order.push_back(watched->objectName().toStdString());
    // False passes the event on to the widget; true would swallow the paint being logged.
    return false;
  }
};

std::string Logged(const PaintLog& log) {
  std::string all;
  for (const std::string& name : log.order) all += name + " ";
  return "paints: " + all;
}

// The first window covers x 150 to 249 and y 150 to 229, wholly inside the 300 x 200 window at
// 100, 100. The child's position is relative to its parent, and it is watched separately because a
// filter on the parent does not see the child's events.
struct Windows {
  Windows() {
    behind.setObjectName("behind");
    behind.setGeometry(100, 100, 300, 200);
    child = new QWidget(&behind);
    child->setObjectName("child");
    child->setGeometry(10, 10, 50, 50);
    first.setObjectName("first");
    first.setGeometry(150, 150, 100, 80);
    log.Watch(behind);
    log.Watch(*child);
    log.Watch(first);
  }
  QWidget behind;
  QWidget* child;
  QWidget first;
  PaintLog log;
};

TEST(PaintFirst, TheWindowBehindIsDrawnRightAfterTheFirstOne) {
  Windows w;
  w.behind.show();  // shown, but not yet on the screen: its expose is still to come
  if (w.behind.windowHandle()->isExposed()) GTEST_SKIP() << "this platform puts a window on the screen at once";
  PaintFirst order(&w.first, &w.behind);
  EXPECT_TRUE(order.Holding());
  EXPECT_FALSE(w.behind.updatesEnabled());
  w.first.show();
  // The waits run the event loop, which delivers the exposes and paints. They must succeed before
  // the comparison below, since an index of -1 for the first window would satisfy it without any
  // paint.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.log.IndexOf("first") >= 0; }, 5000)) << Logged(w.log);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.log.IndexOf("behind") >= 0; }, 5000)) << Logged(w.log);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.log.IndexOf("child") >= 0; }, 5000)) << Logged(w.log);
  EXPECT_LT(w.log.IndexOf("first"), w.log.IndexOf("behind"));
  EXPECT_FALSE(order.Holding());
  EXPECT_TRUE(w.behind.updatesEnabled());
  // Disabling a parent's updates disables its children too, so the release has to reach the child
  // as well.
  EXPECT_TRUE(w.child->updatesEnabled());
}

TEST(PaintFirst, AFirstWindowNeverDrawnHoldsNothingBeyondItsEnd) {
  Windows w;
  w.behind.show();
  if (w.behind.windowHandle()->isExposed()) GTEST_SKIP() << "this platform puts a window on the screen at once";
  {
    PaintFirst order(&w.first, &w.behind);  // the first window is never shown
    EXPECT_TRUE(order.Holding());
    // Gives the pending expose time to arrive while the hold is on; without the hold the window
    // behind could paint here.
    QTest::qWait(50);
    EXPECT_EQ(w.log.IndexOf("behind"), -1);
  }
  // The destructor has released the hold, and the paint held back so far must still follow by
  // itself.
  EXPECT_TRUE(w.behind.updatesEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.log.IndexOf("behind") >= 0; }, 5000)) << Logged(w.log);
}

TEST(PaintFirst, HoldsNothingWhenTheWindowBehindIsOnTheScreenHiddenOrHeldElsewhere) {
  struct Case {
    const char* what;
    bool show, expose, disable;
  } cases[] = {
      {"already on the screen", true, true, false},
      {"hidden", false, false, false},
      {"updates held by someone else", true, false, true},
  };
  for (const Case& c : cases) {
    Windows w;
    if (c.disable) w.behind.setUpdatesEnabled(false);
    if (c.show) w.behind.show();
    if (c.expose) {
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.behind)) << c.what;
    }
    {
      PaintFirst order(&w.first, &w.behind);
      EXPECT_FALSE(order.Holding()) << c.what;
      // In the last case the updates were off before PaintFirst came. It must leave them off, both
      // during its life and after it, or it would end a hold that belongs to someone else.
      EXPECT_EQ(w.behind.updatesEnabled(), !c.disable) << c.what;
    }
    EXPECT_EQ(w.behind.updatesEnabled(), !c.disable) << c.what;
  }
}

}  // namespace
