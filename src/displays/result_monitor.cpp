/*
 * Runs a result monitor on a scoreboard. The constructor installs the board's handlers and sixteen
 * columns, Start resets the cursor indexes and histories, and LoadNextClass steps through the
 * view's types and classes, building a personal or team list and reshaping the columns for it. The
 * board then calls back row by row: RowBegin and RowEnd advance Count through the current list and
 * build the next class after its last row. GetColumnText, CellText and DrawItem supply text and
 * colours for row Count, and AdvancedDrawItem paints the rank trend arrow. ListKind, Count,
 * Decimal, SeriesCount and TeamSize are shared by all of them.
 */
#include "displays/result_monitor.h"

#include "app/ini_file.h"
#include "displays/scorebord.h"
#include "framework/number_format.h"
#include "model/result_view.h"
#include "model/result_view_bo.h"
#include "scoring/competition_result_list.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace
{
const QString KSection = QStringLiteral("ResultMonitor");
// Discipline type IDs of result view types that give a personal or a team list; every other type
// is skipped.
constexpr int KListPersonal = 1;
constexpr int KListTeam = 2;

// A 40 x 40 transparent picture of a filled arrow.
QImage Arrow(bool up, const QColor &color)
{
  // Filled transparent so only the arrow covers the cell beneath it.
  QImage image(40, 40, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  QPolygon polygon;
  // The up arrow has its tip at (20,2), a head across the full width down to y 22 and a shaft from
  // x 13 to 27; the down arrow is the same shape mirrored top to bottom.
  if (up)
    polygon << QPoint(20, 2) << QPoint(38, 22) << QPoint(27, 22) << QPoint(27, 38) << QPoint(13, 38)
            << QPoint(13, 22) << QPoint(2, 22);
  else
    polygon << QPoint(20, 38) << QPoint(38, 18) << QPoint(27, 18) << QPoint(27, 2) << QPoint(13, 2)
            << QPoint(13, 18) << QPoint(2, 18);
  painter.drawPolygon(polygon);
  return image;
}
} // namespace

void TResultMonitorIni::Read(const QString &iniFileName)
{
  // Each key falls back to the current value, so a missing key keeps the default.
  const TIniFile ini(iniFileName);
  RowDelay = ini.ReadInteger(KSection, QStringLiteral("RowDelay"), RowDelay);
  BackgroundDelay = ini.ReadInteger(KSection, QStringLiteral("BackgroundDelay"), BackgroundDelay);
  BackgroundColor = ini.ReadInteger(KSection, QStringLiteral("BackgroundColor"), BackgroundColor);
  TitleColor = ini.ReadInteger(KSection, QStringLiteral("TitleColor"), TitleColor);
  LaneColor = ini.ReadInteger(KSection, QStringLiteral("LaneColor"), LaneColor);
  NameColor = ini.ReadInteger(KSection, QStringLiteral("NameColor"), NameColor);
  SerieColor = ini.ReadInteger(KSection, QStringLiteral("SerieColor"), SerieColor);
  HighSerieColor = ini.ReadInteger(KSection, QStringLiteral("HighSerieColor"), HighSerieColor);
  FinishedTotalColor = ini.ReadInteger(KSection, QStringLiteral("FinishedTotalColor"), FinishedTotalColor);
  RunningTotalColor = ini.ReadInteger(KSection, QStringLiteral("RunningTotalColor"), RunningTotalColor);
  AverageTotalColor = ini.ReadInteger(KSection, QStringLiteral("AverageTotalColor"), AverageTotalColor);
  InnerTensColor = ini.ReadInteger(KSection, QStringLiteral("InnerTensColor"), InnerTensColor);
}

TResultMonitor::TResultMonitor(TScorebord &board, std::unique_ptr<TCompetitionResultList> builder)
    : FBoard(board), FBuilder(std::move(builder)), FUp(Arrow(true, QColor(0, 200, 0))),
      FDown(Arrow(false, QColor(220, 0, 0)))
{
  // The board gets exactly KColumnCount columns, which SetupColumns and CellText address by index
  // 0 to 15.
  FBoard.Columns().clear();
  for (int n = 0; n < KColumnCount; ++n)
  {
    TScorebordColumn &column = FBoard.AddColumn();
    TScorebordFont font = column.Font();
    font.Name = QStringLiteral("Arial");
    column.SetFont(font);
    column.SetHeight(70);
  }
  FBoard.Header().SetHeight(5);
  FBoard.Footer().SetHeight(2);
  // Start replaces this colour with Ini.BackgroundColor.
  FBoard.Background().SetColor(0x600000);
  FBoard.Background().SetPicturePos(ppUpperLeft);
  FBoard.Commercials().clear();
  // HeaderLine is read whenever the board asks, so a new header shows without reinstalling the
  // handler.
  FBoard.Header().OnGetText = [this](TScorebord &, QString &text) { text = HeaderLine; };
  // These handlers capture this; the destructor removes them.
  FBoard.OnRowBegin = [this](TScorebord &, int row, bool &continueRows) { RowBegin(row, continueRows); };
  FBoard.OnRowEnd = [this](TScorebord &, int row, bool &continueRows) { RowEnd(row, continueRows); };
  FBoard.OnGetColumnText = [this](TScorebord &, int col, int row, QString &text) { GetColumnText(col, row, text); };
  FBoard.OnDrawItem = [this](TScorebord &, int col, int row, TScorebordItem &item) { DrawItem(col, row, item); };
  FBoard.OnAdvancedDrawItem = [this](TScorebord &, TScorebordItem &item, QPainter &canvas, bool &)
  { AdvancedDrawItem(item, canvas); };
  SetupColumns();
}

TResultMonitor::~TResultMonitor()
{
  // The board is only referenced and can outlive the monitor, so it is stopped and every handler
  // that captures this is cleared.
  FBoard.SetActive(false);
  FBoard.OnRowBegin = nullptr;
  FBoard.OnRowEnd = nullptr;
  FBoard.OnGetColumnText = nullptr;
  FBoard.OnDrawItem = nullptr;
  FBoard.OnAdvancedDrawItem = nullptr;
  FBoard.Header().OnGetText = nullptr;
}

void TResultMonitor::SetBuilder(std::unique_ptr<TCompetitionResultList> builder)
{
  FBuilder = std::move(builder);
}

QString TResultMonitor::CheckView(const TResultView *view)
{
  if (view == nullptr)
    return QStringLiteral("Kies een uitslagweergave om de monitor te starten.");
  // An empty return means at least one type gives a personal or team list.
  for (int n = 0; n < view->GetResultViewTypeCount(); ++n)
  {
    const int kind = view->GetResultViewType(n)->GetDisciplineTypeID();
    if (kind == KListPersonal || kind == KListTeam)
      return QString();
  }
  return QStringLiteral("De uitslagweergave bevat geen persoonlijke of team uitslag.");
}

QString TResultMonitor::FormatHeader(const QString &header, const QString &discipline, const QString &className,
                                     int programNumber)
{
  QString line = header;
  line.replace(QStringLiteral("[D]"), discipline);
  line.replace(QStringLiteral("[C]"), className);
  // With -1 the "[P]" field becomes empty, while 3 gives "3".
  line.replace(QStringLiteral("[P]"), programNumber == -1 ? QString() : QString::number(programNumber));
  return line;
}

void TResultMonitor::Start(const TResultView &view, int programNumber, const TResultMonitorSettings &settings)
{
  FView = &view;
  FProgramNumber = programNumber;
  FSettings = settings;
  // Sentinels beyond any real count make the first LoadNextClass wrap to type 0, class 0:
  // FClassIndex passes classCount, FTypeIndex grows past typeCount and both reset.
  FTypeIndex = 9999;
  FClassIndex = 99999;
  FPersonal.Clear();
  // Histories are cleared so a new start merges no earlier standings.
  FPersonalHistory.Clear();
  FTeam.Clear();
  FTeamHistory.Clear();
  FBoard.SetRowDelay(Ini.RowDelay);
  FBoard.Background().SetDelay(Ini.BackgroundDelay);
  FBoard.Background().SetColor(Ini.BackgroundColor);
  // One extra row for the title row: MaxRows 25 gives 26, and 0 or less still leaves one data row.
  FBoard.SetMaxRows(std::max(settings.MaxRows, 1) + 1);
  SetupColumns();
  LoadNextClass(0);
}

int TResultMonitor::RowCount() const
{
  // Any other ListKind, including 0 before a list was built, has no rows.
  if (ListKind == KListPersonal)
    return FPersonal.GetCount();
  if (ListKind == KListTeam)
    return FTeam.GetCount();
  return 0;
}

void TResultMonitor::SetupColumns()
{
  auto &columns = FBoard.Columns();
  // Anything but a team list uses the personal layout; a team of two also shows its members' names
  // in column 4.
  const bool personal = ListKind != KListTeam;
  const bool pairs = !personal && TeamSize == 2;
  // Column roles: 0 rank, 1 lane, 2 gap, 3 name or team, 4 club or members, 5 to 10 series 1 to 6,
  // 11 inner tens, 12 trend arrow, 13 total, 14 average or remarks, 15 margin.
  columns[0]->Title = Texts.RankAbbreviation;
  columns[1]->Title = personal ? Texts.LaneAbbreviation : QString();
  columns[2]->Title.clear();
  columns[3]->Title = personal ? Texts.Name : Texts.Team;
  columns[4]->Title = personal ? Texts.Association : QString();
  for (int k = 1; k <= 6; ++k)
    columns[4 + k]->Title = Texts.Series[k];
  columns[11]->Title = Texts.InnerTens;
  columns[12]->Title.clear();
  columns[13]->Title = Texts.Total;
  columns[14]->Title = Texts.AverageAbbreviation;
  columns[15]->Title.clear();

  // Every width that grows below is set again first, so repeated calls do not accumulate.
  columns[0]->SetWidth(3.5);
  columns[1]->SetWidth(3.5);
  columns[2]->SetWidth(1);
  if (personal)
  {
    columns[1]->SetEnabled(true);
    columns[3]->SetWidth(22);
    columns[4]->SetWidth(22);
    columns[4]->SetEnabled(true);
    columns[4]->SetHeight(70);
  }
  else if (pairs)
  {
    columns[1]->SetEnabled(false);
    columns[3]->SetWidth(20);
    columns[4]->SetWidth(27.5);
    columns[4]->SetEnabled(true);
    columns[4]->SetHeight(60);
  }
  else
  {
    columns[1]->SetEnabled(true);
    columns[3]->SetWidth(44);
    columns[4]->SetEnabled(false);
  }
  for (int n = 5; n <= 10; ++n)
    columns[n]->SetWidth(5);
  columns[11]->SetWidth(3.5);
  columns[12]->SetWidth(2);
  columns[13]->SetWidth(6);
  columns[14]->SetWidth(6);
  columns[15]->SetWidth(0.5);
  // A decimal list hides inner tens and spreads its 3.5 over the six series, 5 + 3.5/6 each.
  if (Decimal)
  {
    columns[11]->SetEnabled(false);
    for (int n = 5; n <= 10; ++n)
      columns[n]->SetWidth(columns[n]->Width() + columns[11]->Width() / 6);
  }
  else
    columns[11]->SetEnabled(true);
  for (int n = 5; n <= 10; ++n)
  {
    columns[n]->SetEnabled(true);
    // The design colour, which a decimal list's series keep.
    TScorebordFont font = columns[n]->Font();
    font.Color = Ini.SerieColor;
    columns[n]->SetFont(font);
  }
  // Unused series widths go to the wide text column: with 4 series, columns 9 and 10 are disabled
  // and that column gains 2 x 5.
  if (SeriesCount < 6)
  {
    columns[10]->SetEnabled(false);
    TScorebordColumn &wide = personal || pairs ? *columns[4] : *columns[3];
    wide.SetWidth(wide.Width() + columns[5]->Width() * (6 - SeriesCount));
    for (int k = 5; k >= 1; --k)
      if (SeriesCount < k || (k == 1 && SeriesCount <= 0))
        columns[4 + k]->SetEnabled(false);
  }
  BottomText = QStringLiteral("Corvane sportshooting software");
}

void TResultMonitor::BuildPersonal(int classID)
{
  // The history takes in the list just shown, and the list restarts from the history before being
  // built for classID.
  FPersonalHistory.Merge(FPersonal);
  FPersonal.Assign(FPersonalHistory);
  // A set handler replaces the builder; with neither, the list stays as copied from the history.
  if (OnBuildPersonalList)
    OnBuildPersonalList(FPersonal, classID, FProgramNumber);
  else if (FBuilder)
    FBuilder->BuildMonitorPersonalList(FPersonal, classID, FProgramNumber);
  if (FSettings.SortMethod == 1)
    FPersonal.SortByLane();
  for (int n = 0; n < FPersonal.GetCount(); ++n)
  {
    // Multi-stage rows without series show their first stage totals.
    TMonitorResultItem &row = *FPersonal.GetItem(n);
    // Only multi-stage rows whose series texts are all empty get the totals of their first three
    // stages as series 1 to 3.
    if (row.Stages.GetCount() <= 1)
      continue;
    if (std::all_of(row.Series.begin(), row.Series.end(), [](const QString &text) { return text.isEmpty(); }))
      for (int k = 1; k <= 3 && k <= row.Stages.GetCount(); ++k)
        row.Series[k] = row.Stages.GetItem(k - 1)->StageTotal;
  }
  // These feed SetupColumns, so they are set before it runs; TeamSize 0 rules out the pairs
  // layout.
  Decimal = FPersonal.HasDecimal();
  SeriesCount = FPersonal.GetSeriesColumnCount();
  TeamSize = 0;
  SetupColumns();
  HeaderLine = FormatHeader(FSettings.HeaderText, FPersonal.DisciplineDescription, FPersonal.Title, FProgramNumber);
}

void TResultMonitor::BuildTeam(int classID)
{
  FTeamHistory.Merge(FTeam);
  FTeam.Assign(FTeamHistory);
  if (OnBuildTeamList)
    OnBuildTeamList(FTeam, classID);
  else if (FBuilder)
    FBuilder->BuildMonitorTeamList(FTeam, classID);
  if (FSettings.SortMethod == 1)
    FTeam.SortByLane();
  Decimal = FTeam.HasDecimal();
  SeriesCount = FTeam.GetSeriesColumnCount();
  // A maximum of 2 members gives the pairs layout.
  TeamSize = FTeam.GetMaxMemberCount();
  SetupColumns();
  // Team headers pass -1, so "[P]" stays empty.
  HeaderLine = FormatHeader(FSettings.HeaderText, FTeam.DisciplineDescription, FTeam.Title, -1);
}

void TResultMonitor::LoadNextClass(int tries)
{
  if (FView == nullptr)
    return;
  const int typeCount = FView->GetResultViewTypeCount();
  const int classCount = FView->GetResultViewClassCount();
  // Every pass over the view visits each type with each class once; a pass
  // without a single row to show ends the search instead of going round.
  int steps = (typeCount + 1) * (classCount + 1) * (classCount + 2);
  // With 2 types and 3 classes the loop runs at most 3 x 4 x 5 = 60 steps, each building at most
  // one class.
  while (steps-- > 0)
  {
    // The row cursor restarts for every list tried.
    Count = 0;
    int classID = -1;
    // Past the last class the next type starts; past the last type the view starts over.
    if (FClassIndex >= classCount)
    {
      ++FTypeIndex;
      FClassIndex = 0;
    }
    if (FTypeIndex >= typeCount)
    {
      FTypeIndex = 0;
      FClassIndex = 0;
    }
    // With no types, ListKind keeps its last value.
    if (FTypeIndex < typeCount)
      ListKind = FView->GetResultViewType(FTypeIndex)->GetDisciplineTypeID();
    if (FClassIndex < classCount)
    {
      classID = FView->GetResultViewClass(FClassIndex)->GetClassID();
      ++FClassIndex;
    }
    if (ListKind == KListPersonal || ListKind == KListTeam)
    {
      if (ListKind == KListPersonal)
        BuildPersonal(classID);
      else
        BuildTeam(classID);
      // Empty lists are passed over while tries is below classCount; with 3 classes, the fourth
      // empty build is kept and shown.
      if (RowCount() == 0 && tries < classCount)
      {
        ++tries;
        continue;
      }
      return;
    }
  }
}

void TResultMonitor::RowBegin(int row, bool &continueRows)
{
  // Rows before 2 are never stopped here; a data row starts only while Count points into the list.
  if (row >= 2 && Count >= RowCount())
    continueRows = false;
}

void TResultMonitor::RowEnd(int row, bool &continueRows)
{
  if (row < 2)
    return;
  // A 3-row list gives Count 1, 2 and 3 after rows 2, 3 and 4; the third ends the page and loads
  // the next class.
  ++Count;
  if (Count >= RowCount())
  {
    continueRows = false;
    LoadNextClass(0);
  }
}

void TResultMonitor::GetColumnText(int col, int row, QString &text)
{
  if (row == 1)
  {
    const auto &columns = FBoard.Columns();
    // The inner tens title is blanked for decimal lists.
    text = col == 11 && Decimal ? QString() : columns[static_cast<size_t>(col)]->Title;
    return;
  }
  try
  {
    // An exception from the list becomes the cell text "Error" instead of leaving the board's
    // callback.
    text = CellText(col);
  }
  catch (const std::exception &)
  {
    text = QStringLiteral("Error");
  }
}

QString TResultMonitor::CellText(int col) const
{
  if (ListKind == KListPersonal)
  {
    // Cells always describe the row at Count, the one being laid out.
    const TMonitorResultItem &r = *FPersonal.GetItem(Count);
    switch (col)
    {
    case 0:
      // A shoot-off mark puts the rank in brackets: 5 becomes "(5)".
      return r.ShootOffMark ? QStringLiteral("(%1)").arg(r.Position) : QString::number(r.Position);
    case 1:
      return r.Lane;
    case 3:
      return r.Name;
    case 4:
      return r.ClubName;
    case 11:
      return Decimal ? QString() : r.InnerTens;
    case 13:
      return r.SumText;
    case 14:
      // Completed rows show their remarks, running ones the projected total.
      return r.Completed ? r.Remarks : r.ProjectedTotal;
    default:
      if (col >= 5 && col <= 10)
        return QStringLiteral(" ") + r.GetSerie(col - 4);
      return QString();
    }
  }
  const TMonitorResultTeamItem &t = *FTeam.GetItem(Count);
  switch (col)
  {
  case 0:
    return QString::number(t.Position);
  case 1:
    return t.Lane;
  case 3:
    return t.TeamName;
  case 4:
  {
    const TMonitorResultTeamParticipantList *members = t.FindMembers();
    // Only pairs show member names, and only the first two are joined.
    if (TeamSize != 2 || members == nullptr)
      return QString();
    QStringList names;
    for (int n = 0; n < std::min(2, members->GetCount()); ++n)
      names << members->GetItem(n)->Name;
    return names.join(QStringLiteral("  /  "));
  }
  case 11:
    return Decimal ? QString() : t.InnerTens;
  case 13:
    return t.SumText;
  case 14:
    return t.Completed ? t.Remarks : t.ProjectedTotal;
  default:
    if (col >= 5 && col <= 10)
      return QStringLiteral(" ") + t.GetSerie(col - 4);
    return QString();
  }
}

void TResultMonitor::DrawItem(int col, int row, TScorebordItem &item)
{
  if (row == 1)
  {
    item.Font.Color = Ini.TitleColor;
    item.Font.Bold = false;
    item.Font.Italic = false;
    // Titles are drawn smaller: height 22 becomes Trunc(20.0) = 20.
    item.Font.Height = static_cast<int>(Trunc(item.Font.Height / 1.1));
    return;
  }
  // Nothing to colour past the end of the list.
  if (Count >= RowCount())
    return;
  const bool personal = ListKind == KListPersonal;
  const TMonitorResultItem *r = personal ? FPersonal.GetItem(Count) : nullptr;
  const TMonitorResultTeamItem *t = personal ? nullptr : FTeam.GetItem(Count);
  // Only personal rows carry a shoot-off mark, which colours rank, names and total in the series
  // colour.
  const bool tieMarked = personal && r->ShootOffMark;
  switch (col)
  {
  case 0:
  case 3:
  case 4:
    item.Font.Color = tieMarked ? Ini.SerieColor : Ini.NameColor;
    break;
  case 1:
    item.Font.Color = Ini.LaneColor;
    break;
  case 11:
    item.Font.Color = Ini.InnerTensColor;
    break;
  case 12:
    // Tag holds the rank change: previously 5 and now 3 gives 2 and an up arrow, a drop gives a
    // negative Tag and a down arrow, and 0 draws nothing.
    item.Tag = personal ? r->PreviousPosition - r->Position : t->PreviousPosition - t->Position;
    break;
  case 13:
    if (tieMarked)
      item.Font.Color = Ini.SerieColor;
    else
      item.Font.Color =
          (personal ? r->Completed : t->Completed) ? Ini.FinishedTotalColor : Ini.RunningTotalColor;
    break;
  case 14:
    item.Font.Color = Ini.AverageTotalColor;
    break;
  default:
    if (col >= 5 && col <= 10 && !Decimal)
    {
      // A whole-number series of 100 is shown bold in the highlight colour.
      if (item.Text.trimmed() == QStringLiteral("100"))
      {
        item.Font.Color = Ini.HighSerieColor;
        item.Font.Bold = true;
      }
      else
        item.Font.Color = Ini.SerieColor;
    }
    break;
  }
}

void TResultMonitor::AdvancedDrawItem(TScorebordItem &item, QPainter &canvas)
{
  // Only data cells of column 12 with a rank change get an arrow.
  if (item.Kind != 1 || item.Col != 12 || item.Row < 2 || item.Tag == 0)
    return;
  // The side is three quarters of the cell height but no more than its width (height 40 and width
  // 20 give 20), and the square sits in the bottom right corner.
  const int c = std::min(item.Height() * 3 / 4, item.Width());
  const QRect square(item.Left() + item.Width() - c, item.Top() + item.Height() - c, c, c);
  // Any Tag below 1 is a drop and gets the red down arrow.
  canvas.drawImage(square, item.Tag < 1 ? FDown : FUp);
}
