// Display settings: the values of a new setting, and a setting stored and
// loaded with its fonts and views against a real database.

#include <gtest/gtest.h>

#include "support/competition_test_database.h"

#include "model/display_setting.h"

namespace
{

TEST(DisplaySettingDefaults, TwiceLeavesFourFontsAndTheViewsThatWereThere)
{
  TDisplaySetting setting;
  setting.SetDefaults();
  ASSERT_EQ(setting.FontCount(), 4);
  ASSERT_EQ(setting.ViewCount(), 1);
  EXPECT_EQ(setting.Views(0)->GetDisplayViewID(), 1);
  EXPECT_EQ(setting.Views(0)->GetDelay(), 6000);
  EXPECT_EQ(setting.Views(0)->GetImagePosition(), 1);
  EXPECT_EQ(setting.GetShooterDelay(), 500);
  EXPECT_EQ(setting.GetMaxShooters(), 25);
  EXPECT_TRUE(setting.GetShadowRight());
  EXPECT_TRUE(setting.GetShadowRightBottom());
  EXPECT_TRUE(setting.GetShadowBottom());
  EXPECT_FALSE(setting.GetShadowTop());
  EXPECT_FALSE(setting.GetShadowLeft());

  setting.SetDefaults();
  EXPECT_EQ(setting.FontCount(), 4);
  EXPECT_EQ(setting.ViewCount(), 1);

  // A changed font is reset, a second view stays.
  setting.FindFont(2)->SetFontName(QStringLiteral("Tahoma"));
  setting.FindFont(2)->SetFontSize(30);
  TDisplayViewBO *commercial = setting.AddView();
  commercial->SetDisplayViewID(2);
  EXPECT_EQ(commercial->GetDelay(), 2500);
  setting.SetDefaults();
  EXPECT_EQ(setting.FontCount(), 4);
  EXPECT_EQ(setting.ViewCount(), 2);
  EXPECT_EQ(setting.Views(0)->GetDelay(), 6000);
  EXPECT_EQ(setting.FindFont(2)->GetFontName(), QStringLiteral("Arial"));
  EXPECT_EQ(setting.FindFont(2)->GetFontSize(), 10);

  // Font 1 cyan, font 3 green (blue in the high byte), 2 and 4 black.
  const struct
  {
    int Number;
    int Color;
  } colours[] = {{1, 0xFFFF00}, {2, 0}, {3, 0x00FF00}, {4, 0}};
  for (const auto &c : colours)
  {
    SCOPED_TRACE(c.Number);
    const TDisplayFontBO *font = setting.FindFont(c.Number);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFontColor(), c.Color);
    EXPECT_EQ(font->GetFontHeight(), -13);
    EXPECT_EQ(font->GetFontCharset(), 1);
    EXPECT_EQ(font->GetFontPitch(), 1);
    EXPECT_FALSE(font->GetFontStyleBold());
  }
  EXPECT_EQ(setting.FindFont(5), nullptr);

  setting.RemoveView(commercial);
  EXPECT_EQ(setting.ViewCount(), 1);
}

using DisplaySettingTables = CompetitionTestDatabase;

TEST_F(DisplaySettingTables, AFirstStoreGivesFontsAndViewsTheNewKey)
{
  const int competition = NewCompetition();
  TDisplaySetting setting;
  setting.SetCompetitionID(competition);
  setting.SetDefaults();
  setting.SetDescription(QStringLiteral("Zaal"));
  ASSERT_TRUE(Store(setting));
  const int id = setting.GetDisplaySettingID();
  ASSERT_GT(id, 0);
  for (int i = 0; i < setting.FontCount(); ++i)
    EXPECT_EQ(setting.Fonts(i)->GetDisplaySettingID(), id);
  EXPECT_EQ(setting.Views(0)->GetDisplaySettingID(), id);
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayFonts WHERE DisplaySettingID = %1").arg(id)), 4);
  EXPECT_EQ(Value(QStringLiteral("SELECT FontColor FROM DisplayFonts WHERE DisplaySettingID = %1 AND "
                                 "DisplayFontID = 1")
                      .arg(id))
                .toInt(),
            0xFFFF00);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT ShadowRight FROM DisplaySettings WHERE DisplaySettingID = %1").arg(id))
          .toInt(),
      1);

  // The competition's settings load with their children.
  TDisplaySettings settings;
  settings.SetCompetitionID(competition);
  ASSERT_TRUE(Load(settings));
  ASSERT_EQ(settings.GetCount(), 1);
  EXPECT_EQ(settings.Items(0)->GetDescription(), QStringLiteral("Zaal"));
  EXPECT_EQ(settings.Items(0)->FontCount(), 4);
  ASSERT_EQ(settings.Items(0)->ViewCount(), 1);
  EXPECT_EQ(settings.Items(0)->Views(0)->GetDelay(), 6000);

  // A copy: cleared keys, new rows, another competition; the store gives
  // the setting a new key and the children take it.
  const int other = NewCompetition();
  TDisplaySetting *copy = settings.Items(0);
  copy->MarkNew();
  copy->ClearDisplaySettingID();
  for (int i = 0; i < copy->FontCount(); ++i)
  {
    copy->Fonts(i)->MarkNew();
    copy->Fonts(i)->ClearDisplaySettingID();
  }
  copy->Views(0)->MarkNew();
  copy->Views(0)->ClearDisplaySettingID();
  copy->SetCompetitionID(other);
  ASSERT_TRUE(Store(settings));
  EXPECT_NE(copy->GetDisplaySettingID(), id);
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayFonts f JOIN DisplaySettings s ON s.DisplaySettingID = "
                                 "f.DisplaySettingID WHERE s.CompetitionID = %1")
                      .arg(other)),
            4);
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayViews WHERE DisplaySettingID = %1").arg(id)), 1);
}

} // namespace
