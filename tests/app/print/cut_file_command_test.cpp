// The File menu's cut file command: the save dialog it asks, what it writes and says.
#include <gtest/gtest.h>

#include <memory>

#include "app/print/cut_file_command.h"
#include "model/string_table.h"
#include "test_support/fake_host.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(CutFileCommand, AsksForSvgOrDxfAndWritesTheChosenKind) {
  TempDir dir;
  WorkDocument doc;
  doc.params = ShippedStand(2);
  doc.files.work_file_path = dir / "pupil.idd";
  const FileDialogRequest r = CutFileRequest(doc);
  EXPECT_TRUE(r.save);
  // The suggested name is the work file's own path with its extension changed, so pupil.idd gives
  // pupil.svg in the same folder.
  EXPECT_EQ(r.initial, dir / "pupil.svg");
  EXPECT_NE(r.filter.find("|*.svg|"), std::string::npos);
  EXPECT_NE(r.filter.find("|*.dxf||"), std::string::npos);

  // The extension of the chosen name is all that differs between the two rounds; each has its own
  // host so that the count of texts starts at zero.
  for (const char* name : {"parts.svg", "parts.dxf"}) {
    SCOPED_TRACE(name);
    FakeHost host;
    host.files.push_back(dir / name);
    EXPECT_EQ(RunCutFileCommand(doc, nullptr, host), dir / name);
    ASSERT_TRUE(fs::exists(dir / name));
    ASSERT_EQ(host.texts.size(), 1u);
    // Finding the phrase at position 0 means that the text starts with it; the file name may
    // follow anywhere.
    EXPECT_EQ(host.texts[0].rfind("ｶｯﾄﾌｧｲﾙを書き出しました", 0), 0u) << host.texts[0];
    EXPECT_NE(host.texts[0].find(name), std::string::npos);
  }
}

TEST(CutFileCommand, CancelWritesNothingAndAnUnwritableFolderIsSaid) {
  TempDir dir;
  WorkDocument doc;
  doc.params = ShippedStand(1);
  auto outlines = std::make_unique<BoardOutlines>();
  // No file is queued in this host, which stands for a cancelled dialog: an empty path comes back
  // and nothing is said.
  FakeHost cancelled;
  EXPECT_TRUE(RunCutFileCommand(doc, outlines.get(), cancelled).empty());
  EXPECT_TRUE(cancelled.texts.empty());
  EXPECT_TRUE(fs::is_empty(dir.path()));

  FakeHost host;
  // The folder is never created, so the write has to fail and the user gets the failure text
  // alone.
  host.files.push_back(dir / "no such folder" / "parts.svg");
  RunCutFileCommand(doc, outlines.get(), host);
  ASSERT_EQ(host.texts.size(), 1u);
  EXPECT_EQ(host.texts[0], ResourceString("cut.failed"));
}

}  // namespace
