// Importing pictures: board replacement, floating outlines, the conversion dialog, the
// frame's scaling, padding to a multiple of 4, the clipboard and refused pictures.

#include "editor/picture_import.h"

#include <gtest/gtest.h>

#include <fstream>

#include "editor/clipboard_picture.h"
#include "editor/editor_commands.h"
#include "editor/monochrome.h"
#include "editor/selection.h"
#include "editor/undo.h"
#include "editor_fixture.h"
#include "files/costly_pictures.h"
#include "files/raster_library.h"
#include "model/string_table.h"
#include "raster/shapes.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"
#include "test_support/temp_dir.h"

namespace {

// Drives picture import against an in-memory board and a scripted host. Most tests draw a picture
// in code, write it to a temporary folder or pack it for the fake clipboard, then open, place or
// paste it. They then compare three things: the board's pixels, the selection's state and frame,
// and what the host recorded (messages, texts, dialog runs). The board stays untouched while a
// picture floats, so many tests check for zero black pixels first and look at the outlines only
// after a commit. The frame and padding helpers and the threshold control are tested on their own,
// without a board.
ColourTable BlackWhite() {
  ColourTable t{};
  t[0] = 0x000000;
  t[1] = 0xFFFFFF;
  return t;
}

// A white picture with a black ring (a closed outline) in the middle.
Surface RingPicture(int32_t w, int32_t h, COLORREF ring = RGB(0, 0, 0)) {
  Surface s;
  CreateSurface(s, nullptr, w, h);
  // The whole surface is filled first because the rectangle below uses a null brush and draws only
  // its border, so the inside keeps this white.
  for (auto& px : s.pixels) px = PixelWord(RGB(255, 255, 255));
  // The ring runs from one quarter to three quarters of each side. In a 512 x 512 picture that is
  // 128 to 384, and in a 300 x 200 one 75 to 225 across and 50 to 150 down. Tests that probe
  // single pixels rely on these positions.
  Rectangle(s, SolidPen(3, ring), kNullBrush, w / 4, h / 4, 3 * w / 4, 3 * h / 4);
  return s;
}

// Saves a surface at the given depth and hands back its path. The black and white table is passed
// at every depth, so a 1-bit picture in other colours has to call WriteRasterFile with its own
// table.
std::filesystem::path Write(const TempDir& dir, const std::string& name, const Surface& s, int bits) {
  std::filesystem::path p = dir / name;
  // EXPECT and not ASSERT, because a fatal assertion can only return from a void function. A
  // failed write is reported by name and the test goes on.
  EXPECT_TRUE(WriteRasterFile(p, bits, s, s.width, s.height, BlackWhite())) << name;
  return p;
}

// A blank 512 x 512 board with everything an import needs. The context points at the tables and
// preview held in the same object, so a test can look at the preview after the call, and the
// fixture must outlive each use of its context. Loops build a new one per case so that no
// selection, undo step or recorded message carries over.
struct ImportFixture : EditorFixture {
  PictureTables tables;
  Surface preview;
  ImportContext context;
  FakeHost host;
  ImportFixture() : EditorFixture(512, 512) {
    context.board = ref;
    context.tables = &tables;
    context.preview = &preview;
  }
};

TEST(ImportFrame, LargePicturesAreShownScaledInto512) {
  // Expected values are the last column and row, not sizes: 300 x 200 fits and gives 299 and 199.
  // A 200 x 1000 picture is limited by its height, so its width becomes 200 * 512 / 1000 = 102 and
  // the last column 101. The widths in the table are multiples of 4, as padding leaves them.
  struct Case {
    int32_t w4, h;
    FrameSize expected;
  } cases[] = {{1000, 500, {511, 250}}, {300, 200, {299, 199}}, {512, 512, {511, 511}},
               {200, 1000, {101, 511}},  {516, 4, {511, 0}},     {1000, 1000, {511, 511}}};
  for (const Case& c : cases) {
    FrameSize f = ImportFrame(c.w4, c.h);
    EXPECT_EQ(f.right, c.expected.right) << c.w4 << "x" << c.h;
    EXPECT_EQ(f.bottom, c.expected.bottom) << c.w4 << "x" << c.h;
  }
}

// The width is rounded up to the next multiple of 4, here 5 to 8, while the height stays. The old
// pixels keep their places on the left and the added columns 5 to 7 are black.
TEST(ImportPadding, FivePixelsWideGetsThreeBlackColumns) {
  Surface s;
  CreateSurface(s, nullptr, 5, 3);
  for (auto& px : s.pixels) px = PixelWord(RGB(255, 255, 255));
  Surface padded;
  PadToWidth4(s, padded);
  // The size checks are fatal because the loops below read up to column 7 and row 2.
  ASSERT_EQ(padded.width, 8);
  ASSERT_EQ(padded.height, 3);
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(GetPixel(padded, x, y), RGB(255, 255, 255));
    for (int32_t x = 5; x < 8; ++x) EXPECT_EQ(GetPixel(padded, x, y), RGB(0, 0, 0));
  }
}

TEST(PlacePicture, ABoardSizedBlackAndWhiteSampleReplacesTheBoard) {
  TempDir dir;
  ImportFixture f;
  Surface design = RingPicture(512, 512);
  auto path = Write(dir, "sample.bmp", design, 1);
  // The host answers the file request from this list; with nothing in it the request counts as
  // cancelled.
  f.host.files.push_back(path);
  ASSERT_TRUE(OpenPicture(f.editor, f.context, f.host, dir.path(), true));
  ASSERT_EQ(f.host.file_requests.size(), 1u);
  EXPECT_EQ(f.host.file_requests[0].initial, dir.path());
  // The pixels are compared word for word, so a 1-bit black and white design must arrive without
  // scaling, shifting or recolouring.
  EXPECT_EQ(f.board.pixels, design.pixels);
  EXPECT_EQ(f.host.monochrome_runs, 0);
  EXPECT_EQ(f.editor.selection.state, kSelectionNone);
  ASSERT_TRUE(UndoStep(f.editor.undo, f.ref)) << "the replaced board can be undone";
  EXPECT_EQ(f.CountBlack(), 0);
}

// A design that would replace a drawing asks first; a blank board is replaced at once.
TEST(PlacePicture, ReplacingADrawnBoardAsksFirst) {
  // The first case queues "no" on a blank board and still expects the replacement: the question
  // must not be asked at all, which the empty message list confirms.
  struct Case {
    bool drawn;
    MessageAnswer answer;
    bool replaced;
  } cases[] = {{false, MessageAnswer::no, true},
               {true, MessageAnswer::yes, true},
               {true, MessageAnswer::no, false}};
  for (const Case& c : cases) {
    TempDir dir;
    ImportFixture f;
    // One black pixel is enough for the board to count as drawn.
    if (c.drawn) SetPixel(f.board, 7, 9, RGB(0, 0, 0));
    // Taken after the pixel is set and before the import, so a refused replacement can be compared
    // with the exact drawing.
    const std::vector<uint32_t> before = f.board.pixels;
    Surface design = RingPicture(512, 512);
    f.host.files.push_back(Write(dir, "sample.bmp", design, 1));
    f.host.answers = {c.answer};
    EXPECT_EQ(OpenPicture(f.editor, f.context, f.host, dir.path(), true), c.replaced) << c.drawn;
    EXPECT_EQ(f.host.messages,
              c.drawn ? std::vector<int>{msg::kAskReplaceDrawnDesign} : std::vector<int>{})
        << c.drawn;
    EXPECT_EQ(f.board.pixels == design.pixels, c.replaced) << c.drawn;
    if (!c.replaced) {
      EXPECT_EQ(f.board.pixels, before) << "the drawing stays";
    }
  }
}

TEST(PlacePicture, ABoardSizedTwoColourPictureReplacesTheBoardInBlackAndWhite) {
  // A 1-bit picture whose two colours are not black and white: the darker becomes the
  // black of the design, the lighter the white wood.
  TempDir dir;
  ImportFixture f;
  Surface design = RingPicture(512, 512, RGB(200, 0, 0));
  // Only the ground is recoloured; the ring keeps its red, so the picture holds exactly the two
  // colours of the table below.
  for (auto& px : design.pixels)
    if (PixelColour(px) == RGB(255, 255, 255)) px = PixelWord(RGB(255, 255, 0));
  // Table entries are written as 0xRRGGBB, so 0xC80000 is the ring's RGB(200, 0, 0). A COLORREF
  // keeps red in its low byte, so the two notations can't be swapped.
  ColourTable red_yellow{};
  red_yellow[0] = 0xC80000;
  red_yellow[1] = 0xFFFF00;
  auto path = dir / "red_yellow.bmp";
  ASSERT_TRUE(WriteRasterFile(path, 1, design, 512, 512, red_yellow));
  // Choosing the darker of the two colours matters here. The red has a luminance of about 60, so
  // the dialog's starting threshold of 19 would turn both red and yellow white and lose the ring.
  ASSERT_TRUE(PlacePicture(f.editor, f.context, f.host, path));
  // Column 128 is the ring's left side (512 / 4), and row 200 lies between its top at 128 and its
  // bottom at 384.
  EXPECT_TRUE(f.Black(128, 200)) << "the red ring";
  EXPECT_TRUE(f.White(256, 256)) << "the yellow ground";
  EXPECT_TRUE(f.White(5, 5));
  // Equal counts of red and black, with no third colour on the board, show that each ring pixel
  // turned black and nothing else did.
  int red = 0, others = 0;
  for (auto px : design.pixels) red += PixelColour(px) == RGB(200, 0, 0);
  for (auto px : f.board.pixels)
    others += PixelColour(px) != RGB(0, 0, 0) && PixelColour(px) != RGB(255, 255, 255);
  EXPECT_EQ(f.CountBlack(), red);
  EXPECT_EQ(others, 0);
}

TEST(PlacePicture, EachKindOfPictureFloatsWithOrWithoutTheDialog) {
  // Depth decides the dialog: the 1-bit rows expect none, the 24-bit rows one. The image width is
  // the padded one, so 101 becomes 104 and the last column 103. The picture keeps its own size
  // while only the frame shrinks: 256 x 1024 is shown 128 x 512, giving 127 and 511.
  struct Case {
    std::string name;
    int32_t w, h;
    int bits;
    int dialogs;
    int32_t image_width, right, bottom;
  } cases[] = {{"small.bmp", 300, 200, 1, 0, 300, 299, 199},
               {"wide.bmp", 1000, 500, 24, 1, 1000, 511, 250},
               {"photo.jpg", 300, 200, 24, 1, 300, 299, 199},
               {"tall.bmp", 256, 1024, 1, 0, 256, 127, 511},
               {"odd.bmp", 101, 60, 1, 0, 104, 103, 59}};
  for (const Case& c : cases) {
    TempDir dir;
    ImportFixture f;
    // Plays the user answering yes. The checks inside run only if the dialog opens, so the run
    // count below is what proves that it did or did not.
    f.host.monochrome_dialog = [&](MonochromeControl& control) {
      EXPECT_EQ(control.threshold(), 19);
      EXPECT_EQ(control.preview().width, 512) << "the canvas shows the board's preview meanwhile";
      EXPECT_EQ(control.preview().height, 512);
      return true;
    };
    auto path = Write(dir, c.name, RingPicture(c.w, c.h), c.bits);
    ASSERT_TRUE(PlacePicture(f.editor, f.context, f.host, path)) << c.name;
    const Selection& s = f.editor.selection;
    EXPECT_EQ(f.host.monochrome_runs, c.dialogs) << c.name;
    EXPECT_EQ(s.image_width, c.image_width) << c.name;
    EXPECT_EQ(s.image_height, c.h) << c.name;
    EXPECT_EQ(s.right, c.right) << c.name;
    EXPECT_EQ(s.bottom, c.bottom) << c.name;
    EXPECT_EQ(s.state, kSelectionOutside) << c.name;
    EXPECT_EQ(f.editor.tools.current_tool, kToolAreaSelect) << c.name;
    // A lower bound only, as this test is about the picture floating and not about how many
    // outlines the ring yields.
    EXPECT_GE(s.floating.list.count, 1) << c.name;
    EXPECT_TRUE(IsEmptySurface(f.preview)) << "the preview is gone after the dialog";
    EXPECT_EQ(f.CountBlack(), 0) << c.name << ": the board waits for the commit";
    EXPECT_TRUE(f.host.messages.empty()) << c.name;
  }
}

// What the monochrome dialog shows over the board is the board as the import leaves it once
// the floating picture is committed where it first appears, however large the picture.
TEST(PlacePicture, TheMonochromePreviewIsTheBoardAsTheImportLeavesIt) {
  // The first size is shown as it is; the other two must shrink to fit the board, where preview
  // and commit could round differently.
  struct Case {
    int32_t w, h;
  } cases[] = {{300, 200}, {1000, 500}, {4000, 3000}};
  for (const Case& c : cases) {
    TempDir dir;
    ImportFixture f;
    SetPixel(f.board, 500, 500, RGB(0, 0, 0));  // the drawing already there shows too
    Surface shown;
    f.host.monochrome_dialog = [&](MonochromeControl& control) {
      // The preview is copied while the dialog is open, since the import empties that surface once
      // the dialog closes.
      shown = control.preview();
      return true;
    };
    auto path = Write(dir, "photo.bmp", RingPicture(c.w, c.h), 24);
    ASSERT_TRUE(PlacePicture(f.editor, f.context, f.host, path)) << c.w;
    ASSERT_EQ(shown.width, 512);
    ASSERT_EQ(shown.height, 512);
    // The selection isn't moved first, so the outlines land where the import put them, the
    // position the preview has to match.
    CommitFloating(f.editor, f.ref);
    int32_t black = 0, differ = 0;
    for (int32_t y = 0; y < 512; ++y)
      for (int32_t x = 0; x < 512; ++x) {
        const bool b = GetPixel(f.board, x, y) == RGB(0, 0, 0);
        black += b;
        differ += b != (GetPixel(shown, x, y) == RGB(0, 0, 0));
      }
    // Without this, a blank preview and a blank board would agree and the comparison would prove
    // nothing.
    EXPECT_GT(black, 100) << c.w << ": the ring's outlines are on the board";
    EXPECT_EQ(GetPixel(shown, 500, 500), RGB(0, 0, 0)) << c.w;
    EXPECT_EQ(differ, 0) << c.w;
  }
}

// The floating picture is committed before the file request, so it stays on the board even though
// the request is cancelled. A pointer resting over the picture must not prevent that.
TEST(PlacePicture, OpeningAPictureCommitsTheFloatingOneEvenUnderThePointer) {
  ImportFixture f;
  Outline o;
  // The first point is repeated at the end to close the outline, so a square has five points.
  o.points = {{2, 2}, {20, 2}, {20, 20}, {2, 20}, {2, 2}};
  o.point_count = 5;
  Selection& s = f.editor.selection;
  s.floating.list.outlines[0] = o;
  s.floating.list.count = 1;
  // Picture and frame are both 24 pixels wide and high, so the outline is shown at its own size.
  // The origin (16, 16) is the board's corner on the canvas, which puts the outline's left side on
  // board column 2.
  s.image_width = s.image_height = 24;
  s.right = s.bottom = 23;
  s.origin = Point{16, 16};
  s.state = kSelectionOutside;
  f.editor.tools.current_tool = kToolAreaSelect;
  // A point inside the frame and clear of the corner handles, so the state becomes a move.
  f.Move(Point{25, 25});
  ASSERT_EQ(s.state, kSelectionMove);
  // Ctrl+U with the pointer over the picture, then the dialog cancelled.
  EXPECT_FALSE(OpenPicture(f.editor, f.context, f.host, {}, false));
  EXPECT_TRUE(f.Black(2, 10)) << "the floating picture reached the board";
  EXPECT_EQ(s.state, kSelectionNone) << "nothing is left behind that paste would wait for";
  EXPECT_EQ(f.editor.tools.current_tool, kToolNone);
}

TEST(PlacePicture, BadPicturesAreRefusedWithAMessageAndNothingChanges) {
  TempDir dir;
  // The right first two letters with text behind them, so recognising the signature alone isn't
  // enough to accept a file.
  std::ofstream(dir / "garbage.bmp", std::ios::binary) << "BM this is not a picture at all";
  // A 1-bit picture that claims 10000 x 10000 pixels: refused from its header.
  {
    // Only the headers are written: 14 bytes of file header, 40 of picture header and 8 for two
    // table entries make 62. There are no pixels behind them.
    std::vector<uint8_t> h(62, 0);
    // BMP fields are little-endian, so the lowest byte goes first.
    auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) h[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    h[0] = 'B';
    h[1] = 'M';
    // A row of 10000 one-bit pixels takes 1250 bytes, rounded up to 1252 because BMP rows end on a
    // multiple of 4.
    put32(2, 62 + 1252 * 10000);
    put32(10, 62);
    put32(14, 40);
    put32(18, 10000);
    put32(22, 10000);
    h[26] = 1;
    h[28] = 1;
    std::ofstream(dir / "huge.bmp", std::ios::binary).write(reinterpret_cast<char*>(h.data()), h.size());
  }
  for (std::string name : {"garbage.bmp", "huge.bmp", "missing.gif"}) {
    ImportFixture f;
    // A picture that floats switches to the area tool, so starting with the pen shows that a
    // refused one leaves the tool alone.
    f.editor.tools.current_tool = kToolPen;
    EXPECT_FALSE(PlacePicture(f.editor, f.context, f.host, dir / name)) << name;
    EXPECT_EQ(f.host.messages, std::vector<int>{msg::kCannotReadFile}) << name;
    EXPECT_EQ(f.editor.selection.state, kSelectionNone);
    EXPECT_EQ(f.editor.tools.current_tool, kToolPen);
    EXPECT_EQ(f.CountBlack(), 0);
  }
}

// The import's size limit is decided from the pictures' own sizes: a GIF image larger than
// its tiny screen, a JPEG frame behind a thousand markers; a size that cannot be found is
// refused too.
TEST(PlacePicture, PicturesTooLargeBehindSmallHeadersAreRefused) {
  TempDir dir;
  auto write = [&](const char* name, const std::vector<uint8_t>& b) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  };
  write("wide_image.gif", TinyGif(1, 1, 0, 0, 5000, 1));
  // The image is a single pixel placed far to the right, so its offset has to count towards the
  // size and not only its own width.
  write("far_image.gif", TinyGif(1, 1, 4096, 0, 1, 1));
  write("markers.jpg", MarkersBeforeFrame(5000, 30));
  std::vector<uint8_t> no_frame = MarkersBeforeFrame(5000, 30);
  // Cuts the data off among the markers, before the frame that holds the size.
  no_frame.resize(3000);
  write("no_frame.jpg", no_frame);
  for (const char* name : {"wide_image.gif", "far_image.gif", "markers.jpg", "no_frame.jpg"}) {
    ImportFixture f;
    EXPECT_FALSE(PlacePicture(f.editor, f.context, f.host, dir / name)) << name;
    EXPECT_EQ(f.host.messages, std::vector<int>{msg::kCannotReadFile}) << name;
    EXPECT_EQ(f.editor.selection.state, kSelectionNone) << name;
  }
}

TEST(PlacePicture, APictureWithoutShapesReportsAFailedTrace) {
  TempDir dir;
  ImportFixture f;
  Surface white;
  // 40 is already a multiple of 4, so padding adds no black columns, which would put an edge into
  // an otherwise plain picture.
  CreateSurface(white, nullptr, 40, 40);
  for (auto& px : white.pixels) px = PixelWord(RGB(255, 255, 255));
  ASSERT_FALSE(PlacePicture(f.editor, f.context, f.host, Write(dir, "white.bmp", white, 1)));
  // The file was readable, so the message must be the one about tracing and not the one for
  // unreadable files.
  EXPECT_EQ(f.host.messages, std::vector<int>{msg::kCannotTraceOutline});
  EXPECT_EQ(f.editor.tools.current_tool, kToolNone);
  EXPECT_EQ(f.editor.selection.state, kSelectionNone);
}

TEST(PlacePicture, AShapeTooLongToTraceIsLeftOutWithANoticeAndTheOthersFloat) {
  // White on black: a comb one pixel wide whose boundary (about 2 250 000 points) is longer
  // than a trace records, and a small square beside it.
  TempDir dir;
  ImportFixture f;
  Surface picture;
  const int32_t size = 1512;
  CreateSurface(picture, nullptr, size, size);
  for (auto& px : picture.pixels) px = PixelWord(RGB(0, 0, 0));
  // Both corners are included, so fill(4, 4, 13, 13) paints 10 x 10 pixels.
  auto fill = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x) picture.pixels[static_cast<size_t>(y) * size + x] = PixelWord(RGB(255, 255, 255));
  };
  fill(4, 20, size - 5, 20);
  // Teeth stand on every second column from 4 to 1506, 752 in all, each 1479 rows long below the
  // spine. Their two sides alone give 752 * 1479 * 2 = 2 224 416 boundary points. The black column
  // between neighbours keeps them from merging into one block.
  for (int32_t x = 4; x < size - 4; x += 2) fill(x, 21, x, size - 13);
  // Rows 4 to 13 stay clear of the spine on row 20, so the square is a shape of its own.
  fill(4, 4, 13, 13);
  ASSERT_TRUE(PlacePicture(f.editor, f.context, f.host, Write(dir, "comb.bmp", picture, 1)));
  EXPECT_TRUE(f.host.messages.empty());
  // The notice arrives as a text and not as a numbered message, and exactly once.
  EXPECT_EQ(f.host.texts, std::vector<std::string>{ResourceString("trace.too_long")});
  // Guards the comparison above, which two empty strings would also satisfy.
  EXPECT_FALSE(ResourceString("trace.too_long").empty());
  EXPECT_EQ(f.editor.selection.floating.list.count, 1);
  EXPECT_EQ(f.editor.selection.state, kSelectionOutside);
}

TEST(Paste, TextOnTheClipboardIsNoPicture) {
  ImportFixture f;
  f.host.clipboard.clear();  // what a program that copied text leaves for a picture request
  EXPECT_FALSE(PastePicture(f.editor, f.context, f.host));
  EXPECT_EQ(f.host.messages, std::vector<int>{msg::kNoPictureOnClipboard});
  // Cleared so that the next check sees only the message of the second paste.
  f.host.messages.clear();
  f.host.clipboard = {1, 2, 3, 4, 5};  // a broken block
  EXPECT_FALSE(PastePicture(f.editor, f.context, f.host));
  EXPECT_EQ(f.host.messages, std::vector<int>{msg::kNoPictureOnClipboard});
  EXPECT_EQ(f.editor.selection.state, kSelectionNone);
}

TEST(Paste, OurOwnCopyComesBackAsItsPixelsWithoutTheDialog) {
  ImportFixture f;
  Surface ring = RingPicture(52, 30);
  f.host.clipboard = PackedPicture24(ring);
  // A clipboard picture of exactly this size is taken for the editor's own copy and skips the
  // dialog.
  f.editor.selection.last_copy_size = Size{52, 30};
  // The origin is the centre less half the size: 66 - 52 / 2 = 40 and 71 - 30 / 2 = 56.
  f.context.paste_centre = Point{66, 71};
  ASSERT_TRUE(PastePicture(f.editor, f.context, f.host));
  const Selection& s = f.editor.selection;
  EXPECT_EQ(f.host.monochrome_runs, 0);
  EXPECT_EQ(s.origin, (Point{40, 56})) << "centred on the paste point";
  EXPECT_EQ(s.image_width, 52);
  EXPECT_EQ(s.right, 51);
  EXPECT_EQ(s.bottom, 29);
  EXPECT_EQ(s.floating.list.count, 0) << "pixels, not traced outlines";
  ASSERT_EQ(s.picture.width, 52);
  EXPECT_EQ(s.picture.pixels, ring.pixels);
  // Another program's picture of another size gets the dialog; cancelled, nothing is pasted.
  ImportFixture g;
  g.host.clipboard = PackedPicture24(RingPicture(60, 30));
  g.editor.selection.last_copy_size = Size{52, 30};
  // No dialog answer is set yet, so the fake dialog counts its run and cancels.
  EXPECT_FALSE(PastePicture(g.editor, g.context, g.host));
  EXPECT_EQ(g.host.monochrome_runs, 1);
  EXPECT_EQ(g.editor.selection.state, kSelectionNone);
  g.host.monochrome_dialog = [](MonochromeControl&) { return true; };
  ASSERT_TRUE(PastePicture(g.editor, g.context, g.host));
  // The count includes the cancelled run before it.
  EXPECT_EQ(g.host.monochrome_runs, 2);
  EXPECT_EQ(g.editor.selection.picture.width, 60);
  int black = 0;
  for (auto px : g.editor.selection.picture.pixels) {
    const COLORREF c = PixelColour(px);
    ASSERT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255)) << "black and white only";
    black += c == RGB(0, 0, 0);
  }
  EXPECT_GT(black, 0) << "the ring survived the conversion";
}

TEST(Paste, EscapeDropsThePasteAndKeepsTheStepsBefore) {
  ImportFixture f;
  f.editor.tools.current_tool = kToolPen;
  f.Press(EditorFixture::C(300, 300));
  f.Release(EditorFixture::C(300, 300));
  // Taken after the pen dot, so the comparison shows that cancelling restores this board and not
  // the blank one.
  const std::vector<uint32_t> before = f.board.pixels;
  f.host.clipboard = PackedPicture24(RingPicture(52, 30));
  f.editor.selection.last_copy_size = Size{52, 30};
  ASSERT_TRUE(PastePicture(f.editor, f.context, f.host));
  ASSERT_TRUE(IsFloating(f.editor.selection));
  CancelPending(f.editor);
  EXPECT_EQ(f.board.pixels, before);
  EXPECT_EQ(f.editor.selection.state, kSelectionNone);
  EXPECT_FALSE(IsFloating(f.editor.selection));
  EXPECT_TRUE(EditCommandEnabled(f.editor, kCmdPaste, true, 1));
  // The paste must leave no undo step of its own; otherwise the undo below would take that back
  // and the dot would stay.
  ASSERT_TRUE(EditCommandEnabled(f.editor, kCmdUndo, true, 1));
  RunUndoCommand(f.editor, f.ref);
  EXPECT_EQ(f.CountBlack(), 0) << "the pen dot was the step before the paste";
}

TEST(Monochrome, ThresholdStartsAt19AndFollowsTheScrollBar) {
  Surface source;
  CreateSurface(source, nullptr, 3, 1);
  SetPixel(source, 0, 0, RGB(10, 10, 10));     // L 10: black at 19
  SetPixel(source, 1, 0, RGB(40, 40, 40));     // L 40: white at 19, black from 40
  SetPixel(source, 2, 0, RGB(255, 0, 0));      // L 76
  Surface preview;
  // The control reads the source and draws into the preview. A pixel turns white only when its
  // luminance is above the threshold.
  MonochromeControl c(source, preview);
  c.Open();
  EXPECT_EQ(c.threshold(), 19);
  EXPECT_FALSE(c.inverted());
  EXPECT_EQ(GetPixel(preview, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(preview, 1, 0), RGB(255, 255, 255));
  // The steps run in order on one control, each from the position the last one left. A page is 10,
  // so 19 goes to 9 and back, and a thumb at 300 is held to 255. A line or page request at the end
  // of the range doesn't draw again, while "other" draws without moving.
  struct Step {
    ThresholdScroll request;
    int32_t thumb, expected;
    bool renders;
  } steps[] = {{ThresholdScroll::line_left, 0, 18, true},   {ThresholdScroll::line_right, 0, 19, true},
               {ThresholdScroll::page_left, 0, 9, true},    {ThresholdScroll::page_right, 0, 19, true},
               {ThresholdScroll::thumb_position, 0, 0, true}, {ThresholdScroll::line_left, 0, 0, false},
               {ThresholdScroll::page_left, 0, 0, false},   {ThresholdScroll::thumb_position, 300, 255, true},
               {ThresholdScroll::line_right, 0, 255, false}, {ThresholdScroll::other, 0, 255, true},
               {ThresholdScroll::thumb_position, 40, 40, true}};
  for (const Step& s : steps) {
    int before = c.renders();
    c.Scroll(s.request, s.thumb);
    EXPECT_EQ(c.threshold(), s.expected);
    EXPECT_EQ(c.renders() > before, s.renders) << "to " << s.expected;
  }
  EXPECT_EQ(GetPixel(preview, 1, 0), RGB(0, 0, 0)) << "L 40 is not above 40";
  EXPECT_EQ(GetPixel(preview, 2, 0), RGB(255, 255, 255));
  // Inverting swaps the two colours and keeps the threshold, so both pixels checked just above
  // must change sides.
  c.SetInverted(true);
  EXPECT_EQ(c.threshold(), 40);
  EXPECT_EQ(GetPixel(preview, 1, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(preview, 2, 0), RGB(0, 0, 0));
}

TEST(Monochrome, YesKeepsTheConversionNoKeepsTheColours) {
  for (bool yes : {true, false}) {
    Surface source;
    CreateSurface(source, nullptr, 2, 1);
    SetPixel(source, 0, 0, RGB(200, 30, 30));
    SetPixel(source, 1, 0, RGB(5, 5, 5));
    Surface preview;
    MonochromeControl c(source, preview);
    c.Open();
    // The answer decides what happens to the source itself: yes overwrites it with the black and
    // white result, no leaves its colours. At threshold 19 the red pixel, luminance about 81,
    // turns white and the dark one, 5, black. The preview is emptied either way.
    c.Finish(yes);
    EXPECT_TRUE(IsEmptySurface(preview));
    EXPECT_EQ(GetPixel(source, 0, 0), yes ? RGB(255, 255, 255) : RGB(200, 30, 30));
    EXPECT_EQ(GetPixel(source, 1, 0), yes ? RGB(0, 0, 0) : RGB(5, 5, 5));
  }
}

}  // namespace
