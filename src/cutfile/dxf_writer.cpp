/*
 * Builds one sheet as DXF text, a flat run of group codes and values: header, tables, then
 * entities. Curves are flattened to polylines and y is flipped, because pieces measure it
 * downwards and DXF upwards. Marks come first, then the inner cuts of the whole sheet, then the
 * outer edges, so a machine that follows the file's order frees no part before its holes are cut.
 */
#include "cutfile/dxf_writer.h"

#include "cutfile/number_text.h"
#include "cutfile/path_ops.h"

namespace {

// Readers take the lines two by two, so a line break inside a value would shift everything after
// it.
void Pair(std::string& out, int code, const std::string& value) {
  out += std::to_string(code);
  out += '\n';
  out += value;
  out += '\n';
}

// Vertices follow the header as entities of their own until SEQEND; code 66 announces them, and
// flag 1 in code 70 joins the last point back to the first.
void Polyline(std::string& out, const char* layer, const std::vector<CutPoint>& pts, bool closed,
              double dx, double dy, double sheet_height) {
  if (pts.size() < 2) return;
  Pair(out, 0, "POLYLINE");
  Pair(out, 8, layer);
  Pair(out, 66, "1");
  Pair(out, 10, "0");
  Pair(out, 20, "0");
  Pair(out, 30, "0");
  Pair(out, 70, closed ? "1" : "0");
  for (CutPoint p : pts) {
    Pair(out, 0, "VERTEX");
    Pair(out, 8, layer);
    Pair(out, 10, MillimetreText(p.x + dx));
    // The placement is added before the flip: on a sheet 400 high, y 10 with dy 3 becomes 387.
    Pair(out, 20, MillimetreText(sheet_height - (p.y + dy)));
    Pair(out, 30, "0");
  }
  Pair(out, 0, "SEQEND");
  Pair(out, 8, layer);
}

// The line type named here must be defined in the LTYPE table, which is therefore written first.
void Layer(std::string& out, const char* name, int colour) {
  Pair(out, 0, "LAYER");
  Pair(out, 2, name);
  Pair(out, 70, "0");
  Pair(out, 62, std::to_string(colour));
  Pair(out, 6, "CONTINUOUS");
}

}  // namespace

std::string SheetDxf(const std::vector<CutPiece>& pieces, const std::vector<PlacedPiece>& sheet,
                     double sheet_width, double sheet_height, double flatness) {
  std::string out;
  Pair(out, 999, "Pelfin cut file: parts at true size in millimetres");
  Pair(out, 0, "SECTION");
  Pair(out, 2, "HEADER");
  Pair(out, 9, "$ACADVER");
  // AC1009 is the R12 format, which has POLYLINE but no LWPOLYLINE.
  Pair(out, 1, "AC1009");
  Pair(out, 9, "$INSUNITS");
  // 4 stands for millimetres.
  Pair(out, 70, "4");
  Pair(out, 9, "$MEASUREMENT");
  Pair(out, 70, "1");
  Pair(out, 9, "$EXTMIN");
  Pair(out, 10, "0");
  Pair(out, 20, "0");
  Pair(out, 30, "0");
  Pair(out, 9, "$EXTMAX");
  Pair(out, 10, MillimetreText(sheet_width));
  Pair(out, 20, MillimetreText(sheet_height));
  Pair(out, 30, "0");
  Pair(out, 0, "ENDSEC");

  Pair(out, 0, "SECTION");
  Pair(out, 2, "TABLES");
  Pair(out, 0, "TABLE");
  Pair(out, 2, "LTYPE");
  Pair(out, 70, "1");
  Pair(out, 0, "LTYPE");
  Pair(out, 2, "CONTINUOUS");
  Pair(out, 70, "0");
  Pair(out, 3, "Solid line");
  Pair(out, 72, "65");
  Pair(out, 73, "0");
  Pair(out, 40, "0");
  Pair(out, 0, "ENDTAB");
  Pair(out, 0, "TABLE");
  Pair(out, 2, "LAYER");
  // The table's entry count; keep it in step with the Layer calls below.
  Pair(out, 70, "3");
  Layer(out, "CUT_INNER", 5);
  Layer(out, "CUT_OUTER", 1);
  Layer(out, "MARK", 7);
  Pair(out, 0, "ENDTAB");
  Pair(out, 0, "ENDSEC");

  Pair(out, 0, "SECTION");
  Pair(out, 2, "ENTITIES");
  for (const PlacedPiece& at : sheet) {
    const CutPiece& piece = pieces[static_cast<std::size_t>(at.piece)];
    for (const CutPath& p : piece.marks)
      Polyline(out, "MARK", FlattenPath(p, flatness), true, at.dx, at.dy, sheet_height);
    for (const auto& line : piece.open_marks) Polyline(out, "MARK", line, false, at.dx, at.dy, sheet_height);
  }
  for (const char* layer : {"CUT_INNER", "CUT_OUTER"})
    for (const PlacedPiece& at : sheet) {
      const CutPiece& piece = pieces[static_cast<std::size_t>(at.piece)];
      // The fifth letter tells CUT_INNER from CUT_OUTER, so renaming a layer can change which
      // contours are picked.
      for (const CutPath& p : layer[4] == 'I' ? piece.inner : piece.outer)
        Polyline(out, layer, FlattenPath(p, flatness), true, at.dx, at.dy, sheet_height);
    }
  Pair(out, 0, "ENDSEC");
  Pair(out, 0, "EOF");
  return out;
}
