// The import queue: queued shots become rows of the table of their kind,
// queued totals are completed and recalculated, processed rows are deleted
// by key and every row is logged with its level; a row that fails leaves
// nothing of its own behind.

#include "scoring/recalculation_fixture.h"

#include "exchange/import_queue_processor.h"
#include "support/qt_printers.h"
#include "model/vn_cache.h"

namespace import_queue_test
{

namespace
{
// One captured call of the processor's Log callback, with its three arguments in the same order.
struct TLogLine
{
  int StartNumber;
  QString Text;
  int Level;
};

// Fixture for the import tests; builds on the recalculation fixture's database, competition and
// helpers, and drives the processor directly, without a window or timer.
class ImportQueueTest : public RecalculationTest
{
protected:
  void SetUp() override
  {
    RecalculationTest::SetUp();
    // Stops here when the base fixture's SetUp has already failed fatally, so no further setup
    // runs against a database that is not there.
    if (HasFatalFailure())
      return;
    // The discipline is linked to the lowest DisciplineID in the Disciplines table.
    UpdateDiscipline(QStringLiteral("DisciplineID = (SELECT MIN(DisciplineID) FROM Disciplines)"));
    FParticipant = NewClassParticipant();
    // The shooter's name and the RegisterID 12 become the "(Jansen, Piet)" text and the start
    // number in the expected log lines.
    Exec(QStringLiteral("UPDATE Shooters SET LastName = 'Jansen', FirstName = 'Piet' WHERE ShooterID = "
                        "(SELECT ShooterID FROM Participants WHERE ParticipantID = %1)")
             .arg(FParticipant));
    UpdateParticipant(FParticipant, QStringLiteral("RegisterID = 12"));
    FMasterData = std::make_unique<TVnCache>(*FDatabase);
    FMasterData->Refresh();
    // Every log call is collected in FLog, and the tick count is the test-controlled FTicks, so
    // tests can move time forward by hand.
    FProcessor = std::make_unique<TImportQueueProcessor>(*FConnection, &FHolder, FCache.get());
    FProcessor->Log = [this](int startNumber, const QString &text, int level)
    { FLog.push_back({startNumber, text, level}); };
    FProcessor->TickCount = [this] { return FTicks; };
    // The processor takes its disciplines from the refreshed master data and is marked running
    // before any pass is started.
    FProcessor->TakeDisciplines(*FMasterData);
    FProcessor->SetRunning(true);
  }

  // The processor is released before the master data it took its disciplines from, and both before
  // the base fixture closes the database.
  void TearDown() override
  {
    FProcessor.reset();
    FMasterData.reset();
    RecalculationTest::TearDown();
  }

  // A queued shot; offsets and InnerTen as SQL text ("NULL" for none).
  void QueueShot(int eventType, int shotNumber, double value, const QString &x = QStringLiteral("NULL"),
                 const QString &y = QStringLiteral("NULL"), const QString &innerTen = QStringLiteral("NULL"),
                 int participant = 0, int totalNumber = 0, const QString &finalID = QStringLiteral("NULL"))
  {
    // The value is written with one decimal, e.g. 10.1 becomes "10.1". Participant 0 means the
    // fixture's own participant, and Duration is always left empty.
    Exec(QStringLiteral("INSERT INTO ImportShotQueue (ImportShotQueueID, ParticipantID, TotalNumber, "
                        "ShotNumber, Shot, XOffset, YOffset, InnerTen, Duration, EventType, FinalID) VALUES "
                        "(GEN_ID(GEN_IMPORTSHOTQUEUEID, 1), %1, %2, %3, %4, %5, %6, %7, NULL, %8, %9)")
             .arg(participant ? participant : FParticipant)
             .arg(totalNumber)
             .arg(shotNumber)
             .arg(value, 0, 'f', 1)
             .arg(x, y, innerTen)
             .arg(eventType)
             .arg(finalID));
  }

  // Queues a total for any participant; the Total column is always 100 here.
  void QueueTotal(int participant, int totalNumber = 0)
  {
    Exec(QStringLiteral("INSERT INTO ImportTotalQueue (ImportTotalQueueID, ParticipantID, TotalNumber, Total) "
                        "VALUES (GEN_ID(GEN_IMPORTTOTALQUEUEID, 1), %1, %2, 100)")
             .arg(participant)
             .arg(totalNumber));
  }

  // A final of 10 shots; the participant is finalist 1 unless not.
  int NewFinal(bool finalist = true)
  {
    // The FinalID is fixed at 700, so a test can create only one final. The final has 8
    // participants and 10 shots, and the finalist is FinalNumber 1 with TotalNumber 0.
    const int finalID = 700;
    Exec(QStringLiteral("INSERT INTO Finals (FinalID, FinalType, CompetitionID, Description, Participants, "
                        "Shots) VALUES (%1, 0, %2, 'Finale', 8, 10)")
             .arg(finalID)
             .arg(FCompetition));
    if (finalist)
      Exec(QStringLiteral("INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber, Total) "
                          "VALUES (%1, 1, %2, 0, 0)")
               .arg(finalID)
               .arg(FParticipant));
    return finalID;
  }

  // Adds a display for the final. The static counter gives each display a new FinalDisplayID, also
  // across tests in the same run.
  void Display(int finalID, int displayType, int shotNumber, const QString &start)
  {
    static int id = 900;
    Exec(QStringLiteral("INSERT INTO FinalDisplays (FinalDisplayID, CompetitionID, FinalID, Description, "
                        "DisplayType, ZoomType, ZoomNumber, ShotColorMax, ShotColorBeforeMax, "
                        "ShotColorNormal, ShotNumber, ShowCounter, CountdownDuration, CounterStartTime) "
                        "VALUES (%1, %2, %3, 'Scherm', %4, 0, 0, 0, 0, 0, %5, 0, 0, '%6')")
             .arg(++id)
             .arg(FCompetition)
             .arg(finalID)
             .arg(displayType)
             .arg(shotNumber)
             .arg(start));
  }

  // Joins column r of every row of the given query with spaces, so each query must name its column
  // r; the order is that of the query.
  QString Rows(const QString &sql) { return Value(QStringLiteral("SELECT LIST(r, ' ') FROM (") + sql + u')').toString(); }

  // Returns the texts of the captured log lines, either all of them (level 0) or only those of one
  // level.
  QStringList LogTexts(int level = 0) const
  {
    QStringList texts;
    for (const TLogLine &line : FLog)
      if (level == 0 || line.Level == level)
        texts << line.Text;
    return texts;
  }

  int FParticipant = 0;
  // Only ever moved forward by the tests; the processor reads it through TickCount.
  qint64 FTicks = 1000000;
  std::unique_ptr<TVnCache> FMasterData;
  std::unique_ptr<TImportQueueProcessor> FProcessor;
  std::vector<TLogLine> FLog;
};

// Every event type lands in its table, offsets and inner ten as sent or
// decided, a repeated match shot overwrites the first, and rows that no
// table takes are warnings that stay queued.
TEST_F(ImportQueueTest, EachEventTypeIsStoredInItsTableAndLogged)
{
  // The fixture participant is finalist 1 of this final, so the final event types (2 and 3) can be
  // stored.
  const int finalID = NewFinal();
  QueueShot(0, 1, 9.5);                                                             // sighter, no position
  QueueShot(1, 5, 8.0, QStringLiteral("1.5"));                                      // X only
  QueueShot(1, 6, 10.0, QStringLiteral("0.5"), QStringLiteral("-0.25"), QStringLiteral("1"));
  QueueShot(1, 6, 9.0, QStringLiteral("0.5"), QStringLiteral("-0.25"), QStringLiteral("0")); // repeated
  QueueShot(2, 1, 10.1, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), 0, 0,
            QString::number(finalID));
  QueueShot(3, 1, 10.4, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), 0, 0,
            QString::number(finalID));
  QueueShot(1, 7, 8.0, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), 99999); // unknown
  QueueShot(7, 8, 8.0);  // no such event type
  QueueShot(1, 0, 8.0);  // no such shot number
  QueueTotal(99999);     // unknown participant

  // One pass takes 10 queued rows: 9 shots and 1 total.
  FProcessor->ProcessQueues();

  EXPECT_EQ(Rows(QStringLiteral("SELECT ShotNumber || '=' || Shot || '/' || COALESCE(XOffset, 'n') || '/' || "
                                "COALESCE(YOffset, 'n') AS r FROM SighterShots ORDER BY ShotNumber")),
            "1=9.5/n/n");
  // Shot 5 sent only an X offset and is stored without a position, with InnerTen decided as 0. The
  // repeated shot 6 replaced the first one (10.0, inner ten) with 9.0 and InnerTen 0, and the
  // offsets are kept to four decimals.
  EXPECT_EQ(Rows(QStringLiteral("SELECT ShotNumber || '=' || Shot || '/' || COALESCE(XOffset, 'n') || '/' || "
                                "COALESCE(YOffset, 'n') || '/' || InnerTen AS r FROM Shots WHERE ParticipantID = "
                                "%1 ORDER BY ShotNumber")
                     .arg(FParticipant)),
            "5=8.0/n/n/0 6=9.0/0.5000/-0.2500/0");
  // Match shots create the total row, but it is neither completed nor printed.
  EXPECT_EQ(Value(QStringLiteral("SELECT Completed || '/' || Printed FROM Totals WHERE ParticipantID = %1 AND "
                                 "TotalNumber = 0")
                      .arg(FParticipant))
                .toString(),
            "0/0");
  EXPECT_EQ(Rows(QStringLiteral("SELECT FinalNumber || ':' || ShotNumber || '=' || Shot AS r FROM "
                                "FinalSighterShots")),
            "1:1=10.1");
  EXPECT_EQ(Rows(QStringLiteral("SELECT FinalNumber || ':' || ShotNumber || '=' || Shot AS r FROM FinalShots")),
            "1:1=10.4");
  // The final total is the one final shot, 10.4; the final sighter of 10.1 is not counted.
  EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Total FROM FinalTotals WHERE FinalID = %1").arg(finalID)).toDouble(),
                   10.4);

  // Succeeded rows are gone; the warnings stay for the next pass.
  EXPECT_EQ(Rows(QStringLiteral("SELECT EventType || ':' || ShotNumber AS r FROM ImportShotQueue ORDER BY "
                                "ImportShotQueueID")),
            "1:7 7:8 1:0");
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ImportTotalQueue")).toInt(), 1);

  // 6 information lines, one per stored shot (both shot 6 rows are logged), followed by 4
  // warnings: the unknown participant, event type 7, shot number 0 and the total for 99999. Shots
  // are handled before totals.
  ASSERT_EQ(FLog.size(), 10u);
  EXPECT_EQ(FLog[0].Text, "Proefschot 1 van deelnemer (Jansen, Piet) geimporteerd");
  EXPECT_EQ(FLog[0].StartNumber, 12);
  EXPECT_EQ(FLog[1].Text, "Wedstrijdschot 5 van deelnemer (Jansen, Piet) geimporteerd");
  EXPECT_EQ(FLog[4].Text, "Finale proefschot 1 van deelnemer (Jansen, Piet) geimporteerd");
  EXPECT_EQ(FLog[5].Text, "Finaleschot 1 van deelnemer (Jansen, Piet) geimporteerd");
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(FLog[i].Level, TImportQueueProcessor::KInformation) << i;
  EXPECT_EQ(FLog[6].Text, "Deelnemer (99999 - 0) niet gevonden");
  // A warning about an unknown participant carries start number 0; the text shows the queued
  // ParticipantID and TotalNumber.
  EXPECT_EQ(FLog[6].StartNumber, 0);
  EXPECT_EQ(FLog[9].Text, "Deelnemer (99999 - 0) niet gevonden");
  for (int i = 6; i < 10; ++i)
    EXPECT_EQ(FLog[i].Level, TImportQueueProcessor::KWarning) << i;

  // With the box cleared every processed row goes, warnings too.
  FLog.clear();
  // With only succeeded rows removed switched off, the same 4 warnings are logged again, but their
  // rows are deleted this time.
  FProcessor->SetRemoveOnlySucceeded(false);
  FProcessor->ProcessQueues();
  EXPECT_EQ(LogTexts(TImportQueueProcessor::KWarning).size(), 4);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ImportShotQueue")).toInt(), 0);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ImportTotalQueue")).toInt(), 0);
}

// A match shot into a completed total: a known shot number is left alone
// with a warning, a new one is still added.
TEST_F(ImportQueueTest, CompletedTotalKeepsItsShotsAndTakesNewOnes)
{
  // Two shots of 9.0 are entered, and the last argument marks the total as completed.
  EnterShots(FParticipant, Same(2, 9.0), true);
  QueueShot(1, 2, 5.0);
  QueueShot(1, 3, 7.0);
  FProcessor->ProcessQueues();
  // Shot 2 already existed and stays 9.0 with a warning, while the new shot 3 is added to the
  // completed total.
  EXPECT_EQ(Rows(QStringLiteral("SELECT ShotNumber || '=' || Shot AS r FROM Shots ORDER BY ShotNumber")),
            "1=9.0 2=9.0 3=7.0");
  EXPECT_EQ(LogTexts(), QStringList({"Deelnemer (Jansen, Piet) serie reeds compleet",
                                     "Wedstrijdschot 3 van deelnemer (Jansen, Piet) geimporteerd"}));
}

// Final shots land in the final's next free shot number or under an active shoot-off display, and
// they are refused for participants who are not finalists.
TEST_F(ImportQueueTest, FinalShotsFollowShootOffsAndTheFinalistCheck)
{
  const int finalID = NewFinal();
  const QString final = QString::number(finalID);
  // Two shoot-off shots at shot 10 and nine regular shots of 10.0 at shots 1 to 9 make shot 10 the
  // only free regular shot.
  Exec(QStringLiteral("INSERT INTO FinalShootOffShots (FinalID, FinalNumber, ShotNumber, ShootOffNumber, Shot, "
                      "InnerTen) VALUES (%1, 1, 10, 1, 10.0, 0)")
           .arg(finalID));
  Exec(QStringLiteral("INSERT INTO FinalShootOffShots (FinalID, FinalNumber, ShotNumber, ShootOffNumber, Shot, "
                      "InnerTen) VALUES (%1, 1, 10, 2, 10.0, 0)")
           .arg(finalID));
  for (int shot = 1; shot <= 9; ++shot)
    Exec(QStringLiteral("INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot, InnerTen) VALUES (%1, 1, %2, 10.0, 0)")
             .arg(finalID)
             .arg(shot));
  // Outside the final's shots: never counted.
  Exec(QStringLiteral("INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot, InnerTen) VALUES (%1, 1, 11, 5.0, 0)")
           .arg(finalID));
  // Queued as shot 12, but stored as shot 10 of the final.
  QueueShot(3, 12, 9.7, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), 0, 0, final);
  FProcessor->ProcessQueues();
  EXPECT_DOUBLE_EQ(
      Value(QStringLiteral("SELECT Shot FROM FinalShots WHERE FinalID = %1 AND ShotNumber = 10").arg(finalID))
          .toDouble(),
      9.7);
  // 9 × 10.0 + 9.7 = 99.7; neither the shot 11 outside the final's 10 shots nor the shoot-off
  // shots are counted.
  EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Total FROM FinalTotals WHERE FinalID = %1").arg(finalID)).toDouble(),
                   99.7);

  // Under a shoot-off display the shot becomes a shoot-off shot there.
  Display(finalID, 4, 11, QStringLiteral("2026-03-07 10:00:00"));
  QueueShot(3, 13, 10.2, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), 0, 0, final);
  QueueShot(3, 14, 10.3, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), 0, 0, final);
  FProcessor->ProcessQueues();
  EXPECT_EQ(Rows(QStringLiteral("SELECT ShotNumber || '/' || ShootOffNumber || '=' || Shot AS r FROM "
                                "FinalShootOffShots ORDER BY ShotNumber, ShootOffNumber")),
            "10/1=10.0 10/2=10.0 11/1=10.2 11/2=10.3");

  // Somebody who is no finalist of that final.
  const int other = NewClassParticipant();
  FLog.clear();
  QueueShot(3, 1, 9.0, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), other, 0, final);
  QueueShot(2, 1, 9.0, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), other, 0, final);
  // Both rows from the non-finalist are warnings, one final shot and one final sighter, and both
  // stay queued.
  FProcessor->ProcessQueues();
  ASSERT_EQ(FLog.size(), 2u);
  EXPECT_TRUE(FLog[0].Text.startsWith(QStringLiteral("Finaleschot 1 genegeerd."))) << FLog[0].Text.toStdString();
  EXPECT_TRUE(FLog[1].Text.startsWith(QStringLiteral("Finale proefschot 1 genegeerd.")));
  EXPECT_EQ(FLog[0].Level, TImportQueueProcessor::KWarning);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ImportShotQueue")).toInt(), 2);
}

// MultiDiscipline 1, 60 personal and 40 team shots: complete from shot 96 on.
TEST_F(ImportQueueTest, MultiDisciplineTotalCompletesOnlyFromTheLastShotOn)
{
  // With 60 personal and 40 team shots, 95 shots leave the total incomplete and 96 complete it.
  UpdateDiscipline(QStringLiteral("MultiDiscipline = 1"));
  UpdateCategory(QStringLiteral("PersonalShots = 60, TeamShots = 40"));
  for (const auto &[lastShot, completed] : {std::pair{95, false}, std::pair{96, true}})
  {
    SCOPED_TRACE(lastShot);
    const int participant = NewClassParticipant();
    // A new participant for each case keeps the two totals apart.
    EnterShots(participant, Same(lastShot, 10.0));
    QueueTotal(participant);
    FLog.clear();
    FProcessor->ProcessQueues();
    // COALESCE turns a missing Completed value into 0, so an incomplete total still compares.
    EXPECT_EQ(Value(QStringLiteral("SELECT COALESCE(Completed, 0) FROM Totals WHERE ParticipantID = %1")
                        .arg(participant))
                  .toInt(),
              completed ? 1 : 0);
    // Processing a total is logged as one information line, whether or not the total is complete.
    ASSERT_EQ(FLog.size(), 1u);
    EXPECT_EQ(FLog[0].Level, TImportQueueProcessor::KInformation);
    EXPECT_TRUE(FLog[0].Text.startsWith(QStringLiteral("Totaal van deelnemer")));
    // Success either way: the row is gone.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ImportTotalQueue")).toInt(), 0);
  }
}

// A row whose second write fails leaves neither write; the rows around it
// are stored and the failed one stays queued.
TEST_F(ImportQueueTest, RowFailingMidwayLeavesNoneOfItsWrites)
{
  // The check constraint makes any Shots row of 10.9 fail, which is the second write of the middle
  // queue row, after its Totals row.
  Exec(QStringLiteral("ALTER TABLE Shots ADD CONSTRAINT CHK_TEST_IMPORT CHECK (Shot <> 10.9)"));
  // Three rows, each for its own TotalNumber 1, 2 and 3, so each needs its own Totals row.
  QueueShot(1, 1, 9.0, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), 0, 1);
  QueueShot(1, 1, 10.9, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), 0, 2);
  QueueShot(1, 1, 8.0, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), 0, 3);
  FProcessor->ProcessQueues();
  EXPECT_EQ(Rows(QStringLiteral("SELECT TotalNumber || '=' || Shot AS r FROM Shots ORDER BY TotalNumber")),
            "1=9.0 3=8.0");
  // The total row the failing shot would have needed is not there either.
  EXPECT_EQ(Rows(QStringLiteral("SELECT TotalNumber AS r FROM Totals WHERE ParticipantID = %1 ORDER BY "
                                "TotalNumber")
                     .arg(FParticipant)),
            "1 3");
  // The failed row, for TotalNumber 2, is still queued, and it is logged once as an error.
  EXPECT_EQ(Rows(QStringLiteral("SELECT TotalNumber AS r FROM ImportShotQueue")), "2");
  ASSERT_EQ(LogTexts(TImportQueueProcessor::KError).size(), 1);
  EXPECT_TRUE(LogTexts(TImportQueueProcessor::KError)[0].startsWith(QStringLiteral("Fout ")));
}

// Outside software inserts while a pass runs: only the loaded rows go.
TEST_F(ImportQueueTest, RowsArrivingDuringAPassWaitForTheNext)
{
  // Only shot 1 is in the queue when the pass loads it.
  QueueShot(1, 1, 9.0);
  auto other = VinterTemplateCopyConnection();
  other->SetDatabaseName(FConnection->GetDatabaseName());
  ASSERT_TRUE(other->Open());
  // AfterLoad runs after the pass has loaded its rows. Here it commits shot 2 on a second
  // connection, so that row exists in the database but not among the loaded rows.
  FProcessor->AfterLoad = [&]
  {
    const auto transaction = other->CreateTransaction();
    transaction->Start();
    transaction->ExecSQL(QStringLiteral("INSERT INTO ImportShotQueue (ImportShotQueueID, ParticipantID, "
                                        "TotalNumber, ShotNumber, Shot, EventType) VALUES "
                                        "(GEN_ID(GEN_IMPORTSHOTQUEUEID, 1), %1, 0, 2, 8.0, 1)")
                             .arg(FParticipant));
    transaction->Commit();
  };
  FProcessor->ProcessQueues();
  // Only the loaded row was processed and deleted; shot 2 remains for the next pass.
  EXPECT_EQ(Rows(QStringLiteral("SELECT ShotNumber AS r FROM ImportShotQueue")), "2");
  FProcessor->AfterLoad = nullptr;
  FProcessor->ProcessQueues();
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ImportShotQueue")).toInt(), 0);
  EXPECT_EQ(Rows(QStringLiteral("SELECT ShotNumber AS r FROM Shots ORDER BY ShotNumber")), "1 2");
}

// A team mate stored on another workstation after the pass began makes
// the team's recalculation conflict: the total stays queued, also when
// failed rows are removed, and the next pass completes it with the team.
TEST_F(ImportQueueTest, ATotalMeetingATeamMatesConcurrentStoreWaitsForTheNextPass)
{
  // A team of one shooter with 10 personal and 10 team shots, so ten shots of 9.0 complete the
  // team's total of 90.0.
  UpdateCategory(QStringLiteral("PersonalShots = 10, TeamShots = 10, ShootersInTeam = 1"));
  const int team = NewTeam();
  UpdateParticipant(FParticipant, QStringLiteral("TeamID = %1").arg(team));
  EnterShots(FParticipant, Same(10, 9.0));
  QueueTotal(FParticipant);
  // Failed rows would normally be removed now; the check below shows that this total stays queued
  // anyway.
  FProcessor->SetRemoveOnlySucceeded(false);
  auto other = VinterTemplateCopyConnection();
  other->SetDatabaseName(FConnection->GetDatabaseName());
  ASSERT_TRUE(other->Open());
  FProcessor->AfterLoad = [&]
  {
    const auto transaction = other->CreateTransaction();
    transaction->Start();
    // The update changes no value, but it commits a new version of the team row after the pass
    // began, which makes the pass's team recalculation conflict.
    transaction->ExecSQL(QStringLiteral("UPDATE Teams SET TeamName = TeamName WHERE TeamID = %1").arg(team));
    transaction->Commit();
  };
  FProcessor->ProcessQueues();
  // The conflict is logged as one error and the total stays queued.
  EXPECT_EQ(LogTexts(TImportQueueProcessor::KError).size(), 1);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ImportTotalQueue")).toInt(), 1);
  FProcessor->AfterLoad = nullptr;
  // With no concurrent write, the next pass completes the total and computes the team total, 10 ×
  // 9.0 = 90.0.
  FProcessor->ProcessQueues();
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ImportTotalQueue")).toInt(), 0);
  EXPECT_EQ(Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1 AND TotalNumber = 0")
                      .arg(FParticipant))
                .toInt(),
            1);
  EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Total FROM TeamTotals WHERE TeamID = %1").arg(team)).toDouble(),
                   90.0);
}

TEST_F(ImportQueueTest, FinalEventsPollFastUntilFiveQuietMinutesPass)
{
  const int finalID = NewFinal();
  const QString final = QString::number(finalID);
  // The user interval has a floor of 1000.
  FProcessor->SetUserInterval(500);
  EXPECT_EQ(FProcessor->Interval(), 1000); // never below a second
  FProcessor->SetUserInterval(5000);
  QueueShot(3, 1, 10.0, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), 0, 0, final);
  // A final shot switches to fast polling at 1000, even though the user interval is 5000.
  FProcessor->ProcessQueues();
  EXPECT_EQ(FProcessor->Interval(), 1000);

  // 300000 ticks after the final event, polling is still fast; the match shot queued here does not
  // change that.
  FTicks += 300000; // not more than five minutes yet
  QueueShot(1, 1, 9.0);
  FProcessor->ProcessQueues();
  EXPECT_EQ(FProcessor->Interval(), 1000);

  // One tick more than 300000 without a final event: the next pass returns to the user interval of
  // 5000.
  FTicks += 1;
  QueueShot(0, 1, 9.0);
  FProcessor->ProcessQueues();
  EXPECT_EQ(FProcessor->Interval(), 5000);
  EXPECT_FALSE(FProcessor->FastPolling());
}
} // namespace

} // namespace import_queue_test
