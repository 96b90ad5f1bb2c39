// The lane monitor over LaneOccupation rows as the lane-control windows
// write them, in a copy of the template database: the page grid, the
// paging, what each kind of lane shows, the drawn page, the refresh that
// picks up a shot stored elsewhere, the launch dialog and the window's keys.

#include "scoring/recalculation_fixture.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QValidator>

#include "app/database.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/start_language.h"
#include "app/ui/form_storage.h"
#include "displays/lane_monitor.h"
#include "displays/ui/lane_monitor_form.h"
#include "displays/ui/run_lane_monitor_form.h"
#include "displays/ui/scorebord_control.h"
#include "framework/transaction_scope.h"
#include "links/haering_link_item.h"
#include "links/lane_shot_store.h"
#include "model/competition_management.h"
#include "model/disciplines.h"
#include "model/sighter_shot_bo.h"
#include "model/targets.h"
#include "model/vn_cache.h"
#include "scoring/final_results.h"
#include "support/program_ini.h"
#include "support/user_input.h"

namespace lane_monitor_test
{

using namespace LaneMonitor;

namespace
{
// One call of the monitor's OnResultText callback: the text put in a lane's box, its colour value
// and whether it is bold.
struct TResultText
{
  QString Text;
  int Color;
  bool Bold;
};

// Fixture on a copy of the template database. It points the program's own database object and
// competition caches at that copy, switches to Dutch, and records message boxes. Monitors read
// through their own connection while the fixture writes through its own.
class LaneMonitorTest : public RecalculationTest
{
protected:
  void SetUp() override
  {
    RecalculationTest::SetUp();
    // If the base SetUp failed there is no database copy, so every later step here would only add
    // errors.
    if (HasFatalFailure())
      return;
    // Takes the lowest discipline with a maximum score of 10 and gives it to the test category.
    // The expected totals and projections below are counted on that scale.
    Discipline =
        Value(QStringLiteral("SELECT MIN(d.DisciplineID) FROM Disciplines d JOIN Targets t ON (t.TargetID = "
                             "d.TargetID) WHERE d.MaxScore = 10"))
            .toInt();
    ASSERT_GT(Discipline, 0);
    UpdateDiscipline(QStringLiteral("DisciplineID = %1").arg(Discipline));
    // A 60-shot category without tenths: lane 1 shows whole-number totals, and each projection
    // scales by 60.
    UpdateCategory(QStringLiteral("PersonalShots = 60, PersonalTenth = 0"));
    // The program's database object on the same copy: the monitor's own
    // connection, apart from the fixture's.
    ASSERT_FALSE(WriteEmbeddedProgramIni(FConnection->GetDatabaseName()).isEmpty());
    // Drops any program database object left from before, then connects anew to the copy named in
    // the program ini just written.
    FreeVnDatabase();
    ASSERT_TRUE(VnDatabase().Connect(false));
    // The Dutch language gives the texts checked later, such as "Baan monitor".
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(FCompetition));
    VnCompetitionCache().Refresh();
    VnCache().Refresh();
    // Answers every box with OK so no dialog waits for a user. Most tests end by checking that
    // Boxes is empty.
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Boxes << request.Text;
          return mrOk;
        });
  }

  // Undoes SetUp: handler, competition, caches and database object first, then the written program
  // ini. The base fixture goes last, because it owns the database copy.
  void TearDown() override
  {
    SetMessageBoxHandler(FPrevious);
    FreeCompetitionManagement();
    VnCompetitionCache().Refresh();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
    RecalculationTest::TearDown();
  }

  // A participant named "<last>, Piet".
  int NamedParticipant(const QString &lastName)
  {
    // A new class participant whose shooter row gets the given last name and the first name Piet.
    // The monitor shows that as "Jansen, Piet".
    const int participant = NewClassParticipant();
    Exec(QStringLiteral("UPDATE Shooters SET LastName = '%1', FirstName = 'Piet' WHERE ShooterID = "
                        "(SELECT ShooterID FROM Participants WHERE ParticipantID = %2)")
             .arg(lastName)
             .arg(participant));
    return participant;
  }

  // The lane's row as a lane-control window writes it.
  void Occupy(int lane, int participant, int finalID = 0,
              TLaneOccupationVariant variant = TLaneOccupationVariant::FromLinks)
  {
    // Writes the lane's LaneOccupation row through TLaneShotStore inside a fixture transaction,
    // the same way a lane-control window does. The total number is always 0.
    THaeringLinkItem item;
    item.Lane = lane;
    item.SetParticipantID(participant);
    item.TotalNumber = 0;
    item.SetFinalID(finalID);
    Action([&](TFwCustomSQLTransaction &t) { TLaneShotStore::WriteLaneOccupation(t, item, variant); });
  }

  // Gives each value an offset built from small repeating steps, so the shots are spread over the
  // target and not drawn on one point.
  static std::vector<TTestShot> Positioned(const std::vector<double> &values)
  {
    std::vector<TTestShot> shots;
    int i = 0;
    for (double v : values)
      shots.push_back(TTestShot{v, false, std::make_pair(0.5 * (i % 5), -0.5 * (i++ % 3))});
    return shots;
  }

  // First stores an empty shot list so the participant's result row exists. It then loads that
  // result, adds count sighter rows of 9.5 at offset (1, 1) with numbers from 1, and stores it
  // again.
  void EnterSighters(int participant, int count)
  {
    EnterShots(participant, {});
    TParticipantResult result;
    result.SetParticipantID(participant);
    result.SetTotalNumber(0);
    ASSERT_TRUE(Load(result));
    for (int n = 1; n <= count; ++n)
    {
      TSighterShotBO *row = result.AddSighterShotRow();
      row->SetParticipantID(participant);
      row->SetTotalNumber(0);
      row->SetShotNumber(n);
      row->SetShot(9.5);
      row->SetXOffset(1.0);
      row->SetYOffset(1.0);
    }
    ASSERT_TRUE(Store(result));
  }

  // Loads the lanes of the current page and then their shots, in one transaction on the program's
  // connection, and commits it.
  void LoadMonitor(TLaneMonitor &monitor)
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    monitor.LoadPage(*scope);
    monitor.LoadShots(*scope);
    scope.Commit();
  }

  // The first page of a monitor over lanes from .. to.
  std::unique_ptr<TLaneMonitor> Monitor(int from, int to, int lanesPerPage = 10)
  {
    auto monitor = std::make_unique<TLaneMonitor>();
    monitor->CopyCaches();
    monitor->Start(from, to, 15, lanesPerPage);
    monitor->AdvancePage();
    LoadMonitor(*monitor);
    return monitor;
  }

  // The monitor windows still open (they free themselves on close).
  static std::vector<TfrmLaneMonitor *> OpenMonitors()
  {
    std::vector<TfrmLaneMonitor *> result;
    for (QWidget *widget : QApplication::topLevelWidgets())
      if (auto *monitor = qobject_cast<TfrmLaneMonitor *>(widget))
        result.push_back(monitor);
    return result;
  }

  int Discipline = 0;
  QStringList Boxes;

private:
  TMessageBoxHandler FPrevious;
};
} // namespace

// The page grid needs no database: how many rows of boxes fit, and where each lane's box and
// target square sit on a screen of the given size.
TEST(LaneMonitorGeometry, TheGridOfAPage)
{
  // 10 lanes on 1024 x 768: 2 rows of 5 boxes.
  EXPECT_EQ(CalcLaneRows(10, 1024, 768), 2);
  // On 1024 x 768 the cell is 204 wide and 350 high, below a 38-pixel strip. The box is 2 pixels
  // smaller each way. A 58-pixel name band sits above a 191-pixel target square.
  const TLaneBox first = LaneBox(1, 10, 1024, 768);
  EXPECT_EQ(first.Cell, QRect(0, 38, 204, 350));
  EXPECT_EQ((QList<int>{first.BoxWidth, first.BoxHeight, first.NameBandHeight, first.TargetSize}),
            (QList<int>{202, 348, 58, 191}));
  EXPECT_EQ(first.TargetSquare, QRect(5, 38 + 58, 191, 191));
  const TLaneBox seventh = LaneBox(7, 10, 1024, 768);
  // Lane 7 of 10 in 5 columns falls in row 2, column 2. Its cell starts at x 204 and at y 38 + 350
  // = 388.
  EXPECT_EQ(seventh.Cell.topLeft(), QPoint(204, 388));
  struct TCase
  {
    int Lanes, Width, Height, Rows;
  };
  for (const TCase &c :
       {TCase{1, 1024, 768, 1}, TCase{4, 1024, 768, 1}, TCase{16, 1920, 1080, 2}, TCase{24, 1280, 1024, 3}})
    EXPECT_EQ(CalcLaneRows(c.Lanes, c.Width, c.Height), c.Rows) << c.Lanes << " " << c.Width;
  // A narrow box takes its name band from its width.
  EXPECT_EQ(LaneBox(1, 1, 90, 1000).NameBandHeight, 88 / 3);
}

// ZoomRing gives 6 for no shots and 7 for three shots of 9.3, 9.6 and 9.9. A shot of 1.0, or of
// 0.0, makes it -1.
TEST(LaneMonitorGeometry, ZoomRingAndColourMix)
{
  TShotList shots;
  EXPECT_EQ(ZoomRing(shots, 0, 10), 6);
  for (int n = 1; n <= 3; ++n)
    shots.SetShot(n, 9.0 + n * 0.3, false);
  EXPECT_EQ(ZoomRing(shots, 3, 10), 7);
  shots.SetShot(4, 1.0, false);
  EXPECT_EQ(ZoomRing(shots, 4, 10), -1);
  shots.SetShot(4, 0.0, false);
  EXPECT_EQ(ZoomRing(shots, 4, 10), -1);
  // MixColors halves each channel's sum: (0xC0 + 0xFF) / 2 = 0xDF, and (0xFF + 0x01) / 2 = 0x80 in
  // the low byte.
  EXPECT_EQ(MixColors(0xC0C0C0, 0xFFFFFF), 0xDFDFDF);
  EXPECT_EQ(MixColors(0x0000FF, 0x000001), 0x000080);
}

// Each AdvancePage moves to the next page, and after the last page it starts again at the first.
// With 0 lanes per page each page shows one lane.
TEST(LaneMonitorPaging, LanesPageThroughTheRange)
{
  struct TCase
  {
    int From, To, PerPage;
    const char *Pages;
  };
  for (const TCase &c : {TCase{1, 25, 10, "1-10 11-20 21-25 1-10"}, TCase{1, 3, 10, "1-3 1-3"},
                         TCase{5, 8, 0, "5-5 6-6 7-7 8-8 5-5"}})
  {
    TLaneMonitor monitor;
    monitor.Start(c.From, c.To, 15, c.PerPage);
    QStringList pages;
    // Calls AdvancePage once for each page listed in the expected text, which has one more page
    // than it has spaces.
    const int count = QString::fromLatin1(c.Pages).count(QLatin1Char(' ')) + 1;
    for (int i = 0; i < count; ++i)
    {
      monitor.AdvancePage();
      pages << QStringLiteral("%1-%2").arg(monitor.FirstLane).arg(monitor.LastShownLane());
    }
    EXPECT_EQ(pages.join(QLatin1Char(' ')).toStdString(), c.Pages);
  }
  TLaneMonitor monitor;
  monitor.Start(1, 25, 15, 10);
  // The page time is given in seconds and kept in milliseconds: 15 gives 15000.
  EXPECT_EQ(monitor.PageDelay, 15000);
  // The last page keeps the grid of 10.
  EXPECT_EQ(monitor.LanesPerPage, 10);
}

// Sets up one lane of each kind the monitor handles: lane 1 plain shots, lanes 2 to 4 with nothing
// to show, lane 5 sighters only, lane 6 a finalist's final shots, and lane 7 a final id on someone
// who is not a finalist. It then checks the loaded lanes, the texts of their boxes and the drawn
// page.
TEST_F(LaneMonitorTest, EachKindOfLaneShowsWhatItHas)
{
  // Lane 1: 25 shots of a 60-shot category, a series of 100, last shot 10.9.
  const int shooter = NamedParticipant(QStringLiteral("Jansen"));
  // 10 tens, 14 nines and a last 10.9, which is 25 shots. The series are 100, 90 and 36 + 10 = 46,
  // since without tenths the 10.9 counts as 10.
  std::vector<double> values(10, 10.0);
  values.insert(values.end(), 14, 9.0);
  values.push_back(10.9);
  EnterShots(shooter, Positioned(values));
  Occupy(1, shooter);
  // Lanes 2 to 4: no participant, participant 0, a deleted participant.
  Occupy(2, 0);
  Occupy(3, 0, 0, TLaneOccupationVariant::OneLaneSetUp);
  // A row for a participant id that has no participant.
  Exec(QStringLiteral("INSERT INTO LaneOccupation (DepartmentNumber, LaneNumber, ParticipantID, TotalNumber) "
                      "VALUES (0, 4, 999999, 0)"));
  // Lane 5: sighters only.
  const int sighter = NamedParticipant(QStringLiteral("Visser"));
  EnterSighters(sighter, 3);
  Occupy(5, sighter);
  // Lane 6: a finalist with final shots; lane 7: the final's id on a
  // participant who is no finalist.
  const int finalist = NamedParticipant(QStringLiteral("Bakker"));
  EnterShots(finalist, Positioned({9.0, 9.0}));
  const int other = NamedParticipant(QStringLiteral("Smit"));
  EnterShots(other, Positioned({8.0, 7.0, 6.0}));
  Exec(QStringLiteral(
           "INSERT INTO Finals (FinalID, FinalType, CompetitionID, Description, Participants, Shots) "
           "VALUES (700, 0, %1, 'Finale', 8, 10)")
           .arg(FCompetition));
  Exec(QStringLiteral(
           "INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber, Total) VALUES "
           "(700, 3, %1, 0, 0)")
           .arg(finalist));
  // Final 700, final number 3: two final shots for the finalist, 10.5 and 9.8.
  Exec(QStringLiteral(
      "INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot, XOffset, YOffset) VALUES "
      "(700, 3, 1, 10.5, 0, 0)"));
  Exec(QStringLiteral(
      "INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot, XOffset, YOffset) VALUES "
      "(700, 3, 2, 9.8, 1, 1)"));
  Occupy(6, finalist, 700);
  // Smit has no FinalTotals row in final 700, so his lane falls back to his own three shots.
  Occupy(7, other, 700);
  // A lane of another department is not shown.
  Exec(QStringLiteral("INSERT INTO LaneOccupation (DepartmentNumber, LaneNumber, ParticipantID, TotalNumber) "
                      "VALUES (1, 8, %1, 0)")
           .arg(shooter));

  std::unique_ptr<TLaneMonitor> monitor = Monitor(1, 10);
  TLaneMonitorList &lanes = monitor->Lanes();
  bool sighters = false;
  TLaneMonitorItem &lane1 = lanes.Find(0, 1);
  EXPECT_EQ(lane1.FullName, QStringLiteral("Jansen, Piet"));
  EXPECT_EQ(lane1.PersonalShots, 60);
  EXPECT_FALSE(lane1.Decimal);
  ASSERT_NE(lane1.ShownShots(sighters), nullptr);
  // The shot count is GetCount() minus one, here the 25 entered shots.
  EXPECT_EQ(lane1.ShownShots(sighters)->GetCount() - 1, 25);
  for (int lane : {2, 3, 4, 8})
  {
    EXPECT_EQ(lanes.Find(0, lane).ShownShots(sighters), nullptr) << lane;
    EXPECT_EQ(lanes.Find(0, lane).FullName, QString()) << lane;
  }
  EXPECT_EQ(lanes.Find(0, 2).ParticipantID, 0);
  EXPECT_EQ(lanes.Find(0, 3).ParticipantID, 0);
  ASSERT_NE(lanes.Find(0, 5).ShownShots(sighters), nullptr);
  EXPECT_TRUE(sighters);
  TLaneMonitorItem &lane6 = lanes.Find(0, 6);
  EXPECT_EQ(lane6.FinalID, 700);
  ASSERT_NE(lane6.ShownShots(sighters), nullptr);
  // A finalist's lane shows the shots of its final result and not the participant's own shots.
  EXPECT_EQ(lane6.ShownShots(sighters), &lane6.FinalResults->Shots);
  EXPECT_EQ(lane6.ShownShots(sighters)->GetValue(1), 10.5);
  TLaneMonitorItem &lane7 = lanes.Find(0, 7);
  // The final id is cleared when the participant is not in that final.
  EXPECT_EQ(lane7.FinalID, 0);
  ASSERT_NE(lane7.ShownShots(sighters), nullptr);
  EXPECT_EQ(lane7.ShownShots(sighters)->GetCount() - 1, 3);

  // What the boxes say, and how they look.
  std::map<int, std::vector<TResultText>> texts;
  monitor->OnResultText = [&](int lane, const QString &text, int color, bool bold) {
    texts[lane].push_back({text, color, bold});
  };
  monitor->DrawPage(1024, 768);
  // Joins one lane's texts with "|". A bold text gets "*", and the colour 0xFF0000 gets "(blue)".
  const auto said = [&](int lane)
  {
    QStringList result;
    for (const TResultText &t : texts[lane])
      result << t.Text + (t.Bold ? QStringLiteral("*") : QString()) +
                    (t.Color == 0xFF0000 ? QStringLiteral("(blue)") : QString());
    return result.join(QLatin1Char('|')).toStdString();
  };
  // Series 1 to 3, the total and the projection 60 x 236 / 25.
  EXPECT_EQ(said(1), "25:  |10.9*(blue)|100*(blue)|90|46|236|~ (566)");
  // Three sighters of 9.5 count 9 each without tenths, so 27 in all, and 60 x 27 / 3 = 540.
  EXPECT_EQ(said(5), "3:  |9.5|27|27|~ (540)");
  // Final shots keep their tenths, 10.5 + 9.8 = 20.3, and get no projection.
  EXPECT_EQ(said(6), "2:  |9.8|20.3|20.3");
  // 8 + 7 + 6 = 21, and 60 x 21 / 3 = 420.
  EXPECT_EQ(said(7), "3:  |6.0|21|21|~ (420)");
  for (int lane : {2, 3, 4})
    EXPECT_EQ(said(lane), "") << lane;

  const QImage &page = monitor->Page();
  const QColor silverWhite(0xDF, 0xDF, 0xDF);
  for (int position = 1; position <= 7; ++position)
  {
    SCOPED_TRACE(position);
    const TLaneBox box = LaneBox(position, 10, 1024, 768);
    // Name band and lane number square: silver rim, silver-white inside.
    EXPECT_EQ(page.pixelColor(box.NameBand.left(), box.NameBand.top() + 20), QColor(0xC0, 0xC0, 0xC0));
    // Inside the name band the colour is the mix of silver and white, 0xDFDFDF.
    EXPECT_EQ(page.pixelColor(box.NameBand.right() - 2, box.NameBand.top() + 20), silverWhite);
    EXPECT_EQ(page.pixelColor(box.Box.left() + 3, box.TargetSquare.top() + 3), silverWhite);
    const QRect square = box.TargetSquare;
    // The corner triangle marks sighters only.
    const QColor corner = page.pixelColor(square.right() - 1, square.top() + 1);
    EXPECT_EQ(corner == QColor(0, 0x80, 0), position == 5) << corner.name().toStdString();
    // Empty lanes show no target: the square stays white.
    int drawn = 0;
    // Counts non-white pixels in the middle half of the target square. Only the empty lanes 2 to 4
    // leave it all white.
    for (int y = square.top() + square.height() / 4; y < square.bottom() - square.height() / 4; ++y)
      for (int x = square.left() + square.width() / 4; x < square.right() - square.width() / 4; ++x)
        drawn += page.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    EXPECT_EQ(drawn == 0, position >= 2 && position <= 4) << drawn;
  }
  EXPECT_TRUE(Boxes.isEmpty());
}

// The form reloads shots on a 1500 ms timer. A shot stored on another connection therefore appears
// at the next refresh without the page being reloaded.
TEST_F(LaneMonitorTest, TheWindowPicksUpAShotStoredElsewhereAtItsNextRefresh)
{
  const int shooter = NamedParticipant(QStringLiteral("Jansen"));
  EnterShots(shooter, Positioned({9.0, 10.0}));
  Occupy(1, shooter);
  TfrmLaneMonitor form;
  EXPECT_EQ(form.tmrShotViewRefresh()->interval(), 1500);
  EXPECT_TRUE(form.tmrShotViewRefresh()->isActive());
  // Before Start the page timer is set to 200 ms. The first tick shows the first page and sets the
  // timer to the 15 s page time.
  EXPECT_EQ(form.tmrNextPage()->interval(), 200);
  form.Start(1, 10, false, 1, 15, 10);
  form.tmrNextPageTimer();
  EXPECT_EQ(form.tmrNextPage()->interval(), 15000);
  TLaneMonitorItem &lane = form.Monitor().Lanes().Find(0, 1);
  EXPECT_EQ(lane.Result->Shots.GetCount() - 1, 2);

  // The lane-control window stores a shot on its own connection.
  EnterShots(shooter, Positioned({9.0, 10.0, 8.0}));
  form.tmrShotViewRefreshTimer();
  EXPECT_EQ(lane.Result->Shots.GetCount() - 1, 3);
  // The scoreboard shows the drawn page.
  const QImage &shown = form.Scorebord()->Scorebord().Bitmap();
  // The scoreboard's bitmap has the page's size and, at a sample pixel, the page's colour, so the
  // drawn page is what it shows.
  EXPECT_EQ(shown.size(), form.Monitor().Page().size());
  EXPECT_EQ(shown.pixelColor(2, shown.height() / 2), form.Monitor().Page().pixelColor(2, shown.height() / 2));
  EXPECT_TRUE(Boxes.isEmpty());
  form.close();
}

// With a page time of 0 the first tick shows lanes 1 to 10 and leaves the page timer stopped.
// Space moves to lanes 11 to 20, and Escape closes the window, which frees itself.
TEST_F(LaneMonitorTest, APageTimeOfZeroStopsThePagingButSpaceStillPages)
{
  TfrmLaneMonitor *form = ShowLaneMonitor(1, 25, false, 1, 0, 10);
  form->tmrNextPageTimer();
  EXPECT_EQ(form->Monitor().FirstLane, 1);
  EXPECT_FALSE(form->tmrNextPage()->isActive());
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(form, &space);
  EXPECT_EQ(form->Monitor().FirstLane, 11);
  EXPECT_FALSE(form->tmrNextPage()->isActive());
  // Escape closes the window, which frees itself.
  QPointer<TfrmLaneMonitor> guard(form);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(form, &escape);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->Scorebord()->Scorebord().Active());
  // The window is deleted only when its deferred delete event runs, so this flush is needed before
  // the QPointer can be checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

// The launch dialog starts with 1, 10, 10 and 15 in its fields. Empty fields fall back to those
// same values. The normal view opens a monitor that is not full screen.
TEST_F(LaneMonitorTest, TheLaunchDialogFallsBackAndOpensTheMonitor)
{
  {
    TfrmRunLaneMonitor dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Baan monitor"));
    // The buttons take the shared words.
    EXPECT_EQ(dialog.btnRun->text(), QStringLiteral("Start"));
    EXPECT_FALSE(dialog.btnClose->text().startsWith(QLatin1Char('>')));
    EXPECT_EQ(dialog.edFromLane->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.edToLane->text(), QStringLiteral("10"));
    EXPECT_EQ(dialog.edLanesPerPage->text(), QStringLiteral("10"));
    EXPECT_EQ(dialog.edDelayPerPage->text(), QStringLiteral("15"));
    EXPECT_TRUE(dialog.rbViewMethodFull->isChecked());
    EXPECT_EQ(dialog.edFromLane->maxLength(), 3);
    // Letters are refused; empty edits take the fallbacks.
    QString typed = QStringLiteral("1a");
    int position = 2;
    // The validator takes digits only, so "1a" is refused while it is being typed.
    EXPECT_EQ(dialog.edFromLane->validator()->validate(typed, position), QValidator::Invalid);
    for (QLineEdit *edit : {dialog.edFromLane, dialog.edToLane, dialog.edLanesPerPage, dialog.edDelayPerPage})
      edit->clear();
    dialog.rbViewMethodNormal->setChecked(true);
    dialog.btnRun->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  std::vector<TfrmLaneMonitor *> monitors = OpenMonitors();
  ASSERT_EQ(monitors.size(), 1u);
  TfrmLaneMonitor *monitor = monitors.front();
  EXPECT_EQ((QList<int>{monitor->Monitor().FromLane, monitor->Monitor().ToLane,
                        monitor->Monitor().LanesPerPage, monitor->Monitor().PageDelay}),
            (QList<int>{1, 10, 10, 15000}));
  EXPECT_TRUE(monitor->isVisible());
  EXPECT_FALSE(monitor->windowState() & Qt::WindowFullScreen);
  EXPECT_EQ(monitor->windowTitle(), QStringLiteral("Baan monitor"));
  monitor->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The dialog keeps what was typed and chosen.
  {
    TfrmRunLaneMonitor dialog;
    dialog.edFromLane->setText(QStringLiteral("3"));
    dialog.edToLane->setText(QStringLiteral("12"));
  }
  TfrmRunLaneMonitor dialog;
  EXPECT_EQ(dialog.edFromLane->text(), QStringLiteral("3"));
  EXPECT_EQ(dialog.edToLane->text(), QStringLiteral("12"));
  EXPECT_EQ(dialog.edLanesPerPage->text(), QString());
  EXPECT_TRUE(dialog.rbViewMethodNormal->isChecked());
  // The monitor goes to the screen nearest the Run button.
  EXPECT_EQ(dialog.TargetScreenNumber(), 1);
  // Screens are numbered from 1. A point far from every screen still gives screen 1.
  EXPECT_EQ(NearestScreenNumber(QPoint(-100000, -100000)), 1);
  EXPECT_TRUE(Boxes.isEmpty());
}

// A backward lane range or a page of no lanes would open a monitor that
// covers the screen and shows nothing: the dialog names the field and stays
// open, and no monitor opens.
TEST_F(LaneMonitorTest, TheLaunchDialogRefusesABackwardRangeAndAnEmptyPage)
{
  // Each refusal gives one box naming the field, and the dialog stays open. The backward range is
  // reported first; once it is corrected, the page of 0 lanes is reported.
  TfrmRunLaneMonitor dialog;
  dialog.show();
  QApplication::processEvents();
  EXPECT_TRUE(UserType(dialog.edFromLane, QStringLiteral("10")));
  EXPECT_TRUE(UserType(dialog.edToLane, QStringLiteral("2")));
  EXPECT_TRUE(UserType(dialog.edLanesPerPage, QStringLiteral("0")));
  EXPECT_TRUE(UserClick(dialog.btnRun));
  ASSERT_EQ(Boxes.size(), 1);
  EXPECT_TRUE(Boxes.last().contains(QStringLiteral("De laatste baan (2) ligt voor de eerste baan (10)")))
      << Boxes.last().toStdString();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(UserType(dialog.edToLane, QStringLiteral("20")));
  EXPECT_TRUE(UserClick(dialog.btnRun));
  ASSERT_EQ(Boxes.size(), 2);
  EXPECT_TRUE(Boxes.last().contains(QStringLiteral("banen per pagina"))) << Boxes.last().toStdString();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(OpenMonitors().empty());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// F11 on key release leaves full screen and F10 gives the window its frame back. The size and
// frame at closing are kept for the next monitor, even past a monitor that was never shown.
TEST_F(LaneMonitorTest, KeysBorderAndCursor)
{
  {
    TfrmLaneMonitor *form = ShowLaneMonitor(1, 10, true, 1, 15, 10);
    EXPECT_TRUE(form->windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    QKeyEvent f11(QEvent::KeyRelease, Qt::Key_F11, Qt::NoModifier);
    QApplication::sendEvent(form, &f11);
    EXPECT_FALSE(form->windowState() & Qt::WindowFullScreen);
    // F10 gives the window its border back.
    QKeyEvent f10(QEvent::KeyRelease, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(form, &f10);
    EXPECT_FALSE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form->Scorebord()->Scorebord().Active());
    form->resize(640, 480);
    form->move(30, 40);

    // A mouse move starts the 5000 ms cursor timer; when it fires over the
    // window, the cursor goes.
    QCursor::setPos(form->mapToGlobal(QPoint(100, 100)));
    // The move is sent to the scoreboard widget, and that is what starts the cursor timer.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 100), form->mapToGlobal(QPointF(100, 100)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->Scorebord(), &move);
    EXPECT_TRUE(form->tmrDisableCursor()->isActive());
    EXPECT_EQ(form->tmrDisableCursor()->interval(), 5000);
    form->tmrDisableCursorTimer();
    EXPECT_FALSE(form->tmrDisableCursor()->isActive());
    // The cursor is blanked only while it is over the window. When the platform cannot put it
    // there, this check is skipped.
    if (form->rect().contains(form->mapFromGlobal(QCursor::pos())))
    {
      EXPECT_EQ(form->cursor().shape(), Qt::BlankCursor);
    }
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The border and the bounds are kept for the next monitor, also past
  // one that was never shown.
  for (int pass = 0; pass < 2; ++pass)
  {
    TfrmLaneMonitor form;
    EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form.size(), QSize(640, 480));
    // A monitor that was built but never shown stores nothing, so the second pass still sees 640 x
    // 480 and no frameless flag.
    EXPECT_FALSE(form.PrevStored());
  }
}

// By hand under Xvfb (QT_QPA_PLATFORM=xcb xvfb-run ...): the monitor on a
// real screen, grabbed from the screen into $VINTER_SCREENSHOT_DIR. Skipped
// on the offscreen platform of the test run.
TEST_F(LaneMonitorTest, ScreenshotUnderXvfb)
{
  // A real screen grab needs an X display, so under any other platform the test is skipped.
  if (QGuiApplication::platformName() != QStringLiteral("xcb"))
    GTEST_SKIP() << "needs an X display";
  const int shooter = NamedParticipant(QStringLiteral("Jansen"));
  EnterShots(shooter, Positioned({10.0, 9.0, 10.9, 8.0}));
  Occupy(1, shooter);
  Occupy(2, 0);
  TfrmLaneMonitor *form = ShowLaneMonitor(1, 6, false, 1, 15, 10);
  form->resize(1024, 768);
  form->tmrNextPageTimer();
  // Lets the window show and paint before it is grabbed.
  for (int i = 0; i < 20; ++i)
    QCoreApplication::processEvents();
  const QImage shown = form->screen()->grabWindow(form->winId()).toImage();
  const QString folder = qEnvironmentVariable("VINTER_SCREENSHOT_DIR", QDir::tempPath());
  EXPECT_TRUE(shown.save(QDir(folder).filePath(QStringLiteral("lane_monitor.png"))));
  EXPECT_EQ(shown.size(), QSize(1024, 768));
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace lane_monitor_test
