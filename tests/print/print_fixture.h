#pragma once
// Shared pieces of the printing tests: a record, a layout file written from text, and a
// context whose drawing calls are recorded.

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "print/page_device.h"
#include "print/print_context.h"
#include "print/print_fonts.h"
#include "test_support/temp_dir.h"

// A design-board stand as the catalogue makes it.
inline StandParams DefaultStand(int type = 1) {
  StandParams p;
  std::memset(&p, 0, sizeof p);
  p.stand_type = type;
  p.view_width = 800;
  p.view_height = 600;
  p.board_size = 14;
  p.board_depth = 1.5f;
  p.board_edge_size = 0.5f;
  p.base_corner = 2;
  p.pillar_size = type == 1 ? 2 : 5.5f;
  p.pillar_height = type == 1 ? 15 : 12;
  p.pillar_corner = 1;
  p.round_pillar_size = 2;
  p.design_count = type == 1 ? 1 : 0;
  p.screw_x[0][0] = p.screw_x[1][0] = 128;
  p.screw_x[0][1] = p.screw_x[1][1] = 384;
  p.switch_size = 0.3f;
  p.switch_width = 1.8f;
  p.board_colors[0] = p.board_colors[1] = 0x597EA5;
  p.pillar_color = 0x597EA5;
  return p;
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A context drawing in page units = device pixels (as the preview does), recording every call.
struct RecordingPage {
  explicit RecordingPage(const std::string& layout_text = "") {
    WriteText(dir / "PELFIN_PRINT.INI", layout_text);
    SetupPrintFonts(ctx, dir.path());
    ctx.dc = &dc;
    dc.SetFonts(&ctx.fonts, ctx.vertical_fonts);
    ctx.device_width = ctx.page_width = 1200;
    ctx.device_height = ctx.page_height = 1700;
    ctx.preview_page = 1;
    ctx.current_page = 1;
  }
  std::vector<DrawCall> Calls(DrawOp op) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : record)
      if (c.op == op) out.push_back(c);
    return out;
  }
  TempDir dir;
  std::vector<DrawCall> record;
  PageDevice dc{nullptr, &record};
  PrintContext ctx;
};
