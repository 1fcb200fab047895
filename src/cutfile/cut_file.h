#pragma once
// The cut file of a work: its parts at true size laid out on sheets, written as SVG or DXF
// (the target's extension chooses). One sheet is the target itself; several are the
// target's name with "-1", "-2", … before the extension.

#include <filesystem>
#include <string>
#include <vector>

#include "cutfile/cut_pieces.h"
#include "cutfile/sheet_layout.h"
#include "editor/outline.h"
#include "model/stand_params.h"

enum class CutFileKind { unknown, svg, dxf };
CutFileKind CutFileKindOf(const std::filesystem::path& target);

// The files `sheets` sheets are written to.
std::vector<std::filesystem::path> SheetFileNames(const std::filesystem::path& target, int sheets);

// The work's pieces (its record's pupil name on each label) and where they lie.
struct CutWork {
  std::vector<CutPiece> pieces;
  CutLayout layout;
};
CutWork MakeCutWork(const StandParams& p, const BoardOutlines& outlines, const CutOptions& options);

enum class CutFileStatus { written, unknown_kind, part_too_big, write_failed };
struct CutFileResult {
  CutFileStatus status = CutFileStatus::write_failed;
  std::vector<std::filesystem::path> files;  // written, one per sheet
  std::string too_big;                       // the name of a part larger than the sheet
  CutWork work;
};

// Writes every sheet (each file whole or not at all). Nothing is written when a part does
// not fit the sheet or the extension is neither .svg nor .dxf.
CutFileResult WriteCutFile(const std::filesystem::path& target, const StandParams& p,
                           const BoardOutlines& outlines, const CutOptions& options);
