// Shooters with their licences, classification lines, photos and weapons:
// stamps, null tests, the classification filter and photos in their own
// picture format, against a real database.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QColor>
#include <QImage>

#include "framework/filter.h"
#include "framework/sql_store_exception.h"
#include "framework/stream_fields.h"
#include "model/photo_graphic.h"
#include "model/shooter_bo.h"
#include "model/shooter_license_bo.h"
#include "model/shooter_license_class_bo.h"
#include "model/shooter_license_classes.h"
#include "model/shooter_photo_bo.h"
#include "model/shooter_weapon_bo.h"
#include "support/test_database.h"

namespace shooters_test
{

namespace
{

QImage PassPhoto()
{
  QImage image(24, 32, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixelColor(x, y, QColor(x * 10, y * 7, 120));
  return image;
}

TEST(ShooterBO, NewShooterHasEmptyNamesNoBirthDateAndNoClub)
{
  TShooterBO shooter;
  EXPECT_EQ(shooter.GetFirstName(), QString());
  EXPECT_FALSE(shooter.FieldByName(u"LastName").IsNull());
  EXPECT_FALSE(shooter.FieldByName(u"FirstInitials").IsNull());
  EXPECT_TRUE(shooter.FieldByName(u"Address").IsNull());
  // The bank columns are required in the table.
  EXPECT_FALSE(shooter.FieldByName(u"BankAccount").IsNull());
  EXPECT_FALSE(shooter.FieldByName(u"IBAN").IsNull());
  EXPECT_FALSE(shooter.FieldByName(u"BIC").IsNull());
  EXPECT_TRUE(shooter.GetIsVisible());
  EXPECT_TRUE(shooter.IsBirthDateNull());
  EXPECT_EQ(shooter.GetBirthDate(), 0.0);
  EXPECT_TRUE(shooter.IsMainClubIDNull());
  // Column names are found without regard to case.
  shooter.FieldByName(u"BirthDate").SetAsDateTime(EncodeDate(1990, 5, 17));
  EXPECT_FALSE(shooter.IsBirthDateNull());
  shooter.ClearBirthDate();
  EXPECT_TRUE(shooter.IsBirthDateNull());
}

TEST(ShooterLicenseClassesBO, AnEqualTextLeavesTheFilterAlone)
{
  struct TCountingClasses : TShooterLicenseClassesBO
  {
    void UpdateFilter() override
    {
      ++Rebuilds;
      TShooterLicenseClassesBO::UpdateFilter();
    }
    int Rebuilds = 0;
  } classes;
  EXPECT_EQ(classes.GetLicense(), QString());
  classes.SetLicense(QStringLiteral("123456"));
  classes.SetLicense(QStringLiteral("123456"));
  EXPECT_EQ(classes.Rebuilds, 1);
  classes.SetLicenseType(QStringLiteral("KNSA"));
  classes.SetLicenseType(QStringLiteral("KNSA"));
  EXPECT_EQ(classes.Rebuilds, 2);
  EXPECT_EQ(classes.GetFilter().GetRoot().GetCount(), 2);
  classes.SetLicense(QString());
  EXPECT_EQ(classes.GetFilter().GetRoot().GetCount(), 1);
}

TEST(ShooterPhotoBO, PictureFormatsMapToContentTypes)
{
  const struct
  {
    TPhotoGraphicFormat format;
    const char *contentType;
  } cases[] = {{TPhotoGraphicFormat::Bitmap, "BMP"},
               {TPhotoGraphicFormat::Gif, "GIF"},
               {TPhotoGraphicFormat::Icon, "ICO"},
               {TPhotoGraphicFormat::Jpeg, "JPG"},
               {TPhotoGraphicFormat::Metafile, "EMF"}};
  for (const auto &c : cases)
  {
    TShooterPhotoBO photo;
    const TPhotoGraphic picture(c.format, QByteArrayLiteral("picture bytes"));
    photo.SetPhotoGraphic(&picture);
    EXPECT_EQ(photo.GetPhotoContentType(), QLatin1String(c.contentType));
    EXPECT_EQ(photo.GetPhoto().GetStream().Bytes(), QByteArrayLiteral("picture bytes"));
    const std::unique_ptr<TPhotoGraphic> back = photo.GetPhotoGraphic();
    ASSERT_NE(back, nullptr) << c.contentType;
    EXPECT_EQ(back->GetFormat(), c.format);
  }

  TShooterPhotoBO photo;
  photo.SetShooterPhotoType(0);
  photo.SetPhotoType(sptPassPhoto);
  EXPECT_EQ(photo.GetShooterPhotoType(), 1);
  EXPECT_EQ(photo.GetPhotoGraphic(), nullptr);
  const TPhotoGraphic picture(TPhotoGraphicFormat::Bitmap, QByteArrayLiteral("BM"));
  photo.SetPhotoGraphic(&picture);
  photo.SetPhotoContentType(QStringLiteral("PNG"));
  EXPECT_EQ(photo.GetPhotoGraphic(), nullptr);
  photo.SetPhotoContentType(QStringLiteral("NONE"));
  EXPECT_EQ(photo.GetPhotoGraphic(), nullptr);
}

class ShootersDatabase : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(FDb.IsOpen()); }

  int NewShooter(const QString &lastName)
  {
    TShooterBO shooter;
    shooter.SetLastName(lastName);
    EXPECT_TRUE(FDb.Store(shooter));
    return shooter.GetShooterID();
  }

  void AddClassification(const char *license, const char *type, const char *discipline, const char *category,
                         const char *classCode)
  {
    TShooterLicenseClassBO line;
    line.SetLicense(QString::fromLatin1(license));
    line.SetLicenseType(QString::fromLatin1(type));
    line.SetDisciplineCode(QString::fromLatin1(discipline));
    line.SetCategoryCode(QString::fromLatin1(category));
    line.SetClassCode(QString::fromLatin1(classCode));
    ASSERT_TRUE(FDb.Store(line));
  }

  TTestDatabase FDb;
};

TEST_F(ShootersDatabase, ShooterRoundTripAndStamps)
{
  TShooterBO shooter;
  shooter.SetFirstInitials(QStringLiteral("J.P."));
  shooter.SetFirstName(QStringLiteral("Jan"));
  shooter.SetMiddleName(QStringLiteral("van der"));
  shooter.SetLastName(QStringLiteral("Berg"));
  shooter.SetCity(QStringLiteral("Ede"));
  shooter.SetCountryID(QStringLiteral("NL"));
  shooter.SetSex(QStringLiteral("M"));
  shooter.SetBirthDate(EncodeDate(1984, 2, 29));
  shooter.SetBankAccount(QStringLiteral("123456789"));
  shooter.SetIBAN(QStringLiteral("NL91ABNA0417164300"));
  shooter.SetBIC(QStringLiteral("ABNANL2A"));
  shooter.SetCreated(EncodeDate(2000, 1, 1));
  shooter.SetModified(EncodeDate(2000, 1, 1));
  const TDateTime before = Now();
  ASSERT_TRUE(FDb.Store(shooter));
  const TDateTime after = Now();
  EXPECT_GT(shooter.GetShooterID(), 0);
  // Both stamps are set again by the first store.
  EXPECT_GE(shooter.GetCreated(), before);
  EXPECT_LE(shooter.GetCreated(), after);
  EXPECT_GE(shooter.GetModified(), before);

  TShooterBO loaded;
  loaded.SetShooterID(shooter.GetShooterID());
  ASSERT_TRUE(FDb.Load(loaded));
  EXPECT_EQ(loaded.GetMiddleName(), QStringLiteral("van der"));
  EXPECT_EQ(loaded.GetBirthDate(), EncodeDate(1984, 2, 29));
  EXPECT_EQ(loaded.GetIBAN(), QStringLiteral("NL91ABNA0417164300"));
  EXPECT_EQ(loaded.GetBIC(), QStringLiteral("ABNANL2A"));
  EXPECT_EQ(loaded.GetBankAccount(), QStringLiteral("123456789"));
  EXPECT_TRUE(loaded.IsMainClubIDNull());
  EXPECT_TRUE(loaded.GetIsVisible());

  // A store without changes leaves the change stamp alone.
  const QString where = QStringLiteral(" WHERE ShooterID = %1").arg(shooter.GetShooterID());
  const QString row = QStringLiteral(" FROM Shooters") + where;
  FDb.Exec(QStringLiteral("UPDATE Shooters SET Modified = '2001-01-01 00:00:00'") + where);
  ASSERT_TRUE(FDb.Load(loaded));
  ASSERT_TRUE(FDb.Store(loaded));
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT EXTRACT(YEAR FROM Modified)") + row).toInt(), 2001);
  loaded.ClearBirthDate();
  ASSERT_TRUE(FDb.Store(loaded));
  EXPECT_GT(FDb.Value(QStringLiteral("SELECT EXTRACT(YEAR FROM Modified)") + row).toInt(), 2001);
  EXPECT_TRUE(FDb.IsNull(QStringLiteral("SELECT Birthdate") + row));
}

TEST_F(ShootersDatabase, ALicenceNumberOfOneTypeBelongsToOneShooter)
{
  const int first = NewShooter(QStringLiteral("Jansen"));
  const int second = NewShooter(QStringLiteral("Pietersen"));
  const struct
  {
    const char *license;
    const char *type;
    int shooter;
  } licences[] = {{"1001", "KNSA", first}, {"1001", "DSB", second}, {"A-77", "KNSA", first}};
  for (const auto &l : licences)
  {
    TShooterLicenseBO licence;
    licence.SetLicense(QString::fromLatin1(l.license));
    licence.SetLicenseType(QString::fromLatin1(l.type));
    licence.SetShooterID(l.shooter);
    ASSERT_TRUE(FDb.Store(licence)) << l.license << " " << l.type;
  }
  TShooterLicenseBO taken;
  taken.SetLicense(QStringLiteral("1001"));
  taken.SetLicenseType(QStringLiteral("KNSA"));
  taken.SetShooterID(second);
  EXPECT_THROW(FDb.Store(taken), EFwSQLStoreException);

  TShooterLicenseBO loaded;
  loaded.SetLicense(QStringLiteral("1001"));
  loaded.SetLicenseType(QStringLiteral("DSB"));
  ASSERT_TRUE(FDb.Load(loaded));
  EXPECT_EQ(loaded.GetShooterID(), second);
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT COUNT(*) FROM ShooterLicenses WHERE ShooterID = %1").arg(first))
                .toInt(),
            2);
}

TEST_F(ShootersDatabase, ClassificationLinesLoadByLicenceAndTypeAndSortByCodes)
{
  AddClassification("5001", "KNSA", "LG-10-S", "HE", "A");
  AddClassification("5001", "KNSA", "KKG-50-VGL", "HE", "B");
  AddClassification("5001", "KNSA", "LG-10-L", "VE", "H");
  AddClassification("5001", "DSB", "1.10", "1.10.10", "-");
  AddClassification("6002", "KNSA", "LG-10-S", "DA", "H");

  TShooterLicenseClassBO line;
  line.SetLicense(QStringLiteral("5001"));
  line.SetLicenseType(QStringLiteral("KNSA"));
  line.SetDisciplineCode(QStringLiteral("LG-10-S"));
  line.SetCategoryCode(QStringLiteral("HE"));
  ASSERT_TRUE(FDb.Load(line));
  EXPECT_EQ(line.GetDescription(), QString());
  EXPECT_TRUE(line.IsHandicapScoreNull());
  line.SetHandicapScore(12.5);
  ASSERT_TRUE(FDb.Store(line));
  ASSERT_TRUE(FDb.Load(line));
  EXPECT_DOUBLE_EQ(line.GetHandicapScore(), 12.5);
  line.ClearHandicapScore();
  ASSERT_TRUE(FDb.Store(line));
  EXPECT_TRUE(
      FDb.IsNull(QStringLiteral("SELECT HandicapScore FROM ShooterLicenseClasses WHERE License = '5001' "
                                "AND DisciplineCode = 'LG-10-S'")));

  const struct
  {
    const char *license;
    const char *type;
    int count;
  } cases[] = {{"5001", "KNSA", 3}, {"5001", "", 4}, {"", "KNSA", 4}, {"", "", 5}, {"7003", "KNSA", 0}};
  for (const auto &c : cases)
  {
    TShooterLicenseClassesBO classes;
    classes.SetLicense(QString::fromLatin1(c.license));
    classes.SetLicenseType(QString::fromLatin1(c.type));
    ASSERT_TRUE(FDb.Load(classes));
    EXPECT_EQ(classes.GetCount(), c.count) << c.license << "/" << c.type;
  }

  TShooterLicenseClassesBO classes;
  classes.SetLicense(QStringLiteral("5001"));
  classes.SetLicenseType(QStringLiteral("KNSA"));
  ASSERT_TRUE(FDb.Load(classes));
  classes.SortByCodes();
  ASSERT_EQ(classes.GetCount(), 3);
  EXPECT_EQ(classes.GetItem(0)->GetDisciplineCode(), QStringLiteral("KKG-50-VGL"));
  EXPECT_EQ(classes.GetItem(1)->GetDisciplineCode(), QStringLiteral("LG-10-L"));
  EXPECT_EQ(classes.GetItem(2)->GetDisciplineCode(), QStringLiteral("LG-10-S"));
  EXPECT_EQ(classes.GetItem(2)->GetClassCode().trimmed(), QStringLiteral("A"));

  // A licence type takes its classification lines with it.
  FDb.Exec(QStringLiteral("DELETE FROM LicenseTypes WHERE LicenseType = 'DSB'"));
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT COUNT(*) FROM ShooterLicenseClasses")).toInt(), 4);
}

TEST_F(ShootersDatabase, AJpegPassPhotoComesBackAsTheSameJpeg)
{
  const int shooter = NewShooter(QStringLiteral("Foto"));
  const std::unique_ptr<TPhotoGraphic> jpeg =
      TPhotoGraphic::FromImage(PassPhoto(), TPhotoGraphicFormat::Jpeg);
  ASSERT_NE(jpeg, nullptr);
  ASSERT_TRUE(jpeg->GetData().startsWith("\xFF\xD8"));

  TShooterPhotoBO photo;
  photo.SetShooterID(shooter);
  photo.SetPhotoType(sptPassPhoto);
  photo.SetPhotoGraphic(jpeg.get());
  ASSERT_TRUE(FDb.Store(photo));
  const QString where = QStringLiteral(" WHERE ShooterID = %1 AND ShooterPhotoType = 1").arg(shooter);
  const QString row = QStringLiteral(" FROM ShooterPhotos") + where;
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT PhotoContentType") + row).toString(), QStringLiteral("JPG"));
  EXPECT_FALSE(FDb.IsNull(QStringLiteral("SELECT Created") + row));
  EXPECT_FALSE(FDb.IsNull(QStringLiteral("SELECT Modified") + row));

  TShooterPhotoBO loaded;
  loaded.SetShooterID(shooter);
  loaded.SetPhotoType(sptPassPhoto);
  ASSERT_TRUE(FDb.Load(loaded));
  ASSERT_FALSE(loaded.IsPhotoNull());
  std::unique_ptr<TPhotoGraphic> back = loaded.GetPhotoGraphic();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetFormat(), TPhotoGraphicFormat::Jpeg);
  EXPECT_EQ(back->GetData(), jpeg->GetData());
  const QImage image = back->ToImage();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), PassPhoto().size());

  // A content type in other letters is read all the same.
  FDb.Exec(QStringLiteral("UPDATE ShooterPhotos SET PhotoContentType = 'jpg'") + where);
  ASSERT_TRUE(FDb.Load(loaded));
  back = loaded.GetPhotoGraphic();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetFormat(), TPhotoGraphicFormat::Jpeg);

  // No picture clears the photo.
  loaded.SetPhotoGraphic(nullptr);
  EXPECT_TRUE(loaded.IsPhotoNull());
  ASSERT_TRUE(FDb.Store(loaded));
  EXPECT_TRUE(FDb.IsNull(QStringLiteral("SELECT Photo") + row));
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT PhotoContentType") + row).toString(), QStringLiteral("NONE"));
  ASSERT_TRUE(FDb.Load(loaded));
  EXPECT_EQ(loaded.GetPhotoGraphic(), nullptr);
}

TEST_F(ShootersDatabase, WeaponsAndPhotosGoWithTheirShooter)
{
  const int shooter = NewShooter(QStringLiteral("Wapen"));
  TShooterWeaponBO weapon;
  EXPECT_TRUE(weapon.FieldByName(u"ShooterID").IsNull());
  EXPECT_TRUE(weapon.FieldByName(u"DisciplineID").IsNull());
  EXPECT_EQ(weapon.GetSerieNumber(), QString());
  weapon.SetShooterID(shooter);
  weapon.SetDisciplineID(2);
  weapon.SetManufacturer(QStringLiteral("Walther"));
  weapon.SetModel(QStringLiteral("LG400"));
  weapon.SetSerieNumber(QStringLiteral("SN-0042"));
  ASSERT_TRUE(FDb.Store(weapon));
  EXPECT_GT(weapon.GetShooterWeaponID(), 0);

  TShooterWeaponBO loaded;
  loaded.SetShooterWeaponID(weapon.GetShooterWeaponID());
  ASSERT_TRUE(FDb.Load(loaded));
  EXPECT_EQ(loaded.GetShooterID(), shooter);
  EXPECT_EQ(loaded.GetDisciplineID(), 2);
  EXPECT_EQ(loaded.GetModel(), QStringLiteral("LG400"));
  EXPECT_EQ(loaded.GetSerieNumber(), QStringLiteral("SN-0042"));

  const std::unique_ptr<TPhotoGraphic> bitmap =
      TPhotoGraphic::FromImage(PassPhoto(), TPhotoGraphicFormat::Bitmap);
  ASSERT_NE(bitmap, nullptr);
  TShooterPhotoBO photo;
  photo.SetShooterID(shooter);
  photo.SetPhotoType(sptPassPhoto);
  photo.SetPhotoGraphic(bitmap.get());
  ASSERT_TRUE(FDb.Store(photo));

  FDb.Exec(QStringLiteral("DELETE FROM Shooters WHERE ShooterID = %1").arg(shooter));
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT COUNT(*) FROM ShooterWeapons WHERE ShooterID = %1").arg(shooter))
                .toInt(),
            0);
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT COUNT(*) FROM ShooterPhotos WHERE ShooterID = %1").arg(shooter))
                .toInt(),
            0);
}

} // namespace

} // namespace shooters_test
