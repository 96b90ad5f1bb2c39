/*
 * Drives a league duel display in two ways: as the handlers of a TScorebord table, and as a
 * shot-view bitmap it draws itself. The constructor lays out the board's columns and bands and
 * installs lambdas that call back into this object, which the destructor removes again. Load reads
 * the output settings and the league data, and ApplyToBoard fits the board's colours, pages and
 * columns to them. Refresh also redraws the shot view and hands it to the background or to the
 * commercial, depending on the display type. While the table runs, RowBegin and RowEnd walk Count
 * through Data.Items, which CellText and DrawItem read. At the end of the list Count is reset and
 * OnReload is called.
 */
#include "displays/liga_monitor.h"

#include "displays/cell_font.h"
#include "displays/lane_monitor.h"
#include "displays/scorebord.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "model/colors.h"
#include "model/discipline_bo.h"
#include "model/output_settings.h"
#include "model/target.h"
#include "scoring/draw_target.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

using LigaMonitor::TLigaParticipantResults;
using LigaMonitor::TMonitorResultItem;

namespace
{
constexpr int KBlackColor = 0x000000;
constexpr int KSilverColor = 0xC0C0C0;
constexpr int KBlueColor = 0xFF0000;
const QString KFooterText = QStringLiteral("Corvane sportshooting software");

struct TColumnDesign
{
  double Width;
  TAlignment Alignment;
};

// Width share and alignment of each board column in order: rank, lane, an untitled empty column,
// name, series 1 to 6, total, average, shoot-off and match points.
constexpr TColumnDesign KColumns[TLigaMonitor::KColumnCount] = {
    {4, taRightJustify}, {4, taRightJustify}, {1, taLeftJustify},  {27, taLeftJustify}, {6, taRightJustify},
    {6, taRightJustify}, {6, taRightJustify}, {6, taRightJustify}, {6, taRightJustify}, {6, taRightJustify},
    {9, taRightJustify}, {8, taRightJustify}, {7, taRightJustify}, {4, taRightJustify}};

int TruncInt(double value)
{
  return static_cast<int>(Trunc(value));
}

QColor Qc(int color)
{
  return ColorToQColor(color);
}

// drawText takes a baseline, so adding the font's ascent makes y the top edge of the text.
void TextOut(QPainter &painter, int x, int y, const QString &text)
{
  painter.drawText(x, y + QFontMetrics(painter.font()).ascent(), text);
}

int TextWidth(const QPainter &painter, const QString &text)
{
  return QFontMetrics(painter.font()).horizontalAdvance(text);
}

int TextHeight(const QPainter &painter)
{
  return QFontMetrics(painter.font()).height();
}

// Heights below 1, such as those from tiny areas, become 1.
void SetArial(QPainter &painter, int height, bool bold = false)
{
  painter.setFont(FontForCellHeight(QStringLiteral("Arial"), std::max(height, 1), bold));
}

// Shadow in one colour at (x + 1, y + 1), then the text.
void ShadowedText(QPainter &painter, int x, int y, const QString &text, int shadow, int color)
{
  painter.setPen(Qc(shadow));
  TextOut(painter, x + 1, y + 1, text);
  painter.setPen(Qc(color));
  TextOut(painter, x, y, text);
}

// The silver shadow of the results texts: right, below and right below.
void SilverText(QPainter &painter, int x, int y, const QString &text, int color)
{
  painter.setPen(Qc(KSilverColor));
  TextOut(painter, x + 1, y, text);
  TextOut(painter, x, y + 1, text);
  TextOut(painter, x + 1, y + 1, text);
  painter.setPen(Qc(color));
  TextOut(painter, x, y, text);
}

// Integer value, a point and the tenth; for example 10 and 4 give "10.4".
QString ShotText(const TShotItem &shot)
{
  return QString::number(shot.GetIntegerValue()) + QLatin1Char('.') + QString::number(shot.GetTenth());
}

// 10.9 is drawn bold and in blue by the results.
bool IsTopShot(const TShotItem &shot)
{
  return shot.GetIntegerValue() == 10 && shot.GetTenth() == 9;
}

// The first shot of the last started series of ten of a list whose count
// includes the unused entry 0.
int LastSeriesStart(int count)
{
  // Example: count 26 holds shots 1 to 25, so (24 / 10) * 10 + 1 = 21. Count 11 gives 1 and count
  // 12 gives 11.
  return ((count - 2) / 10) * 10 + 1;
}
} // namespace

TLigaMonitor::TLigaMonitor(TScorebord &board)
    : FBoard(board), FOutputSettings(std::make_unique<TOutputSettings>())
{
  // Starting from an empty list makes the column indexes used everywhere match the order of
  // KColumns.
  FBoard.Columns().clear();
  for (const TColumnDesign &design : KColumns)
  {
    TScorebordColumn &column = FBoard.AddColumn();
    TScorebordFont font = column.Font();
    font.Name = QStringLiteral("Arial");
    column.SetFont(font);
    column.SetHeight(100);
    column.SetWidth(design.Width);
    column.SetAlignment(design.Alignment);
  }
  // The lane column is built but stays hidden.
  FBoard.Columns()[1]->SetEnabled(false);
  FBoard.Header().SetHeight(12);
  FBoard.Footer().SetHeight(1);
  for (TScorebordBand *band : {&FBoard.Header(), &FBoard.Footer()})
  {
    TScorebordFont font = band->Font();
    font.Name = QStringLiteral("Arial");
    font.Color = KSilverColor;
    band->SetFont(font);
    band->SetFontHeight(75);
  }
  FBoard.SetMaxRows(16);
  FBoard.SetDisplayMode(dmCommercial);
  FBoard.Background().SetColor(0x600000);
  FBoard.Background().SetDelay(2000);
  FBoard.Background().SetPicturePos(ppUpperLeft);
  FBoard.Commercials().clear();
  TScorebordBackground &commercial = FBoard.AddCommercial();
  commercial.SetDelay(12000);
  commercial.SetPicturePos(ppUpperLeft);
  FBoard.SetRowDelay(200);
  Logo = LaneMonitor::DefaultLogo();

  FBoard.Header().OnGetText = [](TScorebord &, QString &text) { text.clear(); };
  // The board's row cycle is tied to Count through these two handlers.
  FBoard.OnRowBegin = [this](TScorebord &, int row, bool &continueRows) { RowBegin(row, continueRows); };
  FBoard.OnRowEnd = [this](TScorebord &, int row, bool &continueRows) { RowEnd(row, continueRows); };
  FBoard.OnGetColumnText = [this](TScorebord &, int col, int row, QString &text)
  {
    if (row == 1)
    {
      text = FBoard.Columns()[static_cast<size_t>(col)]->Title;
      // Series titles beyond MaxSeries are blanked. Column 4 is series 1, so with MaxSeries 4
      // columns 8 and 9 lose their titles.
      if (col >= 4 && col <= 9 && Data.MaxSeries <= col - 4)
        text.clear();
      return;
    }
    try
    {
      // After the title, rows come in threes: rows 2 and 3 carry a pairing's two shooters, and row
      // 4 (row - 1 divisible by 3) is the gap and stays empty.
      text = (row - 1) % 3 != 0 ? CellText(col) : QString();
    }
    catch (const std::exception &)
    {
      // A failing lookup shows "Error" in the cell instead of leaving the handler with an
      // exception.
      text = QStringLiteral("Error");
    }
  };
  FBoard.OnDrawItem = [this](TScorebord &, int col, int row, TScorebordItem &item) { DrawItem(col, row, item); };
  FBoard.OnAdvancedDrawItem = [this](TScorebord &, TScorebordItem &item, QPainter &canvas, bool &defaultDrawing)
  {
    // Only in display types 2 and 3, where the table runs, are items of Kind 0 replaced by the
    // team score.
    if (item.Kind != 0 || (Data.DisplayType != 2 && Data.DisplayType != 3))
      return;
    defaultDrawing = false;
    DrawTeamScore(canvas, QRect(item.Left(), item.Top(), item.Width(), item.Height()), false);
  };
  SetColumnTitles();
}

TLigaMonitor::~TLigaMonitor()
{
  // The handlers capture this while the board is only referenced, so they are removed before the
  // monitor goes away.
  FBoard.SetActive(false);
  FBoard.OnRowBegin = nullptr;
  FBoard.OnRowEnd = nullptr;
  FBoard.OnGetColumnText = nullptr;
  FBoard.OnDrawItem = nullptr;
  FBoard.OnAdvancedDrawItem = nullptr;
  FBoard.Header().OnGetText = nullptr;
}

// Columns 2 and 13 keep their titles. Series[0] is never used, because series k goes to column 3 +
// k.
void TLigaMonitor::SetColumnTitles()
{
  auto &columns = FBoard.Columns();
  columns[0]->Title = Texts.RankAbbreviation;
  columns[1]->Title = Texts.LaneAbbreviation;
  columns[3]->Title = Texts.Name;
  for (int k = 1; k <= 6; ++k)
    columns[static_cast<size_t>(3 + k)]->Title = Texts.Series[static_cast<size_t>(k)];
  columns[10]->Title = Texts.Total;
  columns[11]->Title = Texts.AverageAbbreviation;
  columns[12]->Title = Texts.ShootOffAbbreviation;
}

int TLigaMonitor::RefreshTimerState() const
{
  // 1 lets the refresh timer run for the types with a shot view (1, 3, 4 and 5). 0 stops it for
  // the plain table, and -1 leaves it as it is.
  switch (Data.DisplayType)
  {
  case 1:
  case 3:
  case 4:
  case 5:
    return 1;
  case 2:
    return 0;
  default:
    return -1;
  }
}

void TLigaMonitor::Load(TFwCustomSQLTransaction &transaction)
{
  FOutputSettings->SetCompetitionID(Data.CompetitionID);
  transaction.Load(*FOutputSettings);
  // ApplyToBoard reads Data, so it must run after LoadLigaData.
  Data.LoadLigaData(transaction);
  ApplyToBoard();
}

void TLigaMonitor::ApplyToBoard()
{
  FBoard.Background().SetColor(Data.ColorBackground);
  TScorebordBackground &commercial = *FBoard.Commercials().front();
  // The commercial carries the shot view in type 3 and alternates with the table for 15 s. In
  // other types its delay is 0, which disables it.
  commercial.SetDelay(Data.DisplayType == 3 ? 15000 : 0);
  commercial.Enabled = commercial.Delay() != 0;
  FBoard.Background().SetDelay(1500);
  // One title row plus three rows per pairing, at least 16: 4 pairings give 13, raised to 16, and
  // 6 give 19. Above 7 pairings the table is capped at 16 rows, and each page stays 5 s instead of
  // 1.5 s.
  FBoard.SetMaxRows(std::max(3 * Data.ParticipantNumber + 1, 16));
  if (Data.ParticipantNumber > 7)
  {
    FBoard.SetMaxRows(16);
    FBoard.Background().SetDelay(5000);
  }
  auto &columns = FBoard.Columns();
  for (int k = 1; k <= 6; ++k)
    columns[static_cast<size_t>(3 + k)]->SetEnabled(Data.MaxSeries >= k);
  // Without series 5 and 6, the freed width goes to the name, series 1 to 4, total and average
  // columns.
  const bool six = columns[8]->Enabled() && columns[9]->Enabled();
  columns[3]->SetWidth(six ? 27 : 33);
  for (int n = 4; n <= 7; ++n)
    columns[static_cast<size_t>(n)]->SetWidth(six ? 6 : 7);
  columns[10]->SetWidth(six ? 9 : 10);
  columns[11]->SetWidth(six ? 8 : 9);
  // On a portrait screen the column height is scaled by width over height in percent; for example
  // 1080 x 1920 gives trunc(108000 / 1920) = 56. A zero width gives 0, which the later max raises
  // to 0.1.
  const double height = FBoard.Width() >= FBoard.Height()
                            ? 100.0
                            : Trunc(static_cast<double>(FBoard.Width()) * 100 / std::max(FBoard.Height(), 1));
  for (auto &column : columns)
    column->SetHeight(std::max(height, 0.1));
}

void TLigaMonitor::Refresh(TFwCustomSQLTransaction &transaction)
{
  Load(transaction);
  // The shot view is drawn at the board's size. Types 1, 4 and 5 show it as the background, type 3
  // as the commercial between table pages, and type 2 removes any earlier picture.
  DrawShotView(FBoard.Width(), FBoard.Height());
  switch (Data.DisplayType)
  {
  case 1:
  case 4:
  case 5:
    FBoard.Background().Picture = FShotView;
    break;
  case 2:
    FBoard.Background().Picture = QImage();
    break;
  case 3:
    FBoard.Commercials().front()->Picture = FShotView;
    break;
  default:
    break;
  }
}

void TLigaMonitor::RowBegin(int row, bool &continueRows)
{
  // Outside types 2 and 3 no rows are shown. Inside them, rows after the title stop once Count has
  // reached the item count.
  if ((Data.DisplayType != 2 && Data.DisplayType != 3) || (row > 1 && Count >= Data.Items.GetCount()))
    continueRows = false;
}

void TLigaMonitor::RowEnd(int row, bool &continueRows)
{
  if (row < 2)
    return;
  // Each row after the title, gap rows included, advances Count by one.
  ++Count;
  if (Count >= Data.Items.GetCount())
  {
    // At the end of the list the page ends, the walk starts again at item 0, and the window is
    // asked for fresh data.
    continueRows = false;
    Count = 0;
    if (OnReload)
      OnReload();
  }
}

QString TLigaMonitor::CellText(int col) const
{
  // The item at Count is read, so this relies on RowBegin stopping rows past the end of the list.
  const TMonitorResultItem &item = Data.Items.GetItem(Count);
  switch (col)
  {
  case 0:
    return QString::number(item.Position);
  case 3:
    return item.FullName;
  case 10:
    return QString::number(item.Total);
  case 11:
    // The average column shows the projected final total; for example 60 shots at 9.85 give 591.
    return QString::number(Round(item.PersonalShots * item.Average));
  case 12:
    // ShootOff is held in tenths, so 104 shows as 10.4. A negative value leaves the cell empty.
    return item.ShootOff >= 0 ? FormatFloat(QStringLiteral("#0.0"), item.ShootOff / 10.0) : QString();
  case 13:
    return item.MatchPoints > 0 ? QString::number(item.MatchPoints) : QString();
  default:
    // A series cell fills only once its series has started: column 4 needs ShotsDone > 0 and
    // column 5 needs ShotsDone > 10. So 15 shots fill columns 4 and 5, and col - 3 maps column 4
    // to Series[1].
    if (col >= 4 && col <= 9 && item.ShotsDone > 10 * (col - 4))
      return QString::number(item.Series[static_cast<size_t>(col - 3)]);
    return QString();
  }
}

void TLigaMonitor::DrawItem(int col, int row, TScorebordItem &item)
{
  // Every cell's font shrinks by 1.2, and the title row's by a further 1.3.
  item.Font.Height = TruncInt(item.Font.Height / 1.2);
  if (row == 1)
  {
    item.Font.Color = Data.ColorHighlight;
    item.Font.Bold = false;
    item.Font.Italic = false;
    item.Font.Height = TruncInt(item.Font.Height / 1.3);
    return;
  }
  // Row 2 (row % 3 == 2) takes team 1's colour and row 3 team 2's. The gap row (row % 3 == 1) is
  // drawn at half height, while shooter rows grow by a quarter.
  item.Font.Color = row % 3 != 0 ? Data.ColorTeam1 : Data.ColorTeam2;
  if (row % 3 == 1)
    item.SetHeight(item.Height() / 2);
  else
    item.SetHeight(TruncInt(item.Height() * 1.25));
  // Past the last item there is no shooter whose values could style the cell.
  if (Count >= Data.Items.GetCount())
    return;
  // A full series of 100 is shown bold in the highlight colour.
  if (col >= 4 && col <= 9 && item.Text == QStringLiteral("100"))
  {
    item.Font.Bold = true;
    item.Font.Color = Data.ColorHighlight;
  }
  else if (col == 11)
    item.Font.Color = Data.ColorAverage;
  else if (col == 13)
  {
    // Match points are bold once the shooter's match is finished, and otherwise shown in the
    // average colour.
    if (Data.Items.GetItem(Count).Finished)
      item.Font.Bold = true;
    else
      item.Font.Color = Data.ColorAverage;
  }
}

void TLigaMonitor::DrawTeamScore(QPainter &painter, const QRect &area, bool view)
{
  // In the shot view, each line takes a tenth of the height divided by 2.2; for example a
  // 1080-pixel view gives trunc(108 / 2.2) = 49. On the board, each line takes half the item
  // height.
  const int fontHeight = view ? TruncInt((area.height() / 10) / 2.2) : area.height() / 2;
  QFont font = FontForCellHeight(view ? QStringLiteral("Arial") : FBoard.Header().Font().Name, std::max(fontHeight, 1));
  painter.setFont(font);
  painter.setBrush(Qt::NoBrush);
  // Three aligned columns start 1/20 of the width in: the wider team name, then the decided points
  // right-aligned one "8888" width after it, then the running points one more such width further.
  const int x0 = area.left() + area.width() / 20;
  const int nw = std::max(TextWidth(painter, Data.TeamDescription1), TextWidth(painter, Data.TeamDescription2));
  const int dw = TextWidth(painter, QStringLiteral("8888"));
  const int shadow = view ? LaneMonitor::MixColors(Data.ColorHighlight, Data.ColorBackground) : KBlackColor;
  const auto line = [&](int y, const QString &name, int points, int running, int color)
  {
    ShadowedText(painter, x0, y, name, shadow, color);
    const QString decided = QString::number(points);
    ShadowedText(painter, x0 + nw + dw - TextWidth(painter, decided), y, decided, shadow, color);
    const QString open = QString::number(running);
    ShadowedText(painter, x0 + nw + 2 * dw - TextWidth(painter, open), y, open, shadow, Data.ColorAverage);
  };
  const LigaMonitor::TTeamPoints &points = Data.TeamPoints;
  line(area.top(), Data.TeamDescription1, points.Team1Points, points.Team1RunningPoints, Data.ColorTeam1);
  line(area.top() + TruncInt(fontHeight * (view ? 1.1 : 1.25)), Data.TeamDescription2, points.Team2Points,
       points.Team2RunningPoints, Data.ColorTeam2);
}

void TLigaMonitor::DrawShotView(int width, int height)
{
  // A zero size is raised to 1 x 1 so the image and the painter have pixels to work on.
  FShotView = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  FShotView.fill(Qc(Data.ColorBackground));
  QPainter painter(&FShotView);
  const int w = FShotView.width();
  const int h = FShotView.height();
  DrawTeamScore(painter, QRect(0, 0, w, h), true);
  QString title;
  // Type 2 gets no title.
  if (Data.DisplayType == 1)
    title = Texts.Sighters;
  else if (Data.DisplayType == 3 || Data.DisplayType == 4)
    title = Texts.Match;
  else if (Data.DisplayType == 5)
    title = Texts.ShootOff;
  if (!title.isEmpty())
  {
    const int fontHeight = TruncInt((h / 10) / 2.2);
    // The title ends w/50 + w/8 from the right edge. Its width is measured with the font
    // DrawTeamScore left on the painter, whose height comes from the same h/10/2.2 formula.
    const int x = w - (TextWidth(painter, title) + w / 50 + w / 8);
    const int y = TruncInt(fontHeight * 0.75);
    painter.setPen(Qc(Data.ColorAverage));
    TextOut(painter, x, y + 1, title);
    TextOut(painter, x + 1, y, title);
    TextOut(painter, x + 1, y + 1, title);
    painter.setPen(Qc(Data.ColorHighlight));
    TextOut(painter, x, y, title);
  }
  // Footer as on the lane monitor.
  const int f = h / 25;
  painter.fillRect(QRect(QPoint(0, h - f), QPoint(w - 1, h - 1)), Qt::white);
  int logoWidth = 0;
  if (!Logo.isNull() && Logo.height() > 0 && f > 0)
  {
    // The logo keeps its aspect at the footer height; for example a 200 x 50 logo in a 40-pixel
    // footer is 160 wide. The footer text starts 1.2 logo widths in.
    logoWidth = TruncInt(static_cast<double>(f) / Logo.height() * Logo.width());
    painter.drawImage(QRect(0, h - f, logoWidth, f), Logo);
  }
  SetArial(painter, TruncInt(f * 0.8));
  painter.setPen(Qc(KBlackColor));
  TextOut(painter, TruncInt(logoWidth * 1.2), h - TruncInt(f * 0.9), KFooterText);
  // There are two boxes per pairing, at positions 1 to 2 x ParticipantNumber.
  for (int p = 1; p <= 2 * Data.ParticipantNumber; ++p)
    DrawBox(painter, p);
}

void TLigaMonitor::DrawBox(QPainter &painter, int p)
{
  const TMonitorResultItem *item = Data.Items.FindByPosition(p);
  // Positions without an item or a participant are skipped, and zero pairings would divide by zero
  // in cw.
  if (item == nullptr || item->ParticipantID <= 0 || Data.ParticipantNumber <= 0)
    return;
  const int W = FShotView.width();
  const int H = FShotView.height();
  // A tenth of the height at the top is kept for the team score and a 25th at the bottom for the
  // footer. The rest holds two rows of boxes with one column per pairing: odd positions go on top
  // and even ones below, so position 3 is column 1 top and position 4 is column 1 bottom.
  const int t = H / 10;
  const int ch = (H - t - H / 25) / 2;
  const int cw = W / Data.ParticipantNumber;
  const int left = cw * ((p - 1) / 2);
  const int top = t + ch * ((p - 1) % 2);
  // Each box is 2 pixels smaller than its cell, which leaves a gap between boxes.
  const int w = cw - 2;
  const int h = ch - 2;
  if (w <= 0 || h <= 0)
    return;
  const QRect box(left, top, w, h);
  const int nb = h / 10;
  // The target square is the box width, but at most 0.64 of the height. For example a 300 x 400
  // box gives 256, centred 22 pixels in.
  const int s = w <= h * 0.64 ? w : TruncInt(h * 0.64);
  const QRect square((w - s) / 2 + left, top + nb, s, s);
  const QRect results(QPoint(left, square.bottom() + 1), QPoint(left + w, top + h));
  // The frame uses the team colour (odd positions team 1) once the shooter has a match point, and
  // the average colour otherwise.
  const int c = item->MatchPoints >= 1 ? (p % 2 == 1 ? Data.ColorTeam1 : Data.ColorTeam2) : Data.ColorAverage;
  const TLigaParticipantResults *res = nullptr;
  {
    // Only entries already made by the load; no new ones while drawing.
    auto &all = Data.Results();
    res = &all.Find(item->ParticipantID);
  }

  painter.fillRect(box, Qt::white);
  // Name band.
  const int border = std::max(s / 60, 1);
  const QRect band(left, top, w, nb);
  painter.save();
  // Clipping cuts long names at the band's edge.
  painter.setClipRect(band);
  painter.fillRect(band, Qc(c));
  painter.fillRect(band.adjusted(border, border, -border, -border), Qc(LaneMonitor::MixColors(c, Data.ColorBackground)));
  SetArial(painter, TruncInt(nb * 0.7));
  painter.setPen(Qc(Data.ColorHighlight));
  TextOut(painter, left + border + 2, top + (nb - TextHeight(painter)) / 2, item->FullName);
  painter.restore();

  // Target.
  const TDiscipline *discipline = res->Discipline;
  const TTarget *target = res->Target;
  // Type 2 shows no targets, and a shooter without a discipline or target gets none either.
  if (discipline != nullptr && target != nullptr && Data.DisplayType != 2 && s > 0)
  {
    painter.save();
    painter.setClipRect(square);
    TDrawTarget drawer(const_cast<TTarget *>(target), &painter);
    drawer.SetShotStyle(3);
    drawer.ShotDiameter = discipline->GetCaliberInMM();
    drawer.Rect = TDrawRect{square.left(), square.top(), square.left() + s, square.top() + s};
    const int maxScore = discipline->GetMaxScore();
    const auto highlight = [&](const TShotItem &shot)
    {
      int color = FOutputSettings->GetShotColorNormal();
      if (shot.GetIntegerValue() == maxScore)
        color = FOutputSettings->GetShotColorMax();
      else if (shot.GetIntegerValue() == maxScore - 1)
        color = FOutputSettings->GetShotColorBeforeMax();
      drawer.HighlightColor = Qc(color);
    };
    if (Data.DisplayType == 5)
    {
      const TShotItem &shot = *item->ShootOffShot;
      // The target zooms to two rings below the shoot-off shot, and never below -1, the whole
      // target.
      drawer.ZoomRing = std::max(shot.GetIntegerValue() - 2, -1);
      drawer.DrawTarget();
      drawer.SetShotStyle(0);
      highlight(shot);
      if (item->ShootOff >= 0 && !shot.NoPosition)
        drawer.DrawShot(true, shot.XOffset, shot.YOffset);
    }
    else if (Data.DisplayType == 1 || Data.DisplayType == 3 || Data.DisplayType == 4)
    {
      // Entry 0 of a shot list is unused, so the shots run from 1 to count - 1.
      const TShotList &shots = Data.DisplayType == 1 ? res->Result->SighterShots : res->Result->Shots;
      const int count = shots.GetCount();
      const int last = count - 1;
      // Only the last started series is drawn; for example 25 shots give 21 to 25. Once all match
      // shots are done, every shot is drawn from 1. Sighters always show only their last series.
      int first = LastSeriesStart(count);
      if (Data.DisplayType != 1 && item->ShotsDone >= item->PersonalShots)
        first = 1;
      first = std::max(first, 1);
      int low = 9999;
      for (int i = first; i <= last; ++i)
        low = std::min(low, shots.GetIntegerValue(i));
      // The zoom is the lowest drawn value minus two, so a lowest value of 8 gives ring 6. With no
      // shot in the range it is maxScore - 4.
      drawer.ZoomRing = std::max(low == 9999 ? maxScore - 4 : low - 2, -1);
      drawer.DrawTarget();
      if (last >= 1)
      {
        if (OnTargetShots)
          OnTargetShots(p, first, last);
        // All shots but the last are drawn plain. The last one is drawn in style 0 and coloured as
        // max score, one below max, or normal.
        for (int i = first; i < last; ++i)
        {
          const TShotItem &shot = shots.GetShot(i);
          if (!shot.Empty && !shot.NoPosition)
            drawer.DrawShot(false, shot.XOffset, shot.YOffset);
        }
        const TShotItem &shot = shots.GetShot(last);
        drawer.SetShotStyle(0);
        highlight(shot);
        if (!shot.Empty && !shot.NoPosition)
          drawer.DrawShot(true, shot.XOffset, shot.YOffset);
      }
    }
    painter.restore();
  }

  // Position square.
  int a = s / 8;
  // A winner's position square is 1.5 times as large, filled in the frame colour, with the number
  // in the background colour.
  if (item->Winner)
    a = TruncInt(a * 1.5);
  if (a > 0)
  {
    const QRect positionSquare(left, square.top(), a, a);
    painter.fillRect(positionSquare, Qc(LaneMonitor::MixColors(c, Data.ColorBackground)));
    const int b = std::max(s / 120, 1);
    painter.fillRect(positionSquare.adjusted(b, b, -b, -b),
                     Qc(item->Winner ? c : LaneMonitor::MixColors(Data.ColorAverage, Data.ColorBackground)));
    SetArial(painter, TruncInt(a * 0.8), true);
    painter.setPen(Qc(item->Winner ? Data.ColorBackground : Data.ColorHighlight));
    painter.drawText(positionSquare, Qt::AlignCenter, QString::number(p));
  }

  DrawResults(painter, results, h, *item, res, p);

  if (Data.DisplayType == 5 && !item->EqualTotal)
  {
    // Only tied pairings stand out: the others are darkened by an AND of
    // every pixel with grey.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.fillRect(box, QColor(0x80, 0x80, 0x80));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
}

void TLigaMonitor::DrawResults(QPainter &painter, const QRect &area, int h, const TMonitorResultItem &item,
                               const TLigaParticipantResults *results, int position)
{
  const QRect inner = area.adjusted(2, 2, -2, -2);
  // Every text goes through say, so OnResultText sees exactly what is drawn, in drawing order.
  const auto say = [&](int x, int y, const QString &text, int color)
  {
    SilverText(painter, x, y, text, color);
    if (OnResultText)
      OnResultText(position, text);
  };
  const auto rightAligned = [&](int right, int y, const QString &text, int color)
  { say(right - TextWidth(painter, text), y, text, color); };
  int fontHeight = TruncInt(h * 0.08);
  SetArial(painter, fontHeight);
  int y = inner.top();
  const bool sighters = Data.DisplayType == 1;
  const TShotList &shots = sighters ? results->Result->SighterShots : results->Result->Shots;
  const int n = shots.GetCount() - 1;
  // Without shots the results area stays empty.
  if (n < 1)
    return;
  const int lh = TextHeight(painter);
  // First line: the shot count and the last shot, or the shoot-off.
  QString head;
  const TShotItem *shown = nullptr;
  // In the match view a shoot-off replaces the last shot in the first line. Otherwise the line
  // reads, for example, "25:  " followed by "9.7".
  if (!sighters && item.ShootOff >= 0)
  {
    head = QStringLiteral("S-Off:  ");
    shown = item.ShootOffShot.get();
  }
  else
  {
    head = QString::number(n) + QStringLiteral(":  ");
    shown = &shots.GetShot(n);
  }
  say(inner.left(), y, head, KBlackColor);
  const bool top = IsTopShot(*shown);
  SetArial(painter, fontHeight, top);
  say(inner.left() + TextWidth(painter, head), y, ShotText(*shown), top ? KBlueColor : KBlackColor);
  y += lh;

  const int seriesShots = sighters ? n : item.PersonalShots;
  // More than 40 shots take a smaller series font, so more sums fit on a line.
  SetArial(painter, TruncInt(h * (seriesShots < 41 ? 0.075 : 0.055)));
  const int seriesHeight = TextHeight(painter);
  const int cell = TextWidth(painter, QStringLiteral("9999"));
  int x = inner.left();
  const int done = sighters ? n : item.ShotsDone;
  // One sum is drawn per started series, at most six; for example 25 shots give series 1 to 3.
  // Sighter sums are added in tens from the list, and match sums come from item.Series.
  for (int k = 1; k <= 6 && done > 10 * (k - 1); ++k)
  {
    const int sum = sighters ? shots.GetIntegerSum(10 * k - 9, 10 * k) : item.Series[static_cast<size_t>(k)];
    // A sum that would cross the right edge wraps to a new line, but a line's first sum is always
    // written, so each line holds at least one sum.
    if (x + cell > inner.right() + 1 && x > inner.left())
    {
      x = inner.left();
      y += seriesHeight;
    }
    SetArial(painter, TruncInt(h * (seriesShots < 41 ? 0.075 : 0.055)), sum == 100);
    rightAligned(x + cell, y, QString::number(sum), sum == 100 ? KBlueColor : KBlackColor);
    x += cell;
  }
  SetArial(painter, fontHeight);
  y += sighters ? TextHeight(painter) : seriesHeight;
  const int firstCell = TextWidth(painter, QStringLiteral("9999"));
  if (sighters)
  {
    // Sighters show their total and a projected match total; for example 15 sighters summing 145
    // with 40 match shots give round(40 x 145 / 15) = 387.
    const int total = shots.GetIntegerSum(1, n);
    rightAligned(inner.left() + firstCell, y, QString::number(total), KBlackColor);
    rightAligned(inner.right() - 4, y,
                 QStringLiteral("~ (") + QString::number(Round(item.PersonalShots * static_cast<double>(total) / n)) +
                     QLatin1Char(')'),
                 KBlackColor);
  }
  else
  {
    rightAligned(inner.left() + firstCell, y, QString::number(item.Total), KBlackColor);
    // In a match the projection shows only while shots remain.
    if (item.ShotsDone > 0 && item.ShotsDone < item.PersonalShots)
      rightAligned(inner.right() - 4, y,
                   QStringLiteral("~ (") + QString::number(Round(item.PersonalShots * item.Average)) +
                       QLatin1Char(')'),
                   KBlackColor);
  }
}
