/*
 * Checks how catalogue text becomes a new stand record: defaults for missing keys, the rules for
 * reading values, and the replacement of values that would make an unsound record. The stand type
 * must be in the record before LoadNewStand runs, because it decides which sections are read and
 * which fields are written. Type 1 is the stand with boards, type 2 the one with a thick pillar.
 * Most tests start from a zeroed record, while one starts from a byte pattern to show what the
 * loader leaves alone. The corner limits are read separately, from the catalogue and the finished
 * record.
 */
#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/stand_record.h"

#include "test_support/scoped_locale.h"

namespace {

// memset clears the padding between the fields too, not just the fields.
StandParams Blank(int type) {
  StandParams p;
  std::memset(&p, 0, sizeof p);
  p.stand_type = type;
  return p;
}

// Drops the list of replaced keys that LoadNewStand returns; a test that needs the list calls the
// loader itself.
StandParams NewStand(int type, const char* catalogue) {
  StandParams p = Blank(type);
  LoadNewStand(p, ParseIni(catalogue));
  return p;
}

// The record starts as zeros, so a default other than 0 shows that the loader wrote the field. The
// board colour also turns up in the base, both board_colors and the shade board, which follow it.
TEST(LoadNewStand, NoCatalogueGivesEveryDefaultForTheBoardStand) {
  StandParams p = NewStand(1, "");
  EXPECT_EQ(p.data_mark, 1);
  EXPECT_EQ(p.front_board_shown, 1);
  EXPECT_EQ(p.back_board_shown, 1);
  for (uint8_t f : p.spare_flags) EXPECT_EQ(f, 1);
  EXPECT_FLOAT_EQ(p.board_size, 14);
  EXPECT_FLOAT_EQ(p.board_depth, 1.5);
  EXPECT_EQ(p.board_color, 0x597EA5u);
  EXPECT_FLOAT_EQ(p.board_edge_size, 0.5);
  EXPECT_FLOAT_EQ(p.base_size, 14);
  EXPECT_FLOAT_EQ(p.base_depth, 3);
  EXPECT_FLOAT_EQ(p.base_corner, 2);
  EXPECT_EQ(p.base_color, 0x597EA5u);
  EXPECT_FLOAT_EQ(p.base_pos_y, -10);
  EXPECT_EQ(p.design_count, 1);
  for (int b = 0; b < 2; ++b) {
    EXPECT_EQ(p.screw_x[b][0], 128);
    EXPECT_EQ(p.screw_x[b][1], 384);
    EXPECT_EQ(p.board_colors[b], 0x597EA5u);
    EXPECT_FLOAT_EQ(p.board_pos_z[b], 0);
  }
  EXPECT_FLOAT_EQ(p.pillar_size, 2);
  EXPECT_FLOAT_EQ(p.pillar_height, 15);
  EXPECT_EQ(p.pillar_color, 0xE6FFFFu);
  EXPECT_FLOAT_EQ(p.round_pillar_size, 2);
  EXPECT_FLOAT_EQ(p.led_size, 4.5);
  EXPECT_FLOAT_EQ(p.led_height, 4.5);
  EXPECT_EQ(p.led_color, 0xFFFFFFu);
  EXPECT_EQ(p.shade_display, 1);
  EXPECT_FLOAT_EQ(p.shade_size, 21.2f);
  EXPECT_FLOAT_EQ(p.shade_height, 12);
  EXPECT_EQ(p.shade_color, 0xFFFFFFu);
  EXPECT_FLOAT_EQ(p.shade_offset, -2.5);
  EXPECT_FLOAT_EQ(p.shade_pos_y, -4.5);
  EXPECT_FLOAT_EQ(p.shade_board_size, 5.5);
  EXPECT_FLOAT_EQ(p.shade_board_height, 2);
  EXPECT_EQ(p.shade_board_color, 0x597EA5u);
  EXPECT_FLOAT_EQ(p.shade_board_pos_y, 5.7f);
  EXPECT_FLOAT_EQ(p.switch_size, 0.3f);
  EXPECT_FLOAT_EQ(p.switch_width, 1.8f);
  EXPECT_FLOAT_EQ(p.switch_length, 1.5);
  EXPECT_EQ(p.switch_color, 0xFFFFFFu);
}

// The [pillar] size of 3 reaches only the round pillar. The main pillar keeps 5.5, its default for
// this type, and takes its colour from the board.
TEST(LoadNewStand, PillarStandTakesTheSecondSections) {
  StandParams p = NewStand(2, "[pillar]\nsize=3\n");
  EXPECT_EQ(p.front_board_shown, 0);
  EXPECT_EQ(p.back_board_shown, 0);
  EXPECT_EQ(p.design_count, 0);
  EXPECT_FLOAT_EQ(p.base_pos_y, -8);
  EXPECT_FLOAT_EQ(p.pillar_size, 5.5);
  EXPECT_FLOAT_EQ(p.pillar_height, 12);
  EXPECT_FLOAT_EQ(p.pillar_corner, 1);
  EXPECT_EQ(p.pillar_color, p.board_color);
  EXPECT_FLOAT_EQ(p.round_pillar_size, 3);  // from [pillar] all the same
}

// One catalogue value serves both sides. The board's pos_z is negated for index 0 and the switch's
// pos_x for index 1, while the switch's pos_z has the same sign on both.
TEST(LoadNewStand, SignRules) {
  StandParams p = NewStand(1, "[board]\npos_z=3\n[switch]\npos_x=4\npos_z=1\n");
  EXPECT_FLOAT_EQ(p.board_pos_z[0], -3);
  EXPECT_FLOAT_EQ(p.board_pos_z[1], 3);
  EXPECT_FLOAT_EQ(p.switch_pos_x[0], 4);
  EXPECT_FLOAT_EQ(p.switch_pos_x[1], -4);
  EXPECT_FLOAT_EQ(p.switch_pos_z[0], 1);
  EXPECT_FLOAT_EQ(p.switch_pos_z[1], 1);
}

// The pillar is the part that differs by type: it keeps its own default colour on type 1 and
// follows the board on type 2.
TEST(LoadNewStand, BoardColourSpreadsToTheRightParts) {
  StandParams one = NewStand(1, "[board]\ncolor=255\n");
  EXPECT_EQ(one.board_color, 255u);
  EXPECT_EQ(one.base_color, 255u);
  EXPECT_EQ(one.board_colors[0], 255u);
  EXPECT_EQ(one.board_colors[1], 255u);
  EXPECT_EQ(one.shade_board_color, 255u);
  EXPECT_EQ(one.pillar_color, 0xE6FFFFu);
  StandParams two = NewStand(2, "[board]\ncolor=255\n");
  EXPECT_EQ(two.pillar_color, 255u);
  EXPECT_EQ(two.shade_board_color, 255u);
}

TEST(LoadNewStand, ValueTextRules) {
  struct Case { const char* catalogue; float want; } cases[] = {
      {"[board]\nsize=\n", 14},        // empty value: the default
      {"[board]\nsize=abc\n", 14},     // letters read 0, no size: the default
      {"[board]\nsize= 12.5cm\n", 12.5},
      {"[BOARD]\nSIZE=9\n", 9},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(NewStand(1, c.catalogue).board_size, c.want) << c.catalogue;
  // The second screw mirrors the first across a width of 512: 512 - 100 = 412. The default pair,
  // 128 and 384, fits the same rule.
  EXPECT_EQ(NewStand(1, "[board]\nvis_position=100\n").screw_x[1][1], 412);
  EXPECT_FLOAT_EQ(NewStand(1, "[board]\npos_x=abc\n").board_pos_x[0], 0);  // 0 is a position
}

// A value that would make an unsound record takes the key's default, and the key is named
// once; sound values of the same keys stay. Every record made is one the reader accepts.
TEST(LoadNewStand, UnsoundValuesTakeTheDefaultAndAreNamed) {
  struct Case {
    const char* catalogue;
    // Keys are expected in the order the loader reads them, not the order of the text: the case
    // with pos_y before corner still names corner first. The last case holds values that must
    // pass, such as colour 16777215, where 16777216 is replaced.
    std::vector<std::string> replaced;
  } cases[] = {
      {"[base]\ndepth=abc\n", {"[base] depth"}},
      {"[board]\nsize=-3\n", {"[board] size"}},
      {"[board]\nsize=0\n", {"[board] size"}},
      {"[shade]\nsize=nan\n", {"[shade] size"}},
      {"[switch]\nsize=1e-40\n", {"[switch] size"}},
      {"[led]\nheight=1e40\n", {"[led] height"}},
      {"[pillar]\nsize=inf\n", {"[pillar] size"}},  // read twice (pillar, round pillar), named once
      {"[board]\npos_z=1e40\n", {"[board] pos_z"}},
      {"[switch]\npos_x=-2000\n", {"[switch] pos_x"}},
      {"[base]\npos_y=nan\ncorner=-1e30\n", {"[base] corner", "[base] pos_y"}},
      {"[board]\nvis_position=600\n", {"[board] vis_position"}},
      {"[board]\nvis_position=-1\n", {"[board] vis_position"}},
      {"[board]\ncolor=-1\n[led]\ncolor=16777216\n", {"[board] color", "[led] color"}},
      {"[board]\nsize=0.1\nvis_position=512\ncolor=16777215\n[base]\npos_y=-1000\n", {}},
  };
  for (const Case& c : cases) {
    for (int type : {1, 2}) {
      StandParams p = Blank(type);
      const std::vector<std::string> replaced = LoadNewStand(p, ParseIni(c.catalogue));
      // The lists are written for type 1. Type 2 leaves the board's screws unset, for instance, so
      // a bad vis_position need not be named there; its record must still be sound.
      if (type == 1) {
        EXPECT_EQ(replaced, c.replaced) << c.catalogue;
      }
      EXPECT_TRUE(IsSoundStandParams(p)) << c.catalogue << " type " << type;
      // Repairing a sound record must succeed and change nothing, so the copy has to stay equal
      // byte for byte.
      StandParams q = p;
      EXPECT_TRUE(RepairStandParams(q));
      EXPECT_EQ(std::memcmp(&p, &q, sizeof p), 0) << c.catalogue;
    }
  }
  // Replacement goes key by key: the bad size falls back to 14 while the depth of 2 in the same
  // section stays.
  StandParams p = NewStand(1, "[board]\nsize=-3\ndepth=2\n[shade]\nsize=nan\n");
  EXPECT_FLOAT_EQ(p.board_size, 14);
  EXPECT_FLOAT_EQ(p.board_depth, 2);
  EXPECT_FLOAT_EQ(p.shade_size, 21.2f);
  // 600 is replaced by the default 128 before the mirroring, which gives 512 - 128 = 384 rather
  // than a negative position.
  EXPECT_EQ(NewStand(1, "[board]\nvis_position=600\n").screw_x[0][1], 384);
  EXPECT_EQ(NewStand(1, "[board]\ncolor=-1\n").base_color, 0x597EA5u);
}

TEST(LoadNewStand, TheMessageNamesEveryReplacedKey) {
  // With nothing replaced the message is empty. Otherwise it names the catalogue file and joins
  // the keys with "、", and its %1 placeholder must have been filled in.
  EXPECT_EQ(ReplacedKeysMessage({}), "");
  const std::string text = ReplacedKeysMessage({"[base] depth", "[board] size"});
  EXPECT_NE(text.find("PELFIN_DATA.INI"), std::string::npos) << text;
  EXPECT_NE(text.find("[base] depth、[board] size"), std::string::npos) << text;
  EXPECT_EQ(text.find("%1"), std::string::npos) << text;
}

// The corner limits the settings dialogs read: an unsound limit takes its default.
TEST(LoadNewStand, UnsoundCornerLimitsTakeTheirDefaults) {
  // The default base size is 14, so an unsound maximum falls back to half of it, 7. The pillar's
  // minimum falls back to 0.
  StandParams p = NewStand(1, "");
  EXPECT_FLOAT_EQ(MaxBaseCorner(ParseIni("[base]\nmax_corner=5\n"), p), 5);
  EXPECT_FLOAT_EQ(MaxBaseCorner(ParseIni("[base]\nmax_corner=nan\n"), p), 7);
  EXPECT_FLOAT_EQ(MaxBaseCorner(ParseIni("[base]\nmax_corner=1e30\n"), p), 7);
  EXPECT_FLOAT_EQ(MinPillarCorner(ParseIni("[pillar2]\nmin_corner=-inf\n")), 0);
}

TEST(LoadNewStand, NumbersReadTheSameUnderACommaLocale) {
  // Each key as atof reads it in the C locale: a point is the decimal mark, a comma ends the
  // number, and there is no grouping.
  const IniFile ini = ParseIni(
      "[n]\na=12.5\nb=12,5\nc= -2.25\nd=0.5\ne=1.5e1\nf=21.2cm\n[board]\nsize=12.5\n");
  const struct Case { const char* key; float want; } cases[] = {
      {"a", 12.5f}, {"b", 12.0f}, {"c", -2.25f}, {"d", 0.5f}, {"e", 15.0f}, {"f", 21.2f},
  };
  for (const char* name : {kCommaLocale, "C"}) {
    SCOPED_TRACE(name);
    ScopedLocale locale(name);
    SKIP_UNLESS_ACTIVE(locale);
    if (std::strcmp(name, kCommaLocale) == 0) {
      ASSERT_EQ(ScopedLocale::CDecimalPoint(), ",");  // the guard took hold
    }
    // The fallback of -1 is none of the expected values, so a key that was not found cannot pass
    // for one that was read.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ReadCatalogueNumber(ini, "n", c.key, -1), c.want) << c.key;
    StandParams p = Blank(1);
    LoadNewStand(p, ini);
    EXPECT_FLOAT_EQ(p.board_size, 12.5f);
  }
}

// Filling the record with 0xAB makes untouched bytes visible. The type is set after the fill,
// since the loader depends on it.
TEST(LoadNewStand, KeepsWhatItDoesNotOwn) {
  StandParams p;
  std::memset(&p, 0xAB, sizeof p);
  p.stand_type = 1;
  p.view_width = 480;
  p.pillar_corner = 3.25f;
  p.pillar_grain = 4;
  LoadNewStand(p, ParseIni(""));
  const auto* bytes = reinterpret_cast<const uint8_t*>(&p);
  // These are fixed byte positions of gaps in the record, so a change to its layout means working
  // them out again.
  for (std::size_t off : {0x1Bu, 0x37u, 0x4Eu, 0x4Fu, 0x5Du, 0x5Eu, 0x5Fu, 0xA1u, 0xA2u, 0xA3u})
    EXPECT_EQ(bytes[off], 0xAB) << "padding at " << off;
  EXPECT_EQ(p.view_width, 480);
  EXPECT_FLOAT_EQ(p.pillar_corner, 3.25f);  // type 1 does not set it
  // Unlike pillar_corner, the grain is reset for type 1: the 4 set above becomes 0.
  EXPECT_EQ(p.pillar_grain, 0);
  // The pupil's part, from its offset to the end of the record, is cleared whole, so none of the
  // fill pattern may remain there.
  for (std::size_t off = kPupilRecordOffset; off < kStandParamsSize; ++off) ASSERT_EQ(bytes[off], 0);

  StandParams q;
  std::memset(&q, 0xAB, sizeof q);
  q.stand_type = 2;
  LoadNewStand(q, ParseIni(""));
  EXPECT_EQ(q.screw_x[0][0], static_cast<int32_t>(0xABABABAB));  // board fields untouched
}

// Half of the base size 14 is 7, and half of the type 2 pillar size 5.5 is 2.75. A sound key in
// the catalogue takes precedence over the computed limit.
TEST(CornerLimits, DefaultToHalfTheSize) {
  StandParams p = NewStand(2, "");
  EXPECT_FLOAT_EQ(MaxBaseCorner(ParseIni(""), p), 7);
  EXPECT_FLOAT_EQ(MaxPillarCorner(ParseIni(""), p), 2.75);
  EXPECT_FLOAT_EQ(MaxBaseCorner(ParseIni("[base]\nmax_corner=3\n"), p), 3);
  EXPECT_FLOAT_EQ(MinPillarCorner(ParseIni("[pillar2]\nmin_corner=0.5\n")), 0.5);
}

}  // namespace
