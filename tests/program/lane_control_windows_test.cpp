// The lane-control windows as the program reaches them: the main window's
// action opens them, a competition opened later is the one their shots are
// stored in, and the replay of a recorded run is offered in admin mode only.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "app/database.h"
#include "app/main_window_services.h"
#include "app/ui/switch_admin_mode_form.h"
#include "fake_lane_controller.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "links/intarso_lane_communication.h"
#include "links/intarso_settings.h"
#include "links/ui/intarso_main_form.h"
#include "links/ui/replay_panel.h"
#include "main_window_fixture.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/participant_bo.h"
#include "model/vn_competition_cache.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"

#include <QDeadlineTimer>

namespace lane_control_windows_test
{

namespace
{
// Runs one statement in a transaction scope of its own and commits it before returning, so the
// next statement or a later Count on the same connection sees the change.
void Exec(const QString &sql)
{
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->ExecSQL(sql);
  scope.Commit();
}

// Returns the first field of the first row as an int, which suits a SELECT COUNT(*) query; the
// query is closed and the scope committed before the value is handed back.
int Count(const QString &sql)
{
  TFwTransactionScope scope(VnDatabase().GetConnection());
  auto query = scope->CreateQuery(sql);
  query->Open();
  const int count = query->AsVariant(query->GetFieldName(0)).toInt();
  query->Close();
  scope.Commit();
  return count;
}

// Polls the condition and, between checks, runs an event loop for about 5 ms so the lane
// communication's timers and socket events are handled; it stops after 10 seconds and returns one
// last evaluation, so a timeout gives false.
bool WaitFor(const std::function<bool()> &condition)
{
  const QDeadlineTimer deadline(10000);
  while (!condition() && !deadline.hasExpired())
  {
    // A new local loop each round, ended by the single-shot timer below, so that a quiet round
    // still returns to the check instead of blocking.
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return condition();
}

// Builds two competitions, each with one participant kept in Participants under its competition
// id, and one lane setting that points at the in-process fake controller.
class LaneControlWindowsTest : public MainWindowTest
{
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    // The admin access code stored here is the one the test later types into the admin mode
    // dialog.
    UseTemplateDatabase(QStringLiteral("AdminAccessCode=quolvask"));
    RegisterProgramServices();
    // For competitions 1 and 2; for example Participants[2] holds the participant ID that Store
    // gave competition 2's participant.
    for (const int id : {1, 2})
      Participants[id] = MakeCompetition(id);
    TIntarsoControlSettings &settings = IntarsoControlSettings();
    // The guard lives until SetUp returns, so clearing and adding the lane happen under one lock.
    const auto lock = settings.Lock();
    settings.Clear();
    TIntarsoLaneSettings *lane = settings.Add();
    lane->Number = 1;
    lane->DepartmentNumber = 0;
    lane->IPAddress = QStringLiteral("127.0.0.1");
    // The lane talks to the fake controller's port on the local host, so the form's connection
    // goes to Controller.
    lane->Port = Controller.Port();
  }

  void TearDown() override
  {
    UnregisterProgramServices();
    EXPECT_FALSE(IntarsoMainFormExists());
    // The shared lane settings are cleared only after every lane communication has stopped,
    // waiting up to 10 seconds for that.
    EXPECT_TRUE(WaitFor([] { return TIntarsoLaneCommunication::RunningCount() == 0; }));
    {
      const auto lock = IntarsoControlSettings().Lock();
      IntarsoControlSettings().Clear();
    }
    MainWindowTest::TearDown();
  }

  // A competition with one discipline of the master data, one class and one
  // participant; returns the participant.
  int MakeCompetition(int id)
  {
    InsertCompetition(id, 0, QStringLiteral("Wedstrijd %1").arg(id));
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(id);
    discipline.SetDescription(QStringLiteral("Luchtgeweer"));
    discipline.SetDisciplineCode(QStringLiteral("LG"));
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(tbmSeriesCounts);
    {
      TFwTransactionScope scope(VnDatabase().GetConnection());
      scope->Store(discipline);
      scope.Commit();
    }
    const int disciplineID = discipline.GetCompetitionDisciplineID();
    // Points the new discipline at the lowest DisciplineID of the master data.
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineID = (SELECT MIN(DisciplineID) FROM "
                        "Disciplines) WHERE CompetitionDisciplineID = %1")
             .arg(disciplineID));
    // The IDs are offset by the competition id so the two competitions never collide: for id 2 the
    // category is 102, the class 202 and the shooter 602.
    Exec(QStringLiteral(
             "INSERT INTO Categories (CategoryID, CompetitionDisciplineID, CategoryCode, Description, "
             "PersonalShots, TeamShots) VALUES (%1, %2, 'SEN', 'Senioren', 40, 40)")
             .arg(100 + id)
             .arg(disciplineID));
    Exec(QStringLiteral(
             "INSERT INTO Classes (ClassID, CategoryID, ClassCode, Description) VALUES (%1, %2, 'A', "
             "'A')")
             .arg(200 + id)
             .arg(100 + id));
    // Both %1 placeholders take the same value, so shooter 601 gets the first name '601'.
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, 'Schutter', '%1')")
             .arg(600 + id));
    TParticipantBO participant;
    participant.SetCompetitionID(id);
    participant.SetCompetitionDisciplineID(disciplineID);
    participant.SetShooterID(600 + id);
    participant.SetClassID(200 + id);
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Store(participant);
    scope.Commit();
    // The participant's ID is read only after Store, which assigns it.
    return participant.GetParticipantID();
  }

  TFakeLaneController Controller;
  std::map<int, int> Participants;
};

TEST_F(LaneControlWindowsTest, IntarsoWindowFollowsTheOpenCompetitionAndAdminMode)
{
  OpenCompetition(1);
  TfrmVinter window(QStringList{QStringLiteral("vinter")});
  window.ApplyCompetition();
  window.Action(QStringLiteral("actIntarsoControl"))->trigger();
  ASSERT_TRUE(IntarsoMainFormExists());
  QPointer<TfrmIntarsoMain> form = IntarsoMainForm();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Vinter <-> Intarso banen - Wedstrijd 1"));
  EXPECT_FALSE(form->Action("actProcessLogFile")->isVisible());
  // The shot sent later needs a live connection, so the test waits until the first lane setting
  // reports itself connected.
  ASSERT_TRUE(WaitFor([] { return IntarsoControlSettings().Items(0)->Connected; }));

  // Another competition: the caption and the store follow it, so a shot of
  // its participant is stored rather than refused as one of another match.
  OpenCompetition(2);
  window.ApplyCompetition();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Vinter <-> Intarso banen - Wedstrijd 2"));
  // Ties the lane setting's link to lane 1 and to competition 2's participant, starting at shot 1,
  // so the incoming frame is credited to that participant.
  THaeringLinkItem &link = IntarsoControlSettings().Items(0)->LinkItem;
  link.Lane = 1;
  link.SetParticipantID(Participants[2]);
  link.StartShotNr = 1;
  Controller.Send(TFakeLaneController::Frame(255, "20;0;0;0;0;Match;0;1;9.8;0;-250;125;0;0;0;37;0;0;0;0"));
  // Exactly one stored shot for that participant shows the frame was taken in for the competition
  // now open.
  EXPECT_TRUE(WaitFor(
      [&]
      {
        return Count(QStringLiteral("SELECT COUNT(*) FROM Shots WHERE ParticipantID = %1")
                         .arg(Participants[2])) == 1;
      }));

  // The replay stores shots: offered once admin mode is on, in the open window.
  TModalAnswers<TfrmSwitchAdminMode> answers(
      {[](TfrmSwitchAdminMode &dialog)
       {
         dialog.findChild<QLineEdit *>(QStringLiteral("edPassword"))->setText(QStringLiteral("quolvask"));
         dialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
       }});
  // The modal answer above fills in the access code and presses OK when this action brings up the
  // admin mode dialog.
  window.Action(QStringLiteral("actAdminMode"))->trigger();
  ASSERT_TRUE(window.AdminMode());
  EXPECT_TRUE(form->Action("actProcessLogFile")->isVisible());
  form->Action("actProcessLogFile")->trigger();
  EXPECT_TRUE(form->ReplayPanel()->isVisible());

  // Closed and opened again from the menu: a new window, already in admin mode.
  form->close();
  // Runs the deferred deletion that closing left pending; without it the old form would still
  // exist and the QPointer would not yet be null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
  // The same action now creates a new form, which takes over admin mode and the open competition
  // from the main window.
  window.Action(QStringLiteral("actIntarsoControl"))->trigger();
  ASSERT_TRUE(IntarsoMainFormExists());
  EXPECT_TRUE(IntarsoMainForm()->Action("actProcessLogFile")->isVisible());
  EXPECT_EQ(IntarsoMainForm()->windowTitle(), QStringLiteral("Vinter <-> Intarso banen - Wedstrijd 2"));
}
} // namespace

} // namespace lane_control_windows_test
