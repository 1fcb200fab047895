#include "preview3d/part_settings_board.h"

#include <gtest/gtest.h>

#include "preview3d/part_settings_fixture.h"
#include "preview3d/part_settings_number.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"

namespace {

// Boards 14 cm wide and 1.5 cm thick, 2 cm in front of and behind the pillar.
struct BoardFixture : PartSettingsFixture {
  BoardFixture() : PartSettingsFixture("[board]\npos_x=0.5\npos_z=2\n") {}
};

TEST(MoveBoard, StepsATenthInEachDirection) {
  struct Case {
    MoveDirection direction;
    float x, z;
  } cases[] = {
      {MoveDirection::left, 0.4f, 2.0f},
      {MoveDirection::right, 0.6f, 2.0f},
      {MoveDirection::up, 0.5f, 2.1f},    // towards the back
      {MoveDirection::down, 0.5f, 1.9f},  // towards the front
  };
  for (const Case& c : cases) {
    BoardFixture f;
    PartEdit e = f.Edit(kPartBackBoard);
    MoveBoard(e, c.direction);
    EXPECT_FLOAT_EQ(f.params.board_pos_x[1], c.x);
    EXPECT_FLOAT_EQ(f.params.board_pos_z[1], c.z);
    EXPECT_FLOAT_EQ(f.params.board_pos_z[0], -2.0f);  // the other board stays
    EXPECT_TRUE(f.unsaved);
    EXPECT_EQ(f.hooks.rebuilt, std::vector<int>{1});
  }
}

TEST(MoveBoard, StopsAtTheLimits) {
  BoardFixture f;
  f.params.board_pos_x[0] = 14.0f;
  f.params.board_pos_z[1] = 7.0f;
  PartEdit front = f.Edit(kPartFrontBoard);
  MoveBoard(front, MoveDirection::right);
  EXPECT_EQ(f.params.board_pos_x[0], 14.0f);
  f.params.board_pos_x[0] = -14.0f;
  MoveBoard(front, MoveDirection::left);
  EXPECT_EQ(f.params.board_pos_x[0], -14.0f);
  PartEdit back = f.Edit(kPartBackBoard);
  MoveBoard(back, MoveDirection::up);
  EXPECT_EQ(f.params.board_pos_z[1], 7.0f);
}

TEST(MoveBoard, TheBoardsKeepTheirGap) {
  BoardFixture f;
  f.params.board_pos_z[0] = -0.75f;
  f.params.board_pos_z[1] = 0.75f;  // exactly board_depth apart
  PartEdit front = f.Edit(kPartFrontBoard);
  MoveBoard(front, MoveDirection::up);
  EXPECT_EQ(f.params.board_pos_z[0], -0.75f);
  PartEdit back = f.Edit(kPartBackBoard);
  MoveBoard(back, MoveDirection::down);
  EXPECT_EQ(f.params.board_pos_z[1], 0.75f);
  MoveBoard(front, MoveDirection::down);
  EXPECT_FLOAT_EQ(f.params.board_pos_z[0], -0.85f);
  EXPECT_EQ(f.params.board_pos_z[1], 0.75f);
}

TEST(MoveBoard, WithTheBaseOrPillarSelectedNothingHappens) {
  for (int part : {kPartBase, kPartPillar, -1}) {
    BoardFixture f;
    StandParams before = f.params;
    PartEdit e = f.Edit(part);
    MoveBoard(e, MoveDirection::right);
    EXPECT_EQ(std::memcmp(&before, &f.params, sizeof before), 0);
    EXPECT_FALSE(f.unsaved);
    EXPECT_TRUE(f.hooks.rebuilt.empty());
  }
}

TEST(TypeBoardPosition, StoresSensiblePositionsAndIgnoresTheRest) {
  struct Case {
    BoardAxis axis;
    const char* text;
    bool stored;
  } cases[] = {
      {BoardAxis::x, "3.5", true},  {BoardAxis::x, "-14", true},   {BoardAxis::x, "14.1", false},
      {BoardAxis::x, "3.", false},  {BoardAxis::x, "-", false},    {BoardAxis::x, "abc", false},
      {BoardAxis::x, "1e9", false}, {BoardAxis::x, "-0", true},    {BoardAxis::z, "-3", true},
      {BoardAxis::z, "-7", true},   {BoardAxis::z, "-7.5", false},  // beyond half the board size
      {BoardAxis::z, "1", false},   // closer to the back board (z 2) than board_depth
      {BoardAxis::z, "0.5", true},  // exactly board_depth in front
  };
  for (const Case& c : cases) {
    BoardFixture f;
    PartEdit e = f.Edit(kPartFrontBoard);
    const StandParams before = f.params;
    EXPECT_EQ(TypeBoardPosition(e, c.axis, c.text), c.stored) << c.text;
    EXPECT_EQ(f.unsaved, c.stored) << c.text;
    if (!c.stored) {
      EXPECT_EQ(std::memcmp(&before, &f.params, sizeof before), 0) << c.text;
    }
    if (c.stored) {
      float v = c.axis == BoardAxis::x ? f.params.board_pos_x[0] : f.params.board_pos_z[0];
      EXPECT_FLOAT_EQ(v, static_cast<float>(*ParseTypedNumber(c.text))) << c.text;
    }
  }
}

TEST(TypeBoardPosition, ABackBoardStaysBehindTheFront) {
  BoardFixture f;  // front at z -2
  PartEdit e = f.Edit(kPartBackBoard);
  EXPECT_FALSE(TypeBoardPosition(e, BoardAxis::z, "-1"));
  EXPECT_TRUE(TypeBoardPosition(e, BoardAxis::z, "-0.5"));
  EXPECT_FLOAT_EQ(f.params.board_pos_z[1], -0.5f);
}

TEST(ResetBoardPosition, PutsTheBoardAtTheCataloguePositionAfterOk) {
  for (int board : {0, 1}) {
    BoardFixture f;
    f.params.board_pos_x[board] = 3;
    f.params.board_pos_z[board] = 0;
    PartEdit e = f.Edit(board);
    FakeHost host;
    host.answers = {MessageAnswer::cancel};
    EXPECT_FALSE(ResetBoardPosition(e, host));
    EXPECT_EQ(f.params.board_pos_x[board], 3);
    EXPECT_FALSE(f.unsaved);
    EXPECT_TRUE(ResetBoardPosition(e, host));
    EXPECT_EQ(host.messages, (std::vector<int>{msg::kAskResetPartPosition, msg::kAskResetPartPosition}));
    EXPECT_FLOAT_EQ(f.params.board_pos_x[board], 0.5f);
    EXPECT_FLOAT_EQ(f.params.board_pos_z[board], board == 0 ? -2.0f : 2.0f);
    EXPECT_TRUE(f.unsaved);
    EXPECT_EQ(f.hooks.rebuilt, std::vector<int>{board});
  }
}

TEST(SetBoardFlags, ReplacesTheWholeByteAndRetracesABoardWithOutlines) {
  BoardFixture f;
  f.params.board_flags[1] = 1;  // a stray bit is dropped
  f.hooks.outlines[1] = true;
  PartEdit e = f.Edit(kPartBackBoard);
  SetBoardFlags(e, true, false);
  EXPECT_EQ(f.params.board_flags[1], kBoardReversed);
  SetBoardFlags(e, true, true);
  EXPECT_EQ(f.params.board_flags[1], kBoardReversed | kBoardOutside);
  SetBoardFlags(e, false, true);
  EXPECT_EQ(f.params.board_flags[1], kBoardOutside);
  EXPECT_EQ(f.params.board_flags[0], 0);
  EXPECT_EQ(f.hooks.textures_refreshed, (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(f.unsaved);

  PartEdit front = f.Edit(kPartFrontBoard);  // no outlines: no retrace, still rebuilt
  SetBoardFlags(front, false, true);
  EXPECT_EQ(f.hooks.textures_refreshed.size(), 3u);
  EXPECT_EQ(f.hooks.rebuilt.back(), 0);
}

}  // namespace
