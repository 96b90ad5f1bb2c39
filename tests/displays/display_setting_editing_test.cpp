// The view edits of the display-setting editor and the store that rewrites
// the commercials under their new numbers, against a copied template
// database.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/competition_test_database.h"

#include "displays/display_setting_editing.h"
#include "framework/exceptions.h"
#include "model/display_setting.h"

namespace display_setting_editing_test
{

namespace
{
using DisplaySettingEditing = CompetitionTestDatabase;

QStringList Numbers(const TDisplaySetting &setting)
{
  QStringList result;
  for (int i = 0; i < setting.ViewCount(); ++i)
    result << (setting.Views(i)->IsDeleted() ? QStringLiteral("x") : QString::number(setting.Views(i)->GetDisplayViewID()));
  return result;
}
} // namespace

TEST(DisplaySettingEdits, FallbacksAndDescription)
{
  // DisplayNumberOr returns the default whenever the text does not parse as a number, an empty
  // string included; "12" parses, so it wins over the default 1.
  EXPECT_EQ(DisplayNumberOr(QStringLiteral("abc"), 6000), 6000);
  EXPECT_EQ(DisplayNumberOr(QString(), 20), 20);
  EXPECT_EQ(DisplayNumberOr(QStringLiteral("12"), 1), 12);
  // Descriptions are cut to 40 characters: 41 in, 40 out.
  EXPECT_EQ(DisplaySettingDescription(QString(41, QLatin1Char('a'))).size(), 40);
}

TEST(DisplaySettingEdits, BackgroundStaysAndNewViewsGoAtOnce)
{
  TDisplaySetting setting;
  setting.SetDefaults();
  // SetDefaults leaves one view, the background at index 0, and AddView appends a commercial after
  // it.
  TDisplayViewBO *commercial = setting.AddView();
  RenumberDisplayViews(setting);
  EXPECT_EQ(Numbers(setting), (QStringList{"1", "2"}));
  // The background cannot be deleted and the call reports false. A commercial that was never
  // stored is removed outright rather than marked "x", which leaves the count at 1.
  EXPECT_FALSE(DeleteDisplayView(setting, setting.Views(0)));
  EXPECT_TRUE(DeleteDisplayView(setting, commercial));
  EXPECT_EQ(setting.ViewCount(), 1);
}

TEST_F(DisplaySettingEditing, DeletingTheMiddleCommercialRenumbersTheStoredViews)
{
  const int competition = NewCompetition();
  TDisplaySetting setting;
  setting.SetCompetitionID(competition);
  setting.SetDefaults();
  for (int delay : {1000, 2000, 3000})
    setting.AddView()->SetDelay(delay);
  RenumberDisplayViews(setting);
  StoreEditedDisplaySetting(setting, ActionConnection());
  // The id is only known once the store has written the new setting, so it is read after
  // StoreEditedDisplaySetting.
  const int id = setting.GetDisplaySettingID();
  ASSERT_GT(id, 0);
  // The background plus three commercials make four stored views. The setting also gets four font
  // rows.
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayViews WHERE DisplaySettingID = %1").arg(id)), 4);
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayFonts WHERE DisplaySettingID = %1").arg(id)), 4);

  TDisplaySetting edited;
  edited.SetDisplaySettingID(id);
  ASSERT_TRUE(Load(edited));
  ASSERT_EQ(edited.ViewCount(), 4);
  // A commercial added and taken out again before storing.
  TDisplayViewBO *passing = edited.AddView();
  RenumberDisplayViews(edited);
  ASSERT_TRUE(DeleteDisplayView(edited, passing));
  // The stored view numbered 3 is the commercial with delay 2000, since the background holds 1 and
  // the commercials hold 2 to 4.
  TDisplayViewBO *second = nullptr;
  for (int i = 0; i < edited.ViewCount(); ++i)
    if (edited.Views(i)->GetDisplayViewID() == 3)
      second = edited.Views(i);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(DeleteDisplayView(edited, second));
  edited.Views(0)->SetDelay(7000);
  StoreEditedDisplaySetting(edited, ActionConnection());

  // Trace: views 1, 2, 3 and 4, less number 3, leave 1, 2 and 4. The store rewrites 4 as 3, so
  // three rows stay, and the background's new delay 7000 lands on number 1.
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayViews WHERE DisplaySettingID = %1").arg(id)), 3);
  EXPECT_EQ(Value(QStringLiteral("SELECT LIST(DisplayViewID || ':' || Delay, ',') FROM (SELECT DisplayViewID, "
                                 "Delay FROM DisplayViews WHERE DisplaySettingID = %1 ORDER BY DisplayViewID)")
                      .arg(id))
                .toString(),
            QStringLiteral("1:7000,2:1000,3:3000"));
}

TEST(DisplayViewPieces, SampleTextColourAndPositionItem)
{
  // (161, 0, 0) and (0, 0, 200) give black text while mid grey (160, 160, 160) gives white.
  EXPECT_EQ(DisplaySampleTextColor(QColor(161, 0, 0)), QColor(Qt::black));
  EXPECT_EQ(DisplaySampleTextColor(QColor(0, 0, 200)), QColor(Qt::black));
  EXPECT_EQ(DisplaySampleTextColor(QColor(160, 160, 160)), QColor(Qt::white));
  // Positions 0 and 7 both map to item 0, and position 5 maps to item 4.
  EXPECT_EQ(DisplayImagePositionIndex(0), 0);
  EXPECT_EQ(DisplayImagePositionIndex(7), 0);
  EXPECT_EQ(DisplayImagePositionIndex(5), 4);
}

TEST(DisplayViewPieces, PreviewPlacesThePictureByPosition)
{
  // The odd size 201 by 101 shows the rounding: each quarter is 100 by 50 and the far halves start
  // at 101 and 51. The centred picture (position 1) sits at (50, 25), and position 6 fills the
  // whole area.
  const QSize size(201, 101);
  const struct
  {
    int Position;
    QRect Rect;
  } cases[] = {{1, QRect(50, 25, 100, 50)}, {2, QRect(0, 0, 100, 50)},     {3, QRect(0, 51, 100, 50)},
               {4, QRect(101, 0, 100, 50)}, {5, QRect(101, 51, 100, 50)}, {6, QRect(0, 0, 201, 101)}};
  for (const auto &c : cases)
    EXPECT_EQ(DisplayPreviewRect(c.Position, size), c.Rect) << c.Position;
  // An unknown position such as 9 gets an empty rect.
  EXPECT_TRUE(DisplayPreviewRect(9, size).isEmpty());

  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  TDisplayPreview preview;
  preview.Background = Qt::blue;
  preview.Picture = red;
  preview.ImagePosition = 5;
  const QImage drawn = DrawDisplayPreview(preview, size);
  // With position 5 the picture fills the lower right quarter, so (150, 75) is red while (20, 20)
  // keeps the blue background.
  EXPECT_EQ(drawn.pixelColor(150, 75), QColor(Qt::red));
  EXPECT_EQ(drawn.pixelColor(20, 20), QColor(Qt::blue));
  preview.Visible = false;
  // When not Visible the picture is left out and the same pixel shows the background.
  EXPECT_EQ(DrawDisplayPreview(preview, size).pixelColor(150, 75), QColor(Qt::blue));
  // The placeholder is white inside its frame.
  preview.Visible = true;
  preview.Picture = QImage();
  preview.ImagePosition = 2;
  // Position 2 puts the placeholder in the upper left quarter (0, 0, 100, 50), and (5, 40) lies in
  // that quarter.
  EXPECT_EQ(DrawDisplayPreview(preview, size).pixelColor(5, 40), QColor(Qt::white));
}

TEST(DisplayViewPieces, AFileThatIsNoPictureIsRefused)
{
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("logo.png"));
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file carries a picture's extension but holds text, so loading must fail and leave the
  // output image null.
  file.write("not a picture");
  file.close();
  QImage picture;
  EXPECT_FALSE(LoadDisplayPicture(name, picture));
  EXPECT_TRUE(picture.isNull());
  // A real 3 by 3 image saved to the same path makes the load succeed.
  QImage(3, 3, QImage::Format_RGB32).save(name);
  EXPECT_TRUE(LoadDisplayPicture(name, picture));
}

} // namespace display_setting_editing_test
