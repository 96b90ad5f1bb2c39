// The result viewers on the scoreboard with a clock of the test's own: the
// order of the lists, paging, page times, cell texts, winners and layouts,
// and the mapping of a display setting. The lists come from a source of the
// test, so each case shows exactly the rows it needs.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <stdexcept>

#include "support/competition_test_database.h"

#include "displays/display_font.h"
#include "displays/result_viewer.h"
#include "displays/scorebord.h"
#include "framework/transaction_scope.h"
#include "model/display_setting.h"
#include "model/photo_graphic.h"
#include "model/result_view.h"
#include "model/result_view_bo.h"

namespace result_viewer_test
{

namespace
{

struct TPage
{
  QString Header;
  int Rows = 0;
  quint32 Time = 0;
};

class ResultViewerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FBoard.Resize(1000, 800);
    FBoard.TickSource = [this] { return FNow; };
    FSetting.SetDefaults();
  }

  void AddType(int kind, int number)
  {
    TResultViewTypeBO *type = FView.AddResultViewType();
    type->SetDisciplineTypeID(kind);
    type->SetResultViewNumber(number);
  }
  void AddClass(int classID, int number)
  {
    TResultViewClassBO *row = FView.AddResultViewClass();
    row->SetClassID(classID);
    row->SetResultViewNumber(number);
  }

  // Rows per (kind, class); a list's title names both.
  void Connect(TResultViewer &viewer)
  {
    viewer.Source.BuildList = [this](int kind, int classID, TResultViewerLists &lists)
    {
      ++FBuilds;
      const int rows = FRows[{kind, classID}];
      const QString title = QStringLiteral("k%1 c%2").arg(kind).arg(classID);
      if (kind == 1)
      {
        lists.Personal.Clear();
        lists.Personal.Title = title;
        for (int i = 0; i < rows; ++i)
          FillPersonal(*lists.Personal.Add(), i);
      }
      else if (kind == 2)
      {
        lists.Team.Clear();
        lists.Team.Title = title;
        for (int i = 0; i < rows; ++i)
        {
          TTeamItem *team = lists.Team.Add();
          team->Rank = QString::number(i + 1);
          team->TeamName = QStringLiteral("Team %1").arg(i + 1);
          team->Total = QStringLiteral("300");
        }
      }
    };
    viewer.Source.ResetListedGroups = [this] { ++FResets; };
    viewer.Source.Idle = [](int) {};
  }

  virtual void FillPersonal(TPersonalItem &row, int index)
  {
    row.Rank = QString::number(index + 1);
    row.Name = QStringLiteral("Schutter %1").arg(index + 1);
    row.ClubName = QStringLiteral("Club %1").arg(index % 3);
    row.ClubID = index % 3;
    row.Series[1] = QStringLiteral("95");
    row.Total = QStringLiteral("570");
    row.InnerTens = index == 0 ? QStringLiteral("0") : QStringLiteral("12");
    row.Prize = index == 0;
  }

  // The next page: the clock jumps to the board's due time.
  TPage NextPage()
  {
    if (FStarted)
      FNow = FBoard.DueTime();
    FStarted = true;
    const quint32 before = FNow;
    FBoard.TimerTick();
    TPage page;
    page.Time = FBoard.DueTime() - before;
    int lastRow = 0;
    for (const auto &item : FBoard.Items())
    {
      if (item->Kind == 0)
        page.Header = item->Text;
      if (item->Kind == 1)
        lastRow = std::max(lastRow, item->Row);
    }
    page.Rows = lastRow;
    return page;
  }

  const TScorebordItem *Cell(int row, int col) const
  {
    for (const auto &item : FBoard.Items())
      if (item->Kind == 1 && item->Row == row && item->Col == col)
        return item.get();
    return nullptr;
  }

  TScorebord FBoard;
  TResultView FView;
  TDisplaySetting FSetting;
  std::map<std::pair<int, int>, int> FRows;
  quint32 FNow = 1000;
  bool FStarted = false;
  int FBuilds = 0;
  int FResets = 0;
};

// Personal and team over three classes: the first page shows the second
// list, empty lists are skipped, and the first list closes the pass.
TEST_F(ResultViewerTest, TheCycleRunsFromTheSecondListAndSkipsEmptyOnes)
{
  // Stored out of order: the viewer sorts by number.
  AddType(2, 2);
  AddType(1, 1);
  AddClass(30, 3);
  AddClass(10, 1);
  AddClass(20, 2);
  FRows = {{{1, 10}, 3}, {{1, 20}, 2}, {{1, 30}, 1}, {{2, 10}, 4}, {{2, 20}, 0}, {{2, 30}, 5}};
  TResultViewer viewer(FBoard);
  Connect(viewer);
  viewer.TypeDescriptions = {{1, QStringLiteral("Personen")}, {2, QStringLiteral("Teams")}};
  viewer.Start(FView, FSetting);
  FBoard.SetActive(true);

  QStringList headers;
  for (int i = 0; i < 6; ++i)
    headers << NextPage().Header;
  EXPECT_EQ(headers, QStringList({"Personen - k1 c20", "Personen - k1 c30", "Teams - k2 c10",
                                  "Teams - k2 c30", "Personen - k1 c10", "Personen - k1 c20"}));
  // A new pass over the types clears the builder's record of listed groups.
  EXPECT_GE(FResets, 2);
}

TEST_F(ResultViewerTest, ALongListPagesAndAPageLastsItsRows)
{
  AddType(1, 1);
  AddClass(10, 1);
  FRows = {{{1, 10}, 60}};
  FSetting.Views(0)->SetDelay(6000);
  FSetting.SetShooterDelay(500);
  FSetting.SetMaxShooters(25);
  TResultViewer viewer(FBoard);
  Connect(viewer);
  viewer.Start(FView, FSetting);
  FBoard.SetActive(true);

  const TPage first = NextPage();
  const TPage second = NextPage();
  const TPage third = NextPage();
  EXPECT_EQ(first.Rows, 25);
  EXPECT_EQ(second.Rows, 25);
  EXPECT_EQ(third.Rows, 10);
  // The list is built once for its three pages.
  EXPECT_EQ(FBuilds, 1);
  EXPECT_EQ(first.Time, 6000u + 25u * 500u);
  EXPECT_EQ(third.Time, 6000u + 11u * 500u);
  // Rows continue on the next page.
  EXPECT_EQ(Cell(1, 0)->Text, QStringLiteral("51"));
  NextPage();
  EXPECT_EQ(FBuilds, 2);
  EXPECT_EQ(Cell(1, 0)->Text, QStringLiteral("1"));
}

TEST_F(ResultViewerTest, CellsWinnersAndTheTeamLayout)
{
  AddType(1, 1);
  AddType(2, 2);
  AddClass(10, 1);
  FRows = {{{1, 10}, 3}, {{2, 10}, 2}};
  FSetting.FindFont(3)->SetFontName(QStringLiteral("Times"));
  FSetting.FindFont(3)->SetFontStyleBold(true);
  FSetting.FindFont(4)->SetFontColor(0x0000FF);
  FSetting.FindFont(2)->SetFontColor(0x123456);
  FSetting.SetFooter(QStringLiteral("Voet"));
  TResultViewer viewer(FBoard);
  Connect(viewer);
  viewer.Start(FView, FSetting);
  FBoard.SetActive(true);

  // One class: the first page is the team list (the second list).
  NextPage();
  ASSERT_EQ(viewer.CurrentKind(), 2);
  EXPECT_EQ(FBoard.Columns()[2]->Width(), 62);
  EXPECT_FALSE(FBoard.Columns()[3]->Enabled());
  EXPECT_EQ(Cell(1, 2)->Text, QStringLiteral("Team 1"));
  EXPECT_EQ(Cell(1, 3), nullptr);

  NextPage();
  ASSERT_EQ(viewer.CurrentKind(), 1);
  EXPECT_EQ(FBoard.Columns()[2]->Width(), 31);
  EXPECT_TRUE(FBoard.Columns()[3]->Enabled());
  EXPECT_EQ(Cell(1, 2)->Text, QStringLiteral("Schutter 1"));
  EXPECT_EQ(Cell(1, 3)->Text, QStringLiteral("Club 0"));
  EXPECT_EQ(Cell(1, 4)->Text, QStringLiteral("95"));
  EXPECT_EQ(Cell(1, 11)->Text, QStringLiteral("570"));
  // Inner tens 0 stay empty, 12 are shown.
  EXPECT_EQ(Cell(1, 10)->Text, QString());
  EXPECT_EQ(Cell(2, 10)->Text, QStringLiteral("12"));

  // Row 1 wins: font 3 at the laid-out height, font 4's colour as shadow.
  const TScorebordItem *winner = Cell(1, 2);
  const TScorebordItem *other = Cell(2, 2);
  EXPECT_EQ(winner->Font.Name, QStringLiteral("Times"));
  EXPECT_TRUE(winner->Font.Bold);
  EXPECT_EQ(winner->Font.Color, 0x00FF00);
  EXPECT_EQ(winner->Font.Height, other->Font.Height);
  EXPECT_GT(winner->Font.Height, 0);
  EXPECT_EQ(winner->Shadow.Color, 0x0000FF);
  EXPECT_EQ(other->Font.Name, QStringLiteral("Arial"));
  EXPECT_EQ(other->Font.Color, 0xFFFF00);
  EXPECT_EQ(other->Shadow.Color, 0x123456);

  QString footer;
  for (const auto &item : FBoard.Items())
    if (item->Kind == 2)
      footer = item->Text;
  EXPECT_EQ(footer, QStringLiteral("Voet"));
}

// A multi-discipline row shows its stage totals in the first series.
TEST_F(ResultViewerTest, AMultiDisciplineRowShowsItsStageTotals)
{
  AddType(1, 1);
  AddClass(10, 1);
  TResultViewer viewer(FBoard);
  viewer.Source.BuildList = [](int, int, TResultViewerLists &lists)
  {
    lists.Personal.Clear();
    TPersonalItem *row = lists.Personal.Add();
    for (const char *total : {"280", "290", "270"})
      row->Stages.Add()->StageTotal = QLatin1String(total);
  };
  viewer.Source.Idle = [](int) {};
  viewer.Start(FView, FSetting);
  FBoard.SetActive(true);
  NextPage();
  EXPECT_EQ(Cell(1, 4)->Text, QStringLiteral("280"));
  EXPECT_EQ(Cell(1, 5)->Text, QStringLiteral("290"));
  EXPECT_EQ(Cell(1, 6)->Text, QStringLiteral("270"));
}

// Nothing to show: one pass over types and classes, then an empty page;
// no types or no classes: the search never spins.
TEST_F(ResultViewerTest, EmptyViewsEndTheSearchAfterOnePass)
{
  AddType(1, 1);
  AddType(2, 2);
  AddClass(10, 1);
  AddClass(20, 2);
  TResultViewer viewer(FBoard);
  Connect(viewer);
  viewer.Start(FView, FSetting);
  FBoard.SetActive(true);
  const TPage page = NextPage();
  EXPECT_EQ(page.Rows, 0);
  EXPECT_EQ(FBuilds, 4);
  EXPECT_TRUE(TResultViewer::CanRun(FView));

  TResultView noClasses;
  noClasses.AddResultViewType()->SetDisciplineTypeID(1);
  EXPECT_FALSE(TResultViewer::CanRun(noClasses));
  EXPECT_FALSE(TResultViewer::CanRun(TResultView()));
  FBuilds = 0;
  viewer.Start(noClasses, FSetting);
  NextPage();
  EXPECT_EQ(FBuilds, 0);
}

// A build that fails (the database gone) stops the board, so the error
// reaches the application once instead of at every tick; started again,
// the viewer builds the list anew.
TEST_F(ResultViewerTest, AFailingBuildStopsTheBoardOnce)
{
  AddType(1, 1);
  AddClass(10, 1);
  FRows = {{{1, 10}, 3}};
  TResultViewer viewer(FBoard);
  Connect(viewer);
  const auto build = viewer.Source.BuildList;
  bool fail = true;
  viewer.Source.BuildList = [&](int kind, int classID, TResultViewerLists &lists)
  {
    if (fail)
      throw std::runtime_error("connection lost");
    build(kind, classID, lists);
  };
  viewer.Start(FView, FSetting);
  FBoard.SetActive(true);
  EXPECT_THROW(FBoard.TimerTick(), std::runtime_error);
  EXPECT_FALSE(FBoard.Active());
  // Stopped: further ticks build nothing and raise nothing.
  EXPECT_NO_THROW(FBoard.TimerTick());

  fail = false;
  FBoard.SetActive(true);
  FBoard.TimerTick();
  EXPECT_EQ(Cell(3, 2)->Text, QStringLiteral("Schutter 3"));
}

TEST_F(ResultViewerTest, TheSettingMapsOntoTheBoard)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString file = dir.filePath(QStringLiteral("logo.png"));
  ASSERT_TRUE(image.save(file));

  FSetting.SetMaxShooters(12);
  FSetting.SetShooterDelay(300);
  FSetting.SetShadowTop(true);
  FSetting.SetShadowBottom(false);
  FSetting.Views(0)->SetBackgroundColor(0x112233);
  FSetting.Views(0)->SetImagePosition(3);
  // Six commercials, one per position, and one of an unknown position.
  for (int position = 1; position <= 7; ++position)
  {
    TDisplayViewBO *view = FSetting.AddView();
    view->SetDisplayViewID(position + 1);
    view->SetImagePosition(position);
    view->SetDelay(1000 * position);
  }
  // The second commercial has a stored picture, the third a picture file,
  // the fourth a file that is not there.
  const std::unique_ptr<TPhotoGraphic> bitmap = TPhotoGraphic::FromImage(image, TPhotoGraphicFormat::Bitmap);
  FSetting.Views(2)->SetGraphic(bitmap.get());
  FSetting.Views(2)->SetImageVisible(true);
  FSetting.Views(3)->SetImagePath(file);
  FSetting.Views(3)->SetImageVisible(true);
  FSetting.Views(4)->SetImagePath(dir.filePath(QStringLiteral("missing.png")));
  FSetting.Views(4)->SetImageVisible(true);
  // Stored but not visible: left alone.
  FSetting.Views(5)->SetGraphic(bitmap.get());

  TResultViewer viewer(FBoard);
  viewer.Start(FView, FSetting);
  EXPECT_EQ(FBoard.MaxRows(), 12);
  EXPECT_EQ(FBoard.RowDelay(), 300);
  EXPECT_EQ(FBoard.Background().Color(), 0x112233);
  EXPECT_EQ(FBoard.Background().PicturePos(), ppLowerLeft);
  EXPECT_EQ(FBoard.Background().Delay(), 6000);
  ASSERT_EQ(FBoard.Commercials().size(), 7u);
  const TPicturePosition positions[] = {ppCenter,     ppUpperLeft, ppLowerLeft, ppUpperRight,
                                        ppLowerRight, ppStretched, ppStretched};
  for (int i = 0; i < 7; ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_EQ(FBoard.Commercials()[i]->PicturePos(), positions[i]);
    EXPECT_EQ(FBoard.Commercials()[i]->Delay(), 1000 * (i + 1));
  }
  EXPECT_EQ(FBoard.Commercials()[1]->Picture.size(), image.size());
  EXPECT_EQ(FBoard.Commercials()[2]->Picture.size(), image.size());
  EXPECT_TRUE(FBoard.Commercials()[3]->Picture.isNull());
  EXPECT_TRUE(FBoard.Commercials()[4]->Picture.isNull());

  // Header and footer in font 1's colour with font 2's as shadow; every
  // direction as the setting has it.
  EXPECT_EQ(FBoard.Header().Font().Color, 0xFFFF00);
  EXPECT_EQ(FBoard.Footer().Font().Color, 0xFFFF00);
  EXPECT_TRUE(FBoard.Header().Shadow().Top);
  EXPECT_FALSE(FBoard.Footer().Shadow().Bottom);
  EXPECT_TRUE(FBoard.Columns()[5]->Shadow().Top);
  EXPECT_TRUE(FBoard.Columns()[5]->Shadow().Right);
  EXPECT_FALSE(FBoard.Columns()[5]->Shadow().Bottom);
  EXPECT_EQ(FBoard.Columns()[5]->Font().Color, 0xFFFF00);
}

TEST(DisplayFontTest, SizeOrHeightAndTheRoundTrip)
{
  TDisplayFontBO row;
  SetFontDefaults(row);
  row.SetFontSize(0);
  row.SetFontHeight(-20);
  TDisplayFont font;
  AssignToFont(row, font);
  EXPECT_EQ(font.Font.pixelSize(), 20);

  row.SetFontSize(12);
  AssignToFont(row, font);
  EXPECT_EQ(font.Font.pointSize(), 12);

  row.SetFontName(QStringLiteral("Courier"));
  row.SetFontColor(0x00AABB);
  row.SetFontPitch(3);
  row.SetFontStyleBold(true);
  row.SetFontStyleItalic(false);
  row.SetFontStyleUnderline(true);
  row.SetFontStyleStrikeout(true);
  AssignToFont(row, font);
  TDisplayFontBO back;
  AssignFromFont(back, font);
  EXPECT_EQ(back.GetFontName(), QStringLiteral("Courier"));
  EXPECT_EQ(back.GetFontColor(), 0x00AABB);
  EXPECT_EQ(back.GetFontPitch(), 3);
  EXPECT_TRUE(back.GetFontStyleBold());
  EXPECT_FALSE(back.GetFontStyleItalic());
  EXPECT_TRUE(back.GetFontStyleUnderline());
  EXPECT_TRUE(back.GetFontStyleStrikeout());
  EXPECT_EQ(back.GetFontSize(), 12);

  for (int pitch : {1, 2})
  {
    SCOPED_TRACE(pitch);
    row.SetFontPitch(pitch);
    TDisplayFont other;
    AssignToFont(row, other);
    AssignFromFont(back, other);
    EXPECT_EQ(back.GetFontPitch(), pitch);
  }
}

// ---------------------------------------------------------------------------

class LongResultViewerTest : public ResultViewerTest
{
protected:
  // Rounds 1 to 20, totals in the rounds up to FLastTotal.
  void FillPersonal(TPersonalItem &row, int index) override
  {
    ResultViewerTest::FillPersonal(row, index);
    row.ClubID = FOneClub ? 7 : index % 3;
    row.PeriodAverage = QStringLiteral("95.5");
    for (int round : FRounds)
    {
      TRoundItem *item = row.Rounds.Add();
      item->Round = QString::number(round);
      item->Total = QStringLiteral("t%1").arg(round);
    }
  }

  QStringList RoundCells(int row) const
  {
    QStringList texts;
    for (int col = 4; col <= 13; ++col)
    {
      const TScorebordItem *item = Cell(row, col);
      texts << (item ? item->Text : QStringLiteral("-"));
    }
    return texts;
  }

  std::vector<int> FRounds;
  bool FOneClub = false;
};

TEST_F(LongResultViewerTest, RoundColumnsFollowTheLatestRound)
{
  for (int round = 1; round <= 20; ++round)
    FRounds.push_back(round);
  AddClass(10, 1);
  FRows = {{{1, 10}, 3}};
  TLongResultViewer viewer(FBoard);
  Connect(viewer);
  viewer.ComputeLatestRound = [] { return 14; };
  viewer.Titles = {QStringLiteral("Pl"), QStringLiteral("Naam"), QStringLiteral("Vereniging"),
                   QStringLiteral("Gem"), QStringLiteral("Tot")};
  viewer.Start(FView, FSetting);
  FBoard.SetActive(true);
  NextPage();
  // Mixed clubs: six round columns, the club shown.
  EXPECT_EQ(RoundCells(1), QStringList({"-", "-", "-", "-", "9", "10", "11", "12", "13", "14"}));
  EXPECT_EQ(RoundCells(2), QStringList({"-", "-", "-", "-", "t9", "t10", "t11", "t12", "t13", "t14"}));
  EXPECT_EQ(Cell(1, 0)->Text, QStringLiteral("Pl"));
  EXPECT_EQ(Cell(1, 3)->Text, QStringLiteral("Vereniging"));
  EXPECT_EQ(Cell(1, 14)->Text, QStringLiteral("Gem"));
  EXPECT_EQ(Cell(1, 15)->Text, QStringLiteral("Tot"));
  EXPECT_EQ(Cell(2, 14)->Text, QStringLiteral("95.5"));
  EXPECT_EQ(Cell(2, 15)->Text, QStringLiteral("570"));
  EXPECT_EQ(Cell(2, 2)->Text, QStringLiteral("Schutter 1"));
  EXPECT_EQ(Cell(4, 2)->Text, QStringLiteral("Schutter 3"));
  // The title row is white, the winner row in the winners font.
  EXPECT_EQ(Cell(1, 2)->Font.Color, 0xFFFFFF);
  EXPECT_EQ(Cell(2, 2)->Font.Color, 0x00FF00);
  EXPECT_EQ(Cell(3, 2)->Font.Color, 0xFFFF00);
  EXPECT_EQ(FBoard.Columns()[2]->Width(), 30);
}

// A period from round 40 on: the rounds numbered below the start close the
// list, and a latest round among them ends the columns there.
TEST_F(LongResultViewerTest, ALatestRoundBelowTheStartEndsTheColumns)
{
  for (int round = 40; round <= 52; ++round)
    FRounds.push_back(round);
  for (int round = 1; round <= 10; ++round)
    FRounds.push_back(round);
  AddClass(10, 1);
  FRows = {{{1, 10}, 2}};
  TLongResultViewer viewer(FBoard);
  Connect(viewer);
  viewer.ComputeLatestRound = [] { return 3; };
  viewer.Start(FView, FSetting);
  FBoard.SetActive(true);
  NextPage();
  EXPECT_EQ(RoundCells(1), QStringList({"-", "-", "-", "-", "50", "51", "52", "1", "2", "3"}));
  EXPECT_EQ(RoundCells(3), QStringList({"-", "-", "-", "-", "t50", "t51", "t52", "t1", "t2", "t3"}));
}

TEST_F(LongResultViewerTest, OneClubShowsTenRoundsAndCalculationTypeOneSwaps)
{
  for (int round = 1; round <= 20; ++round)
    FRounds.push_back(round);
  FOneClub = true;
  AddClass(10, 1);
  FRows = {{{1, 10}, 2}};
  TLongResultViewer viewer(FBoard);
  Connect(viewer);
  viewer.CalculationType = 1;
  viewer.Titles.Average = QStringLiteral("Gem");
  viewer.Titles.Total = QStringLiteral("Tot");
  viewer.Start(FView, FSetting);
  FBoard.SetActive(true);
  NextPage();
  // No totals: 9999, the columns end at the list's last round.
  EXPECT_EQ(viewer.LatestRound(), 9999);
  EXPECT_TRUE(viewer.SingleClub());
  EXPECT_EQ(RoundCells(1), QStringList({"11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}));
  EXPECT_EQ(Cell(1, 3), nullptr);
  EXPECT_EQ(FBoard.Columns()[2]->Width(), 38);
  EXPECT_EQ(FBoard.Columns()[14]->Width(), 6);
  EXPECT_EQ(Cell(1, 14)->Text, QStringLiteral("Tot"));
  EXPECT_EQ(Cell(1, 15)->Text, QStringLiteral("Gem"));
  EXPECT_EQ(Cell(2, 14)->Text, QStringLiteral("570"));
  EXPECT_EQ(Cell(2, 15)->Text, QStringLiteral("95.5"));
}

TEST_F(LongResultViewerTest, APageHoldsTheTitleRowAndOneRowLessOfParticipants)
{
  FRounds = {1, 2};
  AddClass(10, 1);
  FRows = {{{1, 10}, 30}};
  FSetting.SetMaxShooters(25);
  TLongResultViewer viewer(FBoard);
  Connect(viewer);
  viewer.Start(FView, FSetting);
  FBoard.SetActive(true);
  const TPage first = NextPage();
  EXPECT_EQ(first.Rows, 25);
  EXPECT_EQ(Cell(25, 2)->Text, QStringLiteral("Schutter 24"));
  const TPage second = NextPage();
  // Title plus the last six.
  EXPECT_EQ(second.Rows, 7);
  EXPECT_EQ(Cell(2, 2)->Text, QStringLiteral("Schutter 25"));
  EXPECT_EQ(FBuilds, 1);
}

using LatestRoundTest = CompetitionTestDatabase;

// The latest round with a total: a round below the start round closes the
// period and wins; without totals 9999.
TEST_F(LatestRoundTest, RoundsBelowTheStartRoundWin)
{
  const int competition = NewCompetition();
  const int discipline = NewCompetitionDiscipline(competition);
  const int participant = NewParticipant(competition, discipline);
  const int other = NewCompetition();
  const int stranger = NewParticipant(other, NewCompetitionDiscipline(other));
  const auto latest = [this](int competitionID, int startRound)
  {
    TFwTransactionScope scope(ActionConnection());
    const int result = QueryLatestRound(*scope, competitionID, startRound);
    scope.Commit();
    return result;
  };
  EXPECT_EQ(latest(competition, 0), 9999);

  const auto addTotal = [this](int participantID, int round)
  {
    Exec(QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks, Created) VALUES (%1, %2, "
                        "'', '2026-03-01 14:00')")
             .arg(participantID)
             .arg(round));
    Exec(QStringLiteral("INSERT INTO RoundTotals (ParticipantID, TotalNumber, Total, Sortkey, "
                        "ForCalculation) VALUES (%1, %2, 90, '', 1)")
             .arg(participantID)
             .arg(round));
  };
  for (int round = 1; round <= 14; ++round)
    addTotal(participant, round);
  // Another competition's rounds do not count.
  addTotal(stranger, 18);
  EXPECT_EQ(latest(competition, 0), 14);

  Exec(QStringLiteral("DELETE FROM RoundTotals WHERE ParticipantID = %1").arg(participant));
  Exec(QStringLiteral("DELETE FROM Totals WHERE ParticipantID = %1").arg(participant));
  for (int round = 40; round <= 52; ++round)
    addTotal(participant, round);
  EXPECT_EQ(latest(competition, 40), 52);
  for (int round = 1; round <= 3; ++round)
    addTotal(participant, round);
  EXPECT_EQ(latest(competition, 40), 3);
}

} // namespace

} // namespace result_viewer_test
