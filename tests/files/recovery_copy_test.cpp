// Recovery copies on disk: written whole, read back equal, found only when their program is
// gone, and never offered half-written.
#include "files/recovery_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "files/raster_library.h"
#include "model/catalogue.h"
#include "model/stand_record.h"
#include "test_support/recovery_owner.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A 1-bit board picture with a black square at (x, x).
std::vector<uint8_t> BoardPicture(int x) {
  // The position of the square tells boards apart: Work uses 3 for the first and 20 for the
  // second, so swapped boards would not compare equal.
  Surface s;
  CreateSurface(s, nullptr, 64, 64);
  for (int y = 0; y < 64; ++y)
    for (int i = 0; i < 64; ++i) s.pixels[y * 64 + i] = (i >= x && i < x + 8 && y >= x && y < x + 8) ? 0xFF000000u : 0xFFFFFFFFu;
  // Entry 0 stays black from the zero initialisation and entry 1 becomes white.
  ColourTable bw{};
  bw[1] = 0xFFFFFF;
  return EncodeSurfaceBmp(s, 1, 64, 64, bw);
}

// Builds a work to save. A board that is not asked for stays an empty vector, and an empty path
// stands for a work that has no file yet.
RecoveredWork Work(int type, const fs::path& path, bool front, bool back) {
  RecoveredWork w;
  // Clears every byte of the parameters, padding included, so it must come before any field is
  // set.
  std::memset(&w.params, 0, sizeof w.params);
  w.params.stand_type = static_cast<uint8_t>(type);
  LoadNewStand(w.params, ParseIni(""));
  // Set after LoadNewStand so that nothing it fills in can replace this value.
  w.params.board_size = 15.5f;
  w.work_file_path = path;
  if (front) w.boards[0] = BoardPicture(3);
  if (back) w.boards[1] = BoardPicture(20);
  return w;
}

// Lists a folder's entries, sorted because directory iteration has no fixed order. A folder that
// does not exist gives an empty list too, so an empty result alone does not prove that the folder
// is still there.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(RecoveryCopy, AGoneProgramsCopyReadsBackEqual) {
  // The cases cover two, one and no boards, both stand types, and an empty path. The path with a
  // line break must survive although the manifest is made of text lines.
  const RecoveredWork cases[] = {
      Work(1, "/home/pupil/works/lamp.idd", true, true),
      Work(1, "", true, false),  // a new work sharing one design
      Work(2, "/home/pupil/pillar.idd", false, false),
      Work(1, "/odd/name with\nnew line.idd", true, true),
  };
  for (const RecoveredWork& work : cases) {
    TempDir dir;
    RecoveryOwner owner(dir / "recovery", work);
    ASSERT_TRUE(owner.written());
    owner.Crash();
    std::vector<OrphanCopy> found = FindOrphanCopies(dir / "recovery");
    ASSERT_EQ(found.size(), 1u) << work.work_file_path;
    RecoveredWork back;
    ASSERT_TRUE(found[0].Read(back));
    EXPECT_TRUE(back == work) << work.work_file_path;
  }
}

// Whether a copy is offered depends on who holds it: a living owner hides it, and so does an
// OrphanCopy that some search has already returned.
TEST(RecoveryCopy, ARunningProgramsCopyIsNotOfferedAndAnOfferedOneIsHeld) {
  TempDir dir;
  RecoveryOwner owner(dir / "recovery", Work(1, "/w/a.idd", true, false));
  ASSERT_TRUE(owner.written());
  EXPECT_TRUE(FindOrphanCopies(dir / "recovery").empty());
  RecoveryCopy mine(dir / "recovery");  // this program's own copy is running too
  ASSERT_TRUE(mine.Write(Work(1, "/w/b.idd", true, false)));
  EXPECT_TRUE(FindOrphanCopies(dir / "recovery").empty());

  owner.Crash();
  std::vector<OrphanCopy> first = FindOrphanCopies(dir / "recovery");
  ASSERT_EQ(first.size(), 1u);
  // A second program starting meanwhile does not offer the copy the first one holds.
  EXPECT_TRUE(FindOrphanCopies(dir / "recovery").empty());
  // Destroying the OrphanCopy objects lets go of the copy without deleting it, so the next search
  // offers it again.
  first.clear();
  EXPECT_EQ(FindOrphanCopies(dir / "recovery").size(), 1u);
}

// The manifest decides which generation counts. It still names generation 1 here, so the partial
// g2 folder and the stray temporary file must not affect what is read.
TEST(RecoveryCopy, AWriteCutOffLeavesTheLastWholeCopy) {
  TempDir dir;
  const RecoveredWork whole = Work(1, "/w/a.idd", true, true);
  const fs::path orphan = LeaveOrphanCopy(dir / "recovery", whole);
  ASSERT_FALSE(orphan.empty());
  // The next generation half written, the manifest's temporary file not yet renamed.
  fs::create_directory(orphan / "g2");
  std::ofstream(orphan / "g2" / "record.idd", std::ios::binary) << StandParamsBytes(whole.params).substr(0, 100);
  std::ofstream(orphan / ".manifest.abc123") << "pelfin recovery copy\ngeneration 2\n";
  std::vector<OrphanCopy> found = FindOrphanCopies(dir / "recovery");
  ASSERT_EQ(found.size(), 1u);
  RecoveredWork back;
  ASSERT_TRUE(found[0].Read(back));
  EXPECT_TRUE(back == whole);
}

TEST(RecoveryCopy, WhatAProgramLeftWithoutAManifestIsRemoved) {
  TempDir dir;
  fs::create_directories(dir / "recovery" / "copy-first" / "g1");  // died during its first write
  std::ofstream(dir / "recovery" / "copy-first" / "g1" / "record.idd") << "half";
  fs::create_directories(dir / "recovery" / "copy-clean");  // had nothing unsaved any more
  // The search itself does the cleaning, so it has to run before the folder is listed. A folder
  // without a manifest is not offered and is removed, whether it is empty or holds a partial
  // generation.
  EXPECT_TRUE(FindOrphanCopies(dir / "recovery").empty());
  EXPECT_TRUE(Names(dir / "recovery").empty());
}

TEST(RecoveryCopy, CopiesThatCannotBeReadBackWholeAreRefused) {
  struct Case {
    const char* what;
    // Damages a copy that was whole: `g` is its generation folder and `copy` the folder above,
    // which holds the manifest. Opening a stream on an existing file empties it first, so the text
    // written replaces the old content.
    void (*spoil)(const fs::path& g, const fs::path& copy);
  } cases[] = {
      {"short record", [](const fs::path& g, const fs::path&) { std::ofstream(g / "record.idd") << "x"; }},
      {"board not a picture", [](const fs::path& g, const fs::path&) { std::ofstream(g / "board_1.bmp") << "BM"; }},
      {"board missing", [](const fs::path& g, const fs::path&) { fs::remove(g / "board_2.bmp"); }},
      {"path missing", [](const fs::path& g, const fs::path&) { fs::remove(g / "work_path"); }},
      {"other stand type",
       [](const fs::path&, const fs::path& copy) {
         // The record still holds type 1, so the manifest now contradicts it.
         std::ofstream(copy / "manifest") << "pelfin recovery copy\ngeneration 1\nstand_type 2\nboard 1\nboard 2\n";
       }},
      {"unknown manifest line",
       [](const fs::path&, const fs::path& copy) {
         std::ofstream(copy / "manifest") << "pelfin recovery copy\ngeneration 1\nstand_type 1\ncolour 3\n";
       }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path orphan = LeaveOrphanCopy(dir / "recovery", Work(1, "/w/a.idd", true, true));
    c.spoil(orphan / "g1", orphan);
    std::vector<OrphanCopy> found = FindOrphanCopies(dir / "recovery");
    RecoveredWork back;
    // Either refusal will do: the search may leave the copy out, or offer it and have Read fail.
    // The emptiness test comes first so that found[0] is not touched in an empty list.
    EXPECT_TRUE(found.empty() || !found[0].Read(back)) << c.what;
  }
}

TEST(RecoveryCopy, OwnCopyKeepsOnlyItsNewestGenerationAndLeavesNothingWhenItGoes) {
  TempDir dir;
  fs::path folder;
  {
    RecoveryCopy copy(dir / "recovery");
    EXPECT_FALSE(copy.Exists());
    EXPECT_TRUE(copy.folder().empty());  // nothing on disk before the first write
    ASSERT_TRUE(copy.Write(Work(1, "", true, false)));
    ASSERT_TRUE(copy.Write(Work(1, "", true, true)));
    // Kept outside the block because the copy object is gone when the folder is checked below.
    folder = copy.folder();
    // The second write made g2, and g1 had to go once it was replaced.
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"g2", "manifest"}));
    copy.Remove();
    EXPECT_FALSE(copy.Exists());
    EXPECT_TRUE(Names(folder).empty());
    // Remove does not end the object's use: it can write a new copy afterwards, and that one is
    // left for the destructor to clear away.
    ASSERT_TRUE(copy.Write(Work(2, "/w/p.idd", false, false)));
    EXPECT_TRUE(copy.Exists());
  }
  // Checked directly, because Names would also return an empty list for a folder that exists but
  // holds nothing.
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(Names(dir / "recovery").empty());  // folder and lock gone
}

TEST(RecoveryCopy, DeletingAnOrphanRemovesItAndItsLock) {
  TempDir dir;
  LeaveOrphanCopy(dir / "recovery", Work(1, "", true, false));
  std::vector<OrphanCopy> found = FindOrphanCopies(dir / "recovery");
  ASSERT_EQ(found.size(), 1u);
  found[0].Delete();
  // `found` still holds its OrphanCopy here, so the lock must be gone through Delete itself and
  // not through the destructor.
  EXPECT_TRUE(Names(dir / "recovery").empty());
  EXPECT_TRUE(FindOrphanCopies(dir / "recovery").empty());
}

TEST(RecoveryCopy, OrphansComeNewestFirst) {
  TempDir dir;
  const fs::path older = LeaveOrphanCopy(dir / "recovery", Work(1, "/w/old.idd", true, false), "copy-b");
  const fs::path newer = LeaveOrphanCopy(dir / "recovery", Work(1, "/w/new.idd", true, false), "copy-a");
  // The two copies are made back to back, so their manifests are given times five minutes apart
  // instead of relying on the clock to separate them.
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(older / "manifest", now - std::chrono::minutes(5));
  fs::last_write_time(newer / "manifest", now);
  std::vector<OrphanCopy> found = FindOrphanCopies(dir / "recovery");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].folder(), newer);
  EXPECT_EQ(found[1].folder(), older);
}

TEST(RecoveryCopy, NoRecoveryFolderMeansNoCopies) {
  TempDir dir;
  // A missing folder, as on a first start, is an ordinary empty result and not an error.
  EXPECT_TRUE(FindOrphanCopies(dir / "none").empty());
}

}  // namespace
