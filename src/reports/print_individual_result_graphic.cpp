// The graphical body of the personal result card: targets with the shots
// drawn in, the shots' values under them, statistics, sums, the series
// diagram and the value statistics. Every drawing is a vector picture that a
// picture item scales, so targets stay sharp on paper and in a PDF.

#include "reports/print_individual_result.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>

#include "framework/number_format.h"
#include "model/category_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/input_settings.h"
#include "model/model_types.h"
#include "model/open_match_competition_settings.h"
#include "model/score_form_settings.h"
#include "model/target.h"
#include "model/targets.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "reportengine/report.h"
#include "reportengine/report_value_format.h"
#include "reports/score_card_items.h"
#include "scoring/draw_serie_diagram.h"
#include "scoring/draw_serie_statistics.h"
#include "scoring/draw_target.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_statistics.h"

using ScoreCard::Finished;
using ScoreCard::Number;
using ScoreCard::TPrintLook;

namespace
{
// Short alias for the 192 mm printable width; every horizontal position and cell size of the
// graphical body is a fraction of it.
constexpr double W = TPrintIndividualResult::PrintableWidth;

// Targets are drawn in this square whatever their size on paper (500 mm at
// 1200 units per inch), diagrams and statistics at 600 units per inch, the
// small icons at 1200.
constexpr int KTargetUnits = 23622;
constexpr int KDiagramUnitsPerInch = 600;
constexpr int KIconUnitsPerInch = 1200;

// Room for the rounding of sums of cell widths: a row of cells that fills
// the width exactly must not break one cell early.
constexpr double KWidthTolerance = 1e-6;

// Rounds through the framework's Round and narrows the result to int, for pixel coordinates of the
// pictures.
int RoundInt(double value)
{
  return static_cast<int>(Round(value));
}

// Black pen of the given width in picture units; round caps and joins keep the ends of the short,
// thick icon strokes from looking square.
QPen IconPen(int width)
{
  QPen pen(Qt::black);
  pen.setWidth(width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// Appends a picture item to the band's item list and places it in millimetres. The band owns the
// item and the returned pointer stays valid only as long as the band does. drawMode is passed
// through unchanged.
TCvReportPicture *AddPictureItem(TCvReportBand &band, double left, double top, double width, double height,
                                 int drawMode, const QPicture &picture)
{
  auto *item = band.GetItems().Append(std::make_unique<TCvReportPicture>());
  item->SetLeft(left);
  item->SetTop(top);
  item->SetWidth(width);
  item->SetHeight(height);
  item->SetDrawMode(drawMode);
  item->GetPicture().SetGraphic(picture);
  return item;
}

} // namespace

// Truncates rather than rounds. For example, 10 mm at 1200 units per inch is 10 / 25.4 * 1200 =
// 472.44, which gives 472.
int TPrintIndividualResult::PictureUnits(double millimetres, int unitsPerInch)
{
  return static_cast<int>(Trunc(millimetres / 25.4 * unitsPerInch));
}

// Gives 0 while no discipline is selected, so group sizes then print without a calibre added.
double TPrintIndividualResult::CaliberInMM() const
{
  return FDiscipline ? FDiscipline->GetCaliberInMM() : 0.0;
}

// ---- the layout ------------------------------------------------------------------------------

void TPrintIndividualResult::AddGraphicLayout(TCvReportPage &page)
{
  auto *band = page.GetItems().Append(std::make_unique<TCvReportBand>());
  band->SetName(QStringLiteral("Shots"));
  band->SetBandType(TCvReportBand::btGroup);
  band->SetWidth(W);
  // 192 / 2 + 10 * 192 / 64 = 96 + 30 = 126 mm: two rows of 48 mm cells plus their 15 mm text
  // strips.
  const double fixedHeight = W / 2 + 10 * W / 64;
  band->SetHeight(fixedHeight);

  // Reset on every card, because one object may print many cards and the previous card's bottom
  // must not stretch this band.
  FGraphicBottom = 0;
  // Any multi-discipline value from 1 up selects the per-part layout.
  if (FCompetitionDiscipline->GetMultiDiscipline() >= 1)
    AddMultiDisciplineGraphic(*band);
  else
    AddSingleDisciplineGraphic(*band);

  // A third row of cells (an odd number of series from seven on) lies below
  // the fixed height: the band grows to hold it rather than hide it.
  double bottom = std::max(fixedHeight, FGraphicBottom);
  // Every item's bottom counts as well, so even items that reach past the cells' recorded bottom
  // (the overall statistics, for example) stay visible.
  for (int i = 0; i < band->GetItems().Count(); ++i)
  {
    const TCvCustomReportItem *item = band->GetItems().Items(i);
    bottom = std::max(bottom, item->GetTop() + item->GetHeight());
  }
  band->SetHeight(bottom);
}

// Stays 0 unless the zoom type is the whole card. Otherwise the ring is the lowest whole value of
// the positioned shots minus 2; for shots of 10, 9 and 8 the ring is 6. Without positioned shots
// it stays 0.
void TPrintIndividualResult::ComputeCardZoomRing(int shotCount)
{
  FCardZoomRing = 0;
  if (FScoreFormSettings->GetZoomType() != ztCompleteSerie)
    return;
  const TShotList &shots = FResult->Shots;
  bool found = false;
  int lowest = 0;
  // Shots are indexed from 1 to GetCount() - 1, so the bound also stops at the end of the list.
  for (int i = 1; i <= std::min(shotCount, shots.GetCount() - 1); ++i)
  {
    const TShotItem &shot = shots.GetShot(i);
    if (shot.NoPosition)
      continue;
    if (!found || shot.GetIntegerValue() < lowest)
      lowest = shot.GetIntegerValue();
    found = true;
  }
  if (found)
    FCardZoomRing = lowest - 2;
}

void TPrintIndividualResult::AddSingleDisciplineGraphic(TCvReportBand &band)
{
  const TShotList &shots = FResult->Shots;
  // With a list count of 0 or 1 there are no shots and nothing is drawn.
  const int n = std::max(0, shots.GetCount() - 1);
  FGraphicShotCount = n;
  if (n < 1)
    return;
  // The series length; a category without a series size (0) keeps the whole
  // total in one series.
  int L = n;
  // Both categories are dereferenced, so both rows must exist even when empty. The series length
  // is the smallest series size of an existing category that is below n; with a personal size of
  // 10 and a team size of 0, L is 10.
  for (const TCategoryBO *category : {FPersonalCategory.get(), FTeamCategory.get()})
    if (category->IsExisting() && category->GetSerieSize() >= 1 && category->GetSerieSize() < L)
      L = category->GetSerieSize();
  // Number of series, rounded up: n = 60 and L = 10 give 6, while 65 shots give 7.
  const int F = (n - 1) / L + 1;
  // Cell width. Up to six series each cell is 48 mm, four to a row. From seven series on, half the
  // series count shares the width: 10 series give 38.4 mm cells, five to a row. 7 series give
  // 54.86 mm cells, three to a row, which leaves a third row.
  const double o = F < 7 ? W / 4 : W / (F / 2.0);
  const int G = L > 10 ? L : 10;
  const double I = o / G;
  const double O = 7 * I / G;
  // With o = 48: t = 15 mm for the strip under the target, R = 3.75, u = trunc(42.67) = 42, and H
  // = 11.25 + 48 - 42 = 17.25 mm for the value statistics.
  const double t = 5 * o / 16;
  const double R = t / 4;
  const double u = static_cast<double>(Trunc(W / 4.5));
  const double H = 3 * t / 4 + o - u;
  ComputeCardZoomRing(n);

  const bool useDivisor = FSettings->GetInputSettings().GetUseDivisor();
  const TCompetitionType kind = CompetitionManagement().GetCompetition().GetCompetitionType();
  // The per-series statistics row is left out only for an open match that uses divisors.
  const bool statisticsRow = !(useDivisor && kind == ctOpenMatch);

  // v and C are the current cell's left and top edges, D is the top of its text strip (always C +
  // o), and U is the left edge of the next shot column.
  double v = 0;
  double C = 0;
  double D = o;
  double U = 0;
  for (int j = 1; j <= n; ++j)
  {
    const TShotItem &shot = shots.GetShot(j);
    AddGraphicText(band, U, D, I, 5 * R / G, IntToStr(j), 1);
    AddGraphicText(band, U, D + 0.6 * R, O, 9 * R / G, IntToStr(shot.GetIntegerValue()), 2, true);
    if (FShowTenths)
    {
      // The tenth digit of the shot value: 9.7 gives (9.7 - 9) * 10 = 7.
      const int tenth = RoundInt((shot.Value - Trunc(shot.Value)) * 10);
      TCvReportText *item =
          AddGraphicText(band, U + O + (I - O) / 10, D + 0.7 * R, I - O, 4.5 * R / G, IntToStr(tenth), 0);
      item->SetHeight(9 * R / G);
      item->SetLayout(2);
    }
    if (useDivisor)
    {
      // Neighbouring divisors at two heights, so that they do not overlap.
      if (!shot.IsGetDivisorNull())
        AddGraphicText(band, U, D + (j % 2 == 1 ? 1.8 : 2.3) * R, I, 0.5 * R, Number("#0.0", shot.Divisor),
                       1);
    }
    else if (!shot.NoPosition)
    {
      AddShotDirectionPicture(band, U + O / 2, D + 1.7 * R, O / 2, shot.XOffset, shot.YOffset);
    }
    U += I;

    // Closes a cell at each full series and at the last shot, so a partial last series still gets
    // its own target.
    if (j % L == 0 || j == n)
    {
      const int rest = n % L;
      // First shot of the series just closed. With n = 25 and L = 10, j = 25 has a rest of 5 and
      // starts at 21, while j = 20 starts at 11. With no rest the full-series formula applies.
      const int a = j == n && rest >= 1 ? n - rest + 1 : j - L + 1;
      // Half a millimetre narrower than the cell, so neighbouring targets do not touch.
      AddTargetPicture(band, v, C, o - 0.5, a, j);
      if (statisticsRow)
        AddSerieStatisticsRow(band, v, D + t - 1.7 * R, o, R, a, j);
      AddGraphicText(band, v, D + t - R, o, 0.7 * R, SerieSumText(a, j), 0);
      FGraphicBottom = std::max(FGraphicBottom, C + o + t);
      v += o;
      // After four 48 mm cells v reaches 192, and 192 + 48 exceeds the width, so the next cell
      // starts a new row o + t lower.
      if (v + o > W + KWidthTolerance)
      {
        C += o + t;
        v = 0;
        D = C + o;
      }
      U = v;
    }
  }

  // From seven series on the two rows are full of series cells and there is no room for the
  // overall block.
  if (F > 6)
    return;
  // The overall block in the right half of the second row of cells.
  C = o + t;
  // The diagram fills the right half except for the overall target's square: 96 - 35.7 = 60.3 mm
  // wide and u = 42 mm high. It is scaled to its shots whenever any zoom is set.
  AddSerieDiagramPicture(band, W / 2, C, W - W / 2 - 0.85 * u, u, FScoreFormSettings->GetZoomType() != ztNone,
                         0, L);
  // With u = 42 the overall target is 35.2 mm and sits flush with the right edge at 156.8 mm.
  const double size = 0.85 * u - 0.5;
  const double T = W - size;
  AddTargetPicture(band, T, C, size, 1, n);
  AddOverallStatistics(band, T, size, C + size + 0.3 * R, R);
  // Value statistics under the diagram, H high, across the right half.
  AddStatisticsPicture(band, W / 2, C + u + t / 5, W / 2, H);
}

void TPrintIndividualResult::AddMultiDisciplineGraphic(TCvReportBand &band)
{
  // One part more than the multi-discipline value, so a value of 2 gives three parts.
  const int parts = FCompetitionDiscipline->GetMultiDiscipline() + 1;
  int n = std::max(0, FResult->Shots.GetCount() - 1);
  // Shots per part: the personal category's personal shots, raised to the team category's team
  // shots when those are larger; 20 when neither gives at least one.
  int P = 20;
  if (FPersonalCategory->IsExisting())
    P = FPersonalCategory->GetPersonalShots();
  if (FTeamCategory->IsExisting() && FTeamCategory->GetTeamShots() > P)
    P = FTeamCategory->GetTeamShots();
  // A category without shots per part counts as none.
  if (P < 1)
    P = 20;
  // Draws at most P shots per part; the product is formed in 64 bits so it cannot overflow. With P
  // = 20, three parts and 65 shots, n becomes 60.
  if (qint64(P) * parts < n)
    n = P * parts;
  FGraphicShotCount = n;
  ComputeCardZoomRing(n);

  // Three 64 mm cells per row, a 12.8 mm strip and a 38.4 mm diagram.
  const double o = W / 3;
  const double t = o / 5;
  const double u = W / 5;
  double v = 0;
  double C = 0;
  double D = o;
  // j is the last shot of each complete part, so a trailing part with fewer than P shots gets no
  // cell. With n = 50 and P = 20, only parts 1 and 2 are drawn.
  for (int j = P; j <= n; j += P)
  {
    const int k = j / P;
    // Must come before the target is drawn: the target picture and the calibre use the discipline
    // selected here, and the last part's discipline stays selected afterwards.
    SelectPartDiscipline(k);
    QString title;
    if (k == 1)
      title = FCompetitionDiscipline->GetDescriptionDiscipline1();
    else if (k == 2)
      title = FCompetitionDiscipline->GetDescriptionDiscipline2();
    else if (k == 3)
      title = FCompetitionDiscipline->GetDescriptionDiscipline3();
    // A part above 3 gets an empty title.
    AddGraphicText(band, v, C + t / 6, o, t / 4, title, 0);
    // Part k shows shots (k - 1) P + 1 to k P; part 2 with P = 20 shows 21 to 40.
    AddTargetPicture(band, v, C + t / 2, o - 0.5, j - P + 1, j);
    AddGraphicText(band, v, D + t / 2, o, t / 4, SerieSumText(j - P + 1, j), 0);
    AddSerieDiagramPicture(band, v, D + t / 2 + t, o * 19 / 20, u,
                           FScoreFormSettings->GetZoomType() != ztNone, k, P);
    v += o;
    if (v + o > W + KWidthTolerance)
    {
      C += o + t;
      v = 0;
      D = C + o;
    }
  }
}

void TPrintIndividualResult::SelectPartDiscipline(int part)
{
  // Part 1, 2 or 3 may link to another competition discipline; any other part keeps no link.
  int linked = 0;
  if (part == 1)
    linked = FCompetitionDiscipline->GetLinkDisciplineID1();
  else if (part == 2)
    linked = FCompetitionDiscipline->GetLinkDisciplineID2();
  else if (part == 3)
    linked = FCompetitionDiscipline->GetLinkDisciplineID3();
  int linkID = 0;
  if (linked != 0)
  {
    // The cache is locked only for the lookup; the link pointer is used only inside this scope,
    // and only the discipline ID leaves it.
    const TVnCacheLocker<TVnCompetitionCache> lock(VnCompetitionCache());
    if (const TCompetitionDiscipline *link =
            VnCompetitionCache().GetCompetitionDisciplines().FindByCompetitionDisciplineID(linked))
      linkID = link->GetDisciplineID();
  }
  // Without a link, or when the linked discipline is not among the copies, the competition
  // discipline's own discipline is used. When that is missing too, both current pointers become
  // null.
  TDiscipline *discipline = linkID != 0 ? FDisciplines->FindByDisciplineID(linkID) : nullptr;
  if (discipline == nullptr)
    discipline = FDisciplines->FindByDisciplineID(FCompetitionDiscipline->GetDisciplineID());
  FDiscipline = discipline;
  FTarget = discipline ? FTargets->FindByTargetID(discipline->GetTargetID()) : nullptr;
}

// A category with personal tenths leads with the decimal sum, as " Serie = 93.4  [ 93 ]".
// Otherwise the whole sum comes first and the decimal sum follows only when tenths are shown.
QString TPrintIndividualResult::SerieSumText(int first, int last) const
{
  const TShotList &shots = FResult->Shots;
  const QString whole = IntToStr(shots.GetIntegerSum(first, last));
  const QString decimal = Number("#0.0", shots.GetDecimalSum(first, last));
  QString text = QStringLiteral(" ") + FTexts.Serie + QStringLiteral(" = ");
  if (FPersonalCategory->GetPersonalTenth())
    return text + decimal + QStringLiteral("  [ ") + whole + QStringLiteral(" ]");
  text += whole;
  if (FShowTenths)
    text += QStringLiteral("  [ ") + decimal + QStringLiteral(" ]");
  return text;
}

void TPrintIndividualResult::AddSerieStatisticsRow(TCvReportBand &band, double left, double top, double cell,
                                                   double unit, int first, int last)
{
  TShotStatistics statistics;
  FResult->Shots.FillStatistics(statistics, first, last);
  // Series without a single positioned shot get no statistics row.
  if (statistics.PositionCount < 1)
    return;
  // Icons are 0.6 R square and each number is cell / 4.5 wide: with R = 3.75 and a 48 mm cell,
  // 2.25 mm and 10.67 mm.
  const double X = 0.6 * unit;
  const double Y = cell / 4.5;
  const double meanX = statistics.GetAverageX();
  const double meanY = statistics.GetAverageY();
  AddMeanPointSymbol(band, left, top, X);
  AddGraphicText(band, left + X, top, Y, 0.62 * unit,
                 Number("#0.00", std::abs(meanX)) + QStringLiteral(" mm"), 2);
  // No arrow for an exact zero. Positive x points right, and positive y points down because y
  // grows below the centre.
  if (meanX != 0)
    AddArrowPicture(band, left + X + 1.05 * Y, top, X, meanX > 0 ? adRight : adLeft);
  AddGraphicText(band, left + 2 * X + 1.05 * Y, top, Y, 0.62 * unit,
                 Number("#0.00", std::abs(meanY)) + QStringLiteral(" mm"), 2);
  if (meanY != 0)
    AddArrowPicture(band, left + 2 * X + 2.1 * Y, top, X, meanY > 0 ? adDown : adUp);
  // The group size starts two thirds into the cell, truncated to whole millimetres: 32 mm for a 48
  // mm cell.
  const double groupLeft = left + static_cast<double>(Trunc(2 * cell / 3));
  AddGroupSizeSymbol(band, groupLeft, top, X);
  AddGraphicText(band, groupLeft + 1.15 * X, top, Y, 0.62 * unit,
                 Number("#0.00", statistics.GetGroupSize() + CaliberInMM()) + QStringLiteral(" mm"), 0);
}

void TPrintIndividualResult::AddOverallStatistics(TCvReportBand &band, double targetLeft, double targetWidth,
                                                  double top, double unit)
{
  TShotStatistics statistics;
  // Covers only the shots the layout draws, so a multi-discipline total's shots beyond the drawn
  // parts are left out.
  FResult->Shots.FillStatistics(statistics, 1, FGraphicShotCount);
  if (statistics.PositionCount < 1)
    return;
  const double T = targetLeft;
  const double X = 0.6 * unit;
  // The two numbers share the target's width after four icon widths: (35.2 - 9) / 2 = 13.1 mm with
  // R = 3.75.
  const double Y = (targetWidth - 4 * X) / 2;
  const double meanX = statistics.GetAverageX();
  const double meanY = statistics.GetAverageY();
  double E = top;
  AddMeanPointSymbol(band, T + 0.4 * X, E, X);
  AddGraphicText(band, T + 1.2 * X, E, Y, 0.62 * unit,
                 Number("#0.00", std::abs(meanX)) + QStringLiteral(" mm"), 2);
  if (meanX != 0)
    AddArrowPicture(band, T + 1.4 * X + Y, E, X, meanX > 0 ? adRight : adLeft);
  AddGraphicText(band, T + 1.6 * X + Y, E, Y, 0.62 * unit,
                 Number("#0.00", std::abs(meanY)) + QStringLiteral(" mm"), 2);
  if (meanY != 0)
    AddArrowPicture(band, T + 1.8 * X + 2 * Y, E, X, meanY > 0 ? adDown : adUp);
  // The group size goes on a second row, one unit below the mean point row.
  E += unit;
  AddGroupSizeSymbol(band, T + 0.4 * X, E, X);
  AddGraphicText(band, T + 1.2 * X, E, Y, 0.62 * unit,
                 Number("#0.00", statistics.GetGroupSize() + CaliberInMM()) + QStringLiteral(" mm"), 2);
}

TCvReportText *TPrintIndividualResult::AddGraphicText(TCvReportBand &band, double left, double top,
                                                      double width, double fontHeight, const QString &text,
                                                      int alignment, bool bold)
{
  auto *item = band.GetItems().Append(std::make_unique<TCvReportText>());
  // Auto height is off and the height equals the font height, so items stack by font size alone;
  // callers such as the tenth digit then set their own height.
  item->SetAutoHeight(false);
  item->SetParentFont(false);
  TCvFontData &font = item->GetFont();
  font.SetName(QStringLiteral("Arial"));
  font.SetHeight(fontHeight);
  font.SetStyle(bold ? TCvFontData::fsBold : 0);
  item->SetLeft(left);
  item->SetTop(top);
  item->SetWidth(width);
  item->SetHeight(font.GetHeight());
  item->SetAlignment(alignment);
  item->SetText(text);
  return item;
}

// ---- pictures --------------------------------------------------------------------------------

TCvReportPicture *TPrintIndividualResult::AddTargetPicture(TCvReportBand &band, double left, double top,
                                                           double size, int first, int last)
{
  // Per-series zoom lets each target find its own ring, whole-card zoom passes the ring computed
  // for the card, and any other zoom type passes ring 0.
  const int zoomType = FScoreFormSettings->GetZoomType();
  const QPicture picture = DrawTargetMetafile(first, last, zoomType == ztPer10Serie,
                                              zoomType == ztCompleteSerie ? FCardZoomRing : 0);
  TCvReportPicture *item = AddPictureItem(band, left, top, size, size, 1, picture);
  // Clipped so that a zoomed face cannot spill over neighbouring items.
  item->SetClipped(true);
  return item;
}

// With per-target zoom, shots of 9, 7 and 10 give ring 5; a "MaxZoom" setting of 4 then lowers the
// ring to 4.
int TPrintIndividualResult::TargetZoomRing(int first, int last, bool perTargetZoom, int ring) const
{
  if (perTargetZoom)
  {
    const TShotList &shots = FResult->Shots;
    bool found = false;
    int lowest = 0;
    // Also bounded by the drawn shot count, so shots of parts that are not drawn never affect the
    // ring.
    for (int i = first; i <= std::min({last, FGraphicShotCount, shots.GetCount() - 1}); ++i)
    {
      const TShotItem &shot = shots.GetShot(i);
      if (shot.NoPosition)
        continue;
      if (!found || shot.GetIntegerValue() < lowest)
        lowest = shot.GetIntegerValue();
      found = true;
    }
    if (found)
      ring = lowest - 2;
  }
  if (FScoreFormSettings->GetMaxZoom() < ring)
    ring = FScoreFormSettings->GetMaxZoom();
  return ring;
}

QPicture TPrintIndividualResult::DrawTargetMetafile(int first, int last, bool perTargetZoom, int ring)
{
  QPicture picture;
  QPainter painter(&picture);
  // Without a target the picture is still finished at the full square, leaving a blank area.
  if (FTarget == nullptr)
    return Finished(picture, painter, KTargetUnits, KTargetUnits);
  const TPrintLook look(*FTarget, *FScoreFormSettings);
  TDrawTarget drawer(FTarget, &painter);
  drawer.ShotStyle = 0;
  drawer.AverageStyle = 2;
  // In millimetres whatever unit the discipline keeps its calibre in.
  drawer.ShotDiameter = CaliberInMM();
  drawer.Rect = TDrawRect{0, 0, KTargetUnits, KTargetUnits};
  drawer.ZoomRing = TargetZoomRing(first, last, perTargetZoom, ring);
  drawer.DrawTarget();
  // The mean point is gathered afresh from this target's own shots before they are drawn.
  drawer.ClearAveragePosition();
  const TShotList &shots = FResult->Shots;
  for (int i = first; i <= std::min({last, FGraphicShotCount, shots.GetCount() - 1}); ++i)
  {
    const TShotItem &shot = shots.GetShot(i);
    if (shot.NoPosition)
      continue;
    drawer.DrawShot(false, shot.XOffset, shot.YOffset);
    drawer.AddAveragePosition(shot.XOffset, shot.YOffset);
  }
  // Drawn after all shots, so the mean point marker lies on top of them.
  drawer.DrawAveragePosition();
  return Finished(picture, painter, KTargetUnits, KTargetUnits);
}

TCvReportPicture *TPrintIndividualResult::AddSerieDiagramPicture(TCvReportBand &band, double left, double top,
                                                                 double width, double height, bool fitted,
                                                                 int part, int partLength)
{
  // At 600 units per inch a 60.3 mm wide diagram becomes trunc(60.3 / 25.4 * 600) = 1424 units.
  const int w = PictureUnits(width, KDiagramUnitsPerInch);
  const int h = PictureUnits(height, KDiagramUnitsPerInch);
  QPicture picture;
  QPainter painter(&picture);
  TDrawSerieDiagram diagram(&painter);
  diagram.Rect = TDrawRect{0, 0, w, h};
  diagram.AutoScale = fitted;
  // Parts 1 to 3 copy only their slice of the shots, with part 2 of 20 shots starting at shot 21;
  // part 0 takes the whole list.
  if (part >= 1 && part <= 3)
    diagram.Shots.CopyShots(FResult->Shots, (part - 1) * partLength + 1, 1, partLength);
  else
    diagram.Shots.Assign(FResult->Shots);
  diagram.Draw();
  return AddPictureItem(band, left, top, width, height, 0, Finished(picture, painter, w, h));
}

TCvReportPicture *TPrintIndividualResult::AddStatisticsPicture(TCvReportBand &band, double left, double top,
                                                               double width, double height)
{
  const int w = PictureUnits(width, KDiagramUnitsPerInch);
  const int h = PictureUnits(height, KDiagramUnitsPerInch);
  QPicture picture;
  QPainter painter(&picture);
  TDrawSerieStatistics statistics(&painter);
  statistics.Rect = TDrawRect{0, 0, w, h};
  // Value statistics are always drawn over the whole shot list.
  statistics.Shots.Assign(FResult->Shots);
  statistics.InnerTenText = FTexts.InnerTen;
  statistics.Draw();
  return AddPictureItem(band, left, top, width, height, 0, Finished(picture, painter, w, h));
}

TCvReportPicture *TPrintIndividualResult::AddArrowPicture(TCvReportBand &band, double left, double top,
                                                          double size, int direction)
{
  // Icons are drawn at 1200 units per inch, so a 2.25 mm icon is 106 units square.
  const int units = PictureUnits(size, KIconUnitsPerInch);
  return AddPictureItem(band, left, top, size, size, 1, ArrowMetafile(units, units, direction));
}

TCvReportPicture *TPrintIndividualResult::AddShotDirectionPicture(TCvReportBand &band, double left,
                                                                  double top, double size, double x, double y)
{
  const int units = PictureUnits(size, KIconUnitsPerInch);
  return AddPictureItem(band, left, top, size, size, 1, ShotDirectionMetafile(units, units, x, y));
}

TCvReportPicture *TPrintIndividualResult::AddMeanPointSymbol(TCvReportBand &band, double left, double top,
                                                             double size)
{
  const int units = PictureUnits(size, KIconUnitsPerInch);
  return AddPictureItem(band, left, top, size, size, 1, MeanPointMetafile(units, units));
}

TCvReportPicture *TPrintIndividualResult::AddGroupSizeSymbol(TCvReportBand &band, double left, double top,
                                                             double size)
{
  const int units = PictureUnits(size, KIconUnitsPerInch);
  return AddPictureItem(band, left, top, size, size, 1, GroupSizeMetafile(units, units));
}

// ---- icons -----------------------------------------------------------------------------------

QPicture TPrintIndividualResult::ArrowMetafile(int w, int h, int direction)
{
  QPicture picture;
  QPainter painter(&picture);
  // The head is half the shorter side long and everything keeps 4 units from the edges. For a
  // 100-unit square pointing down: shaft from (50,4) to (50,46), head (25,46), (50,96), (75,46).
  const int r = RoundInt(std::min(w, h) / 2.0);
  const int hw = RoundInt(w / 2.0);
  const int hh = RoundInt(h / 2.0);
  QLine shaft;
  QPolygon head;
  switch (direction)
  {
  case adDown:
    shaft = QLine(hw, 4, hw, h - 4 - r);
    head << QPoint(RoundInt((w - r) / 2.0), h - 4 - r) << QPoint(hw, h - 4)
         << QPoint(RoundInt((w + r) / 2.0), h - 4 - r);
    break;
  case adUp:
    shaft = QLine(hw, r + 4, hw, h - 4);
    head << QPoint(RoundInt((w - r) / 2.0), r + 4) << QPoint(hw, 4) << QPoint(RoundInt((w + r) / 2.0), r + 4);
    break;
  case adRight:
    shaft = QLine(4, hh, w - 4 - r, hh);
    head << QPoint(w - 4 - r, RoundInt((h - r) / 2.0)) << QPoint(w - 4, hh)
         << QPoint(w - 4 - r, RoundInt((h + r) / 2.0));
    break;
  case adLeft:
    shaft = QLine(r + 4, hh, w - 4, hh);
    head << QPoint(r + 4, RoundInt((h - r) / 2.0)) << QPoint(4, hh) << QPoint(r + 4, RoundInt((h + r) / 2.0));
    break;
  // An unknown direction gives an empty picture of the requested size.
  default:
    return Finished(picture, painter, w, h);
  }
  // A 12-unit shaft with a filled head outlined at 3 units.
  painter.setPen(IconPen(12));
  painter.drawLine(shaft);
  painter.setPen(IconPen(3));
  painter.setBrush(Qt::black);
  painter.drawPolygon(head);
  return Finished(picture, painter, w, h);
}

QPicture TPrintIndividualResult::ShotDirectionMetafile(int w, int h, double x, double y)
{
  QPicture picture;
  QPainter painter(&picture);
  const int cx = RoundInt(w / 2.0);
  const int cy = RoundInt(h / 2.0);
  // A shot exactly in the centre has no direction: it gets a filled dot of radius 9 inside a ring
  // of radius 28.
  if (x == 0 && y == 0)
  {
    const int dot = RoundInt(1.25 * 7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPoint(cx, cy), dot, dot);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(IconPen(7));
    painter.drawEllipse(QPoint(cx, cy), 4 * 7, 4 * 7);
    return Finished(picture, painter, w, h);
  }
  // The upright arrow: wings a quarter of the inner width out to each side, at half the inner
  // height plus 4.
  const int a = RoundInt((w - 8) * 0.25);
  const int b = RoundInt((h - 8) * 0.5) + 4;
  // The upward arrow turned clockwise on the page (y down) until it points
  // the way the shot lies from the centre.
  const double theta = M_PI / 2 - std::atan2(-y, x);
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  const auto turned = [&](int px, int py)
  {
    // Rotation about the icon's centre; with y growing downwards a positive theta turns clockwise
    // on the page.
    return QPoint(RoundInt(cx + c * (px - cx) - s * (py - cy)), RoundInt(cy + s * (px - cx) + c * (py - cy)));
  };
  const QPoint tail = turned(cx, h - 4);
  const QPoint tip = turned(cx, 4);
  const QPoint wing1 = turned(cx - a, b);
  const QPoint wing2 = turned(cx + a, b);
  const QPoint joint = turned(cx, b);
  painter.setPen(IconPen(7));
  // The shaft ends at the wings' base and the filled triangle forms the head.
  painter.drawLine(tail, joint);
  painter.setPen(IconPen(1));
  painter.setBrush(Qt::black);
  painter.drawPolygon(QPolygon({tip, wing1, wing2}));
  return Finished(picture, painter, w, h);
}

QPicture TPrintIndividualResult::MeanPointMetafile(int w, int h)
{
  QPicture picture;
  QPainter painter(&picture);
  // A plus sign with arms 17 units wide, reaching 4 units from every edge, white inside a 7-unit
  // outline.
  const int xa = RoundInt((w - 17) / 2.0);
  const int xb = RoundInt((w + 17) / 2.0);
  const int ya = RoundInt((h - 17) / 2.0);
  const int yb = RoundInt((h + 17) / 2.0);
  const QPolygon plus({QPoint(xa, 4), QPoint(xb, 4), QPoint(xb, ya), QPoint(w - 4, ya), QPoint(w - 4, yb),
                       QPoint(xb, yb), QPoint(xb, h - 4), QPoint(xa, h - 4), QPoint(xa, yb), QPoint(4, yb),
                       QPoint(4, ya), QPoint(xa, ya)});
  painter.setPen(IconPen(7));
  painter.setBrush(Qt::white);
  painter.drawPolygon(plus);
  return Finished(picture, painter, w, h);
}

QPicture TPrintIndividualResult::GroupSizeMetafile(int w, int h)
{
  QPicture picture;
  QPainter painter(&picture);
  painter.setPen(IconPen(9));
  painter.setBrush(Qt::NoBrush);
  // A circle inset 4 units with a slash from the lower left to the upper right.
  painter.drawEllipse(QRect(QPoint(4, 4), QPoint(w - 5, h - 5)));
  painter.setPen(IconPen(7));
  painter.drawLine(QPoint(4, h - 4), QPoint(w - 4, 4));
  return Finished(picture, painter, w, h);
}
