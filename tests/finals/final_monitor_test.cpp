// The final monitor window on the test's own database, with ticks
// injected: the polling schedule per display type, the commits of its read
// transaction, the reload when the display changes, the standings it ranks
// from the stored shots, the countdown in server time, a failing poll, the
// keys and the stored window values.

#include "finals_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "finals/final_layouts.h"
#include "finals/final_standings.h"
#include "finals/ui/final_monitor_form.h"
#include "framework/connection.h"
#include "framework/sql_connection.h"
#include "model/club_bo.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"
#include "model/final_shoot_off_shot_bo.h"
#include "model/final_sighter_shots.h"
#include "model/shooter_bo.h"

namespace final_monitor_test
{

namespace
{

// Fixture for one monitor at a time on the test's own database: it builds a final and its display
// row, opens the monitor off-screen with its trace recorded, and drives the refresh ticks by hand,
// so each test controls exactly which poll runs.
class FinalMonitorWindow : public FinalsTest
{
protected:
  void TearDown() override
  {
    // Collected first and held as QPointer, so deleting one monitor cannot disturb the walk over
    // the top-level widgets, and a monitor that is already gone yields null, which delete ignores.
    // Tests that hold their monitor in a unique_ptr have already freed it; this catches the ones
    // opened with OpenMonitor.
    QList<QPointer<TfrmFinalMonitor>> monitors;
    for (QWidget *widget : QApplication::topLevelWidgets())
      if (auto *monitor = qobject_cast<TfrmFinalMonitor *>(widget))
        monitors << monitor;
    for (const QPointer<TfrmFinalMonitor> &monitor : monitors)
      delete monitor.data();
    // The monitors go before the base fixture's own teardown runs.
    FinalsTest::TearDown();
  }

  // A final with finalists 1..n (no participants) and a display row on it.
  int FinalOnDisplay(int type, int finalists, int shots, int displayType, int shotNumber = 0)
  {
    // Each finalist gets a FinalTotals row but no participant, so the list is built from final
    // numbers only.
    const int final = NewFinal(type, finalists, shots);
    for (int i = 1; i <= finalists; ++i)
      Exec(
          QStringLiteral("INSERT INTO FinalTotals (FinalID, FinalNumber) VALUES (%1, %2)").arg(final).arg(i));
    const int display = NewDisplay();
    Exec(QStringLiteral("UPDATE FinalDisplays SET FinalID = %1, DisplayType = %2, ShotNumber = %3 "
                        "WHERE FinalDisplayID = %4")
             .arg(final)
             .arg(displayType)
             .arg(shotNumber)
             .arg(display));
    // Overwritten on every call, so Shot and the shoot-off inserts always write to the final made
    // last; the second FinalOnDisplay in FinalistFloorAndStandingsFromTheStoredShots redirects
    // them.
    Final = final;
    return display;
  }

  void Shot(int finalNumber, int shotNumber, double value)
  {
    // The value is written with one decimal, e.g. 10.0 + 8 / 10.0 gives 10.8 and 10.0 - 3 / 10.0
    // gives 9.7.
    Exec(QStringLiteral(
             "INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot) VALUES (%1, %2, %3, %4)")
             .arg(Final)
             .arg(finalNumber)
             .arg(shotNumber)
             .arg(value, 0, 'f', 1));
  }

  void SetRow(int display, const QString &assignments)
  {
    // The assignments go into the SET clause as written, so one call can set several columns or
    // use SQL expressions such as DATEADD.
    Exec(QStringLiteral("UPDATE FinalDisplays SET %1 WHERE FinalDisplayID = %2")
             .arg(assignments)
             .arg(display));
  }

  // An off-screen monitor that records what it does.
  TfrmFinalMonitor *Offscreen(int display)
  {
    auto *monitor = new TfrmFinalMonitor;
    // Installed before StartOffscreen, so events raised while the monitor starts, such as its
    // first LoadFinal, are recorded as well.
    monitor->SetTrace([this](const QString &event) { Events << event; });
    monitor->StartOffscreen(display, 800, 600);
    // Ticks come from the test only.
    monitor->tmrRefresh()->stop();
    // Both timers stop only after the start has switched them on; from here on TickCount moves
    // only when Ticks calls the handler.
    monitor->tmrCountdown()->stop();
    return monitor;
  }

  void Ticks(TfrmFinalMonitor &monitor, int count)
  {
    for (int i = 0; i < count; ++i)
    {
      // The handler is called directly; it switches the refresh timer back on when it ends, so it
      // is stopped again each time to keep a real timeout from adding an extra tick.
      monitor.tmrRefreshTimer();
      monitor.tmrRefresh()->stop();
    }
  }

  QStringList Matching(const QString &prefix) const
  {
    QStringList result;
    for (const QString &event : Events)
      if (event.startsWith(prefix))
        result << event;
    // Keeps the order of the events, so a comparison checks the sequence of ticks as well as their
    // number.
    return result;
  }

  static void Key(QWidget &widget, QEvent::Type type, int key)
  {
    QKeyEvent event(type, key, Qt::NoModifier);
    // sendEvent delivers at once, so the window's reaction can be checked on the next line;
    // callers pick KeyRelease or KeyPress to match the key being tested.
    QApplication::sendEvent(&widget, &event);
  }

  int Final = 0;
  // Trace lines such as "PollStandings 3" or "Commit 60": the event name followed by the tick it
  // happened on.
  QStringList Events;
};

// Over nine ticks the expected lists give the schedule: standings and blank every third tick (3,
// 6, 9), sighters and presentation every fifth (only 5), visuals every tick.
TEST_F(FinalMonitorWindow, PollsOnTheTicksOfItsDisplayType)
{
  const struct
  {
    int displayType;
    const char *poller;
    QStringList expected;
  } cases[] = {
      {2, "PollStandings", {"PollStandings 3", "PollStandings 6", "PollStandings 9"}},
      {1, "PollSighters", {"PollSighters 5"}},
      {5, "PollPresentation", {"PollPresentation 5"}},
      {0, "PollBlank", {"PollBlank 3", "PollBlank 6", "PollBlank 9"}},
      {3,
       "PollVisuals",
       {"PollVisuals 1", "PollVisuals 2", "PollVisuals 3", "PollVisuals 4", "PollVisuals 5", "PollVisuals 6",
        "PollVisuals 7", "PollVisuals 8", "PollVisuals 9"}},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.poller);
    Events.clear();
    const int display = FinalOnDisplay(5, 8, 24, c.displayType);
    // Freed at the end of each case, so only one monitor runs at a time even though each case adds
    // a new final and display row.
    std::unique_ptr<TfrmFinalMonitor> monitor(Offscreen(display));
    Ticks(*monitor, 9);
    EXPECT_EQ(Matching(QLatin1String(c.poller)), c.expected);
    // The row never changes during the nine ticks, so the one load at start is the only one.
    EXPECT_EQ(Events.filter(QStringLiteral("LoadFinal")).size(), 1)
        << Events.join(QLatin1Char(',')).toStdString();
  }
}

// A tick switches the refresh timer off while it polls, so polls never
// overlap, and on again afterwards, also after a failed poll.
TEST_F(FinalMonitorWindow, RefreshTimerIsOffDuringAPoll)
{
  // Visuals poll every tick, so each of the two ticks below traces one Poll event.
  const int display = FinalOnDisplay(0, 2, 10, 3);
  // Not made with Offscreen, since that helper stops the refresh timer whose state is measured
  // here.
  auto *monitor = new TfrmFinalMonitor;
  std::unique_ptr<TfrmFinalMonitor> owner(monitor);
  QList<bool> activeWhilePolling;
  monitor->SetTrace(
      [&](const QString &event)
      {
        if (event.startsWith(QLatin1String("Poll")))
          activeWhilePolling << monitor->tmrRefresh()->isActive();
      });
  monitor->StartOffscreen(display, 800, 600);
  EXPECT_TRUE(monitor->tmrRefresh()->isActive());
  EXPECT_EQ(monitor->tmrRefresh()->interval(), 500);
  monitor->tmrRefreshTimer();
  VnDatabase().GetConnection().Close();
  monitor->tmrRefreshTimer();
  EXPECT_TRUE(monitor->tmrRefresh()->isActive());
  ASSERT_TRUE(VnDatabase().GetConnection().Open());
  EXPECT_EQ(activeWhilePolling, (QList<bool>{false, false}));
}

TEST_F(FinalMonitorWindow, CommitsItsReadTransactionEvery60Ticks)
{
  // Standings poll every third tick and visuals every tick, yet both commit on ticks 60 and 120,
  // so the commit schedule does not follow the poll schedule.
  for (int displayType : {2, 3})
  {
    SCOPED_TRACE(displayType);
    Events.clear();
    const int display = FinalOnDisplay(0, 4, 10, displayType);
    std::unique_ptr<TfrmFinalMonitor> monitor(Offscreen(display));
    // 121 ticks take in tick 120 plus one more, which must not commit.
    Ticks(*monitor, 121);
    EXPECT_EQ(Matching(QStringLiteral("Commit")), (QStringList{"Commit 60", "Commit 120"}));
    EXPECT_EQ(monitor->TickCount(), 121);
  }
}

TEST_F(FinalMonitorWindow, FromVisualsToResultListReloadsWithinOneTick)
{
  const int display = FinalOnDisplay(5, 8, 24, 3, 1);
  SetRow(display, QStringLiteral("ShowCounter = 1"));
  std::unique_ptr<TfrmFinalMonitor> monitor(Offscreen(display));
  // Visuals poll every tick, so the first tick already shows the counter the row asks for.
  Ticks(*monitor, 1);
  EXPECT_TRUE(monitor->CountdownShown());
  SetRow(display, QStringLiteral("DisplayType = 2"));
  Events.clear();
  // The visuals poll on tick 2 sees the new type and reloads at once instead of waiting for a
  // standings tick.
  Ticks(*monitor, 1);
  EXPECT_EQ(Events.filter(QStringLiteral("LoadFinal")).size(), 1);
  // The qualified call reads the wrapper's own display type rather than any override in the
  // display's class.
  EXPECT_EQ(monitor->Display().TFinalDisplayWrapper::GetDisplayType(), 2);
  EXPECT_FALSE(monitor->CountdownShown());
  Events.clear();
  // TickCount goes on from 2, so these ticks are 3 to 6 and the standings poll on 3 and 6.
  Ticks(*monitor, 4);
  EXPECT_EQ(Matching(QStringLiteral("Poll")), (QStringList{"PollStandings 3", "PollStandings 6"}));
}

// Every layout draws on a final from the database as the row switches.
TEST_F(FinalMonitorWindow, SwitchesThroughEveryLayout)
{
  FinalMonitor::RegisterFinalLayouts();
  const int display = FinalOnDisplay(5, 8, 24, 1, 7);
  // Every finalist has shots 1 to 7, finalist k scoring 10.0 - k / 10.0, e.g. finalist 2 scores
  // 9.8 each shot.
  for (int k = 1; k <= 8; ++k)
    for (int n = 1; n <= 7; ++n)
      Shot(k, n, 10.0 - k / 10.0);
  std::unique_ptr<TfrmFinalMonitor> monitor(Offscreen(display));
  // At (1, 1): the header band, the standings' white, the darkened shot
  // number box, the presentation's white.
  const QRgb corner[] = {0, 0xCFCFCF, 0xFFFFFF, 0x808080, 0x808080, 0xFFFFFF};
  for (int type = 1; type <= 5; ++type)
  {
    SCOPED_TRACE(type);
    SetRow(display, QStringLiteral("DisplayType = %1, FinalNumber = 2").arg(type));
    // Each display polls on its own ticks.
    for (int tick = 0; tick < 40 && monitor->Display().TFinalDisplayWrapper::GetDisplayType() != type; ++tick)
      Ticks(*monitor, 1);
    // One further tick after the new type is seen, before the picture is checked.
    Ticks(*monitor, 1);
    EXPECT_EQ(monitor->Display().TFinalDisplayWrapper::GetDisplayType(), type);
    EXPECT_EQ(monitor->BackBuffer().size(), QSize(800, 600));
    // The mask drops the alpha byte so only the red, green and blue values are compared.
    EXPECT_EQ(monitor->BackBuffer().pixel(1, 1) & 0xFFFFFF, corner[type]);
  }
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  FinalMonitor::UnregisterFinalLayouts();
}

TEST_F(FinalMonitorWindow, FinalistFloorAndStandingsFromTheStoredShots)
{
  // A mixed-team final of 8 starts its eliminations from 10.
  {
    // Kept in its own block so this monitor is freed before the second final is built.
    const int display = FinalOnDisplay(6, 8, 24, 2);
    std::unique_ptr<TfrmFinalMonitor> monitor(Offscreen(display));
    EXPECT_EQ(monitor->FinalistFloor(), 10);
  }
  // An elimination final at shot 12: the lowest of 8 goes.
  const int display = FinalOnDisplay(5, 8, 24, 2, 12);
  // Finalist 3 scores 9.0 twelve times for 108.0, the lowest; finalist 8 scores 10.8 for 129.6,
  // the highest.
  for (int finalist = 1; finalist <= 8; ++finalist)
    for (int shot = 1; shot <= 12; ++shot)
      Shot(finalist, shot, finalist == 3 ? 9.0 : 10.0 + finalist / 10.0);
  std::unique_ptr<TfrmFinalMonitor> monitor(Offscreen(display));
  FinalMonitor::TFinalList &list = monitor->List();
  ASSERT_EQ(list.GetCount(), 8);
  EXPECT_EQ(list.GetRanked(0)->FinalNumber, 8);
  EXPECT_EQ(list.GetRanked(7)->FinalNumber, 3);
  EXPECT_NEAR(list.GetRanked(7)->Total, 108.0, 1e-9);
  EXPECT_TRUE(list.GetRanked(7)->Eliminated);

  // The next shot arrives: the standings poll reads it on its tick.
  for (int finalist = 1; finalist <= 8; ++finalist)
    Shot(finalist, 13, finalist == 8 ? 1.0 : 10.0);
  SetRow(display, QStringLiteral("ShotNumber = 13"));
  // Standings poll on tick 3, so three ticks are needed from a fresh start.
  Ticks(*monitor, 3);
  EXPECT_EQ(monitor->Display().GetShotNumber(), 13);
  EXPECT_EQ(list.GetRanked(0)->FinalNumber, 7);
  int stillIn = 0;
  for (int i = 0; i < list.GetCount(); ++i)
    stillIn += list.GetRanked(i)->StillIn ? 1 : 0;
  // Of the eight, only finalist 3, already eliminated at shot 12, is out.
  EXPECT_EQ(stillIn, 7);
}

// The shoot-off display reads the current shot and shoot-off shot of every
// finalist each tick and ranks on them; the visuals ignore the shoot-off.
TEST_F(FinalMonitorWindow, ShootOffAndVisualsRankFromTheCurrentShots)
{
  // After shot 9 finalists 1 and 2 have 90 and finalist 3 has 81; shot 10 below brings them to
  // 100, 100 and 91.
  const int display = FinalOnDisplay(0, 3, 10, 4, 10);
  SetRow(display, QStringLiteral("ShootOffNumber = 1"));
  for (int finalist = 1; finalist <= 3; ++finalist)
    for (int shot = 1; shot <= 9; ++shot)
      Shot(finalist, shot, finalist == 3 ? 9.0 : 10.0);
  std::unique_ptr<TfrmFinalMonitor> monitor(Offscreen(display));
  // Shot 10 and the shoot-off arrive after the monitor started.
  for (int finalist = 1; finalist <= 3; ++finalist)
    Shot(finalist, 10, 10.0);
  const auto shootOff = [this](int finalist, double value)
  {
    Exec(QStringLiteral("INSERT INTO FinalShootOffShots (FinalID, FinalNumber, ShotNumber, ShootOffNumber, "
                        "Shot, InnerTen) "
                        "VALUES (%1, %2, 10, 1, %3, 0)")
             .arg(Final)
             .arg(finalist)
             .arg(value, 0, 'f', 1));
  };
  // The shoot-off breaks the tie at 100: 10.4 beats 9.8, so finalist 2 ranks first and finalist 1
  // second.
  shootOff(1, 9.8);
  shootOff(2, 10.4);
  Ticks(*monitor, 1);
  FinalMonitor::TFinalList &list = monitor->List();
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetRanked(0)->FinalNumber, 2);
  EXPECT_EQ(list.GetRanked(1)->FinalNumber, 1);
  EXPECT_NEAR(list.GetRanked(0)->Total, 100.0, 1e-9);
  EXPECT_NEAR(list.GetRanked(0)->ShootOffValue, 10.4, 1e-9);
  EXPECT_NEAR(list.GetRanked(2)->Total, 91.0, 1e-9);
  EXPECT_NEAR(list.GetRanked(0)->CurrentShootOff->GetShot(), 10.4, 1e-9);
  EXPECT_TRUE(list.GetRanked(0)->TiedOnTotal);
  EXPECT_FALSE(list.GetRanked(0)->ShootOffTie);
  EXPECT_EQ(list.GetRanked(1)->Position, 2);

  // Without the shoot-off, finalists 1 and 2 share position 1 and finalist 3 is given position 3,
  // not 2.
  SetRow(display, QStringLiteral("DisplayType = 3"));
  Ticks(*monitor, 2);
  EXPECT_EQ(monitor->Display().TFinalDisplayWrapper::GetDisplayType(), 3);
  EXPECT_TRUE(list.GetRanked(0)->ShootOffTie);
  EXPECT_EQ(list.GetRanked(1)->Position, 1);
  EXPECT_EQ(list.GetRanked(2)->Position, 3);
}

// Normal finals count the qualification in, shoot-off finals do not; a
// qualification with tenths makes the monitor write them.
TEST_F(FinalMonitorWindow, QualificationTotalsAndTheDecimalFlag)
{
  const int discipline =
      Value(QStringLiteral(
                "SELECT MIN(CompetitionDisciplineID) FROM CompetitionDisciplines WHERE CompetitionID = %1")
                .arg(Competition))
          .toInt();
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (701, 'De Roos', 'Ede')"));
  // Finalist 1 gets 571.3 and finalist 2 gets 580.0; with one shot of 10.0 the normal final totals
  // 581.3 and 590.0, so finalist 2 ranks first, while the type 1 final leaves both at 10.0.
  const double qualifications[] = {571.3, 580.0};
  for (int i = 0; i < 2; ++i)
  {
    Exec(QStringLiteral(
             "INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, 'Schutter %1', 'Piet')")
             .arg(601 + i));
    Exec(QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                        "CompetitionDisciplineID, ClubID, ClassID) VALUES (%1, %2, %3, %4, 701, %5)")
             .arg(9001 + i)
             .arg(Competition)
             .arg(601 + i)
             .arg(discipline)
             .arg(ClassA));
    Exec(QStringLiteral("INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) "
                        "VALUES (%1, 0, %2, 'x')")
             .arg(9001 + i)
             .arg(qualifications[i], 0, 'f', 1));
  }
  const struct
  {
    int type;
    double first, second;
    bool decimals;
  } cases[] = {{0, 590.0, 581.3, true}, {1, 10.0, 10.0, false}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.type);
    const int display = FinalOnDisplay(c.type, 2, 10, 2, 1);
    for (int i = 0; i < 2; ++i)
    {
      // TotalNumber 0 matches the PersonalTotals rows inserted above, which hold the qualification
      // score.
      Exec(QStringLiteral("UPDATE FinalTotals SET ParticipantID = %1, TotalNumber = 0 WHERE FinalID = %2 AND "
                          "FinalNumber = %3")
               .arg(9001 + i)
               .arg(Final)
               .arg(i + 1));
      Shot(i + 1, 1, 10.0);
    }
    // The participants and their qualification rows are shared by both cases; only the final and
    // its display row are new each time.
    std::unique_ptr<TfrmFinalMonitor> monitor(Offscreen(display));
    FinalMonitor::TFinalList &list = monitor->List();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_NEAR(list.GetRanked(0)->Total, c.first, 1e-9);
    EXPECT_NEAR(list.GetRanked(1)->Total, c.second, 1e-9);
    EXPECT_EQ(monitor->DecimalFlag(), c.decimals);
    // GetItem goes by final number, not by rank: index 1 is finalist 2, whose participant 9002 is
    // shooter 602.
    EXPECT_EQ(list.GetItem(1)->Shooter->GetLastName(), QStringLiteral("Schutter 602"));
    EXPECT_EQ(list.GetItem(1)->Club->GetClubName(), QStringLiteral("De Roos"));
  }
}

// The sighters display reads every finalist's sighting shots on its ticks.
TEST_F(FinalMonitorWindow, SightersPollReloadsTheSightingShots)
{
  const int display = FinalOnDisplay(5, 8, 24, 1);
  std::unique_ptr<TfrmFinalMonitor> monitor(Offscreen(display));
  EXPECT_EQ(monitor->List().GetItem(1)->Sighters->GetCount(), 0);
  for (int shot = 1; shot <= 3; ++shot)
    Exec(QStringLiteral("INSERT INTO FinalSighterShots (FinalID, FinalNumber, ShotNumber, Shot, InnerTen) "
                        "VALUES (%1, 2, %2, 9.5, 0)")
             .arg(Final)
             .arg(shot));
  // Sighters poll every fifth tick, so ticks 1 to 4 leave the list empty and tick 5 reads all
  // three shots.
  Ticks(*monitor, 4);
  EXPECT_EQ(monitor->List().GetItem(1)->Sighters->GetCount(), 0);
  Ticks(*monitor, 1);
  EXPECT_EQ(monitor->List().GetItem(1)->Sighters->GetCount(), 3);
  EXPECT_EQ(monitor->List().GetItem(0)->Sighters->GetCount(), 0);
}

TEST_F(FinalMonitorWindow, CountdownRunsFromTheServersStartWhateverTheLocalClock)
{
  const int display = FinalOnDisplay(5, 8, 24, 3, 1);
  // The counter started 55 seconds before the server's current time with 120 seconds to run, so
  // about 65 remain.
  SetRow(display, QStringLiteral("ShowCounter = 1, CountdownDuration = 120, "
                                 "CounterStartTime = DATEADD(-55 SECOND TO CURRENT_TIMESTAMP)"));
  auto *monitor = new TfrmFinalMonitor;
  std::unique_ptr<TfrmFinalMonitor> owner(monitor);
  // This workstation's clock runs an hour and a bit ahead of the server's.
  monitor->SetClock([] { return Now() + 1.0 / 24.0 + 7.0 / 86400.0; });
  monitor->StartOffscreen(display, 800, 600);
  monitor->tmrRefresh()->stop();
  // A window of 63 to 65 leaves room for the seconds the start itself takes.
  EXPECT_GE(monitor->RemainingSeconds(), 63);
  EXPECT_LE(monitor->RemainingSeconds(), 65);
  monitor->DrawCountdown();
  EXPECT_EQ(monitor->CountdownImage().size(), QSize(100, 40));
}

TEST_F(FinalMonitorWindow, FailingPollIsMarkedOnceAndPollingRecovers)
{
  // Visuals poll every tick, so each of the three ticks below is a failing poll.
  const int display = FinalOnDisplay(0, 4, 10, 3, 1);
  std::unique_ptr<TfrmFinalMonitor> monitor(Offscreen(display));
  QStringList errors;
  monitor->SetErrorCallback([&errors](const QString &message) { errors << message; });
  VnDatabase().GetConnection().Close();
  Ticks(*monitor, 3);
  // Three failures reach the callback only once, and nothing goes to the fixture's Messages.
  EXPECT_EQ(errors.size(), 1);
  EXPECT_FALSE(monitor->PollError().isEmpty());
  EXPECT_TRUE(Messages.isEmpty());
  ASSERT_TRUE(VnDatabase().GetConnection().Open());
  SetRow(display, QStringLiteral("ShotNumber = 2"));
  // After the reopen one tick is enough: the visuals poll clears the error and reads the changed
  // row, without a second callback.
  Ticks(*monitor, 1);
  EXPECT_TRUE(monitor->PollError().isEmpty());
  EXPECT_EQ(monitor->Display().GetShotNumber(), 2);
  EXPECT_EQ(errors.size(), 1);
}

TEST_F(FinalMonitorWindow, KeysAndStoredValuesOnScreen)
{
  const int display = FinalOnDisplay(0, 4, 10, 0);
  // Opened as a visible window, unlike the off-screen monitors in the other tests.
  QPointer<TfrmFinalMonitor> monitor = TfrmFinalMonitor::OpenMonitor(display, false);
  ASSERT_TRUE(monitor);
  EXPECT_FALSE(monitor->Offscreen());
  EXPECT_TRUE(monitor->isVisible());
  EXPECT_FALSE(monitor->FullScreenFlag());
  EXPECT_TRUE(monitor->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(monitor->windowTitle(), QStringLiteral("Finale Monitor"));
  // The size and place set here are what leaving full screen has to restore.
  monitor->resize(640, 480);
  monitor->move(20, 30);

  // F11 acts on key release and switches full screen on; the second press switches it off and
  // restores 640×480.
  Key(*monitor, QEvent::KeyRelease, Qt::Key_F11);
  EXPECT_TRUE(monitor->FullScreenFlag());
  EXPECT_TRUE(monitor->windowState() & Qt::WindowFullScreen);
  Key(*monitor, QEvent::KeyRelease, Qt::Key_F11);
  EXPECT_FALSE(monitor->FullScreenFlag());
  EXPECT_FALSE(monitor->windowState() & Qt::WindowFullScreen);
  EXPECT_EQ(monitor->size(), QSize(640, 480));

  // F10 switches the frameless border off.
  Key(*monitor, QEvent::KeyRelease, Qt::Key_F10);
  EXPECT_FALSE(monitor->windowFlags().testFlag(Qt::FramelessWindowHint));

  // Esc in full screen closes the window (it frees itself) and the next
  // monitor opens full screen, with a border and at the remembered size.
  Key(*monitor, QEvent::KeyRelease, Qt::Key_F11);
  Key(*monitor, QEvent::KeyPress, Qt::Key_Escape);
  // The window frees itself later, so the pending deletes are run here before the QPointer is
  // expected to be null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(monitor);

  QPointer<TfrmFinalMonitor> next = TfrmFinalMonitor::OpenMonitor(display, false);
  EXPECT_TRUE(next->FullScreenFlag());
  EXPECT_TRUE(next->windowState() & Qt::WindowFullScreen);
  // Full screen has no border.
  EXPECT_TRUE(next->windowFlags().testFlag(Qt::FramelessWindowHint));
  Key(*next, QEvent::KeyRelease, Qt::Key_F11);
  // Leaving full screen gives the size remembered from the first monitor.
  EXPECT_EQ(next->size(), QSize(640, 480));
  Key(*next, QEvent::KeyRelease, Qt::Key_F10);
  EXPECT_FALSE(next->windowFlags().testFlag(Qt::FramelessWindowHint));
  next->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(next);

  // Closed in a window with a border: so the third one opens.
  QPointer<TfrmFinalMonitor> third = TfrmFinalMonitor::OpenMonitor(display, false);
  EXPECT_FALSE(third->FullScreenFlag());
  EXPECT_FALSE(third->windowFlags().testFlag(Qt::FramelessWindowHint));
  // Closed outside full screen with a border, the third monitor opens windowed, with a border and
  // at the remembered 640×480.
  EXPECT_EQ(third->size(), QSize(640, 480));
  Key(*third, QEvent::KeyRelease, Qt::Key_F10);
  third->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FinalMonitorWindow, CursorHidesAfterTheDelayAndComesBackOnAMove)
{
  const int display = FinalOnDisplay(0, 4, 10, 0);
  QPointer<TfrmFinalMonitor> monitor = TfrmFinalMonitor::OpenMonitor(display, false);
  // Puts the real pointer inside the window, at the same point the synthetic move below reports.
  QCursor::setPos(monitor->mapToGlobal(QPoint(10, 10)));
  QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), monitor->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  // A move over the picture starts the five-second hide timer.
  QApplication::sendEvent(monitor->pbFinal(), &move);
  EXPECT_TRUE(monitor->tmrDisableCursor()->isActive());
  EXPECT_EQ(monitor->tmrDisableCursor()->interval(), 5000);
  // Calling the handler directly stands in for the timeout and leaves the timer stopped.
  monitor->tmrDisableCursorTimer();
  EXPECT_FALSE(monitor->tmrDisableCursor()->isActive());
  // A further move must bring the cursor back.
  QApplication::sendEvent(monitor->pbFinal(), &move);
  EXPECT_NE(monitor->cursor().shape(), Qt::BlankCursor);
}

} // namespace

} // namespace final_monitor_test
