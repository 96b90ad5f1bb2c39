// The league monitor over a league stored in a copy of the template
// database: the rows it reads, the table pages by display type, the column
// set-up of 40-shot categories, the sighters of type 1, the darkened
// pairings of type 5 and a portrait screen.

#include "scoring/recalculation_fixture.h"

#include <QFile>

#include "app/database.h"
#include "app/language_manager.h"
#include "app/start_language.h"
#include "displays/liga_monitor.h"
#include "displays/result_monitor.h"
#include "model/result_view.h"
#include "model/result_view_bo.h"
#include "scoring/competition_result_list.h"
#include "displays/scorebord.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_management.h"
#include "model/liga_settings.h"
#include "model/sighter_shot_bo.h"
#include "model/vn_cache.h"
#include "support/program_ini.h"

namespace liga_monitor_test
{

namespace
{
// Fixture for the league monitor: on top of the base fixture's database copy it picks a
// discipline, gives every category 40 shots, sets competition type 3, writes the program ini and
// connects the global database again before loading the competition. The monitor then reads the
// same data the tests write, and each reload it asks for is counted.
class LigaMonitorTest : public RecalculationTest
{
protected:
  void SetUp() override
  {
    RecalculationTest::SetUp();
    // The steps below use the connection and competition that the base SetUp creates, so they are
    // skipped once it has failed fatally.
    if (HasFatalFailure())
      return;
    // Takes the lowest discipline with a MaxScore of 10 that has a target row. With no such row,
    // MIN gives NULL, toInt makes that 0, and the assertion below stops the test.
    const int discipline =
        Value(QStringLiteral("SELECT MIN(d.DisciplineID) FROM Disciplines d JOIN Targets t ON (t.TargetID = "
                             "d.TargetID) WHERE d.MaxScore = 10"))
            .toInt();
    ASSERT_GT(discipline, 0);
    UpdateDiscipline(QStringLiteral("DisciplineID = %1").arg(discipline));
    // With 40 shots and no tenths, the monitor turns off the fifth and sixth series columns, which
    // the first test checks.
    UpdateCategory(QStringLiteral("PersonalShots = 40, PersonalTenth = 0"));
    SetCompetitionType(3);
    ASSERT_FALSE(WriteEmbeddedProgramIni(FConnection->GetDatabaseName()).isEmpty());
    // The database is freed and connected again only after the ini is written, so the new
    // connection is made while that ini exists.
    FreeVnDatabase();
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(FCompetition));
    VnCompetitionCache().Refresh();
    VnCache().Refresh();
    FBoard.Resize(1200, 800);
    FMonitor.Data.CompetitionID = FCompetition;
    FMonitor.Data.CopyCaches();
    // Each reload the monitor asks for is counted and answered by loading again through
    // LoadMonitor, so a test can tell when the last page of a list has been shown.
    FMonitor.OnReload = [this]
    {
      ++FReloads;
      LoadMonitor();
    };
  }

  void TearDown() override
  {
    // Undoes SetUp in reverse: the competition and database are released and the ini removed
    // before the base fixture drops its database copy.
    FreeCompetitionManagement();
    VnCompetitionCache().Refresh();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
    RecalculationTest::TearDown();
  }

  // A league of `pairings` pairings, every shooter with `shots` nines.
  void League(int pairings, int displayType, int shots = 40)
  {
    TLigaSettings settings;
    settings.SetCompetitionID(FCompetition);
    // The competition's stored settings are loaded first, so fields not set below keep their
    // stored values.
    Action([&](TFwCustomSQLTransaction &t) { t.Load(settings); });
    settings.SetParticipantNumber(pairings);
    settings.SetDisplayType(displayType);
    // With 2 for a win, 1 for a draw and 0 for a loss, equal totals give each shooter 1 match
    // point. Four tied pairings therefore give team 1 four points, as the first test expects.
    settings.SetPointsByWin(2);
    settings.SetPointsByEqual(1);
    settings.SetPointsByLose(0);
    settings.SetTeamDescription1(QStringLiteral("Thuis"));
    settings.SetTeamDescription2(QStringLiteral("Uit"));
    Store(settings);
    for (int n = 1; n <= pairings; ++n)
      for (int team = 1; team <= 2; ++team)
      {
        const int participant = NewClassParticipant();
        FParticipants.push_back(participant);
        // LigaParticipantID is 1000 + 2n + team, so pairing 1 takes 1003 and 1004 and pairing 2
        // takes 1005 and 1006, with no ID used twice. TeamPosition carries the pairing number n
        // for both teams.
        Exec(QStringLiteral("INSERT INTO Ligaparticipants (LigaParticipantID, CompetitionID, ParticipantID, "
                            "TeamNumber, TeamPosition) VALUES (%1, %2, %3, %4, %5)")
                 .arg(1000 + 2 * n + team)
                 .arg(FCompetition)
                 .arg(participant)
                 .arg(team)
                 .arg(n));
        // With shots 0 nothing is entered here, and the test adds its own shots.
        if (shots > 0)
          EnterShots(participant, Same(shots, 9.0));
      }
  }

  void LoadMonitor()
  {
    // The load runs in one transaction scope on the global connection and is committed. The
    // OnReload callback also comes through here.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    FMonitor.Load(*scope);
    scope.Commit();
  }

  void Refresh()
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    // Same scope and commit as LoadMonitor, but it calls the monitor's Refresh instead of Load.
    FMonitor.Refresh(*scope);
    scope.Commit();
  }

  // Rows laid out on the page, the title row included.
  // The board's layout as activating it makes the first page.
  void Activate()
  {
    // Activating the board lays out its first page; when that page is the last of the list,
    // OnReload fires.
    FBoard.SetActive(true);
    FBoard.SetDisplayMode(dmScores);
  }

  // Rows of the current page, the title row included.
  int PageRows() const
  {
    // Counts only cells of kind 1 in column 0, one per row laid out.
    int rows = 0;
    for (const auto &item : FBoard.Items())
      if (item->Kind == 1 && item->Col == 0)
        ++rows;
    return rows;
  }

  TScorebord FBoard;
  // Declared after FBoard, so the board it takes is constructed before it and destroyed after it.
  TLigaMonitor FMonitor{FBoard};
  std::vector<int> FParticipants;
  int FReloads = 0;
};
} // namespace

TEST_F(LigaMonitorTest, FourPairingsFitOnePageAndReloadAfterTheLast)
{
  // 4 pairings of display type 2, each of the 8 shooters with 40 nines: a total of 40 × 9 = 360 in
  // four series. Every pairing is a draw of 1 match point per shooter.
  League(4, 2);
  LoadMonitor();
  EXPECT_EQ(FMonitor.Data.Items.GetCount(), 12);
  EXPECT_EQ(FMonitor.Data.MaxSeries, 4);
  EXPECT_EQ(FMonitor.Data.Items.GetItem(0).Total, 360);
  EXPECT_EQ(FMonitor.Data.Items.GetItem(0).MatchPoints, 1);
  EXPECT_EQ(FMonitor.Data.TeamPoints.Team1Points, 4);
  EXPECT_EQ(FMonitor.RefreshTimerState(), 0);
  // The board has 16 rows. The 12 items and the title fill 13 of them, so the list fits one page
  // and activating it reloads once.
  EXPECT_EQ(FBoard.MaxRows(), 16);
  Activate();
  EXPECT_EQ(PageRows(), 13);
  EXPECT_EQ(FReloads, 1);
  // 40-shot categories: no S5 and S6, the name and series columns wider.
  const auto &columns = FBoard.Columns();
  EXPECT_FALSE(columns[8]->Enabled());
  EXPECT_FALSE(columns[9]->Enabled());
  EXPECT_TRUE(columns[7]->Enabled());
  EXPECT_DOUBLE_EQ(columns[3]->Width(), 33);
  EXPECT_DOUBLE_EQ(columns[4]->Width(), 7);
  EXPECT_DOUBLE_EQ(columns[0]->Height(), 100);
}

TEST_F(LigaMonitorTest, TenPairingsPageByFiveAndAPortraitScreenShrinksTheFonts)
{
  // 10 pairings at 3 items each give 30 items, and a page of 16 rows holds the title and 15 items,
  // which is five pairings.
  League(10, 2, 0);
  // A 600 × 900 screen, taller than wide, replaces the 1200 × 800 of SetUp.
  FBoard.Resize(600, 900);
  LoadMonitor();
  EXPECT_EQ(FBoard.MaxRows(), 16);
  EXPECT_EQ(FBoard.Background().Delay(), 5000);
  Activate();
  EXPECT_EQ(PageRows(), 16);
  // After the first page, Count stands at 15 and no reload has happened. The second Layout shows
  // the last 15 items, puts Count back to 0 and reloads.
  EXPECT_EQ(FMonitor.Count, 15);
  EXPECT_EQ(FReloads, 0);
  FBoard.Layout();
  EXPECT_EQ(PageRows(), 16);
  EXPECT_EQ(FReloads, 1);
  EXPECT_EQ(FMonitor.Count, 0);
  for (const auto &column : FBoard.Columns())
    EXPECT_DOUBLE_EQ(column->Height(), 66);
}

TEST_F(LigaMonitorTest, SightersShowTheLastSeriesAndTheirSums)
{
  // One pairing of display type 1 with no shots. An empty shot list is entered before the result
  // is loaded and given its sighters.
  League(1, 1, 0);
  const int shooter = FParticipants.front();
  EnterShots(shooter, {});
  TParticipantResult result;
  result.SetParticipantID(shooter);
  result.SetTotalNumber(0);
  ASSERT_TRUE(Load(result));
  // Twelve sighters of 9.0, each at offset (1, 1), for total number 0.
  for (int n = 1; n <= 12; ++n)
  {
    TSighterShotBO *row = result.AddSighterShotRow();
    row->SetParticipantID(shooter);
    row->SetTotalNumber(0);
    row->SetShotNumber(n);
    row->SetShot(9.0);
    row->SetXOffset(1.0);
    row->SetYOffset(1.0);
  }
  ASSERT_TRUE(Store(result));
  std::vector<std::pair<int, int>> targets;
  QStringList texts;
  // Both callbacks keep only what the monitor reports for position 1.
  FMonitor.OnTargetShots = [&](int position, int first, int last)
  {
    if (position == 1)
      targets.emplace_back(first, last);
  };
  FMonitor.OnResultText = [&](int position, const QString &text)
  {
    if (position == 1)
      texts << text;
  };
  Refresh();
  // The target is given shots 11 and 12. The texts are 10 × 9 = 90 for shots 1 to 10, 2 × 9 = 18
  // for shots 11 and 12, and 12 × 9 = 108 for all twelve.
  EXPECT_EQ(targets, (std::vector<std::pair<int, int>>{{11, 12}}));
  EXPECT_TRUE(texts.contains(QStringLiteral("90"))) << texts.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("18"))) << texts.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("108"))) << texts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(FBoard.Background().Picture.size(), FMonitor.ShotView().size());
}

TEST_F(LigaMonitorTest, ShootOffViewDarkensUntiedPairings)
{
  // Two pairings of display type 5, with no shots from League.
  League(2, 5, 0);
  // Pairing 1 tied at 95, pairing 2 at 96 against 94.
  const std::vector<int> totals = {95, 95, 96, 94};
  for (size_t i = 0; i < totals.size(); ++i)
  {
    std::vector<double> values(10, 9.0);
    // The first totals[i] − 90 of the ten nines become tens: 95 gives five tens, 5 × 10 + 5 × 9 =
    // 95.
    for (int k = 0; k < totals[i] - 90; ++k)
      values[static_cast<size_t>(k)] = 10.0;
    // Ten shots per participant here, not the 40 set in SetUp.
    UpdateCategory(QStringLiteral("PersonalShots = 10"));
    EnterShots(FParticipants[i], Shots(values));
  }
  Refresh();
  EXPECT_TRUE(FMonitor.Data.Items.GetItem(0).EqualTotal);
  EXPECT_FALSE(FMonitor.Data.Items.GetItem(3).EqualTotal);
  const QImage &view = FMonitor.ShotView();
  const int w = view.width();
  const int h = view.height();
  // t is h / 10 and ch is half of h less t and h / 25. For h = 500 that gives t = 50 and ch = (500
  // − 50 − 20) / 2 = 215, so the probes sit at y = 50 + 215 − 5 = 260, in the middle of the left
  // half (pairing 1) and of the right half (pairing 2).
  const int t = h / 10;
  const int ch = (h - t - h / 25) / 2;
  // The white of the results area: kept in a tied box, grey in a darkened one.
  const QPoint tied(w / 2 / 2, t + ch - 5);
  const QPoint untied(w / 2 + w / 2 / 2, t + ch - 5);
  EXPECT_EQ(view.pixelColor(tied), QColor(Qt::white));
  // Pairing 1, tied at 95, keeps its white. Pairing 2, 96 against 94, is darkened to mid grey.
  EXPECT_EQ(view.pixelColor(untied), QColor(0x80, 0x80, 0x80));
}

namespace
{
// The result monitor with the real builder on the same database copy.
class ResultMonitorDatabaseTest : public LigaMonitorTest
{
};
} // namespace

TEST_F(ResultMonitorDatabaseTest, AShotStoredElsewhereShowsAtTheNextBuild)
{
  // Competition type 0, a reload of the competition and a refreshed competition cache replace the
  // league set-up of SetUp.
  SetCompetitionType(0);
  ASSERT_TRUE(CompetitionManagement().LoadCompetition(FCompetition));
  VnCompetitionCache().Refresh();
  const int participant = NewClassParticipant();
  // The monitor lists participants of a club.
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (9001, 'SV Test', 'Ede')"));
  UpdateParticipant(participant, QStringLiteral("ClubID = 9001"));
  EnterShots(participant, Same(5, 9.0));
  TResultView view;
  view.AddResultViewType()->SetDisciplineTypeID(1);
  view.AddResultViewClass()->SetClassID(FClass);
  TScorebord board;
  board.Resize(1000, 700);
  // The builder reads through the global connection and is moved into the monitor, which owns it
  // from then on.
  auto builder = std::make_unique<TCompetitionResultList>(VnDatabase().GetConnection(),
                                                          CompetitionManagement().GetCompetition());
  builder->LoadCompetitionSettings();
  TResultMonitor monitor(board, std::move(builder));
  monitor.Start(view, -1, TResultMonitorSettings());
  ASSERT_EQ(monitor.PersonalList().GetCount(), 1);
  EXPECT_EQ(monitor.PersonalList().GetItem(0)->FiredShots, 5);
  // Another workstation stores a shot: the next build of the class has it.
  EnterShots(participant, Same(6, 9.0));
  // LoadNextClass builds the class again from the database, so the sixth shot appears without
  // starting the monitor again.
  monitor.LoadNextClass(0);
  ASSERT_EQ(monitor.PersonalList().GetCount(), 1);
  EXPECT_EQ(monitor.PersonalList().GetItem(0)->FiredShots, 6);
}

} // namespace liga_monitor_test
