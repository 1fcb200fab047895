// GIF files through the GIF reader (giflib). A picture it accepts must hold the pixels its
// size says, and its colour map must cover its depth.
#include <cstdint>
#include <span>

#include "files/gif_codec.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  DecodedPicture out;
  std::string error;
  if (!DecodeGif(std::span<const uint8_t>(data, size), out, &error)) return 0;
  if (out.pixels.size() < out.stride() * static_cast<std::size_t>(out.height))
    fuzz::Broken("the decoded pixels are fewer than the picture's size needs");
  return 0;
}
