// Two and three workstations on one database through a Firebird server on
// loopback: this process is the first station (the program's main window,
// its docked participants panel and the live result monitor), the others
// are the program itself in processes of their own (second_station.h). What
// another station stores shows in the live list after its refresh, and
// results stored at the same moment at two stations are all kept, with the
// team total of both.

#include "main_window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include "app/client_dataset.h"
#include "app/database.h"
#include "displays/result_monitor.h"
#include "displays/ui/result_monitor_form.h"
#include "displays/ui/run_result_monitor_form.h"
#include "entry/ui/participants_short_competition_form.h"
#include "entry/ui/result_edit_form.h"
#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"
#include "model/model_types.h"
#include "model/participant_bo.h"
#include "model/result_view.h"
#include "model/result_view_bo.h"
#include "model/score_form_settings.h"
#include "model/team_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"
#include "second_station.h"
#include "support/event_handlers.h"
#include "support/firebird_test_server.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_env.h"

namespace second_station_test
{

namespace
{

// One participant of the day: who, what is typed at which station, and
// what that makes, computed by hand (whole points, "-" is a ten).
struct TEntry
{
  const char *LastName;
  const char *FirstName;
  const char *Keys;
  int Total;
  int Rank;
};

// Rank after all four are in: 93, 91, 89, 80.
const TEntry KJansen{"Jansen", "Piet", "9999999998", 89, 3};    // 9 * 9 + 8
const TEntry KDeVries{"de Vries", "Anne", "-999999999", 91, 2}; // 10 + 9 * 9
const TEntry KMuller{"Müller", "Zoë", "8888888888", 80, 4};     // 10 * 8
const TEntry KOBrien{"O'Brien", "Seán", "-------779", 93, 1};   // 7 * 10 + 7 + 7 + 9
const int KTeamTotal = 80 + 93;                                 // Müller and O'Brien

class SecondStationTest : public MainWindowTest
{
protected:
  static void SetUpTestSuite()
  {
    Server = new TFirebirdTestServer;
    try
    {
      Server->Start();
    }
    catch (const Exception &e)
    {
      ServerError = e.Message();
    }
  }

  static void TearDownTestSuite()
  {
    delete Server;
    Server = nullptr;
  }

  void SetUp() override
  {
    ASSERT_TRUE(ServerError.isEmpty()) << ServerError.toStdString();
    MainWindowTest::SetUp();
    ClearServices();
    RegisterProgramServices();
    DatabasePath = VinterCopyTemplateDatabase();
    // Every station reaches the database through the server only: the
    // server is the one process that opens the file.
    StationIni = TSecondStation::WriteServerIni(VinterTestProcessDir() + QStringLiteral("/station.ini"),
                                                *Server, DatabasePath);
    ASSERT_FALSE(StationIni.isEmpty());
    QFile station(StationIni);
    ASSERT_TRUE(station.open(QIODevice::ReadOnly));
    // The live list turns its rows quickly, so its refresh comes soon.
    ASSERT_FALSE(
        WriteProgramIni(QString::fromUtf8(station.readAll()) +
                        QStringLiteral("\r\n[ResultMonitor]\r\nRowDelay=20\r\nBackgroundDelay=50\r\n"))
            .isEmpty());
    FreeVnDatabase();
    ASSERT_TRUE(VnDatabase().Connect(false));
    MakeCompetition();
  }

  void TearDown() override
  {
    for (TSecondStation *station : {&Second, &Third})
      station->Stop();
    UnregisterProgramServices();
    MainWindowTest::TearDown();
  }

  void Exec(const QString &sql)
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    transaction->ExecSQL(sql);
    transaction->Commit();
  }

  template <class T> void Store(T &object)
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    ASSERT_TRUE(transaction->Store(object));
    transaction->Commit();
  }

  QString One(const QString &sql)
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    const auto query = transaction->CreateQuery(sql);
    query->Open();
    const QString value = query->Eof() ? QString() : query->AsStringAt(0);
    query->Close();
    transaction->Commit();
    return value;
  }

  // A simple match: air rifle on a target of rings 0 to 10, one category of
  // 10 shots in one series for the personal and the team result (two
  // shooters a team), one class each, four participants, two of them a team,
  // and a result view of both classes.
  void MakeCompetition()
  {
    Exec(QStringLiteral("INSERT INTO Targets (TargetID, Description, TargetSize) VALUES (901, 'Kaart', 60)"));
    for (int ring = 0; ring <= 10; ++ring)
      Exec(QStringLiteral("INSERT INTO TargetRings (RingID, TargetID, RingNumber, RingWidth) "
                          "VALUES (%1, 901, %2, %3)")
               .arg(90100 + ring)
               .arg(ring)
               .arg((11 - ring) * 5));
    Exec(QStringLiteral("INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, TargetID, "
                        "MinScore, MaxScore, Caliber) VALUES (801, 'LG', 'Luchtgeweer', 901, 0, 10, 4.5)"));
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (701, 'De Roos', 'Ede')"));
    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Clubkampioenschap"));
    competition.SetCompetitionType(ctSimpleMatch);
    Store(competition);
    Competition = competition.GetCompetitionID();
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(Competition);
    discipline.SetDisciplineID(801);
    discipline.SetDisciplineCode(QStringLiteral("LG"));
    discipline.SetDescription(QStringLiteral("Luchtgeweer"));
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(4);
    Store(discipline);
    Discipline = discipline.GetCompetitionDisciplineID();
    TCategoryBO category;
    category.SetCompetitionDisciplineID(Discipline);
    category.SetDescription(QStringLiteral("Senioren"));
    category.SetPersonalShots(10);
    category.SetTeamShots(10);
    category.SetSerieSize(10);
    category.SetShootersInTeam(2);
    category.SetExcludeWorstShots(0);
    Store(category);
    PersonalClass = NewClass(category.GetCategoryID(), QStringLiteral("A"));
    TeamClass = NewClass(category.GetCategoryID(), QStringLiteral("Teams"));
    TTeamBO team;
    team.SetCompetitionID(Competition);
    team.SetTeamName(QStringLiteral("De Roos 1"));
    team.SetClassID(TeamClass);
    Store(team);
    Team = team.GetTeamID();
    Jansen = NewParticipant(KJansen, 0);
    DeVries = NewParticipant(KDeVries, 0);
    Muller = NewParticipant(KMuller, Team);
    OBrien = NewParticipant(KOBrien, Team);

    TResultView view;
    view.SetCompetitionID(Competition);
    view.SetDescription(QStringLiteral("Live"));
    TResultViewTypeBO *type = view.AddResultViewType();
    type->SetDisciplineTypeID(1);
    type->SetResultViewNumber(1);
    TResultViewClassBO *row = view.AddResultViewClass();
    row->SetClassID(PersonalClass);
    row->SetResultViewNumber(1);
    Store(view);
    // No printer on these stations: nothing is printed after a store.
    TScoreFormSettings prints;
    prints.SetCompetitionID(Competition);
    prints.SetAutoPrintShooter(false);
    prints.SetAutoPrintTeam(false);
    Store(prints);
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
    VnCache().Refresh();
    VnCompetitionCache().Refresh();
  }

  int NewClass(int category, const QString &description)
  {
    TClassesBO cls;
    cls.SetCategoryID(category);
    cls.SetDescription(description);
    Store(cls);
    return cls.GetClassID();
  }

  int NewParticipant(const TEntry &entry, int team)
  {
    const int shooter = 600 + ++FShooters;
    // Names with quotes and accents go in as parameters would: doubled quotes.
    QString last = QString::fromUtf8(entry.LastName);
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, '%2', '%3')")
             .arg(shooter)
             .arg(last.replace(QLatin1Char('\''), QStringLiteral("''")), QString::fromUtf8(entry.FirstName)));
    TParticipantBO participant;
    participant.SetCompetitionID(Competition);
    participant.SetCompetitionDisciplineID(Discipline);
    participant.SetShooterID(shooter);
    participant.SetClubID(701);
    participant.SetClassID(PersonalClass);
    if (team > 0)
      participant.SetTeamID(team);
    Store(participant);
    return participant.GetParticipantID();
  }

  // The first station enters a result as the user does: the row in the
  // docked panel, the panel's result action, the keys, OK.
  void EnterResult(TfrmVinter &window, int participantID, const QString &keys)
  {
    auto *panel = dynamic_cast<TfrmParticipantsShortCompetition *>(window.ParticipantsPanel());
    ASSERT_NE(panel, nullptr);
    panel->RefreshList();
    ASSERT_TRUE(panel->cdsParticipants().Locate(QStringLiteral("ParticipantID"), {participantID}));
    TModalAnswers<TfrmResultEdit> answers({[&keys](TfrmResultEdit &form)
                                           {
                                             TypeKeys(form.Grid(), keys);
                                             ClickAsEvent(
                                                 *form.findChild<QPushButton *>(QStringLiteral("btnOk")));
                                           }});
    TriggerAsEvent(*panel->actScoreEdit);
    EXPECT_EQ(answers.Answered(), 1);
  }

  static void TypeKeys(QWidget *grid, const QString &keys)
  {
    for (const QChar ch : keys)
    {
      const int key = ch == u'-' ? int(Qt::Key_Minus) : int(ch.unicode());
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(grid, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(grid, &release);
    }
  }

  // Waits, processing this station's events, until the condition holds.
  static bool WaitUntil(const std::function<bool()> &condition, int milliseconds = 30000)
  {
    QElapsedTimer clock;
    clock.start();
    while (!condition())
    {
      if (clock.elapsed() > milliseconds)
        return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }

  // The live list's row of a participant as "rank total" ("" when absent).
  static QString LiveRow(const TResultMonitor &monitor, int participantID)
  {
    const TMonitorResultItem *item = monitor.PersonalList().Find(participantID);
    return item ? QStringLiteral("%1 %2").arg(item->Position).arg(item->SumText) : QString();
  }

  static QString Expected(const TEntry &entry, int rank)
  {
    return QStringLiteral("%1 %2").arg(rank).arg(entry.Total);
  }

  void WatchLiveList(TfrmResultMonitor &form);

  static inline TFirebirdTestServer *Server = nullptr;
  static inline QString ServerError;
  QString StationIni;
  TSecondStation Second;
  TSecondStation Third;
  int Competition = 0;
  int Discipline = 0;
  int PersonalClass = 0;
  int TeamClass = 0;
  int Team = 0;
  int Jansen = 0;
  int DeVries = 0;
  int Muller = 0;
  int OBrien = 0;

private:
  int FShooters = 0;
};

// While the first station shows the live list: a second station stores a
// result, then two stations store the two members of one team at the same
// moment.
void SecondStationTest::WatchLiveList(TfrmResultMonitor &form)
{
  const TResultMonitor &monitor = form.Monitor();
  const auto rows = [&]
  {
    QStringList texts;
    for (int participant : {Jansen, DeVries, Muller, OBrien})
      texts << LiveRow(monitor, participant);
    return texts.join(QStringLiteral(" / ")).toStdString();
  };
  // What this station entered itself, before anything else is stored.
  EXPECT_TRUE(WaitUntil([&] { return LiveRow(monitor, Jansen) == Expected(KJansen, 1); })) << rows();

  // The list shows the other station's result after one of its refreshes.
  Second.StartStoreResult(StationIni, Competition, DeVries, QString::fromUtf8(KDeVries.Keys));
  const QString stored = Second.WaitForLine(QStringLiteral("stored "), 60000);
  ASSERT_FALSE(stored.isEmpty()) << Second.Diagnostics();
  EXPECT_EQ(stored, QStringLiteral("stored participant=%1 total=%2").arg(DeVries).arg(KDeVries.Total));
  EXPECT_TRUE(WaitUntil(
      [&]
      {
        return LiveRow(monitor, DeVries) == Expected(KDeVries, 1) &&
               LiveRow(monitor, Jansen) == Expected(KJansen, 2);
      }))
      << rows();

  // Both stations hold their keys until both windows are open.
  Second.StartStoreResult(StationIni, Competition, Muller, QString::fromUtf8(KMuller.Keys), true);
  Third.StartStoreResult(StationIni, Competition, OBrien, QString::fromUtf8(KOBrien.Keys), true);
  ASSERT_FALSE(Second.WaitForLine(QStringLiteral("ready"), 60000).isEmpty()) << Second.Diagnostics();
  ASSERT_FALSE(Third.WaitForLine(QStringLiteral("ready"), 60000).isEmpty()) << Third.Diagnostics();
  Second.Go();
  Third.Go();
  for (TSecondStation *station : {&Second, &Third})
  {
    EXPECT_FALSE(station->WaitForLine(QStringLiteral("stored "), 60000).isEmpty()) << station->Diagnostics();
    EXPECT_TRUE(station->WaitForFinished());
    EXPECT_EQ(station->ExitCode(), 0) << station->Diagnostics();
    // The only box is the question after the last shot, the one this
    // station asked too: no error reached the user.
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(station->Lines().filter(QRegularExpression(QStringLiteral("^message "))),
              QStringList{QStringLiteral("message ") + Boxes.front().Text})
        << station->Diagnostics();
  }
  EXPECT_TRUE(WaitUntil(
      [&]
      {
        return LiveRow(monitor, OBrien) == Expected(KOBrien, KOBrien.Rank) &&
               LiveRow(monitor, DeVries) == Expected(KDeVries, KDeVries.Rank) &&
               LiveRow(monitor, Jansen) == Expected(KJansen, KJansen.Rank) &&
               LiveRow(monitor, Muller) == Expected(KMuller, KMuller.Rank);
      }))
      << rows();
  const TMonitorResultItem *obrien = monitor.PersonalList().Find(OBrien);
  ASSERT_NE(obrien, nullptr);
  EXPECT_EQ(obrien->Name, QStringLiteral("O'Brien, Seán"));
}

TEST_F(SecondStationTest, LiveListShowsOtherStationsResultsAndNoneIsLost)
{
  TfrmVinter window({QStringLiteral("vinter")});
  window.ApplyCompetition();
  EnterResult(window, Jansen, QString::fromUtf8(KJansen.Keys));
  ASSERT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM Shots WHERE ParticipantID = %1").arg(Jansen)),
            QStringLiteral("10"));

  // Display, Result monitor: the view chosen, Run; the monitor runs modally.
  TModalAnswers<TfrmResultMonitor> monitorAnswers({[this](TfrmResultMonitor &form)
                                                   {
                                                     WatchLiveList(form);
                                                     form.reject();
                                                   }});
  TModalAnswers<TfrmRunResultMonitor> runAnswers(
      {[](TfrmRunResultMonitor &dialog)
       {
         dialog.cbResultView->setCurrentIndex(dialog.cbResultView->findText(QStringLiteral("Live")));
         ClickAsEvent(*dialog.btnRun);
         ClickAsEvent(*dialog.btnClose);
       }});
  QAction *action = window.Action(QStringLiteral("actResultMonitor"));
  ASSERT_NE(action, nullptr);
  TriggerAsEvent(*action);
  EXPECT_EQ(monitorAnswers.Answered(), 1);

  // Nothing of the four results is lost, and the team has both members.
  const std::pair<const TEntry *, int> entered[] = {
      {&KJansen, Jansen}, {&KDeVries, DeVries}, {&KMuller, Muller}, {&KOBrien, OBrien}};
  for (const auto &[entry, participant] : entered)
    EXPECT_EQ(One(QStringLiteral("SELECT SUM(Shot) FROM Shots WHERE ParticipantID = %1").arg(participant))
                  .toDouble(),
              entry->Total)
        << entry->LastName;
  EXPECT_EQ(One(QStringLiteral("SELECT Total FROM TeamTotals WHERE TeamID = %1").arg(Team)).toDouble(),
            KTeamTotal);
}

} // namespace

namespace
{

// A final of eight on a display row showing the standings at shot 12:
// finalist n shoots 10.n every shot, finalist 3 (Müller) 9.0. Finalists 1
// to 4 are the day's four participants.
TEST_F(SecondStationTest, FinalMonitorOfTheSecondStationFollowsTheShots)
{
  TFinalBO final;
  final.SetCompetitionID(Competition);
  final.SetFinalType(5);
  final.SetDescription(QStringLiteral("Finale"));
  final.SetParticipants(8);
  final.SetShots(24);
  final.SetClassID(PersonalClass);
  final.SetCompleted(false);
  final.SetPrinted(false);
  Store(final);
  const int finalID = final.GetFinalID();
  const int participants[] = {Jansen, DeVries, Muller, OBrien};
  for (int number = 1; number <= 8; ++number)
    Exec(QStringLiteral("INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID) VALUES (%1, %2, %3)")
             .arg(finalID)
             .arg(number)
             .arg(number <= 4 ? QString::number(participants[number - 1]) : QStringLiteral("NULL")));
  const auto shot = [&](int number, int shotNumber, double value)
  {
    Exec(QStringLiteral(
             "INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot) VALUES (%1, %2, %3, %4)")
             .arg(finalID)
             .arg(number)
             .arg(shotNumber)
             .arg(value, 0, 'f', 1));
  };
  for (int number = 1; number <= 8; ++number)
    for (int shotNumber = 1; shotNumber <= 12; ++shotNumber)
      shot(number, shotNumber, number == 3 ? 9.0 : 10.0 + number / 10.0);
  TFinalDisplayBO display;
  display.SetCompetitionID(Competition);
  display.SetDescription(QStringLiteral("Hal"));
  Store(display);
  Exec(QStringLiteral("UPDATE FinalDisplays SET FinalID = %1, DisplayType = 2, ShotNumber = 12 "
                      "WHERE FinalDisplayID = %2")
           .arg(finalID)
           .arg(display.GetFinalDisplayID()));

  Second.StartFinalMonitor(StationIni, Competition, display.GetFinalDisplayID());
  ASSERT_FALSE(Second.WaitForLine(QStringLiteral("ready"), 60000).isEmpty()) << Second.Diagnostics();
  const auto standings = [](const TStationMonitorReport &report)
  {
    QStringList rows;
    for (const TStationFinalist &finalist : report.Finalists)
      rows << QStringLiteral("%1:%2:%3").arg(finalist.Rank).arg(finalist.Number).arg(finalist.Total);
    return rows.join(u' ');
  };
  // 12 shots: 10.8 * 12 = 129.6, 10.7 * 12 = 128.4, ..., 9.0 * 12 = 108.0.
  const QString atTwelve =
      QStringLiteral("1:8:129.6 2:7:128.4 3:6:127.2 4:5:126.0 5:4:124.8 6:2:122.4 7:1:121.2 8:3:108.0");
  TStationMonitorReport report;
  EXPECT_TRUE(Second.WaitForMonitor([&](const TStationMonitorReport &r) { return standings(r) == atTwelve; },
                                    &report, 30000))
      << standings(report).toStdString() << "\n"
      << Second.Diagnostics();
  EXPECT_EQ(report.DisplayType, 2);
  EXPECT_EQ(report.ShotNumber, 12);
  ASSERT_EQ(report.Finalists.size(), 8u);
  EXPECT_EQ(report.Finalists[7].Name, QStringLiteral("Müller, Zoë"));
  EXPECT_EQ(report.Finalists[6].Name, QStringLiteral("Jansen, Piet"));

  // Shot 13: ten for all but finalist 8, who shoots 1.0; the monitor of the
  // other station follows on its next poll.
  for (int number = 1; number <= 8; ++number)
    shot(number, 13, number == 8 ? 1.0 : 10.0);
  Exec(QStringLiteral("UPDATE FinalDisplays SET ShotNumber = 13 WHERE FinalDisplayID = %1")
           .arg(display.GetFinalDisplayID()));
  const QString atThirteen =
      QStringLiteral("1:7:138.4 2:6:137.2 3:5:136.0 4:4:134.8 5:2:132.4 6:1:131.2 7:8:130.6 8:3:118.0");
  EXPECT_TRUE(Second.WaitForMonitor([&](const TStationMonitorReport &r)
                                    { return r.ShotNumber == 13 && standings(r) == atThirteen; },
                                    &report, 30000))
      << standings(report).toStdString() << "\n"
      << Second.Diagnostics();

  Second.Stop();
  EXPECT_EQ(Second.ExitCode(), 0) << Second.Diagnostics();
}

} // namespace

} // namespace second_station_test
