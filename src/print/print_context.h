#pragma once
// The printing state the page drawers share, and what they read of the work.

#include <QFont>
#include <QImage>
#include <QPagedPaintDevice>
#include <array>
#include <filesystem>
#include <vector>

#include "editor/outline.h"
#include "model/stand_params.h"
#include "print/page_device.h"

// Page kinds of a job, as bits.
enum PageKind : int { kReportPage = 1, kViewPage = 2, kTemplatePages = 4 };

struct PrintContext {
  // 0 regular, 1 bold, 2 large bold; made once by SetupPrintFonts and kept for the run.
  std::vector<QFont> fonts;
  bool vertical_fonts = false;  // an "@" face: text runs down the page
  std::filesystem::path layout_path;  // fixed by SetupPrintFonts

  PageDevice* dc = nullptr;
  int32_t device_width = 0;   // the printable area in device pixels
  int32_t device_height = 0;
  int32_t dpi_x = 0;          // the printer's dots per inch (true-size templates)
  int32_t dpi_y = 0;
  int32_t page_width = 0;     // the page in page units: 1200 wide
  int32_t page_height = 0;
  int32_t preview_page = 0;   // the page a preview render wants (1-based); 0 while printing
  int32_t current_page = 0;
  int32_t more_pages = 0;
  int32_t page_kinds = 0;
  // While printing: the paper device, for the page breaks.
  QPagedPaintDevice* printer = nullptr;
};

// What the pages draw of the work, gathered by the caller.
struct PrintSources {
  const StandParams* params = nullptr;
  std::filesystem::path program_folder;                 // Pelfin_texture lies here
  std::array<std::filesystem::path, 2> texture_pictures;  // the boards' 3D textures
  std::array<std::filesystem::path, 2> text_files;        // report texts 1 and 2
  std::array<bool, 2> board_pictures_exist{};             // the editor holds board i's picture
  const BoardOutlines* outlines = nullptr;                // the boards' traced outlines
  QImage view_picture;  // the 3D preview's current picture (view_width × view_height)
};

// The wood-grain picture of pattern n beside the program.
std::filesystem::path GrainPicturePath(const PrintSources& s, int n);
