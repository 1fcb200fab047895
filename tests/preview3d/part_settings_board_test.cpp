/*
 * Checks how a design board's place and flags are changed: a tenth at a time, by typed text, and
 * by going back to the catalogue position. Each test builds a stand, takes a PartEdit for one part
 * from it, calls the function under test, and then looks at the record, often also at the unsaved
 * mark and the hook calls. The PartEdit points into the fixture, so a field set directly between
 * two calls is seen by the second one. Index 0 is the front board, which starts at negative z, and
 * index 1 the back board.
 */
#include "preview3d/part_settings_board.h"

#include <gtest/gtest.h>

#include "preview3d/part_settings_fixture.h"
#include "preview3d/part_settings_number.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"

namespace {

// Boards 14 cm wide and 1.5 cm thick, 2 cm in front of and behind the pillar.
struct BoardFixture : PartSettingsFixture {
  // The one pos_z serves both boards with opposite signs, so 2 puts the front board at -2 and the
  // back board at 2; pos_x goes to both unchanged.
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
  // A new fixture for each case keeps the steps from adding up: after the left step to 0.4, a
  // right step on the same stand would end at 0.5 and not at 0.6.
  for (const Case& c : cases) {
    BoardFixture f;
    PartEdit e = f.Edit(kPartBackBoard);
    MoveBoard(e, c.direction);
    EXPECT_FLOAT_EQ(f.params.board_pos_x[1], c.x);
    EXPECT_FLOAT_EQ(f.params.board_pos_z[1], c.z);
    EXPECT_FLOAT_EQ(f.params.board_pos_z[0], -2.0f);  // the other board stays
    EXPECT_TRUE(f.unsaved);
    // A single entry shows that one step costs one rebuild, and that it is asked for the moved
    // board alone.
    EXPECT_EQ(f.hooks.rebuilt, std::vector<int>{1});
  }
}

TEST(MoveBoard, StopsAtTheLimits) {
  BoardFixture f;
  // Sideways a board may go as far as its full size, 14 cm, but in depth only half of that, 7 cm.
  // The values start exactly on a limit, so a refused step must leave them untouched, hence the
  // exact comparison.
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
  // A step up would put the front board at -0.65, only 1.4 from the back board where board_depth
  // asks for 1.5, so nothing moves. The same holds for the back board stepping down. Moving apart
  // stays possible: -0.75 - 0.1 = -0.85.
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
    // The whole record is compared, since a part number wrongly used as a board index could write
    // into some unrelated field.
    EXPECT_EQ(std::memcmp(&before, &f.params, sizeof before), 0);
    EXPECT_FALSE(f.unsaved);
    EXPECT_TRUE(f.hooks.rebuilt.empty());
  }
}

TEST(TypeBoardPosition, StoresSensiblePositionsRefusesTheRestAndWaitsForUnfinishedOnes) {
  const EntryVerdict stored = EntryVerdict::stored, unfinished = EntryVerdict::unfinished,
                     refused = EntryVerdict::refused;
  // For the front board x runs from -14 to 14 and z from -7 to 2 - 1.5 = 0.5, with both ends
  // included.
  struct Case {
    BoardAxis axis;
    const char* text;
    EntryVerdict verdict;
  } cases[] = {
      {BoardAxis::x, "3.5", stored},    {BoardAxis::x, "-14", stored},     {BoardAxis::x, "14.1", refused},
      {BoardAxis::x, "3.", unfinished}, {BoardAxis::x, "-", unfinished},   {BoardAxis::x, "abc", refused},
      {BoardAxis::x, "1e9", refused},   {BoardAxis::x, "-0", stored},      {BoardAxis::z, "-3", stored},
      {BoardAxis::z, "-7", stored},     {BoardAxis::z, "-7.5", refused},  // beyond half the board size
      {BoardAxis::z, "1", refused},     // closer to the back board (z 2) than board_depth
      {BoardAxis::z, "0.5", stored},    // exactly board_depth in front
  };
  for (const Case& c : cases) {
    BoardFixture f;
    PartEdit e = f.Edit(kPartFrontBoard);
    const StandParams before = f.params;
    // The trail starts from the value in the record. A refused text then puts back what is already
    // there, which is why the record stays equal and the unsaved mark stays clear.
    TypedTrail trail = TrailFrom(c.axis == BoardAxis::x ? before.board_pos_x[0] : before.board_pos_z[0]);
    EXPECT_EQ(TypeBoardPosition(e, c.axis, c.text, trail).verdict, c.verdict) << c.text;
    EXPECT_EQ(f.unsaved, c.verdict == stored) << c.text;
    if (c.verdict != stored) {
      EXPECT_EQ(std::memcmp(&before, &f.params, sizeof before), 0) << c.text;
    } else {
      float v = c.axis == BoardAxis::x ? f.params.board_pos_x[0] : f.params.board_pos_z[0];
      // The parsed value may be dereferenced without a check because only stored texts get here,
      // and those are complete numbers.
      EXPECT_FLOAT_EQ(v, static_cast<float>(*ParseTypedNumber(c.text))) << c.text;
    }
  }
}

TEST(TypeBoardPosition, ABackBoardStaysBehindTheFront) {
  BoardFixture f;  // front at z -2
  // The back board's lower limit is the front's z plus board_depth: -2 + 1.5 = -0.5. So -1 is too
  // close and -0.5 is just far enough.
  PartEdit e = f.Edit(kPartBackBoard);
  TypedTrail trail = TrailFrom(2.0f);
  EXPECT_EQ(TypeBoardPosition(e, BoardAxis::z, "-1", trail).verdict, EntryVerdict::refused);
  EXPECT_EQ(TypeBoardPosition(e, BoardAxis::z, "-0.5", trail).verdict, EntryVerdict::stored);
  EXPECT_FLOAT_EQ(f.params.board_pos_z[1], -0.5f);
}

// "20" is typed as "2", then "20": the "2" on the way must not stay in the record while the
// box shows the refused 20; what the box held before the 20 was begun comes back.
TEST(TypeBoardPosition, ARefusedTextPutsBackWhatTheBoxHeldBeforeIt) {
  BoardFixture f;
  f.params.board_pos_x[0] = 1.0f;
  PartEdit e = f.Edit(kPartFrontBoard);
  // One trail has to go through all the calls for a box. A new one begun before the "20" would
  // start from 2.0 and could no longer give back the 1.0.
  TypedTrail trail = TrailFrom(1.0f);
  EXPECT_EQ(TypeBoardPosition(e, BoardAxis::x, "2", trail).verdict, EntryVerdict::stored);
  EXPECT_FLOAT_EQ(f.params.board_pos_x[0], 2.0f);
  const TypedEntry twenty = TypeBoardPosition(e, BoardAxis::x, "20", trail);
  EXPECT_EQ(twenty.verdict, EntryVerdict::refused);
  EXPECT_FLOAT_EQ(f.params.board_pos_x[0], 1.0f);
  EXPECT_EQ(f.hooks.rebuilt, (std::vector<int>{0, 0}));  // the preview follows both times
  EXPECT_FLOAT_EQ(twenty.range.min, -14.0f);
  EXPECT_FLOAT_EQ(twenty.range.max, 14.0f);
  EXPECT_EQ(RefusalMessage("X", twenty.range), "X には -14.0 から 14.0 までの数を入力してください。");
  // 3.5 typed and taken, then replaced by 35: the 3.5 stays, the "3" of the 35 goes.
  for (const char* text : {"3", "3.", "3.5", "", "3", "35"}) TypeBoardPosition(e, BoardAxis::x, text, trail);
  // "3" is a beginning of "35" and is dropped as a step on the way, but "3.5" is not, so it is the
  // newest value left to put back.
  EXPECT_FLOAT_EQ(f.params.board_pos_x[0], 3.5f);
}

TEST(BoardPositionRange, ZKeepsTheGapToTheOtherBoard) {
  BoardFixture f;  // boards at z -2 and +2, board_depth 1.5, board_size 14
  struct Case {
    int board;
    BoardAxis axis;
    float min, max;
  } cases[] = {
      {kPartFrontBoard, BoardAxis::x, -14.0f, 14.0f},
      {kPartFrontBoard, BoardAxis::z, -7.0f, 0.5f},
      {kPartBackBoard, BoardAxis::z, -0.5f, 7.0f},
  };
  for (const Case& c : cases) {
    // The outer ends come from board_size, 14 for x and 14 / 2 = 7 for z. The inner z ends come
    // from the other board: 2 - 1.5 = 0.5 for the front, -2 + 1.5 = -0.5 for the back.
    const NumberRange r = BoardPositionRange(f.params, c.board, c.axis);
    EXPECT_FLOAT_EQ(r.min, c.min) << c.board;
    EXPECT_FLOAT_EQ(r.max, c.max) << c.board;
  }
  // A back board far at the front leaves the front board no place at all.
  f.params.board_pos_z[1] = -6.5f;
  // The front board's upper end is now -6.5 - 1.5 = -8, below its lower end of -7. An empty range
  // is told by min being greater than max, so callers must not expect them in order.
  const NumberRange none = BoardPositionRange(f.params, kPartFrontBoard, BoardAxis::z);
  EXPECT_GT(none.min, none.max);
  PartEdit e = f.Edit(kPartFrontBoard);
  TypedTrail trail = TrailFrom(-2.0f);
  // Even -7, otherwise the front board's own limit, is refused, and the message names no range
  // because there is none to offer.
  EXPECT_EQ(TypeBoardPosition(e, BoardAxis::z, "-7", trail).verdict, EntryVerdict::refused);
  EXPECT_EQ(RefusalMessage("Z", none), "Z は今の値から変えられません。");
}

// The record's 1.8 - 1.3 is not exactly 0.5 in a float: the 0.5 the pupil reads as the limit
// must still be taken, and stored no further than the gap allows.
TEST(TypeBoardPosition, ALimitAFloatCannotHoldTakesTheNumberShownForIt) {
  PartSettingsFixture f("[board]\npos_z=1.8\n");
  f.params.board_depth = 1.3f;
  PartEdit e = f.Edit(kPartFrontBoard);
  TypedTrail trail = TrailFrom(-1.8f);
  const TypedEntry entry = TypeBoardPosition(e, BoardAxis::z, "0.5", trail);
  EXPECT_EQ(entry.verdict, EntryVerdict::stored);
  // The gap is tested on the fields themselves with EXPECT_LE; a comparison with a tolerance would
  // also pass a value slightly beyond the limit.
  EXPECT_LE(f.params.board_pos_z[0], f.params.board_pos_z[1] - f.params.board_depth);
  EXPECT_EQ(FormatOneDecimal(f.params.board_pos_z[0]), "0.5");
}

TEST(ResetBoardPosition, PutsTheBoardAtTheCataloguePositionAfterOk) {
  for (int board : {0, 1}) {
    BoardFixture f;
    f.params.board_pos_x[board] = 3;
    f.params.board_pos_z[board] = 0;
    PartEdit e = f.Edit(board);
    FakeHost host;
    // Only the first question has a queued answer, the cancel. The second call gets what the fake
    // host answers once the queue is used up, and that has to confirm.
    host.answers = {MessageAnswer::cancel};
    EXPECT_FALSE(ResetBoardPosition(e, host));
    EXPECT_EQ(f.params.board_pos_x[board], 3);
    EXPECT_FALSE(f.unsaved);
    EXPECT_TRUE(ResetBoardPosition(e, host));
    EXPECT_EQ(host.messages, (std::vector<int>{msg::kAskResetPartPosition, msg::kAskResetPartPosition}));
    EXPECT_FLOAT_EQ(f.params.board_pos_x[board], 0.5f);
    EXPECT_FLOAT_EQ(f.params.board_pos_z[board], board == 0 ? -2.0f : 2.0f);
    EXPECT_TRUE(f.unsaved);
    // One entry after two calls: the cancelled reset asked for no rebuild.
    EXPECT_EQ(f.hooks.rebuilt, std::vector<int>{board});
  }
}

TEST(SetBoardFlags, ReplacesTheWholeByteAndRetracesABoardWithOutlines) {
  BoardFixture f;
  f.params.board_flags[1] = 1;  // a stray bit is dropped
  f.hooks.outlines[1] = true;
  PartEdit e = f.Edit(kPartBackBoard);
  SetBoardFlags(e, true, false);
  // Equality with the one flag, not a test of its bit, is what proves that the stray 1 has gone.
  EXPECT_EQ(f.params.board_flags[1], kBoardReversed);
  SetBoardFlags(e, true, true);
  EXPECT_EQ(f.params.board_flags[1], kBoardReversed | kBoardOutside);
  SetBoardFlags(e, false, true);
  EXPECT_EQ(f.params.board_flags[1], kBoardOutside);
  EXPECT_EQ(f.params.board_flags[0], 0);
  // A change of flags goes through RefreshBoardTextures, once for each call, and not through
  // BuildBoardTexture, which a change of grain uses.
  EXPECT_EQ(f.hooks.textures_refreshed, (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(f.unsaved);

  PartEdit front = f.Edit(kPartFrontBoard);  // no outlines: no retrace, still rebuilt
  SetBoardFlags(front, false, true);
  EXPECT_EQ(f.hooks.textures_refreshed.size(), 3u);
  EXPECT_EQ(f.hooks.rebuilt.back(), 0);
}

}  // namespace
