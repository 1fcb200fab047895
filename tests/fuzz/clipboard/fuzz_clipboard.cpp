// The clipboard's picture: a packed picture (CF_DIB block) through the packed-picture reader
// and the size probe the import asks first. A block the reader takes must have a size the
// probe can read, at least as large as the picture.
#include <cstdint>
#include <span>

#include "editor/picture_probe.h"
#include "files/bmp_codec.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> block(data, size);
  const std::optional<Size> probed = ProbePackedPicture(block);
  DecodedPicture out;
  std::string error;
  if (!DecodePackedDib(block, out, &error)) return 0;
  if (out.pixels.size() < out.stride() * static_cast<std::size_t>(out.height))
    fuzz::Broken("the decoded pixels are fewer than the picture's size needs");
  if (!probed || probed->width < out.width || probed->height < out.height) fuzz::Broken("the probe misses the size of a readable block");
  return 0;
}
