/*
 * Exercises how a work moves between memory, its 344-byte record file, its numbered companion
 * files and the recent list. Tests that need a document build a Fixture, which joins a sound
 * record and a temporary directory to a FakeHost and logging hooks. Answers and file choices are
 * queued on the host before a call; afterwards the test compares file bytes, document state,
 * messages and hook calls. Failure cases look mainly at what must stay as it was: the record, the
 * bound path, the unsaved flag and the files on disk. Table-driven document tests build a new
 * Fixture inside the loop, so one case cannot leak into the next.
 */
#include "files/work_document.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "model/catalogue.h"
#include "model/stand_record.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The type is set before LoadNewStand runs on an empty catalogue, and board_size after it, so the
// caller's size stands whatever LoadNewStand filled in. Tests pass different types and sizes to
// tell two records apart.
StandParams SoundRecord(int type, float board_size) {
  StandParams p;
  // Whole records are later compared with memcmp, so any bytes that no field assignment reaches
  // need a known value too.
  std::memset(&p, 0, sizeof p);
  p.stand_type = type;
  LoadNewStand(p, ParseIni(""));
  p.board_size = board_size;
  return p;
}

// A file that cannot be opened reads as an empty string, so a comparison with non-empty text also
// proves that the file exists. Binary mode keeps the bytes as they are on disk.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the next line runs. Parent folders are not created and a failed open passes silently, so
// callers make the folder first.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Logs hook calls by name in the order they arrive, so a test can check both which ones ran and
// their sequence. Picture exports go to their own list and do not show up in calls.
struct RecordingHooks : WorkHooks {
  std::vector<std::string> calls;
  std::vector<std::pair<fs::path, int>> exported;
  bool export_ok = true;
  void LoadBoards(WorkDocument&) override { calls.push_back("LoadBoards"); }
  void NewBoards(WorkDocument&) override { calls.push_back("NewBoards"); }
  void RebuildStand(WorkDocument&) override { calls.push_back("RebuildStand"); }
  // Writes no picture: the path and the bits value are kept for the test to inspect, and the
  // result comes from export_ok.
  bool SavePreviewImage(const fs::path& p, int bits) override {
    exported.emplace_back(p, bits);
    return export_ok;
  }
  void RecentFilesChanged(const RecentFileList&) override { calls.push_back("RecentFilesChanged"); }
};

// A document with a sound type 1 record and no work file path, which the functions under test
// treat as a new work. dir comes first, so it is built before the other members and destroyed
// after them. The temporary folder lies inside dir and therefore counts as one of its entries.
struct Fixture {
  TempDir dir;
  WorkDocument doc;
  FakeHost host;
  RecordingHooks hooks;
  Fixture() {
    doc.params = SoundRecord(1, 14.0f);
    doc.files.temp_folder = dir / "tmp";
    fs::create_directories(doc.files.temp_folder);
  }
};

// --- reading ---------------------------------------------------------------------------

TEST(ReadWorkFile, ASoundFileReplacesTheRecordAndBindsTheWork) {
  Fixture f;
  StandParams saved = SoundRecord(2, 9.5f);
  ASSERT_TRUE(WriteStandParamsFile(f.dir / "w.idd", saved));
  // Set beforehand so that the false value checked below proves the read cleared it.
  f.doc.files.unsaved_changes = true;
  ASSERT_TRUE(ReadWorkFile(f.doc, f.dir / "w.idd", f.host, f.hooks));
  EXPECT_EQ(std::memcmp(&f.doc.params, &saved, sizeof saved), 0);
  EXPECT_EQ(f.doc.files.work_file_path, f.dir / "w.idd");
  EXPECT_FALSE(f.doc.files.unsaved_changes);
  // Boards are loaded before the stand is rebuilt. RecentFilesChanged is absent because reading
  // does not touch the recent list; RememberWorkFile does that separately.
  EXPECT_EQ(f.hooks.calls, (std::vector<std::string>{"LoadBoards", "RebuildStand"}));
  EXPECT_TRUE(f.host.messages.empty());
}

TEST(ReadWorkFile, ARelativeNameIsBoundAndRememberedByItsFullPath) {
  Fixture f;
  ASSERT_TRUE(WriteStandParamsFile(f.dir / "w.idd", SoundRecord(2, 9.0f)));
  // The folder has to exist, since a path through "sub/.." is looked up by way of sub.
  fs::create_directories(f.dir / "sub");
  // The current folder belongs to the whole process. It is put back before the first fatal
  // assertion after the change, because ASSERT_TRUE returns from the test at once and would leave
  // later tests in the wrong folder.
  const fs::path started_in = fs::current_path();
  fs::current_path(f.dir.path());
  bool read = ReadWorkFile(f.doc, "sub/../w.idd", f.host, f.hooks);
  // Both calls get the relative name while it still resolves. The checks run after the folder has
  // changed back, so a stored relative path would not match.
  if (read) RememberWorkFile(f.doc, "sub/../w.idd", f.hooks);
  fs::current_path(started_in);
  ASSERT_TRUE(read);
  EXPECT_EQ(f.doc.files.work_file_path, f.dir / "w.idd");
  EXPECT_EQ(f.doc.recent.entries[0], f.dir / "w.idd") << "the recent list must work from any folder";
  EXPECT_EQ(WindowTitle(f.doc.files.work_file_path), (f.dir / "w.idd").string() + " - ﾙｸｾﾘｱ作成ﾂｰﾙ");
}

TEST(ReadWorkFile, RefusesAnythingButASound344ByteRecordAndChangesNothing) {
  std::string sound = StandParamsBytes(SoundRecord(1, 12.0f));
  std::string bad_type = sound;
  // Alters the stored stand type inside otherwise sound bytes. The length stays 344, so the size
  // check passes and the refusal must come from the value.
  bad_type[4] = 9;
  std::string nan_size = sound;
  float nan = std::numeric_limits<float>::quiet_NaN();
  // Copies the float's bytes into the string at the field's offset; memcpy needs no alignment
  // there.
  std::memcpy(&nan_size[offsetof(StandParams, base_size)], &nan, 4);
  // The create flag separates a missing file from an empty one, since both have empty bytes. 0,
  // 100 and 345 bytes fail on length, the last being one byte too long; the final two cases have
  // the right length and a bad field.
  struct Case { const char* name; std::string bytes; bool create; } cases[] = {
      {"missing", "", false},
      {"empty", "", true},
      {"100 bytes", sound.substr(0, 100), true},
      {"345 bytes", sound + "x", true},
      {"stand type 9", bad_type, true},
      {"NaN base size", nan_size, true},
  };
  for (const Case& c : cases) {
    Fixture f;
    if (c.create) WriteText(f.dir / "w.idd", c.bytes);
    f.doc.files.work_file_path = f.dir / "old.idd";
    f.doc.files.unsaved_changes = true;
    // The fixture's board size is 14 and the sound bytes hold 12, so even a partly applied read
    // would show up in the comparison below.
    StandParams before = f.doc.params;
    EXPECT_FALSE(ReadWorkFile(f.doc, f.dir / "w.idd", f.host, f.hooks)) << c.name;
    EXPECT_EQ(f.host.messages, std::vector<int>{msg::kCannotReadFile}) << c.name;
    ASSERT_EQ(f.host.details.size(), 1u) << c.name;
    // rfind with start position 0 can match at the very beginning and nowhere else, which makes
    // this a prefix test: the full path, then ": ", then a reason whose wording is left open.
    EXPECT_EQ(f.host.details[0].rfind((f.dir / "w.idd").string() + ": ", 0), 0u) << c.name << ": " << f.host.details[0];
    EXPECT_EQ(std::memcmp(&f.doc.params, &before, sizeof before), 0) << c.name;
    EXPECT_EQ(f.doc.files.work_file_path, f.dir / "old.idd") << c.name;
    EXPECT_TRUE(f.doc.files.unsaved_changes) << c.name;
    // No hook may run before the record has passed its checks, or boards would be reloaded for a
    // work that was then refused.
    EXPECT_TRUE(f.hooks.calls.empty()) << c.name;
  }
}

TEST(ReadWorkFile, AnEmptyPathReloadsTheCurrentWorksBoards) {
  Fixture f;
  // No w.idd is written here, so success shows that an empty path leaves the record file unread
  // and uses the record already in memory.
  f.doc.files.work_file_path = f.dir / "w.idd";
  f.doc.files.unsaved_changes = true;
  EXPECT_TRUE(ReadWorkFile(f.doc, {}, f.host, f.hooks));
  EXPECT_EQ(f.doc.files.work_file_path, f.dir / "w.idd");
  EXPECT_EQ(f.hooks.calls, (std::vector<std::string>{"LoadBoards", "RebuildStand"}));
  EXPECT_FALSE(f.doc.files.unsaved_changes);
}

// --- writing ---------------------------------------------------------------------------

TEST(WriteWorkFile, WritesTheRecordAndClearsUnsavedChanges) {
  Fixture f;
  f.doc.files.unsaved_changes = true;
  ASSERT_TRUE(WriteWorkFile(f.doc, f.dir / "w.idd", f.host));
  EXPECT_EQ(ReadAll(f.dir / "w.idd"), StandParamsBytes(f.doc.params));
  EXPECT_FALSE(f.doc.files.unsaved_changes);
}

TEST(WriteWorkFile, AFullDiskLeavesTheOldFileWholeAndTheWorkUnsaved) {
  Fixture f;
  // A type 2 record of size 7 differs from the fixture's type 1 of size 14, so old and new
  // contents cannot be confused afterwards.
  std::string old_bytes = StandParamsBytes(SoundRecord(2, 7.0f));
  WriteText(f.dir / "w.idd", old_bytes);
  f.doc.files.unsaved_changes = true;

  // Files may grow to 100 bytes only: the write of 344 bytes runs out of room half-way.
  struct sigaction ignore{}, before{};
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write fails with an error instead, as it would on a full disk.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &before);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Lowers just the soft limit. The hard limit stays, so an ordinary user may raise the soft one
  // again below.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept in a variable and checked later, so that the limit and the signal handler
  // are restored before anything else in the process writes a file.
  bool ok = WriteWorkFile(f.doc, f.dir / "w.idd", f.host);
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &before, nullptr);

  EXPECT_FALSE(ok);
  EXPECT_EQ(f.host.messages, std::vector<int>{msg::kCannotSaveFile});
  // The old bytes survive a write that broke off, so new bytes must not go straight into the work
  // file.
  EXPECT_EQ(ReadAll(f.dir / "w.idd"), old_bytes);
  EXPECT_TRUE(f.doc.files.unsaved_changes);
  // The two entries are w.idd and the fixture's tmp folder; a third would be a leftover of the
  // failed write.
  EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.path()), fs::directory_iterator()), 2)
      << "no temporary file is left behind";
}

TEST(WriteWorkFile, AnUnwritablePlaceReportsThatItCannotSave) {
  Fixture f;
  // A plain file stands where a folder is needed, so creating anything below it fails whatever
  // rights the user running the tests has.
  WriteText(f.dir / "file", "x");
  f.doc.files.unsaved_changes = true;
  EXPECT_FALSE(WriteWorkFile(f.doc, f.dir / "file" / "w.idd", f.host));
  EXPECT_EQ(f.host.messages, std::vector<int>{msg::kCannotSaveFile});
  EXPECT_TRUE(f.doc.files.unsaved_changes);
}

TEST(WriteWorkFile, AReadOnlyWorkFileIsNotReplaced) {
  Fixture f;
  fs::path work = f.dir / "w.idd";
  StandParams old = SoundRecord(2, 9.0f);
  ASSERT_TRUE(WriteStandParamsFile(work, old));
  // Renaming a new file over this one would need write permission on the folder, not on the file,
  // so the file's own permission has to be looked at before it is replaced.
  fs::permissions(work, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = ReadAll(work);
  f.doc.files.work_file_path = work;
  f.doc.files.unsaved_changes = true;
  // SaveWork takes the bound path, so the refusal is tested along the route of an ordinary save.
  EXPECT_FALSE(SaveWork(f.doc, f.host, f.hooks));
  EXPECT_EQ(f.host.messages, std::vector<int>{msg::kCannotSaveFile});
  EXPECT_EQ(ReadAll(work), before);
  EXPECT_TRUE(f.doc.files.unsaved_changes);
  // With the owner's write bit back, the same path is saved, which ties the refusal above to the
  // permission and not to the place.
  fs::permissions(work, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(WriteWorkFile(f.doc, work, f.host)) << "a writable one is saved";
}

// --- Save As and its companions --------------------------------------------------------

TEST(SaveWorkAs, ANewWorkTakesItsDesignsAndTextsFromTheTemporaryFolder) {
  Fixture f;
  const fs::path& tmp = f.doc.files.temp_folder;
  // The sources leave a gap on purpose: designs 1 and 2 and texts 1 and 3 exist, text 2 does not.
  // Pelfin_new_N with its extension should become a_N beside the new work.
  WriteText(tmp / "Pelfin_new_1.bmp", "front");
  WriteText(tmp / "Pelfin_new_2.bmp", "back");
  WriteText(tmp / "Pelfin_new_1.txt", "t1");
  WriteText(tmp / "Pelfin_new_3.txt", "t3");
  fs::create_directories(f.dir / "w");
  // Text 2 has no source, so this old a_2.txt must be removed; left in place it would pass for a
  // text of the new work.
  WriteText(f.dir / "w" / "a_2.txt", "stale text of an earlier work");

  ASSERT_TRUE(SaveWorkAs(f.doc, f.dir / "w" / "a.idd", f.host, f.hooks));
  EXPECT_EQ(ReadAll(f.dir / "w" / "a_1.bmp"), "front");
  EXPECT_EQ(ReadAll(f.dir / "w" / "a_2.bmp"), "back");
  EXPECT_EQ(ReadAll(f.dir / "w" / "a_1.txt"), "t1");
  EXPECT_FALSE(fs::exists(f.dir / "w" / "a_2.txt")) << "a missing source leaves no file";
  EXPECT_EQ(ReadAll(f.dir / "w" / "a_3.txt"), "t3");
  EXPECT_EQ(f.doc.files.work_file_path, f.dir / "w" / "a.idd");
  EXPECT_EQ(f.doc.recent.entries[0], f.dir / "w" / "a.idd");
  EXPECT_TRUE(fs::exists(tmp / "Pelfin_new_1.bmp")) << "copied, not moved";
}

TEST(SaveWorkAs, TheSameWorkCopiesNothing) {
  Fixture f;
  fs::path work = f.dir / "a.idd";
  // The record has to be on disk, because two spellings of an existing file are matched as files.
  ASSERT_TRUE(WriteStandParamsFile(work, f.doc.params));
  WriteText(f.dir / "a_1.bmp", "front");
  f.doc.files.work_file_path = work;
  f.doc.files.unsaved_changes = true;
  // The path is spelled differently but names the bound file. Taken for another work, each
  // companion would be copied onto itself, which can fail or destroy it.
  ASSERT_TRUE(SaveWorkAs(f.doc, f.dir / "." / "a.idd", f.host, f.hooks));
  EXPECT_EQ(ReadAll(f.dir / "a_1.bmp"), "front");
  EXPECT_FALSE(f.doc.files.unsaved_changes);
}

TEST(SaveWorkAs, AnotherWorkGetsCopiesAndTheOldWorkKeepsItsOwn) {
  Fixture f;
  fs::path old_work = f.dir / "a.idd";
  ASSERT_TRUE(WriteStandParamsFile(old_work, f.doc.params));
  WriteText(f.dir / "a_1.bmp", "front");
  // With a path bound, companions are taken from beside that work and not from the temporary
  // folder: a_1.bmp becomes b_1.bmp.
  f.doc.files.work_file_path = old_work;
  ASSERT_TRUE(SaveWorkAs(f.doc, f.dir / "b.idd", f.host, f.hooks));
  EXPECT_EQ(ReadAll(f.dir / "b_1.bmp"), "front");
  EXPECT_EQ(ReadAll(f.dir / "a_1.bmp"), "front");
  EXPECT_EQ(f.doc.recent.entries[0], f.dir / "b.idd");
}

TEST(SaveWorkAs, AFailedWriteCopiesNothingAndRemembersNothing) {
  Fixture f;
  // A design is ready to copy, so the failure below comes from the record's path alone.
  WriteText(f.doc.files.temp_folder / "Pelfin_new_1.bmp", "front");
  WriteText(f.dir / "file", "x");
  EXPECT_FALSE(SaveWorkAs(f.doc, f.dir / "file" / "a.idd", f.host, f.hooks));
  // The path is bound and remembered after a successful write, never ahead of it, so a failed save
  // leaves a new work new.
  EXPECT_TRUE(f.doc.files.work_file_path.empty());
  EXPECT_TRUE(f.doc.recent.entries[0].empty());
  EXPECT_TRUE(f.hooks.calls.empty());
}

TEST(SaveWorkAs, ACompanionThatCannotBeCopiedIsReportedAndTheWorkStaysUnsaved) {
  Fixture f;
  WriteText(f.doc.files.temp_folder / "Pelfin_new_1.bmp", "front");
  // The inner folder keeps a_1.bmp from being empty, so a plain remove of the target fails as
  // well.
  fs::create_directories(f.dir / "a_1.bmp" / "in-the-way");  // the copy cannot replace a folder
  f.doc.files.unsaved_changes = true;
  EXPECT_FALSE(SaveWorkAs(f.doc, f.dir / "a.idd", f.host, f.hooks));
  EXPECT_EQ(f.host.messages, std::vector<int>{msg::kCannotSaveFile});
  // A record without its companions does not count as saved, so the flag has to be set when
  // SaveWorkAs returns false.
  EXPECT_TRUE(f.doc.files.unsaved_changes) << "closing must still ask";
  EXPECT_TRUE(f.doc.files.work_file_path.empty()) << "bound to the temporary designs, which are whole";
  EXPECT_TRUE(f.doc.recent.entries[0].empty());
  EXPECT_EQ(ReadAll(f.doc.files.temp_folder / "Pelfin_new_1.bmp"), "front");
}

TEST(SameWorkFile, ComparesFilesWhenTheyExistAndPathsWithoutCaseOtherwise) {
  TempDir dir;
  WriteText(dir / "a.idd", "x");
  // Needs a case-sensitive file system; elsewhere this line would overwrite a.idd and both names
  // would mean one file.
  WriteText(dir / "A.idd", "y");  // another file on a case-sensitive file system
  fs::create_symlink(dir / "a.idd", dir / "link.idd");
  // No sub folder exists, so the second path cannot be opened as written. The match depends on
  // folding "sub/.." away first.
  EXPECT_TRUE(SameWorkFile(dir / "a.idd", dir / "sub" / ".." / "a.idd"));
  EXPECT_TRUE(SameWorkFile(dir / "a.idd", dir / "link.idd"));
  // Both files exist, so their identity decides and similar spelling does not count. The next
  // check has neither file on disk, and there the names are compared without case.
  EXPECT_FALSE(SameWorkFile(dir / "a.idd", dir / "A.idd"));
  EXPECT_TRUE(SameWorkFile(dir / "gone.IDD", dir / "GONE.idd"));
  // An empty path stands for a work without a file and matches no existing one.
  EXPECT_FALSE(SameWorkFile(dir / "a.idd", {}));
}

TEST(SaveWorkAsAsked, TheLastThreeCharactersChooseWhatIsWritten) {
  // Three outcomes, compared without case: "idd" saves the work, "gif" exports with 8, and the
  // other endings export with 24. For a.jpeg the last three characters are "peg", which is neither
  // of the first two, so it gets 24.
  struct Case { const char* name; bool work; int bits; } cases[] = {
      {"a.idd", true, 0},   {"a.IDD", true, 0},   {"a.gif", false, 8},  {"a.GIF", false, 8},
      {"a.bmp", false, 24}, {"a.jpg", false, 24}, {"a.jpeg", false, 24}, {"a.dib", false, 24},
  };
  for (const Case& c : cases) {
    Fixture f;
    // Queued as the dialog's answer; SaveWorkAsAsked takes the name from there.
    f.host.files.push_back(f.dir / c.name);
    EXPECT_TRUE(SaveWorkAsAsked(f.doc, f.host, f.hooks)) << c.name;
    if (c.work) {
      EXPECT_TRUE(fs::exists(f.dir / c.name)) << c.name;
      EXPECT_TRUE(f.hooks.exported.empty()) << c.name;
    } else {
      ASSERT_EQ(f.hooks.exported.size(), 1u) << c.name;
      EXPECT_EQ(f.hooks.exported[0].second, c.bits) << c.name;
      EXPECT_TRUE(f.doc.files.work_file_path.empty()) << "an export does not bind the work";
    }
  }
}

TEST(SaveWorkAsAsked, OffersTheWorkPathWithoutItsExtension) {
  Fixture f;
  // The dot in the folder name a.b checks that the cut is made at the file name's extension and
  // not at an earlier dot. The file need not exist, as the dialog is merely offered its name.
  f.doc.files.work_file_path = "/w/a.b/work.idd";
  // No file is queued, so the dialog counts as cancelled. The result is ignored because the
  // request itself is what is tested.
  SaveWorkAsAsked(f.doc, f.host, f.hooks);
  ASSERT_EQ(f.host.file_requests.size(), 1u);
  EXPECT_TRUE(f.host.file_requests[0].save);
  EXPECT_EQ(f.host.file_requests[0].initial, "/w/a.b/work");
  EXPECT_EQ(f.host.file_requests[0].default_extension, "idd");
}

// --- the unsaved-changes question ------------------------------------------------------

TEST(AskToSaveChanges, GoesOnOnlyWhenNothingIsLost) {
  enum Bound { new_work, bound, bound_unwritable };
  // answers feeds the question and dialog feeds the Save As choice that follows "yes" on a work
  // without a file; an empty dialog means it was cancelled. Exporting p.bmp gives false although
  // the export succeeds, because the record is still not on disk and going on would lose it.
  struct Case {
    const char* name; bool unsaved; Bound work; std::vector<MessageAnswer> answers;
    std::vector<fs::path> dialog; bool expect; std::vector<int> messages;
  } cases[] = {
      {"nothing unsaved", false, bound, {}, {}, true, {}},
      {"No", true, bound, {MessageAnswer::no}, {}, true, {msg::kAskSaveUnsavedWork}},
      {"Cancel", true, bound, {MessageAnswer::cancel}, {}, false, {msg::kAskSaveUnsavedWork}},
      {"Yes, saved", true, bound, {MessageAnswer::yes}, {}, true, {msg::kAskSaveUnsavedWork}},
      {"Yes, save fails", true, bound_unwritable, {MessageAnswer::yes}, {}, false, {msg::kAskSaveUnsavedWork, msg::kCannotSaveFile}},
      {"Yes, Save As cancelled", true, new_work, {MessageAnswer::yes}, {}, false, {msg::kAskSaveUnsavedWork}},
      {"Yes, exported a picture only", true, new_work, {MessageAnswer::yes}, {"p.bmp"}, false, {msg::kAskSaveUnsavedWork}},
      {"Yes, saved as", true, new_work, {MessageAnswer::yes}, {"n.idd"}, true, {msg::kAskSaveUnsavedWork}},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.doc.files.unsaved_changes = c.unsaved;
    if (c.work == bound) f.doc.files.work_file_path = f.dir / "w.idd";
    // The parent of the bound path is a plain file, so the save fails after "yes" and adds
    // kCannotSaveFile as the second message.
    if (c.work == bound_unwritable) {
      WriteText(f.dir / "file", "x");
      f.doc.files.work_file_path = f.dir / "file" / "w.idd";
    }
    for (auto a : c.answers) f.host.answers.push_back(a);
    for (auto& p : c.dialog) f.host.files.push_back(f.dir / p);
    EXPECT_EQ(AskToSaveChanges(f.doc, f.host, f.hooks), c.expect) << c.name;
    // Compares the whole list in order, so an extra question or a missing error fails too. With
    // nothing unsaved the list is empty: nobody is asked.
    EXPECT_EQ(f.host.messages, c.messages) << c.name;
  }
}

TEST(OpenWorkAsked, ACancelledQuestionKeepsTheWorkAndAsksForNoFile) {
  Fixture f;
  f.doc.files.unsaved_changes = true;
  f.host.answers.push_back(MessageAnswer::cancel);
  EXPECT_FALSE(OpenWorkAsked(f.doc, f.host, f.hooks));
  // The question comes before the file dialog, so a cancelled question never gets as far as asking
  // for a file.
  EXPECT_TRUE(f.host.file_requests.empty());
  EXPECT_TRUE(f.doc.files.unsaved_changes);
}

TEST(OpenWorkAsked, OpensAndRemembersTheChosenFile) {
  Fixture f;
  // Type 2 differs from the fixture's type 1, which lets the check below show that the record came
  // from this file.
  ASSERT_TRUE(WriteStandParamsFile(f.dir / "w.idd", SoundRecord(2, 8.0f)));
  f.host.files.push_back(f.dir / "w.idd");
  EXPECT_TRUE(OpenWorkAsked(f.doc, f.host, f.hooks));
  EXPECT_EQ(f.doc.params.stand_type, 2);
  EXPECT_EQ(f.doc.recent.entries[0], f.dir / "w.idd");
  // A bar separates the label from its pattern and a double bar ends the list. The text is
  // compared exactly, half-width characters included.
  EXPECT_EQ(f.host.file_requests.at(0).filter, "ﾙｸｾﾘｱ作成ﾂｰﾙ･ﾃﾞｰﾀ(*.idd)|*.idd||");
}

TEST(OpenDroppedFiles, ReadsTheFirstFileOnlyAndStopsWhenTheQuestionIsCancelled) {
  Fixture f;
  ASSERT_TRUE(WriteStandParamsFile(f.dir / "a.idd", SoundRecord(2, 8.0f)));
  ASSERT_TRUE(WriteStandParamsFile(f.dir / "b.idd", SoundRecord(1, 8.0f)));
  std::vector<fs::path> dropped{f.dir / "a.idd", f.dir / "b.idd"};
  f.doc.files.unsaved_changes = true;
  // Cancelling leaves unsaved_changes set, so the second call below asks again and needs an answer
  // of its own.
  f.host.answers.push_back(MessageAnswer::cancel);
  EXPECT_FALSE(OpenDroppedFiles(f.doc, dropped, f.host, f.hooks));
  EXPECT_TRUE(f.doc.files.work_file_path.empty());

  f.host.answers.push_back(MessageAnswer::no);
  EXPECT_TRUE(OpenDroppedFiles(f.doc, dropped, f.host, f.hooks));
  EXPECT_EQ(f.doc.files.work_file_path, f.dir / "a.idd");
  EXPECT_EQ(f.doc.recent.entries[0], f.dir / "a.idd");
  // The second dropped file is neither opened nor remembered.
  EXPECT_TRUE(f.doc.recent.entries[1].empty());
}

// --- the recent-file list --------------------------------------------------------------

TEST(AddRecentFile, NewestFirstWithoutDuplicatesAtMostFour) {
  RecentFileList list;
  // Five names go into four places: /e.idd ends up first and /a.idd, the oldest, drops out.
  for (const char* p : {"/a.idd", "/b.idd", "/c.idd", "/d.idd", "/e.idd"}) AddRecentFile(list, p);
  EXPECT_EQ(list.entries, (std::array<fs::path, 4>{"/e.idd", "/d.idd", "/c.idd", "/b.idd"}));
  // None of these paths is expected on disk, so /C.IDD matches /c.idd without case. The old entry
  // is removed, the new spelling goes to the front and the other three keep their order.
  AddRecentFile(list, "/C.IDD");
  EXPECT_EQ(list.entries, (std::array<fs::path, 4>{"/C.IDD", "/e.idd", "/d.idd", "/b.idd"}));

  // Two works whose names differ only in case on a case-sensitive file system are two works.
  TempDir dir;
  // These two exist, so they are told apart as files and both stay in the list.
  WriteText(dir / "w.idd", "x");
  WriteText(dir / "W.idd", "y");
  RecentFileList two;
  AddRecentFile(two, dir / "w.idd");
  AddRecentFile(two, dir / "W.idd");
  EXPECT_EQ(two.entries, (std::array<fs::path, 4>{dir / "W.idd", dir / "w.idd", {}, {}}));
}

TEST(OpenRecentFile, TheSecondEntryOpensTheSecondNewestAndKeepsTheOrder) {
  Fixture f;
  ASSERT_TRUE(WriteStandParamsFile(f.dir / "old.idd", SoundRecord(2, 8.0f)));
  ASSERT_TRUE(WriteStandParamsFile(f.dir / "new.idd", SoundRecord(1, 8.0f)));
  // Entries are numbered from 1, so 2 below means entries[1], old.idd. Its type 2 shows which of
  // the two files was read.
  f.doc.recent.entries = {f.dir / "new.idd", f.dir / "old.idd", {}, {}};
  RecentFileList before = f.doc.recent;
  EXPECT_TRUE(OpenRecentFile(f.doc, 2, f.host, f.hooks));
  EXPECT_EQ(f.doc.files.work_file_path, f.dir / "old.idd");
  EXPECT_EQ(f.doc.params.stand_type, 2);
  // Opening from the list does not move the entry to the front.
  EXPECT_EQ(f.doc.recent.entries, before.entries);
  EXPECT_FALSE(OpenRecentFile(f.doc, 3, f.host, f.hooks)) << "an empty entry opens nothing";
}

TEST(OpenRecentFile, AnEntryWhoseFileIsGoneLeavesTheListAfterItsMessage) {
  // Both cases fail to read with the same message; whether the file still exists decides what
  // happens to its entry. "short" is 5 bytes, not 344, so that file is there but is no work.
  struct Case { const char* name; bool exists; bool stays; } cases[] = {
      {"deleted", false, false},
      {"there but no work", true, true},  // a file that may come right again keeps its entry
  };
  for (const Case& c : cases) {
    Fixture f;
    ASSERT_TRUE(WriteStandParamsFile(f.dir / "new.idd", SoundRecord(1, 8.0f)));
    if (c.exists) WriteText(f.dir / "gone.idd", "short");
    // third.idd is never created, yet it stays in the list: the entry being opened is the one
    // tested for existence, and the rest just move up.
    f.doc.recent.entries = {f.dir / "new.idd", f.dir / "gone.idd", f.dir / "third.idd", {}};
    EXPECT_FALSE(OpenRecentFile(f.doc, 2, f.host, f.hooks)) << c.name;
    EXPECT_EQ(f.host.messages, std::vector<int>{msg::kCannotReadFile}) << c.name;
    ASSERT_EQ(f.host.details.size(), 1u) << c.name;
    EXPECT_EQ(f.host.details[0].find((f.dir / "gone.idd").string()), 0u) << c.name << ": names the file";
    if (c.stays) {
      EXPECT_EQ(f.doc.recent.entries[1], f.dir / "gone.idd") << c.name;
    } else {
      EXPECT_EQ(f.doc.recent.entries,
                (std::array<fs::path, 4>{f.dir / "new.idd", f.dir / "third.idd", {}, {}})) << c.name;
      // This is the sole hook call, so the failed read also left the boards alone.
      EXPECT_EQ(f.hooks.calls, std::vector<std::string>{"RecentFilesChanged"}) << c.name << ": stored at once";
    }
  }
}

// --- a work another copy has open ------------------------------------------------------

struct ClaimingHooks : RecordingHooks {
  // Given to each claim until a test changes it, so one test can play both a work held elsewhere
  // and a free one.
  WorkAccess answer = WorkAccess::read_write;
  std::vector<std::pair<fs::path, bool>> claims;
  // Logs the path with its purpose: false when a work is opened, true when it is about to be saved
  // onto.
  WorkAccess ClaimWork(const fs::path& p, bool for_save) override {
    claims.emplace_back(p, for_save);
    return answer;
  }
};

TEST(ReadOnlyWork, OpensWithCopiesOfItsCompanionsAndSavingAsksForANewName) {
  Fixture f;
  ClaimingHooks hooks;
  hooks.answer = WorkAccess::read_only;
  // The work gets a folder of its own, so files beside it cannot be mistaken for the copies in the
  // temporary folder.
  fs::create_directories(f.dir / "class");
  const fs::path work = f.dir / "class" / "w.idd";
  ASSERT_TRUE(WriteStandParamsFile(work, SoundRecord(1, 9.0f)));
  WriteText(f.dir / "class" / "w_1.bmp", "front design");
  WriteText(f.dir / "class" / "w_1.txt", "report");
  // The work has no second design, so this leftover has to be cleared when the copies are made.
  // Otherwise it would appear as the back of the opened work.
  WriteText(f.doc.files.temp_folder / "Pelfin_new_2.bmp", "a design of some earlier work");
  ASSERT_TRUE(ReadWorkFile(f.doc, work, f.host, hooks));
  EXPECT_TRUE(f.doc.files.read_only);
  EXPECT_EQ(f.doc.files.work_file_path, work);
  // Opening makes exactly one claim, and not for saving.
  EXPECT_EQ(hooks.claims, (std::vector<std::pair<fs::path, bool>>{{work, false}}));
  // The designs edited here go to this copy's own folder, never beside the work.
  EXPECT_EQ(DesignImagePath(f.doc.files, 0), f.doc.files.temp_folder / "Pelfin_new_1.bmp");
  EXPECT_EQ(ReadAll(DesignImagePath(f.doc.files, 0)), "front design");
  // DesignImagePath counts from 0 and TextFilePath from 1: index 0 there and number 1 here both
  // lead to a name ending in _1.
  EXPECT_EQ(ReadAll(TextFilePath(f.doc.files, 1)), "report");
  EXPECT_FALSE(fs::exists(DesignImagePath(f.doc.files, 1))) << "no other work's design comes back";
  EXPECT_EQ(WindowTitle(work, {}, true), work.string() + " (読み取り専用) - ﾙｸｾﾘｱ作成ﾂｰﾙ");

  // Save asks for a name; the work's own name is refused with the reason.
  f.host.files = {work, f.dir / "mine.idd"};
  const std::string before = ReadAll(work);
  // Makes the record in memory differ from the file, which holds 9, so an overwrite would change
  // the bytes compared below.
  f.doc.params.board_size = 12.0f;
  // Takes the first queued name, the work's own, while the claim still answers read_only, so the
  // save is refused.
  EXPECT_FALSE(SaveWork(f.doc, f.host, hooks));
  EXPECT_EQ(ReadAll(work), before) << "the other copy's work is never written over";
  EXPECT_EQ(f.host.messages, std::vector<int>{msg::kCannotSaveFile});
  EXPECT_EQ(f.host.details, std::vector<std::string>{work.string() + ": ほかのﾙｸｾﾘｱ作成ﾂｰﾙで開かれています"});
  // The claim is now granted and the second queued name, mine.idd, is used. Its companions come
  // from the copies in the temporary folder.
  hooks.answer = WorkAccess::read_write;
  EXPECT_TRUE(SaveWork(f.doc, f.host, hooks));
  EXPECT_EQ(f.host.file_requests.size(), 2u) << "both saves asked for a name";
  EXPECT_FALSE(f.doc.files.read_only) << "the new work is this copy's own";
  EXPECT_EQ(f.doc.files.work_file_path, f.dir / "mine.idd");
  EXPECT_EQ(ReadAll(f.dir / "mine_1.bmp"), "front design") << "the companions come along";
  EXPECT_EQ(ReadAll(f.dir / "mine_1.txt"), "report");
}

TEST(ReadOnlyWork, ADeclinedWorkIsNotOpenedAndASaveOntoAWorkOpenElsewhereIsRefused) {
  Fixture f;
  ClaimingHooks hooks;
  hooks.answer = WorkAccess::refused;
  // Type 2 against the fixture's type 1, so a record taken over despite the refusal would show in
  // the comparison.
  ASSERT_TRUE(WriteStandParamsFile(f.dir / "w.idd", SoundRecord(2, 9.0f)));
  f.doc.files.work_file_path = f.dir / "old.idd";
  StandParams before = f.doc.params;
  EXPECT_FALSE(ReadWorkFile(f.doc, f.dir / "w.idd", f.host, hooks));
  EXPECT_EQ(std::memcmp(&f.doc.params, &before, sizeof before), 0);
  EXPECT_EQ(f.doc.files.work_file_path, f.dir / "old.idd");
  EXPECT_TRUE(f.host.messages.empty()) << "the pupil already answered";

  // The claim still answers refused, but a save reports it with a message, where opening stayed
  // silent.
  f.host.files = {f.dir / "w.idd"};
  EXPECT_FALSE(SaveWorkAsAsked(f.doc, f.host, hooks));
  EXPECT_EQ(hooks.claims.back(), std::make_pair(f.dir / "w.idd", true));
  EXPECT_EQ(f.host.messages, std::vector<int>{msg::kCannotSaveFile});
  EXPECT_EQ(f.doc.files.work_file_path, f.dir / "old.idd");
}

// --- new work and the title ------------------------------------------------------------

TEST(NewWork, OnOkMakesANewStandOfTheSameTypeWithoutAFile) {
  Fixture f;
  // Type 2 is not the fixture's default, so finding it again after NewWork proves that the type
  // was carried over.
  f.doc.params = SoundRecord(2, 3.0f);
  f.doc.files.work_file_path = "/w/a.idd";
  f.doc.files.unsaved_changes = true;
  f.host.answers.push_back(MessageAnswer::cancel);
  EXPECT_FALSE(NewWork(f.doc, ParseIni(""), f.host, f.hooks));
  EXPECT_EQ(f.doc.files.work_file_path, "/w/a.idd");

  // No answer is queued for this call, and FakeHost then replies in a way that lets NewWork go on.
  // The later NewWork tests depend on that too.
  EXPECT_TRUE(NewWork(f.doc, ParseIni(""), f.host, f.hooks));
  // One question per call, and not the save question, although unsaved_changes is set: going on
  // drops the changes without offering to save them.
  EXPECT_EQ(f.host.messages, (std::vector<int>{msg::kAskNewWork, msg::kAskNewWork}));
  EXPECT_EQ(f.doc.params.stand_type, 2);
  EXPECT_TRUE(f.doc.files.work_file_path.empty());
  EXPECT_FALSE(f.doc.files.unsaved_changes);
  // NewBoards takes the place of LoadBoards, as there is no work file to load boards from.
  EXPECT_EQ(f.hooks.calls, (std::vector<std::string>{"NewBoards", "RebuildStand"}));
}

// A catalogue value that would make an unsound work is replaced and named once a run: the
// catalogue stays the same while the program runs, so the next new work stays quiet.
TEST(NewWork, TellsOnceWhichCatalogueKeysTookTheirDefaults) {
  Fixture f;
  f.doc.params = SoundRecord(1, 3.0f);
  // An empty catalogue takes its defaults quietly; missing keys are not reported.
  EXPECT_TRUE(NewWork(f.doc, ParseIni(""), f.host, f.hooks));
  EXPECT_TRUE(f.host.texts.empty());
  // Two kinds of bad value: depth is no number, and size is a number out of range.
  const IniFile bad = ParseIni("[base]\ndepth=abc\n[board]\nsize=-1\n");
  EXPECT_TRUE(NewWork(f.doc, bad, f.host, f.hooks));
  ASSERT_EQ(f.host.texts.size(), 1u);
  // Both keys appear in one text, joined by "、", with the board key ahead of the base key whatever
  // their order in the catalogue.
  EXPECT_NE(f.host.texts[0].find("[board] size、[base] depth"), std::string::npos) << f.host.texts[0];
  EXPECT_FLOAT_EQ(f.doc.params.base_depth, 3);
  EXPECT_TRUE(NewWork(f.doc, bad, f.host, f.hooks));
  EXPECT_EQ(f.host.texts.size(), 1u);
}

TEST(NewWork, TheDesignsOfAnEarlierNewWorkDoNotComeBackWithSaveAs) {
  Fixture f;
  const fs::path& tmp = f.doc.files.temp_folder;
  WriteText(tmp / "Pelfin_new_1.bmp", "drawing of the first new work");
  WriteText(tmp / "Pelfin_new_2.bmp", "its back");
  // Saving copies the designs and leaves the originals in the temporary folder, so it is NewWork
  // that has to delete them.
  ASSERT_TRUE(SaveWorkAs(f.doc, f.dir / "first.idd", f.host, f.hooks));
  ASSERT_TRUE(NewWork(f.doc, ParseIni(""), f.host, f.hooks));
  EXPECT_FALSE(fs::exists(tmp / "Pelfin_new_1.bmp"));
  EXPECT_FALSE(fs::exists(tmp / "Pelfin_new_2.bmp"));
  // This work is new again and takes its companions from the temporary folder, where anything left
  // over would be copied under its name.
  ASSERT_TRUE(SaveWorkAs(f.doc, f.dir / "second.idd", f.host, f.hooks));
  EXPECT_FALSE(fs::exists(f.dir / "second_1.bmp")) << "the blank new work got the old drawing";
  EXPECT_EQ(ReadAll(f.dir / "first_1.bmp"), "drawing of the first new work") << "the saved work keeps its own";
}

// --- a work brought back from a recovery copy ---------------------------------------------

TEST(RestoreRecoveredWork, BindsTheRecordToItsFileAndWritesTheKeptDesignsAsItsOwn) {
  // back_written depends on design_count alone. With a count of 1 the second board is skipped
  // although the recovered work holds bytes for it.
  struct Case {
    const char* what;
    int design_count;
    bool bound;
    bool back_written;
  } cases[] = {
      {"bound work, two designs", 2, true, true},
      {"bound work, one shared design", 1, true, false},
      {"new work, two designs", 2, false, true},
  };
  for (const Case& c : cases) {
    Fixture f;
    // This text is not a valid record, so a restore that read the work file would fail, and one
    // that wrote it would change the text compared at the end.
    const std::string work_file = "the work file stays as it was";
    WriteText(f.dir / "w.idd", work_file);
    RecoveredWork w;
    w.params = SoundRecord(1, 17.0f);
    w.params.design_count = static_cast<uint8_t>(c.design_count);
    // Left empty for a new work, whose designs then go to the temporary folder under the
    // Pelfin_new stem.
    if (c.bound) w.work_file_path = f.dir / "w.idd";
    w.boards[0] = {'B', 'M', '1'};
    w.boards[1] = {'B', 'M', '2'};
    ASSERT_TRUE(RestoreRecoveredWork(f.doc, w, f.host, f.hooks)) << c.what;
    EXPECT_EQ(StandParamsBytes(f.doc.params), StandParamsBytes(w.params)) << c.what;
    EXPECT_EQ(f.doc.files.work_file_path, w.work_file_path) << c.what;
    // The restored record lives in memory and has not been written to the work file, so the work
    // must count as unsaved.
    EXPECT_TRUE(f.doc.files.unsaved_changes) << c.what;
    EXPECT_EQ(f.hooks.calls, (std::vector<std::string>{"LoadBoards", "RebuildStand"})) << c.what;
    const fs::path stem = c.bound ? f.dir / "w" : f.doc.files.temp_folder / "Pelfin_new";
    EXPECT_EQ(ReadAll(stem.string() + "_1.bmp"), "BM1") << c.what;
    EXPECT_EQ(fs::exists(stem.string() + "_2.bmp"), c.back_written) << c.what;
    EXPECT_EQ(ReadAll(f.dir / "w.idd"), work_file) << c.what;
    EXPECT_TRUE(f.host.messages.empty()) << c.what;
  }
}

TEST(RestoreRecoveredWork, ADesignThatCannotBeWrittenIsReportedAndTheRecordStillRestored) {
  Fixture f;
  RecoveredWork w;
  w.params = SoundRecord(1, 13.0f);
  // The folder gone is never created, so the design has nowhere to be written.
  w.work_file_path = f.dir / "gone" / "w.idd";
  w.boards[0] = {'B', 'M'};
  EXPECT_FALSE(RestoreRecoveredWork(f.doc, w, f.host, f.hooks));
  EXPECT_EQ(f.host.messages, std::vector<int>{msg::kCannotWriteDesignImage});
  // The work is bound and marked unsaved although the call returned false, so the recovered record
  // can still be saved elsewhere.
  EXPECT_EQ(f.doc.files.work_file_path, w.work_file_path);
  EXPECT_TRUE(f.doc.files.unsaved_changes);
}

TEST(WindowTitle, ShowsThePathOrUntitled) {
  EXPECT_EQ(WindowTitle("/w/a.idd"), "/w/a.idd - ﾙｸｾﾘｱ作成ﾂｰﾙ");
  EXPECT_EQ(WindowTitle({}), "無題 - ﾙｸｾﾘｱ作成ﾂｰﾙ");
}

}  // namespace
