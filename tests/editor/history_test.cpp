// The history of each board: random edits undone and redone exactly, its limits, each
// board's own steps, and Escape dropping a figure or line being drawn.

#include "editor/undo.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "editor/editor_commands.h"
#include "editor/selection.h"
#include "editor_fixture.h"
#include "test_support/fake_host.h"

namespace {

// Holds both by value, so later edits leave it untouched, and its equality fails if either a pixel
// or a screw position was not restored.
struct Shot {
  std::vector<uint32_t> pixels;
  std::array<int32_t, 2> screws;
  friend bool operator==(const Shot&, const Shot&) = default;
};

Shot ShotOf(const EditorFixture& f) { return Shot{f.board.pixels, f.screws}; }

// One edit with a random tool, finished the way a pupil finishes it.
void RandomEdit(EditorFixture& f, FakeHost& host, std::mt19937& rng) {
  // The width serves as the range for both axes, so this helper needs a square board.
  const int32_t side = f.board.width;
  auto coord = [&] { return std::uniform_int_distribution<int32_t>(0, side - 1)(rng); };
  auto pt = [&] { return EditorFixture::C(coord(), coord()); };
  // Pen and eraser share two of the seven values, so freehand strokes come up about twice as often
  // as each other kind of edit.
  switch (rng() % 7) {
    case 0:
    case 1:
      RunToolCommand(f.editor, f.ref, host, rng() % 2 ? kCmdPen : kCmdEraser);
      f.Press(pt());
      f.Move(pt());
      f.Move(pt());
      f.Release(pt());
      break;
    case 2: {
      const int32_t shapes[] = {kCmdRectangle, kCmdRoundRect, kCmdEllipse};
      RunToolCommand(f.editor, f.ref, host, shapes[rng() % 3]);
      f.Drag(pt(), pt(), KeyFlags{rng() % 2 == 0, false});
      break;
    }
    case 3: {
      RunToolCommand(f.editor, f.ref, host, kCmdLine);
      for (int i = 0; i < 2; ++i) {
        const Point p = pt();
        f.Press(p);
        f.Release(p);
        f.Move(pt());
      }
      // Picks one of three ways to finish the line, so that each of them has to leave a history
      // that undoes exactly.
      const unsigned end = rng() % 3;
      if (end == 0) OnRightPress(f.editor, f.ref, pt(), {});
      if (end == 1) OnDoubleClick(f.editor, f.ref, pt(), {});
      if (end == 2) RunToolCommand(f.editor, f.ref, host, kCmdPen);  // closes it
      break;
    }
    case 4:
      RunToolCommand(f.editor, f.ref, host, kCmdAreaSelect);
      f.Drag(pt(), pt());
      // The two random corners may leave no selection, and then there is nothing to cut and the
      // edit changes nothing.
      if (f.editor.selection.state != kSelectionNone) RunCopyCommand(f.editor, f.ref, host, true);
      break;
    case 5: {
      RunToolCommand(f.editor, f.ref, host, kCmdAreaSelect);
      // Halving keeps the corner within 0 to 47 on a 96-pixel board, so the far corner, 12 further
      // on, is at most 59 and the frame always fits.
      const Point a = EditorFixture::C(coord() / 2, coord() / 2);
      const Point b{a.x + 12, a.y + 12};
      f.Drag(a, b);
      const Point grab{a.x + 6, a.y + 6};
      f.Move(grab);
      const Point drop = pt();
      f.Press(grab);
      f.Move(drop);
      // Half of the drops hold Ctrl, which leaves the pixels at the old place as well as the new
      // one.
      f.Release(drop, KeyFlags{false, rng() % 2 == 0});
      break;
    }
    case 6: {
      RunToolCommand(f.editor, f.ref, host, kCmdScrews);
      f.editor.tools.screw_cursor_shown = true;
      const int32_t i = static_cast<int32_t>(rng() % 2);
      // Row side + 5 lies below the last board row, so the pointer takes hold of the screw in the
      // canvas margin at the screw's own x.
      f.Move(EditorFixture::C(f.screws[static_cast<std::size_t>(i)], side + 5));
      f.Press(EditorFixture::C(f.screws[static_cast<std::size_t>(i)], side + 5));
      f.Release(EditorFixture::C(coord(), side + 5));
      break;
    }
  }
}

// Records every distinct state, walks back through them by undo and forward by redo, and compares
// the whole board and its screws at each step. An edit that changed nothing must not leave a step,
// or the comparisons would slip by one.
TEST(History, SixtyRandomEditsComeBackExactlyByUndoAndRedo) {
  for (unsigned seed : {1u, 7u, 2024u}) {
    EditorFixture f(96, 96);
    f.screws = {20, 70};
    FakeHost host;
    std::mt19937 rng(seed);
    // The states in order, repeats of an edit that changed nothing left out.
    std::vector<Shot> states{ShotOf(f)};
    for (int n = 0; n < 60; ++n) {
      RandomEdit(f, host, rng);
      if (!(ShotOf(f) == states.back())) states.push_back(ShotOf(f));
    }
    // Guards against a run in which most random edits happened to do nothing and the walk proved
    // little.
    ASSERT_GT(states.size(), 40u) << seed;
    const Shot last = states.back();
    // The decrement happens in the test, so with 50 states the body sees k from 48 down to 0, and
    // the unsigned index never wraps inside it.
    for (std::size_t k = states.size() - 1; k-- > 0;) {
      ASSERT_TRUE(EditCommandEnabled(f.editor, kCmdUndo, true, 1)) << seed << " step " << k;
      RunUndoCommand(f.editor, f.ref);
      ASSERT_TRUE(ShotOf(f) == states[k]) << seed << " step " << k << "\n" << f.Picture();
    }
    // With 50 states, 49 undos have already run and this adds 11 more, which must leave the oldest
    // state alone.
    for (std::size_t n = states.size() - 1; n < 60; ++n) RunUndoCommand(f.editor, f.ref);
    EXPECT_TRUE(ShotOf(f) == states.front()) << seed;
    EXPECT_FALSE(EditCommandEnabled(f.editor, kCmdUndo, true, 1));
    for (std::size_t k = 1; k < states.size(); ++k) {
      ASSERT_TRUE(EditCommandEnabled(f.editor, kCmdRedo, true, 1)) << seed << " step " << k;
      RunRedoCommand(f.editor, f.ref);
      ASSERT_TRUE(ShotOf(f) == states[k]) << seed << " redo " << k;
    }
    // The same at the other end: surplus redos must not move the board past its newest state.
    for (std::size_t n = states.size() - 1; n < 60; ++n) RunRedoCommand(f.editor, f.ref);
    EXPECT_TRUE(ShotOf(f) == last) << seed;
    EXPECT_FALSE(EditCommandEnabled(f.editor, kCmdRedo, true, 1));
  }
}

TEST(History, ANewEditForgetsWhatCouldBeRedone) {
  EditorFixture f(16, 16);
  f.editor.tools.current_tool = kToolPen;
  f.Press(EditorFixture::C(1, 1));
  f.Release(EditorFixture::C(1, 1));
  RunUndoCommand(f.editor, f.ref);
  // Makes sure there is a step to forget; without it the checks after the second dot could pass on
  // an empty redo list.
  ASSERT_TRUE(CanRedo(f.editor.undo, 0));
  f.Press(EditorFixture::C(2, 2));
  f.Release(EditorFixture::C(2, 2));
  EXPECT_FALSE(CanRedo(f.editor.undo, 0));
  EXPECT_FALSE(RedoStep(f.editor.undo, f.ref));
  EXPECT_TRUE(f.Black(2, 2));
  EXPECT_TRUE(f.White(1, 1));
}

TEST(History, KeepsTheNewestStepsUpToItsCount) {
  EditorFixture f(32, 32);
  f.editor.tools.current_tool = kToolPen;
  const int edits = static_cast<int>(kMaxUndoSteps) + 20;
  for (int n = 0; n < edits; ++n) {
    // Fills the board row by row, so each edit blackens a pixel of its own and the black count
    // equals the number of edits still applied.
    f.Press(EditorFixture::C(n % 32, n / 32));
    f.Release(EditorFixture::C(n % 32, n / 32));
  }
  int undone = 0;
  while (UndoStep(f.editor.undo, f.ref)) ++undone;
  EXPECT_EQ(undone, static_cast<int>(kMaxUndoSteps));
  // The 20 oldest dots stay on the board, because their steps were dropped and can no longer be
  // undone.
  EXPECT_EQ(f.CountBlack(), edits - static_cast<int>(kMaxUndoSteps));
}

TEST(History, BoardsThatCodeBadlyStayWithinTheMemoryLimit) {
  // Every pixel its own colour: nothing to share, about 1 MB a step.
  EditorFixture f(512, 512);
  std::mt19937 rng(5);
  for (auto& px : f.board.pixels) px = 0xFF000000u | (rng() & 0xFFFFFFu);
  f.editor.tools.current_tool = kToolPen;
  std::vector<Shot> states{ShotOf(f)};
  const int edits = 90;
  for (int n = 0; n < edits; ++n) {
    f.Press(EditorFixture::C(n, 0));
    f.Release(EditorFixture::C(n, 0));
    states.push_back(ShotOf(f));
    // Checked after every edit, so the limit may not be exceeded even briefly between steps.
    ASSERT_LE(HistoryBytes(f.editor.undo, 0), kMaxUndoBytes) << n;
  }
  int undone = 0;
  while (UndoStep(f.editor.undo, f.ref)) {
    ++undone;
    ASSERT_LE(HistoryBytes(f.editor.undo, 0), kMaxUndoBytes) << undone;
  }
  // Fewer undos than edits shows that old steps really were dropped, while the lower bound keeps
  // the history useful on such a board.
  EXPECT_GE(undone, 50);
  EXPECT_LT(undone, edits);
  // If 60 steps could be undone, the board must match states[30], the picture after the 30th edit.
  EXPECT_TRUE(ShotOf(f) == states[static_cast<std::size_t>(edits - undone)]);
}

TEST(History, EachBoardKeepsItsOwnSteps) {
  EditorFixture front(16, 16), back(16, 16);
  // The part number tells the boards' histories apart; the front board is the one asked for as 0
  // below.
  back.ref.part = 1;
  EditorState editor;  // one editor for both boards, as in the program
  // Calls the handlers directly, because the fixture's Press and Release would use that fixture's
  // own editor instead of the shared one.
  auto dot = [&](EditorFixture& f, int32_t x) {
    editor.tools.current_tool = kToolPen;
    OnPress(editor, f.ref, EditorFixture::C(x, 0), {});
    OnRelease(editor, f.ref, EditorFixture::C(x, 0), {});
  };
  dot(front, 1);
  dot(back, 2);
  dot(front, 3);
  // The front board was edited last, yet undoing on the back board must take away the back board's
  // dot.
  ASSERT_TRUE(UndoStep(editor.undo, back.ref));
  EXPECT_EQ(back.CountBlack(), 0);
  EXPECT_FALSE(EditCommandEnabled(editor, kCmdUndo, true, 2, 1));
  EXPECT_TRUE(EditCommandEnabled(editor, kCmdUndo, true, 2, 0));
  ASSERT_TRUE(UndoStep(editor.undo, front.ref));
  EXPECT_TRUE(front.Black(1, 0));
  EXPECT_FALSE(front.Black(3, 0));
  // At this point board 0 still has a step to undo and board 1 one to redo, so both checks below
  // depend on the clearing.
  ClearHistory(editor.undo);
  EXPECT_FALSE(CanUndo(editor.undo, 0));
  EXPECT_FALSE(CanRedo(editor.undo, 1));
}

TEST(Escape, DropsAFigureOrLineBeingDrawnAndKeepsTheSteps) {
  enum Tool { shape, line };
  for (Tool tool : {shape, line}) {
    EditorFixture f(64, 64);
    f.editor.tools.current_tool = kToolPen;
    // This dot is the one finished step, which has to survive the cancelled drawing.
    f.Press(EditorFixture::C(0, 0));
    f.Release(EditorFixture::C(0, 0));
    const Shot before = ShotOf(f);
    if (tool == shape) {
      f.editor.tools.current_tool = kToolRectangle;
      f.Press(EditorFixture::C(10, 10));
      f.Move(EditorFixture::C(40, 40));
      CancelPending(f.editor);
      // The button is still down after the cancel, so the rest of the drag must draw nothing.
      f.Move(EditorFixture::C(50, 50));
      f.Release(EditorFixture::C(50, 50));
    } else {
      f.editor.tools.current_tool = kToolLine;
      for (Point p : {EditorFixture::C(10, 10), EditorFixture::C(40, 10)}) {
        f.Press(p);
        f.Release(p);
      }
      CancelPending(f.editor);
      // A right press normally finishes a line; with its points dropped it must leave the board as
      // it was.
      OnRightPress(f.editor, f.ref, EditorFixture::C(40, 40), {});
      EXPECT_EQ(f.editor.tools.line_point_count, 0);
    }
    EXPECT_TRUE(ShotOf(f) == before) << tool << "\n" << f.Picture();
    EXPECT_EQ(f.editor.tools.last_point.x, -1) << tool;
    ASSERT_TRUE(EditCommandEnabled(f.editor, kCmdUndo, true, 1)) << tool;
    // Had the cancelled drawing recorded a step, this single undo would remove that one and the
    // dot would remain.
    RunUndoCommand(f.editor, f.ref);
    EXPECT_EQ(f.CountBlack(), 0) << tool << ": the pen dot was the last step";
  }
}

}  // namespace
