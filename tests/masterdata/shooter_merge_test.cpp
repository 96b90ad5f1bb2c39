// Merging duplicate shooters into a base in one transaction: what the base
// takes over, what goes with the duplicates, and a failure that leaves
// every row as it was.

#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "masterdata/shooter_merge.h"
#include "support/test_database.h"

namespace shooter_merge_test
{

namespace
{
// A database refusal in the middle of a merge.
void RefuseDeleteOfShooter(TTestDatabase &database, int shooterID)
{
  // The trigger raises the database exception before the given shooter's row is deleted. The merge
  // therefore fails partway, inside its own transaction.
  database.Exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'Refused'"));
  database.Exec(QStringLiteral("CREATE TRIGGER T_REFUSE_DELETE FOR Shooters BEFORE DELETE AS BEGIN IF "
                               "(OLD.ShooterID = %1) THEN EXCEPTION E_REFUSED; END")
                    .arg(shooterID));
}

class ShooterMergeTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Database.IsOpen());
    // Shooter 1 is the base with KNSA licence 100. Shooter 2 holds KNSA 200 (a type the base
    // already has), NKB 201, a blank DSB number, weapon 51, participation 1 with that weapon and a
    // GIF photo. Shooter 3 holds NKB 301, participation 2, contact 1 and a BMP photo.
    for (const char *sql : {
             "INSERT INTO Competitions (CompetitionID, CompetitionType, Title) VALUES (1, 4, 'Open')",
             "INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, MinScore, MaxScore) VALUES "
             "(9001, "
             "'LG', 'Lucht', 0, 10)",
             "INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, DisciplineID) "
             "VALUES "
             "(11, 1, 9001)",
             "INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, DisciplineID) "
             "VALUES "
             "(12, 1, 9001)",
             "INSERT INTO Shooters (ShooterID, LastName) VALUES (1, 'Basis')",
             "INSERT INTO Shooters (ShooterID, LastName) VALUES (2, 'Dubbel')",
             "INSERT INTO Shooters (ShooterID, LastName) VALUES (3, 'Derde')",
             "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('100', 'KNSA', 1)",
             "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('200', 'KNSA', 2)",
             "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('201', 'NKB', 2)",
             "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES (' ', 'DSB', 2)",
             "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('301', 'NKB', 3)",
             "INSERT INTO ShooterWeapons (ShooterWeaponID, ShooterID, DisciplineID, Manufacturer, Model, "
             "SerieNumber) VALUES (51, 2, 9001, 'Walther', 'LG400', 'S1')",
             "INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, CompetitionDisciplineID, "
             "ShooterWeaponID) VALUES (1, 1, 2, 11, 51)",
             "INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, CompetitionDisciplineID) "
             "VALUES (2, 1, 3, 12)",
             "INSERT INTO ContactGroups (ContactGroupID, CompetitionID, Description, ParticipantsGroup, "
             "Created, Modified) VALUES (1, 1, 'Jury', 0, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)",
             "INSERT INTO Contacts (ContactID, CompetitionID, ShooterID, ContactGroupID, ContactFunction, "
             "Created, Modified) VALUES (1, 1, 3, 1, 'Jury', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)",
             "INSERT INTO ShooterPhotos (ShooterID, ShooterPhotoType, PhotoContentType, Created, Modified) "
             "VALUES (2, 1, 'GIF', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)",
             "INSERT INTO ShooterPhotos (ShooterID, ShooterPhotoType, PhotoContentType, Created, Modified) "
             "VALUES (3, 1, 'BMP', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)",
         })
      Database.Exec(QLatin1String(sql));
  }

  QStringList Rows(const char *sql)
  {
    QStringList rows;
    // Reads the first column of the query and turns each value into text.
    for (const QVariant &row : Database.Column(QLatin1String(sql)))
      rows << row.toString();
    return rows;
  }

  // Every row the merge may touch, as one text per table.
  QStringList State()
  {
    // Each table becomes one comma-joined string. Most queries sort so the comparison does not
    // depend on scan order; weapons and contacts hold one row each. COALESCE shows a participation
    // without a weapon as 0.
    return {Rows("SELECT ShooterID FROM Shooters ORDER BY 1").join(QLatin1Char(',')),
            Rows("SELECT TRIM(LicenseType) || ':' || License || ':' || ShooterID FROM ShooterLicenses ORDER "
                 "BY 1")
                .join(QLatin1Char(',')),
            Rows("SELECT ParticipantID || ':' || ShooterID || ':' || COALESCE(ShooterWeaponID, 0) FROM "
                 "Participants ORDER BY 1")
                .join(QLatin1Char(',')),
            Rows("SELECT ShooterWeaponID || ':' || ShooterID FROM ShooterWeapons").join(QLatin1Char(',')),
            Rows("SELECT ContactID || ':' || ShooterID FROM Contacts").join(QLatin1Char(',')),
            Rows("SELECT ShooterID || ':' || PhotoContentType FROM ShooterPhotos ORDER BY 1")
                .join(QLatin1Char(','))};
  }

  void Merge(int base, std::initializer_list<int> ids)
  {
    TShooterMergeList list;
    for (const int id : ids)
      list.Add(id);
    // The whole StoreShooterMerge runs in one Action, so its changes share a single transaction.
    // The failure test relies on this.
    Database.Action([&](TFwCustomSQLTransaction &t) { StoreShooterMerge(t, base, list); });
  }

  TTestDatabase Database;
};
} // namespace

TEST(ShooterMergeListTest, KeepsOrderAndOneEntryPerShooter)
{
  TShooterMergeList list;
  // After the adds the list holds 5, 2 and 7: the second 5 is skipped, and the count of 2 after
  // removing 2 shows that 0 and -3 are not kept. Removing 99, which is absent, changes nothing.
  for (const int id : {5, 0, -3, 2, 5, 7})
    list.Add(id);
  list.Remove(2);
  list.Remove(99);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetShooterID(0), 5);
  EXPECT_EQ(list.GetShooterID(1), 7);
  // An index past the end gives -1 instead of failing.
  EXPECT_EQ(list.GetShooterID(2), -1);
}

// Licences of types the base lacks move (the first duplicate wins), blank
// numbers and types the base holds go; participations keep their weapon,
// contacts and weapons change owner, the photo moves only to a base without
// one.
TEST_F(ShooterMergeTest, BaseTakesOverWhatTheDuplicatesHeld)
{
  // The base is in the list as well and is left in place. KNSA 200 goes because the base holds
  // KNSA, NKB 201 moves as the first NKB, NKB 301 and the blank number go. Both participations
  // point to 1, and participation 1 keeps weapon 51. The GIF photo moves and the BMP photo is
  // dropped.
  Merge(1, {1, 2, 3});
  EXPECT_EQ(State(), (QStringList{QStringLiteral("1"), QStringLiteral("KNSA:100:1,NKB:201:1"),
                                  QStringLiteral("1:1:51,2:1:0"), QStringLiteral("51:1"),
                                  QStringLiteral("1:1"), QStringLiteral("1:GIF")}));
}

TEST_F(ShooterMergeTest, OnlyTheBaseChangesNothing)
{
  const QStringList before = State();
  Merge(1, {1});
  EXPECT_EQ(State(), before);
}

// The delete of the second duplicate is refused after the first one was
// merged completely: nothing of the merge stays.
TEST_F(ShooterMergeTest, FailureLeavesEveryRowAsItWas)
{
  // Shooter 2 is merged completely before deleting shooter 3 is refused. The unchanged state shows
  // that the merge of 2 was rolled back too.
  RefuseDeleteOfShooter(Database, 3);
  const QStringList before = State();
  EXPECT_THROW(Merge(1, {2, 3}), Exception);
  EXPECT_EQ(State(), before);
}

} // namespace shooter_merge_test
