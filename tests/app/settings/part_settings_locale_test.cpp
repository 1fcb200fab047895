// The one-decimal boxes of the part settings under a comma-decimal locale: they show a
// decimal point, take back what they show and read the catalogue's limits with a point, as
// in the C locale. (These tests run once more with the whole program started under
// de_DE.UTF-8, where Qt's system locale is German as well.)
#include <gtest/gtest.h>

#include "app/settings/part_settings_dialog_fixture.h"
#include "test_support/scoped_locale.h"

namespace {

TEST(PartSettingsDialogsUnderACommaLocale, TheSizeBoxShowsAndReadsAPoint) {
  ScopedLocale german(kCommaLocale);
  SKIP_UNLESS_ACTIVE(german);
  DialogFixture f("[base]\nmax_corner=3.5\n");
  f.params.base_corner_kind = 1;
  f.params.base_corner = 2.5f;
  CBaseSettingsDlg& d = f.OpenBase();
  QLineEdit* size = d.sizeEdit();
  EXPECT_EQ(size->text(), "2.5");
  QTest::mouseClick(d.spin()->up(), Qt::LeftButton);
  EXPECT_EQ(size->text(), "2.6");
  EXPECT_EQ(f.params.base_corner, 2.6f);

  TypeInto(size, size->text());  // what the box shows, typed again, is taken
  EXPECT_EQ(f.params.base_corner, 2.6f);
  TypeInto(size, "3.4");
  EXPECT_EQ(f.params.base_corner, 3.4f);
  TypeInto(size, "3.6");  // beyond max_corner 3.5 (a limit read as 3 would refuse 3.4 above)
  EXPECT_EQ(f.params.base_corner, 3.4f);
  TypeInto(size, "1,5");  // a comma is no decimal mark: refused, and the "1" on the way goes
  EXPECT_EQ(f.params.base_corner, 3.4f);
  EXPECT_TRUE(d.sizeEdit()->refused());
}

TEST(PartSettingsDialogsUnderACommaLocale, ThePositionBoxesShowAndReadAPoint) {
  ScopedLocale german(kCommaLocale);
  SKIP_UNLESS_ACTIVE(german);
  DialogFixture f("[board]\npos_z=2.5\n");  // the catalogue read under the locale as well
  CBoardSettingsDlg& d = f.OpenBoard(kPartBackBoard);
  EXPECT_EQ(d.zEdit()->text(), "2.5");
  EXPECT_EQ(d.xEdit()->text(), "0.0");
  QTest::mouseClick(d.moveButton(MoveDirection::up), Qt::LeftButton);
  EXPECT_EQ(d.zEdit()->text(), "2.6");

  TypeInto(d.xEdit(), "-1.5");
  EXPECT_FLOAT_EQ(f.params.board_pos_x[1], -1.5f);
  TypeInto(d.zEdit(), "3,5");
  EXPECT_FLOAT_EQ(f.params.board_pos_z[1], 2.6f);
  EXPECT_TRUE(d.zEdit()->refused());
  CBoardSettingsDlg& front = f.OpenBoard(kPartFrontBoard);
  EXPECT_EQ(front.zEdit()->text(), "-2.5");
}

}  // namespace
