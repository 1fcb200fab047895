// The text tool: font defaults and dialog, measuring across and down, the frame of a large
// text, drawing without antialiasing, and the traced floating text.

#include "editor/text_tool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/editor_commands.h"
#include "editor/text_font.h"
#include "editor_fixture.h"
#include "gui_app.h"
#include "raster/blit.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"
#include "test_support/japanese_fonts.h"

namespace {

TEST(TextFrame, LargeTextIsScaledIntoTheBoardKeepingItsProportions) {
  // The image is the text plus 2 pixels each way, its width then rounded up to a multiple of 4:
  // 1000 gives 1002, then 1004. right and bottom name the last pixel, so an unscaled 104 x 52
  // image ends at 103 and 51.
  struct Case {
    int32_t w, h;
    TextFrame expected;
  } cases[] = {{1000, 504, {1004, 506, 511, 257}},
               {100, 50, {104, 52, 103, 51}},
               {100, 1000, {104, 1002, 52, 511}},
               {509, 100, {512, 102, 511, 101}},
               {511, 100, {516, 102, 511, 100}},
               {16000, 10, {16004, 12, 511, 0}},
               {10, 16000, {12, 16002, 0, 511}}};
  for (const Case& c : cases) {
    // An image of 1004 x 506 is too wide for 512, so it ends at 511 across and 506 * 512 / 1004 -
    // 1 = 257 down. A text 509 wide just fits with 512, while 511 becomes 516 and is shrunk. For
    // 16000 x 10 the height comes to less than one row, and the bottom stops at 0 instead of -1.
    TextFrame f = TextSelectionFrame(c.w, c.h, 512, 512);
    EXPECT_EQ(f.image_width, c.expected.image_width) << c.w << "x" << c.h;
    EXPECT_EQ(f.image_height, c.expected.image_height) << c.w << "x" << c.h;
    EXPECT_EQ(f.right, c.expected.right) << c.w << "x" << c.h;
    EXPECT_EQ(f.bottom, c.expected.bottom) << c.w << "x" << c.h;
  }
}

TEST(TextFont, FirstUsePresetsTheDefaultsAndLaterUsesKeepTheChoice) {
  EnsureGuiApp();
  TextLogFont font;
  FakeHost host;
  std::vector<TextLogFont> seen;
  host.font_dialog = [&](TextLogFont& f, uint32_t& colour) {
    // Copied before the edits below, so each entry holds what the dialog was opened with, not what
    // it returned.
    seen.push_back(f);
    f.face_name = "ＭＳ 明朝";
    f.weight = 400;
    colour = 0;
    return true;
  };
  EnsureDefaultFont(font);
  ASSERT_TRUE(ChooseTextFont(font, host));
  // The second call must find a font already chosen and leave it alone; presetting again would put
  // the gothic face and weight 700 back into seen[1].
  EnsureDefaultFont(font);
  ASSERT_TRUE(ChooseTextFont(font, host));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].face_name, "ＭＳ Ｐゴシック");
  EXPECT_EQ(seen[0].height, -504);
  EXPECT_EQ(seen[0].weight, 700);
  EXPECT_EQ(seen[0].char_set, 128);
  EXPECT_EQ(seen[0].out_precision, 3);
  EXPECT_EQ(seen[0].clip_precision, 2);
  EXPECT_EQ(seen[0].quality, 1);
  EXPECT_EQ(seen[0].pitch_and_family, 0x32);
  EXPECT_EQ(seen[1].face_name, "ＭＳ 明朝");
  EXPECT_EQ(seen[1].weight, 400);
  EXPECT_TRUE(host.texts.empty());
}

TEST(TextFont, AColourOtherThanBlackBringsTheNotice) {
  // The notice needs both a confirmed dialog and a colour other than 0: the last row picks the
  // same colour as the second but cancels, so nothing is shown.
  struct Case {
    uint32_t colour;
    bool ok, notice;
  } cases[] = {{0x000000, true, false}, {0x0000FF, true, true}, {0x0000FF, false, false}};
  for (const Case& c : cases) {
    TextLogFont font;
    font.face_name = "@ＭＳ Ｐゴシック";
    FakeHost host;
    std::string face_seen;
    host.font_dialog = [&](TextLogFont& f, uint32_t& colour) {
      face_seen = f.face_name;
      colour = c.colour;
      return c.ok;
    };
    EXPECT_EQ(ChooseTextFont(font, host), c.ok);
    EXPECT_EQ(face_seen, "ＭＳ Ｐゴシック") << "the dialog never sees the '@'";
    EXPECT_EQ(host.texts.size(), c.notice ? 1u : 0u);
    if (c.notice) {
      EXPECT_EQ(host.texts[0], kFontColourNotice);
    }
  }
}

TEST(TextFont, VerticalWritingPrefixesTheFaceAndSwapsTheExtent) {
  EnsureGuiApp();
  TextLogFont font;
  EnsureDefaultFont(font);
  font.height = -64;
  // PrepareTextFont changes the font in place and returns the extent, so the same object goes
  // through all three calls and each must undo what the one before left.
  const Size across = PrepareTextFont(font, "山川a", false);
  EXPECT_EQ(font.face_name, "ＭＳ Ｐゴシック");
  EXPECT_EQ(font.escapement, 0);
  const Size down = PrepareTextFont(font, "山川a", true);
  EXPECT_EQ(font.face_name, "@ＭＳ Ｐゴシック");
  // Escapement counts tenths of a degree, so -900 is a quarter turn clockwise and the text runs
  // downwards.
  EXPECT_EQ(font.escapement, -900);
  EXPECT_EQ(down.width, across.height);
  EXPECT_EQ(down.height, across.width);
  // Three characters in a row make the extent wider than high. With a square extent the two
  // swapped comparisons above would hold even without a swap.
  EXPECT_GT(across.width, across.height);
  PrepareTextFont(font, "山川a", false);
  EXPECT_EQ(font.face_name, "ＭＳ Ｐゴシック") << "switching back drops the '@'";
}

TEST(TextFont, FaceNamesMapToInstalledFamilies) {
  // The Windows face names lead to IPA families, a leading '@' makes no difference to the lookup,
  // and a name that is itself a family comes back unchanged.
  EXPECT_EQ(FontFamilyFor("ＭＳ Ｐゴシック"), "IPAPGothic");
  EXPECT_EQ(FontFamilyFor("@ＭＳ 明朝"), "IPAMincho");
  EXPECT_EQ(FontFamilyFor("DejaVu Sans"), "DejaVu Sans");
}

// Draws a text into a white scratch as PlaceText does, returning the ink's bounding box.
Rect DrawAndMeasure(const std::string& text, bool vertical, Surface& scratch, int& grays) {
  TextLogFont font;
  EnsureDefaultFont(font);
  font.height = -64;
  Size s = PrepareTextFont(font, text, vertical);
  TextFrame f = TextSelectionFrame(s.width, s.height, 512, 512);
  CreateSurface(scratch, nullptr, f.image_width, f.image_height);
  PatBlt(scratch, kWhiteBrush, 0, 0, scratch.width, scratch.height, WHITENESS);
  DrawTextInto(scratch, font, text, vertical);
  // Starts inside out, so the first black pixel sets all four sides. A drawing without ink leaves
  // left at the width and right at 0, which callers detect by left < right.
  Rect ink{scratch.width, scratch.height, 0, 0};
  grays = 0;
  for (int32_t y = 0; y < scratch.height; ++y)
    for (int32_t x = 0; x < scratch.width; ++x) {
      COLORREF c = GetPixel(scratch, x, y);
      if (c != RGB(0, 0, 0) && c != RGB(255, 255, 255)) ++grays;
      if (c == RGB(0, 0, 0)) {
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        // right and bottom lie one past the last black pixel, so right - left is the ink's width
        // and a lone pixel at x = 5 gives 5 and 6.
        ink.right = std::max(ink.right, x + 1);
        ink.bottom = std::max(ink.bottom, y + 1);
      }
    }
  return ink;
}

TEST(TextDrawing, GlyphsArePureBlackAndWhite) {
  EnsureGuiApp();
  Surface scratch;
  int grays = 0;
  Rect ink = DrawAndMeasure("あO", false, scratch, grays);
  EXPECT_EQ(grays, 0);
  // Rules out an empty drawing, whose inside-out box would pass both margin checks below.
  EXPECT_LT(ink.left, ink.right);
  EXPECT_GE(ink.left, 1);
  EXPECT_LE(ink.right, scratch.width - 1);
}

// The family the font dialog gives is the one the letters are drawn in: a mincho and a gothic
// face draw the same text differently.
TEST(TextDrawing, TheChosenFamilyIsTheOneDrawn) {
  EnsureGuiApp();
  // Both families must really be installed: if one substitute served for both, the two drawings
  // would be equal and the comparison would fail.
  SKIP_WITHOUT_JAPANESE_FONTS();
  std::vector<uint32_t> drawn[2];
  const char* families[2] = {"IPAPGothic", "IPAPMincho"};
  for (int i = 0; i < 2; ++i) {
    TextLogFont font;
    EnsureDefaultFont(font);
    font.height = -96;
    font.face_name = families[i];
    const Size s = PrepareTextFont(font, "木工", false);
    Surface scratch;
    CreateSurface(scratch, nullptr, s.width + 2, s.height + 2);
    PatBlt(scratch, kWhiteBrush, 0, 0, scratch.width, scratch.height, WHITENESS);
    DrawTextInto(scratch, font, "木工", false);
    drawn[i] = scratch.pixels;
  }
  EXPECT_NE(drawn[0], drawn[1]);
}

TEST(TextDrawing, BoldIsHeavierEvenWhereTheFontHasNoBoldFace) {
  EnsureGuiApp();
  SKIP_WITHOUT_JAPANESE_FONTS();
  // The gothic stand-in has one regular face; bold letters must still come out heavier,
  // and their extent must hold them.
  for (bool vertical : {false, true}) {
    int ink[2] = {0, 0};
    for (int bold = 0; bold < 2; ++bold) {
      TextLogFont font;
      EnsureDefaultFont(font);
      font.height = -96;
      font.weight = bold ? 700 : 400;
      const Size s = PrepareTextFont(font, "bロ", vertical);
      Surface scratch;
      // The surface is the measured extent plus 2, with no rounding to 4, so an extent too small
      // for the bold strokes shows up as ink on the outer rows or columns.
      CreateSurface(scratch, nullptr, s.width + 2, s.height + 2);
      PatBlt(scratch, kWhiteBrush, 0, 0, scratch.width, scratch.height, WHITENESS);
      DrawTextInto(scratch, font, "bロ", vertical);
      for (int32_t y = 0; y < scratch.height; ++y)
        for (int32_t x = 0; x < scratch.width; ++x) {
          const bool black = GetPixel(scratch, x, y) == RGB(0, 0, 0);
          ink[bold] += black;
          if (black && (x == 0 || y == 0 || x == scratch.width - 1 || y == scratch.height - 1))
            ADD_FAILURE() << "ink on the scratch's edge at " << x << "," << y << " bold " << bold;
        }
    }
    // Bold must have more than a quarter extra ink: 1000 regular pixels call for at least 1251.
    // The strict comparison also fails if neither weight draws anything.
    EXPECT_GT(ink[1], ink[0] * 5 / 4) << "vertical " << vertical;
  }
}

TEST(TextDrawing, LettersReachingPastTheirAdvanceKeepTheirWholeShape) {
  EnsureGuiApp();
  SKIP_WITHOUT_JAPANESE_FONTS();
  // A "j" hooks left of where it starts and an italic "f" leans past its advance: across and
  // down (turned), the extent makes room for that ink, so no letter is cut at the edge.
  struct Case {
    const char* text;
    bool italic;
  };
  for (const Case& c : {Case{"j", false}, Case{"jy", false}, Case{"Wj", false}, Case{"fff", true},
                        Case{"jf", true}}) {
    TextLogFont font;
    EnsureDefaultFont(font);
    font.height = -96;
    font.italic = c.italic ? 1 : 0;
    for (bool vertical : {false, true}) {
      const Size s = PrepareTextFont(font, c.text, vertical);
      Surface scratch;
      CreateSurface(scratch, nullptr, s.width + 2, s.height + 2);
      PatBlt(scratch, kWhiteBrush, 0, 0, scratch.width, scratch.height, WHITENESS);
      DrawTextInto(scratch, font, c.text, vertical);
      int edge = 0, ink = 0;
      for (int32_t y = 0; y < scratch.height; ++y)
        for (int32_t x = 0; x < scratch.width; ++x) {
          const bool black = GetPixel(scratch, x, y) == RGB(0, 0, 0);
          ink += black;
          // Down, a column's left edge is the cell's foot (as in the platform's drawing);
          // what must not be cut is the line's start and end.
          const bool ends = y == 0 || y == scratch.height - 1;
          edge += black && (ends || (!vertical && (x == 0 || x == scratch.width - 1)));
        }
      // Without this a drawing with no ink at all would pass the edge check.
      EXPECT_GT(ink, 0) << c.text;
      EXPECT_EQ(edge, 0) << c.text << (c.italic ? " italic" : "") << (vertical ? " down" : "");
    }
  }
}

TEST(TextDrawing, VerticalTextRunsDownTheColumn) {
  EnsureGuiApp();
  SKIP_WITHOUT_JAPANESE_FONTS();
  Surface scratch;
  int grays = 0;
  Rect ink = DrawAndMeasure("山川A", true, scratch, grays);
  EXPECT_EQ(grays, 0);
  // Stops the test when nothing was drawn, because the box's width and height would then be
  // negative and the comparison below meaningless.
  ASSERT_LT(ink.left, ink.right);
  EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left)) << "taller than wide";
  EXPECT_GT(scratch.height, 2 * scratch.width);
  EXPECT_LE(ink.right, scratch.width - 1);
  EXPECT_GE(ink.top, 1);
}

TEST(PlaceText, LettersWithHolesFloatAsOutlinesWithTheirHoles) {
  EnsureGuiApp();
  EditorFixture f(512, 512);
  FakeHost host;
  f.editor.text_font.face_name = "ＭＳ Ｐゴシック";
  f.editor.text_font.height = -200;
  f.editor.text_font.weight = 700;
  // Stands in for the text dialog: it fills in text and direction and returns true for OK. The
  // font set above is left as it is.
  host.text_input = [](std::string& text, bool& vertical, TextLogFont&) {
    text = "ロ";
    vertical = false;
    return true;
  };
  ASSERT_TRUE(RunTextCommand(f.editor, f.ref, host, Point{16, 16}));
  const Selection& s = f.editor.selection;
  EXPECT_EQ(f.editor.tools.current_tool, kToolText);
  EXPECT_EQ(s.state, kSelectionOutside);
  EXPECT_EQ(s.origin, (Point{16, 16}));
  EXPECT_EQ(s.image_width % 4, 0);
  int outer = 0, holes = 0;
  // "ロ" is a closed box, so tracing it should give an outer outline around the strokes and a hole
  // for the empty middle. Treating the hole as outer would fill the letter in.
  for (int32_t i = 0; i < s.floating.list.count; ++i)
    (s.floating.list.outlines[i].is_outer ? outer : holes)++;
  EXPECT_GE(outer, 1);
  EXPECT_GE(holes, 1);
  EXPECT_EQ(f.CountBlack(), 0) << "floating until committed";
  // While the text floats the text command is disabled, so a second text cannot be started over
  // one not yet committed.
  EXPECT_FALSE(EditCommandEnabled(f.editor, kCmdText, true, 1));
  FinishPending(f.editor, f.ref, false);  // another command commits the floating text
  EXPECT_GT(f.CountBlack(), 100);
}

TEST(PlaceText, EscapeDropsTheTextAndKeepsTheStepsBefore) {
  EnsureGuiApp();
  EditorFixture f(512, 512);
  FakeHost host;
  f.editor.text_font.height = -120;
  f.editor.tools.current_tool = kToolPen;
  f.Press(EditorFixture::C(400, 400));
  f.Release(EditorFixture::C(400, 400));
  const std::vector<uint32_t> before = f.board.pixels;
  host.text_input = [](std::string& text, bool& vertical, TextLogFont&) {
    text = "A";
    vertical = false;
    return true;
  };
  ASSERT_TRUE(RunTextCommand(f.editor, f.ref, host, Point{16, 16}));
  ASSERT_EQ(f.editor.tools.current_tool, kToolText);
  CancelPending(f.editor);
  EXPECT_EQ(f.board.pixels, before);
  EXPECT_EQ(f.editor.selection.state, kSelectionNone);
  EXPECT_NE(f.editor.tools.current_tool, kToolText);
  EXPECT_TRUE(EditCommandEnabled(f.editor, kCmdText, true, 1));
  ASSERT_TRUE(EditCommandEnabled(f.editor, kCmdUndo, true, 1));
  // One undo has to remove the dot. If the dropped text had left a step of its own, this undo
  // would use that up and the dot would remain.
  RunUndoCommand(f.editor, f.ref);
  EXPECT_EQ(f.CountBlack(), 0) << "the pen dot was the step before the text";
}

TEST(PlaceText, ATextLongerThanTheLargestPictureStillFloatsAcrossTheBoard) {
  EnsureGuiApp();
  for (bool vertical : {false, true}) {
    EditorFixture f(512, 512);
    FakeHost host;
    host.text_input = [&](std::string& text, bool& v, TextLogFont&) {
      text = std::string(60, 'W');  // about 28000 pixels long at the default 504-pixel cells
      v = vertical;
      return true;
    };
    ASSERT_TRUE(RunTextCommand(f.editor, f.ref, host, Point{16, 16})) << vertical;
    EXPECT_TRUE(host.messages.empty());
    const Selection& s = f.editor.selection;
    EXPECT_GE(s.floating.list.count, 1);
    EXPECT_LE(std::max(s.image_width, s.image_height), kMaxSurfaceSide);
    EXPECT_EQ(vertical ? s.bottom : s.right, 511) << "scaled into the board";
    // -504 is the height EnsureDefaultFont presets. Any smaller size used to fit the image has to
    // stay out of the editor's font, or the next text would start from it.
    EXPECT_EQ(f.editor.text_font.height, -504) << "the pupil's font stays as chosen";
  }
}

TEST(PlaceText, SpacesOnlyOrCancelChangeNothing) {
  EnsureGuiApp();
  struct Case {
    // Confirmed spaces leave no outline to trace and bring the message; a cancelled dialog is
    // silent even though it had already filled in a text.
    bool ok;
    std::string text;
    std::vector<int> messages;
  } cases[] = {{true, "   ", {msg::kCannotTraceOutline}}, {false, "あ", {}}};
  for (const Case& c : cases) {
    EditorFixture f(64, 64);
    FakeHost host;
    f.editor.tools.current_tool = kToolPen;
    host.text_input = [&](std::string& text, bool&, TextLogFont&) {
      text = c.text;
      return c.ok;
    };
    EXPECT_FALSE(RunTextCommand(f.editor, f.ref, host, Point{16, 16}));
    EXPECT_EQ(host.messages, c.messages);
    EXPECT_EQ(f.editor.tools.current_tool, kToolPen);
    EXPECT_EQ(f.editor.selection.state, kSelectionNone);
    EXPECT_EQ(f.CountBlack(), 0);
  }
}

}  // namespace
