// The Intarso lane-control window against two lane controllers on loopback
// and a copy of the template database: the boxes follow the lanes, the
// buttons put their commands on the wire, the link dialogs write the lane
// occupation, and shots from the lanes land in the database and the lists.

#include "lane_links_fixture.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

#include "app/ini_file.h"
#include "fake_installation.h"
#include "fake_lane_controller.h"
#include "framework/sql_transaction.h"
#include "links/intarso_communication.h"
#include "links/intarso_lane_communication.h"
#include "links/intarso_settings.h"
#include "links/lane_journal.h"
#include "links/lane_set_aside.h"
#include "links/lane_shot_store.h"
#include "links/ui/lane_set_aside_form.h"

#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/fb_attachment.h"
#include "framework/fb_transaction.h"
#include "links/ui/intarso_item_form.h"
#include "links/ui/intarso_main_form.h"
#include "links/ui/intarso_participant_lane_link_form.h"
#include "links/ui/replay_panel.h"
#include "scoring/result_list_model.h"
#include "support/event_handlers.h"
#include "support/qt_printers.h"
#include "support/user_input.h"

namespace intarso_main_form_test
{

namespace
{
using TFrames = QList<QPair<int, QByteArray>>;

// A code-255 shot frame in the layout of the communication test's shot text, with its own shot
// number and kind; for example ShotFrame(3, "Probe") carries shot number 3 with kind Probe instead
// of Match.
QByteArray ShotFrame(int shot, const char *kind = "Match")
{
  return TFakeLaneController::Frame(255, "20;0;0;0;0;" + QByteArray(kind) + ";0;" + QByteArray::number(shot) +
                                             ";10.4;0;-250;125;0;0;0;37;0;0;0;0");
}

// Runs the window against two fake controllers, with lane settings held in the shared
// IntarsoControlSettings. Each test builds its window through Form(), and TearDown deletes it
// before the lane threads, controllers and settings are gone.
class IntarsoMainFormTest : public LaneLinksTest
{
protected:
  void SetUp() override
  {
    LaneLinksTest::SetUp();
    // A fatal failure in the base set-up leaves nothing to build on.
    if (HasFatalFailure())
      return;
    ASSERT_EQ(TIntarsoLaneCommunication::RunningCount(), 0);
    // The store reads the shot rules of the master-data discipline.
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineID = (SELECT MIN(DisciplineID) FROM "
                        "Disciplines) WHERE CompetitionID = %1")
             .arg(Competition));
    // Log, link and ini files all go to the temporary folder, and the tests read them back from
    // there.
    FFiles.LogFolder = FDir.path();
    FFiles.LinksFolder = FDir.path();
    FFiles.ProgramIniFileName = FDir.filePath(QStringLiteral("vinter.ini"));
    FControllers.push_back(std::make_unique<TFakeLaneController>());
    FControllers.push_back(std::make_unique<TFakeLaneController>());
    // Two lanes, numbers 1 and 2, one on each controller.
    SetLanes({1, 2});
  }

  void TearDown() override
  {
    // FForm is already null when a test closed the window itself; deleting null does nothing.
    delete FForm.data();
    EXPECT_TRUE(WaitWithoutEvents([] { return TIntarsoLaneCommunication::RunningCount() == 0; }));
    // Controllers are dropped only after every lane thread has ended.
    FControllers.clear();
    // The settings are shared, so they are cleared under their lock.
    const auto lock = IntarsoControlSettings().Lock();
    IntarsoControlSettings().Clear();
    LaneLinksTest::TearDown();
  }

  // Lanes of those numbers, the first two on the test's controllers, the
  // others on a port nobody listens on.
  void SetLanes(const QList<int> &numbers)
  {
    TIntarsoControlSettings &settings = IntarsoControlSettings();
    const auto lock = settings.Lock();
    settings.Clear();
    for (int i = 0; i < numbers.size(); ++i)
    {
      TIntarsoLaneSettings *lane = settings.Add();
      lane->Number = numbers[i];
      lane->DepartmentNumber = 0;
      lane->IPAddress = QStringLiteral("127.0.0.1");
      // Lanes beyond the controllers get a port where nothing listens, so they never connect.
      lane->Port = i < static_cast<int>(FControllers.size()) ? FControllers[static_cast<size_t>(i)]->Port()
                                                             : TFakeLaneController::FreePort();
    }
  }

  TfrmIntarsoMain &Form(bool show = true)
  {
    // A new window on each call; the QPointer becomes null once it is destroyed.
    FForm = new TfrmIntarsoMain(FFiles);
    if (show)
    {
      FForm->show();
      // With show false the test goes on without waiting for the two connections.
      EXPECT_TRUE(WaitUntil([this] { return Controller(0).Connected() && Controller(1).Connected(); }));
    }
    return *FForm;
  }

  TFakeLaneController &Controller(int i) { return *FControllers[static_cast<size_t>(i)]; }
  // The settings of the lane at this index, shared with the window.
  TIntarsoLaneSettings &Lane(int index) { return *IntarsoControlSettings().Items(index); }

  // Puts a link on the lane as the link window would.
  THaeringLinkItem &Link(int index, int participant)
  {
    // Writes into the lane's own link item in the shared settings; the link's lane number is taken
    // from those settings.
    THaeringLinkItem &link = Lane(index).LinkItem;
    link.Lane = Lane(index).Number;
    link.SetParticipantID(participant);
    link.Name = QStringLiteral("Jansen, Piet");
    return link;
  }

  // Waits until the controller has this many frames and returns them.
  TFrames FramesOf(int controller, int count)
  {
    // EXPECT rather than ASSERT: on a time-out the caller gets fewer frames and its own comparison
    // fails.
    EXPECT_TRUE(WaitUntil([&] { return Controller(controller).Frames().size() >= count; }));
    return Controller(controller).Frames();
  }

  void Click(const char *button) { FForm->Button(button)->click(); }

  // One string per row, with columns joined by '|' and nulls written as NULL; lane 1 with no
  // participant and total 0 reads "1|NULL|0".
  QStringList Rows(const QString &sql)
  {
    QStringList rows;
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          const auto query = t.CreateQuery(sql);
          for (query->Open(); !query->Eof(); query->Next())
          {
            QStringList columns;
            for (int i = 0; i < query->GetFieldCount(); ++i)
            {
              const QVariant v = query->AsVariant(query->GetFieldName(i));
              columns.append(v.isNull() ? QStringLiteral("NULL") : v.toString());
            }
            rows.append(columns.join(QLatin1Char('|')));
          }
          query->Close();
        });
    return rows;
  }

  QTemporaryDir FDir;
  TLaneControlFiles FFiles;
  std::vector<std::unique_ptr<TFakeLaneController>> FControllers;
  QPointer<TfrmIntarsoMain> FForm;
};

TEST_F(IntarsoMainFormTest, BoxBarShowsConnectionLossAndSelection)
{
  TfrmIntarsoMain &form = Form();
  ASSERT_TRUE(WaitUntil([&] { return Lane(0).Connected && Lane(1).Connected; }));
  // The starting state: both lanes connected.
  EXPECT_EQ(form.LaneLook(0).BarColour, LaneBoxColours::KConnected);
  // What the operator sees: the bottom bar of the box itself.
  QWidget *box = form.LaneBox(0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->objectName(), QStringLiteral("pbLane0"));
  // Samples the middle of the box four pixels above its bottom edge, where the bar is drawn.
  const auto barPixel = [box]
  { return box->grab().toImage().pixelColor(box->width() / 2, box->height() - 4); };
  EXPECT_EQ(barPixel(), QColor(0x00, 0x80, 0x00));

  // Destroying the second controller drops lane 2's connection.
  FControllers[1].reset();
  ASSERT_TRUE(WaitUntil([&] { return !Lane(1).Connected; }));
  EXPECT_EQ(form.LaneLook(1).BarColour, LaneBoxColours::KDisconnected);

  // A double click on the first box selects its lane and turns the bar blue.
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5),
                          box->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &doubleClick);
  EXPECT_TRUE(Lane(0).Selected);
  EXPECT_EQ(form.LaneLook(0).BarColour, LaneBoxColours::KSelected);
  EXPECT_EQ(barPixel(), QColor(0x00, 0x00, 0xFF));
}

TEST_F(IntarsoMainFormTest, ButtonsPutTheirCommandsOnTheSelectedLanes)
{
  Form();
  Lane(0).Selected = true;
  // Only the selected lane receives the command.
  Click("btnSendSetOnMatch");
  EXPECT_EQ(FramesOf(0, 1), (TFrames{{255, "70 Match"}}));

  Lane(1).Selected = true;
  // Terminate sends end and then unlock to each selected lane; the first controller still holds
  // the earlier match frame, hence three frames there.
  Click("btnSendTerminate");
  EXPECT_EQ(FramesOf(0, 3), (TFrames{{255, "70 Match"}, {255, "53 Beenden"}, {255, "66 Entsperren"}}));
  EXPECT_EQ(FramesOf(1, 2), (TFrames{{255, "53 Beenden"}, {255, "66 Entsperren"}}));
}

TEST_F(IntarsoMainFormTest, NewProgramAnsweredNoSendsNothingAndYesSetsUpTheLanesInUse)
{
  TfrmIntarsoMain &form = Form();
  Link(0, Jansen).DisciplineCode = QStringLiteral("LG");
  // Answering no shows one message and sends nothing.
  Answer = mrNo;
  Click("btnSetNextMatch");
  EXPECT_EQ(Messages.size(), 1);
  // Anything queued would follow this one.
  form.Manager().SendStart(1);
  // The start frame is the first on the wire, so nothing went out before it.
  EXPECT_EQ(FramesOf(0, 1), (TFrames{{255, "13 Starten"}}));

  Answer = mrYes;
  Click("btnSetNextMatch");
  // After the start frame come block off, qualification mode and the setup for lane 1 with the
  // participant's ID.
  const TFrames frames = FramesOf(0, 4);
  ASSERT_EQ(frames.size(), 4);
  EXPECT_EQ(frames[1], (QPair<int, QByteArray>{255, "74 Block aus"}));
  EXPECT_EQ(frames[2], (QPair<int, QByteArray>{255, "23   "}));
  EXPECT_TRUE(frames[3].second.startsWith("67 1 ; 1 ; " + QByteArray::number(Jansen)));
  // The lane without a link is not in use.
  EXPECT_TRUE(Controller(1).Frames().isEmpty());
}

TEST_F(IntarsoMainFormTest, LinksAreSavedPutOnTheLanesAndWrittenAsOccupation)
{
  TfrmIntarsoMain &form = Form();
  // The link dialog is answered by putting one participant on lane 2 and pressing OK.
  AnswerLinkModal<TfrmIntarsoParticipantLaneLink>(
      [this](TfrmIntarsoParticipantLaneLink &dialog)
      {
        THaeringLinkItem *link = dialog.Links().Add();
        link->Lane = 2;
        link->SetParticipantID(DeVries);
        link->TotalNumber = 1;
        link->Name = QStringLiteral("De Vries, Jan");
        dialog.btnOk()->click();
      });
  Click("btnLinks");
  EXPECT_EQ(Lane(1).LinkItem.GetParticipantID(), DeVries);
  EXPECT_EQ(Lane(0).LinkItem.GetParticipantID(), 0);
  TIntarsoLinkList saved(FDir.path());
  saved.Load();
  ASSERT_EQ(saved.Count(), 1);
  EXPECT_EQ(saved.Items(0)->GetParticipantID(), DeVries);
  // Every lane gets an occupation row: lane 1 with no participant and total 0, lane 2 with the new
  // link.
  EXPECT_EQ(Rows(QStringLiteral("SELECT LaneNumber, ParticipantID, TotalNumber FROM LaneOccupation ORDER BY "
                                "LaneNumber")),
            (QStringList{QStringLiteral("1|NULL|0"), QStringLiteral("2|%1|1").arg(DeVries)}));
  // The lane threads were set up again and still talk to their controllers.
  EXPECT_EQ(form.Manager().LaneCount(), 2);
  Lane(1).Selected = true;
  Click("btnSendSetOnSighters");
  EXPECT_EQ(FramesOf(1, 1), (TFrames{{255, "71 Probe"}}));
  // The box hint starts with the linked name.
  EXPECT_TRUE(form.LaneBox(1)->toolTip().startsWith(QStringLiteral("De Vries, Jan")));
}

TEST_F(IntarsoMainFormTest, SettingUpOneLaneQueuesTheWholeSetUpAndStoresTheLink)
{
  TfrmIntarsoMain &form = Form();
  Link(0, Jansen).Shots = 40;
  // A non-zero status beforehand, so its reset to 0 can be seen.
  Lane(0).Status = 2;
  form.RememberLane(0);
  // The item dialog is accepted unchanged.
  AnswerLinkModal<TfrmIntarsoItem>([](TfrmIntarsoItem &dialog) { dialog.btnOk()->click(); });
  form.Action("actConfigureAndPrepareLane")->trigger();
  // Halt, unlock, block off, qualification mode and then setup, in that order.
  const TFrames frames = FramesOf(0, 5);
  ASSERT_EQ(frames.size(), 5);
  EXPECT_EQ(frames[0].second, QByteArray("52 Anhalten"));
  EXPECT_EQ(frames[1].second, QByteArray("66 Entsperren"));
  EXPECT_EQ(frames[2].second, QByteArray("74 Block aus"));
  EXPECT_EQ(frames[3].second, QByteArray("23   "));
  EXPECT_TRUE(frames[4].second.startsWith("67 "));
  EXPECT_EQ(Lane(0).Status, 0);
  TIntarsoLinkList saved(FDir.path());
  saved.Load();
  ASSERT_EQ(saved.Count(), 1);
  EXPECT_EQ(saved.Items(0)->Lane, 1);
  EXPECT_EQ(Value(QStringLiteral("SELECT ParticipantID FROM LaneOccupation WHERE LaneNumber = 1")).toInt(),
            Jansen);
}

TEST_F(IntarsoMainFormTest, NextPositionOfAFinalistMovesTheStartShotAndDropsTheFinalSighters)
{
  // Two sighter rows of the same final, for final numbers 1 and 2.
  const int finalID = NewFinal(1);
  Exec(QStringLiteral("INSERT INTO FinalSighterShots (FinalID, FinalNumber, ShotNumber, Shot, InnerTen) "
                      "VALUES (%1, 1, 1, "
                      "9.5, 0)")
           .arg(finalID));
  Exec(QStringLiteral("INSERT INTO FinalSighterShots (FinalID, FinalNumber, ShotNumber, Shot, InnerTen) "
                      "VALUES (%1, 2, 1, "
                      "8.5, 0)")
           .arg(finalID));
  TfrmIntarsoMain &form = Form();
  THaeringLinkItem &link = Link(0, Jansen);
  link.SetFinalID(finalID);
  link.PositionNumber = 1;
  link.PositionsMainDiscipline = 3;
  link.StartShotNr = 1;
  Lane(0).Selected = true;
  // Each step moves the position up by one and the start shot by 15: from 1 to 16, then from 16 to
  // 31.
  Click("btnSetNextPosition");
  EXPECT_EQ(Lane(0).LinkItem.PositionNumber, 2);
  EXPECT_EQ(Lane(0).LinkItem.StartShotNr, 16);
  // Only the finalist's own sighters go.
  EXPECT_EQ(
      Column(QStringLiteral("SELECT FinalNumber FROM FinalSighterShots WHERE FinalID = %1").arg(finalID)),
      QVariantList{2});
  const TFrames frames = FramesOf(0, 5);
  ASSERT_EQ(frames.size(), 5);
  // The fourth frame sets final mode, where a plain set-up sets qualification mode.
  EXPECT_EQ(frames[3].second, QByteArray("22   "));

  Click("btnSetNextPosition");
  EXPECT_EQ(Lane(0).LinkItem.PositionNumber, 3);
  EXPECT_EQ(Lane(0).LinkItem.StartShotNr, 31);
  // The occupation row carries the final after the move.
  EXPECT_EQ(Value(QStringLiteral("SELECT FinalID FROM LaneOccupation WHERE LaneNumber = 1")).toInt(),
            finalID);
  // At the last position nothing moves any more.
  Click("btnSetNextPosition");
  // Position 3 is the last of PositionsMainDiscipline = 3, so this click changes nothing.
  EXPECT_EQ(Lane(0).LinkItem.PositionNumber, 3);
  (void)form;
}

TEST_F(IntarsoMainFormTest, SetPositionsSendsEachFinalistsRank)
{
  TfrmIntarsoMain &form = Form();
  Link(0, Jansen).SetFinalID(77);
  Link(1, DeVries).SetFinalID(77);
  int builds = 0;
  // Replaces the final list with a single entry: the second lane's participant, ranked 3.
  form.FinalListBuilder = [&](TMonitorFinalList &list, int finalID)
  {
    ++builds;
    EXPECT_EQ(finalID, 77);
    TMonitorFinalItem *item = list.Add();
    item->ParticipantID = DeVries;
    item->Rank = QStringLiteral("3");
  };
  form.SetPositions();
  // Both lanes share final 77, so the list is built once.
  EXPECT_EQ(builds, 1);
  // Rank 3 goes out as "25" followed by the rank.
  EXPECT_EQ(FramesOf(1, 1), (TFrames{{255, "253"}}));
  // Not ranked: the position is cleared.
  EXPECT_EQ(FramesOf(0, 1), (TFrames{{255, "25 "}}));
}

TEST_F(IntarsoMainFormTest, ShotFramesLandInTheDatabaseAndTheLists)
{
  TfrmIntarsoMain &form = Form();
  // Only lane 1 gets a link.
  Link(0, Jansen).StartShotNr = 1;
  // A lane in no competition's link: the store warns.
  Controller(0).Send(ShotFrame(1) + ShotFrame(2));
  Controller(1).Send(ShotFrame(1));
  // Two rows, both from lane 1; the frame from lane 2 is not stored.
  ASSERT_TRUE(WaitUntil([&] { return Value(QStringLiteral("SELECT COUNT(*) FROM Shots")).toInt() == 2; }));
  // All three frames appear in the log list.
  ASSERT_TRUE(WaitUntil([&] { return form.lvLog()->topLevelItemCount() == 3; }));
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM Shots WHERE ParticipantID = %1 AND Shot = 10.4").arg(Jansen))
          .toInt(),
      2);
  // After the stored shots the lane's status is 2.
  EXPECT_EQ(Lane(0).Status, 2);
  // The newest entry is at the top of the log list and is a stored-shot line.
  EXPECT_TRUE(form.LogItem(0)->Text.startsWith(QStringLiteral("Log=SE; C=")));
  // Only warnings and errors reach the progress list, coloured.
  for (int row = 0; row < form.lvProgress()->topLevelItemCount(); ++row)
  {
    const int kind = form.lvProgress()->topLevelItem(row)->data(0, Qt::UserRole).toInt();
    EXPECT_TRUE(kind == 2 || kind == 3) << kind;
    EXPECT_NE(form.lvProgress()->topLevelItem(row)->background(3), QBrush());
  }
  QFile log(FDir.filePath(TLaneShotStore::KEventLogName));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("Competition 'Baankoppelingen' activated")));
  // The event log holds one stored-shot line for each of lane 1's shots.
  EXPECT_EQ(text.count(QStringLiteral("Log=SE; C=1;")), 2);
}

TEST_F(IntarsoMainFormTest, ListsKeepTheirNewestRows)
{
  TfrmIntarsoMain &form = Form(false);
  // 2001 entries into a list that keeps 1800, newest first: entries 0 to 200 drop out.
  for (int i = 0; i < 2001; ++i)
    form.AddLogItem(1, QStringLiteral("entry %1").arg(i));
  EXPECT_EQ(form.lvLog()->topLevelItemCount(), 1800);
  EXPECT_EQ(form.LogItem(0)->Text, QStringLiteral("entry 2000"));

  // Kind 1 is not listed; kinds 2 and 3 are, with the newest on top.
  form.AddProgressMessage(17, 1, 1, QStringLiteral("done"));
  EXPECT_EQ(form.lvProgress()->topLevelItemCount(), 0);
  form.AddProgressMessage(17, 1, 2, QStringLiteral("warning"));
  form.AddProgressMessage(0, 1, 3, QStringLiteral("error"));
  ASSERT_EQ(form.lvProgress()->topLevelItemCount(), 2);
  // The error, added last with number 0, shows an empty column 2; the warning shows 17.
  EXPECT_EQ(form.lvProgress()->topLevelItem(0)->text(2), QString());
  EXPECT_EQ(form.lvProgress()->topLevelItem(1)->text(2), QStringLiteral("17"));
  // Errors are light red and warnings light yellow.
  EXPECT_EQ(form.lvProgress()->topLevelItem(0)->background(0).color(), QColor(0xFF, 0xA0, 0xA0));
  EXPECT_EQ(form.lvProgress()->topLevelItem(1)->background(0).color(), QColor(0xFF, 0xFF, 0xE0));
}

TEST_F(IntarsoMainFormTest, BoxRowsFollowThePanelWidthAndLaneZeroHasNoLabel)
{
  SetLanes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  TfrmIntarsoMain &form = Form(false);
  // At a width of 405 all 14 boxes fit in one row.
  form.ArrangeLaneBoxes(405);
  EXPECT_EQ(form.BoxesPerRow(), 14);
  EXPECT_EQ(form.LaneBoxPanelHeight(), 92);
  // Lane 0's box has no label; the other boxes show their lane number.
  EXPECT_EQ(form.LaneLook(0).Label, QString());
  EXPECT_EQ(form.LaneLook(1).Label, QStringLiteral("1"));

  SetLanes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  // The boxes are rebuilt for the new settings before they are arranged.
  form.BuildLaneBoxes();
  form.ArrangeLaneBoxes(405);
  ASSERT_EQ(form.LaneBoxCount(), 15);
  // 15 boxes need a second row, which adds 36 px.
  EXPECT_EQ(form.LaneBoxPanelHeight(), 92 + 36);
  // Boxes are 24 by 28 with an 8 px margin, 28 px apart in a row and 36 px between rows: box 13
  // sits at x = 8 + 13 * 28 = 372, and box 14 starts the second row at y = 8 + 36 = 44.
  EXPECT_EQ(form.LaneBox(13)->geometry(), QRect(8 + 13 * 28, 8, 24, 28));
  EXPECT_EQ(form.LaneBox(14)->geometry(), QRect(8, 8 + 36, 24, 28));
}

TEST_F(IntarsoMainFormTest, CommunicationLogOnlyWithItsSwitchButTheMemoShowsTrafficAnyway)
{
  // Runs with the log switch off and then on; each round builds a fresh window, new controllers
  // and new lanes.
  for (const bool on : {false, true})
  {
    SCOPED_TRACE(on);
    // An old file would hide whether this round wrote one.
    QFile::remove(FDir.filePath(QStringLiteral("IntarsoCommunication.log")));
    {
      // The ini object goes out of scope before the window that reads the switch is built.
      TIniFile ini(FFiles.ProgramIniFileName);
      ini.WriteBool(QStringLiteral("Log"), QStringLiteral("IntarsoCommunication"), on);
    }
    TfrmIntarsoMain &form = Form();
    Lane(0).Selected = true;
    Click("btnSendStop");
    Controller(0).Send(TFakeLaneController::Frame(255, "99;hallo"));
    // The memo shows both directions in either round.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
          const QString memo = form.ReplayPanel()->Memo()->toPlainText();
          return memo.contains(QStringLiteral("[Send]: Lane=1")) &&
                 memo.contains(QStringLiteral("[Receive]: Lane=1"));
        }));
    // The switch alone decides whether the file is written.
    EXPECT_EQ(QFile::exists(FDir.filePath(QStringLiteral("IntarsoCommunication.log"))), on);
    delete FForm.data();
    ASSERT_TRUE(WaitWithoutEvents([] { return TIntarsoLaneCommunication::RunningCount() == 0; }));
    Controller(0).Frames();
    // New controllers and new lane settings for the next round, since the old window and its lanes
    // are gone.
    FControllers[0] = std::make_unique<TFakeLaneController>();
    FControllers[1] = std::make_unique<TFakeLaneController>();
    SetLanes({1, 2});
  }
}

TEST_F(IntarsoMainFormTest, ReplayIsOfferedOnlyInAdminModeAndReplaysIntoTheWindow)
{
  TfrmIntarsoMain &form = Form(false);
  form.show();
  EXPECT_FALSE(form.Action("actProcessLogFile")->isVisible());
  // Triggering the hidden action shows nothing.
  form.Action("actProcessLogFile")->trigger();
  EXPECT_FALSE(form.ReplayPanel()->isVisible());

  form.ShowReplayAction();
  EXPECT_TRUE(form.Action("actProcessLogFile")->isVisible());
  form.Action("actProcessLogFile")->trigger();
  EXPECT_TRUE(form.ReplayPanel()->isVisible());

  Link(0, Jansen).StartShotNr = 1;
  // Any progress row present before the replay fails the test with its text.
  for (int row = 0; row < form.lvProgress()->topLevelItemCount(); ++row)
    ADD_FAILURE() << form.lvProgress()->topLevelItem(row)->text(3).toStdString();
  // One replayed stored-shot line for lane 1 gives one shot row and one log entry.
  form.ReplayPanel()->Handlers.ProcessReplayLine(
      QStringLiteral("Log=SE; C=1; TM=100; SS=104; SNr=1; PT=Qualification"));
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Shots WHERE ParticipantID = %1").arg(Jansen)).toInt(),
            1);
  EXPECT_EQ(form.lvLog()->topLevelItemCount(), 1);
}

// The repaint after a shot lets the window's messages run; the next lane's
// shot must not start inside it.
TEST_F(IntarsoMainFormTest, NoLaneEventStartsInsideTheRepaintOfAnother)
{
  TfrmIntarsoMain &form = Form();
  Link(0, Jansen).StartShotNr = 1;
  Link(1, DeVries).StartShotNr = 1;
  int inRepaint = 0;
  int nested = 0;
  int repaints = 0;
  // The store's callbacks are wrapped: RepaintLane tracks how deep it runs, and FindLane counts
  // calls made while a repaint is running.
  TLaneShotStore::TCallbacks &callbacks = form.Store().Callbacks;
  const auto repaint = callbacks.RepaintLane;
  callbacks.RepaintLane = [&, repaint](int lane)
  {
    ++inRepaint;
    ++repaints;
    repaint(lane);
    --inRepaint;
  };
  const auto find = callbacks.FindLane;
  callbacks.FindLane = [&, find](int lane)
  {
    if (inRepaint > 0)
      ++nested;
    return find(lane);
  };
  // Ten frames per lane, odd shot numbers with kind Probe and even ones with kind Match.
  QByteArray frames;
  for (int shot = 1; shot <= 10; ++shot)
    frames += ShotFrame(shot, shot % 2 ? "Probe" : "Match");
  Controller(0).Send(frames);
  Controller(1).Send(frames);
  ASSERT_TRUE(WaitUntil([&] { return Value(QStringLiteral("SELECT COUNT(*) FROM Shots")).toInt() == 10; }));
  EXPECT_GT(repaints, 0);
  // No lane lookup started while another lane's repaint was running.
  EXPECT_EQ(nested, 0);
}

TEST_F(IntarsoMainFormTest, ClosingWhileShotsArriveEndsTheLanesAndASecondWindowWorks)
{
  // Built through IntarsoMainForm(), which IntarsoMainFormExists reports on.
  FForm = IntarsoMainForm();
  TfrmIntarsoMain &form = *FForm;
  form.show();
  ASSERT_TRUE(WaitUntil([this] { return Controller(0).Connected() && Controller(1).Connected(); }));
  EXPECT_TRUE(IntarsoMainFormExists());
  Link(0, Jansen).StartShotNr = 1;
  QByteArray frames;
  for (int shot = 1; shot <= 40; ++shot)
    frames += ShotFrame(shot);
  Controller(0).Send(frames);
  Controller(1).Send(frames);
  ASSERT_TRUE(WaitUntil([&] { return Value(QStringLiteral("SELECT COUNT(*) FROM Shots")).toInt() > 0; }));
  // Closed while shots are still arriving.
  form.close();
  // The window counts as gone right after close, before it is deleted.
  EXPECT_FALSE(IntarsoMainFormExists());
  // As when the close returns to the program's event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The deferred deletion has run and the QPointer is null.
  ASSERT_TRUE(FForm.isNull());
  EXPECT_TRUE(WaitWithoutEvents([] { return TIntarsoLaneCommunication::RunningCount() == 0; }));
  // Every stored shot is whole: one row per shot number, with its value.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Shots WHERE Shot IS NULL OR Shot <> 10.4")).toInt(),
            0);
  // No shot number is stored twice.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT ShotNumber) FROM Shots")).toInt(), 0);

  // Connections so far, so the second window's reconnect shows as an increase.
  const int connections = Controller(0).Connections();
  FForm = IntarsoMainForm();
  EXPECT_TRUE(IntarsoMainFormExists());
  FForm->show();
  EXPECT_TRUE(WaitUntil([&] { return Controller(0).Connections() > connections && Lane(0).Connected; }));
}
// A lane nobody answers is shown to the operator: an error line in the
// progress list and the status bar. A command for no lane in use says so,
// and the Extra menu does not carry the other installation's name.
TEST_F(IntarsoMainFormTest, AnUnreachableLaneAndACommandForNoLaneAreShown)
{
  // Three lanes; the third has no listener.
  SetLanes({1, 2, 3});
  TfrmIntarsoMain &form = Form();
  auto *status = form.findChild<QLabel *>(QStringLiteral("StatusText"));
  ASSERT_NE(status, nullptr);
  const auto errorRows = [&form]
  {
    QStringList rows;
    for (int row = 0; row < form.lvProgress()->topLevelItemCount(); ++row)
      if (form.lvProgress()->topLevelItem(row)->data(0, Qt::UserRole).toInt() == 3)
        rows << form.lvProgress()->topLevelItem(row)->text(3);
    return rows;
  };
  // Waits for the unreachable lane's error row; rows of kind 3 are errors.
  ASSERT_TRUE(WaitUntil([&] { return !errorRows().isEmpty(); }));
  // Once, with the socket's reason.
  EXPECT_EQ(errorRows().size(), 1) << errorRows().join(u'\n').toStdString();
  EXPECT_TRUE(errorRows().first().startsWith(QStringLiteral("Baan 3 is niet bereikbaar: ")))
      << errorRows().first().toStdString();
  EXPECT_GT(errorRows().first().size(), QStringLiteral("Baan 3 is niet bereikbaar: ").size());
  EXPECT_FALSE(status->text().isEmpty());

  // Starten with no link on any lane: nothing to send, and the window says so.
  Answer = mrYes;
  // Start is pressed with no lane linked.
  EXPECT_TRUE(UserClick(form.Button("btnMatchStarten")));
  EXPECT_EQ(status->text(), QStringLiteral("Geen baan in gebruik: er is niets verstuurd."));

  EXPECT_EQ(form.Action("actHaeringTargetLinks")->text(), QStringLiteral("Schijf koppelingen"));
  EXPECT_EQ(form.Action("actHaeringDetailLinks")->text(), QStringLiteral("Detail koppelingen"));
  // No entry of the Extra menu names the other installation.
  for (QAction *action : form.findChild<QMenu *>(QStringLiteral("miExtraMenu"))->actions())
    EXPECT_FALSE(action->text().contains(QStringLiteral("Haering"))) << action->text().toStdString();
}
} // namespace

namespace
{
class IntarsoMainFormJournalTest : public IntarsoMainFormTest
{
protected:
  // Jansen on lane 1 in the link file, so every new window has him there.
  void SaveLinks()
  {
    // Saved to the temporary folder, from which every new window loads its links.
    TIntarsoLinkList links(FDir.path());
    THaeringLinkItem *link = links.Add();
    link->Lane = 1;
    link->SetParticipantID(Jansen);
    link->Name = QStringLiteral("Jansen, Piet");
    link->StartShotNr = 1;
    links.Save();
  }

  // Counts lane 1's RX lines in the event log; -1 while it cannot be opened.
  int Received() const
  {
    QFile file(FDir.filePath(TLaneShotStore::KEventLogName));
    return file.open(QIODevice::ReadOnly)
               ? QString::fromUtf8(file.readAll()).count(QStringLiteral("Log=RX; C=1;"))
               : -1;
  }

  int ShotRows() { return Value(QStringLiteral("SELECT COUNT(*) FROM Shots")).toInt(); }
};

// The program ends (here: the window goes) while what the lanes read is
// still queued, not stored: the next window stores it first, and a message
// stored twice counts once.
TEST_F(IntarsoMainFormJournalTest, WhatWasReadButNotStoredIsStoredAtTheNextStart)
{
  SaveLinks();
  Form();
  QByteArray frames;
  for (int shot = 1; shot <= 30; ++shot)
    frames += ShotFrame(shot);
  Controller(0).Send(frames);
  // The main thread does not run: nothing is handed on, all is read.
  ASSERT_TRUE(WaitWithoutEvents([&] { return Received() == 30; }));
  // Nothing is stored while the main thread does not run.
  EXPECT_EQ(ShotRows(), 0);
  delete FForm.data();
  ASSERT_TRUE(WaitWithoutEvents([] { return TIntarsoLaneCommunication::RunningCount() == 0; }));
  // All 30 frames that were read are still pending once the window is gone.
  EXPECT_EQ(TLaneJournal::Pending(FDir.filePath(TLaneShotStore::KEventLogName)).size(), 30u);

  TfrmIntarsoMain &form = Form();
  // The new window stores the 30 pending frames as it starts.
  EXPECT_EQ(ShotRows(), 30);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(DISTINCT ShotNumber) FROM Shots WHERE Shot = 10.4")).toInt(),
            30);
  const QString logName = FDir.filePath(TLaneShotStore::KEventLogName);
  EXPECT_TRUE(TLaneJournal::Pending(logName).empty());
  // A progress row starting with "30 berichten" reports the recovered count.
  bool told = false;
  for (int row = 0; row < form.lvProgress()->topLevelItemCount(); ++row)
    told = told || form.lvProgress()->topLevelItem(row)->text(3).startsWith(QStringLiteral("30 berichten"));
  EXPECT_TRUE(told);
  delete FForm.data();
  ASSERT_TRUE(WaitWithoutEvents([] { return TIntarsoLaneCommunication::RunningCount() == 0; }));

  // The first one was stored, but the end came before it was marked so: it
  // is stored once more, and counts once.
  QFile log(logName);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
  log.close();
  // Removes lane 1's first OK mark, so its frame is pending again although its shot is stored.
  const qsizetype marked = lines.indexOf(QRegularExpression(QStringLiteral(".*Log=OK; C=1;.*")));
  ASSERT_GE(marked, 0);
  lines.removeAt(marked);
  ASSERT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::Truncate));
  log.write(lines.join(QStringLiteral("\r\n")).toUtf8());
  log.close();
  ASSERT_EQ(TLaneJournal::Pending(logName).size(), 1u);
  Form();
  // Stored once more, that frame still leaves 30 rows.
  EXPECT_EQ(ShotRows(), 30);
  EXPECT_TRUE(TLaneJournal::Pending(logName).empty());
}

// A shot of a lane without participant is set aside, listed, and stored
// from the list once the lane has its participant.
TEST_F(IntarsoMainFormJournalTest, ASetAsideShotIsListedAndStoredAgain)
{
  TfrmIntarsoMain &form = Form();
  // Lane 2 has no link, so its shot is set aside.
  Controller(1).Send(ShotFrame(4));
  ASSERT_TRUE(WaitUntil([&] { return form.Store().SetAside().Count() == 1; }));
  // The action's text shows the set-aside count.
  EXPECT_EQ(form.Action("actSetAsideMessages")->text(), QStringLiteral("Apart gezette berichten (1)"));
  EXPECT_EQ(ShotRows(), 0);

  // Lane 2 gets its participant before the list is opened.
  Link(1, DeVries).StartShotNr = 1;
  bool listed = false;
  AnswerLinkModal<TfrmLaneSetAside>(
      [&](TfrmLaneSetAside &dialog)
      {
        listed = dialog.lvSetAside()->topLevelItemCount() == 1 &&
                 dialog.lvSetAside()->topLevelItem(0)->text(0) == QStringLiteral("2");
        // Store again stays disabled until a row is selected; the press and release on the
        // viewport select it.
        EXPECT_FALSE(dialog.btnStoreAgain()->isEnabled());
        QTreeWidget *list = dialog.lvSetAside();
        const QPointF at = list->visualItemRect(list->topLevelItem(0)).center();
        QWidget *viewport = list->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &release);
        EXPECT_TRUE(dialog.btnStoreAgain()->isEnabled());
        ClickAsEvent(*dialog.btnStoreAgain());
        // A row that was stored leaves the list.
        EXPECT_EQ(dialog.lvSetAside()->topLevelItemCount(), 0);
        ClickAsEvent(*dialog.btnClose());
      });
  form.Action("actSetAsideMessages")->trigger();
  EXPECT_TRUE(listed);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Shots WHERE ParticipantID = %1 AND ShotNumber = 4")
                      .arg(DeVries))
                .toInt(),
            1);
  EXPECT_EQ(form.Store().SetAside().Count(), 0);
  // With nothing set aside the count is left off the text.
  EXPECT_EQ(form.Action("actSetAsideMessages")->text(), QStringLiteral("Apart gezette berichten"));
}

// A shot message whose fields cannot be read is set aside as it came, with
// its code, and stores nothing.
TEST_F(IntarsoMainFormJournalTest, AnUnreadableShotIsSetAsideAsItCame)
{
  SaveLinks();
  TfrmIntarsoMain &form = Form();
  // Too few fields to be read as a shot.
  Controller(0).Send(TFakeLaneController::Frame(255, "20;0;0;kapot"));
  ASSERT_TRUE(WaitUntil([&] { return form.Store().SetAside().Count() == 1; }));
  const TLaneSetAsideEntry &entry = form.Store().SetAside().Entries().front();
  EXPECT_EQ(entry.Lane, Lane(0).Number);
  EXPECT_TRUE(entry.Line.startsWith(QStringLiteral("Log=RX;"))) << entry.Line.toStdString();
  // The set-aside line keeps the code and the text as received.
  EXPECT_TRUE(entry.Line.endsWith(QStringLiteral("; Code=255; M=20;0;0;kapot"))) << entry.Line.toStdString();
  EXPECT_EQ(ShotRows(), 0);
}

// Another workstation holds the participant's totals row: the lane shows the
// delay and why, the window goes on, and the shot is stored once the row is
// free; nothing is lost.
TEST_F(IntarsoMainFormJournalTest, AHeldTotalsRowDelaysTheLaneUntilItIsFree)
{
  SaveLinks();
  TfrmIntarsoMain &form = Form();
  Controller(0).Send(ShotFrame(1));
  ASSERT_TRUE(WaitUntil([&] { return ShotRows() == 1; }));
  // A second transaction updates the participant's totals row and stays open, holding that row.
  auto other = VnDatabase().GetConnection().CreateTransaction();
  other->Start();
  other->ExecSQL(QStringLiteral("UPDATE Totals SET Printed = 0 WHERE ParticipantID = %1").arg(Jansen));
  QByteArray frames;
  for (int shot = 2; shot <= 5; ++shot)
    frames += ShotFrame(shot);
  Controller(0).Send(frames);
  // While the row is held, the lane's bar switches to the delayed colour and the hint gives the
  // reason.
  ASSERT_TRUE(WaitUntil([&] { return form.LaneLook(0).BarColour == LaneBoxColours::KStoreDelayed; }));
  EXPECT_TRUE(form.LaneLook(0).Hint.contains(QStringLiteral("opslaan vertraagd: ")))
      << form.LaneLook(0).Hint.toStdString();
  // The window answers meanwhile: the other lane's box is drawn as ever.
  EXPECT_EQ(form.LaneLook(1).BarColour, LaneBoxColours::KConnected);
  // Committing frees the row, and the four waiting shots are stored.
  other->Commit();
  ASSERT_TRUE(WaitUntil([&] { return ShotRows() == 5; }));
  ASSERT_TRUE(WaitUntil([&] { return form.LaneLook(0).BarColour == LaneBoxColours::KConnected; }));
  // Nothing was set aside while the store waited.
  EXPECT_EQ(form.Store().SetAside().Count(), 0);
}

} // namespace

} // namespace intarso_main_form_test
