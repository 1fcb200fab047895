#pragma once
// A class's works printed as one job: an optional overview of every pupil's 3D view first,
// then each work's pages with its own companion designs and report texts. One work is open
// at a time and released before the next, so the memory a job needs is that of one work,
// however many works there are.

#include <QImage>
#include <QPagedPaintDevice>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "preview3d/work_preview.h"
#include "print/print_context.h"

// Every *.idd file of the folder (not of its subfolders), sorted by name.
std::vector<std::filesystem::path> WorksInFolder(const std::filesystem::path& folder);

// What the pages of a work opened as a preview read: its record, outlines, textures, the
// rendered 3D picture and the report texts beside the work file.
PrintSources WorkPrintSources(const WorkPreview& w, const std::filesystem::path& work_file,
                              const std::filesystem::path& temp_folder,
                              const std::filesystem::path& program_folder);

// The overview's grid in page units: cells of a 4 : 3 picture and two lines of text below
// it (number, name), as many rows as the page height holds.
struct OverviewGrid {
  int columns = 0;
  int rows = 0;
  int left = 0;           // the first cell's corner
  int top = 0;
  int cell_width = 0;
  int cell_height = 0;
  int picture_width = 0;  // the 3D picture inside a cell, at the cell's top left
  int picture_height = 0;
  int line_height = 0;
  int per_page() const { return columns * rows; }
};
OverviewGrid OverviewGridFor(int32_t page_width, int32_t page_height);
int32_t OverviewPageCount(int32_t works, const OverviewGrid& grid);

// The overview page's heading: the title, the class of the first work and "page/pages".
void DrawOverviewHeading(PrintContext& ctx, const StandParams& first, int32_t page, int32_t pages);
// Cell `slot` (0-based on its page): the 3D picture as the 3D view page places it, then the
// pupil's number and name (the work's file name when the record has no name), each cut to
// the cell's width.
void DrawOverviewCell(PrintContext& ctx, const OverviewGrid& grid, int slot, const QImage& view,
                      const StandParams& p, const std::filesystem::path& work);

struct ClassJobOptions {
  int32_t kinds = 1;   // the page kinds of every work (1 report, 2 3D view, 4 templates)
  bool overview = false;
  std::filesystem::path program_folder;  // the data beside the program
  std::filesystem::path temp_folder;     // each work's board textures are written here
  std::optional<double> margin_mm;       // of the PDF; the layout's when none
};

// One step of the job: the overview pass renders each work's 3D view, the pages pass
// prints each work.
struct ClassJobStep {
  bool overview = false;
  int index = 0;  // 1-based, of `count`
  int count = 0;
  std::filesystem::path work;
};
// Called before each work of each pass; false stops the job (what is printed stays).
using ClassJobProgress = std::function<bool(const ClassJobStep&)>;

struct ClassJobSkip {
  std::filesystem::path work;
  std::string reason;  // the system's message text
};

struct ClassJobResult {
  bool device_ok = false;  // the device could be painted on
  bool cancelled = false;
  int32_t pages = 0;       // every page drawn, the overview's included
  int32_t overview_pages = 0;
  int32_t works_printed = 0;
  std::vector<ClassJobSkip> skipped;  // works that could not be read, in the order given
};

// The job on a paper device whose painting has not begun. `ctx` has its fonts (SetupPrintFonts).
ClassJobResult PrintClassJob(QPagedPaintDevice& device, PrintContext& ctx,
                             const std::vector<std::filesystem::path>& works, const ClassJobOptions& o,
                             const ClassJobProgress& progress = {});
// The job as an A4 portrait PDF (as WriteJobPdf makes it, inside the options' margin or the
// layout's). A job that printed no page leaves no file behind.
ClassJobResult WriteClassJobPdf(const std::filesystem::path& out, PrintContext& ctx,
                                const std::vector<std::filesystem::path>& works, const ClassJobOptions& o,
                                const ClassJobProgress& progress = {}, int resolution = 1200);
