// The Häring lane-control window against a control folder played by the test
// and a copy of the template database: the lane range gives the lane threads
// and the boxes, the buttons leave their commands for the installation, the
// lanes' shots and totals land in the database, and closing the window while
// the lanes talk ends them.

#include "lane_links_fixture.h"

#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

#include "app/ini_file.h"
#include "app/local_settings.h"
#include "fake_installation.h"
#include "links/haering_channels.h"
#include "links/haering_communication.h"
#include "links/haering_lanes.h"
#include "links/haering_link_list.h"
#include "links/lane_shot_store.h"
#include "links/ui/haering_control_settings_form.h"
#include "links/ui/haering_item_form.h"
#include "links/ui/haering_main_form.h"
#include "links/ui/replay_panel.h"
#include "links/ui/shooter_lane_link_form.h"
#include "support/qt_printers.h"

namespace haering_main_form_test
{

namespace
{
QByteArray ShotMessage(int shot, const char *kind = "Match")
{
  return "20;0;0;0;0;" + QByteArray(kind) + ";0;" + QByteArray::number(shot) +
         ";10.4;0;-250;125;0;0;0;37;0;0;0;0";
}

class HaeringMainFormTest : public LaneLinksTest
{
protected:
  void SetUp() override
  {
    LaneLinksTest::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_EQ(THaeringLaneCommunication::RunningCount(), 0);
    // The store reads the shot rules of the master-data discipline.
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineID = (SELECT MIN(DisciplineID) FROM "
                        "Disciplines) WHERE CompetitionID = %1")
             .arg(Competition));
    FFiles.LogFolder = FDir.path();
    FFiles.LinksFolder = FDir.path();
    FFiles.ProgramIniFileName = FDir.filePath(QStringLiteral("vinter.ini"));
    FSaved = VinterLocalSettings().HaeringControl;
    SetRange(5, 12);
    FInstallation = std::make_unique<TFakeInstallation>(FControl.path());
  }

  void TearDown() override
  {
    delete FForm.data();
    EXPECT_TRUE(WaitWithoutEvents([] { return THaeringLaneCommunication::RunningCount() == 0; }));
    FInstallation.reset();
    HaeringMainFormFiles() = TLaneControlFiles();
    VinterLocalSettings().HaeringControl = FSaved;
    VinterLocalSettings().Save();
    LaneLinksTest::TearDown();
  }

  void SetRange(int from, int to)
  {
    THaeringControlSettings &settings = VinterLocalSettings().HaeringControl;
    settings.CommunicationPath = FControl.path();
    settings.LanesFrom = from;
    settings.LanesTo = to;
    settings.ThreadPollDelay = 50;
  }

  // A link in "Haering.ini" as the link window leaves it.
  void WriteLink(int lane, int participant, int startShot = 1)
  {
    THaeringLinkList list(TProgramFileLocation(FDir.path(), QString()));
    list.Load();
    THaeringLinkItem *item = list.Add();
    item->Lane = lane;
    item->SetParticipantID(participant);
    item->Name = QStringLiteral("Jansen, Piet");
    item->TotalNumber = 1;
    item->StartShotNr = startShot;
    list.Save();
  }

  TfrmHaeringMain &Form(bool show = true)
  {
    FForm = new TfrmHaeringMain(FFiles);
    if (show)
      FForm->show();
    return *FForm;
  }

  THaeringChannel &Channel(int index) { return *FForm->Channel(index); }

  // The control texts the installation took from the lane, once there are
  // at least count.
  std::vector<QByteArray> Taken(int lane, size_t count) const
  {
    EXPECT_TRUE(WaitUntil([&] { return FInstallation->TakenOf(lane).size() >= count; })) << "lane " << lane;
    std::vector<QByteArray> texts;
    for (const TFakeInstallation::TTaken &taken : FInstallation->Taken())
      if (taken.Lane == lane)
        texts.push_back(taken.Control);
    return texts;
  }

  void Click(const char *button) { FForm->Button(button)->click(); }

  QString ReadFile(const QString &name) const
  {
    QFile file(FDir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  QTemporaryDir FDir;
  QTemporaryDir FControl;
  TLaneControlFiles FFiles;
  std::unique_ptr<TFakeInstallation> FInstallation;
  QPointer<TfrmHaeringMain> FForm;
  THaeringControlSettings FSaved;
};

// Lanes 5 to 12: twelve lane threads of which only 5 to 12 talk, and the
// channels 5 to 12 in the boxes 0 to 7 of one row of 14; lane 0 of the
// installation is labelled.
TEST_F(HaeringMainFormTest, TheRangeGivesTheLaneThreadsAndTheBoxes)
{
  TfrmHaeringMain &form = Form();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Vinter <-> Haering banen - Baankoppelingen"));
  ASSERT_EQ(form.Manager().LaneCount(), 12);
  for (int lane = 1; lane <= 12; ++lane)
    EXPECT_EQ(form.Manager().Lanes(lane)->Active(), lane >= 5) << lane;
  ASSERT_EQ(form.LaneBoxCount(), 14);
  EXPECT_EQ(form.BoxesPerRow(), 14);
  EXPECT_EQ(form.LaneBoxPanelHeight(), 92);
  for (int box = 0; box < 14; ++box)
  {
    EXPECT_EQ(form.LaneBox(box)->objectName(), QStringLiteral("pbChannel%1").arg(box));
    EXPECT_EQ(form.LaneLook(box).Label, box < 8 ? QString::number(5 + box) : QString()) << box;
  }
  EXPECT_EQ(Channel(0).Control, form.LaneBox(0));

  SetRange(0, 1);
  delete FForm.data();
  TfrmHaeringMain &zero = Form();
  EXPECT_EQ(zero.LaneLook(0).Label, QStringLiteral("0"));
  EXPECT_EQ(zero.LaneLook(1).Label, QStringLiteral("1"));
}

// "Stoppen" on the lanes in use halts and unlocks them; "beeindigen" on a
// selected lane only ends it.
TEST_F(HaeringMainFormTest, StopAndTerminateLeaveTheirCommands)
{
  WriteLink(5, Jansen);
  WriteLink(7, DeVries);
  Form();
  Answer = mrNo;
  Click("btnMatchStoppen");
  EXPECT_EQ(Messages.size(), 1);
  Answer = mrYes;
  Click("btnMatchStoppen");
  EXPECT_EQ(Taken(5, 2), (std::vector<QByteArray>{"52 - Anhalten", "66 - Entsperren"}));
  EXPECT_EQ(Taken(7, 2), (std::vector<QByteArray>{"52 - Anhalten", "66 - Entsperren"}));

  Channel(1).Selected = true;
  Click("btnSendTerminate");
  EXPECT_EQ(Taken(6, 1), std::vector<QByteArray>{"53 - Beenden"});
  // The hidden test buttons send their texts as they stand.
  Click("btnTest83");
  EXPECT_EQ(Taken(6, 2), (std::vector<QByteArray>{"53 - Beenden", "83900"}));
  EXPECT_EQ(FInstallation->TakenOf(5).size(), 2u);
}

// A shot lands in the database and the event list, the box's bar shows the
// lane was heard from, and the total puts the lane back to idle and keeps
// that state in "HaeringChannels.ini".
TEST_F(HaeringMainFormTest, ShotsAndTotalsAreStoredAndTheTotalKeepsTheState)
{
  WriteLink(6, Jansen);
  TIniFile(FFiles.ProgramIniFileName)
      .WriteBool(QStringLiteral("Log"), QStringLiteral("HaeringCommunication"), true);
  TfrmHaeringMain &form = Form();
  EXPECT_EQ(form.LaneLook(1).BarColour, LaneBoxColours::KDisconnected);
  FInstallation->Send(6, ShotMessage(1) + "\r\n");
  ASSERT_TRUE(WaitUntil([&] { return Value(QStringLiteral("SELECT COUNT(*) FROM Shots")).toInt() == 1; }));
  EXPECT_EQ(Value(QStringLiteral("SELECT ParticipantID FROM Shots")).toInt(), Jansen);
  EXPECT_EQ(Channel(1).Status, 2);
  EXPECT_TRUE(Channel(1).Received);
  EXPECT_EQ(form.LaneLook(1).BarColour, LaneBoxColours::KConnected);
  ASSERT_GE(form.lvLog()->topLevelItemCount(), 1);
  EXPECT_TRUE(form.LogItem(0)->Text.startsWith(QStringLiteral("Log=SE; C=6;")));
  const QString channels = FDir.filePath(THaeringChannels::KDefaultFileName);
  // A shot changes the state on screen only.
  EXPECT_EQ(TIniFile(channels).ReadInteger(QStringLiteral("Channel6"), QStringLiteral("Status"), -1), -1);

  FInstallation->Send(6, "22;0;0;0;0;0;10,4;0;0;0;0;0");
  ASSERT_TRUE(WaitUntil([&] { return Channel(1).Status == 0; }));
  EXPECT_EQ(TIniFile(channels).ReadInteger(QStringLiteral("Channel6"), QStringLiteral("Status"), -1), 0);

  // The communication log (switched on) holds the traffic both ways.
  Channel(1).Selected = true;
  Click("btnSendStop");
  Taken(6, 2);
  ASSERT_TRUE(WaitUntil(
      [&]
      {
        return ReadFile(QStringLiteral("HaeringCommunication.log"))
            .contains(QStringLiteral("66 - Entsperren"));
      }));
  const QString log = ReadFile(QStringLiteral("HaeringCommunication.log"));
  EXPECT_TRUE(
      log.contains(QStringLiteral("[Receive]: Lane=6, Message=") + QString::fromLatin1(ShotMessage(1))));
  EXPECT_TRUE(log.contains(QStringLiteral("[Send]: Lane=6, Message=52 - Anhalten")));
}

TEST_F(HaeringMainFormTest, WithoutItsSwitchThereIsNoCommunicationLog)
{
  Form();
  Channel(0).Selected = true;
  Click("btnSendStop");
  Taken(5, 2);
  FInstallation->Send(5, ShotMessage(1));
  ASSERT_TRUE(WaitUntil([&] { return Channel(0).Received; }));
  EXPECT_FALSE(QFile::exists(FDir.filePath(QStringLiteral("HaeringCommunication.log"))));
  EXPECT_TRUE(QFile::exists(FDir.filePath(TLaneShotStore::KEventLogName)));
}

// From 40 lanes to 10: the rows 2 and 3 of boxes go and the panel shrinks by
// two rows; the lane threads follow and the settings are kept.
TEST_F(HaeringMainFormTest, FewerLanesInTheSettingsRemoveRowsOfBoxes)
{
  SetRange(1, 40);
  TfrmHaeringMain &form = Form();
  ASSERT_EQ(form.LaneBoxCount(), 42);
  const int height = form.LaneBoxPanelHeight();
  EXPECT_EQ(form.LaneLook(39).Label, QStringLiteral("40"));
  EXPECT_EQ(form.LaneLook(40).Label, QString());

  AnswerLinkModal<TfrmHaeringControlSettings>(
      [](TfrmHaeringControlSettings &dialog)
      {
        THaeringControlSettings settings = dialog.Settings();
        settings.LanesTo = 10;
        dialog.SetSettings(settings);
        dialog.btnOkClick();
      });
  form.Action("actSettings")->trigger();
  EXPECT_EQ(form.LaneBoxCount(), 14);
  EXPECT_EQ(form.LaneBoxPanelHeight(), height - 2 * 36);
  EXPECT_EQ(form.findChild<QWidget *>(QStringLiteral("pbChannel14")), nullptr);
  EXPECT_EQ(form.Lanes().Channels().Count(), 10);
  EXPECT_EQ(form.Manager().LaneCount(), 10);
  VinterLocalSettings().HaeringControl.LanesTo = 0;
  VinterLocalSettings().Load();
  EXPECT_EQ(VinterLocalSettings().HaeringControl.LanesTo, 10);
}

// "Koppelingen" saves "Haering.ini", puts the links on the channels and
// writes the lanes' occupation, a lane without a link as free.
TEST_F(HaeringMainFormTest, LinksAreSavedPutOnTheChannelsAndWrittenAsOccupation)
{
  TfrmHaeringMain &form = Form();
  AnswerLinkModal<TfrmShooterLaneLink>(
      [this](TfrmShooterLaneLink &dialog)
      {
        THaeringLinkItem *link = dialog.Links().Add();
        link->Lane = 6;
        link->SetParticipantID(DeVries);
        link->TotalNumber = 1;
        link->Name = QStringLiteral("De Vries, Jan");
        dialog.btnOk()->click();
      });
  Click("btnLinks");
  EXPECT_EQ(Channel(1).LinkItem.GetParticipantID(), DeVries);
  THaeringLinkList saved(TProgramFileLocation(FDir.path(), QString()));
  saved.Load();
  ASSERT_EQ(saved.Count(), 1);
  EXPECT_EQ(saved.Items(0)->Lane, 6);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM LaneOccupation WHERE LaneNumber < 5 OR LaneNumber > 12"))
          .toInt(),
      0);
  EXPECT_EQ(Value(QStringLiteral("SELECT ParticipantID FROM LaneOccupation WHERE LaneNumber = 6")).toInt(),
            DeVries);
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT ParticipantID FROM LaneOccupation WHERE LaneNumber = 5")));
  EXPECT_TRUE(form.LaneBox(1)->toolTip().startsWith(QStringLiteral("De Vries, Jan")));
}

// The next position of a finalist: the start shot moves to 16 and 31, the
// finalist's own final sighters go, and the lane is set up again in the
// final mode.
TEST_F(HaeringMainFormTest, NextPositionOfAFinalistMovesTheStartShotAndDropsTheFinalSighters)
{
  const int finalID = NewFinal(1);
  for (int number : {1, 2})
    Exec(QStringLiteral("INSERT INTO FinalSighterShots (FinalID, FinalNumber, ShotNumber, Shot, InnerTen) "
                        "VALUES (%1, %2, 1, 9.5, 0)")
             .arg(finalID)
             .arg(number));
  Form();
  THaeringLinkItem &link = Channel(0).LinkItem;
  link.Lane = 5;
  link.SetParticipantID(Jansen);
  link.SetFinalID(finalID);
  link.PositionNumber = 1;
  link.PositionsMainDiscipline = 3;
  Channel(0).Selected = true;
  Channel(0).Status = 3;
  Click("btnSetNextPosition");
  EXPECT_EQ(Channel(0).LinkItem.PositionNumber, 2);
  EXPECT_EQ(Channel(0).LinkItem.StartShotNr, 16);
  EXPECT_EQ(Channel(0).Status, 0);
  EXPECT_EQ(
      Column(QStringLiteral("SELECT FinalNumber FROM FinalSighterShots WHERE FinalID = %1").arg(finalID)),
      QVariantList{2});
  const std::vector<QByteArray> taken = Taken(5, 5);
  ASSERT_EQ(taken.size(), 5u);
  EXPECT_EQ(std::vector<QByteArray>(taken.begin(), taken.begin() + 4),
            (std::vector<QByteArray>{"52 - Anhalten", "66 - Entsperren", "74Block aus", "22  "}));
  EXPECT_TRUE(taken[4].startsWith("67 "));

  Click("btnSetNextPosition");
  EXPECT_EQ(Channel(0).LinkItem.StartShotNr, 31);
  EXPECT_EQ(Value(QStringLiteral("SELECT FinalID FROM LaneOccupation WHERE LaneNumber = 5")).toInt(),
            finalID);
  THaeringLinkList saved(TProgramFileLocation(FDir.path(), QString()));
  saved.Load();
  ASSERT_EQ(saved.Count(), 1);
  EXPECT_EQ(saved.Items(0)->PositionNumber, 3);
  // At the last position nothing moves any more.
  Click("btnSetNextPosition");
  EXPECT_EQ(Channel(0).LinkItem.PositionNumber, 3);
}

// Setting up one lane from its popup queues the whole set-up, keeps the link
// in "Haering.ini" and writes the lane's occupation.
TEST_F(HaeringMainFormTest, SettingUpOneLaneQueuesTheSetUpAndStoresTheLink)
{
  TfrmHaeringMain &form = Form();
  THaeringLinkItem &link = Channel(2).LinkItem;
  link.SetParticipantID(Jansen);
  link.Name = QStringLiteral("Jansen, Piet");
  link.Shots = 40;
  Channel(2).Status = 2;
  form.RememberLane(2);
  AnswerLinkModal<TfrmHaeringItem>([](TfrmHaeringItem &dialog) { dialog.btnOk()->click(); });
  form.Action("actConfigureAndPrepareLane")->trigger();
  const std::vector<QByteArray> taken = Taken(7, 5);
  ASSERT_EQ(taken.size(), 5u);
  EXPECT_EQ(std::vector<QByteArray>(taken.begin(), taken.begin() + 4),
            (std::vector<QByteArray>{"52 - Anhalten", "66 - Entsperren", "74Block aus", "23  "}));
  EXPECT_TRUE(taken[4].startsWith("67 1 ; 7 ; "));
  EXPECT_EQ(Channel(2).Status, 0);
  THaeringLinkList saved(TProgramFileLocation(FDir.path(), QString()));
  saved.Load();
  ASSERT_EQ(saved.Count(), 1);
  EXPECT_EQ(saved.Items(0)->Lane, 7);
  EXPECT_EQ(Value(QStringLiteral("SELECT ParticipantID FROM LaneOccupation WHERE LaneNumber = 7")).toInt(),
            Jansen);
}

TEST_F(HaeringMainFormTest, ReplayIsOfferedOnlyInAdminModeAndReplaysIntoTheWindow)
{
  WriteLink(5, Jansen);
  TfrmHaeringMain &form = Form();
  EXPECT_FALSE(form.Action("actProcessLogFile")->isVisible());
  form.Action("actProcessLogFile")->trigger();
  EXPECT_FALSE(form.ReplayPanel()->isVisible());

  form.ShowReplayAction();
  form.Action("actProcessLogFile")->trigger();
  EXPECT_TRUE(form.ReplayPanel()->isVisible());
  form.ReplayPanel()->Handlers.ProcessReplayLine(
      QStringLiteral("Log=SE; C=5; TM=100; SS=104; SNr=1; PT=Qualification"));
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Shots WHERE ParticipantID = %1").arg(Jansen)).toInt(),
            1);
  EXPECT_EQ(form.lvLog()->topLevelItemCount(), 1);
}

TEST_F(HaeringMainFormTest, ClosingWhileShotsArriveEndsTheLanesAndASecondWindowWorks)
{
  WriteLink(5, Jansen);
  WriteLink(6, DeVries);
  HaeringMainFormFiles() = FFiles;
  FForm = HaeringMainForm();
  TfrmHaeringMain &form = *FForm;
  form.show();
  EXPECT_TRUE(HaeringMainFormExists());
  for (int shot = 1; shot <= 20; ++shot)
  {
    FInstallation->Send(5, ShotMessage(shot));
    FInstallation->Send(6, ShotMessage(shot));
  }
  ASSERT_TRUE(WaitUntil([&] { return Value(QStringLiteral("SELECT COUNT(*) FROM Shots")).toInt() > 2; }));
  form.close();
  EXPECT_FALSE(HaeringMainFormExists());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(FForm.isNull());
  EXPECT_TRUE(WaitWithoutEvents([] { return THaeringLaneCommunication::RunningCount() == 0; }));
  // Every stored shot is whole: one row per participant and shot number.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Shots WHERE Shot IS NULL OR Shot <> 10.4")).toInt(),
            0);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT ParticipantID * 1000 + ShotNumber) FROM Shots"))
          .toInt(),
      0);
  const int stored = Value(QStringLiteral("SELECT COUNT(*) FROM Shots")).toInt();

  FForm = HaeringMainForm();
  EXPECT_TRUE(HaeringMainFormExists());
  FForm->show();
  // The messages left lying are taken by the new window's lanes.
  EXPECT_TRUE(
      WaitUntil([&] { return Value(QStringLiteral("SELECT COUNT(*) FROM Shots")).toInt() > stored; }));
}
} // namespace

} // namespace haering_main_form_test
