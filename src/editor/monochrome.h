#pragma once
// The black-and-white conversion of a picture being imported: a threshold on each pixel's
// brightness, shown live in a preview picture that the canvas shows in place of the board
// while the conversion dialog is open.

#include <cstdint>

#include "raster/surface.h"

// Scroll bar requests of the threshold slider.
enum class ThresholdScroll { line_left, line_right, page_left, page_right, thumb_position, other };

inline constexpr int32_t kStartThreshold = 19;

// The preview of `source` at threshold t: a pixel whose brightness (59 G + 30 R + 11 B) / 100
// is above t becomes white, the others black; `invert` swaps the two.
void RenderMonochrome(const Surface& source, Surface& preview, int32_t threshold, bool invert);

// The board a converted picture is imported onto.
struct MonochromeBoard {
  const Surface* board = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};

// The conversion dialog's state and behaviour, apart from its window.
class MonochromeControl {
 public:
  // `preview` is where the canvas looks while the dialog is open; it is made here and
  // released by Finish. With a board it is the board as the import will leave it (the
  // outlines traced from the converted picture, placed as a new selection is); without one
  // it is the converted picture itself.
  MonochromeControl(Surface& source, Surface& preview, MonochromeBoard board = {});

  // On opening: range 0-255, threshold 19, not inverted, preview rendered.
  void Open();
  // A scroll bar message; the thumb position comes with thumb_position.
  void Scroll(ThresholdScroll request, int32_t thumb = 0);
  void SetInverted(bool inverted);
  // "はい" (accept) puts the converted picture in place of the source; both answers drop
  // the preview.
  void Finish(bool accept);

  int32_t threshold() const { return threshold_; }
  bool inverted() const { return inverted_; }
  int32_t renders() const { return renders_; }
  const Surface& preview() const { return preview_; }
  // The source at the current threshold, which "はい" imports.
  const Surface& converted() const { return converted_; }

 private:
  void Render();

  Surface& source_;
  Surface& preview_;
  MonochromeBoard board_;
  Surface converted_;
  int32_t threshold_ = kStartThreshold;
  bool inverted_ = false;
  int32_t renders_ = 0;
};
