// The black-and-white conversion: a small picture (two bytes for its size, 1-64 each, then
// three bytes a pixel) and a list of slider moves and invert switches, one per byte pair.
// The preview must be the source's size and hold only black and white.
#include <cstdint>
#include <vector>

#include "editor/monochrome.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int32_t width = data[0] % 64 + 1;
  const int32_t height = data[1] % 64 + 1;
  std::size_t at = 2;
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFF000000);
  for (auto& px : pixels) {
    if (at + 3 > size) break;
    px = 0xFF000000u | data[at] << 16 | data[at + 1] << 8 | data[at + 2];
    at += 3;
  }
  Surface source;
  if (!CreateSurfaceFromPixels(source, nullptr, width, height, std::move(pixels))) fuzz::Broken("no surface");
  Surface preview;
  MonochromeControl control(source, preview);
  control.Open();
  for (; at + 2 <= size; at += 2) {
    const uint8_t op = data[at] % 7;
    if (op == 6)
      control.SetInverted(data[at + 1] & 1);
    else
      control.Scroll(static_cast<ThresholdScroll>(op), static_cast<int8_t>(data[at + 1]) * 3);
    if (control.threshold() < 0 || control.threshold() > 255) fuzz::Broken("the threshold left 0-255");
  }
  if (preview.width != width || preview.height != height) fuzz::Broken("the preview is not the source's size");
  for (uint32_t px : preview.pixels)
    if ((px & 0xFFFFFF) != 0 && (px & 0xFFFFFF) != 0xFFFFFF) fuzz::Broken("a preview pixel neither black nor white");
  control.Finish(data[0] & 1);
  RenderMonochrome(source, preview, data[1], data[0] & 2);
  return 0;
}
