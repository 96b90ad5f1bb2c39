// Shots and totals from a lane become rows: the shot tables by kind, the
// totals' completion and recalculation, prints, the event log and the lane
// occupation rows; an event that fails leaves nothing half stored.

#include "scoring/recalculation_fixture.h"

#include <QFile>

#include "fake_installation.h"
#include "fake_lane_controller.h"
#include "framework/exceptions.h"
#include "framework/fb_attachment.h"
#include "framework/fb_transaction.h"
#include "framework/firebird_error.h"
#include "framework/sql_transaction.h"
#include "links/event_log_replay.h"
#include "links/haering_link_item.h"
#include "links/intarso_communication.h"
#include "links/intarso_settings.h"
#include "links/lane_set_aside.h"
#include "links/lane_shot_store.h"
#include "model/championship_setting_bo.h"
#include "model/disciplines.h"
#include "model/input_settings.h"
#include "model/score_form_settings.h"
#include "scoring/championship_formula_errors.h"
#include "scoring/result_calculator.h"

#include <atomic>
#include <map>
#include <thread>

namespace lane_shot_store_test
{

namespace
{
// A lane as the store sees it: FindLane hands out pointers to these fields, and the store writes
// Status and Connected back through them.
struct TTestLane
{
  THaeringLinkItem LinkItem;
  quint8 Status = 0;
  bool Connected = false;
};

// One Progress call, kept with its kind and lane; Messages reads the texts back by kind.
struct TProgressLine
{
  int Kind;
  int Lane;
  QString Text;
};

// Builds on RecalculationTest for the connection, cache, directory and SQL helpers, and adds a
// TLaneShotStore wired to fake lanes and a recording printer.
class LaneShotStoreTest : public RecalculationTest
{
protected:
  // A TCP link whose shots and totals go to the store, as the lane window wires it.
  std::unique_ptr<TIntarsoCommunication> NewLink()
  {
    auto link = std::make_unique<TIntarsoCommunication>(FDir.filePath(QStringLiteral("vinterComm.log")));
    // The link's bool becomes the store's kind: 1 for a match shot and 0 for a sighter, as the
    // first test shows by where each shot lands.
    link->OnShot = [this](TIntarsoCommunication *, int lane, int shotNumber, double value, double x, double y,
                          int time, bool isMatch)
    { FStore->HandleShotEvent(lane, shotNumber, value, x, y, time, isMatch ? 1 : 0); };
    link->OnTotal = [this](TIntarsoCommunication *, int lane, double total)
    { FStore->HandleTotalEvent(lane, total); };
    return link;
  }

  void SetUp() override
  {
    // A fatal failure in the base SetUp leaves nothing to build on, so the rest is skipped.
    RecalculationTest::SetUp();
    if (HasFatalFailure())
      return;
    // The lowest discipline id is taken, so at least one discipline must exist in the copy.
    const int discipline = Value(QStringLiteral("SELECT MIN(DisciplineID) FROM Disciplines")).toInt();
    ASSERT_GT(discipline, 0);
    UpdateDiscipline(QStringLiteral("DisciplineID = %1").arg(discipline));
    FParticipant = NewClassParticipant();
    // The shooter is renamed so that the warnings and reasons the tests expect carry a known name.
    Exec(QStringLiteral("UPDATE Shooters SET LastName = 'Jansen', FirstName = 'Piet' WHERE ShooterID = "
                        "(SELECT ShooterID FROM Participants WHERE ParticipantID = %1)")
             .arg(FParticipant));
    UpdateParticipant(FParticipant, QStringLiteral("RegisterID = 17"));
    // Refreshed after the renames, so the store built next sees them.
    FCache->Refresh();
    MakeStore();
  }

  void TearDown() override
  {
    // The store holds the connection and a pointer to the cache, so it must go before the base
    // tears those down.
    FStore.reset();
    RecalculationTest::TearDown();
  }

  void MakeStore()
  {
    // The old store is destroyed first, so two stores never hold the same log files at once.
    FStore.reset();
    // The fixed clock gives every event log line the same stamp, which the exact log comparisons
    // rely on.
    FStore = std::make_unique<TLaneShotStore>(
        TLaneWindowKind::Intarso, *FConnection, FDir.filePath(QStringLiteral("HaeringData.log")), &FHolder,
        FCache.get(), [] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5)); });
    // An unknown lane gets a default record. A known one gets pointers into its FLanes entry,
    // which stay valid because std::map never moves its nodes when lanes are added.
    FStore->Callbacks.FindLane = [this](int lane)
    {
      TLaneRecordRef record;
      auto found = FLanes.find(lane);
      if (found == FLanes.end())
        return record;
      record.Number = lane;
      record.LinkItem = &found->second.LinkItem;
      record.Status = &found->second.Status;
      record.Connected = &found->second.Connected;
      return record;
    };
    // The third argument is not kept.
    FStore->Callbacks.Progress = [this](int kind, int lane, int, const QString &text) {
      FProgress.push_back({kind, lane, text});
    };
    FStore->Callbacks.RefreshParticipants = [this] { ++FRefreshes; };
    // Writes a small file for each print, so a test can check both the count and that the files
    // exist. The name carries participant, text flag and total.
    FStore->Prints.PrintIndividualResult = [this](int participant, bool text, int total)
    {
      const QString name =
          FDir.filePath(QStringLiteral("card-%1-%2-%3.pdf").arg(participant).arg(text).arg(total));
      FPrints.append(name);
      QFile file(name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("%PDF-1.4\n");
    };
    FStore->ActivateCompetition();
  }

  // Lane 4 serves the participant (total 0), match shots numbered from 31.
  TTestLane &Lane(int lane = 4, int finalID = 0)
  {
    // operator[] creates the entry on first use; later calls reset the link item but keep Status
    // and Connected. With StartShotNr 31, lane shot 5 is stored as shot 35.
    TTestLane &entry = FLanes[lane];
    entry.LinkItem.Lane = lane;
    entry.LinkItem.SetParticipantID(FParticipant);
    entry.LinkItem.TotalNumber = 0;
    entry.LinkItem.StartShotNr = 31;
    entry.LinkItem.SetFinalID(finalID);
    return entry;
  }

  // The texts of every progress line of one kind, in arrival order.
  QStringList Messages(int kind) const
  {
    QStringList texts;
    for (const TProgressLine &line : FProgress)
      if (line.Kind == kind)
        texts << line.Text;
    return texts;
  }

  QString Log() const
  {
    // Empty while the store has written no event log.
    QFile file(FStore->EventLogFileName());
    if (!file.open(QIODevice::ReadOnly))
      return QString();
    return QString::fromUtf8(file.readAll());
  }

  // A final of 10 shots with the participant as finalist 1.
  int NewFinal(bool finalist = true)
  {
    // Fixed id 700, so one final per test. Without finalist, the participant has no FinalTotals
    // row in it.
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

  void Display(int finalID, int displayType, int shotNumber, const QString &start)
  {
    // The counter is static, so display ids keep rising across the tests of one run.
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

  // A championship formula that cannot be evaluated.
  void SetFormulas()
  {
    ChangeSettings(
        [&](TOpenMatchCompetitionSettings &s)
        {
          s.GetChampionshipSettings().SetCompetitionID(FCompetition);
          s.GetChampionshipSettings().SetFormula1(QStringLiteral("S1+"));
          s.GetChampionshipSettings().SetFormula2(QStringLiteral("S2"));
          // With championship always on, storing a total evaluates the broken formula and fails,
          // as the rollback test shows.
          s.GetInputSettings().SetChampionShip(tssAlwaysOn);
        });
    FCache->Refresh();
  }

  // Takes every set-aside entry and stores it again as the window does.
  void StoreSetAsideAgain()
  {
    // Every index from 0 to Count - 1 is taken, which empties the list. Each line is then replayed
    // into the store as a live event, so a line that fails again is set aside anew.
    std::vector<int> all;
    for (int i = 0; i < FStore->SetAside().Count(); ++i)
      all.push_back(i);
    TEventLogReplayHandlers replay;
    replay.HandleShotEvent =
        [this](int lane, int shotNumber, double value, double x, double y, int time, quint8 kind)
    { FStore->HandleShotEvent(lane, shotNumber, value, x, y, time, kind); };
    replay.HandleTotalEvent = [this](int lane, double total) { FStore->HandleTotalEvent(lane, total); };
    for (const TLaneSetAsideEntry &entry : FStore->SetAside().Take(all))
      replay.ProcessReplayLine(entry.Line);
  }

  int FParticipant = 0;
  std::map<int, TTestLane> FLanes;
  std::vector<TProgressLine> FProgress;
  QStringList FPrints;
  int FRefreshes = 0;
  std::unique_ptr<TLaneShotStore> FStore;
};

TEST_F(LaneShotStoreTest, MatchAndSighterShotsLandUnderTheirNumbers)
{
  Lane();
  FStore->HandleShotEvent(4, 5, 10.4, -2.5, -1.25, 37, 1);
  // Sighter shots keep the lane's number 5; only match shots are offset by StartShotNr.
  FStore->HandleShotEvent(4, 5, 9.0, 1.0, 2.0, 12, 0);

  EXPECT_EQ(
      Rows(QStringLiteral("SELECT ShotNumber, Shot, Xoffset, Yoffset FROM Shots WHERE ParticipantID = %1")
               .arg(FParticipant)),
      QStringList{QStringLiteral("35|10.4|-2.5|-1.25")});
  EXPECT_EQ(Rows(QStringLiteral("SELECT ShotNumber, Shot FROM SighterShots WHERE ParticipantID = %1")
                     .arg(FParticipant)),
            QStringList{QStringLiteral("5|9")});
  // The first shot created the totals row, still not completed.
  EXPECT_EQ(Rows(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1").arg(FParticipant)),
            QStringList{QStringLiteral("0")});
  // A stored match shot leaves the lane at status 1 and connected.
  EXPECT_EQ(FLanes[4].Status, 1);
  EXPECT_TRUE(FLanes[4].Connected);
  // SS is the value times ten (10.4 gives 104, 9.0 gives 90), PT names the shot kind, and each
  // line ends in CRLF.
  EXPECT_EQ(Log(),
            QStringLiteral("[07-03-26 09:05] Log=SE; C=4; TM=37; SS=104; SNr=5; X=-2.5; Y=-1.25; "
                           "PT=Qualification\r\n"
                           "[07-03-26 09:05] Log=SE; C=4; TM=12; SS=90; SNr=5; X=1; Y=2; PT=Sighters\r\n"));
  // Totals are logged the same way: 98.7 gives T=987.
  EXPECT_EQ(TLaneShotStore::TotalLogLine(4, 98.7), QStringLiteral("Log=PT; C=4; T=987"));
}

// A repaint lets pending messages run: the next lane event they start finds
// this one stored and finished.
TEST_F(LaneShotStoreTest, ALaneEventStartedByARepaintRunsAfterThisOne)
{
  Lane(4);
  Lane(5);
  QStringList order;
  // The repaint of lane 4 raises a lane 5 event from within the first event.
  FStore->Callbacks.RepaintLane = [&](int lane)
  {
    order << QStringLiteral("repaint %1: %2 shots").arg(lane).arg(Count(QStringLiteral("FROM Shots")));
    if (lane == 4)
      FStore->HandleShotEvent(5, 2, 9.0, 0, 0, 1, 1);
  };
  FStore->HandleShotEvent(4, 1, 10.0, 0, 0, 1, 1);
  // Lane 5's repaint sees both shots, so its event ran through with lane 4's shot already stored.
  EXPECT_EQ(order, (QStringList{QStringLiteral("repaint 4: 1 shots"), QStringLiteral("repaint 5: 2 shots")}));
}

TEST_F(LaneShotStoreTest, ShotValuesKeepDurationAndInnerTen)
{
  Lane();
  for (const double value : {10.9, 9.2})
    FStore->HandleShotEvent(4, value > 10 ? 1 : 2, value, 0.1, 0.1, 43200, 1);
  TDisciplines disciplines;
  ASSERT_TRUE(Load(disciplines));
  const TDisciplineBO *discipline = disciplines.FindByDisciplineID(
      Value(
          QStringLiteral("SELECT DisciplineID FROM CompetitionDisciplines WHERE CompetitionDisciplineID = %1")
              .arg(FDiscipline))
          .toInt());
  ASSERT_NE(discipline, nullptr);
  QStringList expected;
  for (const double value : {10.9, 9.2})
  {
    TShotBO shot;
    shot.SetShot(value);
    shot.SetXOffset(0.1);
    shot.SetYOffset(0.1);
    // The expected inner-ten flags come from the calculator on the same discipline, so the check
    // holds whatever its inner-ten rule is.
    TResultCalculator().CalculateShotInnerTen(discipline, shot);
    // Half a day in seconds is 12 o'clock of the date-time value.
    expected << QStringLiteral("12|%1").arg(shot.GetInnerTen() ? 1 : 0);
  }
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT EXTRACT(HOUR FROM Duration), InnerTen FROM Shots WHERE ParticipantID = %1 "
                          "ORDER BY ShotNumber")
               .arg(FParticipant)),
      expected);
}

TEST_F(LaneShotStoreTest, FinalShotsGoToFinalOrShootOffRows)
{
  const int finalID = NewFinal();
  // StartShotNr 1 keeps final shot numbers as the lane sends them.
  Lane(4, finalID).LinkItem.StartShotNr = 1;
  FStore->HandleShotEvent(4, 1, 10.0, 0, 0, 1, 1);
  FStore->HandleShotEvent(4, 2, 9.5, 0, 0, 2, 1);
  EXPECT_TRUE(Log().contains(QStringLiteral("SNr=2; X=0; Y=0; PT=Final")));
  // Shots of a lane in a final go to the final tables; none reach Shots.
  EXPECT_EQ(Count(QStringLiteral("FROM Shots")), 0);
  // The two shots summed: 10.0 + 9.5 = 19.5.
  EXPECT_EQ(Rows(QStringLiteral("SELECT Total FROM FinalTotals WHERE FinalID = %1").arg(finalID)),
            QStringList{QStringLiteral("19.5")});

  // While the shoot-off display is the latest, shots are shoot-off shots at
  // the display's shot number.
  Exec(
      QStringLiteral(
          "INSERT INTO FinalShootOffShots (FinalID, FinalNumber, ShotNumber, ShootOffNumber, Shot, InnerTen) "
          "VALUES (%1, 1, 10, 1, 10.1, 0)")
          .arg(finalID));
  Display(finalID, 1, 3, QStringLiteral("2026-03-07 09:00:00"));
  // Type 4 has the later start time, so it is the latest display, and its shot number 10 is where
  // shoot-off shots go.
  Display(finalID, 4, 10, QStringLiteral("2026-03-07 09:10:00"));
  // Lane shot 12 is stored at display shot 10 with the next shoot-off number, 2, after the row
  // inserted above.
  FStore->HandleShotEvent(4, 12, 10.3, 0, 0, 3, 1);
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT ShotNumber, ShootOffNumber, Shot FROM FinalShootOffShots WHERE FinalID "
                          "= %1 ORDER BY ShootOffNumber")
               .arg(finalID)),
      (QStringList{QStringLiteral("10|1|10.1"), QStringLiteral("10|2|10.3")}));

  // Without it, the running number less the two shoot-off shots.
  Display(finalID, 1, 3, QStringLiteral("2026-03-07 09:20:00"));
  // The total becomes 19.5 + 8.0 = 27.5; the shoot-off shot 10.3 is not counted in it.
  FStore->HandleShotEvent(4, 5, 8.0, 0, 0, 4, 1);
  EXPECT_EQ(Rows(QStringLiteral("SELECT ShotNumber FROM FinalShots WHERE FinalID = %1 ORDER BY ShotNumber")
                     .arg(finalID)),
            (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
  EXPECT_EQ(Rows(QStringLiteral("SELECT Total FROM FinalTotals WHERE FinalID = %1").arg(finalID)),
            QStringList{QStringLiteral("27.5")});
  // After final shots the lane is at status 3.
  EXPECT_EQ(FLanes[4].Status, 3);
}

TEST_F(LaneShotStoreTest, FinalShotsOfANonFinalistAreNotStored)
{
  const int finalID = NewFinal(false);
  Lane(4, finalID);
  FStore->HandleShotEvent(4, 1, 10.0, 0, 0, 1, 1);
  FStore->HandleShotEvent(4, 1, 10.0, 0, 0, 1, 0);
  EXPECT_EQ(Count(QStringLiteral("FROM FinalShots")), 0);
  EXPECT_EQ(Count(QStringLiteral("FROM FinalSighterShots")), 0);
  // One warning each for the match shot and the sighter.
  EXPECT_EQ(Messages(TLaneShotStore::KWarning).size(), 2);
}

TEST_F(LaneShotStoreTest, AfterCompletionOnlyNewShotNumbersAreStored)
{
  Lane();
  // Forty shots of 9.0, entered as completed.
  EnterShots(FParticipant, Same(40, 9.0), true);
  FLanes[4].LinkItem.StartShotNr = 1;
  // Shot 12 already exists in the completed series: it warns and keeps its 9.
  FStore->HandleShotEvent(4, 12, 10.0, 0, 0, 1, 1);
  // Shot 61 has no row yet, so it is stored although the series is complete.
  FStore->HandleShotEvent(4, 61, 10.0, 0.5, 0.25, 1, 1);
  EXPECT_EQ(Messages(TLaneShotStore::KWarning),
            QStringList{QStringLiteral("Deelnemer (Jansen, Piet) serie reeds compleet")});
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT Shot FROM Shots WHERE ParticipantID = %1 AND ShotNumber IN (12, 61) ORDER "
                          "BY ShotNumber")
               .arg(FParticipant)),
      (QStringList{QStringLiteral("9"), QStringLiteral("10")}));
  // Neither shot refreshes the participants list.
  EXPECT_EQ(FRefreshes, 0);
}

TEST_F(LaneShotStoreTest, LateLeagueShotSetsTheShootOff)
{
  SetCompetitionType(ctLeagueMatch);
  Exec(QStringLiteral("INSERT INTO LigaParticipants (LigaParticipantID, CompetitionID, TeamNumber, "
                      "TeamPosition, ParticipantID) VALUES (1, %1, 1, 1, %2)")
           .arg(FCompetition)
           .arg(FParticipant));
  Lane().LinkItem.StartShotNr = 1;
  // The 40 shots complete the series, so lane shot 41 is one past it.
  EnterShots(FParticipant, Same(40, 9.0), true);
  FStore->HandleShotEvent(4, 41, 9.7, 1.5, -0.5, 1, 1);
  EXPECT_EQ(Rows(QStringLiteral("SELECT ShootOff, ShootOffXOffset, ShootOffYOffset FROM LigaParticipants")),
            QStringList{QStringLiteral("9.7|1.5|-0.5")});
  // Storing the shoot-off refreshes the participants list once.
  EXPECT_EQ(FRefreshes, 1);
}

TEST_F(LaneShotStoreTest, ATotalCompletesWhenEnoughShotsAreThere)
{
  struct TCase
  {
    int MultiDiscipline;
    int LastShot;
    bool Completes;
  };
  // With 20 personal shots, a plain discipline completes with 3 shots entered. With
  // MultiDiscipline 1, 31 shots are not enough and 32 are.
  for (const TCase c : {TCase{0, 3, true}, TCase{1, 31, false}, TCase{1, 32, true}})
  {
    SCOPED_TRACE(c.LastShot);
    UpdateDiscipline(QStringLiteral("MultiDiscipline = %1").arg(c.MultiDiscipline));
    UpdateCategory(QStringLiteral("PersonalShots = 20, TeamShots = 20"));
    // Each pass re-enters the shots uncompleted and starts the lane at status 2.
    EnterShots(FParticipant, Same(c.LastShot, 9.0), false);
    FPrints.clear();
    Lane().Status = 2;
    FStore->HandleTotalEvent(4, 123.4);
    EXPECT_EQ(Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1").arg(FParticipant))
                  .toInt(),
              c.Completes ? 1 : 0);
    // Every total puts the lane back to status 0, whether it completes or not.
    EXPECT_EQ(FLanes[4].Status, 0);
    // A completing total prints twice; one that does not complete prints nothing.
    EXPECT_EQ(FPrints.size(), c.Completes ? 2 : 0);
    if (c.Completes)
    {
      EXPECT_TRUE(QFile::exists(FPrints.value(0)) && QFile::exists(FPrints.value(1)));
      // The personal total comes from the shots, 9.0 times their count (288 for 32), not from the
      // lane's 123.4.
      EXPECT_EQ(PersonalTotal(FParticipant).toDouble(), 9.0 * c.LastShot);
    }
  }
  // The last pass's total, 123.4, is logged as T=1234.
  EXPECT_TRUE(Log().endsWith(QStringLiteral("Log=PT; C=4; T=1234\r\n")));
  // A completed total only says so.
  FProgress.clear();
  // Handled on the completed row, so only a warning results.
  FStore->HandleTotalEvent(4, 1.0);
  EXPECT_EQ(Messages(TLaneShotStore::KWarning),
            QStringList{QStringLiteral("Deelnemer (Jansen, Piet) serie reeds compleet")});
}

TEST_F(LaneShotStoreTest, APrintThatFailsIsLoggedAndKeepsTheCompletedTotal)
{
  Lane();
  EnterShots(FParticipant, Same(40, 9.0), false);
  // The printer callback throws instead of writing a file.
  FStore->Prints.PrintIndividualResult = [](int, bool, int)
  { throw Exception(QStringLiteral("Printer niet gevonden")); };
  FStore->HandleTotalEvent(4, 360.0);
  // The total stays completed: a failed print does not undo the store.
  EXPECT_EQ(Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1").arg(FParticipant))
                .toInt(),
            1);
  // The print error goes to the event log with the fixed stamp and not to the progress list.
  EXPECT_TRUE(Log().endsWith(QStringLiteral("[07-03-26 09:05] Printer niet gevonden\r\n")))
      << Log().toStdString();
  EXPECT_TRUE(Messages(TLaneShotStore::KError).isEmpty());
}

TEST_F(LaneShotStoreTest, AFailedRecalculationRollsTheTotalBackAndSetsItAside)
{
  SetFormulas();
  // Rebuilt after the settings change, so the store works with the refreshed cache.
  MakeStore();
  // Every formula error now throws, and the store turns that into a rollback.
  SetChampionshipFormulaErrorHandler([](int, const QString &message) { throw Exception(message); });
  Lane();
  EnterShots(FParticipant, Same(40, 9.0), false);
  // The store catches the failure; nothing reaches the caller.
  EXPECT_NO_THROW(FStore->HandleTotalEvent(4, 360.0));
  EXPECT_EQ(Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1").arg(FParticipant))
                .toInt(),
            0);
  EXPECT_EQ(Messages(TLaneShotStore::KError).size(), 1);
  // A rolled-back total prints nothing.
  EXPECT_TRUE(FPrints.isEmpty());
  ASSERT_EQ(FStore->SetAside().Count(), 1);
  // The entry is the total's event log line: 360.0 gives T=3600.
  EXPECT_EQ(FStore->SetAside().Entries()[0].Line, QStringLiteral("Log=PT; C=4; T=3600"));

  // Once the cause is mended, the operator stores it again.
  SetChampionshipFormulaErrorHandler({});
  // The replay stores and completes the total with its two prints and empties the list.
  StoreSetAsideAgain();
  EXPECT_EQ(Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1").arg(FParticipant))
                .toInt(),
            1);
  EXPECT_EQ(FPrints.size(), 2);
  EXPECT_EQ(FStore->SetAside().Count(), 0);
}

TEST_F(LaneShotStoreTest, AShotThatCannotBeStoredLeavesNoRowAndIsSetAside)
{
  Lane();
  // The database refuses the shot row after the event created the totals
  // row: neither may stay.
  Exec(QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused'"));
  Exec(QStringLiteral(
      "CREATE TRIGGER T_TEST_REFUSE FOR Shots BEFORE INSERT AS BEGIN EXCEPTION E_TEST_REFUSED; "
      "END"));
  EXPECT_NO_THROW(FStore->HandleShotEvent(4, 5, 10.0, 0, 0, 1, 1));
  EXPECT_EQ(Count(QStringLiteral("FROM Shots")), 0);
  // No totals row either: the row the event made is undone together with the refused shot.
  EXPECT_EQ(Count(QStringLiteral("FROM Totals")), 0);
  EXPECT_EQ(Messages(TLaneShotStore::KError).size(), 1);
  ASSERT_EQ(FStore->SetAside().Count(), 1);

  // Kept in its file: a window opened later lists it too.
  {
    // Scoped, so this second reader is gone before the replay rewrites the file.
    TLaneSetAside again(FStore->SetAside().FileName());
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(again.Entries()[0].Lane, 4);
    // TM=1 is the event's time and SS=100 its value 10.0 times ten.
    EXPECT_TRUE(again.Entries()[0].Line.startsWith(QStringLiteral("Log=SE; C=4; TM=1; SS=100; SNr=5;")));
    EXPECT_FALSE(again.Entries()[0].Reason.isEmpty());
  }

  // With the trigger gone, the replayed shot stores at 35, from StartShotNr 31 and lane shot 5.
  Exec(QStringLiteral("DROP TRIGGER T_TEST_REFUSE"));
  StoreSetAsideAgain();
  EXPECT_EQ(Count(QStringLiteral("FROM Shots WHERE ShotNumber = 35")), 1);
  EXPECT_EQ(Count(QStringLiteral("FROM Totals WHERE Completed = 0")), 1);
  // The file itself is empty afterwards, not only the store's list.
  EXPECT_EQ(TLaneSetAside(FStore->SetAside().FileName()).Count(), 0);
}

// What can never be stored as it is goes aside, never lost; the rest of the
// lane's events go on.
TEST_F(LaneShotStoreTest, EventsThatCannotBeStoredAsTheyAreAreSetAside)
{
  // A second competition, for the case of a participant in another one.
  const int other = [&]
  {
    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Andere"));
    EXPECT_TRUE(Store(competition));
    return competition.GetCompetitionID();
  }();
  struct TCase
  {
    const char *Name;
    std::function<void(TTestLane &lane)> Arrange;
    const char *Reason;
  };
  // Each case breaks the lane or participant in one way; Reason is the exact text the shot's entry
  // must carry.
  const TCase cases[] = {
      {"no participant on the lane", [](TTestLane &lane) { lane.LinkItem.SetParticipantID(0); },
       "Baan 4 heeft geen deelnemer"},
      {"participant unknown", [](TTestLane &lane) { lane.LinkItem.SetParticipantID(999999); },
       "Deelnemer (999999 - 0) niet gevonden"},
      {"participant of another competition",
       [&](TTestLane &) { UpdateParticipant(FParticipant, QStringLiteral("CompetitionID = %1").arg(other)); },
       "Deelnemer (Jansen, Piet) in andere competitie"},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    // Each case starts with the participant back in the test's competition and the lane reset.
    UpdateParticipant(FParticipant, QStringLiteral("CompetitionID = %1").arg(FCompetition));
    TTestLane &lane = Lane();
    c.Arrange(lane);
    const int before = FStore->SetAside().Count();
    FStore->HandleShotEvent(4, 7, 9.5, 0, 0, 1, 1);
    FStore->HandleTotalEvent(4, 9.5);
    // Both the shot and the total sent after it go aside, in that order.
    ASSERT_EQ(FStore->SetAside().Count(), before + 2);
    const TLaneSetAsideEntry &shot = FStore->SetAside().Entries()[static_cast<size_t>(before)];
    EXPECT_EQ(shot.Lane, 4);
    EXPECT_EQ(shot.Reason, QLatin1String(c.Reason));
    EXPECT_TRUE(shot.Line.startsWith(QStringLiteral("Log=SE; C=4;")));
    EXPECT_EQ(FStore->SetAside().Entries()[static_cast<size_t>(before) + 1].Line,
              QStringLiteral("Log=PT; C=4; T=95"));
    EXPECT_EQ(Count(QStringLiteral("FROM Shots")), 0);
  }

  // Mended (the participant on the lane, in this competition): stored.
  UpdateParticipant(FParticipant, QStringLiteral("CompetitionID = %1").arg(FCompetition));
  // StartShotNr 1, so lane shot 7 is stored as 7.
  Lane().LinkItem.StartShotNr = 1;
  // All six lines are replayed. The three shot lines all carry shot 7 and leave one row, and the
  // list ends empty.
  StoreSetAsideAgain();
  EXPECT_EQ(Count(QStringLiteral("FROM Shots WHERE ShotNumber = 7")), 1);
  EXPECT_EQ(FStore->SetAside().Count(), 0);
}

// A completed total is what the stored shots give; a lane total that says
// otherwise is flagged and kept for the operator.
TEST_F(LaneShotStoreTest, ALaneTotalThatDiffersFromTheStoredShotsIsFlagged)
{
  Lane().LinkItem.StartShotNr = 1;
  for (int shot = 1; shot <= 3; ++shot)
    FStore->HandleShotEvent(4, shot, 10.4, 0, 0, 1, 1);
  FStore->HandleTotalEvent(4, 40.0);
  // A differing lane total still completes the series.
  EXPECT_EQ(Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1").arg(FParticipant))
                .toInt(),
            1);
  // This category counts whole rings.
  EXPECT_DOUBLE_EQ(PersonalTotal(FParticipant).toDouble(), 30.0);
  // The TD line logs the lane's 400 against the stored 312, with the participant.
  EXPECT_TRUE(Log().contains(QStringLiteral("Log=TD; C=4; T=400; S=312; P=%1").arg(FParticipant)));
  ASSERT_EQ(FStore->SetAside().Count(), 1);
  EXPECT_EQ(FStore->SetAside().Entries()[0].Line, QStringLiteral("Log=PT; C=4; T=400"));
  EXPECT_TRUE(FStore->SetAside().Entries()[0].Reason.startsWith(
      QStringLiteral("Totaal 40.0 van baan 4 wijkt af van de opgeslagen schoten (31.2)")))
      << FStore->SetAside().Entries()[0].Reason.toStdString();

  // Whole rings or tenths: a lane total that agrees either way is no difference.
  Exec(QStringLiteral("UPDATE Totals SET Completed = 0"));
  FStore->HandleTotalEvent(4, 30.0);
  Exec(QStringLiteral("UPDATE Totals SET Completed = 0"));
  FStore->HandleTotalEvent(4, 31.2);
  // Neither 30.0 nor 31.2 adds an entry.
  EXPECT_EQ(FStore->SetAside().Count(), 1);
}

TEST_F(LaneShotStoreTest, ShotsThatCannotBeStoredAreReported)
{
  // A discipline missing from the copy.
  Lane();
  // Without a discipline the shot cannot be stored: one error and no row.
  Exec(QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineID = NULL"));
  FStore->HandleShotEvent(4, 1, 10.0, 0, 0, 1, 1);
  EXPECT_EQ(Messages(TLaneShotStore::KError).size(), 1);
  EXPECT_EQ(Count(QStringLiteral("FROM Shots")), 0);

  // An Intarso lane of a department.
  TIntarsoControlSettings settings(FDir.filePath(QStringLiteral("Intarso.ini")));
  TIntarsoLaneSettings *lane = settings.Add();
  lane->Number = 8;
  // Lane 8 belongs to department 2.
  lane->DepartmentNumber = 2;
  lane->LinkItem.SetParticipantID(FParticipant);
  // From here on the store finds its lanes through the settings list instead of FLanes.
  FStore->Callbacks.FindLane = TLaneShotStore::IntarsoLanes(settings);
  FProgress.clear();
  FStore->HandleShotEvent(8, 1, 10.0, 0, 0, 1, 1);
  // The department lane gives a warning, yet its event is still logged and its status stays 0.
  EXPECT_EQ(Messages(TLaneShotStore::KWarning).size(), 1);
  EXPECT_TRUE(Log().contains(QStringLiteral("Log=SE; C=8;")));
  EXPECT_EQ(lane->Status, 0);

  // A lane of no department is found and stores.
  Exec(QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineID = (SELECT MIN(DisciplineID) FROM "
                      "Disciplines)"));
  // The discipline was put back above, so this lane of no department can store.
  TIntarsoLaneSettings *plain = settings.Add();
  plain->Number = 9;
  plain->LinkItem.SetParticipantID(FParticipant);
  plain->LinkItem.StartShotNr = 1;
  FStore->HandleShotEvent(9, 3, 10.0, 0, 0, 1, 1);
  EXPECT_EQ(Count(QStringLiteral("FROM Shots WHERE ShotNumber = 3")), 1);
  // A stored shot leaves this lane at status 2 and connected.
  EXPECT_EQ(plain->Status, 2);
  EXPECT_TRUE(plain->Connected);
}

TEST_F(LaneShotStoreTest, LaneOccupationRowsInTheirThreeVariants)
{
  THaeringLinkItem empty;
  empty.Lane = 4;
  THaeringLinkItem linked;
  linked.Lane = 5;
  linked.SetParticipantID(FParticipant);
  linked.TotalNumber = 2;
  linked.SetFinalID(0);
  // An empty lane and a lane with the participant, total number 2 and no final.
  Action(
      [&](TFwCustomSQLTransaction &t)
      {
        // FromLinks writes department 0, and NULL both for an absent participant and for final id
        // 0.
        TLaneShotStore::WriteLaneOccupation(t, empty, TLaneOccupationVariant::FromLinks);
        TLaneShotStore::WriteLaneOccupation(t, linked, TLaneOccupationVariant::FromLinks);
      });
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT DepartmentNumber, LaneNumber, ParticipantID, TotalNumber, FinalID FROM "
                          "LaneOccupation ORDER BY LaneNumber")),
      (QStringList{QStringLiteral("0|4|NULL|0|NULL"), QStringLiteral("0|5|%1|2|NULL").arg(FParticipant)}));

  // The empty lane now has total number 3, and the linked one a final.
  empty.TotalNumber = 3;
  const int finalID = NewFinal();
  linked.SetFinalID(finalID);
  Action(
      [&](TFwCustomSQLTransaction &t)
      {
        // OneLaneSetUp writes participant 0 rather than NULL for the empty lane, and NextPosition
        // writes the final id. There is still one row per lane afterwards.
        TLaneShotStore::WriteLaneOccupation(t, empty, TLaneOccupationVariant::OneLaneSetUp);
        TLaneShotStore::WriteLaneOccupation(t, linked, TLaneOccupationVariant::NextPosition);
      });
  EXPECT_EQ(Rows(QStringLiteral("SELECT LaneNumber, ParticipantID, TotalNumber, FinalID FROM LaneOccupation "
                                "ORDER BY LaneNumber")),
            (QStringList{QStringLiteral("4|0|3|NULL"),
                         QStringLiteral("5|%1|2|%2").arg(FParticipant).arg(finalID)}));
}
TEST_F(LaneShotStoreTest, FramesFromALaneControllerBecomeRows)
{
  Lane().LinkItem.StartShotNr = 1;
  // The fake controller listens on a local port, and the link connects to it as lane 4 of no
  // department.
  TFakeLaneController controller;
  auto link = NewLink();
  TIntarsoLaneSettings settings;
  settings.Number = 4;
  settings.DepartmentNumber = 0;
  settings.IPAddress = QStringLiteral("127.0.0.1");
  settings.Port = controller.Port();
  link->AddOrUpdateLane(settings);
  link->Activate(4);
  ASSERT_TRUE(WaitUntil([&] { return controller.Connected(); }));
  QByteArray frames;
  // Three match shots of 10.4 and a lane total written with a decimal comma, all sent at once.
  for (int shot = 1; shot <= 3; ++shot)
    frames += TFakeLaneController::Frame(255, "20;0;0;0;0;Match;0;" + QByteArray::number(shot) +
                                                  ";10.4;0;-250;125;0;0;0;37;0;0;0;0");
  frames += TFakeLaneController::Frame(255, "22;0;0;0;0;0;31,2;0;0;0;0;0");
  controller.Send(frames);
  // Waits until the total has put the lane back to status 0 and the last progress line is a kind 1
  // text about the total.
  ASSERT_TRUE(WaitUntil(
      [&]
      {
        return FLanes[4].Status == 0 && !FProgress.empty() && FProgress.back().Kind == 1 &&
               FProgress.back().Text.startsWith(QStringLiteral("Totaal"));
      }));
  // The link is destroyed before the rows are read, so no frames arrive during the checks.
  link.reset();
  EXPECT_EQ(Count(QStringLiteral("FROM Shots WHERE ParticipantID = %1 AND Shot = 10.4").arg(FParticipant)),
            3);
  EXPECT_EQ(Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1").arg(FParticipant))
                .toInt(),
            1);
  EXPECT_EQ(FPrints.size(), 2);
}

// Another workstation holds the participant's totals row: the store waits
// at most the lock time-out, gives its error back to be tried again and
// shows the delay; nothing is set aside. Once the row is free it is stored.
TEST_F(LaneShotStoreTest, AStoreBlockedByAnotherWorkstationIsTriedAgainNotSetAside)
{
  Lane().LinkItem.StartShotNr = 1;
  // This first shot creates the totals row that the other transaction then holds.
  FStore->HandleShotEvent(4, 1, 10.0, 0, 0, 1, 1);
  QStringList delays;
  std::vector<int> resumed;
  FStore->Callbacks.StoreDelayed = [&](int lane, const QString &reason)
  { delays << QStringLiteral("%1: %2").arg(lane).arg(reason); };
  FStore->Callbacks.StoreResumed = [&](int lane) { resumed.push_back(lane); };

  // A second transaction updates the row and stays open, holding it.
  auto other = FConnection->CreateTransaction();
  other->Start();
  other->ExecSQL(QStringLiteral("UPDATE Totals SET Printed = 0 WHERE ParticipantID = %1").arg(FParticipant));
  // Both tries fail while the row is held, each with an error IsPassingError accepts, so the
  // caller can try again.
  for (int attempt = 0; attempt < 2; ++attempt)
  {
    try
    {
      FStore->HandleShotEvent(4, 2, 10.0, 0, 0, 1, 1);
      ADD_FAILURE() << "stored while the row was held";
    }
    catch (...)
    {
      EXPECT_TRUE(TLaneShotStore::IsPassingError(std::current_exception()));
    }
  }
  // StoreDelayed is called on every try, and its text starts with the lane.
  ASSERT_EQ(delays.size(), 2);
  EXPECT_TRUE(delays[0].startsWith(QStringLiteral("4: "))) << delays[0].toStdString();
  // Told once in the progress list, however often it is tried.
  EXPECT_EQ(Messages(TLaneShotStore::KError).size(), 1);
  EXPECT_TRUE(FStore->StoreDelayedOn(4));
  // A held row is waited on, never set aside.
  EXPECT_EQ(FStore->SetAside().Count(), 0);
  other->Commit();

  // After the commit the same shot stores, and StoreResumed is called once, for lane 4.
  FStore->HandleShotEvent(4, 2, 10.0, 0, 0, 1, 1);
  EXPECT_EQ(Count(QStringLiteral("FROM Shots")), 2);
  EXPECT_EQ(resumed, std::vector<int>({4}));
  EXPECT_FALSE(FStore->StoreDelayedOn(4));
}

// Another workstation commits updates to the participant's totals row
// without a pause while the lane sends (the shot's trigger writes that
// row): every shot is stored while the updates go on, the total after
// them too, none is set aside, and the shots of another lane are not held
// up meanwhile.
TEST_F(LaneShotStoreTest, ATotalsRowUpdatedNonStopElsewhereLosesNoShot)
{
  Lane().LinkItem.StartShotNr = 1;
  // A second participant on lane 5, whose totals row nothing else touches.
  const int other = NewClassParticipant();
  TTestLane &second = FLanes[5];
  second.LinkItem.Lane = 5;
  second.LinkItem.SetParticipantID(other);
  second.LinkItem.StartShotNr = 1;
  TFakeLaneController controller;
  TFakeLaneController secondController;
  auto link = NewLink();
  // Each lane gets its own fake controller and port.
  for (const auto &[lane, port] : {std::pair{4, controller.Port()}, std::pair{5, secondController.Port()}})
  {
    TIntarsoLaneSettings settings;
    settings.Number = lane;
    settings.DepartmentNumber = 0;
    settings.IPAddress = QStringLiteral("127.0.0.1");
    settings.Port = port;
    link->AddOrUpdateLane(settings);
    link->Activate(lane);
  }
  ASSERT_TRUE(WaitUntil([&] { return controller.Connected() && secondController.Connected(); }));
  const auto shots = [](int from, int to)
  {
    QByteArray frames;
    for (int shot = from; shot <= to; ++shot)
      frames += TFakeLaneController::Frame(255, "20;0;0;0;0;Match;0;" + QByteArray::number(shot) +
                                                    ";10.4;0;-250;125;0;0;0;37;0;0;0;0");
    return frames;
  };
  const auto stored = [this](int participant)
  { return Count(QStringLiteral("FROM Shots WHERE ParticipantID = %1").arg(participant)); };
  // One shot first, so the totals row exists before the other workstation starts updating it.
  controller.Send(shots(1, 1));
  ASSERT_TRUE(WaitUntil([&] { return stored(FParticipant) == 1; }));

  const QString database = FConnection->GetDatabaseName();
  std::atomic<bool> stop{false};
  std::atomic<int> updates{0};
  // The workstation uses its own attachment and transaction, so its updates run beside the store's
  // connection. A failed update is rolled back and the loop goes on until stop is set.
  std::thread workstation(
      [&, participant = FParticipant]
      {
        TFbAttachment attachment;
        attachment.Attach(database);
        TFbTransaction transaction(attachment);
        while (!stop)
        {
          try
          {
            transaction.Start();
            transaction.ExecSQL(
                QStringLiteral("UPDATE Totals SET Printed = 0 WHERE ParticipantID = %1").arg(participant));
            transaction.Commit();
            ++updates;
          }
          catch (const std::exception &)
          {
            transaction.Rollback();
          }
        }
      });
  // Ended also when an assertion leaves the test early.
  struct TStopWorkstation
  {
    std::atomic<bool> &Stop;
    std::thread &Thread;
    // Sets stop and joins on every way out of the test, so the thread never outlives the locals it
    // refers to.
    ~TStopWorkstation()
    {
      Stop = true;
      if (Thread.joinable())
        Thread.join();
    }
  } stopWorkstation{stop, workstation};
  // The updates are already running before any frame is sent.
  ASSERT_TRUE(WaitUntil([&] { return updates > 0; }));
  const int updatesBefore = updates;
  // Forty shots of 10.4 give 416.0, which the lane total 416,0 matches, so the total is not
  // flagged.
  controller.Send(shots(2, 40) + TFakeLaneController::Frame(255, "22;0;0;0;0;0;416,0;0;0;0;0;0"));
  secondController.Send(shots(1, 40));
  // The other lane goes on while this one's row is never free for long.
  const bool secondDone = WaitUntil([&] { return stored(other) == 40; });
  // And this lane's shots get through while the updates go on.
  const bool firstDone = WaitUntil([&] { return stored(FParticipant) == 40; });
  // Counts the updates made while the shots went in, showing the contention was real.
  const int updatesMeanwhile = updates - updatesBefore;
  // The updates stop before the wait for the total.
  stop = true;
  workstation.join();
  // The total, after the shots, is stored too.
  const auto completed = [this]
  {
    return Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1").arg(FParticipant))
               .toInt() == 1;
  };
  EXPECT_TRUE(WaitUntil(completed));
  link.reset();
  EXPECT_TRUE(secondDone) << stored(other);
  EXPECT_TRUE(firstDone) << stored(FParticipant);
  EXPECT_GT(updatesMeanwhile, 0);
  EXPECT_EQ(FStore->SetAside().Count(), 0);
}
} // namespace

// Replayed event log lines take the live road: a "PT=Final" line is a final
// shot, a line without a position lands at 0, 0, and lines that are no
// event lines are skipped with an error line.
TEST_F(LaneShotStoreTest, ReplayedLinesAreStoredLikeLiveEvents)
{
  const int finalID = NewFinal();
  Lane(4, finalID).LinkItem.StartShotNr = 1;
  TEventLogReplayHandlers replay;
  replay.HandleShotEvent = [this](int lane, int shotNumber, double value, double x, double y, int time,
                                  quint8 kind) { FStore->HandleShotEvent(lane, shotNumber, value, x, y, time, kind); };
  replay.HandleTotalEvent = [this](int lane, double total) { FStore->HandleTotalEvent(lane, total); };
  // Replay progress has no lane, so -1 is stored for it.
  replay.Progress = [this](int kind, const QString &text) { FProgress.push_back({kind, -1, text}); };
  // A final shot line without X and Y lands at 0, 0.
  replay.ProcessReplayLine(QStringLiteral("Log=SE; C=4; TM=100; SS=104; SNr=1; PT=Final"));
  // SS=abc is no number, so the line is skipped with an error.
  replay.ProcessReplayLine(QStringLiteral("Log=SE; C=4; TM=130; SS=abc; SNr=2; PT=Final"));
  replay.ProcessReplayLine(QStringLiteral("a line of the lane traffic"));
  // A line carrying a mebibyte of digits is rejected too.
  replay.ProcessReplayLine(QStringLiteral("Log=SE; C=4; SS=1; ") + QString(1024 * 1024, u'9'));
  EXPECT_EQ(Rows(QStringLiteral("SELECT ShotNumber, Shot, Xoffset, Yoffset FROM FinalShots WHERE FinalID = %1")
                     .arg(finalID)),
            QStringList{QStringLiteral("1|10.4|0|0")});
  // One error for each of the three bad lines.
  EXPECT_EQ(Messages(TLaneShotStore::KError).size(), 3);
  // The replayed line is written to the event log again, now with X=0; Y=0.
  EXPECT_TRUE(Log().contains(QStringLiteral("Log=SE; C=4; TM=100; SS=104; SNr=1; X=0; Y=0; PT=Final")));
}

} // namespace lane_shot_store_test
