/*
 * Drives the settings dialog that the base and the pillar share, with real key presses and mouse
 * clicks, and checks what reaches the stand's parameters. An accepted change goes straight into
 * the record, marks the work unsaved and rebuilds the part concerned; a refused or cancelled one
 * does none of this. The fixture holds the record, notes the rebuilds and renders, and gives
 * prepared answers to the colour and grain questions. Parameters are set before the dialog opens,
 * because it fills its controls from the record at that moment.
 */
#include <gtest/gtest.h>

#include "app/click_box.h"
#include "app/settings/part_settings_dialog_fixture.h"

namespace {

TEST(BaseSettingsDialog, OpensFromTheRecordInPreviewMode) {
  DialogFixture f;
  f.params.base_corner = 2.5f;
  f.params.base_corner_kind = 2;
  f.params.base_chamfer = 1;
  CBaseSettingsDlg& d = f.OpenBase();
  // Opening switches to the preview mode and renders once; no part is rebuilt, since the record
  // has not changed.
  EXPECT_EQ(f.work_mode, 1);
  EXPECT_EQ(f.selected_part, kPartBase);
  EXPECT_EQ(f.recording.renders, 1);
  EXPECT_TRUE(d.isVisible());
  EXPECT_FALSE(d.isModal());
  EXPECT_EQ(d.windowTitle(), QStringLiteral("台座の設定"));
  EXPECT_EQ(d.sizeEdit()->text(), "2.5");
  EXPECT_TRUE(d.chamferBox()->isVisibleTo(&d));
  EXPECT_TRUE(d.chamferBox()->isChecked());
  EXPECT_FALSE(d.straightBox()->isChecked());
  EXPECT_TRUE(d.curveBox()->isChecked());
  EXPECT_TRUE(d.sizeEdit()->isEnabled());
  EXPECT_TRUE(d.spin()->isEnabled());
  EXPECT_FALSE(f.unsaved);  // opening changes nothing
  EXPECT_TRUE(f.recording.rebuilt.empty());
}

TEST(BaseSettingsDialog, TypingStoresOnlyCompleteNumbersWithinTheLimits) {
  DialogFixture f;
  f.params.base_corner_kind = 1;
  f.params.base_corner = 1.0f;
  CBaseSettingsDlg& d = f.OpenBase();
  QLineEdit* size = d.sizeEdit();

  TypeInto(size, "2");
  EXPECT_EQ(f.params.base_corner, 2.0f);
  // The count is kept to show that the unfinished "2." causes no rebuild, which the unchanged
  // value alone would not prove.
  const size_t rebuilds = f.recording.rebuilt.size();
  QTest::keyClicks(size, ".");  // "2." is a number being typed
  EXPECT_EQ(size->text(), "2.");
  EXPECT_EQ(f.params.base_corner, 2.0f);
  EXPECT_EQ(f.recording.rebuilt.size(), rebuilds);
  QTest::keyClicks(size, "5");
  EXPECT_EQ(f.params.base_corner, 2.5f);
  EXPECT_EQ(f.recording.rebuilt.back(), kPartBase);
  EXPECT_TRUE(f.unsaved);

  // The limit is 14 / 2 = 7, so the "7" would be allowed by itself. The record must still hold the
  // 2.5 from before this entry and not a part of the refused text.
  TypeInto(size, "7.5");  // over half of base_size 14: refused and marked while typed
  EXPECT_EQ(size->text(), "7.5");
  EXPECT_TRUE(d.sizeEdit()->refused());
  EXPECT_EQ(f.params.base_corner, 2.5f);  // not the "7" on the way
  QTest::keyClick(size, Qt::Key_Return);  // the box shows what is stored, the dialog stays
  EXPECT_EQ(size->text(), "2.5");
  EXPECT_FALSE(d.sizeEdit()->refused());
  EXPECT_TRUE(d.isVisible());
  TypeInto(size, "8");
  EXPECT_EQ(f.params.base_corner, 2.5f);
}

TEST(BaseSettingsDialog, BadTextNeitherCrashesNorStoresAnAbsurdSize) {
  DialogFixture f;
  f.params.base_corner_kind = 1;
  f.params.base_corner = 1.5f;
  CBaseSettingsDlg& d = f.OpenBase();
  // The texts follow each other without a reset, so the checks ask only for the range from 0 to 7
  // and not for a particular value.
  for (const QString& text : {QStringLiteral("abc"), QStringLiteral("1e9"), QString(200, QChar('9')),
                              QStringLiteral("-5"), QStringLiteral("..")}) {
    TypeInto(d.sizeEdit(), text);
    EXPECT_GE(f.params.base_corner, 0.0f) << text.toStdString();
    EXPECT_LE(f.params.base_corner, 7.0f) << text.toStdString();
  }
  // A paste of 200 characters at once.
  d.sizeEdit()->selectAll();
  // insert brings in the whole text as one change, unlike single keys, so the length has to be
  // handled at once.
  d.sizeEdit()->insert(QString(200, QChar('8')));
  EXPECT_LE(f.params.base_corner, 7.0f);
  TypeInto(d.sizeEdit(), "-0");
  EXPECT_EQ(f.params.base_corner, 0.0f);
  // Negative zero compares equal to zero, so the line above cannot tell them apart; only the sign
  // bit shows that a plain 0 was stored.
  EXPECT_FALSE(std::signbit(f.params.base_corner));
}

TEST(BaseSettingsDialog, EachSpinStepIsOneTenthShownWithOneDecimal) {
  // The limit of 2.2 from the settings text is lower than half the base's size, so it is the one
  // that stops the arrow.
  DialogFixture f("[base]\nmax_corner=2.2\n");
  f.params.base_corner_kind = 1;
  f.params.base_corner = 2.0f;
  CBaseSettingsDlg& d = f.OpenBase();
  QTest::mouseClick(d.spin()->up(), Qt::LeftButton);  // the upper arrow makes it larger
  // Compared exactly: a step has to give the float nearest to the tenth, or the error would add up
  // over many clicks.
  EXPECT_EQ(f.params.base_corner, 2.1f);
  EXPECT_EQ(d.sizeEdit()->text(), "2.1");
  QTest::mouseClick(d.spin()->up(), Qt::LeftButton);
  EXPECT_EQ(d.sizeEdit()->text(), "2.2");
  QTest::mouseClick(d.spin()->up(), Qt::LeftButton);  // beyond max_corner: nothing changes
  EXPECT_EQ(f.params.base_corner, 2.2f);
  EXPECT_EQ(d.sizeEdit()->text(), "2.2");
  // Five steps down from 2.2 give 1.7. The refused click above must not count, or the way down
  // would start from 2.3.
  for (int i = 0; i < 5; ++i) QTest::mouseClick(d.spin()->down(), Qt::LeftButton);
  EXPECT_EQ(f.params.base_corner, 1.7f);
  EXPECT_EQ(d.sizeEdit()->text(), "1.7");
  EXPECT_EQ(f.params.base_corner_kind, 1);
}

TEST(BaseSettingsDialog, CornerChecksExcludeEachOtherAndNoneDisablesTheSize) {
  DialogFixture f;
  f.params.base_corner_kind = 2;
  CBaseSettingsDlg& d = f.OpenBase();
  // Kind 0 is no corner cut, 1 the straight one and 2 the curve. Ticking one box clears the other,
  // as the record holds a single kind.
  ClickBox(d.straightBox());
  EXPECT_TRUE(d.straightBox()->isChecked());
  EXPECT_FALSE(d.curveBox()->isChecked());
  EXPECT_EQ(f.params.base_corner_kind, 1);
  ClickBox(d.straightBox());  // the only checked box cleared
  EXPECT_FALSE(d.straightBox()->isChecked() || d.curveBox()->isChecked());
  EXPECT_EQ(f.params.base_corner_kind, 0);
  EXPECT_FALSE(d.sizeEdit()->isEnabled());
  EXPECT_FALSE(d.spin()->isEnabled());
  ClickBox(d.curveBox());
  EXPECT_EQ(f.params.base_corner_kind, 2);
  EXPECT_TRUE(d.sizeEdit()->isEnabled());
  EXPECT_TRUE(f.unsaved);
}

TEST(BaseSettingsDialog, ChamferBoxSetsTheBaseChamfer) {
  DialogFixture f;
  CBaseSettingsDlg& d = f.OpenBase();
  ClickBox(d.chamferBox());
  EXPECT_EQ(f.params.base_chamfer, 1);
  EXPECT_TRUE(f.unsaved);
  // One click must give exactly one rebuild, and of the base only.
  EXPECT_EQ(f.recording.rebuilt, std::vector<int>{kPartBase});
}

TEST(BaseSettingsDialog, ThePillarFormHasNoChamferAndLeavesTheBaseAlone) {
  DialogFixture f("", 2);
  // The base gets values unlike the pillar's, so a write to the wrong part's fields would show in
  // the checks further down.
  f.params.base_corner = 2.0f;
  f.params.base_corner_kind = 1;
  f.params.pillar_corner = 1.0f;
  CBaseSettingsDlg& d = f.OpenBase(kPartPillar);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("支柱材の設定"));
  EXPECT_FALSE(d.chamferBox()->isVisibleTo(&d));
  EXPECT_FALSE(d.sizeEdit()->isEnabled());  // the pillar has no corner cut yet
  ClickBox(d.curveBox());
  // Half of 5.5 is 2.75, so 2.5 is accepted here and the 3 typed later is not. The curve has to be
  // ticked first, as the size box is disabled without a corner cut.
  TypeInto(d.sizeEdit(), "2.5");
  EXPECT_EQ(f.params.pillar_corner, 2.5f);
  EXPECT_EQ(f.params.pillar_corner_kind, 2);
  TypeInto(d.sizeEdit(), "3");  // over half of pillar_size 5.5
  EXPECT_EQ(f.params.pillar_corner, 2.5f);
  EXPECT_TRUE(d.sizeEdit()->refused());
  EXPECT_EQ(f.params.base_corner, 2.0f);
  EXPECT_EQ(f.params.base_corner_kind, 1);
  for (int part : f.recording.rebuilt) EXPECT_EQ(part, kPartPillar);

  // Opening the base again refills the same dialog from the base's fields.
  CBaseSettingsDlg& again = f.OpenBase(kPartBase);
  // The dialog is reused, so whatever the pillar form hid or filled in has to be set anew for the
  // base.
  EXPECT_EQ(&again, &d);
  EXPECT_TRUE(again.chamferBox()->isVisibleTo(&again));
  EXPECT_EQ(again.sizeEdit()->text(), "2.0");
  EXPECT_TRUE(again.straightBox()->isChecked());
}

TEST(BaseSettingsDialog, TickingWoodGrainOnAPartWithoutGrainGivesPatternOne) {
  DialogFixture f;
  CBaseSettingsDlg& d = f.OpenBase();
  ClickBox(d.grainBox());
  // Grain 0 means none. Ticking the box needs some pattern, and 1 is taken when none was chosen
  // before.
  EXPECT_EQ(f.params.base_grain, 1);
  EXPECT_EQ(d.colourButton()->grain(), 1);
  ClickBox(d.grainBox());
  EXPECT_EQ(f.params.base_grain, 0);
  EXPECT_TRUE(f.unsaved);
}

TEST(BaseSettingsDialog, ColourButtonAsksForAColourOrAGrain) {
  DialogFixture f;
  f.params.base_color = 0x112233;
  CBaseSettingsDlg& d = f.OpenBase();
  // Answers are used in order: an empty one is a cancelled dialog, the next picks a colour.
  f.colour_answers = {std::nullopt, 0x00FF00u};
  QTest::mouseClick(d.colourButton(), Qt::LeftButton);  // cancelled: nothing at all
  EXPECT_EQ(f.params.base_color, 0x112233u);
  EXPECT_FALSE(f.unsaved);
  EXPECT_TRUE(f.recording.rebuilt.empty());
  QTest::mouseClick(d.colourButton(), Qt::LeftButton);
  // Both questions start from the same colour because the cancelled one left the record alone.
  EXPECT_EQ(f.colours_asked, (std::vector<uint32_t>{0x112233u, 0x112233u}));
  EXPECT_EQ(f.params.base_color, 0x00FF00u);
  EXPECT_EQ(d.colourButton()->colour(), 0x00FF00u);
  EXPECT_TRUE(f.unsaved);

  // With a grain the wood-grain dialog is asked instead, with the part's grain.
  f.params.base_grain = 3;
  // The record was changed behind the open dialog, so the controls have to be filled again before
  // the button knows of the grain.
  d.Initialise(kPartBase);
  f.grain_answers = {std::nullopt, 6};
  QTest::mouseClick(d.colourButton(), Qt::LeftButton);
  EXPECT_EQ(f.params.base_grain, 3);  // cancelled keeps the grain
  QTest::mouseClick(d.colourButton(), Qt::LeftButton);
  EXPECT_EQ(f.grains_asked, (std::vector<int>{3, 3}));
  EXPECT_EQ(f.params.base_grain, 6);
  EXPECT_EQ(f.colours_asked.size(), 2u);
  // Clearing and ticking the grain again gives the pattern chosen last.
  ClickBox(d.grainBox());
  // Clearing stores 0 in the record, so the dialog itself has to remember the 6; otherwise this
  // tick would give pattern 1.
  ClickBox(d.grainBox());
  EXPECT_EQ(f.params.base_grain, 6);
}

TEST(ColourButton, PaintsTheGrainCellOrTheColourIntoItsTopLeft) {
  DialogFixture f;
  f.params.base_grain = 6;
  CBaseSettingsDlg& d = f.OpenBase();
  QImage grained = d.colourButton()->grab().toImage();
  // The first two points lie inside the painted cell and the third just outside it, which pins the
  // cell's lower right corner to within two pixels.
  EXPECT_EQ(grained.pixelColor(10, 10), FixtureGrainColour(6));
  EXPECT_EQ(grained.pixelColor(45, 27), FixtureGrainColour(6));
  EXPECT_NE(grained.pixelColor(47, 29), FixtureGrainColour(6));
  ClickBox(d.grainBox());  // grain off: the base colour
  QImage coloured = d.colourButton()->grab().toImage();
  const uint32_t c = f.params.base_color;
  // The lowest byte of a stored colour is red and the third is blue, so 0x112233 means red 0x33,
  // green 0x22 and blue 0x11.
  EXPECT_EQ(coloured.pixelColor(10, 10), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
}

TEST(ColourButton, AMissingSheetShowsNothingForAGrainedPart) {
  DialogFixture f;
  // Removed before the dialog opens, so the sheet is already absent when the button is first
  // painted.
  std::filesystem::remove(f.dir / "Pelfin_texture" / "0.bmp");
  f.params.base_grain = 2;
  CBaseSettingsDlg& d = f.OpenBase();
  QImage shown = d.colourButton()->grab().toImage();
  EXPECT_NE(shown.pixelColor(10, 10), FixtureGrainColour(2));
  f.grain_answers = {4};
  QTest::mouseClick(d.colourButton(), Qt::LeftButton);  // the dialog still opens, no message
  EXPECT_TRUE(f.host.messages.empty());
  // A sheet with no columns is how the missing picture shows here; the user gets no message about
  // it.
  EXPECT_EQ(f.sheet.columns, 0);
}

}  // namespace
