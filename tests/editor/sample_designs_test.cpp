// The sample designs shipped beside the program: each opens as a board-sized black-and-white
// picture that replaces the board at once, and its outlines trace into clean cut-outs.

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/contour.h"
#include "editor/picture_import.h"
#include "editor_fixture.h"
#include "files/image_io.h"
#include "test_support/fake_host.h"

namespace {

std::filesystem::path SampleFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Pelfin_sample";
}

TEST(SampleDesigns, AtLeastEightBoardSizedDesignsThatTraceIntoCutOuts) {
  int designs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SampleFolder())) {
    if (entry.path().extension() != ".bmp") continue;
    ++designs;
    const std::string name = entry.path().filename().string();
    PictureTables tables;
    Surface picture;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(ReadImage(tables, picture, nullptr, entry.path(), {}, w, h, false)) << name;
    EXPECT_EQ(tables.last_image_depth, 1) << name;
    EXPECT_EQ(w, 512) << name;
    EXPECT_EQ(h, 512) << name;
    OutlineList list;
    ASSERT_TRUE(TraceOutlines(list, picture, w, h, 0, true)) << name;
    for (int32_t i = 0; i < list.count; ++i) {
      EXPECT_EQ(list.outlines[i].is_outer, 1) << name << ": no islands inside a cut-out";
      EXPECT_GT(list.outlines[i].point_count, 8) << name;
    }
    // Opening it as a sample replaces a board of the same size, with no dialog.
    EditorFixture f(512, 512);
    ImportContext context{f.ref, &tables, nullptr, {16, 16}};
    FakeHost host;
    ASSERT_TRUE(PlacePicture(f.editor, context, host, entry.path())) << name;
    EXPECT_GT(f.CountBlack(), 500) << name;
    EXPECT_EQ(f.editor.selection.state, kSelectionNone) << name;
    EXPECT_TRUE(host.messages.empty()) << name;
  }
  EXPECT_GE(designs, 8);
}

}  // namespace
