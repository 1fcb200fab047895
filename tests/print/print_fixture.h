#pragma once
// Shared pieces of the printing tests: a record, a layout file written from text, and a
// context whose drawing calls are recorded.

#include <fstream>
#include <string>
#include <vector>

#include "print/page_device.h"
#include "print/print_context.h"
#include "print/print_fonts.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

// A stand as the shipped catalogue makes it.
inline StandParams DefaultStand(int type = 1) { return ShippedStand(type); }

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
