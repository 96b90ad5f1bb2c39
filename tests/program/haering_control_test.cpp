// The Häring lane-control window as the main window opens it, with the
// program's services: it follows the competitions opened in the main window,
// offers its replay only in admin mode, and a closed window gives way to a
// new one whose lanes run again.

#include <gtest/gtest.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>

#include "app/database.h"
#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "app/ui/switch_admin_mode_form.h"
#include "links/haering_channels.h"
#include "links/haering_lane_communication.h"
#include "links/haering_link_list.h"
#include "links/ui/haering_main_form.h"
#include "links/ui/replay_panel.h"
#include "main_window_fixture.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/participant_bo.h"
#include "model/vn_competition_cache.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"
#include "support/qt_printers.h"
#include "support/test_database.h"

namespace haering_control_test
{

namespace
{
// Runs the event loop until the condition holds or ten seconds have passed.
bool WaitFor(const std::function<bool()> &condition)
{
  const QDeadlineTimer deadline(10000);
  while (!condition())
  {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return true;
}

class HaeringControlTest : public MainWindowTest, public TTestActions
{
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    UseTemplateDatabase(QStringLiteral("AdminAccessCode=quolvask"));
    InsertCompetition(1, 0, QStringLiteral("Voorjaarswedstrijd"));
    InsertCompetition(2, 0, QStringLiteral("Najaarswedstrijd"));
    ClearServices();
    RegisterProgramServices();
    TLaneControlFiles &files = HaeringMainFormFiles();
    files.LogFolder = FDir.path();
    files.LinksFolder = FDir.path();
    files.ProgramIniFileName = FDir.filePath(QStringLiteral("vinter.ini"));
    THaeringControlSettings &settings = VinterLocalSettings().HaeringControl;
    settings.CommunicationPath = FControl.path();
    settings.LanesFrom = 1;
    settings.LanesTo = 2;
    settings.ThreadPollDelay = 50;
    // The main window reads the local settings again when it starts.
    VinterLocalSettings().Save();
  }

  void TearDown() override
  {
    UnregisterProgramServices();
    EXPECT_TRUE(WaitFor([] { return THaeringLaneCommunication::RunningCount() == 0; }));
    HaeringMainFormFiles() = TLaneControlFiles();
    VinterLocalSettings() = TVinterLocalSettings();
    MainWindowTest::TearDown();
  }

  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  // A participant of the competition who can shoot 40 match shots on a lane.
  int NewParticipant(int competition, int shooter)
  {
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(competition);
    discipline.SetDescription(QStringLiteral("Luchtgeweer"));
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(tbmSeriesCounts);
    EXPECT_TRUE(Store(discipline));
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineID = (SELECT MIN(DisciplineID) FROM "
                        "Disciplines), MultiDiscipline = 0 WHERE CompetitionDisciplineID = %1")
             .arg(discipline.GetCompetitionDisciplineID()));
    TCategoryBO category;
    category.SetCompetitionDisciplineID(discipline.GetCompetitionDisciplineID());
    category.SetDescription(QStringLiteral("Senioren"));
    category.SetPersonalShots(40);
    category.SetTeamShots(40);
    category.SetSerieSize(10);
    category.SetShootersInTeam(3);
    category.SetExcludeWorstShots(0);
    EXPECT_TRUE(Store(category));
    TClassesBO cls;
    cls.SetCategoryID(category.GetCategoryID());
    cls.SetDescription(QStringLiteral("A"));
    EXPECT_TRUE(Store(cls));
    Exec(
        QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (%1, 'Schutter %1')").arg(shooter));
    TParticipantBO participant;
    participant.SetCompetitionID(competition);
    participant.SetCompetitionDisciplineID(discipline.GetCompetitionDisciplineID());
    participant.SetShooterID(shooter);
    EXPECT_TRUE(Store(participant));
    Exec(QStringLiteral("UPDATE Participants SET ClassID = %1 WHERE ParticipantID = %2")
             .arg(cls.GetClassID())
             .arg(participant.GetParticipantID()));
    return participant.GetParticipantID();
  }

  // The link on lane 1 in "Haering.ini", as the link window saves it.
  void LinkLaneOne(int participant)
  {
    THaeringLinkList list(TProgramFileLocation(FDir.path(), QString()));
    THaeringLinkItem *item = list.Add();
    item->Lane = 1;
    item->SetParticipantID(participant);
    item->TotalNumber = 1;
    item->Name = QStringLiteral("Schutter");
    list.Save();
  }

  static TfrmHaeringMain *Open(TfrmVinter &window)
  {
    window.Action(QStringLiteral("actHaeringControl"))->trigger();
    return HaeringMainFormExists() ? HaeringMainForm() : nullptr;
  }

  static void SwitchToAdminMode(TfrmVinter &window)
  {
    TModalAnswers<TfrmSwitchAdminMode> answers(
        {[](TfrmSwitchAdminMode &form)
         {
           form.findChild<QLineEdit *>(QStringLiteral("edPassword"))->setText(QStringLiteral("quolvask"));
           form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
         }});
    window.Action(QStringLiteral("actAdminMode"))->trigger();
  }

  QTemporaryDir FDir;
  QTemporaryDir FControl;
};
} // namespace

// Opening another competition in the main window gives the Häring window
// its caption and links, and a shot of the new competition's participant is
// stored against it.
TEST_F(HaeringControlTest, TheWindowFollowsTheCompetitionOpenedInTheMainWindow)
{
  const int first = NewParticipant(1, 9101);
  const int second = NewParticipant(2, 9102);
  LinkLaneOne(first);
  OpenCompetition(1);
  TfrmVinter window({QStringLiteral("vinter")});
  window.ApplyCompetition();
  QPointer<TfrmHaeringMain> form = Open(window);
  ASSERT_FALSE(form.isNull());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Vinter <-> Haering banen - Voorjaarswedstrijd"));
  ASSERT_NE(form->Channel(0), nullptr);
  EXPECT_EQ(form->Channel(0)->LinkItem.GetParticipantID(), first);

  LinkLaneOne(second);
  OpenCompetition(2);
  window.ApplyCompetition();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Vinter <-> Haering banen - Najaarswedstrijd"));
  EXPECT_EQ(form->Channel(0)->LinkItem.GetParticipantID(), second);

  form->HandleShotEvent(1, 1, 10.4, 0.5, -0.5, 30, 1);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Shots WHERE ParticipantID = %1").arg(second)).toInt(),
            1);
  EXPECT_EQ(form->lvProgress()->topLevelItemCount(), 0);
  // The same window throughout.
  EXPECT_EQ(Open(window), form.data());
}

// The replay stores shots: it is offered only once admin mode is on, whether
// the window was open before or is opened afterwards.
TEST_F(HaeringControlTest, TheReplayShowsOnlyAfterAdminMode)
{
  OpenCompetition(1);
  TfrmVinter window({QStringLiteral("vinter")});
  window.ApplyCompetition();
  QPointer<TfrmHaeringMain> form = Open(window);
  ASSERT_FALSE(form.isNull());
  QAction *replay = form->Action("actProcessLogFile");
  EXPECT_FALSE(replay->isVisible());
  replay->trigger();
  EXPECT_FALSE(form->ReplayPanel()->isVisible());

  SwitchToAdminMode(window);
  ASSERT_TRUE(window.AdminMode());
  EXPECT_TRUE(replay->isVisible());
  replay->trigger();
  EXPECT_TRUE(form->ReplayPanel()->isVisible());

  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(form.isNull());
  TfrmHaeringMain *again = Open(window);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->Action("actProcessLogFile")->isVisible());
}

// Closing the window ends its lane threads; the main window's action then
// opens a new window whose lanes run again.
TEST_F(HaeringControlTest, ClosingEndsTheLanesAndTheNextOpenStartsThemAgain)
{
  OpenCompetition(1);
  TfrmVinter window({QStringLiteral("vinter")});
  window.ApplyCompetition();
  QPointer<TfrmHaeringMain> form = Open(window);
  ASSERT_FALSE(form.isNull());
  EXPECT_EQ(THaeringLaneCommunication::RunningCount(), 2);
  form->close();
  EXPECT_FALSE(HaeringMainFormExists());
  ASSERT_TRUE(WaitFor([&] { return form.isNull() && THaeringLaneCommunication::RunningCount() == 0; }));

  QPointer<TfrmHaeringMain> second = Open(window);
  ASSERT_FALSE(second.isNull());
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(THaeringLaneCommunication::RunningCount(), 2);
  EXPECT_EQ(second->windowTitle(), QStringLiteral("Vinter <-> Haering banen - Voorjaarswedstrijd"));
}

} // namespace haering_control_test
