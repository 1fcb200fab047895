// BMP files through the BMP reader. A picture it accepts must hold the pixels its size says.
#include <cstdint>
#include <span>

#include "files/bmp_codec.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  DecodedPicture out;
  std::string error;
  if (DecodeBmp(std::span<const uint8_t>(data, size), out, &error) &&
      out.pixels.size() < out.stride() * static_cast<std::size_t>(out.height))
    fuzz::Broken("the decoded pixels are fewer than the picture's size needs");
  return 0;
}
