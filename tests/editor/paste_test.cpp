// Copy and paste as pixels: a copied area comes back pixel for pixel, moved with its frame,
// scaled by the handles to the nearest pixel, between boards and after a cut.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/clipboard_picture.h"
#include "editor/editor_commands.h"
#include "editor/editor_overlay.h"
#include "editor/picture_import.h"
#include "editor/selection.h"
#include "editor_fixture.h"
#include "raster/blit.h"
#include "raster/lines.h"
#include "raster/shapes.h"
#include "test_support/fake_host.h"

namespace {

// The copied area on the board: 56 x 40 pixels from board pixel (4, 4).
constexpr int32_t kX = 4, kY = 4, kW = 56, kH = 40;

struct Drawing {
  const char* name;
  std::function<void(Surface&)> draw;
};

const Drawing kDrawings[] = {
    {"open lines",
     [](Surface& s) {
       DrawLine(s, kBlackPen, Point{6, 6}, Point{40, 30});
       DrawLine(s, kBlackPen, Point{50, 8}, Point{50, 38});
     }},
    {"1-px dots",
     [](Surface& s) {
       for (Point p : {Point{4, 4}, Point{10, 20}, Point{33, 7}, Point{59, 43}}) SetPixel(s, p.x, p.y, 0);
     }},
    {"text-like strokes",
     [](Surface& s) {
       DrawLine(s, kBlackPen, Point{8, 8}, Point{20, 8});    // T
       DrawLine(s, kBlackPen, Point{14, 8}, Point{14, 24});
       DrawLine(s, kBlackPen, Point{24, 8}, Point{24, 24});  // L
       DrawLine(s, kBlackPen, Point{24, 24}, Point{32, 24});
       DrawLine(s, kBlackPen, Point{36, 24}, Point{41, 8});  // /
     }},
    {"filled shape", [](Surface& s) { Ellipse(s, kBlackPen, kBlackBrush, 12, 10, 44, 36); }},
    {"ring", [](Surface& s) { Rectangle(s, SolidPen(3, 0), kNullBrush, 10, 10, 40, 34); }},
};

// One editor and the clipboard, two boards of 128 x 96.
struct TwoBoards {
  EditorState editor;
  FakeHost host;
  EditorFixture a{128, 96}, b{128, 96};

  void Copy(EditorFixture& from, bool cut = false) {
    from.editor = std::move(editor);
    from.editor.tools.current_tool = kToolAreaSelect;
    from.Drag(EditorFixture::C(kX, kY), EditorFixture::C(kX + kW, kY + kH));
    RunCopyCommand(from.editor, from.ref, host, cut);
    editor = std::move(from.editor);
  }
  // Pastes with the frame's top-left corner at board pixel (x, y).
  bool Paste(EditorFixture& to, int32_t x, int32_t y) {
    ImportContext context;
    context.board = to.ref;
    context.paste_centre = EditorFixture::C(x + kW / 2, y + kH / 2);
    return PastePicture(editor, context, host);
  }
  // Pointer steps on board `to` with this editor.
  void Drag(EditorFixture& to, Point from, Point at) {
    OnMove(editor, to.ref, from, {});
    OnPress(editor, to.ref, from, {});
    OnMove(editor, to.ref, at, {});
    OnRelease(editor, to.ref, at, {});
  }
  void ClickOutside(EditorFixture& to) {
    const Point far = EditorFixture::C(127, 95);
    OnMove(editor, to.ref, far, {});
    OnPress(editor, to.ref, far, {});
    OnRelease(editor, to.ref, far, {});
  }
};

// Board `got` holds `want`'s area at (dx, dy) from where it was, and white elsewhere.
::testing::AssertionResult HoldsArea(const EditorFixture& got, const EditorFixture& want,
                                     int32_t dx, int32_t dy) {
  for (int32_t y = 0; y < got.board.height; ++y)
    for (int32_t x = 0; x < got.board.width; ++x) {
      const int32_t sx = x - dx, sy = y - dy;
      const bool inside = sx >= kX && sx < kX + kW && sy >= kY && sy < kY + kH;
      const COLORREF expected = inside ? GetPixel(want.board, sx, sy) : RGB(255, 255, 255);
      if (GetPixel(got.board, x, y) != expected)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs\n"
                                             << got.Picture();
    }
  return ::testing::AssertionSuccess();
}

TEST(PixelPaste, CopiedDrawingsComeBackPixelForPixelAlsoAfterAMove) {
  for (const Drawing& d : kDrawings) {
    TwoBoards t;
    d.draw(t.a.board);
    t.Copy(t.a);
    // Straight back onto another board at the same place.
    ASSERT_TRUE(t.Paste(t.b, kX, kY)) << d.name;
    EXPECT_EQ(t.host.monochrome_runs, 0) << d.name;
    EXPECT_EQ(t.editor.selection.floating.list.count, 0) << d.name;
    EXPECT_EQ(t.b.CountBlack(), 0) << d.name << ": the board waits for the commit";
    t.ClickOutside(t.b);
    EXPECT_TRUE(HoldsArea(t.b, t.a, 0, 0)) << d.name;
    // Pasted again elsewhere, then dragged by (13, 7) before the commit.
    EditorFixture c(128, 96);
    ASSERT_TRUE(t.Paste(c, 30, 20)) << d.name;
    t.Drag(c, EditorFixture::C(30 + 20, 20 + 20), EditorFixture::C(30 + 33, 20 + 27));
    EXPECT_EQ(t.editor.selection.origin, EditorFixture::C(43, 27)) << d.name;
    t.ClickOutside(c);
    EXPECT_TRUE(HoldsArea(c, t.a, 43 - kX, 27 - kY)) << d.name;
  }
}

TEST(PixelPaste, TheBottomRightHandleScalesByTwoToExactlyDoubledPixels) {
  TwoBoards t;
  EditorFixture big(160, 120);
  kDrawings[0].draw(t.a.board);
  kDrawings[1].draw(t.a.board);
  t.Copy(t.a);
  ASSERT_TRUE(t.Paste(big, 0, 0));
  const Point o = EditorFixture::C(0, 0);
  const Point handle{o.x + kW - 3, o.y + kH - 3};
  t.Drag(big, handle, Point{handle.x + kW, handle.y + kH});
  EXPECT_EQ(t.editor.selection.right, 2 * kW - 1);
  EXPECT_EQ(t.editor.selection.bottom, 2 * kH - 1);
  OnMove(t.editor, big.ref, EditorFixture::C(150, 110), {});
  OnPress(t.editor, big.ref, EditorFixture::C(150, 110), {});
  OnRelease(t.editor, big.ref, EditorFixture::C(150, 110), {});
  for (int32_t y = 0; y < 2 * kH; ++y)
    for (int32_t x = 0; x < 2 * kW; ++x)
      ASSERT_EQ(GetPixel(big.board, x, y), GetPixel(t.a.board, kX + x / 2, kY + y / 2))
          << "(" << x << ", " << y << ")\n" << big.Picture();
}

// The paste is opaque: its white pixels cover what lies below, so a cut pasted back at its
// place restores the board, and a paste onto black shows the copied area as it was.
TEST(PixelPaste, CutAndPasteRestoresTheBoardAndWhiteCovers) {
  TwoBoards t;
  for (const Drawing& d : kDrawings) d.draw(t.a.board);
  const std::string before = t.a.Picture();
  const std::vector<uint32_t> pixels = t.a.board.pixels;
  t.Copy(t.a, true);
  ASSERT_NE(t.a.Picture(), before) << "the cut cleared the area";
  ASSERT_TRUE(t.Paste(t.a, kX, kY));
  t.ClickOutside(t.a);
  EXPECT_EQ(t.a.board.pixels, pixels) << t.a.Picture();

  EditorFixture black(128, 96, RGB(0, 0, 0));
  ASSERT_TRUE(t.Paste(black, kX, kY));
  t.ClickOutside(black);
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x)
      ASSERT_EQ(GetPixel(black.board, kX + x, kY + y), GetPixel(t.a.board, kX + x, kY + y))
          << "(" << x << ", " << y << ")";
  EXPECT_TRUE(black.Black(kX + kW, kY)) << "nothing beyond the area changes";
}

// The canvas of a board: the board at (16, 16) in white margins, then the overlay.
Surface CanvasWithOverlay(const EditorFixture& f, const EditorState& editor) {
  Surface canvas;
  CreateSurface(canvas, nullptr, f.board.width + 2 * kCanvasMargin, f.board.height + 2 * kCanvasMargin);
  for (auto& px : canvas.pixels) px = PixelWord(RGB(255, 255, 255));
  BitBlt(canvas, kCanvasMargin, kCanvasMargin, f.board.width, f.board.height, &f.board, 0, 0, SRCCOPY);
  DrawEditorOverlay(canvas, editor, f.board.width, f.board.height);
  return canvas;
}

TEST(PixelPaste, TheCanvasShowsThePixelsWhereTheyWillLandDuringADrag) {
  // A floating paste: its pixels at the frame's place, the board still untouched.
  TwoBoards t;
  kDrawings[3].draw(t.a.board);  // the filled ellipse
  t.Copy(t.a);
  ASSERT_TRUE(t.Paste(t.b, 40, 30));
  Surface canvas = CanvasWithOverlay(t.b, t.editor);
  EXPECT_EQ(GetPixel(canvas, kCanvasMargin + 40 + 28 - kX, kCanvasMargin + 30 + 23 - kY), RGB(0, 0, 0));
  EXPECT_EQ(t.b.CountBlack(), 0);

  // A rectangle selection halfway through a drag of (30, 20): pixels at the new place, white
  // where they were; with Ctrl they stay where they were too.
  for (bool ctrl : {false, true}) {
    EditorFixture f(128, 96);
    kDrawings[3].draw(f.board);
    f.editor.tools.current_tool = kToolAreaSelect;
    f.Drag(EditorFixture::C(kX, kY), EditorFixture::C(kX + kW, kY + kH));
    const Point grab = EditorFixture::C(30, 20);
    f.Move(grab);
    f.Press(grab);
    f.Move(Point{grab.x + 30, grab.y + 20}, KeyFlags{false, ctrl});
    Surface shown = CanvasWithOverlay(f, f.editor);
    const Point centre = EditorFixture::C(28, 23);
    EXPECT_EQ(GetPixel(shown, centre.x + 30, centre.y + 20), RGB(0, 0, 0)) << ctrl;
    EXPECT_EQ(GetPixel(shown, centre.x, centre.y), ctrl ? RGB(0, 0, 0) : RGB(255, 255, 255)) << ctrl;
    EXPECT_TRUE(f.Black(28, 23)) << "the board changes only at the drop";
  }
}

TEST(PasteCentre, ThePointerOverTheViewElseTheViewsCentre) {
  const Rect visible{100, 50, 500, 350};
  struct Case {
    std::optional<Point> pointer;
    Point expected;
  } cases[] = {{Point{120, 60}, {120, 60}},   {Point{499, 349}, {499, 349}},
               {Point{500, 60}, {300, 200}},  {Point{99, 60}, {300, 200}},
               {std::nullopt, {300, 200}}};
  for (const Case& c : cases) EXPECT_EQ(PasteCentre(c.pointer, visible), c.expected);
}

}  // namespace
