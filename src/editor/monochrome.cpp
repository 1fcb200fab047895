/*
 * Converts a picture to two colours by a brightness threshold and keeps a preview in step with the
 * settings. Open, Scroll and SetInverted update the settings and call Render, which starts from
 * the unchanged source_ each time, so adjustments do not build on one another. Finish copies
 * converted_ into source_ when accepted and then releases both working pictures.
 */
#include "editor/monochrome.h"

#include <algorithm>

#include "editor/import_preview.h"

void RenderMonochrome(const Surface& source, Surface& preview, int32_t threshold, bool invert) {
  if (preview.width != source.width || preview.height != source.height)
    CreateSurface(preview, nullptr, source.width, source.height);
  const COLORREF bright = invert ? RGB(0, 0, 0) : RGB(255, 255, 255);
  const COLORREF dark = invert ? RGB(255, 255, 255) : RGB(0, 0, 0);
  for (int32_t y = 0; y < source.height; ++y)
    for (int32_t x = 0; x < source.width; ++x) {
      COLORREF c = GetPixel(source, x, y);
      // Ranges from 0 to 255. The comparison is strict: at threshold 19, grey 19 counts as dark
      // and 20 as bright, and at 255 everything is dark.
      int32_t l = (59 * GetGValue(c) + 30 * GetRValue(c) + 11 * GetBValue(c)) / 100;
      SetPixel(preview, x, y, l > threshold ? bright : dark);
    }
}

MonochromeControl::MonochromeControl(Surface& source, Surface& preview, MonochromeBoard board)
    : source_(source), preview_(preview), board_(board) {}

void MonochromeControl::Open() {
  threshold_ = kStartThreshold;
  inverted_ = false;
  Render();
}

void MonochromeControl::Scroll(ThresholdScroll request, int32_t thumb) {
  int32_t next = threshold_;
  switch (request) {
    case ThresholdScroll::line_left: next -= 1; break;
    case ThresholdScroll::line_right: next += 1; break;
    case ThresholdScroll::page_left: next -= 10; break;
    case ThresholdScroll::page_right: next += 10; break;
    case ThresholdScroll::thumb_position: next = thumb; break;
    case ThresholdScroll::other:
      Render();
      return;
  }
  // Clamping before the comparison means that a step left from 0 gives 0 again and renders
  // nothing.
  next = std::clamp(next, 0, 255);
  if (next == threshold_) return;
  threshold_ = next;
  Render();
}

void MonochromeControl::SetInverted(bool inverted) {
  inverted_ = inverted;
  Render();
}

void MonochromeControl::Finish(bool accept) {
  // Before the first Render converted_ has no size, so accepting then leaves a non-empty source as
  // it was.
  if (accept && converted_.width == source_.width && converted_.height == source_.height)
    source_.pixels = converted_.pixels;
  ReleaseSurface(preview_);
  ReleaseSurface(converted_);
}

void MonochromeControl::Render() {
  // Must come first, as both branches build the preview from converted_.
  RenderMonochrome(source_, converted_, threshold_, inverted_);
  if (board_.board && board_.width > 0 && board_.height > 0) {
    RenderImportPreview(converted_, *board_.board, board_.width, board_.height, preview_);
  } else {
    CreateSurface(preview_, nullptr, converted_.width, converted_.height);
    preview_.pixels = converted_.pixels;
  }
  ++renders_;
}
