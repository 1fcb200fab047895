/*
 * Carries a work from its parameters and outlines through pieces and sheet layout to one SVG or
 * DXF file per sheet. The extension is settled before any geometry is computed, and the layout is
 * checked before the first write, so both refusals leave the disk untouched. Layout entries refer
 * to pieces by index, so w.pieces must keep its order once it is laid out.
 */
#include "cutfile/cut_file.h"

#include <algorithm>
#include <cctype>

#include "cutfile/dxf_writer.h"
#include "cutfile/svg_writer.h"
#include "model/atomic_file.h"
#include "model/cp932.h"

namespace fs = std::filesystem;

namespace {

// Curves of a DXF become chords this close to them.

}  // namespace

CutFileKind CutFileKindOf(const fs::path& target) {
  std::string ext = target.extension().string();
  // tolower needs a value in unsigned char's range, hence the lambda's parameter; "A.SVG" and
  // "a.svg" are the same kind.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".svg") return CutFileKind::svg;
  if (ext == ".dxf") return CutFileKind::dxf;
  return CutFileKind::unknown;
}

std::vector<fs::path> SheetFileNames(const fs::path& target, int sheets) {
  if (sheets <= 1) return {target};
  std::vector<fs::path> files;
  for (int i = 1; i <= sheets; ++i) {
    fs::path f = target;
    // stem() drops the last extension alone: "a.b.svg" on two sheets gives "a.b-1.svg" and
    // "a.b-2.svg".
    f.replace_filename(target.stem().string() + "-" + std::to_string(i) + target.extension().string());
    files.push_back(f);
  }
  return files;
}

CutWork MakeCutWork(const StandParams& p, const BoardOutlines& outlines, const CutOptions& options) {
  CutOptions o = options;
  // A name given in the options wins over the record's.
  if (o.pupil_name.empty()) o.pupil_name = Cp932ToUtf8(FieldText(p.pupil_name, sizeof p.pupil_name));
  CutWork w;
  for (const PartGeometry& part : StandPartGeometry(p, outlines)) w.pieces.push_back(MakeCutPiece(part, o));
  w.layout = LayOutPieces(w.pieces, o.sheet_width_mm, o.sheet_height_mm, o.gap_mm);
  return w;
}

CutFileResult WriteCutFile(const fs::path& target, const StandParams& p, const BoardOutlines& outlines,
                           const CutOptions& options) {
  CutFileResult r;
  const CutFileKind kind = CutFileKindOf(target);
  if (kind == CutFileKind::unknown) {
    r.status = CutFileStatus::unknown_kind;
    return r;
  }
  r.work = MakeCutWork(p, outlines, options);
  if (!r.work.layout.too_big.empty()) {
    r.status = CutFileStatus::part_too_big;
    // Only the first part that is too big is reported.
    r.too_big = r.work.pieces[static_cast<std::size_t>(r.work.layout.too_big.front())].name;
    return r;
  }
  const auto& sheets = r.work.layout.sheets;
  const std::vector<fs::path> files = SheetFileNames(target, static_cast<int>(sheets.size()));
  const std::string title = Cp932ToUtf8(FieldText(p.work_title, sizeof p.work_title));
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string bytes =
        kind == CutFileKind::svg
            ? SheetSvg(r.work.pieces, sheets[i], options.sheet_width_mm, options.sheet_height_mm, title)
            : SheetDxf(r.work.pieces, sheets[i], options.sheet_width_mm, options.sheet_height_mm, kCurveToleranceMm);
    if (!WriteFileAtomically(files[i], bytes)) {
      // Sheets written before the failure stay on disk and stay listed in r.files.
      r.status = CutFileStatus::write_failed;
      return r;
    }
    r.files.push_back(files[i]);
  }
  r.status = CutFileStatus::written;
  return r;
}
