#include "files/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  bool truncated = false;
  char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  // Warnings of data that ends early mean a truncated file: it is refused rather than shown
  // half gray.
  if (level < 0) {
    int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)
      reinterpret_cast<ErrorManager*>(cinfo->err)->truncated = true;
  }
}

void OutputNothing(j_common_ptr) {}

// The library works in memory it asks for as it goes; a progressive picture keeps all its
// coefficients (128 bytes for each 8 x 8 block of each component), some 100 MB at the most
// pixels a reader takes. More than this is refused rather than taken.
constexpr long kMaxMemory = 160L << 20;

// A progressive file may repeat its scans without end, each one a pass over the blocks of
// its components, and a few bytes of end-of-band runs cover a whole picture. Real files
// have a dozen scans or so; more than kMaxScans is refused (the limit libjpeg-turbo's own
// tools suggest), and so are scans that would visit more than kMaxScanBlocks blocks in all
// (some 80 passes over every component of a 4096 x 4096 picture), so that no file keeps
// the program busy.
constexpr int kMaxScans = 500;
constexpr uint64_t kMaxScanBlocks = uint64_t{64} << 20;

struct Progress {
  jpeg_progress_mgr pub;
  ErrorManager* err;
  int scan = 0;
  uint64_t blocks = 0;
};

// Called by the library while it works through the data: once the data has run out the rest
// of the picture would only be made up, so the decode stops there. A small file claiming a
// large picture then costs only the rows it really holds. Each new scan adds its blocks.
void WatchProgress(j_common_ptr cinfo) {
  auto* progress = reinterpret_cast<Progress*>(cinfo->progress);
  ErrorManager* err = progress->err;
  if (err->truncated) std::longjmp(err->jump, 1);
  if (!cinfo->is_decompressor) return;
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number == progress->scan) return;
  progress->scan = d->input_scan_number;
  if (progress->scan > kMaxScans) std::longjmp(err->jump, 1);
  for (int i = 0; i < d->comps_in_scan; ++i) {
    const jpeg_component_info* c = d->cur_comp_info[i];
    progress->blocks += uint64_t{c->width_in_blocks} * c->height_in_blocks;
  }
  if (progress->blocks > kMaxScanBlocks) std::longjmp(err->jump, 1);
}

// The file's bytes as the library's input. Where they end early the library is given one
// end-of-picture mark (and the file counts as truncated); asking again is an error, so that
// no decode goes on making up data.
struct Source {
  jpeg_source_mgr pub;
  std::span<const uint8_t> data;
  bool ended = false;
};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo) {
  static const JOCTET kEnd[2] = {0xFF, JPEG_EOI};
  auto* src = reinterpret_cast<Source*>(cinfo->src);
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  err->truncated = true;
  if (src->ended) ERREXIT(cinfo, JERR_INPUT_EOF);
  src->ended = true;
  src->pub.next_input_byte = kEnd;
  src->pub.bytes_in_buffer = 2;
  return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count) {
  auto* src = reinterpret_cast<Source*>(cinfo->src);
  if (count <= 0) return;
  while (static_cast<std::size_t>(count) > src->pub.bytes_in_buffer) {
    count -= static_cast<long>(src->pub.bytes_in_buffer);
    FillInput(cinfo);
  }
  src->pub.next_input_byte += count;
  src->pub.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void UseSource(j_decompress_ptr cinfo, Source& src, std::span<const uint8_t> file) {
  src.data = file;
  src.pub.init_source = InitSource;
  src.pub.fill_input_buffer = FillInput;
  src.pub.skip_input_data = SkipInput;
  src.pub.resync_to_restart = jpeg_resync_to_restart;
  src.pub.term_source = TermSource;
  src.pub.next_input_byte = file.data();
  src.pub.bytes_in_buffer = file.size();
  cinfo->src = &src.pub;
}

// The error handling and progress watch every decode uses, set before the setjmp; then the
// memory limit and the source.
void SetUp(jpeg_decompress_struct& cinfo, ErrorManager& err, Progress& progress) {
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.emit_message = OnMessage;
  err.pub.output_message = OutputNothing;
  progress.pub.progress_monitor = WatchProgress;
  progress.err = &err;
}

void Start(jpeg_decompress_struct& cinfo, Progress& progress, Source& src, std::span<const uint8_t> file) {
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kMaxMemory;
  cinfo.progress = &progress.pub;
  UseSource(&cinfo, src, file);
}

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool DecodeJpeg(std::span<const uint8_t> file, const JpegSink& sink, std::string* error) {
  if (file.empty()) return Fail(error, "empty JPEG file");
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  Progress progress{};
  Source src{};
  std::vector<uint8_t> cmyk_row;
  bool cmyk = false;
  SetUp(cinfo, err, progress);
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return Fail(error, err.truncated ? "truncated JPEG data" : "corrupt JPEG data");
  }
  Start(cinfo, progress, src, file);
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || err.truncated) {
    jpeg_destroy_decompress(&cinfo);
    return Fail(error, "truncated JPEG header");
  }
  if (cinfo.image_width < 1 || cinfo.image_height < 1 ||
      cinfo.image_width > static_cast<JDIMENSION>(kMaxPictureSide) ||
      cinfo.image_height > static_cast<JDIMENSION>(kMaxPictureSide)) {
    jpeg_destroy_decompress(&cinfo);
    return Fail(error, "JPEG too large");
  }
  cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  if (cmyk)
    cinfo.out_color_space = JCS_CMYK;
  else
    cinfo.out_color_space = sink.bytes_per_pixel == 4 ? JCS_EXT_BGRX : JCS_EXT_BGR;
  const int width = static_cast<int>(cinfo.image_width), height = static_cast<int>(cinfo.image_height);
  bool started = false;
  try {
    started = sink.begin(width, height);
  } catch (const std::bad_alloc&) {
  }
  if (!started) {
    jpeg_destroy_decompress(&cinfo);
    return Fail(error, "picture not taken");
  }
  jpeg_start_decompress(&cinfo);
  if (cmyk) cmyk_row.resize(static_cast<std::size_t>(width) * 4);
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = static_cast<int>(cinfo.output_scanline);
    uint8_t* dst = sink.row(y);
    JSAMPROW row = cmyk ? cmyk_row.data() : dst;
    jpeg_read_scanlines(&cinfo, &row, 1);
    if (cmyk) {
      // Adobe writes inverted CMYK: each stored value is 255 - ink.
      for (int x = 0; x < width; ++x) {
        const uint8_t* s = &cmyk_row[4 * static_cast<std::size_t>(x)];
        uint8_t* d = dst + sink.bytes_per_pixel * x;
        d[0] = static_cast<uint8_t>(s[2] * s[3] / 255);
        d[1] = static_cast<uint8_t>(s[1] * s[3] / 255);
        d[2] = static_cast<uint8_t>(s[0] * s[3] / 255);
        if (sink.bytes_per_pixel == 4) d[3] = 0xFF;
      }
    }
  }
  const bool truncated = err.truncated;
  if (!truncated) jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  if (truncated || err.truncated) return Fail(error, "truncated JPEG data");
  return true;
}

bool JpegPictureSize(std::span<const uint8_t> file, int& width, int& height) {
  if (file.empty()) return false;
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  Progress progress{};
  Source src{};
  SetUp(cinfo, err, progress);
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  Start(cinfo, progress, src, file);
  const bool read = jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK && !err.truncated;
  width = static_cast<int>(cinfo.image_width);
  height = static_cast<int>(cinfo.image_height);
  jpeg_destroy_decompress(&cinfo);
  return read && width >= 1 && height >= 1;
}

bool DecodeJpeg(std::span<const uint8_t> file, DecodedPicture& out, std::string* error) {
  out = {};
  // Rows are kept top first as they arrive, in room reserved for all of them but set up one
  // row at a time (a broken file claiming a large picture costs only the rows it holds),
  // and turned bottom-up at the end.
  JpegSink sink;
  sink.bytes_per_pixel = 3;
  sink.begin = [&](int w, int h) {
    if (!PictureSizeAllowed(w, h)) return false;
    out.width = w;
    out.height = h;
    out.depth = 24;
    out.pixels.reserve(out.stride() * static_cast<std::size_t>(h));
    return true;
  };
  sink.row = [&](int y) {
    const std::size_t start = out.stride() * static_cast<std::size_t>(y);
    if (out.pixels.size() < start + out.stride()) out.pixels.resize(start + out.stride());
    return out.pixels.data() + start;
  };
  if (!DecodeJpeg(file, sink, error) || out.pixels.size() != out.stride() * static_cast<std::size_t>(out.height)) {
    out = {};
    return false;
  }
  const std::size_t stride = out.stride();
  for (int top = 0, bottom = out.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(out.pixels.begin() + static_cast<std::ptrdiff_t>(stride * top),
                     out.pixels.begin() + static_cast<std::ptrdiff_t>(stride * (top + 1)),
                     out.pixels.begin() + static_cast<std::ptrdiff_t>(stride * bottom));
  return true;
}

std::vector<uint8_t> EncodeJpeg(const uint8_t* pixels, int width, int height, std::size_t row_bytes,
                                int quality) {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<uint8_t> bytes;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.output_message = OutputNothing;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels + row_bytes * (height - 1 - cinfo.next_scanline));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  bytes.assign(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}
