// A work file: the 344-byte record through the work reader; a record it accepts is built
// into the 3D stand, rendered as the small preview, shown in the design editor and drawn as
// every printed page.
#include <cstdint>
#include <string_view>

#include "editor/canvas.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/page_drawing.h"
#include "model/stand_record.h"
#include "preview3d/preview_render.h"
#include "preview3d/work_preview.h"
#include "print/print_fonts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  StandParams p{};
  if (!StandParamsFromBytes(std::string_view(reinterpret_cast<const char*>(data), size), p)) return 0;
  fuzz::EnsureGuiApp();
  const auto work_file = fuzz::WriteInput(data, size, "work.idd");

  WorkPreview w;
  std::string error;
  if (!OpenWorkPreview(w, work_file, fuzz::SourceData(), fuzz::Scratch(), true, error))
    fuzz::Broken("a record the reader accepted could not be opened as a work");
  RenderPreview(w.state);

  Surface canvas;
  for (int board = 0; board < 2; ++board) RedrawCanvas(canvas, *w.boards, w.params, board, 200, 150);

  static PrintContext ctx = [] {
    PrintContext c;
    SetupPrintFonts(c, fuzz::SourceData());
    return c;
  }();
  PrintSources s;
  s.params = &w.params;
  s.program_folder = fuzz::SourceData();
  s.outlines = w.outlines.get();
  s.view_picture = PreviewImage(w.state);
  for (int i = 0; i < 2; ++i) {
    s.text_files[i] = fuzz::Scratch() / "no-text.txt";
    s.texture_pictures[i] = w.sources.board_texture[i];
    s.board_pictures_exist[i] = w.params.stand_type == 1;
  }
  fuzz::DrawSmallPages(ctx, s, kReportPage | kViewPage | kTemplatePages);
  return 0;
}
