/*
 * Checks how a stand record of 344 bytes gets from a file or raw bytes into memory and back.
 * Reading is all or nothing: refused input leaves the caller's record byte for byte as it was, and
 * accepted input has to pass IsSoundStandParams. The repair step, tested on its own, refuses
 * garbage but pulls some out-of-range values back. A failed write must leave no stray file, and a
 * replaced file keeps its permissions.
 */
#include "model/stand_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <utility>
#include <sys/stat.h>

#include "model/catalogue.h"
#include "test_support/hostile_records.h"
#include "test_support/temp_dir.h"

namespace {

// The memset clears padding bytes as well as fields; the memcmp checks below compare both, so
// stray bytes there must not vary.
StandParams Sound() {
  StandParams p;
  std::memset(&p, 0, sizeof p);
  p.stand_type = 1;
  LoadNewStand(p, ParseIni(""));
  return p;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(StandRecord, RoundTripsByteForBytePaddingIncluded) {
  TempDir dir;
  StandParams p = Sound();
  auto* bytes = reinterpret_cast<uint8_t*>(&p);
  // Two bytes set by raw offset, not through a field: a writer or reader that copied only named
  // fields would lose padding and fail the memcmp.
  bytes[0x1B] = 0x5A;
  bytes[0x5E] = 0xC3;
  std::strcpy(p.school_name, "\x8Aw\x8DZ");
  ASSERT_TRUE(WriteStandParamsFile(dir / "w.idd", p));
  EXPECT_EQ(std::filesystem::file_size(dir / "w.idd"), 344u);
  StandParams q;
  std::memset(&q, 0, sizeof q);
  ASSERT_TRUE(ReadStandParamsFile(dir / "w.idd", q));
  EXPECT_EQ(std::memcmp(&p, &q, sizeof p), 0);
}

TEST(StandRecord, RefusesBadFilesAndLeavesTheRecordAlone) {
  TempDir dir;
  std::string good = StandParamsBytes(Sound());
  std::string nan_filled = good;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Puts NaN in each four-byte slot from 0x1C up to 0xEC, (0xF0 - 0x1C) / 4 = 53 of them; the
  // bytes outside that span stay good.
  for (std::size_t off = 0x1C; off + 4 <= 0xF0; off += 4) std::memcpy(&nan_filled[off], &nan, 4);
  std::string zero_size = good;
  float zero = 0;
  std::memcpy(&zero_size[offsetof(StandParams, board_size)], &zero, 4);
  std::string huge = good;
  float big = 5000;
  std::memcpy(&huge[offsetof(StandParams, pillar_height)], &big, 4);
  std::string bad_type = good;
  int32_t seven = 7;
  std::memcpy(&bad_type[offsetof(StandParams, stand_type)], &seven, 4);

  struct Case { const char* name; std::string bytes; } cases[] = {
      {"100 bytes", good.substr(0, 100)}, {"345 bytes", good + "x"}, {"empty", ""},
      {"NaN", nan_filled}, {"zero size", zero_size}, {"5000 cm", huge}, {"type 7", bad_type},
  };
  for (const Case& c : cases) {
    WriteBytes(dir / "bad.idd", c.bytes);
    StandParams before = Sound();
    // With the colour set by hand, a failed read that put the defaults back would show up in the
    // memcmp.
    before.board_color = 0x123456;
    StandParams p = before;
    EXPECT_FALSE(ReadStandParamsFile(dir / "bad.idd", p)) << c.name;
    EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0) << c.name;
  }
  StandParams p = Sound();
  EXPECT_FALSE(ReadStandParamsFile(dir / "missing.idd", p));
}

TEST(StandRecord, RandomBytesNeverCrash) {
  // The fixed seed gives the same 2000 records on each run, so a failure can be repeated.
  std::mt19937 rng(344);
  for (int i = 0; i < 2000; ++i) {
    std::string bytes(344, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    StandParams p = Sound();
    if (StandParamsFromBytes(bytes, p)) {
      EXPECT_TRUE(IsSoundStandParams(p));
    }
  }
}

// Every field at its extremes: garbage is refused with the record untouched; anything
// accepted comes out sound, and the catalogue's new stand itself is left as it is.
TEST(StandRecord, HostileRecordsAreRefusedOrComeOutSound) {
  for (int type : {1, 2}) {
    StandParams sound = Sound();
    sound.stand_type = type;
    ASSERT_TRUE(IsSoundStandParams(sound));
    int accepted = 0, refused = 0;
    for (const HostileRecord& r : HostileRecords(sound)) {
      StandParams p = Sound();
      p.board_color = 0x123456;
      const StandParams before = p;
      if (StandParamsFromBytes(r.bytes, p)) {
        ++accepted;
        EXPECT_TRUE(IsSoundStandParams(p)) << r.name;
      } else {
        ++refused;
        EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0) << r.name;
      }
    }
    // If the records were all accepted or all refused, one of the two branches above would have
    // checked nothing.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
  }
}

// What is refused and what is clamped, field by field.
TEST(StandRecord, RepairClampsWhatIndexesAndRefusesGarbage) {
  // Applies one change to a fresh sound record and returns the verdict together with the record,
  // so that both can be checked.
  auto repaired = [](auto change) {
    StandParams p = Sound();
    change(p);
    const bool ok = RepairStandParams(p);
    return std::pair{ok, p};
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Refusal { const char* name; void (*change)(StandParams&); } refusals[] = {
      {"type 0", [](StandParams& p) { p.stand_type = 0; }},
      {"type 7", [](StandParams& p) { p.stand_type = 7; }},
      {"type INT_MIN", [](StandParams& p) { p.stand_type = std::numeric_limits<int32_t>::min(); }},
      {"size 0", [](StandParams& p) { p.board_size = 0; }},
      {"size -1", [](StandParams& p) { p.led_size = -1; }},
      {"size 1001", [](StandParams& p) { p.shade_size = 1001; }},
      {"size inf", [](StandParams& p) { p.switch_width = std::numeric_limits<float>::infinity(); }},
      {"length 1e30", [](StandParams& p) { p.board_pos_z[1] = 1e30f; }},
      {"length -1001", [](StandParams& p) { p.base_corner = -1001; }},
  };
  for (const Refusal& r : refusals) EXPECT_FALSE(repaired(r.change).first) << r.name;
  // Runs apart from the table because its lambda captures nan, and a capturing lambda does not
  // convert to the table's plain function pointer.
  EXPECT_FALSE(repaired([&](StandParams& p) { p.shade_offset = nan; }).first);

  auto [ok, p] = repaired([](StandParams& p) {
    p.board_size = 2e-36f;
    p.switch_size = 0.05f;
    p.screw_x[0][0] = std::numeric_limits<int32_t>::max();
    p.screw_x[1][1] = std::numeric_limits<int32_t>::min();
    p.base_corner_kind = 255;
    p.pillar_corner_kind = 3;
    p.design_count = 255;
    p.shade_display = 200;
    p.board_flags[0] = 0xFF;
    p.front_board_shown = 9;
    p.base_chamfer = 2;
    p.pillar_color = 0xFFFFFFFF;
    p.base_grain = 255;
    p.submit_year = std::numeric_limits<int32_t>::min();
  });
  ASSERT_TRUE(ok);
  // 2e-36 is tiny but above zero, so it is raised to the minimum, while the 0 and -1 in the table
  // above are refused.
  EXPECT_FLOAT_EQ(p.board_size, kMinSizeCm);
  EXPECT_FLOAT_EQ(p.switch_size, kMinSizeCm);
  EXPECT_EQ(p.screw_x[0][0], kMaxScrewX);
  EXPECT_EQ(p.screw_x[1][1], kMinScrewX);
  // A corner kind out of range falls back to 0, for 255 and for 3 alike, whereas a design_count of
  // 255 becomes 2.
  EXPECT_EQ(p.base_corner_kind, 0);
  EXPECT_EQ(p.pillar_corner_kind, 0);
  EXPECT_EQ(p.design_count, 2);
  EXPECT_EQ(p.shade_display, 1);
  // 6 is binary 110: of the eight bits set in 0xFF only those worth 2 and 4 remain.
  EXPECT_EQ(p.board_flags[0], 6);
  EXPECT_EQ(p.front_board_shown, 1);
  EXPECT_EQ(p.base_chamfer, 1);
  // The top byte is cleared and the 24 colour bits stay.
  EXPECT_EQ(p.pillar_color, 0xFFFFFFu);
  EXPECT_EQ(p.base_grain, 255);  // any pattern number draws (as plain colour when unknown)
  EXPECT_EQ(p.submit_year, std::numeric_limits<int32_t>::min());  // only printed
  EXPECT_TRUE(IsSoundStandParams(p));
}

TEST(StandRecord, FailedWriteLeavesTheOldFile) {
  TempDir dir;
  StandParams p = Sound();
  ASSERT_TRUE(WriteStandParamsFile(dir / "w.idd", p));
  EXPECT_FALSE(WriteStandParamsFile(dir / "no-such-folder" / "w.idd", p));
  // the target is a folder: the rename fails, the folder and no stray temp file remain
  std::filesystem::create_directory(dir / "d.idd");
  // With a folder inside it, d.idd cannot be removed as an empty folder to make way for the file.
  std::filesystem::create_directory(dir / "d.idd" / "x");
  EXPECT_FALSE(WriteStandParamsFile(dir / "d.idd", p));
  int files = 0;
  // Counts regular files only, so the folder d.idd adds nothing. The 1 is w.idd from the first
  // write; a leftover temporary file would make it 2.
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

}  // namespace

namespace {

TEST(StandRecord, WrittenFilesKeepUsualPermissions) {
  TempDir dir;
  StandParams p = Sound();
  // Fixes the mask so that the result does not depend on the user's setting: 0666 without the bits
  // of 022 is 0644.
  mode_t old_mask = umask(022);
  ASSERT_TRUE(WriteStandParamsFile(dir / "new.idd", p));
  EXPECT_EQ(std::filesystem::status(dir / "new.idd").permissions(),
            std::filesystem::perms(0644));
  // 0640 differs from the 0644 a new file gets here, so a write that failed to carry the old mode
  // over would be noticed.
  std::filesystem::permissions(dir / "new.idd", std::filesystem::perms(0640));
  ASSERT_TRUE(WriteStandParamsFile(dir / "new.idd", p));  // a replaced file keeps its own
  EXPECT_EQ(std::filesystem::status(dir / "new.idd").permissions(),
            std::filesystem::perms(0640));
  umask(old_mask);
}

}  // namespace
