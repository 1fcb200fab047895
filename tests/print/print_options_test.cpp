/*
 * Checks the way print options travel between the pupil's record, the members and the text
 * controls, and how the text file for a page is opened. InitialPrintOptions fills the members from
 * a record and a date, ControlsFromMembers turns them into texts, and ReadPrintOptions parses
 * those back, returning a failure or an empty optional. After a successful read, PrintKinds gives
 * the page bits and StorePupilRecord writes the record. The EditTextFile tests run in a temporary
 * folder, with a callback in place of the editor and a fake host that collects the messages.
 */
#include "print/print_options.h"

#include <gtest/gtest.h>

#include "model/cp932.h"
#include "model/string_table.h"
#include "print_fixture.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"
#include "test_support/scoped_locale.h"

namespace {

TEST(PrintOptions, OpensWithTodayTheReportTickedAndTheRecordsTexts) {
  StandParams p = DefaultStand();
  // The record holds CP932 bytes while the members hold UTF-8, so the expected school name below
  // also proves the conversion.
  StoreFieldText(p.school_name, sizeof p.school_name, *Utf8ToCp932("青葉中学校"));
  PrintOptionsMembers m = InitialPrintOptions(p, 2026, 12, 18);
  EXPECT_EQ(m.school, "青葉中学校");
  EXPECT_EQ(m.year, 2026);
  EXPECT_EQ(m.month, 12);
  EXPECT_EQ(m.day, 18);
  EXPECT_EQ(PrintKinds(m), 1);
  EXPECT_EQ(m.notice, MessageText(msg::kPrintOnA4Portrait));
  // Once a date is stored, it is shown instead of today's.
  p.submit_year = 2009;
  p.submit_month = 4;
  p.submit_day = 15;
  PrintOptionsMembers stored = InitialPrintOptions(p, 2026, 12, 18);
  EXPECT_EQ(stored.year, 2009);
  EXPECT_EQ(stored.day, 15);
}

// The date fields show plain digits and read them back under any locale: no grouping
// point in the year.
TEST(PrintOptions, DateFieldsTheSameUnderACommaLocale) {
  ScopedLocale german(kCommaLocale);
  SKIP_UNLESS_ACTIVE(german);
  PrintOptionsMembers m = InitialPrintOptions(DefaultStand(), 2026, 12, 18);
  PrintOptionsControls c = ControlsFromMembers(m);
  EXPECT_EQ(c.year, "2026");
  EXPECT_EQ(c.month, "12");
  EXPECT_EQ(c.day, "18");
  c.year = "2027";
  // Starts as a copy that still says 2026, so the 2027 below can only have come from the control.
  PrintOptionsMembers read = m;
  EXPECT_FALSE(ReadPrintOptions(c, read).has_value());
  EXPECT_EQ(read.year, 2027);
  c.year = "2.027";
  EXPECT_TRUE(ReadPrintOptions(c, read).has_value());  // a grouped year is no number here
}

TEST(PrintOptions, ChecksStopAtTheFirstFailingFieldInExchangeOrder) {
  // Each edit spoils controls that would otherwise pass, so the failure must come from the edited
  // field. The length limits count CP932 bytes, not characters: the name of 8 kanji takes 16 bytes
  // and exceeds 14. The emoji has no CP932 code, and its failure is expected with message id 0 and
  // a text of its own.
  struct Case {
    void (*edit)(PrintOptionsControls&);
    int message;
    int control;
    const char* text;
  } cases[] = {
      {[](PrintOptionsControls& c) { c.day = "32"; }, msg::kEnterIntegerInRange, kDayEdit, "1 から 31 までの整数を入力してください。"},
      {[](PrintOptionsControls& c) { c.day = "1x"; }, msg::kEnterInteger, kDayEdit, "整数を入力してください。"},
      {[](PrintOptionsControls& c) { c.day = ""; }, msg::kEnterInteger, kDayEdit, "整数を入力してください。"},
      {[](PrintOptionsControls& c) { c.month = "13"; }, msg::kEnterIntegerInRange, kMonthEdit, "1 から 12 までの整数を入力してください。"},
      {[](PrintOptionsControls& c) { c.year = "1999"; }, msg::kEnterIntegerInRange, kYearEdit, "2000 から 2999 までの整数を入力してください。"},
      {[](PrintOptionsControls& c) { c.grade = "123"; }, msg::kEnterAtMostCharacters, kGradeEdit, "2 文字以内で入力してください。"},
      {[](PrintOptionsControls& c) { c.name = "山田太郎山田太郎"; }, msg::kEnterAtMostCharacters, kNameEdit, "14 文字以内で入力してください。"},
      {[](PrintOptionsControls& c) { c.school = "😀"; }, 0, kSchoolEdit, UnstorableTextMessage().c_str()},
      // Both wrong: the day is read first.
      {[](PrintOptionsControls& c) { c.month = "0"; c.day = "0"; }, msg::kEnterIntegerInRange, kDayEdit, "1 から 31 までの整数を入力してください。"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    PrintOptionsMembers m = InitialPrintOptions(DefaultStand(), 2026, 12, 18);
    PrintOptionsControls c = ControlsFromMembers(m);
    k.edit(c);
    auto failure = ReadPrintOptions(c, m);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->message_id, k.message);
    EXPECT_EQ(failure->control, k.control);
    EXPECT_EQ(failure->text, k.text);
  }
}

// Members are written one by one as the controls are read, so a failed read leaves them partly
// updated: the grade is new, the month holds the rejected 13, and the name and the templates tick
// keep their old values. A caller cannot treat the members as unchanged after a failure.
TEST(PrintOptions, ReadingStopsWhereItFailsAndKeepsAnOutOfRangeNumber) {
  PrintOptionsMembers m = InitialPrintOptions(DefaultStand(), 2026, 12, 18);
  PrintOptionsControls c = ControlsFromMembers(m);
  c.grade = "3";     // before the month: read
  c.month = "13";    // out of range: kept in the member
  c.name = "佐藤";   // after it: not read
  c.templates = true;
  ASSERT_TRUE(ReadPrintOptions(c, m));
  EXPECT_EQ(m.grade, "3");
  EXPECT_EQ(m.month, 13);
  EXPECT_EQ(m.name, "");
  EXPECT_EQ(m.templates, 0);
}

TEST(PrintOptions, StoresTheRecordAndTheKinds) {
  PrintOptionsMembers m = InitialPrintOptions(DefaultStand(), 2026, 12, 18);
  PrintOptionsControls c = ControlsFromMembers(m);
  c.school = "ひまわり小学校ひまわり小学校ひ";  // 15 double-byte characters: 30 bytes
  // A full-width digit takes two bytes in CP932, which just fills the grade's limit of 2.
  c.grade = "６";
  c.class_name = "2";
  c.number = "15";
  c.name = "山田太郎";
  c.title = "森のあかり";
  c.report = false;
  c.view3d = true;
  c.templates = true;
  ASSERT_FALSE(ReadPrintOptions(c, m));
  // The 3D view counts 2 and the templates 4; the report's 1 is missing because its tick was
  // cleared.
  EXPECT_EQ(PrintKinds(m), 6);
  StandParams p = DefaultStand();
  StorePupilRecord(m, p);
  EXPECT_EQ(Cp932ToUtf8(FieldText(p.school_name, sizeof p.school_name)), c.school);
  // The 30 bytes of the name fill indexes 0 to 29, so the terminator needs a byte of its own at
  // index 30.
  EXPECT_EQ(p.school_name[30], '\0');
  EXPECT_EQ(Cp932ToUtf8(FieldText(p.school_year, sizeof p.school_year)), "６");
  EXPECT_EQ(Cp932ToUtf8(FieldText(p.pupil_name, sizeof p.pupil_name)), "山田太郎");
  EXPECT_EQ(p.submit_year, 2026);
  EXPECT_EQ(p.submit_month, 12);
  EXPECT_EQ(p.submit_day, 18);
  // A 31-byte school name does not pass.
  c.school += "a";
  EXPECT_EQ(ReadPrintOptions(c, m)->message_id, msg::kEnterAtMostCharacters);
}

TEST(EditTextFile, CopiesTheTemplateOnlyTheFirstTimeAndOpensTheFile) {
  TempDir dir;
  std::filesystem::create_directories(dir / "Pelfin_text");
  WriteText(dir / "Pelfin_text" / "1.txt", "ひな形\n");
  FakeHost host;
  std::vector<std::filesystem::path> opened;
  // Records each path it is asked to open and returns true, which EditTextFile takes as a started
  // editor.
  auto open = [&](const std::filesystem::path& f) {
    opened.push_back(f);
    return true;
  };
  const std::filesystem::path text = dir / "work_1.txt";
  EditTextFile(1, text, dir.path(), open, host);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], text);
  std::ifstream first(text);
  std::string line;
  std::getline(first, line);
  EXPECT_EQ(line, "ひな形");

  // Replaces the copied text as a pupil's edit would; a second copy of the template would destroy
  // it.
  WriteText(text, "生徒が書いた文\n");
  EditTextFile(1, text, dir.path(), open, host);
  std::ifstream second(text);
  std::getline(second, line);
  EXPECT_EQ(line, "生徒が書いた文");
  EXPECT_TRUE(host.messages.empty());
}

TEST(EditTextFile, FailuresShowTheEditorMessage) {
  TempDir dir;
  FakeHost host;
  int calls = 0;
  // No template: nothing is made and the editor is not started on a missing file.
  EditTextFile(2, dir / "w_2.txt", dir.path(), [&](const std::filesystem::path&) { return ++calls, true; }, host);
  EXPECT_FALSE(std::filesystem::exists(dir / "w_2.txt"));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(host.messages, std::vector<int>{msg::kCannotStartTextEditor});
  // The editor does not start.
  WriteText(dir / "w_2.txt", "x");
  // The working file now exists, so the missing template no longer matters and the callback's
  // false is the only failure. The host keeps its earlier message, hence two entries below.
  EditTextFile(2, dir / "w_2.txt", dir.path(), [](const std::filesystem::path&) { return false; }, host);
  EXPECT_EQ(host.messages, (std::vector<int>{msg::kCannotStartTextEditor, msg::kCannotStartTextEditor}));
}

}  // namespace
