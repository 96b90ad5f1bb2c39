// Display settings: the values of a new setting, and a setting stored and
// loaded with its fonts and views against a real database.

#include <gtest/gtest.h>

#include "support/competition_test_database.h"

#include "model/display_setting.h"
#include "model/photo_graphic.h"

#include <QImage>

namespace display_setting_test
{

namespace
{

// SetDefaults creates the four fonts and the first view only when they are missing, so a second
// call adds nothing. It resets the fonts and the first view's delay and leaves further views in
// place.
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
  // A view added by AddView starts with a delay of 2500, not the 6000 that SetDefaults gives the
  // first view.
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
  // All four fonts share height -13, charset 1, pitch 1 and no bold; only the colour differs.
  for (const auto &c : colours)
  {
    SCOPED_TRACE(c.Number);
    // FindFont looks fonts up by their number, 1 to 4, not by list index, so number 5 finds
    // nothing.
    const TDisplayFontBO *font = setting.FindFont(c.Number);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFontColor(), c.Color);
    EXPECT_EQ(font->GetFontHeight(), -13);
    EXPECT_EQ(font->GetFontCharset(), 1);
    EXPECT_EQ(font->GetFontPitch(), 1);
    EXPECT_FALSE(font->GetFontStyleBold());
  }
  EXPECT_EQ(setting.FindFont(5), nullptr);

  // Removing the added view leaves only the one SetDefaults made.
  setting.RemoveView(commercial);
  EXPECT_EQ(setting.ViewCount(), 1);
}

using DisplaySettingTables = CompetitionTestDatabase;

TEST_F(DisplaySettingTables, AFirstStoreGivesFontsAndViewsTheNewKey)
{
  const int competition = NewCompetition();
  TDisplaySetting setting;
  // The competition is set before the store, since the setting row carries it.
  setting.SetCompetitionID(competition);
  setting.SetDefaults();
  setting.SetDescription(QStringLiteral("Zaal"));
  ASSERT_TRUE(Store(setting));
  const int id = setting.GetDisplaySettingID();
  ASSERT_GT(id, 0);
  // After the first store, each font and the view carry the key drawn for the setting.
  for (int i = 0; i < setting.FontCount(); ++i)
    EXPECT_EQ(setting.Fonts(i)->GetDisplaySettingID(), id);
  EXPECT_EQ(setting.Views(0)->GetDisplaySettingID(), id);
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayFonts WHERE DisplaySettingID = %1").arg(id)), 4);
  EXPECT_EQ(Value(QStringLiteral("SELECT FontColor FROM DisplayFonts WHERE DisplaySettingID = %1 AND "
                                 "DisplayFontID = 1")
                      .arg(id))
                .toInt(),
            0xFFFF00);
  // The boolean ShadowRight is stored as 1.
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
  // The copy is the loaded object itself, still inside settings, so storing settings writes it.
  TDisplaySetting *copy = settings.Items(0);
  // The setting and each child are marked new and have their key cleared. The store then inserts
  // all of them and gives the children the setting's new key.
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
  // The original setting's view is still there: the copy inserted new rows instead of moving the
  // old ones.
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayViews WHERE DisplaySettingID = %1").arg(id)), 1);
}

// A stored picture: each raster type comes back as the same picture; a type
// of none, or bytes that are no picture, give no picture and no crash.
TEST_F(DisplaySettingTables, PicturesRoundTripByTheirType)
{
  const int competition = NewCompetition();
  // One 8 x 6 image is encoded into each raster type except GIF.
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(QColor(10, 200, 30));
  // Qt writes no GIF: that one is a picture file as another program made
  // it, a 1 x 1 GIF89a.
  static const unsigned char KGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                       0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                                       0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                       0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
  // Each row gives the format, the content type SetGraphic must write, and the size the stored
  // bytes must decode to. GIF decodes as 1 x 1, and the others keep the image's size.
  const struct
  {
    TPhotoGraphicFormat Format;
    const char *Type;
    QSize Size;
  } formats[] = {{TPhotoGraphicFormat::Bitmap, "BMP", image.size()},
                 {TPhotoGraphicFormat::Gif, "GIF", QSize(1, 1)},
                 {TPhotoGraphicFormat::Icon, "ICO", image.size()},
                 {TPhotoGraphicFormat::Jpeg, "JPG", image.size()}};
  for (const auto &f : formats)
  {
    SCOPED_TRACE(f.Type);
    TDisplaySetting setting;
    setting.SetCompetitionID(competition);
    setting.SetDefaults();
    // The GIF is built from its raw bytes; the other formats are encoded from the image.
    const std::unique_ptr<TPhotoGraphic> graphic =
        f.Format == TPhotoGraphicFormat::Gif
            ? std::make_unique<TPhotoGraphic>(f.Format,
                                              QByteArray(reinterpret_cast<const char *>(KGif), sizeof(KGif)))
            : TPhotoGraphic::FromImage(image, f.Format);
    ASSERT_NE(graphic, nullptr);
    setting.Views(0)->SetGraphic(graphic.get());
    EXPECT_EQ(setting.Views(0)->GetImageContentType(), QLatin1String(f.Type));
    // Each pass stores a further setting in the same competition, so the load finds several, and
    // the loop picks the one with this pass's key.
    ASSERT_TRUE(Store(setting));

    TDisplaySettings settings;
    settings.SetCompetitionID(competition);
    ASSERT_TRUE(Load(settings));
    TDisplayViewBO *loaded = nullptr;
    for (int i = 0; i < settings.GetCount(); ++i)
      if (settings.Items(i)->GetDisplaySettingID() == setting.GetDisplaySettingID())
        loaded = settings.Items(i)->Views(0);
    ASSERT_NE(loaded, nullptr);
    ASSERT_FALSE(loaded->IsImageNull());
    const std::unique_ptr<TPhotoGraphic> back = loaded->GetGraphic();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetFormat(), f.Format);
    // The bytes come back unchanged, so the store neither re-encodes nor converts the picture.
    EXPECT_EQ(back->GetData(), graphic->GetData());
    const QImage decoded = back->ToImage(64);
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.size(), f.Size);
  }

  // Bytes in the blob, but no type, "NONE" or garbage: no picture.
  TDisplayViewBO view;
  const std::unique_ptr<TPhotoGraphic> jpeg = TPhotoGraphic::FromImage(image, TPhotoGraphicFormat::Jpeg);
  view.SetGraphic(jpeg.get());
  // The bytes stay, so the image is not null, but an empty type, "NONE" or a type outside the
  // supported set ("PNG") gives no graphic.
  for (const char *type : {"", "NONE", "PNG"})
  {
    SCOPED_TRACE(type);
    view.SetImageContentType(QLatin1String(type));
    EXPECT_FALSE(view.IsImageNull());
    EXPECT_EQ(view.GetGraphic(), nullptr);
  }
  // The type is matched regardless of case: "jpg" gives a graphic again.
  view.SetImageContentType(QStringLiteral("jpg"));
  EXPECT_NE(view.GetGraphic(), nullptr);
  // For a known type, GetGraphic still returns an object for bytes that do not decode; only
  // ToImage reveals this, by returning a null image.
  const TPhotoGraphic garbage(TPhotoGraphicFormat::Jpeg, QByteArray("not a picture at all", 20));
  view.SetGraphic(&garbage);
  const std::unique_ptr<TPhotoGraphic> noPicture = view.GetGraphic();
  ASSERT_NE(noPicture, nullptr);
  EXPECT_TRUE(noPicture->ToImage(64).isNull());

  // A metafile keeps its bytes though nothing here can draw it.
  const TPhotoGraphic metafile(TPhotoGraphicFormat::Metafile, QByteArray("\x01\x00\x00\x00", 4));
  view.SetGraphic(&metafile);
  // A metafile is written with the type "EMF".
  EXPECT_EQ(view.GetImageContentType(), QStringLiteral("EMF"));
  EXPECT_EQ(view.GetGraphic()->GetData(), metafile.GetData());
  EXPECT_TRUE(view.GetGraphic()->ToImage(64).isNull());

  // None clears the blob.
  view.SetGraphic(nullptr);
  // Clearing the graphic sets the type to "NONE" and empties the blob.
  EXPECT_EQ(view.GetImageContentType(), QStringLiteral("NONE"));
  EXPECT_TRUE(view.IsImageNull());
}

} // namespace

} // namespace display_setting_test
