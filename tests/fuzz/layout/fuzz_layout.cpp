// The print layout file: the text read as PELFIN_PRINT.INI by the layout reader (values
// through their buffers, number lists) and every page of a sound stand drawn with it.
#include <QImage>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "editor/outline.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/page_drawing.h"
#include "model/catalogue.h"
#include "print/layout_file.h"
#include "print/print_fonts.h"

namespace {

// A folder standing for the program's: the wood grains of the source tree, the layout file
// written anew for each input.
const std::filesystem::path& ProgramFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path f = fuzz::Scratch() / "program";
    std::filesystem::create_directories(f);
    std::filesystem::create_directory_symlink(fuzz::SourceData() / "Pelfin_texture", f / "Pelfin_texture");
    return f;
  }();
  return folder;
}

StandParams NewStand(int32_t type) {
  StandParams p;
  std::memset(&p, 0, sizeof p);
  p.stand_type = type;
  p.view_width = 800;
  p.view_height = 600;
  LoadNewStand(p, LoadIni(fuzz::SourceData() / kCatalogueFileName));
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnsureGuiApp();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const IniFile ini = ParseIni(text);
  for (const IniSection& section : ini.sections)
    for (const IniEntry& entry : section.entries) {
      const std::string value = LayoutValue(ini, section.name, entry.key);
      for (int count = 1; count <= 6; ++count) ParseLayoutList(value, count, count % 2 == 0);
    }

  const auto& folder = ProgramFolder();
  fuzz::WriteInput(data, size, "program/PELFIN_PRINT.INI");
  static const StandParams stands[2] = {NewStand(1), NewStand(2)};
  static const auto outlines = std::make_unique<BoardOutlines>();
  QImage view(80, 60, QImage::Format_RGB32);
  view.fill(Qt::gray);
  for (const StandParams& p : stands) {
    PrintContext ctx;  // fonts and layout read anew: they come from the file under test
    SetupPrintFonts(ctx, folder);
    PrintSources s;
    s.params = &p;
    s.program_folder = folder;
    s.outlines = outlines.get();
    s.view_picture = view;
    for (int i = 0; i < 2; ++i) s.text_files[i] = fuzz::SourceData() / "Pelfin_text" / (std::to_string(i + 1) + ".txt");
    fuzz::DrawSmallPages(ctx, s, kReportPage | kViewPage | kTemplatePages);
  }
  return 0;
}
