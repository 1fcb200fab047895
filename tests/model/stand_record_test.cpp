#include "model/stand_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <sys/stat.h>

#include "model/catalogue.h"
#include "test_support/temp_dir.h"

namespace {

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
    before.board_color = 0x123456;
    StandParams p = before;
    EXPECT_FALSE(ReadStandParamsFile(dir / "bad.idd", p)) << c.name;
    EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0) << c.name;
  }
  StandParams p = Sound();
  EXPECT_FALSE(ReadStandParamsFile(dir / "missing.idd", p));
}

TEST(StandRecord, RandomBytesNeverCrash) {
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

TEST(StandRecord, FailedWriteLeavesTheOldFile) {
  TempDir dir;
  StandParams p = Sound();
  ASSERT_TRUE(WriteStandParamsFile(dir / "w.idd", p));
  EXPECT_FALSE(WriteStandParamsFile(dir / "no-such-folder" / "w.idd", p));
  // the target is a folder: the rename fails, the folder and no stray temp file remain
  std::filesystem::create_directory(dir / "d.idd");
  std::filesystem::create_directory(dir / "d.idd" / "x");
  EXPECT_FALSE(WriteStandParamsFile(dir / "d.idd", p));
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

}  // namespace

namespace {

TEST(StandRecord, WrittenFilesKeepUsualPermissions) {
  TempDir dir;
  StandParams p = Sound();
  mode_t old_mask = umask(022);
  ASSERT_TRUE(WriteStandParamsFile(dir / "new.idd", p));
  EXPECT_EQ(std::filesystem::status(dir / "new.idd").permissions(),
            std::filesystem::perms(0644));
  std::filesystem::permissions(dir / "new.idd", std::filesystem::perms(0640));
  ASSERT_TRUE(WriteStandParamsFile(dir / "new.idd", p));  // a replaced file keeps its own
  EXPECT_EQ(std::filesystem::status(dir / "new.idd").permissions(),
            std::filesystem::perms(0640));
  umask(old_mask);
}

}  // namespace
