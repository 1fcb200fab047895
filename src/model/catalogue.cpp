#include "model/catalogue.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

constexpr std::size_t kNumberBuffer = 260;

// atof in the C locale, whatever locale the program runs in.
double CLocaleAtof(const std::string& text) {
  static locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  return strtod_l(text.c_str(), nullptr, c_locale);
}

}  // namespace

float ReadCatalogueNumber(const IniFile& catalogue, std::string_view section,
                          std::string_view key, float fallback) {
  std::string text = IniString(catalogue, section, key, "", kNumberBuffer);
  if (text.empty()) return fallback;
  return static_cast<float>(CLocaleAtof(text));
}

void LoadNewStand(StandParams& p, const IniFile& c) {
  auto num = [&](const char* s, const char* k, float d) { return ReadCatalogueNumber(c, s, k, d); };
  auto colour = [&](const char* s, const char* k, uint32_t d) {
    return static_cast<uint32_t>(IniInt(c, s, k, static_cast<int32_t>(d)));
  };

  p.data_mark = 1;
  p.front_board_shown = p.back_board_shown = 1;
  std::memset(p.spare_flags, 1, sizeof p.spare_flags);

  p.board_size = num("board", "size", 14.0f);
  p.board_depth = num("board", "depth", 1.5f);
  p.board_color = colour("board", "color", 0x597EA5);
  p.board_edge_size = num("board", "edge_size", 0.5f);
  p.base_size = num("base", "size", 14.0f);
  p.base_depth = num("base", "depth", 3.0f);
  p.base_corner = num("base", "corner", 2.0f);

  p.base_chamfer = p.base_corner_kind = p.base_grain = 0;
  p.base_color = p.board_color;

  if (p.stand_type == 1) {
    p.design_count = 1;
    p.base_pos_y = num("base", "pos_y", -10.0f);
    int32_t v = IniInt(c, "board", "vis_position", 128);
    for (int b = 0; b < 2; ++b) {
      p.board_pos_x[b] = num("board", "pos_x", 0.0f);
      p.board_pos_y[b] = num("board", "pos_y", 0.0f);
      p.board_pos_z[b] = num("board", "pos_z", 0.0f) * (b == 0 ? -1.0f : 1.0f);
      p.board_colors[b] = p.board_color;
      p.board_grain[b] = 0;
      p.board_flags[b] = 0;
      p.screw_x[b][0] = v;
      p.screw_x[b][1] = 512 - v;
    }
    p.pillar_size = num("pillar", "size", 2.0f);
    p.pillar_height = num("pillar", "height", 15.0f);
    p.pillar_color = colour("pillar", "color", 0xE6FFFF);
  } else {
    p.back_board_shown = p.front_board_shown = 0;
    p.design_count = 0;
    p.base_pos_y = num("base2", "pos_y", -8.0f);
    p.pillar_size = num("pillar2", "size", 5.5f);
    p.pillar_height = num("pillar2", "height", 12.0f);
    p.pillar_corner = num("pillar2", "corner", 1.0f);
    p.pillar_color = p.board_color;
  }

  p.round_pillar_size = num("pillar", "size", 2.0f);
  p.pillar_corner_kind = 0;
  p.pillar_grain = 0;

  p.led_size = num("led", "size", 4.5f);
  p.led_height = num("led", "height", 4.5f);
  p.led_color = colour("led", "color", 0xFFFFFF);
  p.shade_display = 1;
  p.shade_size = num("shade", "size", 21.2f);
  p.shade_height = num("shade", "height", 12.0f);
  p.shade_color = colour("shade", "color", 0xFFFFFF);
  p.shade_offset = num("shade", "offset", -2.5f);
  p.shade_pos_y = num("shade", "pos_y", -4.5f);
  p.shade_board_size = num("shade_board", "size", 5.5f);
  p.shade_board_height = num("shade_board", "height", 2.0f);
  p.shade_board_color = colour("shade_board", "color", p.board_color);
  p.shade_board_pos_y = num("shade_board", "pos_y", 5.7f);
  p.switch_size = num("switch", "size", 0.3f);
  p.switch_width = num("switch", "width", 1.8f);
  p.switch_length = num("switch", "length", 1.5f);
  p.switch_color = colour("switch", "color", 0xFFFFFF);

  for (int s = 0; s < 2; ++s) {
    p.switch_height[s] = num("switch", s == 0 ? "height1" : "height2", 0.0f);
    p.switch_pos_x[s] = num("switch", "pos_x", 0.0f) * (s == 0 ? 1.0f : -1.0f);
    p.switch_pos_z[s] = num("switch", "pos_z", 0.0f);
  }

  std::memset(reinterpret_cast<char*>(&p) + kPupilRecordOffset, 0,
              kStandParamsSize - kPupilRecordOffset);
}

float MinBaseCorner(const IniFile& c) { return ReadCatalogueNumber(c, "base", "min_corner", 0.0f); }
float MaxBaseCorner(const IniFile& c, const StandParams& p) {
  return ReadCatalogueNumber(c, "base", "max_corner", p.base_size / 2.0f);
}
float MinPillarCorner(const IniFile& c) {
  return ReadCatalogueNumber(c, "pillar2", "min_corner", 0.0f);
}
float MaxPillarCorner(const IniFile& c, const StandParams& p) {
  return ReadCatalogueNumber(c, "pillar2", "max_corner", p.pillar_size / 2.0f);
}
