// Finals: the sums, texts, lookups and trimming of a finalist's shots, and
// finals with finalists, final, sighting and shoot-off shots and display rows
// loading and storing against a real database.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/container.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/final_displays.h"
#include "model/final_edit.h"
#include "model/final_sighter_shots.h"
#include "model/participant_bo.h"
#include "support/test_database.h"

#include <QLocale>

#include <optional>

namespace finals_test
{

namespace
{

// The texts are in the user's notation; the tests fix it to '.'.
class FinalsLocale : public ::testing::Test
{
protected:
  // SetUp fixes the default locale to C so every number text the tests compare uses '.'. TearDown
  // puts back FSaved, which the default QLocale constructor filled with the default locale when
  // the fixture was built, before SetUp changed it.
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
  void TearDown() override { QLocale::setDefault(FSaved); }

  // Appends a shot row to the finalist and numbers it. The value is set only when one is given, so
  // passing std::nullopt leaves the shot NULL, as an unfired shot would be.
  static TFinalShotBO *AddShot(TFinalTotal &total, int number, std::optional<double> value)
  {
    TFinalShotBO *shot = total.AddShot();
    shot->SetShotNumber(number);
    if (value)
      shot->SetShot(*value);
    return shot;
  }

  // The two numbers are the keys the shoot-off lookups match on. For example, FindShootOffShot(10,
  // 2) finds the row made by AddShootOff(total, 10, 2, ...).
  static TFinalShootOffShotBO *AddShootOff(TFinalTotal &total, int shotNumber, int number, double value)
  {
    TFinalShootOffShotBO *shot = total.AddShootOffShot();
    shot->SetShotNumber(shotNumber);
    shot->SetShootOffNumber(number);
    shot->SetShot(value);
    shot->SetInnerTen(false);
    return shot;
  }

private:
  // Locale in force before SetUp, restored in TearDown.
  QLocale FSaved;
};

using FinalTotalShots = FinalsLocale;

// An empty total gives an empty sum text and highest number 0. Once shots exist, a range with no
// value gives "0.0" instead, so an empty text goes with a total that has no shots at all.
TEST_F(FinalTotalShots, SumsCountTheShotsInTheRangeThatHaveAValue)
{
  TFinalTotal total;
  EXPECT_EQ(total.GetShotSumText(1, 10), QString());
  EXPECT_EQ(total.GetHighestShotNumber(), 0);
  for (int n = 1; n <= 12; ++n)
    AddShot(total, n, n == 4 ? std::nullopt : std::optional<double>(10.0 + n / 10.0));
  // 11.0 + 10.1 + 10.2 + 10.3 + 10.5 + ... + 10.9 without shot 4 (NULL).
  double expected = 0.0;
  // Built the same way as the values added above. Shots 11 and 12 fall outside the range 1..10,
  // and shot 4 is skipped because it has no value.
  for (int n = 1; n <= 10; ++n)
    if (n != 4)
      expected += 10.0 + n / 10.0;
  EXPECT_NEAR(total.GetShotSum(1, 10), expected, 1e-9);
  // Shots 1 to 3 add up to 10.1 + 10.2 + 10.3 = 30.6.
  EXPECT_EQ(total.GetShotSumText(1, 3), QStringLiteral("30.6"));
  EXPECT_EQ(total.GetShotSumText(20, 30), QStringLiteral("0.0"));
  // The highest number covers every shot row, not only the summed range, so it is 12.
  EXPECT_EQ(total.GetHighestShotNumber(), 12);
  EXPECT_EQ(total.GetShotText(2), QStringLiteral("10.2"));
  // No row and a row without a value both show nothing.
  EXPECT_EQ(total.GetShotText(13), QString());
  // Shot 4 exists as a row, but its value is NULL.
  EXPECT_EQ(total.GetShotText(4), QString());

  // Shots exist only after the range, so the sum is zero and its text is "0.0".
  TFinalTotal late;
  AddShot(late, 11, 9.5);
  AddShot(late, 12, 10.0);
  EXPECT_EQ(late.GetShotSumText(1, 10), QStringLiteral("0.0"));
  EXPECT_EQ(late.GetShotSum(1, 10), 0.0);
}

// Shots are added as 1, 2, 4, 3, so list index and shot number differ. Index 2 holds shot 4 and
// index 3 holds shot 3.
TEST_F(FinalTotalShots, ShotLookupsFindShotsInAnyOrderAndOnlyStoredOnesCountAsExisting)
{
  TFinalTotal total;
  total.SetFinalID(3);
  total.SetFinalNumber(2);
  for (int n : {1, 2, 4, 3})
    AddShot(total, n, 9.0 + n / 10.0);
  // The final's keys were set on the total before the shot was added, and the new shot row carries
  // them.
  EXPECT_EQ(total.GetShot(0)->FieldByName(u"FinalID").GetAsInteger(), 3);
  EXPECT_EQ(total.GetShot(0)->FieldByName(u"FinalNumber").GetAsInteger(), 2);
  // FindShot searches by shot number, not by list index.
  EXPECT_EQ(total.FindShot(3), total.GetShot(3));
  EXPECT_EQ(total.FindShot(4), total.GetShot(2));
  EXPECT_EQ(total.FindShot(1), total.GetShot(0));
  EXPECT_EQ(total.FindShot(5), nullptr);

  // Nothing is stored yet.
  EXPECT_EQ(total.FindLastExistingShot(1, 4), nullptr);
  // Only the four shots present now are marked as stored. Shot 5, added next, stays unstored.
  for (int i = 0; i < total.GetShotCount(); ++i)
    total.GetShot(i)->MarkExisting();
  AddShot(total, 5, 10.0); // entered, not stored
  // The result is the last stored shot in list order within the range, not the highest shot
  // number. Shot 4 (index 2) is in range, but shot 3 sits later at index 3, and shot 5 is not
  // stored, so shot 3 is returned.
  EXPECT_EQ(total.FindLastExistingShot(1, 5), total.GetShot(3));
  EXPECT_EQ(total.FindLastExistingShot(1, 3), total.GetShot(3));
  // Within 1..2, the last stored row in list order is shot 2 at index 1.
  EXPECT_EQ(total.FindLastExistingShot(1, 2), total.GetShot(1));
  // No shot numbered 6 to 9 exists, stored or not.
  EXPECT_EQ(total.FindLastExistingShot(6, 9), nullptr);

  // Shoot-off list: index 0 = (10, 1), index 1 = (10, 2), index 2 = (12, 1), all stored. Index 3 =
  // (10, 3) is not stored.
  AddShootOff(total, 10, 1, 10.1)->MarkExisting();
  AddShootOff(total, 10, 2, 9.8)->MarkExisting();
  AddShootOff(total, 12, 1, 10.4)->MarkExisting();
  AddShootOff(total, 10, 3, 10.6); // not stored
  EXPECT_EQ(total.FindShootOffShot(10, 2), total.GetShootOffShot(1));
  EXPECT_EQ(total.FindShootOffShot(11, 1), nullptr);
  // For shot 10 the unstored (10, 3) is passed over, so the result is (10, 2) at index 1.
  EXPECT_EQ(total.FindLastExistingShootOffShot(10), total.GetShootOffShot(1));
  // With -1 the search is not tied to one shot number, and the last stored row in the list is (12,
  // 1) at index 2.
  EXPECT_EQ(total.FindLastExistingShootOffShot(-1), total.GetShootOffShot(2));
  EXPECT_EQ(total.FindLastExistingShootOffShot(11), nullptr);
  EXPECT_EQ(total.GetShootOffShotText(10, 1), QStringLiteral("10.1"));
  EXPECT_EQ(total.GetShootOffShotText(10, 4), QString());
  // Unlike FindLastExistingShootOffShot, the last text for shot 10 comes from the unstored (10,
  // 3).
  EXPECT_EQ(total.GetLastShootOffShotText(10), QStringLiteral("10.6"));
  EXPECT_EQ(total.GetLastShootOffShotText(11), QString());
  // Shoot-offs 1 and 2 of shot 10: 10.1 + 9.8 = 19.9.
  EXPECT_NEAR(total.GetShootOffSum(10, 1, 2), 19.9, 1e-9);
  // Numbers 2..9 of shot 10 take the unstored third one as well: 9.8 + 10.6 = 20.4. (12, 1)
  // belongs to another shot and is left out.
  EXPECT_NEAR(total.GetShootOffSum(10, 2, 9), 20.4, 1e-9);
}

// Only the NULL shots after the last shot with a value are marked deleted. Shot 2 is NULL but
// comes before shot 3, which has a value, so it stays. The rows stay in the list, so indices 3 and
// 4 still reach them.
TEST_F(FinalTotalShots, TrimMarksOnlyTheTrailingShotsWithoutValue)
{
  TFinalTotal total;
  AddShot(total, 1, 9.8);
  AddShot(total, 2, std::nullopt);
  AddShot(total, 3, 10.1);
  AddShot(total, 4, std::nullopt);
  AddShot(total, 5, std::nullopt);
  total.TrimTrailingEmptyShots();
  EXPECT_FALSE(total.GetShot(0)->IsDeleted());
  EXPECT_FALSE(total.GetShot(1)->IsDeleted());
  EXPECT_FALSE(total.GetShot(2)->IsDeleted());
  EXPECT_TRUE(total.GetShot(3)->IsDeleted());
  EXPECT_TRUE(total.GetShot(4)->IsDeleted());
}

// A new shot has a NULL value, position, duration and penalty. InnerTen starts as a non-NULL
// false.
TEST(FinalShotRow, ANewShotIsEmptyAndItsValueSplitsIntoRingAndTenth)
{
  TFinalShotBO shot;
  EXPECT_TRUE(shot.IsShotNull());
  EXPECT_TRUE(shot.IsPositionNull());
  EXPECT_TRUE(shot.IsDurationNull());
  EXPECT_TRUE(shot.IsPenaltyNull());
  EXPECT_FALSE(shot.FieldByName(u"InnerTen").IsNull());
  EXPECT_FALSE(shot.GetInnerTen());
  struct Case
  {
    double value;
    int ring;
    int tenth;
  };
  // The ring is the whole part of the value and the tenth its first decimal. For example, 10.3
  // gives 10 and 3, and 10.0 gives 10 and 0.
  for (const Case &c : {Case{10.3, 10, 3}, Case{9.9, 9, 9}, Case{10.0, 10, 0}, Case{8.7, 8, 7}})
  {
    shot.SetShot(c.value);
    EXPECT_EQ(shot.GetShotRing(), c.ring) << c.value;
    EXPECT_EQ(shot.GetShotTenth(), c.tenth) << c.value;
  }
  // The position counts as NULL until both offsets are set. After X alone it is still NULL.
  shot.SetXOffset(1.0);
  EXPECT_TRUE(shot.IsPositionNull());
  shot.SetYOffset(2.0);
  EXPECT_FALSE(shot.IsPositionNull());
  // Clearing nulls the value and both offsets together.
  shot.ClearShotValues();
  EXPECT_TRUE(shot.IsShotNull());
  EXPECT_TRUE(shot.IsXOffsetNull());
  EXPECT_TRUE(shot.IsYOffsetNull());
}

// AssignDisplayState copies what the monitors show from one display row to another, and leaves the
// row's identity alone.
TEST(FinalDisplayRow, DisplayStateCopiesWhatTheMonitorsShowAndNotTheIdentity)
{
  TFinalDisplayBO source;
  source.SetFinalDisplayID(1);
  source.SetCompetitionID(1);
  source.SetFinalID(11);
  source.SetDescription(QStringLiteral("Baan 1"));
  source.SetShootOffNumber(4);
  source.SetCountdownDurationSeries(99);
  source.SetCounterStartPending(true);
  source.SetDisplayType(fdtShootOff);
  source.SetZoomType(fztAllParticipants);
  source.SetCounterStartTime(EncodeDateTime(2024, 5, 1, 10, 0, 0, 0));
  source.SetCountdownDuration(75);
  source.SetFinalNumber(3);
  source.SetShotColorBeforeMax(1);
  source.SetShotColorMax(2);
  source.SetShotColorNormal(3);
  source.SetShotNumber(7);
  source.SetShowCounter(true);
  source.SetZoomNumber(6);

  // The target has its own ID, final and description. Its competition is never set.
  TFinalDisplayBO display;
  display.SetFinalDisplayID(2);
  display.SetFinalID(12);
  display.SetDescription(QStringLiteral("Baan 2"));
  display.AssignDisplayState(source);
  EXPECT_TRUE(display.GetCounterStartPending());
  EXPECT_EQ(display.GetDisplayType(), fdtShootOff);
  EXPECT_EQ(display.GetZoomType(), fztAllParticipants);
  EXPECT_EQ(display.GetCounterStartTime(), source.GetCounterStartTime());
  EXPECT_EQ(display.GetCountdownDuration(), 75);
  EXPECT_EQ(display.GetFinalNumber(), 3);
  EXPECT_EQ(display.GetShotColorBeforeMax(), 1);
  EXPECT_EQ(display.GetShotColorMax(), 2);
  EXPECT_EQ(display.GetShotColorNormal(), 3);
  EXPECT_EQ(display.GetShotNumber(), 7);
  EXPECT_TRUE(display.GetShowCounter());
  EXPECT_EQ(display.GetZoomNumber(), 6);
  // Identity, shoot-off in focus and stage lengths stay.
  EXPECT_EQ(display.GetFinalDisplayID(), 2);
  EXPECT_EQ(display.GetFinalID(), 12);
  EXPECT_EQ(display.GetDescription(), QStringLiteral("Baan 2"));
  // The source's CompetitionID of 1 is not copied, so the target's stays NULL.
  EXPECT_TRUE(display.FieldByName(u"CompetitionID").IsNull());
  // The source's 4 and 99 are not copied. 1 and 150 are the values a new display row has, as the
  // stored defaults in the later display test also show.
  EXPECT_EQ(display.GetShootOffNumber(), 1);
  EXPECT_EQ(display.GetCountdownDurationSeries(), 150);

  // Stored display types keep their low 7 bits.
  display.SetDisplayType(static_cast<TFinalDisplayType>(0x85));
  // 0x85 is 133, and its low 7 bits give 5. The qualified call reads the stored value through
  // TFinalDisplayWrapper and bypasses any getter of the same name in TFinalDisplayBO.
  EXPECT_EQ(display.TFinalDisplayWrapper::GetDisplayType(), 5);
}

class FinalsDatabase : public FinalsLocale
{
protected:
  // Each row is stored before the next, because each one needs the generated key of the one
  // before: competition, discipline, category, then the class the finals use. A failed ASSERT here
  // ends the test before its body runs.
  void SetUp() override
  {
    FinalsLocale::SetUp();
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
    TCategoryBO category;
    category.SetCompetitionDisciplineID(FDiscipline);
    ASSERT_TRUE(FDb.Store(category));
    TClassesBO cls;
    cls.SetCategoryID(category.GetCategoryID());
    ASSERT_TRUE(FDb.Store(cls));
    FClass = cls.GetClassID();
  }

  // Shooter numbers come from FShooters, which starts at 0, so the first shooter is 1. EXPECT is
  // used instead of ASSERT, because gtest's ASSERT macros only work in functions that return void.
  int NewParticipant()
  {
    const int shooter = ++FShooters;
    FDb.Exec(
        QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (%1, 'Finalist %1')").arg(shooter));
    TParticipantBO participant;
    participant.SetCompetitionID(FCompetition);
    participant.SetCompetitionDisciplineID(FDiscipline);
    participant.SetShooterID(shooter);
    EXPECT_TRUE(FDb.Store(participant));
    return participant.GetParticipantID();
  }

  // Without a participant the finalist has only a final number, making a vacant position. The
  // store tests show that such a position is not written.
  TFinalTotal *AddFinalist(TFinalEdit &final, int number, std::optional<int> participant)
  {
    TFinalTotal *total = final.AddFinalTotal();
    total->SetFinalNumber(number);
    if (participant)
    {
      total->SetParticipantID(*participant);
      total->SetTotalNumber(0);
    }
    return total;
  }

  // Returns the first value of the query as an integer, as a COUNT(*) gives.
  int Count(const QString &sql) { return FDb.Value(sql).toInt(); }

  // Test database the fixture stores to, loads from and queries directly.
  TTestDatabase FDb;
  int FCompetition = 0;
  int FDiscipline = 0;
  int FClass = 0;
  // Last shooter number handed out by NewParticipant.
  int FShooters = 0;
};

TEST_F(FinalsDatabase, AFinalIsStoredWithItsFinalistsAndTheirShotsAndLoadedInOrder)
{
  const int first = NewParticipant();
  const int second = NewParticipant();
  TFinalEdit final;
  final.SetCompetitionID(FCompetition);
  final.SetClassID(FClass);
  final.SetFinalType(ftNormal);
  final.SetDescription(QStringLiteral("Finale senioren"));
  // The final has 10 shots and 8 places.
  final.SetShots(10);
  final.SetParticipants(8);
  TFinalTotal *one = AddFinalist(final, 1, first);
  AddShot(*one, 1, 10.4);
  TFinalShotBO *positioned = AddShot(*one, 2, 9.7);
  positioned->SetXOffset(1.25);
  positioned->SetYOffset(-0.5);
  positioned->SetDuration(EncodeTime(0, 0, 12, 50));
  positioned->SetInnerTen(true);
  AddShot(*one, 3, 10.9);
  AddShootOff(*one, 10, 1, 10.2);
  AddShootOff(*one, 10, 2, 9.9);
  AddFinalist(final, 2, std::nullopt); // a position nobody took
  TFinalTotal *three = AddFinalist(final, 3, second);
  AddShot(*three, 2, 9.0);
  AddShot(*three, 1, 10.0);
  // Finalist 1 totals 10.4 + 9.7 + 10.9 = 31.0. The shoot-offs 10.2 and 9.9 do not count toward
  // it.
  final.RecalculateTotals();
  EXPECT_NEAR(one->GetTotal(), 31.0, 1e-9);

  // The store drops vacant position 2 from the database and from the in-memory list alike. That
  // leaves 2 totals and 3 + 2 = 5 shots.
  ASSERT_TRUE(FDb.Store(final));
  const int finalID = final.GetFinalID();
  ASSERT_GT(finalID, 0);
  EXPECT_EQ(final.GetFinalTotalCount(), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FinalTotals WHERE FinalID = %1").arg(finalID)), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FinalShots WHERE FinalID = %1").arg(finalID)), 5);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM FinalShootOffShots WHERE FinalID = %1 AND FinalNumber = 1")
                .arg(finalID)),
      2);
  // The stored Total column holds the sum RecalculateTotals computed.
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT Total FROM FinalTotals WHERE FinalID = %1 AND FinalNumber = 1")
                          .arg(finalID))
                .toDouble(),
            31.0);

  // A load needs only the FinalID. The final's fields, finalists, shots and shoot-offs all come
  // back.
  TFinalEdit loaded;
  loaded.SetFinalID(finalID);
  ASSERT_TRUE(FDb.Load(loaded));
  EXPECT_EQ(loaded.GetFinalType(), ftNormal);
  EXPECT_EQ(loaded.GetShots(), 10);
  ASSERT_EQ(loaded.GetFinalTotalCount(), 2);
  EXPECT_EQ(loaded.GetFinalTotal(0)->GetFinalNumber(), 1);
  // With position 2 gone, finalist 3 sits at index 1.
  EXPECT_EQ(loaded.FindByParticipantID(second), loaded.GetFinalTotal(1));
  EXPECT_EQ(loaded.FindByFinalNumber(2), nullptr);
  // Finalist 3's shots were added as 2 then 1. They come back sorted.
  const TFinalTotal *loadedThree = loaded.FindByFinalNumber(3);
  ASSERT_EQ(loadedThree->GetShotCount(), 2);
  // The shots of every finalist come in shot-number order.
  EXPECT_EQ(loadedThree->GetShot(0)->GetShotNumber(), 1);
  EXPECT_EQ(loadedThree->GetShot(1)->GetShotNumber(), 2);
  const TFinalShotBO *shot = loaded.GetFinalTotal(0)->FindShot(2);
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->GetInnerTen());
  EXPECT_DOUBLE_EQ(shot->GetXOffset(), 1.25);
  EXPECT_DOUBLE_EQ(shot->GetYOffset(), -0.5);
  // The duration keeps its milliseconds through the store and load. Shot 1 never had a duration
  // and stays NULL.
  EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), shot->GetDuration()),
            QStringLiteral("00:00:12.050"));
  EXPECT_TRUE(loaded.GetFinalTotal(0)->FindShot(1)->IsDurationNull());
  // Shoot-off 2 of shot 10 is the last one, so its 9.9 is the text.
  EXPECT_EQ(loaded.GetFinalTotal(0)->GetLastShootOffShotText(10), QStringLiteral("9.9"));
  // Every loaded row counts as stored, so the last stored shot in 1..10 is shot 3.
  EXPECT_EQ(loaded.GetFinalTotal(0)->FindLastExistingShot(1, 10)->GetShotNumber(), 3);
}

TEST_F(FinalsDatabase, AClearedFinalistGoesWithItsShotsAndTrailingEmptyShotsAreTrimmed)
{
  const int first = NewParticipant();
  const int second = NewParticipant();
  TFinalEdit final;
  final.SetCompetitionID(FCompetition);
  final.SetShots(10);
  TFinalTotal *one = AddFinalist(final, 1, first);
  AddShot(*one, 1, 10.0);
  AddShot(*one, 2, std::nullopt); // stored empty: not fired yet
  AddShot(*one, 3, 9.5);
  AddShot(*one, 4, std::nullopt);
  AddShot(*one, 5, std::nullopt);
  TFinalTotal *two = AddFinalist(final, 2, second);
  AddShot(*two, 1, 8.0);
  AddShootOff(*two, 10, 1, 10.0);
  ASSERT_TRUE(FDb.Store(final));
  const int finalID = final.GetFinalID();
  // All six shots are stored, including finalist 1's three NULL ones.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FinalShots WHERE FinalID = %1").arg(finalID)), 6);

  TFinalEdit edit;
  edit.SetFinalID(finalID);
  ASSERT_TRUE(FDb.Load(edit));
  // Clearing finalist 2's participant makes the store delete that finalist, its shot and its
  // shoot-off.
  edit.FindByFinalNumber(2)->ClearParticipant();
  // Only shots 4 and 5 trail after the last value. Shot 2 stays as a stored NULL.
  edit.TrimTrailingEmptyShots();
  edit.RecalculateTotals();
  ASSERT_TRUE(FDb.Store(edit));
  // After the store, the deleted finalist and the trimmed shots are gone from the in-memory lists
  // too.
  ASSERT_EQ(edit.GetFinalTotalCount(), 1);
  EXPECT_EQ(edit.GetFinalTotal(0)->GetShotCount(), 3);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FinalTotals WHERE FinalID = %1").arg(finalID)), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FinalShootOffShots WHERE FinalID = %1").arg(finalID)),
            0);
  EXPECT_EQ(
      FDb.Column(QStringLiteral("SELECT ShotNumber FROM FinalShots WHERE FinalID = %1 ORDER BY ShotNumber")
                     .arg(finalID)),
      (QVariantList{1, 2, 3}));
  EXPECT_TRUE(FDb.IsNull(
      QStringLiteral("SELECT Shot FROM FinalShots WHERE FinalID = %1 AND ShotNumber = 2").arg(finalID)));
  // The NULL shot 2 adds nothing: 10.0 + 9.5 = 19.5.
  EXPECT_DOUBLE_EQ(
      FDb.Value(QStringLiteral("SELECT Total FROM FinalTotals WHERE FinalID = %1").arg(finalID)).toDouble(),
      19.5);
}

TEST_F(FinalsDatabase, ARenumberedFinalistKeepsItsShots)
{
  TFinalEdit final;
  final.SetCompetitionID(FCompetition);
  final.SetShots(10);
  TFinalTotal *total = AddFinalist(final, 1, NewParticipant());
  AddShot(*total, 1, 10.0);
  AddShot(*total, 2, 9.0);
  AddShootOff(*total, 10, 1, 10.5);
  ASSERT_TRUE(FDb.Store(final));
  const int finalID = final.GetFinalID();

  TFinalEdit edit;
  edit.SetFinalID(finalID);
  ASSERT_TRUE(FDb.Load(edit));
  TFinalTotal *moved = edit.GetFinalTotal(0);
  // The shot queries below select by FinalID and FinalNumber. Renumbering the finalist therefore
  // has to carry its shots and shoot-offs from number 1 to number 4 in the same store.
  moved->SetFinalNumber(4);
  moved->FindShot(2)->SetShot(9.9); // changed in the same store
  AddShot(*moved, 3, 10.3);         // and one more
  ASSERT_TRUE(FDb.Store(edit));

  // No shot is left under the old number. The changed value and the added shot both sit under
  // number 4.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FinalShots WHERE FinalID = %1 AND FinalNumber = 1")
                      .arg(finalID)),
            0);
  EXPECT_EQ(
      FDb.Column(QStringLiteral("SELECT Shot FROM FinalShots WHERE FinalID = %1 AND FinalNumber = 4 ORDER BY "
                                "ShotNumber")
                     .arg(finalID)),
      (QVariantList{10.0, 9.9, 10.3}));
  // The shoot-off moved with its finalist.
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM FinalShootOffShots WHERE FinalID = %1 AND FinalNumber = 4")
                .arg(finalID)),
      1);

  // A later change of the moved shots finds them under the new number.
  moved->FindShot(1)->SetShot(10.1);
  // This second store updates the row that now sits under number 4.
  ASSERT_TRUE(FDb.Store(edit));
  EXPECT_DOUBLE_EQ(
      FDb.Value(QStringLiteral("SELECT Shot FROM FinalShots WHERE FinalID = %1 AND FinalNumber = 4 AND "
                               "ShotNumber = 1")
                    .arg(finalID))
          .toDouble(),
      10.1);
}

TEST_F(FinalsDatabase, SightingShotsAreSelectedByFinalAndPositionInShotOrder)
{
  const int participant = NewParticipant();
  TFinalEdit final;
  final.SetCompetitionID(FCompetition);
  AddFinalist(final, 1, participant);
  AddFinalist(final, 2, NewParticipant());
  ASSERT_TRUE(FDb.Store(final));
  const int finalID = final.GetFinalID();
  // The sighting shots are written directly with SQL, out of shot order: shots 3, 1, 2 for
  // position 1 and one shot for position 2.
  for (const auto &[number, shot] : std::vector<std::pair<int, int>>{{1, 3}, {1, 1}, {2, 1}, {1, 2}})
    FDb.Exec(
        QStringLiteral("INSERT INTO FinalSighterShots (FinalID, FinalNumber, ShotNumber, Shot, InnerTen) "
                       "VALUES (%1, %2, %3, 9.5, 0)")
            .arg(finalID)
            .arg(number)
            .arg(shot));

  TFinalSighterShots shots;
  ASSERT_TRUE(FDb.Load(shots));
  EXPECT_EQ(shots.GetCount(), 0); // both keys are always part of the selection
  // With only the FinalID set, the load still finds nothing.
  shots.SetFinalID(finalID);
  ASSERT_TRUE(FDb.Load(shots));
  EXPECT_EQ(shots.GetCount(), 0);
  // With both keys set, the load returns position 1's three shots, sorted by shot number.
  shots.SetFinalNumber(1);
  ASSERT_TRUE(FDb.Load(shots));
  ASSERT_EQ(shots.GetCount(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(shots.GetItem(i)->GetShotNumber(), i + 1);
}

TEST_F(FinalsDatabase, ANewDisplayRowIsStoredWithItsDefaultsAndLoadedByCompetition)
{
  TFinalDisplayBO display;
  display.SetCompetitionID(FCompetition);
  display.SetDescription(QStringLiteral("Standaard"));
  display.SetCounterStartPending(true);
  ASSERT_TRUE(FDb.Store(display));
  const int id = display.GetFinalDisplayID();
  ASSERT_GT(id, 0);
  const QString row = QStringLiteral(" FROM FinalDisplays WHERE FinalDisplayID = %1").arg(id);
  // Every column is checked as stored after the insert, with the value it holds when the row sets
  // nothing else.
  struct Column
  {
    const char *name;
    int value;
  };
  for (const Column &c : {Column{"FinalNumber", 0}, Column{"DisplayType", 0}, Column{"ZoomType", 0},
                          Column{"ZoomNumber", 0}, Column{"ShootOffNumber", 1}, Column{"ShotColorMax", 65280},
                          Column{"ShotColorBeforeMax", 16744448}, Column{"ShotColorNormal", 33023},
                          Column{"ShotNumber", 1}, Column{"ShowCounter", 0}, Column{"CountdownDuration", 50},
                          Column{"CountdownDurationPreparation", 180}, Column{"CountdownDurationShot", 50},
                          Column{"CountdownDurationSighters", 300}, Column{"CountdownDurationSighters2", 480},
                          Column{"CountdownDurationSighters3", 120}, Column{"CountdownDurationSeries", 150}})
    EXPECT_EQ(FDb.Value(QStringLiteral("SELECT ") + QLatin1String(c.name) + row).toInt(), c.value) << c.name;
  // The start time was never set. It is compared as text to the value stored for a new row, and
  // FinalID stays NULL.
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT CAST(CounterStartTime AS VARCHAR(24))") + row).toString(),
            QStringLiteral("1899-12-30 00:00:00.0000"));
  EXPECT_TRUE(FDb.IsNull(QStringLiteral("SELECT FinalID") + row));

  // This display belongs to a second competition, to test the competition filter.
  TCompetitionBO otherCompetition;
  ASSERT_TRUE(FDb.Store(otherCompetition));
  TFinalDisplayBO other;
  other.SetCompetitionID(otherCompetition.GetCompetitionID());
  other.SetDescription(QStringLiteral("Andere"));
  ASSERT_TRUE(FDb.Store(other));

  TFinalDisplays displays;
  displays.SetCompetitionID(FCompetition);
  ASSERT_TRUE(FDb.Load(displays));
  ASSERT_EQ(displays.GetCount(), 1);
  EXPECT_EQ(displays.GetItem(0)->GetFinalDisplayID(), id);
  EXPECT_EQ(displays.GetItem(0)->GetDescription(), QStringLiteral("Standaard"));
  EXPECT_FALSE(displays.GetItem(0)->GetCounterStartPending());
  // Competition 0 drops the filter, so both displays stored here are loaded.
  displays.SetCompetitionID(0);
  ASSERT_TRUE(FDb.Load(displays));
  EXPECT_EQ(displays.GetCount(), 2);
}

} // namespace

} // namespace finals_test
