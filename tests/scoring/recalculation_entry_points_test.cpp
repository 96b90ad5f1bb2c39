// The recalculation entry points against a real database: which calculation
// runs for which competition kind, the whole-competition recalculation with
// its progress, and the copy of shots to linked participants.

#include <gtest/gtest.h>

#include "support/failing_transaction.h"
#include "support/qt_printers.h"

#include "recalculation_fixture.h"

#include "framework/exceptions.h"
#include "framework/transaction_scope.h"
#include "model/competition_rounds.h"
#include "model/input_settings.h"
#include "scoring/calculate_all_participant_totals.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/team_calculate_totals.h"
#include "scoring/totals_shots_reader.h"

namespace recalculation_entry_points_test
{

namespace
{

// These fixture helpers run the participant, team and whole-competition calculations in a
// transaction. They report the outcome as text: the message of a thrown Exception, an empty string
// on success, or the progress events.
class EntryPoints : public RecalculationTest
{
protected:
  // Row 0 is the totals row of an ordinary match; a period competition passes its round number
  // here.
  QString RunParticipant(int participant, int totalNumber = 0)
  {
    try
    {
      Recalculate(participant, totalNumber);
    }
    catch (const Exception &e)
    {
      // Only Exceptions become text; anything else propagates to the test.
      return e.Message();
    }
    return QString();
  }

  QString RunTeam(int team)
  {
    // The cache is refreshed before the calculation, so changes the test made since the last
    // refresh are seen.
    FCache->Refresh();
    try
    {
      Action(
          [&](TFwCustomSQLTransaction &t)
          {
            TTeamCalculateTotals calculation(&FHolder);
            calculation.Execute(t, team);
          });
    }
    catch (const Exception &e)
    {
      return e.Message();
    }
    return QString();
  }

  // Runs the whole-competition recalculation; the progress as "start n",
  // "step" entries.
  QStringList RunAll()
  {
    QStringList events;
    FCache->Refresh();
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          TCalculateAllParticipantTotals all(&FHolder, FCache.get());
          // OnStart gets the number of steps: one per totals row plus a closing step. Seven
          // participants with shots give 8, three rounds of one participant give 4, and an empty
          // competition gives 1.
          all.OnStart = [&](TCalculateAllParticipantTotals &, int count)
          { events.append(QStringLiteral("start %1").arg(count)); };
          all.OnProgress = [&](TCalculateAllParticipantTotals &) { events.append(QStringLiteral("step")); };
          all.Execute(t);
        });
    return events;
  }

  // Every derived row of the competition, table by table.
  QStringList DerivedRows()
  {
    QStringList rows;
    // The participant subquery replaces %1 and the competition number replaces :C, so one text
    // covers tables keyed by participant and tables keyed by team.
    const QString participants =
        QStringLiteral("(SELECT ParticipantID FROM Participants WHERE CompetitionID = %1)").arg(FCompetition);
    // Each table's rows come in a fixed order, so two calls compare equal only when every derived
    // row matches.
    for (const QString &sql :
         {QStringLiteral(
              "SELECT ParticipantID, TotalNumber, Total, SortKey FROM PersonalTotals WHERE ParticipantID "
              "IN %1 ORDER BY 1"),
          QStringLiteral(
              "SELECT ParticipantID, SerieNumber, Serie FROM PersonalSeries WHERE ParticipantID IN %1 "
              "ORDER BY 1, 2"),
          QStringLiteral("SELECT TeamID, ParticipantID, Total, SortKey FROM TeamParticipantTotals WHERE "
                         "ParticipantID IN %1 ORDER BY 1, 2"),
          QStringLiteral("SELECT TeamID, ParticipantID, SerieNumber, Serie FROM TeamParticipantSeries WHERE "
                         "ParticipantID IN %1 ORDER BY 1, 2, 3"),
          QStringLiteral("SELECT t.TeamID, t.Total, t.SortKey FROM TeamTotals t JOIN Teams te ON te.TeamID = "
                         "t.TeamID WHERE te.CompetitionID = :C ORDER BY 1"),
          QStringLiteral(
              "SELECT s.TeamID, s.SerieNumber, s.Serie FROM TeamSeries s JOIN Teams te ON te.TeamID = "
              "s.TeamID WHERE te.CompetitionID = :C ORDER BY 1, 2"),
          QStringLiteral(
              "SELECT p.TeamID, p.ParticipantID FROM TeamTotalParticipants p JOIN Teams te ON te.TeamID "
              "= p.TeamID WHERE te.CompetitionID = :C ORDER BY 1, 2"),
          QStringLiteral(
              "SELECT ParticipantID, HistoryYear, Total, Shots FROM HistoryTotals WHERE ParticipantID IN "
              "%1 ORDER BY 1, 2")})
      rows += Rows(QString(sql)
                       .replace(QStringLiteral("%1"), participants)
                       .replace(QStringLiteral(":C"), QString::number(FCompetition)));
    return rows;
  }
};

TEST_F(EntryPoints, TheCompetitionKindDecidesWhichCalculationRuns)
{
  const int participant = NewClassParticipant();
  const int team = NewTeam();
  UpdateParticipant(participant, QStringLiteral("TeamID = %1").arg(team));
  EnterShots(participant, Same(40, 9.0), false, 0);
  EnterShots(participant, Same(40, 8.0), false, 3);
  const QString personal = QStringLiteral("FROM PersonalTotals WHERE ParticipantID = %1").arg(participant);
  const QString rounds = QStringLiteral("FROM RoundTotals WHERE ParticipantID = %1").arg(participant);

  // Every non-period kind takes the same path: personal totals from totals row 0, 40 × 9 = 360,
  // even though 3 is passed, and no round totals.
  for (int kind : {ctOpenMatch, ctInternationalMatch, ctLeagueMatch, ctSimpleMatch, ctTeamMatch})
  {
    SCOPED_TRACE(kind);
    // PersonalTotals is cleared on each pass, so the row read below is the one this kind wrote.
    Exec(QStringLiteral("DELETE FROM PersonalTotals"));
    SetCompetitionType(kind);
    EXPECT_EQ(RunParticipant(participant, 3), QString());
    // The open-match totals are those of totals row 0 whatever number is
    // passed.
    EXPECT_EQ(Value(QStringLiteral("SELECT Total ") + personal).toDouble(), 360.0);
    EXPECT_EQ(Count(rounds), 0);
    EXPECT_EQ(RunTeam(team), QString());
  }

  SetCompetitionType(ctPeriodCompetition);
  Exec(QStringLiteral("DELETE FROM PersonalTotals"));
  EXPECT_EQ(RunParticipant(participant, 3), QString());
  // The period kind uses the row passed, 3, whose shots of 8 give 320. It writes a round total and
  // a period row instead of personal totals.
  EXPECT_EQ(Rows(QStringLiteral("SELECT TotalNumber, Total ") + rounds), QStringList{"3|320"});
  EXPECT_EQ(Count(personal), 0);
  EXPECT_EQ(Count(QStringLiteral("FROM PeriodTotals WHERE ParticipantID = %1").arg(participant)), 1);
  // The team calculation has no period path and throws.
  EXPECT_EQ(RunTeam(team), QStringLiteral("Unknown competitiontype in team calculate totals"));

  // With type 6, both entry points throw their unknown-type error.
  SetCompetitionType(6);
  EXPECT_EQ(RunParticipant(participant),
            QStringLiteral("Unknown competitiontype in participant calculate totals"));
  EXPECT_EQ(RunTeam(team), QStringLiteral("Unknown competitiontype in team calculate totals"));
}

TEST_F(EntryPoints, TheWholeCompetitionGivesTheRowsOfEveryParticipantRecalculatedOnItsOwn)
{
  ChangeSettings([](TOpenMatchCompetitionSettings &s) { s.GetInputSettings().SetRecMed(tssAlwaysOn); });
  const int teams[] = {NewTeam(), NewTeam()};
  std::vector<int> participants;
  // Seven participants alternate between the two teams and get register numbers 100 down to 94. By
  // i % 4 they shoot all 10s, 9s, 8s or 7s, and their inner ten is shot i, so the rows differ per
  // participant.
  for (int i = 0; i < 7; ++i)
  {
    const int participant = NewClassParticipant();
    UpdateParticipant(participant,
                      QStringLiteral("TeamID = %1, RegisterID = %2").arg(teams[i % 2]).arg(100 - i));
    std::vector<TTestShot> shots = Same(40, 10.0 - (i % 4));
    shots[static_cast<size_t>(i)].InnerTen = true;
    EnterShots(participant, shots);
    participants.push_back(participant);
  }
  // A participant without a totals row keeps what it had.
  const int untouched = NewClassParticipant();
  // This participant has no totals row; its hand-made personal total with key X must survive the
  // whole run.
  Exec(QStringLiteral(
           "INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (%1, 0, 1, "
           "'X')")
           .arg(untouched));

  // Each participant recalculated on its own gives the rows the whole run must reproduce.
  for (int participant : participants)
    Recalculate(participant);
  const QStringList expected = DerivedRows();
  ASSERT_FALSE(expected.isEmpty());

  // Only some derived rows are removed. The run must rebuild the missing ones and rewrite the
  // remaining ones to the same result.
  Exec(QStringLiteral("DELETE FROM PersonalTotals WHERE ParticipantID <> %1").arg(untouched));
  Exec(QStringLiteral("DELETE FROM TeamTotals"));
  Exec(QStringLiteral("DELETE FROM HistoryTotals"));
  Exec(QStringLiteral("DELETE FROM TeamParticipantTotals WHERE ParticipantID = %1").arg(participants[0]));
  // Seven totals rows plus the closing step give 8; the untouched participant has no totals row
  // and adds no step.
  EXPECT_EQ(RunAll(),
            (QStringList{"start 8", "step", "step", "step", "step", "step", "step", "step", "step"}));
  EXPECT_EQ(DerivedRows(), expected);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT SortKey FROM PersonalTotals WHERE ParticipantID = %1").arg(untouched))
          .toString(),
      QStringLiteral("X"));

  // Twice in a row: the same rows, no duplicate key.
  RunAll();
  EXPECT_EQ(DerivedRows(), expected);
}

// The database fails in the middle of the whole-competition recalculation
// (from the first, a middle or the last statement on): the caller gets the
// database's error and every derived row stays as it was; once the
// database answers again the recalculation stores its rows.
TEST_F(EntryPoints, ADatabaseFailingMidwayReachesTheCallerAndStoresNothing)
{
  const int team = NewTeam();
  std::vector<int> participants;
  for (int i = 0; i < 4; ++i)
  {
    const int participant = NewClassParticipant();
    UpdateParticipant(participant, QStringLiteral("TeamID = %1").arg(team));
    EnterShots(participant, Same(40, 9.0));
    participants.push_back(participant);
  }
  // A first run stores derived rows, so the failure cases below have rows to keep.
  RunAll();
  // New shots: a recalculation changes every derived row.
  for (size_t i = 0; i < participants.size(); ++i)
    EnterShots(participants[i], Same(40, 10.0 - static_cast<double>(i)));
  const QStringList before = DerivedRows();
  ASSERT_FALSE(before.isEmpty());

  FCache->Refresh();
  const auto run = [this](TFwCustomSQLTransaction &transaction)
  {
    TCalculateAllParticipantTotals all(&FHolder, FCache.get());
    all.Execute(transaction);
  };
  // A counted run gives the number of statements one whole recalculation issues; the next
  // assertion shows that this run leaves the rows as they were.
  const int calls = StatementsOf(FConnection.get(), run);
  // More than four statements are needed so that failure points fall between the first and the
  // last.
  ASSERT_GT(calls, 4);
  ASSERT_EQ(DerivedRows(), before);
  for (const int failAt : FailurePoints(calls))
  {
    SCOPED_TRACE(failAt);
    // This fails statement number failAt of the run; the expectations below show that every
    // earlier write of that run is undone with it.
    TStatementFailingTransaction failing(FConnection.get(), failAt);
    const QString message = ErrorOfUnitOfWork(failing, run);
    // The error may name the statement and row before the database's own
    // message.
    EXPECT_TRUE(message.endsWith(TStatementFailingTransaction::FailureMessage())) << message.toStdString();
    // No failure point leaves a partial result: the rows still match those from before the new
    // shots were counted.
    EXPECT_EQ(DerivedRows(), before);
  }
  RunAll();
  // With the new shots entered above, a run that completes changes the rows. This shows that the
  // unchanged rows in the loop came from the rollback.
  EXPECT_NE(DerivedRows(), before);
}

TEST_F(EntryPoints, AWholePeriodCompetitionRecalculatesEveryRound)
{
  SetCompetitionType(ctPeriodCompetition);
  UpdateCategory(QStringLiteral("PersonalShots = 10"));
  const int participant = NewClassParticipant();
  for (int round = 1; round <= 3; ++round)
    EnterShots(participant, Same(10, 6.0 + round), false, round);
  // Three rounds of ten shots of 7, 8 and 9 give 70, 80 and 90, which sum to 240 in the period.
  EXPECT_EQ(RunAll(), (QStringList{"start 4", "step", "step", "step", "step"}));
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT TotalNumber, Total FROM RoundTotals WHERE ParticipantID = %1 ORDER BY 1")
               .arg(participant)),
      (QStringList{"1|70", "2|80", "3|90"}));
  EXPECT_EQ(
      Value(QStringLiteral("SELECT PeriodTotal FROM PeriodTotals WHERE ParticipantID = %1").arg(participant))
          .toDouble(),
      240.0);
}

// What a result shows of its totals row and shots, to compare two readers.
std::string ResultText(const TParticipantResult &result, bool found)
{
  // The first four parts are whether a row was found, the completed flag, the total state, and the
  // shoot-off or "-" when it is NULL.
  QStringList parts{found ? QStringLiteral("found") : QStringLiteral("missing"),
                    QString::number(result.GetCompleted()), QString::number(result.GetTotalState()),
                    result.IsShootOffNull() ? QStringLiteral("-") : QString::number(result.GetShootOff())};
  for (int n = 0; n < result.Shots.GetCount(); ++n)
  {
    const TShotItem &shot = result.Shots.GetShot(n);
    // Each shot is written as index:value, or e when empty, followed by the inner ten, no
    // position, the x and y offsets, and the duration or "-".
    parts.append(QStringLiteral("%1:%2/%3/%4/%5,%6/%7")
                     .arg(n)
                     .arg(shot.Empty ? QStringLiteral("e") : QString::number(shot.Value))
                     .arg(shot.InnerTen)
                     .arg(shot.NoPosition)
                     .arg(shot.XOffset)
                     .arg(shot.YOffset)
                     .arg(shot.DurationNull ? QStringLiteral("-") : QString::number(shot.Duration)));
  }
  return parts.join(QLatin1Char(' ')).toStdString();
}

TEST_F(EntryPoints, TheCompetitionsShotsReadAtOnceFillEachResultAsItsOwnReadDoes)
{
  std::vector<int> participants;
  // Shots with and without position, a gap, an inner ten.
  std::vector<TTestShot> shots = Same(12, 9.5);
  // -1 leaves a gap at shot 2; shot 4 is an inner ten and shot 5 gets a position.
  shots[2].Value = -1;
  shots[4].InnerTen = true;
  shots[5].Position = std::make_pair(1.25, -0.5);
  participants.push_back(NewClassParticipant());
  // These shots are entered in row 0 with total state 2.
  EnterShots(participants.back(), shots, true, 0, 2);
  // A totals row without shots, and one with a shoot-off and a duration.
  participants.push_back(NewClassParticipant());
  EnterShots(participants.back(), {}, false);
  participants.push_back(NewClassParticipant());
  EnterShots(participants.back(), Same(3, 10.2));
  // The shoot-off and shot 2's duration are set directly, so both readers must carry them over.
  Exec(QStringLiteral("UPDATE Totals SET ShootOff = 10.4 WHERE ParticipantID = %1").arg(participants.back()));
  Exec(QStringLiteral("UPDATE Shots SET Duration = '06:00:00' WHERE ParticipantID = %1 AND ShotNumber = 2")
           .arg(participants.back()));
  // Only totals row 1: row 0 is missing, and its shots are not row 0's.
  participants.push_back(NewClassParticipant());
  EnterShots(participants.back(), Same(5, 8.0), false, 1);
  // No totals row at all.
  participants.push_back(NewClassParticipant());
  // Another competition's participant is not read with this one.
  const int stranger = NewParticipant(NewCompetition(), FDiscipline);
  EnterShots(stranger, Same(4, 7.0));
  participants.push_back(stranger);

  Action(
      [&](TFwCustomSQLTransaction &t)
      {
        TCompetitionTotalsShots all;
        // This reads row 0 of every participant of FCompetition in one go.
        all.Read(t, FCompetition, 0);
        for (int participant : participants)
          for (int totalNumber : {0, 1})
          {
            SCOPED_TRACE(QStringLiteral("participant %1 total %2").arg(participant).arg(totalNumber).toStdString());
            TParticipantResult own;
            own.SetParticipantID(participant);
            own.SetTotalNumber(totalNumber);
            const bool ownFound = ReadTotalsAndShots(t, own);
            TParticipantResult filled;
            filled.SetParticipantID(participant);
            filled.SetTotalNumber(totalNumber);
            // Shots left from before are not kept.
            filled.Shots.SetShot(40, 9.0, false);
            const bool filledFound = all.Fill(filled);
            // Only row 0 of this competition's participants is in the bulk read, so row 1 and the
            // participant of another competition must report not found.
            if (totalNumber == 0 && participant != stranger)
              EXPECT_EQ(ResultText(filled, filledFound), ResultText(own, ownFound));
            else
              EXPECT_FALSE(filledFound);
          }
      });
}

TEST_F(EntryPoints, ACompetitionWithoutParticipantsEndsItsProgressFull)
{
  // Without participants only the closing step remains: a count of 1 and one step, so the progress
  // still ends full.
  EXPECT_EQ(RunAll(), (QStringList{"start 1", "step"}));
}

// This fixture links a participant of a second discipline to three part participants through
// LinkParticipantID1 to 3. Part k's ten shots appear as shot numbers 10(k−1)+1 to 10k of the
// linked participant.
class LinkedParticipants : public EntryPoints
{
protected:
  void SetUp() override
  {
    EntryPoints::SetUp();
    if (HasFatalFailure())
      return;
    // The linked participant shoots three disciplines of ten shots; its
    // parts are entered by three part participants of ten shots each.
    UpdateCategory(QStringLiteral("PersonalShots = 10, TeamShots = 10"));
    // This adds a second discipline to the same competition and marks it MultiDiscipline 2.
    const int linkedDiscipline = NewCompetitionDiscipline(FCompetition);
    Exec(QStringLiteral(
             "UPDATE CompetitionDisciplines SET MultiDiscipline = 2 WHERE CompetitionDisciplineID = %1")
             .arg(linkedDiscipline));
    const int linkedCategory = NewCategory(linkedDiscipline);
    UpdateCategory(QStringLiteral("PersonalShots = 10, TeamShots = 10"), linkedCategory);
    FLinked = NewParticipant(FCompetition, linkedDiscipline);
    // The linked participant gets a class of its own category, which also asks for ten shots.
    UpdateParticipant(FLinked, QStringLiteral("ClassID = %1").arg(NewClass(linkedCategory)));
    for (int &part : FParts)
      part = NewClassParticipant();
    UpdateParticipant(FLinked, QStringLiteral("LinkParticipantID1 = %1, LinkParticipantID2 = %2, "
                                              "LinkParticipantID3 = %3")
                                   .arg(FParts[0])
                                   .arg(FParts[1])
                                   .arg(FParts[2]));
  }

  // Only row 0 shots are read, in shot-number order.
  QVariantList ShotValues(int participant)
  {
    return Column(
        QStringLiteral(
            "SELECT Shot FROM Shots WHERE ParticipantID = %1 AND TotalNumber = 0 ORDER BY ShotNumber")
            .arg(participant));
  }

  QVariantList ShotNumbers(int participant)
  {
    return Column(
        QStringLiteral("SELECT ShotNumber FROM Shots WHERE ParticipantID = %1 AND TotalNumber = 0 ORDER "
                       "BY ShotNumber")
            .arg(participant));
  }

  // Both ends are included: Range(11, 20) gives ten numbers.
  static QVariantList Range(int from, int to)
  {
    QVariantList values;
    for (int n = from; n <= to; ++n)
      values.append(n);
    return values;
  }

  int FLinked = 0;
  int FParts[3] = {};
};

TEST_F(LinkedParticipants, APartsShotsBecomeThatPartOfTheLinkedParticipantAndBack)
{
  EnterShots(FParts[1], Same(10, 9.0));
  Recalculate(FParts[1]);
  // The second part's shots land as numbers 11 to 20. With parts 1 and 3 missing, the linked
  // participant is not completed and gets no personal total.
  EXPECT_EQ(ShotNumbers(FLinked), Range(11, 20));
  EXPECT_EQ(
      Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1").arg(FLinked)).toInt(), 0);
  EXPECT_EQ(Count(QStringLiteral("FROM PersonalTotals WHERE ParticipantID = %1").arg(FLinked)), 0);

  // With all three parts the linked participant is complete and is
  // recalculated with the copied shots.
  EnterShots(FParts[0], Same(10, 10.0));
  Recalculate(FParts[0]);
  EnterShots(FParts[2], Same(10, 8.0));
  Recalculate(FParts[2]);
  // With all three parts: 10 × 10 + 10 × 9 + 10 × 8 = 270.
  EXPECT_EQ(ShotNumbers(FLinked), Range(1, 30));
  EXPECT_EQ(
      Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1").arg(FLinked)).toInt(), 1);
  EXPECT_EQ(PersonalTotal(FLinked).toDouble(), 270.0);

  // Entering the linked participant copies each part back to its part
  // participant.
  std::vector<TTestShot> shots = Same(30, 10.0);
  // Shots 11 to 20, indexes 10 to 19, become 7s, so only the second part changes: its participant
  // gets ten 7s, a total of 70 and a completed totals row.
  for (int n = 11; n <= 20; ++n)
    shots[static_cast<size_t>(n) - 1].Value = 7.0;
  EnterShots(FLinked, shots, true);
  Recalculate(FLinked);
  EXPECT_EQ(ShotValues(FParts[0]), QVariantList(10, 10.0));
  EXPECT_EQ(ShotValues(FParts[1]), QVariantList(10, 7.0));
  EXPECT_EQ(ShotValues(FParts[2]), QVariantList(10, 10.0));
  EXPECT_EQ(PersonalTotal(FParts[1]).toDouble(), 70.0);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1").arg(FParts[1])).toInt(),
      1);
}

TEST_F(LinkedParticipants, RemovingTheShotsOfASourceRemovesTheCopiedTotals)
{
  EnterShots(FParts[2], Same(10, 9.0));
  Recalculate(FParts[2]);
  // The third part fills numbers 21 to 30.
  EXPECT_EQ(ShotNumbers(FLinked), Range(21, 30));

  // Fewer shots: the part follows the source shot by shot.
  EnterShots(FParts[2], Same(4, 9.0));
  Recalculate(FParts[2]);
  // With four shots only 21 to 24 remain; the copies of shots no longer entered are removed.
  EXPECT_EQ(ShotNumbers(FLinked), Range(21, 24));

  // The source loses its totals row, and recalculating it removes the linked participant's totals
  // and personal totals too.
  Exec(QStringLiteral("DELETE FROM Totals WHERE ParticipantID = %1").arg(FParts[2]));
  Recalculate(FParts[2]);
  EXPECT_EQ(Count(QStringLiteral("FROM Totals WHERE ParticipantID = %1").arg(FLinked)), 0);
  EXPECT_EQ(Count(QStringLiteral("FROM PersonalTotals WHERE ParticipantID = %1").arg(FLinked)), 0);
}

TEST_F(LinkedParticipants, AParticipantLinkedToItselfIsSkipped)
{
  // Part 0 is linked to itself. Its shots stay as entered and still reach the linked participant
  // as numbers 1 to 10.
  UpdateParticipant(FParts[0], QStringLiteral("LinkParticipantID1 = %1").arg(FParts[0]));
  EnterShots(FParts[0], Same(10, 9.0));
  Recalculate(FParts[0]);
  EXPECT_EQ(ShotValues(FParts[0]), QVariantList(10, 9.0));
  EXPECT_EQ(ShotNumbers(FLinked), Range(1, 10));
}

TEST_F(LinkedParticipants, ASourceWithoutClassReusesTheShotCountsOfAnEarlierRun)
{
  EnterShots(FParts[0], Same(10, 9.0));
  EnterShots(FParts[1], Same(10, 8.0));
  UpdateParticipant(FParts[1], QStringLiteral("ClassID = NULL"));
  Action(
      [&](TFwCustomSQLTransaction &t)
      {
        // TCalculateLinks runs directly for each source in one transaction, and
        // GetSourcePersonalShots reports the per-part shot count it used.
        TCalculateLinks links(&FHolder, FCache.get());
        links.Execute(t, FParts[0], 0);
        EXPECT_EQ(links.GetSourcePersonalShots(), 10);
        // FParts[1] has no class, yet the count stays 10 from the first source, and its 8s are
        // still copied as numbers 11 to 20.
        links.Execute(t, FParts[1], 0);
        EXPECT_EQ(links.GetSourcePersonalShots(), 10);
      });
  EXPECT_EQ(ShotNumbers(FLinked), Range(1, 20));
  EXPECT_EQ(ShotValues(FLinked).mid(10), QVariantList(10, 8.0));
}

} // namespace

} // namespace recalculation_entry_points_test
