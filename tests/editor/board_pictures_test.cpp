/*
 * Checks how the pictures of the two boards are created, read from their design files, written
 * back and compared with those files. Files are placed next to the work file as work_1.bmp for the
 * front and work_2.bmp for the back, and what LoadBoard finds there decides whether a board comes
 * from its own file, from the front's file or as a blank 512 x 512 picture. The board size and the
 * palette are held once in the state, not per board, so the order of loads matters in several
 * tests. The last test covers the small screw picture on its own.
 */
#include "editor/board_pictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "editor/screw_picture.h"
#include "files/raster_library.h"
#include "raster/blit.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

namespace {

// Picture words carry 0xFF in the top byte, while colour table and palette entries leave it zero;
// comparisons of whole words therefore include that byte.
constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

// Also true for a picture without pixels, so the tests check the width as well.
bool AllPixels(const Surface& s, uint32_t word) {
  return std::all_of(s.pixels.begin(), s.pixels.end(), [&](uint32_t p) { return p == word; });
}

// A board picture with a black diagonal, written as its design file.
Surface Diagonal(int w, int h, int offset) {
  Surface s;
  CreateSurface(s, nullptr, w, h);
  // The black pixel of a row wraps round at the width: with w = 24 and offset 5, row 20 has it at
  // x = 25 % 24 = 1. Different offsets below w put it elsewhere in each row, so such pictures
  // differ throughout.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.pixels[y * w + x] = (x == (y + offset) % w) ? kBlack : kWhite;
  return s;
}
// ASSERT_TRUE leaves only this helper when the write fails; the calling test records the failure
// but runs on.
void WriteDesign(const std::filesystem::path& p, const Surface& s) {
  // Entry 0 stays zero, which is black, so the one-bit file has black at index 0 and white at
  // index 1.
  ColourTable bw{};
  bw[1] = 0xFFFFFF;
  ASSERT_TRUE(WriteRasterFile(p, 1, s, s.width, s.height, bw));
}

struct BoardFixture : ::testing::Test {
  TempDir dir;
  BoardState state;
  StandParams params = ShippedStand(1);
  WorkFileState work;
  FakeHost host;
  void SetUp() override {
    InitBoardState(state);
    work.work_file_path = dir / "work.idd";
    work.temp_folder = dir / "tmp";
  }
};

TEST_F(BoardFixture, StartsWithBlackAndWhiteFirstInThePalette) {
  EXPECT_TRUE(state.board_palette.exists);
  EXPECT_EQ(state.board_palette.entries[0], 0x000000u);
  EXPECT_EQ(state.board_palette.entries[1], 0xFFFFFFu);
  EXPECT_EQ(state.board_width, 0);
}

TEST_F(BoardFixture, NewBoardsAreWhite512AndForgetTheirOutlines) {
  BoardOutlines outlines;
  // The counts and the width of 20 are stale values set on purpose, so that the checks below fail
  // if NewBoards leaves them alone.
  outlines.lists[0].count = 3;
  outlines.lists[1].count = 1;
  state.board_width = 20;
  NewBoards(state, outlines);
  EXPECT_EQ(state.board_width, 512);
  EXPECT_EQ(state.board_height, 512);
  for (const Surface& b : state.board_pictures) {
    EXPECT_EQ(b.width, 512);
    EXPECT_TRUE(AllPixels(b, kWhite));
    EXPECT_TRUE(b.has_palette);
  }
  EXPECT_EQ(outlines.lists[0].count, 0);
  EXPECT_EQ(outlines.lists[1].count, 0);
}

TEST_F(BoardFixture, LoadBoardReadsTheDesignFilesAtTheirSize) {
  // Unequal sides show up a swap of width and height, and a width of 24 takes 3 bytes per row,
  // which the bitmap format pads to 4, so the row padding is exercised too.
  const Surface front = Diagonal(24, 10, 0), back = Diagonal(24, 10, 5);
  WriteDesign(dir / "work_1.bmp", front);
  WriteDesign(dir / "work_2.bmp", back);
  params.design_count = 2;
  EXPECT_EQ(LoadBoard(state, params, work, 0), BoardSource::own_file);
  EXPECT_EQ(LoadBoard(state, params, work, 1), BoardSource::own_file);
  EXPECT_EQ(state.board_width, 24);
  EXPECT_EQ(state.board_height, 10);
  EXPECT_EQ(state.board_pictures[0].pixels, front.pixels);
  EXPECT_EQ(state.board_pictures[1].pixels, back.pixels);
  EXPECT_EQ(state.tables.last_image_depth, 1);
  EXPECT_EQ(state.screw_picture.width, kScrewPictureSide);
}

TEST_F(BoardFixture, BothBoardsSeeThePaletteTheLastReadBuilt) {
  // A design file whose table puts dark blue at index 0.
  Surface back;
  CreateSurface(back, nullptr, 8, 8);
  for (uint32_t& p : back.pixels) p = 0xFF000040u;
  ColourTable table{};
  table[0] = 0x000040;
  table[1] = 0xFFFFFF;
  ASSERT_TRUE(WriteRasterFile(dir / "work_2.bmp", 1, back, 8, 8, table));
  params.design_count = 2;
  // Board 0 has no file and is loaded first. Its palette must still end up as the one built by the
  // later read of board 1, so the order of these two calls is the point of the test.
  LoadBoard(state, params, work, 0);
  LoadBoard(state, params, work, 1);
  EXPECT_EQ(state.board_palette.entries[0], 0x000040u);
  for (const Surface& b : state.board_pictures) {
    EXPECT_TRUE(b.has_palette);
    EXPECT_EQ(b.palette, state.board_palette.entries);
  }
}

TEST_F(BoardFixture, BackBoardFallsBackToTheFrontPictureOnlyForASharedDesign) {
  const Surface front = Diagonal(16, 16, 3);
  WriteDesign(dir / "work_1.bmp", front);
  const struct {
    int design_count;
    BoardSource source;
  } cases[] = {{0, BoardSource::front_file}, {1, BoardSource::front_file}, {2, BoardSource::blank}};
  // With a count of 0 or 1 the back shares the front's design and may take its file; with 2 it has
  // a design of its own, so a missing file gives a blank board instead of the wrong picture.
  for (const auto& c : cases) {
    params.design_count = static_cast<uint8_t>(c.design_count);
    ASSERT_EQ(LoadBoard(state, params, work, 0), BoardSource::own_file);
    EXPECT_EQ(LoadBoard(state, params, work, 1), c.source) << c.design_count;
    if (c.source == BoardSource::front_file) {
      EXPECT_EQ(state.board_pictures[1].pixels, front.pixels);
      EXPECT_EQ(state.board_width, 16);
    } else {
      EXPECT_EQ(state.board_pictures[1].width, 512);
      EXPECT_TRUE(AllPixels(state.board_pictures[1], kWhite));
      // The front was loaded at 16 pixels just before, but the shared size follows the last load.
      EXPECT_EQ(state.board_width, 512);
    }
  }
}

TEST_F(BoardFixture, MissingOrBrokenFilesGiveWhite512BoardsSilently) {
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // LoadBoard reads it.
  std::ofstream(dir / "work_2.bmp") << "not a picture";
  for (int n : {0, 1}) EXPECT_EQ(LoadBoard(state, params, work, n), BoardSource::blank);
  for (const Surface& b : state.board_pictures) {
    EXPECT_EQ(b.width, 512);
    EXPECT_EQ(b.height, 512);
    EXPECT_TRUE(AllPixels(b, kWhite));
  }
  EXPECT_EQ(state.board_width, 512);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(BoardFixture, SavedBoardIsAOneBitFileThatLoadsBackTheSame) {
  state.board_pictures[1] = Diagonal(512, 512, 7);
  state.board_width = state.board_height = 512;
  ASSERT_TRUE(SaveBoard(state, work, 1, host));
  EXPECT_TRUE(work.unsaved_changes);
  // 62 bytes of headers are 14 for the file, 40 for the picture and 2 x 4 for the colours. A row
  // of 512 one-bit pixels takes 64 bytes, already a multiple of 4, so the file has 62 + 32768 =
  // 32830 bytes.
  EXPECT_EQ(std::filesystem::file_size(dir / "work_2.bmp"), 62u + 64 * 512);
  // Copied after the save, so the reload is compared with what SaveBoard left in memory.
  const Surface saved = state.board_pictures[1];
  params.design_count = 2;
  ASSERT_EQ(LoadBoard(state, params, work, 1), BoardSource::own_file);
  EXPECT_EQ(state.board_pictures[1].pixels, saved.pixels);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(BoardFixture, FailedSaveShowsItsMessageAndChangesNothing) {
  state.board_pictures[0] = Diagonal(8, 8, 1);
  state.board_width = state.board_height = 8;
  // The folder does not exist, so the design file next to this work file cannot be created.
  work.work_file_path = dir / "missing folder" / "work.idd";
  const Surface before = state.board_pictures[0];
  EXPECT_FALSE(SaveBoard(state, work, 0, host));
  EXPECT_EQ(host.messages, std::vector<int>{msg::kCannotWriteDesignImage});
  EXPECT_FALSE(work.unsaved_changes);
  EXPECT_EQ(state.board_pictures[0].pixels, before.pixels);
}

TEST_F(BoardFixture, SaveOrDiscardFollowsTheAnswer) {
  const Surface on_disk = Diagonal(16, 16, 0), edited = Diagonal(16, 16, 9);
  WriteDesign(dir / "work_1.bmp", on_disk);
  for (MessageAnswer answer : {MessageAnswer::yes, MessageAnswer::no, MessageAnswer::cancel}) {
    // The yes round overwrites this file with the edits, so each round has to put the original
    // back. Without work_2.bmp the back board depends on the front's file.
    WriteDesign(dir / "work_1.bmp", on_disk);
    std::filesystem::remove(dir / "work_2.bmp");
    state.board_pictures[0] = edited;
    state.board_pictures[1] = edited;
    state.board_width = state.board_height = 16;
    work.unsaved_changes = false;
    host.messages.clear();
    host.answers = {answer};
    BoardDecision d = SaveOrDiscardBoard(state, params, work, 0, host);
    EXPECT_EQ(host.messages, std::vector<int>{msg::kAskKeepDesignChanges});
    switch (answer) {
      case MessageAnswer::yes:  // the edits are written
        EXPECT_TRUE(d.go_on);
        EXPECT_TRUE(d.changed.boards[0]);
        EXPECT_FALSE(d.changed.boards[1]);
        EXPECT_TRUE(work.unsaved_changes);
        // The picture in memory already equals the edits; only reading it again shows that they
        // reached the file.
        LoadBoard(state, params, work, 0);
        EXPECT_EQ(state.board_pictures[0].pixels, edited.pixels);
        break;
      case MessageAnswer::no:  // the edits are dropped; the shared back board follows the front
        EXPECT_TRUE(d.go_on);
        EXPECT_TRUE(d.changed.boards[0]);
        EXPECT_TRUE(d.changed.boards[1]);
        EXPECT_TRUE(work.unsaved_changes);
        EXPECT_EQ(state.board_pictures[0].pixels, on_disk.pixels);
        EXPECT_EQ(state.board_pictures[1].pixels, on_disk.pixels);
        break;
      default:
        EXPECT_FALSE(d.go_on);
        EXPECT_FALSE(d.changed.any());
        EXPECT_FALSE(work.unsaved_changes);
        EXPECT_EQ(state.board_pictures[0].pixels, edited.pixels);
        break;
    }
  }
}

// What a recovery copy keeps of a board: the file SaveBoard would write, and whether the
// board in memory holds an edit its file does not.
TEST_F(BoardFixture, BoardFileIsTheFileSaveBoardWrites) {
  state.board_pictures[0] = Diagonal(512, 512, 4);
  state.board_width = state.board_height = 512;
  // Taken from memory before anything is saved, so the bytes cannot have been read back from the
  // file they are compared with.
  const std::vector<uint8_t> bytes = BoardFile(state, 0);
  ASSERT_TRUE(SaveBoard(state, work, 0, host));
  std::ifstream in(dir / "work_1.bmp", std::ios::binary);
  const std::vector<uint8_t> saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, saved);
  // A board without a picture gives no bytes at all, not a file of headers alone.
  state.board_pictures[1] = Surface{};
  EXPECT_TRUE(BoardFile(state, 1).empty());
}

TEST_F(BoardFixture, BoardDiffersFromFileOnlyWhileAnEditIsNotInTheFile) {
  BoardOutlines outlines;
  params.design_count = 2;
  // A new work: no files, blank boards.
  NewBoards(state, outlines);
  // Without a file the comparison is with the blank board that a load would give, so an untouched
  // new board does not count as edited.
  EXPECT_FALSE(BoardDiffersFromFile(state, params, work, 0));
  state.board_pictures[0].pixels[100] = kBlack;  // drawn on
  EXPECT_TRUE(BoardDiffersFromFile(state, params, work, 0));
  EXPECT_FALSE(BoardDiffersFromFile(state, params, work, 1));
  ASSERT_TRUE(SaveBoard(state, work, 0, host));
  EXPECT_FALSE(BoardDiffersFromFile(state, params, work, 0));
  // Loaded from its file and unchanged; then the file is replaced behind its back.
  WriteDesign(dir / "work_2.bmp", Diagonal(24, 10, 2));
  LoadBoard(state, params, work, 1);
  EXPECT_FALSE(BoardDiffersFromFile(state, params, work, 1));
  // Memory still holds the picture with offset 2 while the file now has offset 3; the contents are
  // compared, not just whether the board was drawn on.
  WriteDesign(dir / "work_2.bmp", Diagonal(24, 10, 3));
  EXPECT_TRUE(BoardDiffersFromFile(state, params, work, 1));
  // A back board that shares the front's design compares with the front's file.
  params.design_count = 1;
  // With its own file gone and one design, the back is loaded from the front's saved file and must
  // be compared with that same file.
  std::filesystem::remove(dir / "work_2.bmp");
  LoadBoard(state, params, work, 1);
  EXPECT_FALSE(BoardDiffersFromFile(state, params, work, 1));
}

TEST(ScrewPicture, IsAnUpwardPointingYellowScrewOnCanvasGray) {
  Surface screw;
  ASSERT_TRUE(MakeScrewPicture(screw));
  ASSERT_EQ(screw.width, 13);
  ASSERT_EQ(screw.height, 13);
  // Drops the top byte, so only the colour is compared.
  auto at = [&](int x, int y) { return screw.pixels[y * 13 + x] & 0xFFFFFF; };
  for (auto [x, y] : {std::pair{0, 0}, {12, 0}, {0, 12}, {12, 12}}) EXPECT_EQ(at(x, y), 0x808080u);
  EXPECT_EQ(at(6, 0), 0u);  // the tip, outlined black, at the top centre
  // Counts the pixels of a row that are not canvas gray, outline and fill alike, as a measure of
  // the screw's width there.
  auto inked = [&](int y) {
    int n = 0;
    for (int x = 0; x < 13; ++x) n += at(x, y) != 0x808080u;
    return n;
  };
  EXPECT_LT(inked(0), inked(12));  // narrow at the top, the head at the bottom
  int yellow = 0;
  for (uint32_t p : screw.pixels) yellow += (p & 0xFFFFFF) == 0xFFFF00u;
  EXPECT_GT(yellow, 10);
}

}  // namespace
