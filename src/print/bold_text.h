#pragma once
// Bold text drawn the same way on every device. The print faces have no bold cut, and
// Qt's synthetic bold differs between devices (the raster picture and the PDF writer
// embolden differently, or not at all), so a bold font is drawn as its regular face with
// the glyph outlines stroked: the same ink on the preview picture, a PDF and a printer.

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QString>

// How much a bold font's glyphs are thickened, in the font's own units: an em / 24, the
// width FreeType's emboldening adds.
double BoldStrokeWidth(const QFont& font);

// Draws the text with its baseline starting at `at` in the painter's current pen colour;
// a bold font as its regular face, thickened.
void DrawFontText(QPainter& painter, QPointF at, const QString& text, const QFont& font);
