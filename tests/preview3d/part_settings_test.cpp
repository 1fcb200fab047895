/*
 * Checks the settings of a stand's parts: which record field belongs to which part, what a
 * dialog's form starts with, and what a click, a typed size or a chosen grain or colour writes
 * back. The tests that edit take a PartEdit from the fixture, which carries pointers to the
 * record, the unsaved mark and the recording hooks, and the path of the catalogue. They then check
 * the field, whether the stand counts as unsaved, and which rebuilds and textures were asked for.
 * A typed size also needs a trail of earlier values that the caller keeps from one call to the
 * next.
 */
#include "preview3d/part_settings.h"

#include <gtest/gtest.h>

#include "preview3d/part_settings_fixture.h"

namespace {

// --- which fields each part uses -------------------------------------------------------

TEST(PartFields, EachPartHasItsOwnFields) {
  // The record is all zero, so values could not tell one field from another; comparing addresses
  // can.
  StandParams p{};
  EXPECT_EQ(CornerKindField(p, kPartBase), &p.base_corner_kind);
  EXPECT_EQ(CornerKindField(p, kPartPillar), &p.pillar_corner_kind);
  // A board has no corner setting, and a number that is no part has no fields at all. Both give a
  // null pointer, which a caller has to check before writing.
  EXPECT_EQ(CornerKindField(p, kPartFrontBoard), nullptr);
  EXPECT_EQ(CornerSizeField(p, kPartPillar), &p.pillar_corner);
  EXPECT_EQ(GrainField(p, kPartBackBoard), &p.board_grain[1]);
  EXPECT_EQ(GrainField(p, kPartPillar), &p.pillar_grain);
  EXPECT_EQ(ColourField(p, kPartFrontBoard), &p.board_colors[0]);
  EXPECT_EQ(ColourField(p, kPartBase), &p.base_color);
  EXPECT_EQ(GrainField(p, -1), nullptr);
  EXPECT_EQ(ColourField(p, 4), nullptr);
}

TEST(CornerLimits, ComeFromTheCatalogueWithHalfThePartAsDefault) {
  PartSettingsFixture f;
  f.params.base_size = 14;
  f.params.pillar_size = 5;
  // With an empty catalogue the smallest corner is 0 and the largest is half the part's size: 14 /
  // 2 = 7 for the base and 5 / 2 = 2.5 for the pillar.
  CornerLimits base = CornerLimitsFor(f.params, ParseIni(""), kPartBase);
  EXPECT_FLOAT_EQ(base.min, 0);
  EXPECT_FLOAT_EQ(base.max, 7);
  CornerLimits pillar = CornerLimitsFor(f.params, ParseIni(""), kPartPillar);
  EXPECT_FLOAT_EQ(pillar.max, 2.5);
  // This pillar takes its limits from the section [pillar2]. The maximum of 1.5 there replaces the
  // 2.5 worked out from the size.
  IniFile c = ParseIni("[base]\nmin_corner=1\nmax_corner=3\n[pillar2]\nmin_corner=0.5\nmax_corner=1.5\n");
  EXPECT_FLOAT_EQ(CornerLimitsFor(f.params, c, kPartBase).min, 1);
  EXPECT_FLOAT_EQ(CornerLimitsFor(f.params, c, kPartBase).max, 3);
  EXPECT_FLOAT_EQ(CornerLimitsFor(f.params, c, kPartPillar).min, 0.5);
  EXPECT_FLOAT_EQ(CornerLimitsFor(f.params, c, kPartPillar).max, 1.5);
}

// --- the form a dialog opens with ------------------------------------------------------

TEST(InitialPartForm, BaseAndPillarFormsReadTheirOwnFields) {
  PartSettingsFixture f;
  f.params.base_chamfer = 1;
  // Corner kind 0 is neither box, 1 is straight and 2 is curve. The form turns the one number into
  // two checks, so they cannot both be set.
  f.params.base_corner_kind = 2;
  f.params.base_corner = 2.5f;
  f.params.base_grain = 3;
  f.params.pillar_corner_kind = 0;
  f.params.pillar_corner = 1.0f;
  f.params.pillar_color = 0x123456;

  PartForm base = InitialPartForm(f.params, kPartBase);
  EXPECT_TRUE(base.chamfer_shown);
  EXPECT_TRUE(base.chamfer);
  EXPECT_FALSE(base.straight);
  EXPECT_TRUE(base.curve);
  EXPECT_TRUE(base.size_enabled);
  EXPECT_DOUBLE_EQ(base.corner_size, 2.5);
  EXPECT_TRUE(base.grain);
  EXPECT_EQ(base.grain_number, 3);

  PartForm pillar = InitialPartForm(f.params, kPartPillar);
  EXPECT_FALSE(pillar.chamfer_shown);
  EXPECT_FALSE(pillar.straight || pillar.curve);
  EXPECT_FALSE(pillar.size_enabled);
  // The stored size is still given while its box is disabled, so it is there again when a corner
  // kind is ticked.
  EXPECT_DOUBLE_EQ(pillar.corner_size, 1.0);
  EXPECT_FALSE(pillar.grain);
  EXPECT_EQ(pillar.grain_number, 1);  // what ticking the wood grain will give
  EXPECT_EQ(pillar.colour, 0x123456u);
}

TEST(InitialPartForm, BoardFormReadsFlagsAndPosition) {
  PartSettingsFixture f;
  // Flag value 2 means reversed and 4 means outside. 6 therefore sets both checks for the back
  // board, while the front board's 4 sets only outside, which also shows that each form reads its
  // own board's byte.
  f.params.board_flags[1] = 6;
  f.params.board_flags[0] = 4;
  f.params.board_pos_x[1] = 1.5f;
  f.params.board_pos_z[1] = 3.0f;
  f.params.board_grain[1] = 7;
  PartForm back = InitialPartForm(f.params, kPartBackBoard);
  EXPECT_TRUE(back.reversed);
  EXPECT_TRUE(back.outside);
  EXPECT_DOUBLE_EQ(back.pos_x, 1.5);
  EXPECT_DOUBLE_EQ(back.pos_z, 3.0);
  EXPECT_EQ(back.grain_number, 7);
  PartForm front = InitialPartForm(f.params, kPartFrontBoard);
  EXPECT_FALSE(front.reversed);
  EXPECT_TRUE(front.outside);
}

// --- corner kind and size --------------------------------------------------------------

TEST(CornerChecks, ClickingOneClearsTheOtherAndBothMayBeClear) {
  struct Case {
    bool clicked_straight, straight, curve;  // checks after the click, before the rule
    bool want_straight, want_curve;
    int kind;
  } cases[] = {
      {true, true, true, true, false, 1},     // straight ticked while curve was set
      {false, true, true, false, true, 2},    // curve ticked while straight was set
      {true, false, false, false, false, 0},  // the only checked box cleared
      {false, false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    bool straight = c.straight, curve = c.curve;
    // The two checks come in as they stand just after the click, so both may be set. The first
    // argument says which box was clicked, and that one wins.
    ClickCornerCheck(c.clicked_straight, straight, curve);
    EXPECT_EQ(straight, c.want_straight);
    EXPECT_EQ(curve, c.want_curve);
    PartSettingsFixture f;
    // Starting from curve, the second case stores the kind that is already there. It must still
    // mark the stand unsaved and rebuild, as no comparison with the old kind is made.
    f.params.base_corner_kind = 2;
    PartEdit e = f.Edit(kPartBase);
    ApplyCornerKind(e, straight, curve);
    EXPECT_EQ(f.params.base_corner_kind, c.kind);
    EXPECT_TRUE(f.unsaved);
    EXPECT_EQ(f.hooks.rebuilt, std::vector<int>{kPartBase});
  }
}

TEST(TypeCornerSize, StoresOnlyCompleteNumbersWithinTheLimits) {
  const EntryVerdict stored = EntryVerdict::stored, unfinished = EntryVerdict::unfinished,
                     refused = EntryVerdict::refused;
  struct Case {
    const char* text;
    EntryVerdict verdict;
    float size;
  } cases[] = {
      {"2", stored, 2.0f},       {"2.", unfinished, 1.0f}, {"2.5", stored, 2.5f}, {"", unfinished, 1.0f},
      {"-", unfinished, 1.0f},   {"7", stored, 7.0f},  // the default limit: half of base_size 14
      {"7.1", refused, 1.0f},    {"-0.5", refused, 1.0f}, {"-0", stored, 0.0f},
      {"abc", refused, 1.0f},    {"1e9", refused, 1.0f},  {"2.5.", refused, 1.0f},
  };
  for (const Case& c : cases) {
    PartSettingsFixture f;
    f.params.base_corner = 1.0f;
    PartEdit e = f.Edit(kPartBase);
    // Size and trail both start at 1.0, so a refusal has nothing to put back, and the record, the
    // mark and the rebuild list all stay as they were.
    TypedTrail trail = TrailFrom(1.0f);
    // The two flags are the straight and curve checks of the dialog. They are passed along because
    // a stored size sets the corner kind as well.
    const TypedEntry entry = TypeCornerSize(e, c.text, true, false, trail);
    EXPECT_EQ(entry.verdict, c.verdict) << c.text;
    EXPECT_FLOAT_EQ(f.params.base_corner, c.size) << c.text;
    EXPECT_EQ(f.unsaved, c.verdict == stored) << c.text;
    EXPECT_EQ(f.hooks.rebuilt.size(), c.verdict == stored ? 1u : 0u) << c.text;
    if (c.verdict == stored) {
      EXPECT_EQ(f.params.base_corner_kind, 1) << c.text;  // the kind is applied
    }
    // The refused entry carries the limits it was judged by, so the message to the user can name
    // them.
    if (c.verdict == refused) {
      EXPECT_FLOAT_EQ(entry.range.min, 0.0f) << c.text;
      EXPECT_FLOAT_EQ(entry.range.max, 7.0f) << c.text;
    }
  }
}

// Typing 9 over a size of 3.5 (limit 7): refused, and the 3.5 stays; "65" refused after its
// "6" was taken puts the 3.5 back too.
TEST(TypeCornerSize, ARefusedTextPutsBackWhatTheBoxHeldBeforeIt) {
  PartSettingsFixture f;
  f.params.base_corner = 3.5f;
  f.params.base_corner_kind = 1;
  PartEdit e = f.Edit(kPartBase);
  // This trail is shared by the three calls below. It is what still knows the 3.5 after the 6 has
  // overwritten it in the record.
  TypedTrail trail = TrailFrom(3.5f);
  EXPECT_EQ(TypeCornerSize(e, "9", true, false, trail).verdict, EntryVerdict::refused);
  EXPECT_FLOAT_EQ(f.params.base_corner, 3.5f);
  EXPECT_FALSE(f.unsaved);  // nothing was changed, so nothing is put back
  EXPECT_EQ(TypeCornerSize(e, "6", true, false, trail).verdict, EntryVerdict::stored);
  const TypedEntry sixty = TypeCornerSize(e, "65", true, false, trail);
  EXPECT_EQ(sixty.verdict, EntryVerdict::refused);
  EXPECT_FLOAT_EQ(f.params.base_corner, 3.5f);
  // One rebuild is for storing the 6 and one for putting the 3.5 back; the refused 9 caused none.
  EXPECT_EQ(f.hooks.rebuilt, (std::vector<int>{kPartBase, kPartBase}));
  EXPECT_EQ(RefusalMessage("ｻｲｽﾞ", sixty.range), "ｻｲｽﾞ には 0.0 から 7.0 までの数を入力してください。");
}

TEST(TypeCornerSize, ReadsTheLimitsFromTheCatalogueFileEachTime) {
  PartSettingsFixture f("[base]\nmin_corner=1\nmax_corner=3\n");
  PartEdit e = f.Edit(kPartBase);
  TypedTrail shown = TrailFrom(f.params.base_corner);
  // The limits are 1 to 3 here, so 0.5 is too small and 3.5 too large, while 3 itself is accepted
  // because the ends belong to the range.
  EXPECT_EQ(TypeCornerSize(e, "0.5", false, true, shown).verdict, EntryVerdict::refused);
  EXPECT_EQ(TypeCornerSize(e, "3.5", false, true, shown).verdict, EntryVerdict::refused);
  EXPECT_EQ(TypeCornerSize(e, "3", false, true, shown).verdict, EntryVerdict::stored);
  // Writing the file anew replaces the old text while the same PartEdit stays in use. If the
  // limits were kept from an earlier call, the 3.5 would be refused again.
  std::ofstream(f.dir / "PELFIN_DATA.INI") << "[base]\nmax_corner=4\n";
  EXPECT_EQ(TypeCornerSize(e, "3.5", false, true, shown).verdict, EntryVerdict::stored);
  EXPECT_FLOAT_EQ(f.params.base_corner, 3.5f);
}

TEST(TypeCornerSize, PillarUsesItsOwnFieldsAndLimitsAndLeavesTheBaseAlone) {
  PartSettingsFixture f("", 2);  // pillar stand: pillar_size 5.5, so at most 2.75
  // The base gets known values first, so that a write to the wrong part's fields would show at the
  // end.
  f.params.base_corner = 2.0f;
  f.params.base_corner_kind = 0;
  PartEdit e = f.Edit(kPartPillar);
  TypedTrail shown = TrailFrom(f.params.pillar_corner);
  // 3 is above the pillar's 2.75 but well below half the base, so it would be taken if the base's
  // limits were used by mistake.
  EXPECT_EQ(TypeCornerSize(e, "3", true, false, shown).verdict, EntryVerdict::refused);
  EXPECT_EQ(TypeCornerSize(e, "2.5", true, false, shown).verdict, EntryVerdict::stored);
  EXPECT_FLOAT_EQ(f.params.pillar_corner, 2.5f);
  EXPECT_EQ(f.params.pillar_corner_kind, 1);
  EXPECT_FLOAT_EQ(f.params.base_corner, 2.0f);
  EXPECT_EQ(f.params.base_corner_kind, 0);
  // A single entry, for the 2.5 alone: the refused 3 left the size as it was and needed no
  // rebuild.
  EXPECT_EQ(f.hooks.rebuilt, std::vector<int>{kPartPillar});
}

TEST(StepCornerSize, StepsByExactlyOneTenthAndStopsAtTheLimits) {
  PartSettingsFixture f;  // limits 0 .. 7
  f.params.base_corner = 6.8f;
  PartEdit e = f.Edit(kPartBase);
  auto up = StepCornerSize(e, +1, true, false);
  ASSERT_TRUE(up.has_value());
  // The comparison is exact on purpose. The result must be the float nearest to 6.9, not 6.8 plus
  // a rounded tenth.
  EXPECT_EQ(*up, 6.9f);
  EXPECT_EQ(StepCornerSize(e, +1, true, false), 7.0f);
  // At 7.0 a further step returns nothing instead of the limit, so the caller can tell a refused
  // step from one that was made.
  EXPECT_FALSE(StepCornerSize(e, +1, true, false).has_value());
  EXPECT_EQ(f.params.base_corner, 7.0f);

  // Many steps down never drift off the tenths.
  for (int i = 0; i < 69; ++i) ASSERT_TRUE(StepCornerSize(e, -1, true, false).has_value()) << i;
  // 69 steps down from 7.0 leave 7.0 - 6.9 = 0.1. Adding up a float tenth each time would gather
  // rounding errors and miss this exact value.
  EXPECT_EQ(f.params.base_corner, 0.1f);
  EXPECT_EQ(StepCornerSize(e, -1, true, false), 0.0f);
  EXPECT_FALSE(StepCornerSize(e, -1, true, false).has_value());
  EXPECT_EQ(f.params.base_corner, 0.0f);
}

TEST(StepCornerSize, FromAnAbsurdSizeEveryStepIsRefused) {
  PartSettingsFixture f;
  f.params.base_corner = 1e9f;
  PartEdit e = f.Edit(kPartBase);
  // One step from 1e9 is still far above the limit of 7, and the size is not pulled back to that
  // limit: the step is refused and the record stays unchanged.
  EXPECT_FALSE(StepCornerSize(e, -1, true, false).has_value());
  EXPECT_FALSE(f.unsaved);
}

TEST(SetChamfer, OnlyTheBaseHasAChamfer) {
  PartSettingsFixture f;
  PartEdit pillar = f.Edit(kPartPillar);
  // For the pillar the call must do nothing at all. The record has only the base's chamfer field,
  // and writing it here would change the wrong part.
  SetChamfer(pillar, true);
  EXPECT_EQ(f.params.base_chamfer, 0);
  EXPECT_FALSE(f.unsaved);
  PartEdit base = f.Edit(kPartBase);
  SetChamfer(base, true);
  EXPECT_EQ(f.params.base_chamfer, 1);
  EXPECT_TRUE(f.unsaved);
  EXPECT_EQ(f.hooks.rebuilt, std::vector<int>{kPartBase});
}

// --- grain and colour ------------------------------------------------------------------

TEST(SetGrainShown, TickingGivesTheGrainNumberAndClearingGivesColour) {
  PartSettingsFixture f;
  PartEdit e = f.Edit(kPartBase);
  // The number comes from the form, as in the dialog. The stored grain is 0, which means plain
  // colour, so the form offers 1 in its place.
  SetGrainShown(e, true, InitialPartForm(f.params, kPartBase).grain_number);
  EXPECT_EQ(f.params.base_grain, 1);  // a part that never had a grain gets pattern 1
  EXPECT_TRUE(f.unsaved);
  // Clearing stores 0 whatever number is passed along; the 1 here is ignored.
  SetGrainShown(e, false, 1);
  EXPECT_EQ(f.params.base_grain, 0);
}

TEST(SetGrainShown, ABoardWithOutlinesGetsItsTextureRebuilt) {
  PartSettingsFixture f;
  f.hooks.outlines[1] = true;
  PartEdit front = f.Edit(kPartFrontBoard);
  SetGrainShown(front, true, 4);
  // The front board's grain is still stored and the board rebuilt, as the last line of the test
  // shows. Only the texture depends on the outlines.
  EXPECT_TRUE(f.hooks.textures_built.empty());  // no outlines, no texture
  PartEdit back = f.Edit(kPartBackBoard);
  SetGrainShown(back, true, 4);
  EXPECT_EQ(f.params.board_grain[1], 4);
  EXPECT_EQ(f.hooks.textures_built, std::vector<int>{1});
  EXPECT_EQ(f.hooks.rebuilt, (std::vector<int>{0, 1}));
}

TEST(ChooseGrain, OkStoresTheChoiceAndCancelKeepsTheGrainButStillRebuilds) {
  PartSettingsFixture f;
  f.hooks.outlines[0] = true;
  f.params.board_grain[0] = 2;
  PartEdit e = f.Edit(kPartFrontBoard);
  // An empty choice stands for a cancelled dialog. Although the board has outlines, no texture is
  // built, yet the part is rebuilt once.
  ChooseGrain(e, std::nullopt);
  EXPECT_EQ(f.params.board_grain[0], 2);
  EXPECT_TRUE(f.hooks.textures_built.empty());
  EXPECT_EQ(f.hooks.rebuilt.size(), 1u);
  ChooseGrain(e, 5);
  EXPECT_EQ(f.params.board_grain[0], 5);
  // The texture list holds one entry after two calls, so it was the stored choice that built it.
  EXPECT_EQ(f.hooks.textures_built, std::vector<int>{0});
  EXPECT_EQ(f.hooks.rebuilt.size(), 2u);
}

TEST(ChooseColour, CancelChangesNothingAndAChoiceIsStored) {
  PartSettingsFixture f;
  PartEdit e = f.Edit(kPartPillar);
  const uint32_t before = f.params.pillar_color;
  ChooseColour(e, std::nullopt);
  EXPECT_EQ(f.params.pillar_color, before);
  EXPECT_FALSE(f.unsaved);
  // Unlike a cancelled grain choice, a cancelled colour asks for no rebuild.
  EXPECT_TRUE(f.hooks.rebuilt.empty());
  ChooseColour(e, 0x0000FFu);
  EXPECT_EQ(f.params.pillar_color, 0x0000FFu);
  EXPECT_TRUE(f.unsaved);
  EXPECT_EQ(f.hooks.rebuilt, std::vector<int>{kPartPillar});
}

}  // namespace
