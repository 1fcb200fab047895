#include "files/gif_codec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

struct Input {
  std::span<const uint8_t> data;
  std::size_t pos = 0;
};

int ReadInput(GifFileType* gif, GifByteType* buf, int len) {
  auto* in = static_cast<Input*>(gif->UserData);
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(len, 0)), in->data.size() - in->pos);
  // An empty file has no data pointer at all; memcpy must not be handed it even for 0 bytes.
  if (n > 0) std::memcpy(buf, in->data.data() + in->pos, n);
  in->pos += n;
  return static_cast<int>(n);
}

int WriteOutput(GifFileType* gif, const GifByteType* buf, int len) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), buf, buf + len);
  return len;
}

struct GifCloser {
  void operator()(GifFileType* g) const {
    int err = 0;
    DGifCloseFile(g, &err);
  }
};

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

bool SkipExtension(GifFileType* gif) {
  int code = 0;
  GifByteType* ext = nullptr;
  if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) return false;
  while (ext != nullptr)
    if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) return false;
  return true;
}

// Reads the records up to the first image's descriptor, skipping extensions.
bool ReachFirstImage(GifFileType* gif, std::string* error) {
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return Fail(error, "corrupt GIF data");
    if (type == TERMINATE_RECORD_TYPE) return Fail(error, "GIF without an image");
    if (type == EXTENSION_RECORD_TYPE) {
      if (!SkipExtension(gif)) return Fail(error, "corrupt GIF extension");
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) return Fail(error, "corrupt GIF data");
    if (DGifGetImageDesc(gif) == GIF_ERROR) return Fail(error, "corrupt GIF image header");
    return true;
  }
}

// The picture the first image makes: the image at its offset from the top-left corner.
bool PictureSize(const GifImageDesc& d, int& width, int& height, std::string* error) {
  if (d.Width < 1 || d.Height < 1 || d.Left < 0 || d.Top < 0) return Fail(error, "empty GIF image");
  width = d.Left + d.Width;
  height = d.Top + d.Height;
  if (!PictureSizeAllowed(width, height)) return Fail(error, "GIF too large");
  return true;
}

}  // namespace

bool GifPictureSize(std::span<const uint8_t> file, int& width, int& height) {
  Input in{file};
  int err = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&in, ReadInput, &err));
  return gif && ReachFirstImage(gif.get(), nullptr) && PictureSize(gif->Image, width, height, nullptr);
}

bool DecodeGif(std::span<const uint8_t> file, DecodedPicture& out, std::string* error) {
  Input in{file};
  int err = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&in, ReadInput, &err));
  if (!gif) return Fail(error, "not a GIF file");
  if (!ReachFirstImage(gif.get(), error)) return false;
  const GifImageDesc& d = gif->Image;
  const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
  if (!map || map->ColorCount < 1 || map->ColorCount > 256) return Fail(error, "GIF without a colour map");
  // The picture is the first image with its offset on the screen. A logical screen larger
  // than that holds only background, and is not taken: a few bytes of header must not make
  // a picture of any size. The offset counts, though: the area it leaves is background.
  int width = 0, height = 0;
  if (!PictureSize(d, width, height, error)) return false;

  // The image's rows, top first; the buffer grows with the rows that arrive, so a short file
  // claiming a large image is refused before much is allocated.
  const std::size_t image_bytes = static_cast<std::size_t>(d.Width) * d.Height;
  std::vector<GifPixelType> image;
  auto read_row = [&](int y) {
    const std::size_t end = static_cast<std::size_t>(y + 1) * d.Width;
    if (image.size() < end) image.resize(std::min(image_bytes, std::max(end, 2 * image.size())));
    return DGifGetLine(gif.get(), image.data() + static_cast<std::size_t>(y) * d.Width, d.Width) != GIF_ERROR;
  };
  if (d.Interlace) {
    static const int offsets[4] = {0, 4, 2, 1}, jumps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = offsets[pass]; y < d.Height; y += jumps[pass])
        if (!read_row(y)) return Fail(error, "truncated GIF data");
  } else {
    for (int y = 0; y < d.Height; ++y)
      if (!read_row(y)) return Fail(error, "truncated GIF data");
  }

  out = {};
  out.width = width;
  out.height = height;
  out.indexed = true;
  out.depth = std::clamp(map->BitsPerPixel, 1, 8);
  out.colours.resize(static_cast<std::size_t>(map->ColorCount));
  for (int i = 0; i < map->ColorCount; ++i) {
    const GifColorType& c = map->Colors[i];
    out.colours[i] = (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue;
  }
  const std::size_t stride = out.stride();
  out.pixels.assign(stride * height, static_cast<uint8_t>(gif->SBackGroundColor));
  for (int y = 0; y < d.Height; ++y)
    std::memcpy(out.pixels.data() + stride * (height - 1 - (d.Top + y)) + d.Left,
                image.data() + static_cast<std::size_t>(y) * d.Width, static_cast<std::size_t>(d.Width));
  return true;
}

std::vector<uint8_t> EncodeGif(const uint8_t* pixels, int width, int height, std::size_t row_bytes,
                               std::span<const uint32_t, 256> table) {
  std::vector<uint8_t> bytes;
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i) {
    colours[i].Red = static_cast<GifByteType>(table[i] >> 16);
    colours[i].Green = static_cast<GifByteType>(table[i] >> 8);
    colours[i].Blue = static_cast<GifByteType>(table[i]);
  }
  int err = 0;
  GifFileType* gif = EGifOpen(&bytes, WriteOutput, &err);
  if (!gif) return {};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  bool ok = map && EGifPutScreenDesc(gif, width, height, 8, 0, map) != GIF_ERROR &&
            EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR;
  std::vector<GifPixelType> line(static_cast<std::size_t>(width));
  for (int y = 0; ok && y < height; ++y) {
    const uint8_t* src = pixels + row_bytes * static_cast<std::size_t>(height - 1 - y);
    std::memcpy(line.data(), src, line.size());
    ok = EGifPutLine(gif, line.data(), width) != GIF_ERROR;
  }
  if (map) GifFreeMapObject(map);
  if (EGifCloseFile(gif, &err) == GIF_ERROR) ok = false;
  if (!ok) return {};
  return bytes;
}
