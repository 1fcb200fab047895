// The pupil's report texts (Pelfin_text): the lines the report's text box reads from a file,
// and the code page 932 text functions under them. Decoding a text, encoding it again and
// decoding that must give the same text; text encoded as CP932 keeps its bytes through a
// decode and encode (not its characters: U+301C and U+FF5E share a code); cut texts stay
// within their bounds.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "model/cp932.h"
#include "print/report_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const QString& line : ReportTextLines(bytes))
    if (line.toUtf8().size() > 3 * 511) fuzz::Broken("a report line longer than its 511 bytes");

  const std::string text = Cp932ToUtf8(bytes);
  if (const std::optional<std::string> again = Utf8ToCp932(text); again && Cp932ToUtf8(*again) != text)
    fuzz::Broken("CP932 text decoded, encoded and decoded again changed");
  if (const std::optional<std::string> encoded = Utf8ToCp932(bytes);
      encoded && Utf8ToCp932(Cp932ToUtf8(*encoded)) != encoded)
    fuzz::Broken("UTF-8 text encoded as CP932 does not come back to the same bytes");

  for (std::size_t max : {std::size_t{0}, std::size_t{1}, std::size_t{31}, size / 2}) {
    const std::string_view cut = TruncateCp932(bytes, max);
    if (cut.size() > max || cut != bytes.substr(0, cut.size())) fuzz::Broken("TruncateCp932 left its bounds");
  }
  char field[32];
  StoreFieldText(field, sizeof field, bytes);
  if (FieldText(field, sizeof field).size() >= sizeof field) fuzz::Broken("a stored field text lost its end");
  return 0;
}
