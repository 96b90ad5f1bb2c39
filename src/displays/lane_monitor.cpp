/*
 * Paints a rotating monitor page of shooting lanes. Each lane gets a box with the shooter's name
 * and club, the target with the shots, the lane number, the series sums and the total. The monitor
 * first copies disciplines, targets and output settings out of the caches and is given its lane
 * range by Start. For each page it then turns (AdvancePage), reads who shoots on which lane
 * (LoadPage), reads the shots (LoadShots) and paints the page image (DrawPage). Lane items live in
 * a list looked up by department and lane, and are reused from page to page. LaneBox derives every
 * box from the page size and the position alone.
 */
#include "displays/lane_monitor.h"

#include "displays/cell_font.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/colors.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/disciplines.h"
#include "model/open_match_competition_settings.h"
#include "model/output_settings.h"
#include "model/targets.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "scoring/draw_target.h"
#include "scoring/final_results.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace
{
constexpr int KSilver = 0xC0C0C0;
constexpr int KWhite = 0xFFFFFF;
constexpr int KBlack = 0x000000;
constexpr int KBlue = 0xFF0000;
constexpr int KGreen = 0x008000;

// Reads the lanes of department 0 in the page's range. Each row carries the participant, the
// shooter's name, the club with its city, the category's shot count and tenth flag, and the
// discipline. The left joins also return lanes whose occupation has no participant.
const QString KLoadPageSQL = QStringLiteral(
    "SELECT lo.DepartmentNumber, lo.LaneNumber, lo.ParticipantID, lo.TotalNumber, lo.FinalID, "
    "csl.CompetitionLicense, s.LastName || ', ' || s.FirstName AS FullName, cl.ClubName || CASE WHEN "
    "cl.ClubCity <> '' THEN ' - ' || cl.ClubCity ELSE '' END AS ClubName, cat.PersonalShots, "
    "cat.PersonalTenth, cd.DisciplineID FROM LaneOccupation lo LEFT JOIN Participants p ON "
    "(p.ParticipantID = lo.ParticipantID) LEFT JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  LEFT "
    "JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = p.CompetitionDisciplineID)  LEFT JOIN "
    "Classes cla ON (cla.ClassID = p.ClassID)  LEFT JOIN Categories cat ON (cat.CategoryID = "
    "cla.CategoryID)  LEFT JOIN Clubs cl ON (cl.ClubID = p.ClubID)  LEFT JOIN "
    "SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN Lanes l ON "
    "(l.ParticipantID = p.ParticipantID) WHERE lo.DepartmentNumber = 0 and lo.LaneNumber >= "
    ":FromLaneNumber and lo.LaneNumber <= :ToLaneNumber ");

// Ordered, so that FinalNumber, which reads only the first row, gets the lowest final number.
const QString KFinalNumberSQL = QStringLiteral(
    "SELECT ft.FinalNumber FROM FinalTotals ft WHERE ft.FinalID = :FinalID and ft.ParticipantID = "
    ":ParticipantID ORDER BY ft.FinalNumber");

const QString KFooterText = QStringLiteral("Corvane sportshooting software");

int TruncInt(double value)
{
  return static_cast<int>(Trunc(value));
}

QColor Qc(int color)
{
  return ColorToQColor(color);
}

// Text written with its top at y, as the page's canvas writes it.
void TextOut(QPainter &painter, int x, int y, const QString &text)
{
  // Qt draws text on its baseline; adding the ascent puts the top of the text at y.
  painter.drawText(x, y + QFontMetrics(painter.font()).ascent(), text);
}

// The silver shadow of the page's texts: right, below and right below.
void ShadowText(QPainter &painter, int x, int y, const QString &text, int color)
{
  // The three silver copies come first so the text in its own colour lies on top of them.
  painter.setPen(Qc(KSilver));
  TextOut(painter, x + 1, y, text);
  TextOut(painter, x, y + 1, text);
  TextOut(painter, x + 1, y + 1, text);
  painter.setPen(Qc(color));
  TextOut(painter, x, y, text);
}

int TextWidth(const QPainter &painter, const QString &text)
{
  return QFontMetrics(painter.font()).horizontalAdvance(text);
}

int TextHeight(const QPainter &painter)
{
  return QFontMetrics(painter.font()).height();
}

void SetArial(QPainter &painter, int height, bool bold = false)
{
  painter.setFont(FontForCellHeight(QStringLiteral("Arial"), height, bold));
}

// A silver square with the silver-white mix inside a border of b pixels.
void FillSilverFrame(QPainter &painter, const QRect &rect, int border)
{
  painter.fillRect(rect, Qc(KSilver));
  painter.fillRect(rect.adjusted(border, border, -border, -border),
                   Qc(LaneMonitor::MixColors(KSilver, KWhite)));
}

QString ShotText(const TShotItem &shot)
{
  // Integer value and tenth joined by a point: 10 and 4 give "10.4".
  return QString::number(shot.GetIntegerValue()) + QLatin1Char('.') + QString::number(shot.GetTenth());
}
} // namespace

// ---- TLaneMonitorItem --------------------------------------------------------

TLaneMonitorItem::TLaneMonitorItem()
    : Result(std::make_unique<TParticipantResult>()), FinalResults(std::make_unique<TFinalResults>())
{
}

TLaneMonitorItem::~TLaneMonitorItem() = default;

// Empties the lane so that a lane the next query does not return shows nothing. The result objects
// are kept and only emptied.
void TLaneMonitorItem::Clear()
{
  ClubName.clear();
  FullName.clear();
  DisciplineID = 0;
  FinalID = 0;
  ParticipantID = 0;
  PersonalShots = 0;
  Decimal = false;
  Result->SetParticipantID(0);
  Result->SetTotalNumber(0);
  FinalResults->SetFinalID(0);
  FinalResults->SetFinalNumber(0);
  Result->Shots.Clear();
  Result->SighterShots.Clear();
  FinalResults->Shots.Clear();
  FinalResults->SighterShots.Clear();
}

void TLaneMonitorItem::SetParticipant(int participantID, int totalNumber, int finalNumber, int finalID)
{
  // A missing participant clears the whole item. The final branch below can still set a final ID
  // afterwards.
  if (participantID < 1)
  {
    Result->SetParticipantID(0);
    Result->SetTotalNumber(0);
    Clear();
  }
  else
  {
    ParticipantID = participantID;
    Result->SetParticipantID(participantID);
    Result->SetTotalNumber(totalNumber);
    Result->MarkNew();
  }
  // FinalNumber gives -1 when there is no final or no final total, and that case lands here.
  if (finalID < 1 || finalNumber < 0)
  {
    FinalID = 0;
    FinalResults->SetFinalID(0);
    FinalResults->SetFinalNumber(0);
    FinalResults->Shots.Clear();
    FinalResults->SighterShots.Clear();
  }
  else
  {
    FinalID = finalID;
    FinalResults->SetFinalID(finalID);
    FinalResults->SetFinalNumber(finalNumber);
    FinalResults->MarkNew();
  }
}

const TShotList *TLaneMonitorItem::ShownShots(bool &sighters) const
{
  sighters = false;
  // In a final, only the final's shots and sighters are looked at, never the qualification ones.
  const TShotList &shots = FinalID >= 1 ? FinalResults->Shots : Result->Shots;
  const TShotList &sighterShots = FinalID >= 1 ? FinalResults->SighterShots : Result->SighterShots;
  // Index 0 exists once shot 1 does: more than one entry is at least one shot.
  if (shots.GetCount() > 1)
    return &shots;
  if (sighterShots.GetCount() > 1)
  {
    sighters = true;
    return &sighterShots;
  }
  return nullptr;
}

TLaneMonitorItem &TLaneMonitorList::Find(int departmentNumber, int laneNumber)
{
  // Linear search. A lane not seen before is created empty and kept, so the list holds every lane
  // ever asked for.
  for (const auto &item : FItems)
    if (item->DepartmentNumber == departmentNumber && item->LaneNumber == laneNumber)
      return *item;
  auto item = std::make_unique<TLaneMonitorItem>();
  item->DepartmentNumber = departmentNumber;
  item->LaneNumber = laneNumber;
  FItems.push_back(std::move(item));
  return *FItems.back();
}

// ---- Geometry ----------------------------------------------------------------

namespace LaneMonitor
{
int CalcLaneRows(int lanesPerPage, int width, int height)
{
  // Adds rows while a grid of 5:7 boxes with r rows would still be wider than the page, and
  // returns the row count before the first one that fits. Example: 8 lanes on 1920 × 1080 (aspect
  // 1.778) give x(2) = 5 × 5 / 14 = 1.786, which is wider, then x(3) = 0.714, so the result is 2.
  const double aspect = height > 0 ? static_cast<double>(width) / height : 1.0;
  int result = 1;
  double x = 9999;
  int r = 1;
  while (x > aspect)
  {
    result = r;
    ++r;
    x = 5.0 * (Trunc(static_cast<double>(lanesPerPage) / r) + 1) / (7.0 * r);
  }
  return result;
}

TLaneBox LaneBox(int position, int lanesPerPage, int width, int height)
{
  TLaneBox box;
  // The title strip takes 1/20 and the footer 1/25 of the page height; the boxes share the rest.
  const int t = height / 20;
  const int f = height / 25;
  int rows = 1;
  int columns = 1;
  if (lanesPerPage >= 2)
  {
    rows = CalcLaneRows(lanesPerPage, width, height);
    // The rounded-up lanes per row: 8 or 7 lanes in 2 rows both give 4 columns.
    columns = TruncInt(static_cast<double>(lanesPerPage - 1) / rows) + 1;
  }
  const int bh = (height - t - f) / rows;
  const int bw = width / columns;
  // Positions start at 1 and run left to right, then row by row.
  const int left = bw * ((position - 1) % columns);
  const int top = t + bh * ((position - 1) / columns);
  // Two pixels of each cell are left as the gap between boxes.
  const int w = bw - 2;
  const int h = bh - 2;
  box.Cell = QRect(left, top, bw, bh);
  box.Box = QRect(QPoint(left, top), QPoint(left + w, top + h));
  box.BoxWidth = w;
  box.BoxHeight = h;
  // The name band is a sixth of the box height, but no more than a third of its width.
  int n = h / 6;
  if (w < 3 * (h / 6))
    n = w / 3;
  box.NameBandHeight = n;
  // The target square is 55% of the box height, but no wider than the box. Example: a 300 × 400
  // box gives 0.55 × 400 = 220, which is under 300, so s = 220.
  const int s = h * 0.55 >= w ? w : TruncInt(h * 0.55);
  box.TargetSize = s;
  box.NameBand = QRect(left, top, w, n);
  box.TargetSquare = QRect((w - s) / 2 + left, top + n, s, s);
  // The results take what is left of the box below the target.
  box.Results = QRect(QPoint(left, top + n + s), QPoint(left + w, top + h));
  // The frame grows by one pixel for every 120 pixels of target, with a minimum of 1.
  box.Border = std::max(s / 120, 1);
  return box;
}

int ZoomRing(const TShotList &shots, int n, int maxScore)
{
  int low = 9999;
  for (int i = 1; i <= n && i < shots.GetCount(); ++i)
    low = std::min(low, shots.GetIntegerValue(i));
  // The lowest integer value among shots 1 to n, less 2, is the ring to zoom to. Without shots it
  // is maxScore − 4, and it never goes below −1. Example: shots 9, 10 and 8 give ring 6.
  const int zoom = low == 9999 ? maxScore - 4 : low - 2;
  return std::max(zoom, -1);
}

int MixColors(int a, int b)
{
  int mixed = 0;
  for (int shift = 0; shift < 32; shift += 8)
    mixed |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
  return mixed;
}

QImage DefaultLogo()
{
  // A plain ring target, shown in the footer until Logo is replaced.
  QImage logo(64, 64, QImage::Format_RGB32);
  logo.fill(Qt::white);
  QPainter painter(&logo);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0x60));
  painter.drawEllipse(QRectF(4, 4, 56, 56));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(16, 16, 32, 32));
  painter.setBrush(QColor(0, 0, 0x60));
  painter.drawEllipse(QRectF(26, 26, 12, 12));
  return logo;
}
} // namespace LaneMonitor

using namespace LaneMonitor;

// ---- TLaneMonitor ------------------------------------------------------------

TLaneMonitor::TLaneMonitor()
    : Logo(DefaultLogo()), FDisciplines(std::make_unique<TDisciplines>()),
      FTargets(std::make_unique<TTargets>()), FOutputSettings(std::make_unique<TOutputSettings>())
{
}

TLaneMonitor::~TLaneMonitor() = default;

void TLaneMonitor::CopyCaches()
{
  {
    // Each cache is locked only while its part is copied. After that, drawing works from the
    // copies alone.
    TVnCacheLocker<TVnCache> lock(VnCache());
    FDisciplines->Assign(VnCache().GetDisciplines());
    FTargets->Assign(VnCache().GetTargets());
  }
  {
    TVnCacheLocker<TVnCompetitionCache> lock(VnCompetitionCache());
    FOutputSettings->Assign(VnCompetitionCache().GetSettings().GetOutputSettings());
  }
  Title = CompetitionManagement().GetCompetition().GetTitle();
}

void TLaneMonitor::Start(int fromLane, int toLane, int delaySeconds, int lanesPerPage)
{
  FromLane = fromLane;
  ToLane = toLane;
  // Past the range, so that the first page turns to FromLane.
  FirstLane = toLane + 1;
  // At least 1 lane per page and no more than the range holds: lanes 1 to 6 with 8 per page show
  // 6.
  LanesPerPage = lanesPerPage <= 0 ? 1 : lanesPerPage;
  LanesPerPage = std::min(LanesPerPage, toLane - fromLane + 1);
  // Kept in milliseconds.
  PageDelay = delaySeconds * 1000;
}

void TLaneMonitor::AdvancePage()
{
  FirstLane += LanesPerPage;
  // Wraps to FromLane once past ToLane. With lanes 1 to 10 and 4 per page the pages start at 1, 5
  // and 9, then at 1 again.
  if (FirstLane > ToLane)
    FirstLane = FromLane;
}

int TLaneMonitor::LastShownLane() const
{
  // The last page can be short: starting at 9 with 4 per page and ToLane 10, it ends at 10.
  return std::min(FirstLane + LanesPerPage - 1, ToLane);
}

int TLaneMonitor::FinalNumber(TFwCustomSQLTransaction &transaction, int finalID, int participantID)
{
  // -1 stands for no final. SetParticipant then clears the final.
  if (finalID <= 0)
    return -1;
  const std::unique_ptr<TFwQuery> query = transaction.CreateQuery(KFinalNumberSQL);
  transaction.SetParamAsInteger(*query, QStringLiteral("FinalID"), finalID);
  transaction.SetParamAsInteger(*query, QStringLiteral("ParticipantID"), participantID);
  query->Open();
  return query->Eof() ? -1 : query->AsInteger(QStringLiteral("FinalNumber"));
}

void TLaneMonitor::LoadPage(TFwCustomSQLTransaction &transaction)
{
  // Every lane slot of the page is cleared, also those past ToLane, so lanes the query does not
  // return show empty.
  for (int lane = FirstLane; lane <= FirstLane + LanesPerPage - 1; ++lane)
    FLanes.Find(0, lane).Clear();
  const std::unique_ptr<TFwQuery> query = transaction.CreateQuery(KLoadPageSQL);
  transaction.SetParamAsInteger(*query, QStringLiteral("FromLaneNumber"), FirstLane);
  transaction.SetParamAsInteger(*query, QStringLiteral("ToLaneNumber"), FirstLane + LanesPerPage - 1);
  query->Open();
  while (!query->Eof())
  {
    TLaneMonitorItem &item = FLanes.Find(query->AsInteger(QStringLiteral("DepartmentNumber")),
                                         query->AsInteger(QStringLiteral("LaneNumber")));
    item.ClubName = query->AsString(QStringLiteral("ClubName"));
    item.DisciplineID = query->AsInteger(QStringLiteral("DisciplineID"));
    item.FullName = query->AsString(QStringLiteral("FullName"));
    item.PersonalShots = query->AsInteger(QStringLiteral("PersonalShots"));
    item.Decimal = query->AsInteger(QStringLiteral("PersonalTenth")) == 1;
    const int participantID = query->AsInteger(QStringLiteral("ParticipantID"));
    const int finalID = query->AsInteger(QStringLiteral("FinalID"));
    // One more query for each lane row that has a final.
    const int finalNumber = FinalNumber(transaction, finalID, participantID);
    item.SetParticipant(participantID, query->AsInteger(QStringLiteral("TotalNumber")), finalNumber, finalID);
    query->Next();
  }
}

void TLaneMonitor::LoadShots(TFwCustomSQLTransaction &transaction)
{
  // Output settings are read again for the current competition on every page, so changed shot
  // colours show from the next page on.
  FOutputSettings->SetCompetitionID(VnCompetitionCache().GetCompetitionID());
  transaction.Load(*FOutputSettings);
  for (int lane = FirstLane; lane <= LastShownLane(); ++lane)
  {
    TLaneMonitorItem &item = FLanes.Find(0, lane);
    if (item.ParticipantID <= 0)
      continue;
    // Outside a final the qualification total's shots are loaded, otherwise the final's.
    if (item.FinalID < 1)
    {
      // A total deleted meanwhile shows as a lane without shots.
      if (transaction.Load(*item.Result))
        item.Result->LoadShots();
      else
      {
        item.Result->Shots.Clear();
        item.Result->SighterShots.Clear();
      }
    }
    else if (transaction.Load(*item.FinalResults))
      item.FinalResults->BuildShotLists();
    else
    {
      item.FinalResults->Shots.Clear();
      item.FinalResults->SighterShots.Clear();
    }
  }
}

void TLaneMonitor::DrawPage(int width, int height)
{
  // Built afresh for each page at the given size, at least 1 × 1.
  FPage = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  FPage.fill(Qt::white);
  QPainter painter(&FPage);
  DrawTitle(painter);
  int position = 1;
  // Positions count from 1 in lane order, as LaneBox expects.
  for (int lane = FirstLane; lane <= LastShownLane(); ++lane)
    DrawLane(painter, position++, FLanes.Find(0, lane));
  DrawFooter(painter);
}

void TLaneMonitor::DrawLane(QPainter &painter, int position, const TLaneMonitorItem &item)
{
  const TLaneBox box = LaneBox(position, LanesPerPage, FPage.width(), FPage.height());
  // The lane number is drawn after the target so the target does not cover it. The silver frame
  // comes last, on top of everything.
  painter.fillRect(box.Box.left(), box.Box.top(), box.BoxWidth, box.BoxHeight, Qt::white);
  DrawNameBand(painter, box, item);
  DrawTarget(painter, box, item);
  DrawLaneNumber(painter, box, item);
  DrawResults(painter, box, item);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Qc(KSilver));
  // One pixel less each way, because an outlined rectangle covers one pixel more than its width
  // and height.
  painter.drawRect(box.Box.left(), box.Box.top(), box.BoxWidth - 1, box.BoxHeight - 1);
}

void TLaneMonitor::DrawNameBand(QPainter &painter, const TLaneBox &box, const TLaneMonitorItem &item)
{
  const QRect band = box.NameBand;
  painter.save();
  // Clipped so that long names stay inside the band.
  painter.setClipRect(band);
  FillSilverFrame(painter, band, box.Border);
  const int n = box.NameBandHeight;
  const int half = n / 2;
  // The band holds two lines, each set at 80% of half the band. A band of 60 gives 24 for the name
  // and trunc(24 × 0.85) = 20 for the club.
  int fontHeight = TruncInt(n * 0.8 * 0.5);
  SetArial(painter, fontHeight);
  painter.setPen(Qc(KBlack));
  const int x = band.left() + box.Border + 2;
  TextOut(painter, x, band.top() + (half - TextHeight(painter)) / 2, item.FullName);
  fontHeight = TruncInt(fontHeight * 0.85);
  SetArial(painter, fontHeight);
  TextOut(painter, x, band.top() + half + (half - TextHeight(painter)) / 2, item.ClubName);
  painter.restore();
}

void TLaneMonitor::DrawLaneNumber(QPainter &painter, const TLaneBox &box, const TLaneMonitorItem &item)
{
  // A square an eighth of the target size, at the left of the box on the target's top line.
  const int a = box.TargetSize / 8;
  const QRect square(box.Box.left(), box.TargetSquare.top(), a, a);
  FillSilverFrame(painter, square, box.Border);
  SetArial(painter, TruncInt(a * 0.8), true);
  painter.setPen(Qc(KBlack));
  painter.drawText(square, Qt::AlignCenter, QString::number(item.LaneNumber));
}

void TLaneMonitor::DrawTarget(QPainter &painter, const TLaneBox &box, const TLaneMonitorItem &item)
{
  // Without a discipline, a target or shots, the square stays blank.
  TDiscipline *discipline = FDisciplines->FindByDisciplineID(item.DisciplineID);
  if (!discipline)
    return;
  TTarget *target = FTargets->FindByTargetID(discipline->GetTargetID());
  if (!target)
    return;
  bool sighters = false;
  const TShotList *shots = item.ShownShots(sighters);
  if (!shots)
    return;
  const QRect square = box.TargetSquare;
  painter.save();
  painter.setClipRect(square);
  TDrawTarget drawer(target, &painter);
  drawer.SetShotStyle(3);
  drawer.ShotDiameter = discipline->GetCaliberInMM();
  // Right and bottom lie just outside the square.
  drawer.Rect =
      TDrawRect{square.left(), square.top(), square.left() + square.width(), square.top() + square.height()};
  // Index 0 holds no shot, so n is both the number of shots and the index of the last one.
  const int n = shots->GetCount() - 1;
  const int maxScore = discipline->GetMaxScore();
  drawer.ZoomRing = ZoomRing(*shots, n, maxScore);
  drawer.DrawTarget();
  // Sighters get a green triangle in the top right corner, a quarter of the target wide.
  if (sighters)
  {
    const int right = drawer.Rect.Right;
    const int top = drawer.Rect.Top;
    const int q = TruncInt((drawer.Rect.Right - drawer.Rect.Left) / 4.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qc(KGreen));
    painter.drawPolygon(QPolygon({QPoint(right - q, top), QPoint(right, top + q), QPoint(right, top)}));
  }
  // The last shot is left out here and drawn afterwards, highlighted and on top of the others.
  for (int i = 1; i < n; ++i)
  {
    const TShotItem &shot = shots->GetShot(i);
    // A shot without a position has nowhere to be drawn.
    if (!shot.Empty && !shot.NoPosition)
      drawer.DrawShot(false, shot.XOffset, shot.YOffset);
  }
  const TShotItem &last = shots->GetShot(n);
  drawer.SetShotStyle(0);
  const TOutputSettings &settings = *FOutputSettings;
  int color = settings.GetShotColorNormal();
  // With maxScore 10, a 10 takes the max colour, a 9 the before-max colour, and anything else the
  // normal one.
  if (last.GetIntegerValue() == maxScore)
    color = settings.GetShotColorMax();
  else if (last.GetIntegerValue() == maxScore - 1)
    color = settings.GetShotColorBeforeMax();
  drawer.HighlightColor = Qc(color);
  if (!last.Empty && !last.NoPosition)
    drawer.DrawShot(true, last.XOffset, last.YOffset);
  painter.restore();
}

void TLaneMonitor::DrawResults(QPainter &painter, const TLaneBox &box, const TLaneMonitorItem &item)
{
  if (item.ParticipantID < 1)
    return;
  bool sighters = false;
  const TShotList *shots = item.ShownShots(sighters);
  if (!shots)
    return;
  const int n = shots->GetCount() - 1;
  const QRect area = box.Results;
  // Right and Bottom as the page's rectangles keep them: just outside.
  const int aw = area.width() - 1;
  const int ah = area.height() - 1;
  painter.save();
  painter.setBrush(Qt::NoBrush);
  const auto write = [&](int x, int y, const QString &text, int color)
  {
    ShadowText(painter, x, y, text, color);
    // Each text written is also passed to OnResultText, when one is set, with the lane, the colour
    // and whether it is bold.
    if (OnResultText)
      OnResultText(item.LaneNumber, text, color, painter.font().bold());
  };
  // The line height starts at 24% of the area and shrinks until "8888" fits a quarter of its
  // width.
  int lh = TruncInt(ah * 0.24);
  SetArial(painter, lh);
  while (TextWidth(painter, QStringLiteral("8888")) > TruncInt(aw / 4.0) && lh > 2)
    SetArial(painter, --lh);
  const int left = area.left() + 2;
  const int right = area.left() + aw - 2;
  int x = left;
  int y = area.top() + 2;

  const QString count = QString::number(n) + QStringLiteral(":  ");
  write(x, y, count, KBlack);
  const TShotItem &last = shots->GetShot(n);
  // The first line holds the shot count and the last shot. A 10.9 is written bold and blue.
  const bool best = last.GetIntegerValue() == 10 && last.GetTenth() == 9;
  SetArial(painter, lh, best);
  write(x + TextWidth(painter, count), y, ShotText(last), best ? KBlue : KBlack);
  SetArial(painter, lh);

  y += lh;
  x = left;
  const int firstSeriesY = y;
  // Decimal sums are used for tenth scoring and for every final.
  const bool decimalLayout = item.Decimal || item.FinalID >= 1;
  int cw = 0;
  int seriesHeight = lh;
  if (decimalLayout)
  {
    // The series font shrinks on its own until "888.88" fits a quarter of the width. cw is the
    // column each series sum is right-aligned in.
    while (TextWidth(painter, QStringLiteral("888.88")) > TruncInt(aw / 4.0) && seriesHeight > 2)
      SetArial(painter, --seriesHeight);
    cw = TextWidth(painter, QStringLiteral("888.88"));
  }
  else
    cw = TextWidth(painter, QStringLiteral(" 100"));
  // Up to six series of ten: series k covers shots 10k − 9 to 10k. So 23 shots give three series,
  // the last of them three shots long.
  for (int k = 1; k <= 6; ++k)
  {
    if (n < 10 * (k - 1) + 1)
      break;
    QString text;
    bool full = false;
    if (decimalLayout)
      text = FormatFloat(QStringLiteral("#0.0"), shots->GetDecimalSum(10 * k - 9, 10 * k));
    else
    {
      const int sum = shots->GetIntegerSum(10 * k - 9, 10 * k);
      text = QString::number(sum);
      // A full 100 in integer scoring is written bold and blue.
      full = sum == 100;
    }
    // Moves to the next line when the next column would pass the right edge.
    if (x + cw > right)
    {
      x = left;
      y += lh;
    }
    SetArial(painter, seriesHeight, full);
    write(x + cw - TextWidth(painter, text), y, text, full ? KBlue : KBlack);
    x += cw;
  }
  // Keeps the total two lines below the first series line whether the series took one line or two.
  if (y == firstSeriesY)
    y += lh;
  SetArial(painter, lh);
  y += lh;
  const QString total = decimalLayout ? FormatFloat(QStringLiteral("#0.0"), shots->GetDecimalSum(1, n))
                                      : QString::number(shots->GetIntegerSum(1, n));
  // Right-aligned under the series column, but never left of the area's edge.
  write(std::max(left, left + cw - TextWidth(painter, total)), y, total, KBlack);

  // The projection is the average per shot times the category's shot count, shown only while shots
  // are still missing and not in decimal finals. Example: 48 after 5 shots with 60 to shoot gives
  // trunc(60 × 48 / 5) = 576.
  if (n > 0 && n < item.PersonalShots && !(decimalLayout && item.FinalID >= 1))
  {
    QString projection;
    if (decimalLayout)
      projection = FormatFloat(QStringLiteral("#0.0"), item.PersonalShots * (shots->GetDecimalSum(1, n) / n));
    else
      projection =
          QString::number(Trunc(item.PersonalShots * (static_cast<double>(shots->GetIntegerSum(1, n)) / n)));
    const QString text = QStringLiteral("~ (") + projection + QLatin1Char(')');
    write(right - 4 - TextWidth(painter, text), y, text, KBlack);
  }
  painter.restore();
}

void TLaneMonitor::DrawTitle(QPainter &painter)
{
  const int width = FPage.width();
  // The title takes 90% of the top twentieth and shrinks until it is narrower than the page; it is
  // then centred.
  int height = TruncInt((FPage.height() / 20) * 0.9);
  const QString text = QLatin1Char(' ') + Title;
  SetArial(painter, height);
  while (TextWidth(painter, text) >= width && height >= 2)
    SetArial(painter, --height);
  ShadowText(painter, (width - TextWidth(painter, text)) / 2, 0, text, KBlack);
}

void TLaneMonitor::DrawFooter(QPainter &painter)
{
  const int w = FPage.width();
  const int h = FPage.height();
  const int f = h / 25;
  // The footer strip is the bottom 1/25 of the page, the same share LaneBox leaves free.
  painter.fillRect(QRect(QPoint(0, h - f), QPoint(w - 1, h - 1)), Qt::white);
  int logoWidth = 0;
  if (!Logo.isNull() && Logo.height() > 0)
  {
    // The logo is scaled to the footer height at its own aspect ratio: a 64 × 64 logo in a 40
    // pixel footer is 40 wide.
    logoWidth = TruncInt(static_cast<double>(f) / Logo.height() * Logo.width());
    painter.drawImage(QRect(0, h - f, logoWidth, f), Logo);
  }
  SetArial(painter, TruncInt(f * 0.8));
  painter.setPen(Qc(KBlack));
  // The text starts a fifth of the logo width past the logo. Its top sits a tenth of the footer
  // below the footer's top.
  TextOut(painter, TruncInt(logoWidth * 1.2), h - TruncInt(f * 0.9), KFooterText);
}
