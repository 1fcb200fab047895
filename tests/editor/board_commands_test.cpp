// Switching the edited board and deleting a design, with their questions and files.

#include "editor/board_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "editor/board_pictures.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

namespace {

// A work with two blank boards in memory and no design files yet, so a design file exists only
// after the test or a command has saved it. FakeHost records message ids in `messages` and worded
// questions in `texts`.
struct Boards {
  TempDir dir;
  BoardState state;
  BoardOutlines outlines;
  StandParams params = ShippedStand(1);
  WorkFileState work;
  FakeHost host;
  Boards() {
    InitBoardState(state);
    NewBoards(state, outlines);
    work.work_file_path = dir / "work.idd";
    work.temp_folder = dir.path();
  }
  // Changes the picture in memory only; the design file keeps its old content until SaveBoard
  // runs, which lets the tests tell file from memory.
  void Mark(int board, int32_t x, int32_t y) {
    SetPixel(state.board_pictures[board], x, y, RGB(0, 0, 0));
  }
  bool Black(int board, int32_t x, int32_t y) const {
    return GetPixel(state.board_pictures[board], x, y) == RGB(0, 0, 0);
  }
  // A missing file gives an empty string rather than a failure, so the tests save the design
  // before they compare bytes.
  std::string Bytes(int board) const {
    std::ifstream in(DesignImagePath(work, board), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST(SwitchBoard, TheFrontOfANewStandAsksToAddABackDesign) {
  Boards b;
  b.Mark(0, 10, 10);
  int selected = 0;
  // No answer is queued, and FakeHost's own reply lets the command go ahead; only a refusal has to
  // be set up.
  ASSERT_TRUE(SwitchBoard(b.state, b.params, b.work, selected, b.host));
  EXPECT_EQ(b.host.messages, std::vector<int>{msg::kAskAddBackDesign});
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(b.params.design_count, 2);
  EXPECT_TRUE(b.Black(1, 10, 10)) << "the back board starts as a copy of the front";
  EXPECT_TRUE(std::filesystem::exists(DesignImagePath(b.work, 0))) << "the front was saved";
  EXPECT_TRUE(b.work.unsaved_changes);
}

TEST(SwitchBoard, NoOrCancelChangesNothing) {
  struct Case {
    int selected;
    uint8_t design_count;
  } cases[] = {{0, 1}, {1, 2}, {0, 2}};
  for (const Case& c : cases) {
    Boards b;
    b.params.design_count = c.design_count;
    // The question comes as a message with one design and as a text with two, so a refusal is
    // queued for both kinds and each case meets one.
    b.host.answers = {MessageAnswer::no};
    b.host.text_answers = {MessageAnswer::cancel};
    int selected = c.selected;
    EXPECT_FALSE(SwitchBoard(b.state, b.params, b.work, selected, b.host));
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(b.params.design_count, c.design_count);
    EXPECT_FALSE(std::filesystem::exists(DesignImagePath(b.work, 0)));
  }
}

TEST(SwitchBoard, WithTwoDesignsItSavesTheShownOneAndReadsTheOther) {
  Boards b;
  b.params.design_count = 2;
  b.Mark(0, 3, 3);
  ASSERT_TRUE(SaveBoard(b.state, b.work, 0, b.host));
  b.Mark(0, 4, 4);  // an edit of the front that the back board's switch will not keep
  int selected = 1;
  b.Mark(1, 20, 20);
  ASSERT_TRUE(SwitchBoard(b.state, b.params, b.work, selected, b.host));
  // The question names the board about to be written: leaving board 1 names the back, and the last
  // check covers the wording for the front.
  ASSERT_EQ(b.host.texts, std::vector<std::string>{"後ﾃﾞｻﾞｲﾝ板のﾃﾞｻﾞｲﾝが更新されます"});
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(b.Black(0, 3, 3));
  EXPECT_FALSE(b.Black(0, 4, 4)) << "the front comes from its file";
  EXPECT_TRUE(std::filesystem::exists(DesignImagePath(b.work, 1)));
  EXPECT_EQ(BoardUpdateQuestion(0), "前ﾃﾞｻﾞｲﾝ板のﾃﾞｻﾞｲﾝが更新されます");
}

TEST(SwitchBoard, AMissingFileOfTheOtherBoardStopsTheSwitch) {
  Boards b;
  b.params.design_count = 2;
  int selected = 1;
  // Board 1 is shown and neither file exists, so the unreadable one is the front's. It is found
  // before the shown board is written, which is why no file for board 1 appears either.
  EXPECT_FALSE(SwitchBoard(b.state, b.params, b.work, selected, b.host));
  EXPECT_EQ(b.host.messages, std::vector<int>{msg::kCannotReadFile});
  EXPECT_EQ(selected, 1);
  EXPECT_FALSE(std::filesystem::exists(DesignImagePath(b.work, 1))) << "nothing was saved";
}

TEST(DeleteDesign, TheOtherDesignReplacesTheShownOne) {
  for (int shown : {0, 1}) {
    Boards b;
    b.params.design_count = 2;
    // Different pixels make the two files differ, so the byte comparison below shows which design
    // survived.
    b.Mark(0, 1, 1);
    b.Mark(1, 2, 2);
    ASSERT_TRUE(SaveBoard(b.state, b.work, 0, b.host));
    ASSERT_TRUE(SaveBoard(b.state, b.work, 1, b.host));
    const std::string back_bytes = b.Bytes(1), front_bytes = b.Bytes(0);
    int selected = shown;
    ASSERT_TRUE(DeleteDesign(b.state, b.params, b.work, selected, b.host));
    EXPECT_EQ(b.host.messages, std::vector<int>{msg::kAskDeleteDesign});
    EXPECT_EQ(b.params.design_count, 1);
    EXPECT_EQ(selected, 0) << "the one design left is edited on the front board";
    EXPECT_FALSE(std::filesystem::exists(DesignImagePath(b.work, 1)));
    // Deleting the front moves the back's bytes into the front's file; deleting the back leaves
    // the front's file as it was.
    EXPECT_EQ(b.Bytes(0), shown == 0 ? back_bytes : front_bytes);
    const int other = 1 - shown;
    EXPECT_EQ(b.state.board_pictures[shown].pixels, b.state.board_pictures[other].pixels);
  }
}

TEST(DeleteDesign, NoOrAMissingBackFileChangesNothing) {
  for (bool answer_no : {true, false}) {
    Boards b;
    b.params.design_count = 2;
    b.Mark(0, 1, 1);
    ASSERT_TRUE(SaveBoard(b.state, b.work, 0, b.host));
    const std::string front = b.Bytes(0);
    // Only board 0 was saved, so without this refusal the deletion goes on and fails on the absent
    // back file.
    if (answer_no) b.host.answers = {MessageAnswer::no};
    int selected = 1;
    EXPECT_FALSE(DeleteDesign(b.state, b.params, b.work, selected, b.host));
    EXPECT_EQ(selected, 1) << "the board shown stays";
    EXPECT_EQ(b.params.design_count, 2);
    EXPECT_EQ(b.Bytes(0), front);
    EXPECT_TRUE(b.Black(0, 1, 1));
  }
}

}  // namespace
