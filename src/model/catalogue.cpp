/*
 * Turns the text of an INI catalogue into a filled StandParams record. Text passes from IniString
 * through ReadCatalogueNumber to ReadSoundCatalogueNumber, which swaps a value the record's rule
 * refuses for the built-in default and notes its key. LoadNewStand sends its catalogue reads
 * through small lambdas that share one list of replaced keys, and ReplacedKeysMessage makes that
 * list into a text for the user. The corner limits at the end use the same checked read but keep
 * no list.
 */
#include "model/catalogue.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "model/stand_record.h"
#include "model/string_table.h"
#include "res/message_ids.h"

namespace {

constexpr std::size_t kNumberBuffer = 260;

// atof in the C locale, whatever locale the program runs in.
double CLocaleAtof(const std::string& text) {
  // Made once, on the first call, and kept for the life of the process. Under a locale with a
  // decimal comma plain atof would read "1.5" as 1.
  static locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  return strtod_l(text.c_str(), nullptr, c_locale);
}

// The search keeps the list free of repeats and in reading order: LoadNewStand reads [board] pos_x
// once for each board, yet a bad value there is named one time. A null list means the caller wants
// no report.
void NoteReplaced(std::vector<std::string>* replaced, std::string_view section, std::string_view key) {
  if (!replaced) return;
  std::string name = "[" + std::string(section) + "] " + std::string(key);
  if (std::find(replaced->begin(), replaced->end(), name) == replaced->end()) replaced->push_back(name);
}

}  // namespace

float ReadCatalogueNumber(const IniFile& catalogue, std::string_view section,
                          std::string_view key, float fallback) {
  std::string text = IniString(catalogue, section, key, "", kNumberBuffer);
  if (text.empty()) return fallback;
  // Text that holds no number, such as "abc", converts to 0 and not to the fallback; refusing that
  // 0 where it makes no sense is left to the caller's check.
  const double v = CLocaleAtof(text);
  // A number beyond float's range cannot be converted: it stands for an infinite one.
  if (std::fabs(v) > std::numeric_limits<float>::max())
    return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  // NaN fails the comparison above and comes through here still NaN, so the result needs a check
  // before it enters a record.
  return static_cast<float>(v);
}

float ReadSoundCatalogueNumber(const IniFile& catalogue, std::string_view section,
                               std::string_view key, float fallback, CatalogueValue kind,
                               std::vector<std::string>* replaced) {
  // The fallback is returned unchecked, so the caller must pass a sound one. CornerLimit clamps
  // its own for this reason.
  const float v = ReadCatalogueNumber(catalogue, section, key, fallback);
  if (kind == CatalogueValue::size ? IsSoundSize(v) : IsSoundLength(v)) return v;
  NoteReplaced(replaced, section, key);
  return fallback;
}

// The caller must set p.stand_type first, since it picks the branch below; a value other than 1 is
// loaded as a pillar stand. The order of reads matters too: board_color must be set before the
// fields that copy it or use it as their default.
std::vector<std::string> LoadNewStand(StandParams& p, const IniFile& c) {
  std::vector<std::string> replaced;
  auto size = [&](const char* s, const char* k, float d) {
    return ReadSoundCatalogueNumber(c, s, k, d, CatalogueValue::size, &replaced);
  };
  auto num = [&](const char* s, const char* k, float d) {
    return ReadSoundCatalogueNumber(c, s, k, d, CatalogueValue::length, &replaced);
  };
  // Both bounds are inclusive. The default is returned without a range test, so it has to lie
  // between lo and hi itself.
  auto whole = [&](const char* s, const char* k, int32_t d, int32_t lo, int32_t hi) {
    const int32_t v = IniInt(c, s, k, d);
    if (v >= lo && v <= hi) return v;
    NoteReplaced(&replaced, s, k);
    return d;
  };
  // The lower bound of 0 also stops values with the top bit set: 0xFF000000 wraps to a negative
  // int32_t and is refused.
  auto colour = [&](const char* s, const char* k, uint32_t d) {
    return static_cast<uint32_t>(whole(s, k, static_cast<int32_t>(d), 0, 0xFFFFFF));
  };

  p.data_mark = 1;
  p.front_board_shown = p.back_board_shown = 1;
  std::memset(p.spare_flags, 1, sizeof p.spare_flags);

  p.board_size = size("board", "size", 14.0f);
  p.board_depth = size("board", "depth", 1.5f);
  p.board_color = colour("board", "color", 0x597EA5);
  p.board_edge_size = num("board", "edge_size", 0.5f);
  p.base_size = size("base", "size", 14.0f);
  p.base_depth = size("base", "depth", 3.0f);
  p.base_corner = num("base", "corner", 2.0f);

  p.base_chamfer = p.base_corner_kind = p.base_grain = 0;
  // The base has no colour key of its own; it starts in the board's colour, already checked above.
  p.base_color = p.board_color;

  if (p.stand_type == 1) {
    p.design_count = 1;
    p.base_pos_y = num("base", "pos_y", -10.0f);
    const int32_t v = whole("board", "vis_position", 128, 0, kBoardPixels);
    for (int b = 0; b < 2; ++b) {
      p.board_pos_x[b] = num("board", "pos_x", 0.0f);
      p.board_pos_y[b] = num("board", "pos_y", 0.0f);
      // The boards stand on opposite sides of the middle: a pos_z of 3 gives -3 for the front and
      // 3 for the back. A pos_z of 0 leaves -0.0 in the front field, equal in value to 0.0 but not
      // in bytes.
      p.board_pos_z[b] = num("board", "pos_z", 0.0f) * (b == 0 ? -1.0f : 1.0f);
      p.board_colors[b] = p.board_color;
      p.board_grain[b] = 0;
      p.board_flags[b] = 0;
      // The two screws mirror each other about column 256: the default 128 gives 128 and 384.
      p.screw_x[b][0] = v;
      p.screw_x[b][1] = 512 - v;
    }
    p.pillar_size = size("pillar", "size", 2.0f);
    p.pillar_height = size("pillar", "height", 15.0f);
    p.pillar_color = colour("pillar", "color", 0xE6FFFF);
  } else {
    // This stand reads its own sections, base2 and pillar2, so its defaults can differ from those
    // of the board stand.
    p.back_board_shown = p.front_board_shown = 0;
    p.design_count = 0;
    p.base_pos_y = num("base2", "pos_y", -8.0f);
    p.pillar_size = size("pillar2", "size", 5.5f);
    p.pillar_height = size("pillar2", "height", 12.0f);
    p.pillar_corner = num("pillar2", "corner", 1.0f);
    p.pillar_color = p.board_color;
  }

  // Read for both kinds of stand from the key that also gives a board stand its pillar_size.
  p.round_pillar_size = size("pillar", "size", 2.0f);
  p.pillar_corner_kind = 0;
  p.pillar_grain = 0;

  p.led_size = size("led", "size", 4.5f);
  p.led_height = size("led", "height", 4.5f);
  p.led_color = colour("led", "color", 0xFFFFFF);
  p.shade_display = 1;
  p.shade_size = size("shade", "size", 21.2f);
  p.shade_height = num("shade", "height", 12.0f);
  p.shade_color = colour("shade", "color", 0xFFFFFF);
  p.shade_offset = num("shade", "offset", -2.5f);
  p.shade_pos_y = num("shade", "pos_y", -4.5f);
  p.shade_board_size = size("shade_board", "size", 5.5f);
  p.shade_board_height = size("shade_board", "height", 2.0f);
  p.shade_board_color = colour("shade_board", "color", p.board_color);
  p.shade_board_pos_y = num("shade_board", "pos_y", 5.7f);
  p.switch_size = size("switch", "size", 0.3f);
  p.switch_width = size("switch", "width", 1.8f);
  p.switch_length = num("switch", "length", 1.5f);
  p.switch_color = colour("switch", "color", 0xFFFFFF);

  // The switches have separate height keys but share one position, mirrored in x: a pos_x of 4
  // gives 4 and -4.
  for (int s = 0; s < 2; ++s) {
    p.switch_height[s] = num("switch", s == 0 ? "height1" : "height2", 0.0f);
    p.switch_pos_x[s] = num("switch", "pos_x", 0.0f) * (s == 0 ? 1.0f : -1.0f);
    p.switch_pos_z[s] = num("switch", "pos_z", 0.0f);
  }

  // Clears the last 104 bytes, from school_name to submit_day, so a new stand carries no names or
  // date over from the record's earlier content.
  std::memset(reinterpret_cast<char*>(&p) + kPupilRecordOffset, 0,
              kStandParamsSize - kPupilRecordOffset);
  return replaced;
}

std::string ReplacedKeysMessage(const std::vector<std::string>& replaced) {
  if (replaced.empty()) return {};
  std::string keys;
  for (const std::string& k : replaced) keys += (keys.empty() ? "" : "、") + k;
  std::string text = MessageText(msg::kCatalogueValueReplaced);
  // Just the first "%1" is filled in; a message without one is returned as it is, without the
  // keys.
  const std::size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, keys);
  return text;
}

namespace {

// Passes no list, so a refused limit takes its default without being reported.
float CornerLimit(const IniFile& c, const char* section, const char* key, float fallback) {
  // The default itself stays within the rule even for a record with unsound sizes.
  fallback = std::clamp(fallback, -kMaxLengthCm, kMaxLengthCm);
  return ReadSoundCatalogueNumber(c, section, key, fallback, CatalogueValue::length);
}

}  // namespace

float MinBaseCorner(const IniFile& c) { return CornerLimit(c, "base", "min_corner", 0.0f); }
// Without a key the limit follows the record's present size: a base of 14 allows a corner of 7.
float MaxBaseCorner(const IniFile& c, const StandParams& p) {
  return CornerLimit(c, "base", "max_corner", p.base_size / 2.0f);
}
float MinPillarCorner(const IniFile& c) { return CornerLimit(c, "pillar2", "min_corner", 0.0f); }
float MaxPillarCorner(const IniFile& c, const StandParams& p) {
  return CornerLimit(c, "pillar2", "max_corner", p.pillar_size / 2.0f);
}
