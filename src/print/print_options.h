#pragma once
// The print options dialog without its window: the members it exchanges with its controls,
// the checks of that exchange, the pupil record it stores, and the report texts it opens.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "model/host.h"
#include "model/stand_params.h"

// Control ids of the dialog's fields and boxes.
enum PrintOptionsControl : int {
  kReportBox = 1025, kViewBox = 1026, kTemplatesBox = 1027, kNoticeText = 1028,
  kSchoolEdit = 1029, kGradeEdit = 1030, kClassEdit = 1031, kNumberEdit = 1032,
  kNameEdit = 1033, kYearEdit = 1034, kMonthEdit = 1035, kDayEdit = 1036, kTitleEdit = 1037,
};

// The dialog's members; texts are UTF-8 as the controls show them.
struct PrintOptionsMembers {
  std::string notice;
  int32_t day = 0;
  std::string grade;
  int32_t month = 0;
  std::string name;
  std::string school;
  std::string title;
  int32_t year = 0;
  std::string class_name;
  std::string number;
  int32_t report = 1;
  int32_t view3d = 0;
  int32_t templates = 0;
};

// What the controls hold: the edits' texts and the boxes' states.
struct PrintOptionsControls {
  std::string day, grade, month, name, school, title, year, class_name, number;
  bool report = true, view3d = false, templates = false;
};

// The byte limit (in code page 932) of each text field.
struct TextFieldLimit {
  int control;
  std::size_t bytes;
};
inline constexpr TextFieldLimit kTextFieldLimits[] = {
    {kGradeEdit, 2}, {kNameEdit, 14}, {kSchoolEdit, 30}, {kTitleEdit, 30}, {kClassEdit, 2}, {kNumberEdit, 2}};

// Bytes the UTF-8 text takes in code page 932; nullopt when CP932 cannot hold it.
std::optional<std::size_t> Cp932Bytes(std::string_view utf8);

// The message of a failed check and the control that gets the focus.
struct ExchangeFailure {
  int message_id = 0;  // msg::kEnterInteger, msg::kEnterIntegerInRange,
                       // msg::kEnterAtMostCharacters; 0 for text that code page 932 cannot hold
  std::string text;    // the message, its placeholders filled in
  int control = 0;
};
// The text shown for a character the record cannot hold.
const std::string& UnstorableTextMessage();

// The dialog as it opens: report ticked, the notice, the record's texts, the stored date or
// (none stored yet) today's.
PrintOptionsMembers InitialPrintOptions(const StandParams& p, int today_year, int today_month, int today_day);
PrintOptionsControls ControlsFromMembers(const PrintOptionsMembers& m);

// Reads the controls into the members in the exchange order (day, grade, month, name,
// school, title, year, class, number, the three boxes). The first failing check stops the
// reading: the fields before it are read, a number out of range is kept, the rest is left.
std::optional<ExchangeFailure> ReadPrintOptions(const PrintOptionsControls& c, PrintOptionsMembers& m);

// 4 × templates + 2 × 3D view + 1 × report.
int32_t PrintKinds(const PrintOptionsMembers& m);

// Copies the members into the record (texts as CP932 within their fields, the date). The
// work is not marked as changed.
void StorePupilRecord(const PrintOptionsMembers& m, StandParams& p);

// Opens report text n in the desktop's text editor: a text that does not exist yet starts
// as a copy of Pelfin_text/n.txt beside the program. `open` starts the editor on a file and
// says whether it started; a failure (or a text that could not be made) shows
// msg::kCannotStartTextEditor.
void EditTextFile(int n, const std::filesystem::path& text_file, const std::filesystem::path& program_folder,
                  const std::function<bool(const std::filesystem::path&)>& open, Host& host);
