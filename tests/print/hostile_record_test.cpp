// Work files with fields at their extremes: whatever the reader accepts is rendered, printed
// (every page kind) and shown in the design editor's canvas; under the sanitizers no value
// may overflow on the way. A hand-edited layout file with numbers at their extremes prints.
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <climits>
#include <iostream>
#include <set>
#include <cstring>

#include "editor/canvas.h"
#include "editor/screw_picture.h"
#include "files/work_paths.h"
#include "model/catalogue.h"
#include "model/stand_record.h"
#include "preview3d/preview_render.h"
#include "preview3d/work_preview.h"
#include "print/layout_file.h"
#include "print/page_mapping.h"
#include "print/print_job.h"
#include "print/report_page.h"
#include "print/template_pages.h"
#include "print/view_page.h"
#include "print_fixture.h"
#include "test_support/hostile_records.h"
#include "test_support/stand_fixture.h"

namespace fs = std::filesystem;

namespace {

fs::path ProgramFolderOfTests() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// The shipped stand with the base's and pillar's most involved outlines.
StandParams CatalogueStand(int type) {
  StandParams p = ShippedStand(type, {480, 360});
  p.base_corner_kind = 2;
  p.base_chamfer = 1;
  p.pillar_corner_kind = 2;
  return p;
}

// Every page kind drawn into the recording device, in preview and in printer mapping.
void DrawEveryPage(const StandParams& p, const QImage& view, const fs::path& layout_folder,
                   const std::array<fs::path, 2>& textures = {"no-texture-1.bmp", "no-texture-2.bmp"}) {
  for (int preview : {1, 0}) {
    RecordingPage page;
    page.ctx.layout_path = layout_folder / kPrintLayoutFileName;
    page.ctx.preview_page = preview;
    page.ctx.dpi_x = page.ctx.dpi_y = 600;
    page.ctx.device_width = 4800;
    page.ctx.device_height = 6800;
    PrintSources s;
    s.params = &p;
    s.program_folder = ProgramFolderOfTests();
    s.view_picture = view;
    s.texture_pictures = textures;
    s.board_pictures_exist[0] = s.board_pictures_exist[1] = true;
    DrawReportPage(page.ctx, s);
    DrawViewPage(page.ctx, s);
    DrawBaseTemplatePage(page.ctx, s);
    DrawPartsTemplatePage(page.ctx, s);
    EXPECT_FALSE(page.record.empty());
  }
}

void RedrawBothBoards(const StandParams& p) {
  BoardState state;
  InitBoardState(state);
  state.board_width = state.board_height = 512;
  for (int n : {0, 1}) CreateSurface(state.board_pictures[n], &state.board_palette, 512, 512);
  MakeScrewPicture(state.screw_picture);
  Surface canvas;
  for (int board : {0, 1}) RedrawCanvas(canvas, state, p, board, 800, 600);
  EXPECT_EQ(canvas.width, 800);
}

TEST(HostileRecords, WhatTheReaderAcceptsRendersPrintsAndEdits) {
  TempDir dir;
  int accepted = 0;
  std::set<std::string> drawn;
  for (int type : {1, 2}) {
    // One work opened (the boards' pictures and textures made once), then every record
    // rebuilt into its 3D stand as a work file's record would be.
    const fs::path work = dir / "hostile.idd";
    ASSERT_TRUE(WriteStandParamsFile(work, CatalogueStand(type)));
    WorkPreview w;
    std::string error;
    ASSERT_TRUE(OpenWorkPreview(w, work, ProgramFolderOfTests(), dir.path(), true, error)) << error;
    for (const HostileRecord& r : HostileRecords(CatalogueStand(type))) {
      SCOPED_TRACE(r.name + " type " + std::to_string(type));
      StandParams p{};
      if (!StandParamsFromBytes(r.bytes, p)) continue;
      // Many extremes repair to the same record; each distinct one is drawn once.
      if (!drawn.insert(StandParamsBytes(p)).second) continue;
      ++accepted;
      const int view_width = w.params.view_width, view_height = w.params.view_height;
      w.params = p;
      w.params.view_width = view_width;  // the viewport stays the program's, as on opening
      w.params.view_height = view_height;
      RebuildStand(w.state, w.params, w.sources, -1);
      RenderPreview(w.state);
      DrawEveryPage(w.params, PreviewImage(w.state), ProgramFolderOfTests(),
                    {w.sources.board_texture[0], w.sources.board_texture[1]});
      RedrawBothBoards(w.params);
    }
  }
  EXPECT_GT(accepted, 50);
  std::cout << accepted << " hostile records accepted and drawn\n";
}

// The worst a sound record can be: every size at the least, every length at the ends of the
// rule, both ways; printed on real pages.
TEST(HostileRecords, TheRulesEdgesPrintOnRealPages) {
  for (float length : {kMaxLengthCm, -kMaxLengthCm}) {
    for (float size : {kMinSizeCm, kMaxSizeCm}) {
      for (int type : {1, 2}) {
        SCOPED_TRACE(std::to_string(length) + " " + std::to_string(size) + " " + std::to_string(type));
        StandParams p = CatalogueStand(type);
        for (float* v : {&p.board_size, &p.board_depth, &p.base_size, &p.base_depth, &p.pillar_size,
                         &p.pillar_height, &p.round_pillar_size, &p.led_size, &p.led_height, &p.shade_size,
                         &p.shade_board_size, &p.shade_board_height, &p.switch_size, &p.switch_width})
          *v = size;
        for (float* v : {&p.board_edge_size, &p.base_pos_y, &p.base_corner, &p.pillar_corner,
                         &p.board_pos_x[0], &p.board_pos_z[0], &p.board_pos_x[1], &p.board_pos_z[1],
                         &p.switch_pos_x[0], &p.switch_pos_z[1], &p.switch_height[0], &p.shade_offset})
          *v = length;
        p.screw_x[0][0] = 512;
        p.board_flags[0] = 6;
        p.pillar_grain = 1;
        ASSERT_TRUE(IsSoundStandParams(p));
        PrintContext ctx;
        SetupPrintFonts(ctx, ProgramFolderOfTests());
        ctx.page_kinds = 7;
        PrintSources s;
        s.params = &p;
        s.program_folder = ProgramFolderOfTests();
        s.texture_pictures = {"no-texture-1.bmp", "no-texture-2.bmp"};
        s.board_pictures_exist[0] = s.board_pictures_exist[1] = true;
        QImage page;
        for (int n = 1; n <= 4; ++n) RenderPreviewPage(page, ctx, s, n);
        DrawEveryPage(p, QImage(), ProgramFolderOfTests());
        RedrawBothBoards(p);
      }
    }
  }
}

TEST(HostileLayout, NumbersAreKeptWithinThePagesReach) {
  const std::optional<LayoutList> l = ParseLayoutList("99999999999999,-2147483648,  30001,-5,7x", 5, false);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->numbers, (std::vector<int>{kLayoutNumberLimit, -kLayoutNumberLimit, kLayoutNumberLimit, -5, 7}));
}

// Every key of the layout file at the largest and the smallest number: every page prints,
// the text boxes' rows, the title block's cells and the pictures included.
TEST(HostileLayout, ExtremeNumbersPrintEveryPage) {
  const StandParams p = CatalogueStand(1);
  for (const char* n : {"2147483647", "-2147483648", "99999999999999999999"}) {
    SCOPED_TRACE(n);
    TempDir dir;
    std::string v = n;
    auto list = [&](int count, const char* text) {
      std::string out;
      for (int i = 0; i < count; ++i) out += (i ? "," : "") + v;
      return out + (text ? std::string(",") + text : "") + "\n";
    };
    std::string layout = "[Font]\nFontName=IPAGothic\nFontSize=" + list(3, nullptr) +
                         "[General]\nPenWidth=" + v + "\n[Title]\nLine=" + list(2, nullptr);
    for (const char* key : {"School", "Grade", "Class", "Number", "Name", "Title", "Date"})
      layout += std::string(key) + "=" + list(2, "x");
    layout += "[Report]\nTitlePos=" + list(2, nullptr) + "ViewPos=" + list(4, nullptr) +
              "LeftPos=" + list(4, nullptr) + "RightPos=" + list(4, nullptr) + "ItemPos1=" + list(2, "a") +
              "ItemLine1=" + list(5, nullptr) + "ItemPos2=" + list(2, "b") + "ItemLine2=" + list(5, nullptr) +
              "[View]\nTitlePos=" + list(2, nullptr) + "Position=" + list(4, nullptr) +
              "[Design]\nTitlePos=" + list(2, nullptr) + "BaseText=" + list(2, "c") +
              "BasePosition1=" + list(2, nullptr) + "BasePosition2=" + list(2, nullptr) +
              "LeftText=" + list(2, "d") + "LeftPosition=" + list(2, nullptr) + "RightText=" + list(2, "e") +
              "RightPosition=" + list(2, nullptr);
    WriteText(dir / kPrintLayoutFileName, layout);
    WorkFileState files;
    files.work_file_path = dir / "w.idd";
    WriteText(TextFilePath(files, 1), "line one\nline two\n");
    PrintContext ctx;
    SetupPrintFonts(ctx, dir.path());
    ctx.page_kinds = 7;
    PrintSources s;
    s.params = &p;
    s.program_folder = ProgramFolderOfTests();
    s.text_files[0] = TextFilePath(files, 1);
    s.view_picture = QImage(480, 360, QImage::Format_RGB32);
    s.view_picture.fill(Qt::blue);
    QImage page;
    for (int k = 1; k <= 4; ++k) RenderPreviewPage(page, ctx, s, k);
    DrawEveryPage(p, s.view_picture, dir.path());
  }
}

}  // namespace
