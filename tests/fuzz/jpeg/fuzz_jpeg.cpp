// JPEG files through the JPEG reader (libjpeg-turbo), into the decoded form and through a
// sink that stops at the size, as the size-first readers use it.
#include <cstdint>
#include <span>

#include "files/jpeg_codec.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> file(data, size);
  DecodedPicture out;
  std::string error;
  if (DecodeJpeg(file, out, &error) && out.pixels.size() < out.stride() * static_cast<std::size_t>(out.height))
    fuzz::Broken("the decoded pixels are fewer than the picture's size needs");
  JpegSink sink;
  sink.begin = [](int, int) { return false; };
  sink.row = [](int) -> uint8_t* { return nullptr; };
  DecodeJpeg(file, sink, &error);
  return 0;
}
