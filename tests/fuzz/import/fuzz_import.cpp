// The editor's picture import: the first byte picks the kind (a BMP, GIF or JPEG file, or
// the clipboard's packed picture), the rest is the picture. The size probe the import asks
// first must see at least the size the reader then reads, or the import's refusal of large
// pictures is bypassed; then the import itself places the picture on a board.
#include <cstdint>
#include <span>
#include <vector>

#include "editor/editor_state.h"
#include "editor/monochrome.h"
#include "editor/picture_import.h"
#include "editor/picture_probe.h"
#include "files/image_io.h"
#include "fuzz/fuzz_support.h"
#include "raster/surface.h"
#include "test_support/fake_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int kind = data[0] % 4;
  const std::span<const uint8_t> picture_bytes(data + 1, size - 1);
  static const char* const names[] = {"picture.bmp", "picture.gif", "picture.jpg"};
  std::filesystem::path file;
  std::optional<Size> probed;
  if (kind < 3) {
    file = fuzz::WriteInput(picture_bytes.data(), picture_bytes.size(), names[kind]);
    probed = ProbePictureFile(file);
  } else {
    probed = ProbePackedPicture(picture_bytes);
  }

  PictureTables tables;
  Surface read;
  int32_t w = 0, h = 0;
  if (ReadImage(tables, read, nullptr, file, picture_bytes, w, h, false) &&
      (!probed || probed->width < w || probed->height < h))
    fuzz::Broken("the size probe sees less than the reader reads");

  Surface board;
  CreateSurface(board, nullptr, 64, 64);
  std::array<int32_t, 2> screws{16, 48};
  EditorState editor;
  PictureTables board_tables;
  Surface preview;
  ImportContext context;
  context.board = BoardRef{&board, 64, 64, screws.data()};
  context.tables = &board_tables;
  context.preview = &preview;
  FakeHost host;
  if (kind == 3) host.clipboard.assign(picture_bytes.begin(), picture_bytes.end());
  host.monochrome_dialog = [](MonochromeControl& control) {
    control.Scroll(ThresholdScroll::page_right);
    return true;
  };
  PlacePicture(editor, context, host, file);
  return 0;
}
