// The result monitor on a scoreboard, fed with lists of its own: the header
// template, paging through classes, the column set-up of decimal, short and
// two-person team lists, the trend arrow, lane order, the ini values and the
// refusal of a view without a list to show.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "displays/result_monitor.h"
#include "displays/scorebord.h"
#include "model/result_view.h"
#include "model/result_view_bo.h"
#include "scoring/competition_result_list.h"

#include <map>

namespace result_monitor_test
{

namespace
{
// One extra row that the fake builder appends to every personal list after the generated rows,
// with the position, previous position and lane a test chooses.
struct TRowPlan
{
  int Position;
  int PreviousPosition;
  QString Lane;
};

// Fixture with a 1000 × 700 board and a monitor without a builder. Lists come from
// OnBuildPersonalList, which logs each class ID it builds into FBuilt and fills the list from
// FRowsByClass, then FPlans.
class ResultMonitorTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FBoard.Resize(1000, 700);
    FMonitor.OnBuildPersonalList = [this](TMonitorResultList &list, int classID, int)
    {
      FBuilt.push_back(classID);
      list.Clear();
      list.Title = QStringLiteral("Klasse %1").arg(classID);
      list.DisciplineDescription = QStringLiteral("Luchtgeweer");
      // count guards the lookup, so a class not in the map gives 0 rows without inserting a key.
      const int rows = FRowsByClass.count(classID) ? FRowsByClass[classID] : 0;
      for (int n = 0; n < rows; ++n)
      {
        TMonitorResultItem &row = *list.Add();
        // Class 11 gives IDs 11001, 11002 and so on, so rows of different classes used here never
        // share an ID.
        row.ParticipantID = classID * 1000 + n + 1;
        row.Position = n + 1;
        row.PreviousPosition = n + 1;
        row.Name = QStringLiteral("Schutter %1").arg(n + 1);
        row.Lane = QString::number(n + 1);
        // FSeries series of 10 shots: the default 6 gives 60 planned shots, and the decimal test
        // switches to 4 to drop series columns.
        row.PlannedShots = FSeries * 10;
        row.ShotsPerColumn = 10;
        row.Decimal = FDecimal;
        // Each generated row has 100 in its first series, which shows bold only in a list that is
        // not decimal.
        row.Series[1] = QStringLiteral("100");
      }
      for (const TRowPlan &plan : FPlans)
      {
        TMonitorResultItem &row = *list.Add();
        // Plan rows take IDs 9000 + position, apart from the generated ones.
        row.ParticipantID = 9000 + plan.Position;
        row.Position = plan.Position;
        row.PreviousPosition = plan.PreviousPosition;
        row.Lane = plan.Lane;
        row.PlannedShots = 60;
        row.ShotsPerColumn = 10;
      }
    };
  }

  void AddType(int kind) { FView.AddResultViewType()->SetDisciplineTypeID(kind); }
  void AddClass(int classID) { FView.AddResultViewClass()->SetClassID(classID); }

  // Program -1 is passed with the given MaxRows and SortMethod, and the board is activated after
  // the monitor has started.
  void Start(int maxRows = 25, int sortMethod = 0)
  {
    TResultMonitorSettings settings;
    settings.MaxRows = maxRows;
    settings.SortMethod = sortMethod;
    FMonitor.Start(FView, -1, settings);
    FBoard.SetActive(true);
  }

  // The cells of column `col` of the rows after the title row, in row order.
  std::vector<const TScorebordItem *> Cells(int col) const
  {
    // Row 1 is the title row, so Row >= 2 keeps only participant rows.
    std::vector<const TScorebordItem *> cells;
    for (const auto &item : FBoard.Items())
      if (item->Kind == 1 && item->Col == col && item->Row >= 2)
        cells.push_back(item.get());
    return cells;
  }

  int PageRows()
  {
    // Each Layout moves the board to its next page, so consecutive calls walk through the pages
    // and then the classes.
    FBoard.Layout();
    return static_cast<int>(Cells(0).size());
  }

  TScorebord FBoard;
  // nullptr as builder: lists come only from the callbacks set in SetUp and in the tests.
  TResultMonitor FMonitor{FBoard, nullptr};
  TResultView FView;
  std::map<int, int> FRowsByClass;
  std::vector<TRowPlan> FPlans;
  std::vector<int> FBuilt;
  int FSeries = 6;
  bool FDecimal = false;
};
} // namespace

TEST(ResultMonitorHeader, TemplatesAreFilledIn)
{
  struct TCase
  {
    const char *Template;
    int Program;
    const char *Expected;
  } cases[] = {
      {"[D] [C]", -1, "Luchtgeweer Senioren"},
      {"[C] - [C]", -1, "Senioren - Senioren"},
      {"[D] [P]", -1, "Luchtgeweer "},
      {"Programma [P]", 3, "Programma 3"},
  };
  // [D] becomes the discipline and [C] the class, wherever they occur. [P] becomes the program, or
  // nothing for -1, which leaves the trailing space.
  for (const TCase &c : cases)
    EXPECT_EQ(TResultMonitor::FormatHeader(QString::fromLatin1(c.Template), QStringLiteral("Luchtgeweer"),
                                           QStringLiteral("Senioren"), c.Program)
                  .toStdString(),
              c.Expected);
}

// Class 11's 60 rows take pages of 25, 25 and 10, class 22's 3 rows follow, then class 11 is built
// again, so FBuilt holds 11, 22, 11. The 26 board rows are the 25 of MaxRows plus the title.
TEST_F(ResultMonitorTest, ClassesArePagedAndRebuiltInTurn)
{
  AddType(1);
  AddClass(11);
  AddClass(22);
  FRowsByClass = {{11, 60}, {22, 3}};
  Start();
  EXPECT_EQ(FBoard.MaxRows(), 26);
  EXPECT_EQ(FMonitor.HeaderLine, QStringLiteral("Luchtgeweer Klasse 11"));
  EXPECT_EQ(PageRows(), 25);
  EXPECT_EQ(Cells(3).front()->Text, QStringLiteral("Schutter 1"));
  EXPECT_EQ(PageRows(), 25);
  EXPECT_EQ(Cells(3).front()->Text, QStringLiteral("Schutter 26"));
  EXPECT_EQ(PageRows(), 10);
  EXPECT_EQ(FMonitor.HeaderLine, QStringLiteral("Luchtgeweer Klasse 22"));
  EXPECT_EQ(PageRows(), 3);
  EXPECT_EQ(PageRows(), 25);
  EXPECT_EQ(FBuilt, (std::vector<int>{11, 22, 11}));
}

TEST_F(ResultMonitorTest, ViewsWithoutAListAreRefusedAndEmptyClassesEnd)
{
  // CheckView refuses a null view and a view with only type 3, and accepts the view once type 1 is
  // added.
  EXPECT_FALSE(TResultMonitor::CheckView(nullptr).isEmpty());
  AddType(3);
  EXPECT_FALSE(TResultMonitor::CheckView(&FView).isEmpty());
  AddType(1);
  EXPECT_TRUE(TResultMonitor::CheckView(&FView).isEmpty());
  // Every class empty: the search gives up instead of going round.
  AddClass(11);
  AddClass(22);
  Start();
  EXPECT_EQ(PageRows(), 0);
  // Fewer than 50 builds shows that the search through the empty classes stopped.
  EXPECT_LT(FBuilt.size(), 50u);
}

TEST_F(ResultMonitorTest, DecimalListsHideInnerTensAndShortListsWidenTheClub)
{
  // A decimal list turns column 11 off and makes the six series columns 5 to 10 each 5 + 3.5 / 6
  // wide, the 3.5 shared among them.
  AddType(1);
  FRowsByClass = {{-1, 3}};
  FDecimal = true;
  Start();
  const auto &columns = FBoard.Columns();
  EXPECT_FALSE(columns[11]->Enabled());
  for (int n = 5; n <= 10; ++n)
    EXPECT_DOUBLE_EQ(columns[static_cast<size_t>(n)]->Width(), 5 + 3.5 / 6);
  FBoard.Layout();
  // No highlight of a 100 series in a decimal list.
  EXPECT_FALSE(Cells(5).front()->Font.Bold);

  FDecimal = false;
  FSeries = 4;
  // With four series, columns 9 and 10 go and column 4 gets their 2 × 5 on top of its 22. Column
  // 11 returns for the non-decimal list.
  FMonitor.LoadNextClass(0);
  EXPECT_TRUE(columns[11]->Enabled());
  EXPECT_FALSE(columns[9]->Enabled());
  EXPECT_FALSE(columns[10]->Enabled());
  EXPECT_TRUE(columns[8]->Enabled());
  EXPECT_DOUBLE_EQ(columns[4]->Width(), 22 + 2 * 5);
  FBoard.Layout();
  EXPECT_TRUE(Cells(5).front()->Font.Bold);
  // The 100 series is drawn bold in the ini's HighSerieColor.
  EXPECT_EQ(Cells(5).front()->Font.Color, FMonitor.Ini.HighSerieColor);
}

TEST_F(ResultMonitorTest, TrendArrowsAndLaneOrder)
{
  AddType(1);
  FPlans = {{1, 1, QStringLiteral("3")}, {3, 5, QStringLiteral("1")}, {5, 3, QStringLiteral("2")}};
  // Sort method 1 orders by lane, so lanes 1, 2 and 3 carry positions 3, 5 and 1.
  Start(25, 1);
  FBoard.Layout();
  FBoard.Render();
  const auto ranks = Cells(0);
  const auto lanes = Cells(1);
  const auto trends = Cells(12);
  ASSERT_EQ(ranks.size(), 3u);
  EXPECT_EQ(lanes[0]->Text, QStringLiteral("1"));
  EXPECT_EQ(ranks[0]->Text, QStringLiteral("3"));
  EXPECT_EQ(ranks[1]->Text, QStringLiteral("5"));
  EXPECT_EQ(ranks[2]->Text, QStringLiteral("1"));
  // Tag is previous minus current position: 5 − 3 = 2, 3 − 5 = −2 and 1 − 1 = 0.
  EXPECT_EQ(trends[0]->Tag, 2);
  EXPECT_EQ(trends[1]->Tag, -2);
  EXPECT_EQ(trends[2]->Tag, 0);
  // Up is drawn green, down red, into the lower right of the cell.
  const auto arrowColor = [&](const TScorebordItem *cell)
  {
    const QImage &bitmap = FBoard.Bitmap();
    int green = 0;
    int red = 0;
    for (int x = cell->Left(); x < cell->Left() + cell->Width(); ++x)
      for (int y = cell->Top(); y < cell->Top() + cell->Height(); ++y)
      {
        const QColor color = bitmap.pixelColor(x, y);
        green += color.green() > 150 && color.red() < 80 && color.blue() < 80;
        red += color.red() > 150 && color.green() < 80 && color.blue() < 80;
      }
    // More than five clearly green pixels in the cell give 'u', otherwise more than five clearly
    // red pixels give 'd', and anything else gives '-'.
    return green > 5 ? 'u' : red > 5 ? 'd' : '-';
  };
  EXPECT_EQ(arrowColor(trends[0]), 'u');
  EXPECT_EQ(arrowColor(trends[1]), 'd');
  EXPECT_EQ(arrowColor(trends[2]), '-');
}

TEST_F(ResultMonitorTest, TwoPersonTeamsShowBothNames)
{
  // A team list turns column 1 off, makes the name columns 20 and 27.5 wide, and joins the two
  // members' names with "  /  " in column 4.
  AddType(2);
  FMonitor.OnBuildTeamList = [](TMonitorResultTeamList &list, int)
  {
    list.Clear();
    TMonitorResultTeamItem &team = *list.Add();
    team.TeamID = 1;
    team.Position = 1;
    team.TeamName = QStringLiteral("Duo");
    team.MemberCount = 2;
    team.PlannedShots = 120;
    team.SerieSize = 10;
    team.GetMembers().Add()->Name = QStringLiteral("Jansen");
    team.GetMembers().Add()->Name = QStringLiteral("Pietersen");
  };
  Start();
  FBoard.Layout();
  const auto &columns = FBoard.Columns();
  EXPECT_FALSE(columns[1]->Enabled());
  EXPECT_DOUBLE_EQ(columns[3]->Width(), 20);
  EXPECT_DOUBLE_EQ(columns[4]->Width(), 27.5);
  EXPECT_DOUBLE_EQ(columns[4]->Height(), 60);
  ASSERT_EQ(Cells(4).size(), 1u);
  EXPECT_EQ(Cells(4).front()->Text, QStringLiteral("Jansen  /  Pietersen"));
}

TEST_F(ResultMonitorTest, IniValuesApply)
{
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("vinter.ini"));
  QFile file(ini);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Only four keys are written, with CRLF line ends, so NameColor keeps its default 0x00FFFF.
  file.write("[ResultMonitor]\r\nRowDelay=500\r\nBackgroundDelay=4000\r\nBackgroundColor=255\r\nTitleColor="
             "65280\r\n");
  file.close();
  FMonitor.Ini.Read(ini);
  EXPECT_EQ(FMonitor.Ini.NameColor, 0x00FFFF);
  AddType(1);
  FRowsByClass = {{-1, 2}};
  Start();
  // RowDelay and the background's delay and colour go from the ini to the board at Start.
  EXPECT_EQ(FBoard.RowDelay(), 500);
  EXPECT_EQ(FBoard.Background().Delay(), 4000);
  EXPECT_EQ(FBoard.Background().Color(), 255);
  FBoard.Layout();
  for (const auto &item : FBoard.Items())
  {
    // Row 1 is the title row, and each of its cells takes TitleColor from the ini.
    if (item->Kind == 1 && item->Row == 1)
    {
      EXPECT_EQ(item->Font.Color, 65280);
    }
  }
}

} // namespace result_monitor_test
