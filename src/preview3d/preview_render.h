#pragma once
// Drawing the scene into the back surface, and using the picture it leaves there.

#include <QImage>
#include <QRect>
#include <filesystem>

#include "preview3d/picture_writer.h"
#include "preview3d/preview_state.h"

class QPainter;

// The classic look (on) or the smooth one (off, the default) for the renders to come; see
// RenderOptions.
void SetPlainLook(PreviewState& s, bool plain);

// Clears the back surface to the background, draws the scene and presents the picture.
// Does nothing before the scene and its device exist.
void RenderPreview(PreviewState& s);

// The back surface as an image (a copy); a null image when there is no device.
QImage PreviewImage(const PreviewState& s);

// Writes the picture the last render left, as WritePreviewPicture does: the kind by the
// file name's end (24-bit BMP or JPEG, 8-bit GIF), a failed write leaving an old file whole.
SaveResult SavePreviewImage(const PreviewState& s, const std::filesystem::path& file, int bits_per_pixel);

// The part of a view_width x view_height picture that fills a target of width x height:
// cut to the target's aspect ratio in whole per cent, centred. Empty for an empty target.
QRect PreviewCrop(int view_width, int view_height, int width, int height);
// Copies the cropped picture stretched into (x, y, width, height) of the painter.
void DrawPreviewInto(const PreviewState& s, QPainter& painter, int width, int height, int x, int y);

// Where a view_width x view_height picture lies when it is shown whole, as large as it fits
// and centred, in a target of width x height (any unit). Empty for an empty size.
QRectF PreviewFitRect(int view_width, int view_height, double width, double height);
// The viewport that shows what `record` shows, whole and centred in a width x height device:
// the same camera and planes, scaled to the fitted size, the field widened on the side where
// the device is relatively longer. Position (0, 0).
Viewport FittedViewport(const Viewport& record, int width, int height);
// Draws the scene into `target` (remade when its size differs from width x height) through
// FittedViewport of the state's viewport: a picture of any size showing the record's view
// whole, the state's own back surface untouched. Does nothing before the scene exists or
// for a size outside the device's limits.
void RenderPreviewFitted(const PreviewState& s, Device& target, int width, int height);
// A back surface as an image (a copy); a null image for an empty surface.
QImage SurfaceImage(const BackSurface& b);
