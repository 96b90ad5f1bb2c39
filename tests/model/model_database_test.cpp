// The business objects against a real database: a copy of the template at
// the latest schema version, reached through the Firebird layer.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/query.h"
#include "framework/sql_store_exception.h"
#include "framework/uib_connection.h"
#include "framework/uib_transaction.h"
#include "framework/variants.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_license_type_bo.h"
#include "model/participant_bo.h"
#include "model/participants.h"
#include "model/shot_bo.h"
#include "model/sighter_shot_bo.h"
#include "model/totals_bo.h"
#include "support/test_database.h"

#include <functional>

namespace model_database_test
{

namespace
{

class ModelDatabase : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    FConnection = VinterTemplateCopyConnection();
    ASSERT_TRUE(FConnection->Open());
  }

  void TearDown() override { FConnection.reset(); }

  TFwCustomSQLConnection &ActionConnection() override { return *FConnection; }

  int NewCompetition()
  {
    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Clubkampioenschap"));
    EXPECT_TRUE(Store(competition));
    return competition.GetCompetitionID();
  }

  // A competition discipline with the columns the discipline editor always
  // fills (the business object writes no defaults of its own).
  int NewCompetitionDiscipline(int competition)
  {
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(competition);
    discipline.SetDescription(QStringLiteral("Luchtgeweer"));
    discipline.SetDescriptionDiscipline1(QStringLiteral(""));
    discipline.SetDescriptionDiscipline2(QStringLiteral(""));
    discipline.SetDescriptionDiscipline3(QStringLiteral(""));
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(tbmSeriesCounts);
    EXPECT_TRUE(Store(discipline));
    return discipline.GetCompetitionDisciplineID();
  }

  int NewShooter()
  {
    const int id = ++FShooters;
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (%1, 'Schutter %1')").arg(id));
    return id;
  }

  int NewParticipant(int competition, int discipline)
  {
    TParticipantBO participant;
    participant.SetCompetitionID(competition);
    participant.SetCompetitionDisciplineID(discipline);
    participant.SetShooterID(NewShooter());
    EXPECT_TRUE(Store(participant));
    return participant.GetParticipantID();
  }

  std::unique_ptr<TFwUIBConnection> FConnection;
  int FShooters = 0;
};

TEST_F(ModelDatabase, NewCompetitionIsStoredAsASimpleMatchWithNullDatesAndAGeneratedKey)
{
  Exec(QStringLiteral("SET GENERATOR GEN_COMPETITIONID TO 40"));
  TCompetitionBO competition;
  ASSERT_TRUE(Store(competition));
  EXPECT_EQ(competition.GetCompetitionID(), 41);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT CompetitionType FROM Competitions WHERE CompetitionID = 41")).toInt(), 4);
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT BeginDate FROM Competitions WHERE CompetitionID = 41")));
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT EndDate FROM Competitions WHERE CompetitionID = 41")));

  TCompetitionBO loaded;
  loaded.SetCompetitionType(ctOpenMatch);
  loaded.SetBeginDate(EncodeDate(2008, 5, 10));
  loaded.SetCompetitionID(41);
  ASSERT_TRUE(Load(loaded));
  EXPECT_EQ(loaded.GetCompetitionType(), ctSimpleMatch);
  EXPECT_TRUE(loaded.IsBeginDateNull());
  EXPECT_TRUE(loaded.IsEndDateNull());

  // Key 0 also takes the generator; a positive key is kept.
  TCompetitionBO zero;
  zero.SetCompetitionID(0);
  ASSERT_TRUE(Store(zero));
  EXPECT_EQ(zero.GetCompetitionID(), 42);
  TCompetitionBO chosen;
  chosen.SetCompetitionID(7);
  chosen.SetCompetitionType(ctTeamMatch);
  chosen.SetBeginDate(EncodeDate(2008, 5, 10));
  ASSERT_TRUE(Store(chosen));
  EXPECT_EQ(chosen.GetCompetitionID(), 7);
  EXPECT_EQ(Value(QStringLiteral("SELECT CompetitionType FROM Competitions WHERE CompetitionID = 7")).toInt(),
            5);
  EXPECT_EQ(Value(QStringLiteral("SELECT GEN_ID(GEN_COMPETITIONID, 0) FROM RDB$DATABASE")).toInt(), 42);
}

TEST_F(ModelDatabase, CategoryAndClassDefaultsAreStoredAndReadBack)
{
  const int discipline = NewCompetitionDiscipline(NewCompetition());
  TCategoryBO category;
  category.SetCompetitionDisciplineID(discipline);
  ASSERT_TRUE(Store(category));
  const int categoryID = category.GetCategoryID();
  EXPECT_GT(categoryID, 0);

  const QString row = QStringLiteral(" FROM Categories WHERE CategoryID = %1").arg(categoryID);
  EXPECT_EQ(Value(QStringLiteral("SELECT Sex") + row).toString(), QStringLiteral("B"));
  EXPECT_EQ(Value(QStringLiteral("SELECT AgeMeasuredOnYear") + row).toInt(), 1);
  EXPECT_EQ(Value(QStringLiteral("SELECT PersonalShots") + row).toInt(), 40);
  EXPECT_EQ(Value(QStringLiteral("SELECT TeamShots") + row).toInt(), 40);
  EXPECT_EQ(Value(QStringLiteral("SELECT SerieSize") + row).toInt(), 10);
  EXPECT_EQ(Value(QStringLiteral("SELECT ShootersInTeam") + row).toInt(), 3);
  EXPECT_EQ(Value(QStringLiteral("SELECT MaxShootersInTeam") + row).toInt(), 3);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT PersonalTenth + TeamTenth + UnlimitedSerieTenth + ChampionshipTenth") +
            row)
          .toInt(),
      0);
  EXPECT_EQ(Value(QStringLiteral("SELECT ExcludeWorstShots") + row).toInt(), 0);
  EXPECT_EQ(Value(QStringLiteral("SELECT Description") + row).toString(), QString());
  for (const char *column : {"MinimumAge", "MaximumAge", "CategoryCode", "PersonalPrice", "TeamPrice",
                             "UnlimitedSeriePrice", "ChampionshipPrice"})
    EXPECT_TRUE(IsNull(QStringLiteral("SELECT ") + QLatin1String(column) + row)) << column;

  TCategoryBO loaded;
  loaded.SetCategoryID(categoryID);
  ASSERT_TRUE(Load(loaded));
  EXPECT_EQ(loaded.GetSexType(), cstBoth);
  EXPECT_EQ(loaded.GetAgeMeasureType(), amtYear);
  EXPECT_TRUE(loaded.IsMinimumAgeNull());
  EXPECT_TRUE(loaded.IsMaximumAgeNull());
  loaded.SetSexKind(cstWoman);
  loaded.SetAgeMeasureType(amtKNSA);
  loaded.SetMinimumAge(0);
  ASSERT_TRUE(Store(loaded));
  EXPECT_EQ(Value(QStringLiteral("SELECT Sex") + row).toString(), QStringLiteral("F"));
  EXPECT_EQ(Value(QStringLiteral("SELECT AgeMeasuredOnYear") + row).toInt(), 0);
  EXPECT_EQ(Value(QStringLiteral("SELECT MinimumAge") + row).toInt(), 0);

  TClassesBO cls;
  cls.SetCategoryID(categoryID);
  cls.SetDescription(QStringLiteral("-"));
  ASSERT_TRUE(Store(cls));
  TClassesBO loadedClass;
  loadedClass.SetPerformanceThreshold(1);
  loadedClass.SetClassID(cls.GetClassID());
  ASSERT_TRUE(Load(loadedClass));
  EXPECT_EQ(loadedClass.GetShotsOnVisual(), 1);
  EXPECT_EQ(loadedClass.GetPerformanceThreshold(), 999);
  EXPECT_EQ(loadedClass.GetPersonalWinners(), 3);
  EXPECT_EQ(loadedClass.GetTeamWinners(), 3);
  EXPECT_EQ(loadedClass.GetUnlimitedSerieWinners(), 3);
  EXPECT_EQ(loadedClass.GetChampionshipWinners(), 3);
  EXPECT_EQ(loadedClass.GetDivisorWinners(), 3);
  EXPECT_TRUE(loadedClass.ReachesPerformanceThreshold(999));
  EXPECT_FALSE(loadedClass.ReachesPerformanceThreshold(998));
  EXPECT_EQ(loadedClass.GetDisplayDescription(), QString());
  EXPECT_TRUE(loadedClass.FieldByName(u"ClassCode").IsNull());
}

TEST_F(ModelDatabase, CompetitionDisciplineEnumerationsAndNullableColumns)
{
  const int competition = NewCompetition();
  const int id = NewCompetitionDiscipline(competition);
  TCompetitionDisciplineBO discipline;
  discipline.SetCompetitionDisciplineID(id);
  ASSERT_TRUE(Load(discipline));
  EXPECT_TRUE(discipline.IsDivisorFactorNull());
  EXPECT_TRUE(discipline.IsDivisorMaximumScoreNull());
  discipline.SetTieBreakingMethod(tbmInnerTensBackCount);
  discipline.SetDivisorFactor(1.25);
  discipline.SetDivisorMaximumScore(100);
  ASSERT_TRUE(Store(discipline));

  TCompetitionDisciplineBO loaded;
  loaded.SetCompetitionDisciplineID(id);
  ASSERT_TRUE(Load(loaded));
  EXPECT_EQ(loaded.GetTieBreakingMethod(), tbmInnerTensBackCount);
  EXPECT_DOUBLE_EQ(loaded.GetDivisorFactor(), 1.25);
  loaded.ClearDivisorFactor();
  loaded.ClearDivisorMaximumScore();
  ASSERT_TRUE(Store(loaded));
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT DivisorFactor FROM CompetitionDisciplines WHERE "
                                    "CompetitionDisciplineID = %1")
                         .arg(id)));

  // A copy: clear the key, mark it new, and the next store inserts it with a
  // new generated key.
  loaded.ClearCompetitionDisciplineID();
  loaded.MarkNew();
  ASSERT_TRUE(Store(loaded));
  EXPECT_GT(loaded.GetCompetitionDisciplineID(), id);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM CompetitionDisciplines WHERE CompetitionID = %1")
                      .arg(competition))
                .toInt(),
            2);
}

TEST_F(ModelDatabase, LicenseTypeLoadWithoutRowLeavesTheObjectNewAndUnchanged)
{
  const int competition = NewCompetition();
  TCompetitionLicenseTypeBO licenseType;
  licenseType.SetCompetitionID(competition);
  EXPECT_FALSE(Load(licenseType));
  EXPECT_TRUE(licenseType.IsNew());
  EXPECT_EQ(licenseType.GetLicenseType(), QString());

  licenseType.SetLicenseType(QStringLiteral("KNSA"));
  ASSERT_TRUE(Store(licenseType));
  EXPECT_EQ(licenseType.GetCompetitionID(), competition);

  TCompetitionLicenseTypeBO other;
  other.SetCompetitionID(competition);
  ASSERT_TRUE(Load(other));
  EXPECT_EQ(other.GetLicenseType().trimmed(), QStringLiteral("KNSA"));
  other.SetCompetitionID(competition + 1);
  EXPECT_FALSE(Load(other));
  EXPECT_TRUE(other.IsNew());
  EXPECT_EQ(other.GetLicenseType().trimmed(), QStringLiteral("KNSA"));
}

TEST_F(ModelDatabase, RegisterCodeRulesAsStored)
{
  const int competition = NewCompetition();
  const int discipline = NewCompetitionDiscipline(competition);
  struct Case
  {
    const char *code;
    QVariant registerID;
  };
  const Case cases[] = {
      {"12", 12}, {"12A", QVariant()}, {"0", QVariant()}, {"-3", QVariant()}, {"", QVariant()}};
  for (const Case &c : cases)
  {
    TParticipantBO participant;
    participant.SetCompetitionID(competition);
    participant.SetCompetitionDisciplineID(discipline);
    participant.SetShooterID(NewShooter());
    participant.SetRegisterCode(QString::fromLatin1(c.code));
    ASSERT_TRUE(Store(participant));
    const QString row =
        QStringLiteral(" FROM Participants WHERE ParticipantID = %1").arg(participant.GetParticipantID());
    EXPECT_EQ(Value(QStringLiteral("SELECT RegisterCode") + row).toString(), QString::fromLatin1(c.code))
        << c.code;
    if (c.registerID.isValid())
      EXPECT_EQ(Value(QStringLiteral("SELECT RegisterID") + row).toInt(), c.registerID.toInt()) << c.code;
    else
      EXPECT_TRUE(IsNull(QStringLiteral("SELECT RegisterID") + row)) << c.code;

    TParticipantBO loaded;
    loaded.SetParticipantID(participant.GetParticipantID());
    ASSERT_TRUE(Load(loaded));
    EXPECT_FALSE(loaded.IsRegisterNull());
  }

  TParticipantBO numbered;
  numbered.SetCompetitionID(competition);
  numbered.SetCompetitionDisciplineID(discipline);
  numbered.SetShooterID(NewShooter());
  numbered.SetRegisterID(7);
  numbered.SetPricePreference(pprNone);
  ASSERT_TRUE(Store(numbered));
  const QString row =
      QStringLiteral(" FROM Participants WHERE ParticipantID = %1").arg(numbered.GetParticipantID());
  EXPECT_EQ(Value(QStringLiteral("SELECT RegisterCode") + row).toString(), QStringLiteral("7"));
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT PersonalPricePreference") + row));
  EXPECT_EQ(Value(QStringLiteral("SELECT PersonalDivisorSeries + ExtraDivisorSeries") + row).toInt(), 0);

  numbered.ClearRegister();
  numbered.SetPricePreference(pprCup);
  ASSERT_TRUE(Store(numbered));
  TParticipantBO loaded;
  loaded.SetParticipantID(numbered.GetParticipantID());
  ASSERT_TRUE(Load(loaded));
  EXPECT_TRUE(loaded.IsRegisterNull());
  EXPECT_EQ(loaded.GetPricePreference(), pprCup);
}

TEST_F(ModelDatabase, ParticipantStampsCreatedOnceAndModifiedOnlyWhenChanged)
{
  const int competition = NewCompetition();
  const int id = NewParticipant(competition, NewCompetitionDiscipline(competition));
  const QString row = QStringLiteral(" FROM Participants WHERE ParticipantID = %1").arg(id);
  EXPECT_FALSE(IsNull(QStringLiteral("SELECT Created") + row));
  EXPECT_FALSE(IsNull(QStringLiteral("SELECT Modified") + row));

  Exec(QStringLiteral("UPDATE Participants SET Created = '2001-01-01 10:00:00', Modified = '2001-01-02 "
                      "10:00:00' WHERE ParticipantID = %1")
           .arg(id));
  TParticipantBO participant;
  participant.SetParticipantID(id);
  ASSERT_TRUE(Load(participant));
  ASSERT_TRUE(Store(participant));
  EXPECT_EQ(Value(QStringLiteral("SELECT CAST(Modified AS VARCHAR(24))") + row).toString(),
            QStringLiteral("2001-01-02 10:00:00.0000"));

  participant.SetComment(QStringLiteral("Linkshandig"));
  ASSERT_TRUE(Store(participant));
  EXPECT_EQ(Value(QStringLiteral("SELECT CAST(Created AS VARCHAR(24))") + row).toString(),
            QStringLiteral("2001-01-01 10:00:00.0000"));
  EXPECT_GT(Value(QStringLiteral("SELECT EXTRACT(YEAR FROM Modified)") + row).toInt(), 2001);
}

TEST_F(ModelDatabase, ParticipantsAreLoadedByCompetitionAndStoredWithIt)
{
  const int first = NewCompetition();
  const int second = NewCompetition();
  const int firstDiscipline = NewCompetitionDiscipline(first);
  const int secondDiscipline = NewCompetitionDiscipline(second);
  NewParticipant(first, firstDiscipline);
  NewParticipant(second, secondDiscipline);
  NewParticipant(first, firstDiscipline);

  TParticipants participants;
  ASSERT_TRUE(Load(participants));
  EXPECT_EQ(participants.GetCount(), 3);

  participants.SetCompetitionID(first);
  ASSERT_TRUE(Load(participants));
  ASSERT_EQ(participants.GetCount(), 2);
  for (int i = 0; i < participants.GetCount(); ++i)
    EXPECT_EQ(participants.GetParticipant(i)->GetCompetitionID(), first);

  TParticipantBO *added = participants.AddAs<TParticipantBO>();
  added->SetCompetitionDisciplineID(firstDiscipline);
  added->SetShooterID(NewShooter());
  participants.GetParticipant(0)->MarkDeleted();
  ASSERT_TRUE(Store(participants));
  EXPECT_EQ(added->GetCompetitionID(), first);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM Participants WHERE CompetitionID = %1").arg(first)).toInt(),
      2);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Participants")).toInt(), 3);

  participants.SetCompetitionID(second);
  ASSERT_TRUE(Load(participants));
  EXPECT_EQ(participants.GetCount(), 1);
}

TEST_F(ModelDatabase, NewTotalsRowStoresEmptyRemarksAndStateNormal)
{
  const int competition = NewCompetition();
  const int participant = NewParticipant(competition, NewCompetitionDiscipline(competition));
  TTotalsBO totals;
  totals.SetParticipantID(participant);
  totals.SetTotalNumber(0);
  ASSERT_TRUE(Store(totals));
  const QString row =
      QStringLiteral(" FROM Totals WHERE ParticipantID = %1 AND TotalNumber = 0").arg(participant);
  EXPECT_FALSE(IsNull(QStringLiteral("SELECT Remarks") + row));
  EXPECT_EQ(Value(QStringLiteral("SELECT Remarks") + row).toString(), QString());
  EXPECT_EQ(Value(QStringLiteral("SELECT TotalState") + row).toInt(), 0);
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT ShootOff") + row));

  totals.SetTotalState(tstDisqualified);
  totals.SetShootOff(10.3);
  ASSERT_TRUE(Store(totals));
  TTotalsBO loaded;
  loaded.SetParticipantID(participant);
  loaded.SetTotalNumber(0);
  ASSERT_TRUE(Load(loaded));
  EXPECT_EQ(loaded.GetTotalState(), tstDisqualified);
  EXPECT_FALSE(loaded.IsShootOffNull());
  EXPECT_DOUBLE_EQ(loaded.GetShootOff(), 10.3);
}

TEST_F(ModelDatabase, ShotsRoundTripAndGoWithTheirTotalsRow)
{
  const int competition = NewCompetition();
  const int participant = NewParticipant(competition, NewCompetitionDiscipline(competition));
  TTotalsBO totals;
  totals.SetParticipantID(participant);
  totals.SetTotalNumber(1);
  ASSERT_TRUE(Store(totals));

  TShotBO shot;
  shot.SetParticipantID(participant);
  shot.SetTotalNumber(1);
  shot.SetShotNumber(1);
  shot.SetShot(10.4);
  shot.SetInnerTen(true);
  shot.SetXOffset(0.25);
  shot.SetYOffset(-1.5);
  shot.SetDuration(EncodeTime(0, 1, 2, 300));
  ASSERT_TRUE(Store(shot));
  TShotBO plain;
  plain.SetParticipantID(participant);
  plain.SetTotalNumber(1);
  plain.SetShotNumber(2);
  plain.SetShot(9.0);
  ASSERT_TRUE(Store(plain));
  for (int number = 1; number <= 2; ++number)
  {
    TSighterShotBO sighter;
    sighter.SetParticipantID(participant);
    sighter.SetTotalNumber(1);
    sighter.SetShotNumber(number);
    sighter.SetShot(8.0);
    ASSERT_TRUE(Store(sighter));
  }

  TShotBO loaded;
  loaded.SetParticipantID(participant);
  loaded.SetTotalNumber(1);
  loaded.SetShotNumber(1);
  ASSERT_TRUE(Load(loaded));
  EXPECT_DOUBLE_EQ(loaded.GetShot(), 10.4);
  EXPECT_TRUE(loaded.GetInnerTen());
  EXPECT_TRUE(loaded.HasPosition());
  EXPECT_DOUBLE_EQ(loaded.GetXOffset(), 0.25);
  EXPECT_DOUBLE_EQ(loaded.GetYOffset(), -1.5);
  EXPECT_EQ(loaded.FieldByName(u"Duration").GetAsString(), QStringLiteral("00:01:02.300"));

  TShotBO loadedPlain;
  loadedPlain.SetParticipantID(participant);
  loadedPlain.SetTotalNumber(1);
  loadedPlain.SetShotNumber(2);
  ASSERT_TRUE(Load(loadedPlain));
  EXPECT_FALSE(loadedPlain.GetInnerTen());
  EXPECT_FALSE(loadedPlain.HasPosition());
  EXPECT_TRUE(loadedPlain.IsDurationNull());

  // Deleting the totals row removes its shots and sighter shots.
  totals.MarkDeleted();
  ASSERT_TRUE(Store(totals));
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM SighterShots WHERE ParticipantID = %1").arg(participant))
          .toInt(),
      0);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM Shots WHERE ParticipantID = %1").arg(participant)).toInt(),
      0);
}

} // namespace

} // namespace model_database_test
