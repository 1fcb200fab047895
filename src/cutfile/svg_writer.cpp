/*
 * Writes one sheet as SVG text, layer by layer and, within each layer, piece by piece. Each piece
 * keeps its own coordinates; its placement offset is added only as each point is turned into text.
 * Names and the title pass through the escaping before they enter the markup.
 */
#include "cutfile/svg_writer.h"

#include "cutfile/number_text.h"

namespace {

// Works byte by byte, which leaves UTF-8 letters whole because none of their bytes equals an ASCII
// character. Apostrophes can stay, since attributes here are written in double quotes.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void AppendPoint(std::string& d, CutPoint p, double dx, double dy) {
  d += MillimetreText(p.x + dx);
  d += ' ';
  d += MillimetreText(p.y + dy);
}

std::string PathData(const CutPath& p, double dx, double dy) {
  // The path is closed with Z even when its last segment already returns to the start, so the ends
  // there are joined rather than capped.
  std::string d = "M";
  AppendPoint(d, p.start, dx, dy);
  for (const CutSegment& s : p.segments) {
    if (s.cubic) {
      d += " C";
      AppendPoint(d, s.c1, dx, dy);
      d += ' ';
      AppendPoint(d, s.c2, dx, dy);
      d += ' ';
    } else {
      d += " L";
    }
    AppendPoint(d, s.to, dx, dy);
  }
  d += " Z";
  return d;
}

// Has no closing Z, unlike PathData: an open mark must not gain a line from its end back to its
// start.
std::string LineData(const std::vector<CutPoint>& line, double dx, double dy) {
  std::string d;
  for (std::size_t i = 0; i < line.size(); ++i) {
    d += i == 0 ? "M" : " L";
    AppendPoint(d, line[i], dx, dy);
  }
  return d;
}

}  // namespace

std::string SheetSvg(const std::vector<CutPiece>& pieces, const std::vector<PlacedPiece>& sheet,
                     double sheet_width, double sheet_height, const std::string& title) {
  // The same numbers serve as the size in mm and as the viewBox, so one user unit is one
  // millimetre and coordinates need no scaling.
  const std::string w = MillimetreText(sheet_width), h = MillimetreText(sheet_height);
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" "
         "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" width=\"" +
         w + "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  out += "<title>" + Escaped(title) + "</title>\n";
  struct Group {
    const char* id;
    const char* label;
    const char* colour;
  };
  // Marks first (scored while every part still lies where it was put), then the cut-outs,
  // then the outer edges that free the parts.
  const Group groups[3] = {{"mark", "MARK", "#000000"}, {"cut-inner", "CUT_INNER", "#0000ff"},
                           {"cut-outer", "CUT_OUTER", "#ff0000"}};
  // The layers form the outer loop so that the marks of all pieces precede the first cut-out of
  // any piece.
  for (int g = 0; g < 3; ++g) {
    out += std::string("<g id=\"") + groups[g].id + "\" inkscape:groupmode=\"layer\" inkscape:label=\"" +
           groups[g].label + "\" fill=\"none\" stroke=\"" + groups[g].colour +
           "\" stroke-width=\"0.025\" stroke-linejoin=\"round\" stroke-linecap=\"round\">\n";
    for (const PlacedPiece& at : sheet) {
      const CutPiece& piece = pieces[static_cast<std::size_t>(at.piece)];
      const std::vector<CutPath>& paths = g == 0 ? piece.marks : g == 1 ? piece.inner : piece.outer;
      // A piece with nothing in this layer gets no group; in the mark layer, open marks alone are
      // enough to need one.
      if (paths.empty() && (g != 0 || piece.open_marks.empty())) continue;
      // The layer's id and the piece's index counted from one keep ids apart between layers and
      // pieces: piece 0 gives mark-1, cut-inner-1 and cut-outer-1.
      out += "<g id=\"" + std::string(groups[g].id) + "-" + std::to_string(at.piece + 1) + "\" inkscape:label=\"" +
             Escaped(piece.name) + "\">\n";
      for (const CutPath& p : paths) out += "<path d=\"" + PathData(p, at.dx, at.dy) + "\"/>\n";
      if (g == 0)
        for (const auto& line : piece.open_marks) out += "<path d=\"" + LineData(line, at.dx, at.dy) + "\"/>\n";
      out += "</g>\n";
    }
    out += "</g>\n";
  }
  out += "</svg>\n";
  return out;
}
