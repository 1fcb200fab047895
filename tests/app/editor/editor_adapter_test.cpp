// The editor as the shell drives it: what is still floating when the design edit ends.

#include "app/editor/editor_adapter.h"

#include <gtest/gtest.h>

#include "app/shell/command_ids.h"
#include "files/work_document.h"
#include "test_support/fake_host.h"

namespace {

int BlackIn(const Surface& s, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += GetPixel(s, x, y) == RGB(0, 0, 0);
  return n;
}

TEST(EditorAdapter, APictureFloatingUnderThePointerGoesIntoTheBoardWhenTheEditEnds) {
  WorkDocument doc;
  ShellState shell;
  shell.work_mode = 2;
  shell.selected_part = 0;
  FakeHost host;
  EditorAdapter editor(doc, shell, host);
  auto drag = [&](QPoint from, QPoint to) {
    editor.OnPress(0, from);
    editor.OnMove(0, to);
    editor.OnRelease(0, to);
  };
  int part = 0;
  // A square on the board (board 20-60), copied with some white around it (board 10-82).
  editor.RunCommand(cmd::kRectangle, doc, part, nullptr);
  drag({36, 36}, {76, 76});
  editor.RunCommand(cmd::kAreaSelect, doc, part, nullptr);
  drag({26, 26}, {96, 96});
  editor.RunCommand(cmd::kCopy, doc, part, nullptr);
  // Pasted back: our own copy floats as outlines at the top-left of the view, no dialog.
  editor.RunCommand(cmd::kPaste, doc, part, nullptr);
  ASSERT_TRUE(editor.FloatingOutlinePending());
  const Surface& board = editor.Boards().board_pictures[0];
  ASSERT_EQ(BlackIn(board, 0, 0, 19, 19), 0);
  editor.OnMove(0, {50, 50});  // resting over the floating picture, as on the way to Ctrl+S
  editor.FinishPending(0);     // the shell's step before saving and finishing
  EXPECT_FALSE(editor.HasSelection());
  EXPECT_GT(BlackIn(board, 0, 0, 19, 19), 10) << "the pasted square's corner is on the board";
  ASSERT_TRUE(editor.HasUndo()) << "the paste went in as a step";
  editor.RunCommand(cmd::kUndo, doc, part, nullptr);
  EXPECT_EQ(BlackIn(board, 0, 0, 19, 19), 0);
  EXPECT_TRUE(editor.HasRedo());
}

}  // namespace
