#include "editor/monochrome.h"

#include <algorithm>

void RenderMonochrome(const Surface& source, Surface& preview, int32_t threshold, bool invert) {
  if (preview.width != source.width || preview.height != source.height)
    CreateSurface(preview, nullptr, source.width, source.height);
  const COLORREF bright = invert ? RGB(0, 0, 0) : RGB(255, 255, 255);
  const COLORREF dark = invert ? RGB(255, 255, 255) : RGB(0, 0, 0);
  for (int32_t y = 0; y < source.height; ++y)
    for (int32_t x = 0; x < source.width; ++x) {
      COLORREF c = GetPixel(source, x, y);
      int32_t l = (59 * GetGValue(c) + 30 * GetRValue(c) + 11 * GetBValue(c)) / 100;
      SetPixel(preview, x, y, l > threshold ? bright : dark);
    }
}

MonochromeControl::MonochromeControl(Surface& source, Surface& preview)
    : source_(source), preview_(preview) {}

void MonochromeControl::Open() {
  CreateSurface(preview_, nullptr, source_.width, source_.height);
  preview_.pixels = source_.pixels;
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
  if (accept && preview_.width == source_.width && preview_.height == source_.height)
    source_.pixels = preview_.pixels;
  ReleaseSurface(preview_);
}

void MonochromeControl::Render() {
  RenderMonochrome(source_, preview_, threshold_, inverted_);
  ++renders_;
}
