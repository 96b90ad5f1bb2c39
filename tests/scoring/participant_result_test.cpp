// Participant results and final results against a real database: shots move
// between rows and shot lists, only what changed is written back, and the
// totals of a participant load in order.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/container.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/discipline_bo.h"
#include "model/final_edit.h"
#include "model/participant_bo.h"
#include "model/shot_bo.h"
#include "model/sighter_shot_bo.h"
#include "model/target.h"
#include "scoring/final_results.h"
#include "scoring/participant_result.h"
#include "scoring/participant_result_collection.h"
#include "scoring/result_calculator.h"
#include "scoring/shot_item.h"
#include "support/test_database.h"

namespace participant_result_test
{

namespace
{

// Tests how a participant's stored shot rows and the in-memory shot lists of TParticipantResult,
// TParticipantResultCollection and TFinalResults move into each other, using a test database.
// SetUp stores a competition, a discipline and one participant, and NewTotal stores a totals row
// with shot rows. LoadResult loads totals number 0 and then calls LoadShots, which fills Shots and
// SighterShots, indexed by shot number. A test edits those lists, calls SaveShots to turn them
// into row inserts, updates and deletes, and only then calls Store to write them. Reading back
// with SQL shows which rows were written.
class ParticipantResults : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Every test needs the database, so SetUp stops at once if it is not open.
    ASSERT_TRUE(FDb.IsOpen());
    TCompetitionBO competition;
    ASSERT_TRUE(FDb.Store(competition));
    FCompetition = competition.GetCompetitionID();
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(FCompetition);
    discipline.SetDescription(QStringLiteral("Luchtgeweer"));
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(tbmSeriesCounts);
    ASSERT_TRUE(FDb.Store(discipline));
    FDiscipline = discipline.GetCompetitionDisciplineID();
    FParticipant = NewParticipant();
  }

  int NewParticipant()
  {
    // Shooter ids count up from 1 within each test. The shooter row is inserted before the
    // participant that refers to it is stored.
    const int shooter = ++FShooters;
    FDb.Exec(
        QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (%1, 'Schutter %1')").arg(shooter));
    TParticipantBO participant;
    participant.SetCompetitionID(FCompetition);
    participant.SetCompetitionDisciplineID(FDiscipline);
    participant.SetShooterID(shooter);
    EXPECT_TRUE(FDb.Store(participant));
    return participant.GetParticipantID();
  }

  // A stored totals row with match shots of the given numbers (value 9 +
  // number / 10).
  void NewTotal(int participant, int totalNumber, std::initializer_list<int> shots)
  {
    TParticipantResult result;
    result.SetParticipantID(participant);
    result.SetTotalNumber(totalNumber);
    for (int n : shots)
    {
      TShotBO *shot = result.AddShotRow();
      shot->SetParticipantID(participant);
      shot->SetTotalNumber(totalNumber);
      shot->SetShotNumber(n);
      shot->SetShot(9.0 + n / 10.0);
      shot->SetInnerTen(false);
    }
    // One Store writes the totals row together with its shot rows.
    ASSERT_TRUE(FDb.Store(result));
  }

  QVariantList ShotNumbers(const QString &table = QStringLiteral("Shots"))
  {
    // Only totals number 0 of the fixture's participant is read, sorted by shot number.
    return FDb.Column(QStringLiteral("SELECT ShotNumber FROM %1 WHERE ParticipantID = %2 AND TotalNumber = 0 "
                                     "ORDER BY ShotNumber")
                          .arg(table)
                          .arg(FParticipant));
  }

  QString ShotRow(int number) const
  {
    return QStringLiteral(" FROM Shots WHERE ParticipantID = %1 AND TotalNumber = 0 AND ShotNumber = %2")
        .arg(FParticipant)
        .arg(number);
  }

  std::unique_ptr<TParticipantResult> LoadResult()
  {
    auto result = std::make_unique<TParticipantResult>();
    result->SetParticipantID(FParticipant);
    result->SetTotalNumber(0);
    // Load reads only the totals row. LoadShots must follow to read the shot rows and fill the
    // lists.
    EXPECT_TRUE(FDb.Load(*result));
    result->LoadShots();
    return result;
  }

  TTestDatabase FDb;
  int FCompetition = 0;
  int FDiscipline = 0;
  int FParticipant = 0;
  int FShooters = 0;
};

TEST_F(ParticipantResults, LoadShotsMirrorsTheRowsByShotNumber)
{
  // The shots are stored out of order (5, 1, 2), which shows that the rows load sorted.
  NewTotal(FParticipant, 0, {5, 1, 2});
  FDb.Exec(
      QStringLiteral("UPDATE Shots SET XOffset = 1.5, YOffset = -2.25, Duration = '00:00:12.5', InnerTen = 1 "
                     "WHERE ParticipantID = %1 AND ShotNumber = 2")
          .arg(FParticipant));
  FDb.Exec(QStringLiteral("INSERT INTO SighterShots (ParticipantID, TotalNumber, ShotNumber, Shot, InnerTen) "
                          "VALUES (%1, 0, 2, 8.5, 0)")
               .arg(FParticipant));

  const auto result = LoadResult();
  EXPECT_EQ(result->GetShotCount(), 3);
  EXPECT_EQ(result->GetShotRow(0)->GetShotNumber(), 1);
  const TShotList &shots = result->Shots;
  // The list is indexed by shot number up to the highest, 5, so it has 6 entries. Index 0 and the
  // gaps 3 and 4 are empty.
  ASSERT_EQ(shots.GetCount(), 6);
  for (int n : {0, 3, 4})
    EXPECT_TRUE(shots.GetShot(n).Empty) << n;
  EXPECT_NEAR(shots.GetShot(5).Value, 9.5, 1e-9);
  // Shot 1 was stored without offsets or duration, so both read as null.
  EXPECT_TRUE(shots.GetShot(1).IsGetPositionNull());
  EXPECT_TRUE(shots.GetShot(1).IsGetDurationNull());
  const TShotItem &positioned = shots.GetShot(2);
  EXPECT_TRUE(positioned.InnerTen);
  EXPECT_DOUBLE_EQ(positioned.XOffset, 1.5);
  EXPECT_DOUBLE_EQ(positioned.YOffset, -2.25);
  EXPECT_FALSE(positioned.IsGetDurationNull());
  EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), positioned.Duration),
            QStringLiteral("00:00:12.500"));
  // The single sighter shot, number 2, gives a list of 3 with an empty entry at index 1.
  ASSERT_EQ(result->SighterShots.GetCount(), 3);
  EXPECT_TRUE(result->SighterShots.GetShot(1).Empty);
  EXPECT_NEAR(result->SighterShots.GetShot(2).Value, 8.5, 1e-9);

  // Loading again starts from empty lists.
  result->Shots.SetShot(9, 10.0, false);
  // The list grown to shot 9 shrinks back to 6, so LoadShots rebuilds the lists rather than
  // merging into them.
  result->LoadShots();
  EXPECT_EQ(result->Shots.GetCount(), 6);
}

TEST_F(ParticipantResults, SaveShotsDeletesEmptiedShotsInsertsNewOnesAndUpdatesTheRest)
{
  NewTotal(FParticipant, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const auto result = LoadResult();
  // Emptying shot 3 must delete its row; shot 5 changes in place; shot 11 is new and must be
  // inserted.
  result->Shots.GetShot(3).SetEmpty(true);
  TShotItem &changed = result->Shots.GetShot(5);
  changed.SetValue(10.4);
  changed.InnerTen = true;
  changed.SetXOffset(0.5);
  changed.SetYOffset(0.25);
  changed.SetDuration(EncodeTime(0, 1, 2, 0));
  result->Shots.SetShot(11, 8.8, false);
  result->SighterShots.SetShot(1, 7.7, false);
  // SaveShots only prepares the rows; Store writes them.
  result->SaveShots();
  ASSERT_TRUE(FDb.Store(*result));

  EXPECT_EQ(ShotNumbers(), (QVariantList{1, 2, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_DOUBLE_EQ(FDb.Value(QStringLiteral("SELECT Shot") + ShotRow(5)).toDouble(), 10.4);
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT InnerTen") + ShotRow(5)).toInt(), 1);
  EXPECT_DOUBLE_EQ(FDb.Value(QStringLiteral("SELECT XOffset") + ShotRow(5)).toDouble(), 0.5);
  // The duration is written as 1 minute 2 seconds and read back as text with four decimals.
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT CAST(Duration AS VARCHAR(13))") + ShotRow(5)).toString(),
            QStringLiteral("00:01:02.0000"));
  EXPECT_DOUBLE_EQ(FDb.Value(QStringLiteral("SELECT Shot") + ShotRow(11)).toDouble(), 8.8);
  // New shot 11 had no position or duration, so its row holds NULL for both.
  EXPECT_TRUE(FDb.IsNull(QStringLiteral("SELECT XOffset") + ShotRow(11)));
  EXPECT_TRUE(FDb.IsNull(QStringLiteral("SELECT Duration") + ShotRow(11)));
  EXPECT_EQ(ShotNumbers(QStringLiteral("SighterShots")), (QVariantList{1}));

  // Back again: the position is cleared, the rows follow.
  const auto again = LoadResult();
  // Clearing the position and duration must write NULL, not leave the old values in place.
  again->Shots.GetShot(5).ClearPosition();
  again->Shots.GetShot(5).ClearDuration();
  again->SaveShots();
  ASSERT_TRUE(FDb.Store(*again));
  EXPECT_TRUE(FDb.IsNull(QStringLiteral("SELECT XOffset") + ShotRow(5)));
  EXPECT_TRUE(FDb.IsNull(QStringLiteral("SELECT YOffset") + ShotRow(5)));
  EXPECT_TRUE(FDb.IsNull(QStringLiteral("SELECT Duration") + ShotRow(5)));
}

TEST_F(ParticipantResults, SaveShotsLeavesRowsBeyondTheListAndKeepsARowFilledAgain)
{
  NewTotal(FParticipant, 0, {1, 2, 3});
  const auto result = LoadResult();
  // A list that only reaches shot 1 writes only shot 1.
  result->Shots.Clear();
  result->Shots.SetShot(1, 10.0, false);
  result->SaveShots();
  ASSERT_TRUE(FDb.Store(*result));
  EXPECT_EQ(ShotNumbers(), (QVariantList{1, 2, 3}));
  EXPECT_DOUBLE_EQ(FDb.Value(QStringLiteral("SELECT Shot") + ShotRow(1)).toDouble(), 10.0);

  // Emptied, written back, filled again before the store: the row stays.
  const auto edit = LoadResult();
  edit->Shots.GetShot(2).SetEmpty(true);
  edit->SaveShots();
  // The row for shot 2 sits at index 1 among the rows and is marked for deletion by the first
  // SaveShots.
  EXPECT_TRUE(edit->GetShotRow(1)->IsDeleted());
  // Filling shot 2 again before the store and saving once more must keep the row and update its
  // value to 9.9.
  edit->Shots.SetShot(2, 9.9, false);
  edit->SaveShots();
  ASSERT_TRUE(FDb.Store(*edit));
  EXPECT_EQ(ShotNumbers(), (QVariantList{1, 2, 3}));
  EXPECT_DOUBLE_EQ(FDb.Value(QStringLiteral("SELECT Shot") + ShotRow(2)).toDouble(), 9.9);
}

TEST_F(ParticipantResults, AShotScoredFromItsPositionIsStoredWithItsValueAndInnerTen)
{
  // The three rings are 10, 9 and 8, each with its width.
  TTarget target;
  for (const auto &[number, width] : {std::pair{10, 0.5}, std::pair{9, 15.5}, std::pair{8, 30.5}})
  {
    TTargetRingBO *ring = target.AddTargetRing();
    ring->SetRingNumber(number);
    ring->SetRingWidth(width);
  }
  TDisciplineBO discipline;
  discipline.SetCaliber(4.5);
  discipline.SetCaliberUnit(QStringLiteral("mm"));
  // A shot counts as an inner ten only if its value reaches the 10.3 threshold.
  discipline.SetInnerTenThresholdPoints(10.3);

  NewTotal(FParticipant, 0, {});
  const auto result = LoadResult();
  struct Arrival
  {
    double x, y;
  };
  int n = 0;
  for (const Arrival &a : {Arrival{0.0, 0.0}, Arrival{2.5, 0.0}, Arrival{0.0, 9.0}})
  {
    // EnsureShot creates shot n in the list if it does not exist yet. Its value and inner ten are
    // then computed from the offsets alone.
    TShotItem &shot = result->Shots.EnsureShot(++n);
    shot.SetXOffset(a.x);
    shot.SetYOffset(a.y);
    ResultCalculator().CalculateShotItemValue(&discipline, &target, shot);
    ResultCalculator().CalculateShotItemInnerTen(&discipline, shot);
  }
  result->SaveShots();
  ASSERT_TRUE(FDb.Store(*result));
  EXPECT_EQ(FDb.Column(QStringLiteral("SELECT Shot FROM Shots WHERE ParticipantID = %1 ORDER BY ShotNumber")
                           .arg(FParticipant)),
            (QVariantList{10.9, 10.0, 9.1}));
  EXPECT_EQ(
      FDb.Column(QStringLiteral("SELECT InnerTen FROM Shots WHERE ParticipantID = %1 ORDER BY ShotNumber")
                     .arg(FParticipant)),
      (QVariantList{1, 0, 0}));
}

TEST_F(ParticipantResults, TheTotalsOfOneParticipantLoadInTotalNumberOrder)
{
  // The totals are stored in the order 2, 0, 1, and another participant's total is added, so
  // loading must sort by total number and filter by participant.
  NewTotal(FParticipant, 2, {1});
  NewTotal(FParticipant, 0, {1, 2});
  NewTotal(FParticipant, 1, {});
  NewTotal(NewParticipant(), 0, {1});

  TParticipantResultCollection results;
  results.SetParticipantID(FParticipant);
  ASSERT_TRUE(FDb.Load(results));
  ASSERT_EQ(results.GetCount(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(results.GetResult(i)->GetTotalNumber(), i);
  TParticipantResult *first = results.FindByTotalNumber(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetShotCount(), 2);
  // A total number that does not exist gives nullptr.
  EXPECT_EQ(results.FindByTotalNumber(3), nullptr);

  // A copy keeps the lists.
  first->LoadShots();
  TParticipantResult copy;
  // Assign copies the shot lists as well as the rows: a list of 3 (indexes 0 to 2) and two rows.
  copy.Assign(*first);
  EXPECT_EQ(copy.Shots.GetCount(), 3);
  EXPECT_EQ(copy.GetShotCount(), 2);
}

TEST_F(ParticipantResults, FinalResultsBuildTheShotListsOfAFinalist)
{
  TFinalEdit final;
  final.SetCompetitionID(FCompetition);
  final.SetShots(10);
  TFinalTotal *total = final.AddFinalTotal();
  total->SetFinalNumber(1);
  total->SetParticipantID(FParticipant);
  // The shots are added out of order, and shot 2 gets no value, as if it had not been fired yet.
  for (int n : {3, 1, 2})
  {
    TFinalShotBO *shot = total->AddShot();
    shot->SetShotNumber(n);
    if (n != 2) // shot 2 is not fired yet
      shot->SetShot(10.0 + n / 10.0);
  }
  total->FindShot(3)->SetXOffset(0.5);
  total->FindShot(3)->SetYOffset(-0.5);
  total->FindShot(3)->SetInnerTen(true);
  ASSERT_TRUE(FDb.Store(final));
  // The sighter shot is inserted directly under the stored final's id and final number 1.
  FDb.Exec(QStringLiteral("INSERT INTO FinalSighterShots (FinalID, FinalNumber, ShotNumber, Shot, InnerTen, "
                          "Duration) VALUES (%1, 1, 2, 9.4, 0, '00:00:03')")
               .arg(final.GetFinalID()));

  TFinalResults results;
  results.SetFinalID(final.GetFinalID());
  results.SetFinalNumber(1);
  ASSERT_TRUE(FDb.Load(results));
  EXPECT_EQ(results.GetShotCount(), 3);
  // Load sorts the shot rows by shot number, so row 0 is shot 1.
  EXPECT_EQ(results.GetShot(0)->GetShotNumber(), 1);
  ASSERT_EQ(results.GetSighterShotCount(), 1);
  // BuildShotLists fills Shots and SighterShots from the loaded rows, indexed by shot number.
  results.BuildShotLists();
  ASSERT_EQ(results.Shots.GetCount(), 4);
  EXPECT_NEAR(results.Shots.GetShot(1).Value, 10.1, 1e-9);
  // Shot 2 has no value, so it appears as an empty entry.
  EXPECT_TRUE(results.Shots.GetShot(2).Empty);
  EXPECT_NEAR(results.Shots.GetShot(3).Value, 10.3, 1e-9);
  EXPECT_TRUE(results.Shots.GetShot(3).InnerTen);
  EXPECT_DOUBLE_EQ(results.Shots.GetShot(3).XOffset, 0.5);
  EXPECT_TRUE(results.Shots.GetShot(1).IsGetPositionNull());
  ASSERT_EQ(results.SighterShots.GetCount(), 3);
  EXPECT_NEAR(results.SighterShots.GetShot(2).Value, 9.4, 1e-9);
  EXPECT_FALSE(results.SighterShots.GetShot(2).IsGetDurationNull());
  EXPECT_TRUE(results.SighterShots.GetShot(1).Empty);
}

} // namespace

} // namespace participant_result_test
