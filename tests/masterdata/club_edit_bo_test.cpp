// A club with its licences stored and loaded as one object: a new club gives
// its key to its licences, a changed number moves the key column, a licence
// marked deleted goes.

#include <gtest/gtest.h>

#include "masterdata/club_edit_bo.h"
#include "model/club_license_bo.h"
#include "support/test_database.h"

namespace club_edit_bo_test
{

namespace
{
class ClubEditBOTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(Database.IsOpen()); }

  QStringList Licenses()
  {
    QStringList rows;
    for (const QVariant &row : Database.Column(QStringLiteral(
             "SELECT TRIM(LicenseType) || ':' || ClubLicense || ':' || ClubID FROM ClubLicenses ORDER BY 1")))
      rows << row.toString();
    return rows;
  }

  TTestDatabase Database;
};
} // namespace

TEST_F(ClubEditBOTest, LicencesFollowTheClub)
{
  TClubEditBO club;
  club.SetClubName(QStringLiteral("SV De Roos"));
  TClubLicenseBO *knsa = club.AddClubLicense();
  knsa->SetLicenseType(QStringLiteral("KNSA"));
  knsa->SetClubLicense(QStringLiteral("123"));
  TClubLicenseBO *nkb = club.AddClubLicense();
  nkb->SetLicenseType(QStringLiteral("NKB"));
  nkb->SetClubLicense(QStringLiteral("9"));
  ASSERT_TRUE(Database.Store(club));
  const int id = club.GetClubID();
  ASSERT_GT(id, 0);
  EXPECT_EQ(Licenses(),
            (QStringList{QStringLiteral("KNSA:123:%1").arg(id), QStringLiteral("NKB:9:%1").arg(id)}));

  TClubEditBO loaded;
  loaded.SetClubID(id);
  ASSERT_TRUE(Database.Load(loaded));
  ASSERT_EQ(loaded.GetClubLicenseCount(), 2);
  for (int i = 0; i < loaded.GetClubLicenseCount(); ++i)
  {
    TClubLicenseBO *license = loaded.GetClubLicense(i);
    if (license->GetLicenseType().trimmed() == QLatin1String("KNSA"))
      license->SetClubLicense(QStringLiteral("124"));
    else
      license->MarkDeleted();
  }
  ASSERT_TRUE(Database.Store(loaded));
  EXPECT_EQ(Licenses(), QStringList{QStringLiteral("KNSA:124:%1").arg(id)});
  EXPECT_EQ(loaded.GetClubLicenseCount(), 1);
}

} // namespace club_edit_bo_test
