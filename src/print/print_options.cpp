/*
 * Carries the pupil's record and the print choices from the record to the dialog's controls and
 * back, and prepares the report texts for editing. InitialPrintOptions fills the members from the
 * record, ControlsFromMembers turns them into control texts, and ReadPrintOptions checks what
 * comes back. Only after that check succeeds should PrintKinds and StorePupilRecord use the
 * members, because a failed reading leaves them partly updated. Texts stay UTF-8 until they are
 * stored; the limits count CP932 bytes.
 */
#include "print/print_options.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include "model/atomic_file.h"
#include "model/cp932.h"
#include "model/string_table.h"
#include "res/message_ids.h"

namespace fs = std::filesystem;

namespace {


// An integer as the dialog framework reads one: blanks around it, an optional sign, digits.
std::optional<int32_t> ParseInteger(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus, so the plus is taken off here.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  int32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The digits must fill the text and fit 32 bits: "12a" and "99999999999" are both refused.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::size_t LimitOf(int control) {
  for (const TextFieldLimit& l : kTextFieldLimits)
    if (l.control == control) return l.bytes;
  // A control without an entry gets limit 0, so its check refuses all but empty text; a new text
  // field needs a line in kTextFieldLimits.
  return 0;
}

std::string FieldUtf8(const char* field, std::size_t size) { return Cp932ToUtf8(FieldText(field, size)); }

}  // namespace

std::optional<std::size_t> Cp932Bytes(std::string_view utf8) {
  std::optional<std::string> b = Utf8ToCp932(utf8);
  if (!b) return std::nullopt;
  // A full-width character takes two bytes, so the name's limit of 14 holds seven kanji, and a
  // class of 2 holds "12" or one kanji.
  return b->size();
}

const std::string& UnstorableTextMessage() { return ResourceString("text.unstorable"); }

PrintOptionsMembers InitialPrintOptions(const StandParams& p, int today_year, int today_month, int today_day) {
  PrintOptionsMembers m;
  m.report = 1;
  m.view3d = 0;
  m.templates = 0;
  m.notice = MessageText(msg::kPrintOnA4Portrait);
  m.school = FieldUtf8(p.school_name, sizeof p.school_name);
  m.title = FieldUtf8(p.work_title, sizeof p.work_title);
  m.name = FieldUtf8(p.pupil_name, sizeof p.pupil_name);
  m.grade = FieldUtf8(p.school_year, sizeof p.school_year);
  m.class_name = FieldUtf8(p.class_name, sizeof p.class_name);
  m.number = FieldUtf8(p.pupil_number, sizeof p.pupil_number);
  // The year alone tells whether a date is stored; with year 0 the month and day come from today
  // as well, so the two dates never mix.
  if (p.submit_year != 0) {
    m.year = p.submit_year;
    m.month = p.submit_month;
    m.day = p.submit_day;
  } else {
    m.year = today_year;
    m.month = today_month;
    m.day = today_day;
  }
  return m;
}

PrintOptionsControls ControlsFromMembers(const PrintOptionsMembers& m) {
  PrintOptionsControls c;
  c.day = std::to_string(m.day);
  c.grade = m.grade;
  c.month = std::to_string(m.month);
  c.name = m.name;
  c.school = m.school;
  c.title = m.title;
  c.year = std::to_string(m.year);
  c.class_name = m.class_name;
  c.number = m.number;
  c.report = m.report != 0;
  c.view3d = m.view3d != 0;
  c.templates = m.templates != 0;
  return c;
}

std::optional<ExchangeFailure> ReadPrintOptions(const PrintOptionsControls& c, PrintOptionsMembers& m) {
  auto number = [](const std::string& text, int control, int lo, int hi, int32_t& out) -> std::optional<ExchangeFailure> {
    std::optional<int32_t> v = ParseInteger(text);
    if (!v) return ExchangeFailure{msg::kEnterInteger, MessageText(msg::kEnterInteger), control};
    // Stored before the range check: a day of 40 is reported and still ends up in m.day, while
    // "abc" leaves the member as it was.
    out = *v;
    if (*v < lo || *v > hi)
      return ExchangeFailure{
          msg::kEnterIntegerInRange,
          FillText(MessageText(msg::kEnterIntegerInRange), {std::to_string(lo), std::to_string(hi)}),
          control};
    return std::nullopt;
  };
  auto text = [](const std::string& value, int control, std::string& out) -> std::optional<ExchangeFailure> {
    std::optional<std::size_t> bytes = Cp932Bytes(value);
    // Text CP932 cannot hold leaves the member unchanged, whereas text that is merely too long is
    // stored below and then reported.
    if (!bytes) return ExchangeFailure{0, UnstorableTextMessage(), control};
    out = value;
    const std::size_t limit = LimitOf(control);
    if (*bytes > limit)
      return ExchangeFailure{msg::kEnterAtMostCharacters,
                             FillText(MessageText(msg::kEnterAtMostCharacters), {std::to_string(limit)}),
                             control};
    return std::nullopt;
  };
  // This order decides which failure is shown when several fields are wrong: with day 40 and year
  // 1999 only the day is reported, and the year is not read.
  if (auto f = number(c.day, kDayEdit, 1, 31, m.day)) return f;
  if (auto f = text(c.grade, kGradeEdit, m.grade)) return f;
  if (auto f = number(c.month, kMonthEdit, 1, 12, m.month)) return f;
  if (auto f = text(c.name, kNameEdit, m.name)) return f;
  if (auto f = text(c.school, kSchoolEdit, m.school)) return f;
  if (auto f = text(c.title, kTitleEdit, m.title)) return f;
  if (auto f = number(c.year, kYearEdit, 2000, 2999, m.year)) return f;
  if (auto f = text(c.class_name, kClassEdit, m.class_name)) return f;
  if (auto f = text(c.number, kNumberEdit, m.number)) return f;
  // Reached only when all fields pass, so after a failure the three choices keep their former
  // values.
  m.report = c.report ? 1 : 0;
  m.view3d = c.view3d ? 1 : 0;
  m.templates = c.templates ? 1 : 0;
  return std::nullopt;
}

int32_t PrintKinds(const PrintOptionsMembers& m) {
  // The weights are the PageKind bits DrawJobPages tests: report and templates give 5, a job of
  // three pages.
  return 4 * (m.templates != 0) + 2 * (m.view3d != 0) + 1 * (m.report != 0);
}

void StorePupilRecord(const PrintOptionsMembers& m, StandParams& p) {
  auto store = [](char* field, std::size_t size, const std::string& utf8) {
    // Text CP932 cannot hold never passes the checks; should it arrive, the field is emptied
    // rather than filled with garbled bytes.
    StoreFieldText(field, size, Utf8ToCp932(utf8).value_or(std::string()));
  };
  // Each size is taken here, where the field is still an array; inside store it is a plain pointer
  // and sizeof would give the pointer's size.
  store(p.school_name, sizeof p.school_name, m.school);
  store(p.work_title, sizeof p.work_title, m.title);
  store(p.pupil_name, sizeof p.pupil_name, m.name);
  store(p.school_year, sizeof p.school_year, m.grade);
  store(p.class_name, sizeof p.class_name, m.class_name);
  store(p.pupil_number, sizeof p.pupil_number, m.number);
  p.submit_year = m.year;
  p.submit_month = m.month;
  p.submit_day = m.day;
}

void EditTextFile(int n, const fs::path& text_file, const fs::path& program_folder,
                  const std::function<bool(const fs::path&)>& open, Host& host) {
  // With an error code the file checks report a failure as false instead of throwing.
  std::error_code ec;
  // An existing file is never replaced, even an empty one, so the pupil's text survives.
  if (!fs::exists(text_file, ec)) {
    // Binary mode copies the bytes as they are, line ends included.
    std::ifstream in(program_folder / "Pelfin_text" / (std::to_string(n) + ".txt"), std::ios::binary);
    // A copy cut short (a full disk) would be taken for the pupil's own text from then on:
    // the file appears whole or not at all.
    if (in) {
      std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      // After a read error nothing is written, and the check below then shows the message.
      if (!in.bad()) WriteFileAtomically(text_file, text);
    }
  }
  // One message covers a text that could not be made, a folder in its place, a missing open
  // function and an editor that did not start. open is called only for a regular file.
  if (!fs::is_regular_file(text_file, ec) || !open || !open(text_file))
    host.ShowMessage(msg::kCannotStartTextEditor, MessageButtons::ok);
}
