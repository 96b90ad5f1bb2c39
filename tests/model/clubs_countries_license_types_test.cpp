// Countries, clubs, club licences and licence types: the rules of the
// business objects and their rows against a real database.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/sql_store_exception.h"
#include "model/club_bo.h"
#include "model/club_license_bo.h"
#include "model/country_bo.h"
#include "model/license_type_bo.h"
#include "model/license_types.h"
#include "vn_database_fixture.h"

namespace clubs_countries_license_types_test
{

namespace
{

TEST(ClubBO, NewClubIsVisibleWithAnEmptyNameAndStampedNow)
{
  const TDateTime before = Now();
  TClubBO club;
  const TDateTime after = Now();
  EXPECT_TRUE(club.IsNew());
  EXPECT_FALSE(club.FieldByName(u"ClubName").IsNull());
  EXPECT_EQ(club.GetClubName(), QString());
  EXPECT_TRUE(club.GetIsVisible());
  EXPECT_GE(club.GetCreated(), before);
  EXPECT_LE(club.GetCreated(), after);
  EXPECT_GE(club.GetModified(), before);
  EXPECT_LE(club.GetModified(), after);
  EXPECT_TRUE(club.FieldByName(u"ClubID").IsNull());
  EXPECT_TRUE(club.FieldByName(u"ClubCity").IsNull());
}

TEST(ClubBO, DisplayNameAddsTheCityOnlyWhenThereIsOne)
{
  TClubBO club;
  club.SetClubName(QStringLiteral("SV De Roos"));
  EXPECT_EQ(club.GetDisplayName(), QStringLiteral("SV De Roos"));
  club.SetClubCity(QStringLiteral(""));
  EXPECT_EQ(club.GetDisplayName(), QStringLiteral("SV De Roos"));
  club.SetClubCity(QStringLiteral("Utrecht"));
  EXPECT_EQ(club.GetDisplayName(), QStringLiteral("SV De Roos - Utrecht"));
}

TEST(CountryBO, CountryWithoutNumberReadsZero)
{
  TCountryBO country;
  EXPECT_TRUE(country.IsCountryNumberNull());
  EXPECT_EQ(country.GetCountryNumber(), 0);
  country.SetCountryNumber(528);
  EXPECT_FALSE(country.IsCountryNumberNull());
  EXPECT_EQ(country.GetCountryNumber(), 528);
  country.ClearCountryNumber();
  EXPECT_TRUE(country.IsCountryNumberNull());
  EXPECT_EQ(country.GetCountryNumber(), 0);
  EXPECT_EQ(country.GetTriggers().GetCount(), 0);
}

TEST(LicenseTypeBO, NewTypeIsVisibleAndHasNoTrigger)
{
  TLicenseTypeBO type;
  EXPECT_TRUE(type.GetIsVisible());
  EXPECT_FALSE(type.GetSystem());
  EXPECT_EQ(type.GetTriggers().GetCount(), 0);
}

TEST(LicenseTypesBO, VisibleCountSkipsHiddenTypes)
{
  TLicenseTypesBO types;
  EXPECT_EQ(types.GetCount(), 0);
  EXPECT_EQ(types.GetVisibleCount(), 0);
  EXPECT_EQ(types.GetParent(), nullptr);

  types.AddAs<TLicenseTypeBO>()->SetLicenseType(QStringLiteral("KNSA"));
  TLicenseTypeBO *hidden = types.AddAs<TLicenseTypeBO>();
  hidden->SetLicenseType(QStringLiteral("OLD"));
  hidden->SetIsVisible(false);
  types.AddAs<TLicenseTypeBO>()->SetLicenseType(QStringLiteral("DSB"));
  EXPECT_EQ(types.GetCount(), 3);
  EXPECT_EQ(types.GetVisibleCount(), 2);
  EXPECT_EQ(types.GetItem(1), hidden);
}

class MasterTables : public VnDatabaseTest
{
protected:
  int NewClub(const QString &name)
  {
    TClubBO club;
    club.SetClubName(name);
    EXPECT_TRUE(Store(club));
    return club.GetClubID();
  }
};

TEST_F(MasterTables, NewClubGetsAGeneratedKeyAndIsStoredWithItsDefaults)
{
  Exec(QStringLiteral("SET GENERATOR GEN_CLUBID TO 70"));
  TClubBO club;
  club.SetClubCity(QStringLiteral("Zwolle"));
  ASSERT_TRUE(Store(club));
  EXPECT_EQ(club.GetClubID(), 71);
  EXPECT_TRUE(club.IsExisting());

  TClubBO loaded;
  loaded.SetClubID(71);
  ASSERT_TRUE(Load(loaded));
  EXPECT_EQ(loaded.GetClubName(), QString());
  EXPECT_EQ(loaded.GetClubCity(), QStringLiteral("Zwolle"));
  EXPECT_TRUE(loaded.GetIsVisible());
  EXPECT_EQ(Value(QStringLiteral("SELECT IsVisible FROM Clubs WHERE ClubID = 71")).toInt(), 1);
  EXPECT_FALSE(IsNull(QStringLiteral("SELECT Created FROM Clubs WHERE ClubID = 71")));
  EXPECT_FALSE(IsNull(QStringLiteral("SELECT Modified FROM Clubs WHERE ClubID = 71")));
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT ClubAddress FROM Clubs WHERE ClubID = 71")));
}

// The change stamp moves only when something changed; the creation stamp
// never moves once the club exists.
TEST_F(MasterTables, StoredClubKeepsItsStampsUntilItChanges)
{
  const int id = NewClub(QStringLiteral("SV Willem Tell"));
  Exec(QStringLiteral("UPDATE Clubs SET Created = '2001-02-03 04:05:06', Modified = '2002-03-04 05:06:07' "
                      "WHERE ClubID = %1")
           .arg(id));
  const TDateTime created = EncodeDateTime(2001, 2, 3, 4, 5, 6, 0);
  const TDateTime modified = EncodeDateTime(2002, 3, 4, 5, 6, 7, 0);

  TClubBO club;
  club.SetClubID(id);
  ASSERT_TRUE(Load(club));
  ASSERT_TRUE(Store(club));
  TClubBO again;
  again.SetClubID(id);
  ASSERT_TRUE(Load(again));
  EXPECT_DOUBLE_EQ(again.GetCreated(), created);
  EXPECT_DOUBLE_EQ(again.GetModified(), modified);

  const TDateTime before = Now();
  again.SetClubPhone(QStringLiteral("038-1234567"));
  ASSERT_TRUE(Store(again));
  TClubBO changed;
  changed.SetClubID(id);
  ASSERT_TRUE(Load(changed));
  EXPECT_DOUBLE_EQ(changed.GetCreated(), created);
  // The database keeps milliseconds as tenths of them.
  EXPECT_GE(changed.GetModified(), before - 1.0 / 86400.0);
  EXPECT_EQ(changed.GetClubPhone(), QStringLiteral("038-1234567"));
}

TEST_F(MasterTables, CountryRoundTripKeepsANullNumber)
{
  TCountryBO netherlands;
  netherlands.SetCountryID(QStringLiteral("NL"));
  netherlands.SetCountryName(QStringLiteral("Nederland"));
  netherlands.SetAlpha3(QStringLiteral("NLD"));
  netherlands.SetCountryNumber(528);
  netherlands.SetPhonePrefix(QStringLiteral("+31"));
  ASSERT_TRUE(Store(netherlands));
  TCountryBO unknown;
  unknown.SetCountryID(QStringLiteral("XK"));
  unknown.SetCountryName(QStringLiteral("Kosovo"));
  ASSERT_TRUE(Store(unknown));
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT CountryNumber FROM Countries WHERE CountryID = 'XK'")));

  TCountryBO loaded;
  loaded.SetCountryID(QStringLiteral("XK"));
  ASSERT_TRUE(Load(loaded));
  EXPECT_TRUE(loaded.IsCountryNumberNull());
  EXPECT_EQ(loaded.GetCountryNumber(), 0);
  EXPECT_EQ(loaded.GetCountryName(), QStringLiteral("Kosovo"));

  loaded.SetCountryID(QStringLiteral("NL"));
  ASSERT_TRUE(Load(loaded));
  EXPECT_FALSE(loaded.IsCountryNumberNull());
  EXPECT_EQ(loaded.GetCountryNumber(), 528);
  EXPECT_EQ(loaded.GetAlpha3(), QStringLiteral("NLD"));
  EXPECT_EQ(loaded.GetPhonePrefix(), QStringLiteral("+31"));

  loaded.ClearCountryNumber();
  ASSERT_TRUE(Store(loaded));
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT CountryNumber FROM Countries WHERE CountryID = 'NL'")));
}

// One licence number of one licence type belongs to one club; the same
// number may exist under another type.
TEST_F(MasterTables, ClubLicenceKeyIsTheNumberWithItsType)
{
  const int first = NewClub(QStringLiteral("SV Diana"));
  const int second = NewClub(QStringLiteral("SV Hubertus"));
  // KNSA and DSB are built-in licence types.

  TClubLicenseBO knsa;
  knsa.SetClubLicense(QStringLiteral("12345"));
  knsa.SetLicenseType(QStringLiteral("KNSA"));
  knsa.SetClubID(first);
  ASSERT_TRUE(Store(knsa));

  TClubLicenseBO dsb;
  dsb.SetClubLicense(QStringLiteral("12345"));
  dsb.SetLicenseType(QStringLiteral("DSB"));
  dsb.SetClubID(second);
  ASSERT_TRUE(Store(dsb));

  TClubLicenseBO duplicate;
  duplicate.SetClubLicense(QStringLiteral("12345"));
  duplicate.SetLicenseType(QStringLiteral("KNSA"));
  duplicate.SetClubID(second);
  EXPECT_THROW(Store(duplicate), EFwSQLStoreException);
  EXPECT_TRUE(duplicate.IsNew());

  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ClubLicenses WHERE ClubLicense = '12345'")).toInt(),
            2);
  TClubLicenseBO loaded;
  loaded.SetClubLicense(QStringLiteral("12345"));
  loaded.SetLicenseType(QStringLiteral("DSB"));
  ASSERT_TRUE(Load(loaded));
  EXPECT_EQ(loaded.GetClubID(), second);
}

// Hidden licence types are loaded with the others but not counted; a type
// keeps its prefix, description and system flag.
TEST_F(MasterTables, LicenseTypesLoadEveryTypeAndCountTheVisibleOnes)
{
  TLicenseTypesBO before;
  ASSERT_TRUE(Load(before));
  const int count = before.GetCount();
  const int visible = before.GetVisibleCount();

  TLicenseTypeBO federation;
  federation.SetLicenseType(QStringLiteral("FED"));
  federation.SetDescription(QStringLiteral("Federatie"));
  federation.SetLicensePrefix(QStringLiteral("F-"));
  federation.SetSystem(true);
  ASSERT_TRUE(Store(federation));
  TLicenseTypeBO hidden;
  hidden.SetLicenseType(QStringLiteral("OUD"));
  hidden.SetIsVisible(false);
  ASSERT_TRUE(Store(hidden));
  EXPECT_EQ(Value(QStringLiteral("SELECT IsVisible FROM LicenseTypes WHERE LicenseType = 'OUD'")).toInt(), 0);

  TLicenseTypesBO types;
  ASSERT_TRUE(Load(types));
  EXPECT_EQ(types.GetCount(), count + 2);
  EXPECT_EQ(types.GetVisibleCount(), visible + 1);
  bool found = false;
  for (int i = 0; i < types.GetCount(); ++i)
  {
    const TLicenseTypeBO *type = types.GetItem(i);
    if (type->GetLicenseType().trimmed() != QStringLiteral("FED"))
      continue;
    found = true;
    EXPECT_EQ(type->GetDescription(), QStringLiteral("Federatie"));
    EXPECT_EQ(type->GetLicensePrefix(), QStringLiteral("F-"));
    EXPECT_TRUE(type->GetSystem());
    EXPECT_TRUE(type->GetIsVisible());
    EXPECT_TRUE(type->IsExisting());
  }
  EXPECT_TRUE(found);
}

} // namespace

} // namespace clubs_countries_license_types_test
