/*
 * Drives a TScorebord with result lists: the viewer hooks the board's layout events, and on a
 * score page that needs a new list, BeforeRender searches the view's type and class positions for
 * a list with rows, built into FLists through Source.BuildList. During layout the board calls
 * RowBegin, GetColumnText, DrawItem and RowEnd for each row, and FRowIndex is the shared cursor
 * into the current kind's list. RowEnd moves the cursor and sets FNeedNextList once the list has
 * been shown to its end, so the pages of a long list follow each other before the next list is
 * taken. TLongResultViewer cycles over the classes' personal lists only, adds a title row and
 * shows up to ten round totals ending at the latest round. Start must run before the board lays
 * out a page, because it sets the view, the setting and the cursor.
 */
#include "displays/result_viewer.h"

#include "displays/display_font.h"
#include "displays/scorebord.h"
#include "framework/container.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/display_setting.h"
#include "model/photo_graphic.h"
#include "model/result_view.h"
#include "model/result_view_bo.h"

#include <QFileInfo>
#include <QImageReader>

namespace
{
// A background picture larger than this is not decoded: a stored picture
// or a picture file must not exhaust the memory of the display.
constexpr int KPictureAllocationLimitMB = 256;

// The values are compared with the discipline-type ID of the view's current type (CurrentKind), so
// they must match those IDs.
enum TListKind
{
  lkPersonal = 1,
  lkTeam = 2,
  lkUnlimitedSerie = 3,
  lkChampionship = 4,
  lkInterval = 5,
  lkDivisor = 6
};

// Width is a percentage of the board width. Height is the font height as a percentage of the row
// height, applied by the board's layout.
struct TColumnDesign
{
  TAlignment Alignment;
  double Width;
  double Height;
};

// The thirteen widths add up to 100: 3+1+30+29+6×4+3+6+4.
constexpr TColumnDesign KColumns[] = {
    {taRightJustify, 3, 75}, {taLeftJustify, 1, 75},  {taLeftJustify, 30, 75}, {taLeftJustify, 29, 75},
    {taRightJustify, 4, 55}, {taRightJustify, 4, 55}, {taRightJustify, 4, 55}, {taRightJustify, 4, 55},
    {taRightJustify, 4, 55}, {taRightJustify, 4, 55}, {taRightJustify, 3, 55}, {taRightJustify, 6, 75},
    {taLeftJustify, 4, 60},
};

// With one club, the name column is widened to 38, the club column is hidden and columns 4–7 are
// shown: 3+1+38+4×4.5+6×4.5+6+6+1 = 100. With several clubs it is 3+1+30+30+6×4+5+6+1 = 100 (see
// TLongResultViewer::StartPage).
constexpr TColumnDesign KLongColumns[] = {
    {taRightJustify, 3, 75},   {taLeftJustify, 1, 75},    {taLeftJustify, 30, 75},
    {taLeftJustify, 30, 75},   {taRightJustify, 4.5, 60}, {taRightJustify, 4.5, 60},
    {taRightJustify, 4.5, 60}, {taRightJustify, 4.5, 60}, {taRightJustify, 4, 60},
    {taRightJustify, 4, 60},   {taRightJustify, 4, 60},   {taRightJustify, 4, 60},
    {taRightJustify, 4, 60},   {taRightJustify, 4, 60},   {taRightJustify, 5, 60},
    {taRightJustify, 6, 75},   {taLeftJustify, 1, 70},
};

// Replaces every column with one per design entry, in Arial. The header takes 5% and the footer 3%
// of the board height, each with a font 75% of its band.
template <std::size_t N> void DesignBoard(TScorebord &board, const TColumnDesign (&columns)[N])
{
  board.Columns().clear();
  for (const TColumnDesign &design : columns)
  {
    TScorebordColumn &column = board.AddColumn();
    TScorebordFont font = column.Font();
    font.Name = QStringLiteral("Arial");
    column.SetFont(font);
    column.SetAlignment(design.Alignment);
    column.SetWidth(design.Width);
    column.SetHeight(design.Height);
  }
  board.Header().SetHeight(5);
  board.Header().SetFontHeight(75);
  board.Footer().SetHeight(3);
  board.Footer().SetFontHeight(75);
  board.Background().SetPicturePos(ppUpperLeft);
  board.Changed();
}

// Positions 1 to 5 map to fixed corners or the centre. Any other value, including 0, stretches the
// picture.
TPicturePosition PicturePosition(int imagePosition)
{
  switch (imagePosition)
  {
  case 1:
    return ppCenter;
  case 2:
    return ppUpperLeft;
  case 3:
    return ppLowerLeft;
  case 4:
    return ppUpperRight;
  case 5:
    return ppLowerRight;
  default:
    return ppStretched;
  }
}

QImage ReadPictureFile(const QString &path)
{
  QImageReader reader(path);
  const QSize size = reader.size();
  // Estimates 4 bytes per pixel before decoding. For example, 10000×8000×4 = 320,000,000 bytes is
  // more than 256 MiB (268,435,456), so an empty image is returned.
  if (size.isValid() && qint64(size.width()) * size.height() * 4 > (qint64(KPictureAllocationLimitMB) << 20))
    return {};
  // The decoder's limit is process-wide: lowered for this read only.
  const int previous = QImageReader::allocationLimit();
  // A limit of 0 or less means no limit, so the limit is lowered then too. A lower limit that is
  // already set is kept.
  if (previous <= 0 || previous > KPictureAllocationLimitMB)
    QImageReader::setAllocationLimit(KPictureAllocationLimitMB);
  QImage image = reader.read();
  QImageReader::setAllocationLimit(previous);
  return image;
}

// The eight shadow directions are passed in the order SetDirections expects: left, then clockwise
// to lower left.
void SetShadowFlags(TShadowOptions &shadow, const TDisplaySetting &setting)
{
  shadow.SetDirections(setting.GetShadowLeft(), setting.GetShadowLeftTop(), setting.GetShadowTop(),
                       setting.GetShadowRightTop(), setting.GetShadowRight(), setting.GetShadowRightBottom(),
                       setting.GetShadowBottom(), setting.GetShadowLeftBottom());
}

// Gives an empty text for a stage the row does not have.
QString StageTotal(const TPersonalItem &row, int index)
{
  return index < row.Stages.GetCount() ? row.Stages.GetItem(index)->StageTotal : QString();
}

// A multi-discipline row shows its stage totals in the first series.
void ShowStageTotals(TPersonalItem &row)
{
  // Applies only when the first series column is empty and there are at least two stages. With
  // three stages, Series[1..3] get the totals of stages 0..2.
  if (!row.Series[1].isEmpty() || row.Stages.GetCount() <= 1)
    return;
  row.Series[1] = StageTotal(row, 0);
  row.Series[2] = StageTotal(row, 1);
  if (row.Stages.GetCount() > 2)
    row.Series[3] = StageTotal(row, 2);
}

// Rank, name and club stand in the same columns on every participant list.
template <class TItem> void NameColumns(const TItem &row, int col, QString &text)
{
  if (col == 0)
    text = row.Rank;
  else if (col == 2)
    text = row.Name;
  else if (col == 3)
    text = row.ClubName;
}

// Columns 4 to 9 show Series[1] to Series[6]; for example, column 4 shows Series[1].
template <class TItem> void SeriesColumns(const TItem &row, int col, QString &text)
{
  if (col >= 4 && col <= 9)
    text = row.Series[col - 3];
}

// Interval rows take their prize flag from IntervalPrize. An unknown kind never counts as a prize.
bool IsPrize(TResultViewerLists &lists, int kind, int row)
{
  switch (kind)
  {
  case lkPersonal:
    return lists.Personal.GetItem(row)->Prize;
  case lkTeam:
    return lists.Team.GetItem(row)->Prize;
  case lkUnlimitedSerie:
    return lists.UnlimitedSerie.GetItem(row)->Prize;
  case lkChampionship:
    return lists.Championship.GetItem(row)->Prize;
  case lkInterval:
    return lists.Interval.GetItem(row)->IntervalPrize;
  case lkDivisor:
    return lists.Divisor.GetItem(row)->Prize;
  default:
    return false;
  }
}
// MAX always gives one row, which is NULL when no round total matches. This is why the caller
// checks IsNull.
const QString KLatestFromStartSQL = QStringLiteral(
    "SELECT MAX(rt.TotalNumber) AS MaxTotalNumber FROM RoundTotals rt JOIN Participants p ON "
    "(p.ParticipantID = rt.ParticipantID) WHERE p.CompetitionID = :CompetitionID and rt.TotalNumber >= "
    ":StartNumber ");
const QString KLatestBeforeStartSQL = QStringLiteral(
    "SELECT MAX(rt.TotalNumber) AS MaxTotalNumber FROM RoundTotals rt JOIN Participants p ON "
    "(p.ParticipantID = rt.ParticipantID) WHERE p.CompetitionID = :CompetitionID and rt.TotalNumber < "
    ":StartNumber ");
} // namespace

int QueryLatestRound(TFwCustomSQLTransaction &transaction, int competitionID, int startRound)
{
  // Both queries run in order, and a non-NULL result of the second overwrites the first. So 9999
  // remains only when neither query finds a total.
  int latest = 9999;
  for (const QString &sql : {KLatestFromStartSQL, KLatestBeforeStartSQL})
  {
    const std::unique_ptr<TFwQuery> query = transaction.CreateQuery(sql);
    transaction.SetParamAsInteger(*query, QStringLiteral("CompetitionID"), competitionID);
    transaction.SetParamAsInteger(*query, QStringLiteral("StartNumber"), startRound);
    query->Open();
    if (!query->Eof() && !query->IsNull(QStringLiteral("MaxTotalNumber")))
      latest = query->AsInteger(QStringLiteral("MaxTotalNumber"));
  }
  return latest;
}

// Colour, position and delay are always set. The picture is set only when the view's image is
// visible, so an invisible image leaves Picture as it was.
void MapDisplayView(const TDisplayViewBO &view, TScorebordBackground &background)
{
  background.SetColor(view.GetBackgroundColor());
  background.SetPicturePos(PicturePosition(view.GetImagePosition()));
  background.SetDelay(view.GetDelay());
  if (!view.GetImageVisible())
    return;
  if (const std::unique_ptr<TPhotoGraphic> graphic = view.GetGraphic())
    background.Picture = graphic->ToImage(KPictureAllocationLimitMB);
  const QString path = view.GetImagePath();
  // The file is read only when the stored graphic gave no image.
  if (background.Picture.isNull() && !path.isEmpty() && QFileInfo(path).isFile())
    background.Picture = ReadPictureFile(path);
  // Pictures that already have an alpha channel keep it unchanged.
  if (!background.Picture.isNull() && view.GetImageTransparent() && !background.Picture.hasAlphaChannel())
  {
    // Transparent as the platform draws it: the colour of the lower left
    // pixel shows the background through.
    const QRgb key = background.Picture.pixel(0, background.Picture.height() - 1);
    QImage image = background.Picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
    {
      auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
          line[x] = 0;
    }
    background.Picture = image;
  }
}

void MapDisplaySetting(const TDisplaySetting &setting, TScorebord &board)
{
  board.SetMaxRows(setting.GetMaxShooters());
  board.SetRowDelay(setting.GetShooterDelay());
  // View 0 is the scores background. Views 1 and up each become one commercial, in order, after
  // the old commercials are cleared.
  if (setting.ViewCount() > 0)
    MapDisplayView(*setting.Views(0), board.Background());
  board.Commercials().clear();
  for (int i = 1; i < setting.ViewCount(); ++i)
    MapDisplayView(*setting.Views(i), board.AddCommercial());

  // Font 1 gives the text colour of the header and footer and the whole font of every column. Font
  // 2 gives only the shadow colour. A missing font leaves those values as they were.
  const TDisplayFontBO *font1 = setting.FindFont(1);
  const TDisplayFontBO *font2 = setting.FindFont(2);
  for (TScorebordBand *band : {&board.Header(), &board.Footer()})
  {
    TScorebordFont font = band->Font();
    if (font1)
      font.Color = font1->GetFontColor();
    band->SetFont(font);
  }
  TShadowOptions shadow;
  shadow.Assign(board.Header().Shadow());
  if (font2)
    shadow.Color = font2->GetFontColor();
  SetShadowFlags(shadow, setting);
  board.Header().SetShadow(shadow);
  board.Footer().SetShadow(shadow);

  for (auto &column : board.Columns())
  {
    TScorebordFont font = column->Font();
    if (font1)
      AssignToFont(*font1, font);
    column->SetFont(font);
    TShadowOptions columnShadow;
    columnShadow.Assign(column->Shadow());
    if (font2)
      columnShadow.Color = font2->GetFontColor();
    SetShadowFlags(columnShadow, setting);
    column->SetShadow(columnShadow);
  }
  board.Changed();
}

// Maps a kind to one of the six lists held in this struct; nullptr for a kind outside 1–6.
TBaseDisciplineTypeList *TResultViewerLists::ListOfKind(int kind)
{
  switch (kind)
  {
  case lkPersonal:
    return &Personal;
  case lkTeam:
    return &Team;
  case lkUnlimitedSerie:
    return &UnlimitedSerie;
  case lkChampionship:
    return &Championship;
  case lkInterval:
    return &Interval;
  case lkDivisor:
    return &Divisor;
  default:
    return nullptr;
  }
}

TResultViewer::TResultViewer(TScorebord &board) : FBoard(board)
{
  DesignBoard(board, KColumns);
  // The board calls these during its Layout. The lambdas capture this, so the viewer must outlive
  // the board's use of these handlers.
  board.OnBeforeRender = [this](TScorebord &sender) { BeforeRender(sender); };
  board.OnRowBegin = [this](TScorebord &, int row, bool &continueRows) { RowBegin(row, continueRows); };
  board.OnRowEnd = [this](TScorebord &, int row, bool &continueRows) { RowEnd(row, continueRows); };
  board.OnGetColumnText = [this](TScorebord &, int col, int row, QString &text)
  { GetColumnText(col, row, text); };
  board.OnDrawItem = [this](TScorebord &, int col, int row, TScorebordItem &item)
  { DrawItem(col, row, item); };
  board.Header().OnGetText = [this](TScorebord &, QString &text) { text = HeaderText(); };
  board.Footer().OnGetText = [this](TScorebord &, QString &text)
  { text = FSetting ? FSetting->GetFooter() : QString(); };
}

bool TResultViewer::CanRun(const TResultView &view)
{
  return view.GetResultViewTypeCount() > 0 && view.GetResultViewClassCount() > 0;
}

// The cursor is reset and FNeedNextList is set, so the next score-page layout takes a list through
// BeforeRender before any row is asked.
void TResultViewer::Start(TResultView &view, TDisplaySetting &setting)
{
  FView = &view;
  FSetting = &setting;
  view.SortByNumber();
  FTypeIndex = 0;
  FClassIndex = 0;
  FRowIndex = 0;
  FNeedNextList = true;
  ResetListedGroups();
  MapDisplaySetting(setting, FBoard);
}

// Gives 0 when there is no view or the type index is out of range; ListOfKind then gives nullptr
// and RowCount gives 0.
int TResultViewer::CurrentKind() const
{
  if (!FView || FTypeIndex < 0 || FTypeIndex >= FView->GetResultViewTypeCount())
    return 0;
  return FView->GetResultViewType(FTypeIndex)->GetDisciplineTypeID();
}

void TResultViewer::Idle(int milliseconds) const
{
  if (Source.Idle)
    Source.Idle(milliseconds);
}

void TResultViewer::ResetListedGroups() const
{
  if (Source.ResetListedGroups)
    Source.ResetListedGroups();
}

bool TResultViewer::NextList()
{
  if (!FView)
    return false;
  const int typeCount = FView->GetResultViewTypeCount();
  const int classCount = FView->GetResultViewClassCount();
  // This also returns when there are no types, before the modulo below could divide by zero.
  if (FTypeIndex >= typeCount)
    return false;
  // The class moves on before the build. After the last class it wraps to class 0 of the next type
  // and lets the listed groups be built again.
  ++FClassIndex;
  if (FClassIndex >= classCount)
  {
    FClassIndex = 0;
    FTypeIndex = (FTypeIndex + 1) % typeCount;
    ResetListedGroups();
  }
  // No class: nothing to build for any type.
  if (classCount == 0)
    return false;
  const int kind = CurrentKind();
  TBaseDisciplineTypeList *list = FLists.ListOfKind(kind);
  if (!list)
    return false;
  if (Source.BuildList)
    Source.BuildList(kind, FView->GetResultViewClass(FClassIndex)->GetClassID(), FLists);
  FCaption = list->Title;
  // Returns true only when the list built for this position has rows.
  return list->GetCount() > 0;
}

void TResultViewer::BeforeRender(TScorebord &board)
{
  // Commercial pages and pages in the middle of a list do not search.
  if (board.DisplayMode() != dmScores || !FNeedNextList)
    return;
  try
  {
    StartPage(board);
  }
  catch (...)
  {
    // The database failed while building: the board stops before the
    // error reaches the application, so the message comes once and not
    // again at every tick; the next start builds the list again.
    FNeedNextList = true;
    board.SetActive(false);
    throw;
  }
}

// The starting position is remembered. If the loop gets back to it, no list had rows, so the loop
// idles 50 and stops with the empty current list. With no view the indexes never move, and the
// first failure ends the loop.
void TResultViewer::TakeNextList()
{
  const int typeIndex = FTypeIndex;
  const int classIndex = FClassIndex;
  // At most one pass over types and classes: the search runs inside the
  // board's tick.
  while (!NextList())
  {
    if (FTypeIndex == typeIndex && FClassIndex == classIndex)
    {
      Idle(50);
      break;
    }
    Idle(1);
  }
  FRowIndex = 0;
}

void TResultViewer::StartPage(TScorebord &board)
{
  FNeedNextList = false;
  TakeNextList();
  // Only when the board has more than ten columns: team lists widen the name column to 62 and hide
  // the club column.
  if (board.Columns().size() > 10)
  {
    const bool team = CurrentKind() == lkTeam;
    board.Columns()[2]->SetWidth(team ? 62 : 31);
    board.Columns()[3]->SetEnabled(!team);
  }
}

int TResultViewer::RowCount()
{
  TBaseDisciplineTypeList *list = FLists.ListOfKind(CurrentKind());
  return list ? list->GetCount() : 0;
}

void TResultViewer::RowBegin(int, bool &continueRows)
{
  // A row is shown only while the cursor is inside the current list. The board's row number is not
  // used.
  continueRows = FRowIndex < RowCount();
}

void TResultViewer::RowEnd(int, bool &)
{
  // The cursor stays where it is between pages. A list with more rows than MaxRows continues on
  // the next page, and a new list is taken only after its last row.
  ++FRowIndex;
  FNeedNextList = FRowIndex >= RowCount();
}

void TResultViewer::GetColumnText(int col, int, QString &text)
{
  // Past the list's end, the cell keeps the text the board passes in.
  if (FRowIndex >= RowCount())
    return;
  switch (CurrentKind())
  {
  case lkPersonal:
  {
    TPersonalItem &row = *FLists.Personal.GetItem(FRowIndex);
    ShowStageTotals(row);
    NameColumns(row, col, text);
    SeriesColumns(row, col, text);
    if (col == 10)
    {
      bool ok = false;
      // Inner tens appear only as an integer of at least 1. For example, "0" or "x" leave the cell
      // unchanged, and "3" is shown.
      if (row.InnerTens.trimmed().toInt(&ok) >= 1 && ok)
        text = row.InnerTens;
    }
    else if (col == 11)
      text = row.Total;
    break;
  }
  case lkTeam:
  {
    const TTeamItem &row = *FLists.Team.GetItem(FRowIndex);
    SeriesColumns(row, col, text);
    if (col == 0)
      text = row.Rank;
    else if (col == 2)
      text = row.TeamName;
    else if (col == 11)
      text = row.Total;
    break;
  }
  case lkUnlimitedSerie:
  {
    const TUnlimitedSerieItem &row = *FLists.UnlimitedSerie.GetItem(FRowIndex);
    NameColumns(row, col, text);
    SeriesColumns(row, col, text);
    if (col == 11)
      text = row.Total;
    break;
  }
  case lkChampionship:
  {
    const TChampionshipItem &row = *FLists.Championship.GetItem(FRowIndex);
    NameColumns(row, col, text);
    if (col == 4)
      text = row.Serie1;
    else if (col == 11)
      text = row.Total;
    break;
  }
  case lkInterval:
  {
    const TIntervalItem &row = *FLists.Interval.GetItem(FRowIndex);
    NameColumns(row, col, text);
    if (col == 11)
      text = row.Total;
    break;
  }
  case lkDivisor:
  {
    const TDivisorItem &row = *FLists.Divisor.GetItem(FRowIndex);
    NameColumns(row, col, text);
    if (col == 4)
      text = row.DivisorScore2;
    else if (col == 5)
      text = row.DivisorScore3;
    else if (col == 6)
      text = row.DivisorScore4;
    else if (col == 11)
      text = row.DivisorScore;
    break;
  }
  default:
    break;
  }
}

void TResultViewer::DrawWinner(TScorebordItem &item) const
{
  if (!FSetting)
    return;
  // Font 3 replaces the cell's font but keeps the height the layout computed for the cell. Font 4
  // gives only the shadow colour.
  if (const TDisplayFontBO *winners = FSetting->FindFont(3))
  {
    const int height = item.Font.Height;
    AssignToFont(*winners, item.Font);
    item.Font.Height = height;
  }
  if (const TDisplayFontBO *winnersShadow = FSetting->FindFont(4))
    item.Shadow.Color = winnersShadow->GetFontColor();
}

void TResultViewer::DrawItem(int, int, TScorebordItem &item)
{
  if (FRowIndex < RowCount() && IsPrize(FLists, CurrentKind(), FRowIndex))
    DrawWinner(item);
}

QString TResultViewer::HeaderText() const
{
  // For example, the description of the current kind, then " - ", then the list's title. An
  // unknown kind gives an empty description.
  return TypeDescriptions.value(CurrentKind()) + QStringLiteral(" - ") + FCaption;
}

// ---------------------------------------------------------------------------

TLongResultViewer::TLongResultViewer(TScorebord &board) : TResultViewer(board)
{
  // Replaces the thirteen columns designed by the base constructor with the seventeen long
  // columns.
  DesignBoard(board, KLongColumns);
}

void TLongResultViewer::Start(TResultView &view, TDisplaySetting &setting)
{
  FSingleClub = false;
  TResultViewer::Start(view, setting);
}

bool TLongResultViewer::NextList()
{
  if (!FView)
    return false;
  // The type index is never touched; every list is the personal list of the next class.
  const int classCount = FView->GetResultViewClassCount();
  ++FClassIndex;
  if (FClassIndex >= classCount)
  {
    FClassIndex = 0;
    ResetListedGroups();
  }
  // With no classes, true stops TakeNextList at once, and the empty list gives no rows.
  if (classCount == 0)
  {
    FCaption.clear();
    return true;
  }
  if (Source.BuildList)
    Source.BuildList(lkPersonal, FView->GetResultViewClass(FClassIndex)->GetClassID(), FLists);
  FCaption = FLists.Personal.Title;
  FSingleClub = FLists.Personal.IsSingleClub();
  return FLists.Personal.GetCount() > 0;
}

void TLongResultViewer::StartPage(TScorebord &board)
{
  FNeedNextList = false;
  // Set before the search, so that RowBegin picks rounds against this page's latest round.
  FLatestRound = ComputeLatestRound ? ComputeLatestRound() : 9999;
  // The period lists keep the type: the pass goes over the classes only.
  TakeNextList();
  auto &columns = board.Columns();
  // Needs at least fifteen columns, because the widths below address columns up to 14.
  if (columns.size() < 15)
    return;
  columns[2]->SetWidth(FSingleClub ? 38 : 30);
  columns[3]->SetEnabled(!FSingleClub);
  for (int col = 4; col <= 7; ++col)
    columns[col]->SetEnabled(FSingleClub);
  for (int col = 8; col <= 13; ++col)
    columns[col]->SetWidth(FSingleClub ? 4.5 : 4);
  columns[14]->SetWidth(FSingleClub ? 6 : 5);
}

void TLongResultViewer::RowBegin(int, bool &continueRows)
{
  // Finds the last round of the cursor's participant whose number is at most FLatestRound. A round
  // number that is not an integer counts as 99999, so it is never picked. For example, with rounds
  // "10", "11", "12" and a latest round of 11, position 1 is picked. The title row uses the first
  // participant's rounds.
  FRoundPosition = -1;
  const int count = FLists.Personal.GetCount();
  continueRows = FRowIndex < count;
  if (!continueRows)
    return;
  const TRoundList &rounds = FLists.Personal.GetItem(FRowIndex)->Rounds;
  for (int i = rounds.GetCount() - 1; i >= 0; --i)
  {
    bool ok = false;
    int number = rounds.GetItem(i)->Round.trimmed().toInt(&ok);
    if (!ok)
      number = 99999;
    if (number <= FLatestRound)
    {
      FRoundPosition = i;
      break;
    }
  }
}

void TLongResultViewer::RowEnd(int row, bool &)
{
  // Row 1 is the title row and uses no participant.
  if (row > 1)
    ++FRowIndex;
  FNeedNextList = FRowIndex >= FLists.Personal.GetCount();
}

QString TLongResultViewer::RoundText(int col, bool number) const
{
  const TRoundList &rounds = FLists.Personal.GetItem(FRowIndex)->Rounds;
  // Column 13 shows the picked round and each column to its left shows one round earlier, so
  // column 4 shows position − 9. For example, with FRoundPosition 5, columns 4–7 fall below 0 and
  // stay empty, and column 8 shows round 0.
  const int position = FRoundPosition - (13 - col);
  if (FRoundPosition < 0 || position < 0 || position >= rounds.GetCount())
    return {};
  // On the title row, the round's number is shown; on other rows, its total.
  return number ? rounds.GetItem(position)->Round : rounds.GetItem(position)->Total;
}

void TLongResultViewer::GetColumnText(int col, int row, QString &text)
{
  if (FRowIndex >= FLists.Personal.GetCount())
    return;
  const TPersonalItem &item = *FLists.Personal.GetItem(FRowIndex);
  const bool title = row == 1;
  if (col == 0)
    text = title ? Titles.Rank : item.Rank;
  else if (col == 2)
    text = title ? Titles.Name : item.Name;
  else if (col == 3)
    text = title ? Titles.Association : item.ClubName;
  else if (col >= 4 && col <= 13)
    text = RoundText(col, title);
  else if (col == 14 || col == 15)
  {
    // CalculationType 0 puts the average in column 14 and the total in column 15. Type 1 swaps
    // them. Any other type leaves both columns unchanged.
    const bool averageFirst = CalculationType == 0;
    if (CalculationType != 0 && CalculationType != 1)
      return;
    const bool average = (col == 14) == averageFirst;
    if (title)
      text = average ? Titles.Average : Titles.Total;
    else
      text = average ? item.PeriodAverage : item.Total;
  }
}

void TLongResultViewer::DrawItem(int, int row, TScorebordItem &item)
{
  if (row == 1)
  {
    // The title row is drawn in white and never in the winners' font.
    item.Font.Color = 0xFFFFFF;
    return;
  }
  if (FRowIndex < FLists.Personal.GetCount() && FLists.Personal.GetItem(FRowIndex)->Prize)
    DrawWinner(item);
}

QString TLongResultViewer::HeaderText() const
{
  // Shows only the list's title, without a type description. It is empty before Start.
  return FView ? FCaption : QString();
}
