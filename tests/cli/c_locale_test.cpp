// pelfin-cli run in the C locale (no LANG, LANGUAGE or LC_* at all, as on a fresh machine): the
// Japanese texts of a work and Japanese file names come through unharmed.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "model/cp932.h"
#include "model/stand_record.h"
#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void StoreText(char* field, std::size_t size, const std::string& utf8) {
  std::optional<std::string> cp932 = Utf8ToCp932(utf8);
  ASSERT_TRUE(cp932) << utf8;
  ASSERT_TRUE(StoreFieldText(field, size, *cp932)) << utf8;
}

TEST(CliInTheCLocale, JapaneseTextsAndFileNamesComeThrough) {
  TempDir dir;
  const fs::path folder = dir / "木工の作品 ﾃｽﾄ";
  fs::create_directories(folder);
  const fs::path work = folder / "ランプ台①.idd";
  const std::vector<std::string> env = EnvironmentWithoutLocale();

  ProgramResult made = RunProgram("pelfin-cli", {"new", "--type", "1", "-o", work.string()}, &env);
  ASSERT_EQ(made.exit_code, 0) << made.err;
  StandParams p;
  std::memset(&p, 0, sizeof p);
  ASSERT_TRUE(ReadStandParamsFile(work, p));
  // Kanji, kana, half-width kana, a full-width digit and two characters only CP932 (not
  // Shift_JIS) has: the circled digit and the NEC row's numeral.
  StoreText(p.school_name, sizeof p.school_name, "市立みどり中学校");
  StoreText(p.work_title, sizeof p.work_title, "月と星のﾗﾝﾌﾟ①");
  StoreText(p.pupil_name, sizeof p.pupil_name, "山田　太郎");
  StoreText(p.class_name, sizeof p.class_name, "Ⅲ");
  StoreText(p.pupil_number, sizeof p.pupil_number, "１");
  ASSERT_TRUE(WriteStandParamsFile(work, p));

  ProgramResult shown = RunProgram("pelfin-cli", {"show", work.string()}, &env);
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  const nlohmann::json j = nlohmann::json::parse(shown.out);
  EXPECT_EQ(j["school_name"], "市立みどり中学校");
  EXPECT_EQ(j["work_title"], "月と星のﾗﾝﾌﾟ①");
  EXPECT_EQ(j["pupil_name"], "山田　太郎");
  EXPECT_EQ(j["class_name"], "Ⅲ");
  EXPECT_EQ(j["pupil_number"], "１");
  EXPECT_EQ(j["stand_type"], 1);

  // The 3D picture of the work is written under a Japanese name too (through Qt's files).
  const fs::path picture = folder / "正面図.png";
  ProgramResult rendered = RunProgram("pelfin-cli", {"render", work.string(), "-o", picture.string(), "--small"}, &env);
  ASSERT_EQ(rendered.exit_code, 0) << rendered.err;
  EXPECT_GT(fs::file_size(picture), 0u);
}

}  // namespace
