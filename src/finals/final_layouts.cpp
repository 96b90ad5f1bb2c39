/*
 * Paints the final monitor's five layouts (standings list, target grid for visuals and shoot-off,
 * sighter grid and presentation) into the frame's back buffer, and registers them by display type
 * in the FinalLayouts table. Each public draw function reads the frame's final, display row and
 * finalist list, and derives all geometry from the frame's width and height. DrawStandings fills a
 * TStandingsContext that the individual or mixed-team routine completes and then shares with the
 * band, stripe and header helpers. The grid layouts size a TGrid with FitGrid, which also writes
 * the row count into frame.GridRows, and then draw one cell per finalist or pair.
 */
#include "finals/final_layouts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <limits>

#include "finals/final_monitor_frame.h"
#include "finals/final_standings.h"
#include "framework/number_format.h"
#include "model/club_bo.h"
#include "model/colors.h"
#include "model/discipline_bo.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"
#include "model/final_shoot_off_shot_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_sighter_shot_bo.h"
#include "model/final_sighter_shots.h"
#include "model/final_total.h"
#include "model/personal_total_bo.h"
#include "model/photo_graphic.h"
#include "model/shooter_bo.h"
#include "model/shooter_photo_bo.h"
#include "model/target.h"
#include "model/team_bo.h"
#include "scoring/draw_target.h"

namespace FinalMonitor
{

namespace
{
constexpr int KWhite = 0xFFFFFF;
constexpr int KBlack = 0x000000;
constexpr int KBlue = 0xFF0000;
constexpr int KRed = 0x0000FF;
constexpr int KGreen = 0x008000;
constexpr int KMidGrey = 0x808080;
constexpr int KLightGrey = 0xC0C0C0;
constexpr int KDarkGrey = 0x404040;
constexpr int KStartGrey = 0x6F6F6F;
constexpr int KStripe = 0xCCCCCC;
constexpr int KDimBand = 0xA0A0A0;
constexpr int KPastShot = 0xBFBFBF;
constexpr int KCellBrush = 0xCFCFCF;
constexpr int KCellPen = 0xDFDFDF;
constexpr int KPairBand = 0xAFAFAF;

// Finalist and pair cells keep the proportions of a target with its text
// below it.
constexpr double KCellAspectWidth = 381;
// A pair cell holds two targets side by side, so it is wider for the same height: 508 : 481
// against 381 : 481.
constexpr double KPairAspectWidth = 508;
constexpr double KCellAspectHeight = 481;

QColor Qc(int color)
{
  return ColorToQColor(color);
}

int Displayed(const TFinalMonitorFrame &frame)
{
  // The qualified call picks the wrapper's GetDisplayType. The mask keeps the low seven bits, so a
  // stored 0x83 reads as 3. With no display row the result is 0.
  return frame.Display ? frame.Display->TFinalDisplayWrapper::GetDisplayType() & 0x7F : 0;
}

int FinalType(const TFinalMonitorFrame &frame)
{
  return frame.Final ? frame.Final->TFinalWrapper::GetFinalType() : 0;
}

int ShotNumberOf(const TFinalMonitorFrame &frame)
{
  return frame.Display ? frame.Display->GetShotNumber() : 0;
}

// The platform's rectangle: the pen outlines x1..x2-1 and y1..y2-1, the
// brush fills inside.
void Rectangle(QPainter &painter, int x1, int y1, int x2, int y2, int pen, int brush)
{
  // An empty or inverted rectangle draws nothing. The width and height are one less because Qt's
  // drawRect with a zero-width pen covers width + 1 pixels: x1 = 0, x2 = 10 outlines pixels 0..9.
  if (x2 <= x1 || y2 <= y1)
    return;
  painter.setPen(QPen(Qc(pen), 0));
  painter.setBrush(Qc(brush));
  painter.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void DarkenArea(QPainter &painter, const QRect &area)
{
  painter.save();
  // The AND raster operation with 0x808080 keeps only the top bit of each channel. White 0xFF
  // becomes 0x80, 0xC0 becomes 0x80, and anything below 0x80 becomes 0, so the area darkens
  // without losing its outline.
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  painter.fillRect(area, Qc(KMidGrey));
  painter.restore();
}

// Text with its top at y in the painter's font.
void TextAt(QPainter &painter, int x, int y, int color, const QString &text)
{
  painter.setPen(Qc(color));
  // drawText places the baseline at its y, so adding the ascent puts the top of the glyphs at y.
  painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

int TextWidth(const QPainter &painter, const QString &text)
{
  return painter.fontMetrics().horizontalAdvance(text);
}

// The three shadow copies, then the text.
void ShadowedAt(QPainter &painter, int x, int y, int shadow, int color, const QString &text)
{
  // The shadows go first so that the text itself is painted over them.
  TextAt(painter, x + 1, y, shadow, text);
  TextAt(painter, x, y + 1, shadow, text);
  TextAt(painter, x + 1, y + 1, shadow, text);
  TextAt(painter, x, y, color, text);
}

QString Tenths(double value)
{
  return FormatFloat(QStringLiteral("#0.0"), value, UserFormatSettings());
}

QString OneDecimal(double value)
{
  return Format(QStringLiteral("%1.1f"), {value}, UserFormatSettings());
}

QString QualificationText(const TFinalMonitorFrame &frame, const TFinalItem &item)
{
  const double total = item.Qualification->GetTotal();
  // DecimalFlag chooses tenths or a whole number: 617.3 shows as "617.3" with the flag and "617"
  // without it.
  return frame.DecimalFlag ? Tenths(total) : Format(QStringLiteral("%1.0f"), {total}, UserFormatSettings());
}

bool HasValue(const TFinalShotBO *shot)
{
  return shot && !shot->IsShotNull();
}

bool HasValue(const TFinalShootOffShotBO *shot)
{
  return shot && !shot->IsShotNull();
}

bool HasShotValue(const TFinalItem &item, int shotNumber)
{
  return HasValue(item.FinalTotal->FindShot(shotNumber));
}

QString PersonName(const TFinalItem &item)
{
  // An empty last name gives the first name alone, and a first name of only blanks gives the last
  // name alone. Otherwise the result is "Last, First".
  const QString last = item.Shooter->GetLastName();
  const QString first = item.Shooter->GetFirstName();
  if (last.isEmpty())
    return first;
  if (first.trimmed().isEmpty())
    return last;
  return last + QStringLiteral(", ") + first;
}

QString ClubText(const TFinalItem &item)
{
  // "Club - City", or the club name alone when the city is blank.
  const QString city = item.Club->GetClubCity();
  if (city.trimmed().isEmpty())
    return item.Club->GetClubName();
  return item.Club->GetClubName() + QStringLiteral(" - ") + city;
}

// Every finalist (pair) still in has a value for the shot on display.
bool AllShot(TFinalMonitorFrame &frame, bool pairs, bool needHighest)
{
  // Counts the finalists (or pairs) that are still in and have a value for the shot on display,
  // and compares that count with StillInCount for that shot. With 8 still in and 7 values the
  // result is false. needHighest also requires the entry's highest shot number to reach the shot
  // on display.
  TFinalList &list = *frame.List;
  const int shot = ShotNumberOf(frame);
  int count = 0;
  if (pairs)
  {
    for (int i = 0; i < list.GetTeamCount(); ++i)
    {
      const TFinalMixedTeamItem *team = list.GetTeam(i);
      if (team->StillIn && (!needHighest || team->GetMaxShotNumber() >= shot) && team->HasShot(shot))
        ++count;
    }
  }
  else
  {
    for (int i = 0; i < list.GetCount(); ++i)
    {
      const TFinalItem *item = list.GetItem(i);
      if (item->StillIn && (!needHighest || item->FinalTotal->GetHighestShotNumber() >= shot) &&
          HasShotValue(*item, shot))
        ++count;
    }
  }
  return count == list.StillInCount(shot);
}

// --- Standings ------------------------------------------------------------

struct TStandingsContext
{
  // Shared by the standings helpers. DrawStandings sets W, H, Type, Shots, ShotNumber, S (shots
  // per series, at least 1), P (first-stage series), E (elimination step, at least 1) and
  // FirstStage = S * P. The individual or mixed-team routine then sets Rows, R and Q (left and
  // right ends of the score area), Cw (column width), G (still-in count) and AllShot.
  TStandingsContext(TFinalMonitorFrame &frame, QPainter &painter) : Frame(frame), Painter(painter) {}

  TFinalMonitorFrame &Frame;
  QPainter &Painter;
  int W = 0;
  int H = 0;
  int Type = 0;
  int Shots = 0;
  int ShotNumber = 0;
  int S = 1;
  int P = 1;
  int E = 1;
  int FirstStage = 0;
  TStandingsRows Rows;
  int R = 0;
  int Q = 0;
  int Cw = 1;
  int G = 0;
  bool AllShot = false;
};

int BandTop(int u, int i)
{
  // The band starts a tenth of a unit above the row's text top 2 * u * i: with u = 20 and i = 3 it
  // starts at 118, while the text starts at 120.
  return static_cast<int>(Round(u * (2 * i - 0.1)));
}

// The light red row that goes out now: stripes leave it out. top/bottom are
// the band limits over those rows, -1 without such a row.
void StripeGap(const TStandingsContext &c, const std::vector<std::pair<bool, int>> &rows, bool spanAll,
               int &upperEnd, int &lowerStart)
{
  // Only rows flagged eliminated count. Each spans Round(u * (2i - 0.1)) to Round(u * (2i + 1.9)),
  // which for u = 20 and i = 7 is 278..318. With spanAll the gap reaches from the topmost to the
  // bottommost such row. Otherwise the last such row in the list decides.
  upperEnd = -1;
  lowerStart = -1;
  for (const auto &[eliminated, i] : rows)
  {
    if (!eliminated)
      continue;
    const int top = BandTop(c.Rows.U, i);
    const int bottom = static_cast<int>(Round(c.Rows.U * (2 * i + 1.9)));
    if (spanAll)
    {
      upperEnd = upperEnd < 0 ? top : std::min(upperEnd, top);
      lowerStart = std::max(lowerStart, bottom);
    }
    else
    {
      upperEnd = top;
      lowerStart = bottom;
    }
  }
}

void DrawStripes(const TStandingsContext &c, int columns, int from, int to)
{
  // Text in column c is right-aligned at R + c * Cw, so a stripe from R + col * Cw + Cw / 5 to R +
  // (col + 1) * Cw + Cw / 10 shades column col + 1. With R = 20 and Cw = 50, col 1 gives 80..125
  // behind column 2's values, which end at 120. Only even columns are shaded.
  for (int col = 1; col < columns; col += 2)
  {
    const int x1 = c.R + col * c.Cw + c.Cw / 5;
    const int x2 = c.R + (col + 1) * c.Cw + c.Cw / 10;
    Rectangle(c.Painter, x1, from, x2, to, KStripe, KStripe);
  }
}

void DrawStripesAround(const TStandingsContext &c, int columns, const std::vector<std::pair<bool, int>> &rows,
                       bool spanAll)
{
  const int u = c.Rows.U;
  const int top = static_cast<int>(Round(1.9 * u));
  // After the last shot, once everyone has shot, the top three rows carry position bands, so
  // stripes start at 7.9u, which is BandTop of row 4.
  if (c.AllShot && c.ShotNumber == c.Shots)
  {
    DrawStripes(c, columns, static_cast<int>(Round(7.9 * u)), c.H);
    return;
  }
  // Once everyone has shot, the stripes stop above and restart below the rows going out. Without
  // such a row they run from 1.9u, row 1's band top, to the bottom.
  if (c.AllShot)
  {
    int upperEnd = -1;
    int lowerStart = -1;
    StripeGap(c, rows, spanAll, upperEnd, lowerStart);
    if (upperEnd >= 0)
    {
      DrawStripes(c, columns, top, upperEnd);
      DrawStripes(c, columns, lowerStart, c.H);
      return;
    }
  }
  DrawStripes(c, columns, top, c.H);
}

void DrawBand(const TStandingsContext &c, int i, bool dim, int position, bool shootOffTie, bool eliminated)
{
  const int y = BandTop(c.Rows.U, i);
  const int h = static_cast<int>(Round(2.0 * c.Rows.U));
  // The dim band goes first so that a position or elimination band painted after it covers it.
  if (dim)
    Rectangle(c.Painter, 0, y, c.W, y + h, KDimBand, KDimBand);
  if (c.AllShot && c.ShotNumber == c.Shots)
  {
    // After the last shot has been fired by everyone, positions 1..3 take one pen and brush pair
    // each from the arrays. A row still tied for the shoot-off gets none.
    if (!shootOffTie && position >= 1 && position <= 3)
    {
      static const int pens[] = {0x00B0B0, 0x808080, 0x0070B0};
      static const int brushes[] = {0x70FFFF, 0xD0D0D0, 0x70C7FF};
      Rectangle(c.Painter, 0, y, c.W, y + h, pens[position - 1], brushes[position - 1]);
    }
  }
  else if (c.AllShot && eliminated && !shootOffTie)
    Rectangle(c.Painter, 0, y, c.W, y + h, 0x0000FF, 0xB0B0FF);
}

void DrawTitle(const TStandingsContext &c)
{
  TFinalMonitorFrame::SetFont(c.Painter, c.H / 18);
  const QString text = c.Frame.Final ? c.Frame.Final->GetDescription() : QString();
  const int x = (c.W - TextWidth(c.Painter, text)) / 2;
  ShadowedAt(c.Painter, x, c.H / 75, KLightGrey, KGreen, text);
}

void DrawHeader(const TStandingsContext &c, int column, const QString &text)
{
  // Right-aligned at the column's right edge, like the scores below it, at 1.3 units from the top.
  TextAt(c.Painter, c.R + column * c.Cw - TextWidth(c.Painter, text), static_cast<int>(Trunc(1.3 * c.Rows.U)),
         KBlack, text);
}

// Name and club: light grey shadow to the right and below, clipped to their
// column.
void DrawClippedName(QPainter &painter, const QRect &clip, int y, int color, const QString &text)
{
  // The clip cuts a long name or club at its column instead of running into the next one.
  painter.save();
  painter.setClipRect(clip);
  TextAt(painter, clip.left() + 1, y, KLightGrey, text);
  TextAt(painter, clip.left(), y + 1, KLightGrey, text);
  TextAt(painter, clip.left(), y, color, text);
  painter.restore();
}

void DrawTieBox(const TStandingsContext &c, int tieGroup, int y1)
{
  // Tie groups 1 and 2 have their own colours; any other group keeps the first pair. The box runs
  // from Q to the right edge over two font heights.
  int pen = 0x009999;
  int brush = 0x33FFFF;
  if (tieGroup == 1)
  {
    pen = 0x009900;
    brush = 0x33FF33;
  }
  else if (tieGroup == 2)
  {
    pen = 0x999900;
    brush = 0xFFFF33;
  }
  Rectangle(c.Painter, c.Q, y1, c.W, y1 + 2 * c.Rows.F, pen, brush);
}

void DrawIndividualStandings(TStandingsContext &c)
{
  TFinalList &list = *c.Frame.List;
  QPainter &painter = c.Painter;
  const int participants = c.Frame.Final ? c.Frame.Final->GetParticipants() : 0;
  c.Rows = StandingsRows(c.W, c.H, participants, false);
  const int u = c.Rows.U;
  const int f = c.Rows.F;
  // Every x position is a fraction of the width. For W = 1400, W / 14 = 100, so Q = 1150 and xQual
  // = 1300 - 35 = 1265. For the elimination types, xTotal moves left by W / 15 to leave room for
  // the gap at xGap.
  const int xPos = c.W / 160;
  const int xNo = xPos + c.W / 40;
  const int xName = xNo + c.W / 40;
  const int xClub = xName + 9 * (c.W / 24);
  c.Q = static_cast<int>(Trunc(11.5 * (c.W / 14)));
  const int xQual = 13 * (c.W / 14) - c.W / 40;
  const bool elimination = c.Type >= 3 && c.Type <= 5;
  const int xTotal = c.W - c.W / 100 - (elimination ? c.W / 15 : 0);
  const int xGap = c.W - c.W / 100;
  c.R = c.W / 50;

  // Score columns: (count with the shoot-off column, stripes over them).
  int columns = 11;
  int stripeColumns = c.Shots;
  if (c.Type == 3 || c.Type == 5)
  {
    columns = c.Shots - c.FirstStage + 2;
    stripeColumns = c.Shots - c.FirstStage + 1;
  }
  else if (c.Type == 4)
  {
    columns = c.Shots + c.P - c.FirstStage + 1;
    stripeColumns = columns;
  }
  // Both maxima keep the width at least 1 and rule out a division by zero.
  c.Cw = std::max(1, (c.Q - c.R) / std::max(columns, 1));
  const int shootOffColumn = elimination ? columns : c.Shots + 1;

  // G is the number of finalists still in at the shot on display. Ranked rows past G are drawn
  // dim.
  c.G = list.StillInCount(c.ShotNumber);
  c.AllShot = AllShot(c.Frame, false, true);

  painter.fillRect(0, 0, c.W, c.H, Qc(KWhite));
  std::vector<std::pair<bool, int>> rows;
  for (int i = 1; i <= list.GetCount(); ++i)
  {
    const TFinalItem &item = *list.GetRanked(i - 1);
    DrawBand(c, i, i > c.G, item.Position, item.ShootOffTie, item.Eliminated);
    // The flag passed on marks the rows that go out now; a row still tied for the shoot-off stays
    // striped.
    rows.emplace_back(item.Eliminated && !item.ShootOffTie, i);
  }
  if (elimination)
    DrawStripesAround(c, stripeColumns, rows, c.Type == 4);
  else if (c.ShotNumber == c.Shots)
    DrawStripes(c, stripeColumns, static_cast<int>(Round(7.9 * u)), c.H);
  else
    DrawStripes(c, stripeColumns, 2 * u, c.H);

  TFinalMonitorFrame::SetFont(painter, static_cast<int>(Trunc(0.8 * f)), true);
  const QStringList headers = StandingsHeaders(c.Type, c.Shots, c.S, c.P, c.E);
  for (int k = 0; k < headers.size(); ++k)
    DrawHeader(c, k + 1, headers[k]);
  DrawTitle(c);

  for (int i = 1; i <= list.GetCount(); ++i)
  {
    const TFinalItem &item = *list.GetRanked(i - 1);
    const bool dim = i > c.G;
    const auto colour = [dim](int color) { return dim ? KDarkGrey : color; };
    const int y1 = 2 * u * i;
    const int y2 = y1 + f;
    TFinalMonitorFrame::SetFont(painter, f, true);
    // Row 1 always shows its position. A later row shows it only when its Gap or ShootOffValue is
    // at least 0.01, so rows without either have no number.
    if (i == 1 || item.Gap >= 0.01 || item.ShootOffValue >= 0.01)
      TFinalMonitorFrame::DrawShadowText(painter, xPos, y1, ftaLeft, colour(KBlue), IntToStr(item.Position));
    // The elimination types show the final number as a letter, 64 + n: 1 gives 'A' and 3 gives
    // 'C'.
    TFinalMonitorFrame::DrawShadowText(painter, xNo, y1, ftaLeft, colour(KStartGrey),
                                       elimination ? QString(QChar(64 + item.FinalNumber))
                                                   : IntToStr(item.FinalNumber));
    TFinalMonitorFrame::SetFont(painter, f);
    DrawClippedName(painter, QRect(QPoint(xName, y1), QPoint(xClub - 6, y1 + u - 1)), y1, colour(KBlue),
                    item.Shooter->GetLastName() + QStringLiteral(", ") + item.Shooter->GetFirstName());
    DrawClippedName(painter, QRect(QPoint(xClub, y1), QPoint(c.Q - 6, y1 + u - 1)), y1, colour(KBlue),
                    ClubText(item));
    if (c.AllShot && item.ShootOffTie)
      DrawTieBox(c, item.TieGroup, y1);
    TFinalMonitorFrame::SetFont(painter, f, true);
    if (!elimination)
      TFinalMonitorFrame::DrawShadowText(painter, xQual, y1, ftaRight, colour(KBlue),
                                         QStringLiteral(" ") + QualificationText(c.Frame, item));

    // Each score is right-aligned at its column's right edge on the second line of the row (y1 +
    // f).
    const auto score = [&](int column, double value)
    {
      TFinalMonitorFrame::DrawShadowText(painter, c.R + column * c.Cw, y2, ftaRight, colour(KBlack),
                                         OneDecimal(value));
    };
    const TFinalTotal &total = *item.FinalTotal;
    if (elimination)
    {
      TFinalMonitorFrame::SetFont(painter, static_cast<int>(Trunc(0.8 * f)), true);
      if (c.Type == 4)
      {
        for (int k = 1; k <= c.P; ++k)
        {
          // Type 4 shows a running sum after each first-stage series. A sum below 0.04 is left
          // out, so series not yet shot stay blank.
          const double sum = total.GetShotSum(1, k * c.S);
          if (sum >= 0.04)
            score(k, sum);
        }
      }
      else
        score(1, total.GetShotSum(1, c.FirstStage));
      for (int n = c.FirstStage + 1; n <= c.Shots; ++n)
      {
        const TFinalShotBO *shot = total.FindShot(n);
        if (HasValue(shot))
          score(c.Type == 4 ? c.P + n - c.FirstStage : n - c.FirstStage + 1, shot->GetShot());
      }
    }
    else
    {
      TFinalMonitorFrame::SetFont(painter, f, true);
      for (int n = 1; n <= c.Shots; ++n)
      {
        const TFinalShotBO *shot = total.FindShot(n);
        if (HasValue(shot))
          score(n, shot->GetShot());
      }
    }
    TFinalMonitorFrame::SetFont(painter, f, true);
    // The elimination types look for the last shoot-off at the finalist's last stored shot; the
    // others look at the final shot count.
    const int shootOffShot = elimination ? item.LastStoredShotNumber() : c.Shots;
    const TFinalShootOffShotBO *shootOff = total.FindLastExistingShootOffShot(shootOffShot);
    if (shootOffShot > 0 && HasValue(shootOff))
      score(shootOffColumn, shootOff->GetShot());
    // Below the qualification, the sum of the final shots appears once at least one shot exists,
    // and stays empty before that.
    if (!elimination)
      TFinalMonitorFrame::DrawShadowText(painter, xQual, y2, ftaRight, colour(KRed),
                                         total.GetShotCount() > 0
                                             ? QStringLiteral(" ") + OneDecimal(total.GetShotSum(1, c.Shots))
                                             : QString());
    TFinalMonitorFrame::DrawShadowText(painter, xTotal, y2, ftaRight, colour(KBlack),
                                       QStringLiteral(" ") + OneDecimal(item.Total));
    // The gap is shown only for an elimination finalist who is still in, is not marked eliminated
    // and has a gap of at least 0.01.
    if (elimination && item.StillIn && !item.Eliminated && item.Gap >= 0.01)
      TFinalMonitorFrame::DrawShadowText(painter, xGap, y2, ftaRight, colour(KBlack),
                                         QStringLiteral(" ") + OneDecimal(item.Gap));
  }
}

void DrawMixedTeamStandings(TStandingsContext &c)
{
  TFinalList &list = *c.Frame.List;
  QPainter &painter = c.Painter;
  const int participants = c.Frame.Final ? c.Frame.Final->GetParticipants() : 0;
  c.Rows = StandingsRows(c.W, c.H, participants, true);
  const int u = c.Rows.U;
  const int f = c.Rows.F;
  const int xPos = c.W / 160;
  const int xNo = xPos + c.W / 40;
  const int xTeam = xNo + c.W / 40;
  const int xNames = xTeam + 7 * (c.W / 24);
  c.Q = static_cast<int>(Trunc(11.5 * (c.W / 14)));
  c.R = c.W / 50;
  // m counts the elimination steps after the first stage, and k = m + P - 1 score columns are
  // drawn. With Shots 20, S 5, P 2 and E 2, m is 5 and k is 6, and shotCount gives 5, 10, 12, 14,
  // 16, 18 for columns 1..6.
  const int m = static_cast<int>(Trunc(static_cast<double>(c.Shots - c.FirstStage) / std::max(c.E, 1)));
  const int k = m + c.P - 1;
  // m + P + 1 column widths fill the score area from R to Q.
  c.Cw = std::max(1, (c.Q - c.R) / std::max(m + c.P + 1, 1));
  const int xShootOff = 13 * (c.W / 14) - static_cast<int>(Trunc(1.5 * c.Cw));
  const int xGap = c.W - c.W / 100;
  const int xTotal = xGap - c.W / 12;
  const auto shotCount = [&c](int j) { return j <= c.P ? c.S * j : c.S * c.P + c.E * (j - c.P); };

  c.G = list.StillInCount(c.ShotNumber);
  c.AllShot = AllShot(c.Frame, true, true);

  painter.fillRect(0, 0, c.W, c.H, Qc(KWhite));
  std::vector<std::pair<bool, int>> rows;
  const int teams = list.GetTeamCount();
  for (int i = 1; i <= teams; ++i)
  {
    const TFinalMixedTeamItem &team = *list.GetRankedTeam(i - 1);
    DrawBand(c, i, i > c.G, team.Position, team.ShootOffTie, team.Eliminated);
    rows.emplace_back(team.Eliminated && !team.ShootOffTie, i);
  }
  DrawStripesAround(c, k, rows, false);

  TFinalMonitorFrame::SetFont(painter, static_cast<int>(Trunc(0.8 * f)), true);
  const QStringList headers = StandingsHeaders(c.Type, c.Shots, c.S, c.P, c.E);
  for (int j = 0; j < headers.size(); ++j)
    DrawHeader(c, j + 1, headers[j]);
  DrawTitle(c);

  for (int i = 1; i <= teams; ++i)
  {
    const TFinalMixedTeamItem &team = *list.GetRankedTeam(i - 1);
    const bool dim = i > c.G;
    const auto colour = [dim](int color) { return dim ? KDarkGrey : color; };
    const int y1 = 2 * u * i;
    // The score line sits lower than in the individual list: with u = 60 and f = 40 it is y1 + 60
    // - (51 - 40) = y1 + 49.
    const int y2 = y1 + u - (static_cast<int>(Trunc(0.85 * u)) - f);
    TFinalMonitorFrame::SetFont(painter, f, true);
    if (i == 1 || team.Gap >= 0.01 || team.GetShootOffValue() >= 0.01)
      TFinalMonitorFrame::DrawShadowText(painter, xPos, y1, ftaLeft, colour(KBlue), IntToStr(team.Position));
    // A pair is labelled with a letter from its sequence number, 1 giving 'A'.
    TFinalMonitorFrame::DrawShadowText(painter, xNo, y1, ftaLeft, colour(KStartGrey),
                                       QString(QChar(64 + team.SequenceNumber)));
    TFinalMonitorFrame::SetFont(painter, f);
    // The team name comes from the first member's team, so a pair without a first member shows
    // none.
    DrawClippedName(painter, QRect(QPoint(xTeam, y1), QPoint(xNames - 6, y1 + u - 1)), y1, colour(KBlue),
                    team.Member1 ? team.Member1->Team->GetTeamName() : QString());
    DrawClippedName(painter, QRect(QPoint(xNames, y1), QPoint(c.Q - 6, y1 + u - 1)), y1, colour(KBlue),
                    team.GetNames());
    if (c.AllShot && team.ShootOffTie)
      DrawTieBox(c, team.TieGroup, y1);
    TFinalMonitorFrame::SetFont(painter, static_cast<int>(Trunc(0.8 * f)), true);
    for (int j = 1; j <= k; ++j)
    {
      const double sum = team.GetShotSum(1, shotCount(j));
      // A cumulative sum appears only when it is at least 0.001 and the pair has the shot at that
      // count, so steps not yet reached stay empty.
      if (sum >= 0.001 && team.HasShot(shotCount(j)))
        TFinalMonitorFrame::DrawShadowText(painter, c.R + j * c.Cw, y2, ftaRight, colour(KBlack),
                                           OneDecimal(sum));
    }
    TFinalMonitorFrame::SetFont(painter, f, true);
    if (team.HasLastShootOffs())
      TFinalMonitorFrame::DrawShadowText(painter, xShootOff, y2, ftaRight, colour(KBlack),
                                         OneDecimal(team.GetLastShootOffSum()));
    TFinalMonitorFrame::DrawShadowText(painter, xTotal, y2, ftaRight, colour(KBlack),
                                       QStringLiteral(" ") + OneDecimal(team.GetTotal()));
    if (team.StillIn && !team.Eliminated && team.Gap >= 0.01)
      TFinalMonitorFrame::DrawShadowText(painter, xGap, y2, ftaRight, colour(KBlack),
                                         QStringLiteral(" ") + OneDecimal(team.Gap));
  }
}

// --- Target grids ---------------------------------------------------------

struct TGrid
{
  // Cells are numbered from 1 in rows, left to right. With 4 columns, cell 6 is row 1, column 1
  // (both from 0).
  int N = 0;
  int Rows = 1;
  int Columns = 1;
  int CellWidth = 0;
  int CellHeight = 0;
  int Top = 0;

  QRect Cell(int k) const
  {
    const int row = (k - 1) / Columns;
    const int column = (k - 1) % Columns;
    return QRect(column * CellWidth, Top + row * CellHeight, CellWidth, CellHeight);
  }
};

// False when the grid area has no height.
bool FitGrid(TFinalMonitorFrame &frame, int n, double aspectWidth, TGrid &grid)
{
  const int w = frame.Width();
  const int h = frame.Height();
  // The grid fills the height below the header band, whose height is h / 15.
  const int gridHeight = h - h / 15;
  // With no height or no cells the grid keeps its defaults and the caller draws no cells.
  if (gridHeight <= 0 || n <= 0)
    return false;
  grid.N = n;
  grid.Rows = FitGridRows(n, w, gridHeight, aspectWidth, KCellAspectHeight);
  // The row count is also kept on the frame for its own later use.
  frame.GridRows = grid.Rows;
  grid.Columns = GridColumns(n, grid.Rows);
  grid.CellWidth = w / grid.Columns;
  grid.CellHeight = gridHeight / grid.Rows;
  grid.Top = h / 15;
  return true;
}

// A target cell's parts: target square g, target rectangle T (right and
// bottom outside it), label size and the text area below.
struct TCellParts
{
  // G is the target square's side: the cell width or 0.8 of the cell height, whichever is smaller.
  // T is that square less 2 pixels. For a 300 x 400 cell: G = 300, T = 298 x 298, LabelSize = 30,
  // and the text area starts at top + 300 and is Th = 100 high.
  int G = 0;
  QRect T;
  int LabelSize = 0;
  int TextTop = 0;
  int M = 0;
  int Th = 0;
};

TCellParts CellParts(const QRect &cell)
{
  TCellParts parts;
  parts.G = std::min(cell.width(), static_cast<int>(Trunc(0.8 * cell.height())));
  parts.T = QRect(cell.left(), cell.top(), parts.G - 2, parts.G - 2);
  parts.LabelSize = parts.G / 10;
  parts.TextTop = cell.top() + parts.G;
  parts.M = std::min(cell.width(), parts.G);
  parts.Th = cell.height() - parts.G;
  return parts;
}

void DrawCellBackground(QPainter &painter, const QRect &cell)
{
  painter.save();
  painter.setClipRect(cell);
  // right() + 1 and bottom() + 1 make the Rectangle cover the whole cell, because QRect's right
  // and bottom are inclusive.
  Rectangle(painter, cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1, KCellPen, KCellBrush);
  painter.restore();
}

void DrawEmptyCells(QPainter &painter, const TGrid &grid, int drawn, int n)
{
  // The columns are worked out again from n, and every cell after the drawn ones up to rows x
  // columns gets an empty background.
  const int columns = GridColumns(n, std::max(grid.Rows, 1));
  TGrid blank = grid;
  blank.Columns = columns;
  for (int k = drawn + 1; k <= grid.Rows * columns; ++k)
    DrawCellBackground(painter, blank.Cell(k));
}

TDrawRect ToDrawRect(const QRect &rect)
{
  // TDrawRect takes exclusive right and bottom edges (left + width), unlike QRect::right().
  return TDrawRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

void StatusBox(QPainter &painter, int x1, int y1, int x2, int y2, bool shootOffTie, int tieGroup,
               bool eliminated, int position, bool winner)
{
  // A shoot-off tie takes its group's colours. A finalist who is not eliminated gets a box only as
  // winner. An eliminated finalist in position 2 and any other eliminated finalist each have their
  // own colours.
  if (shootOffTie)
  {
    if (tieGroup == 1)
      Rectangle(painter, x1, y1, x2, y2, 0xA0FFA0, 0x00FF00);
    else if (tieGroup == 2)
      Rectangle(painter, x1, y1, x2, y2, 0xFFFFA0, 0xFFFF00);
    else
      Rectangle(painter, x1, y1, x2, y2, 0xA0FFFF, 0x00FFFF);
  }
  else if (!eliminated)
  {
    if (winner)
      Rectangle(painter, x1, y1, x2, y2, 0x00B0B0, 0x00FFFF);
  }
  else if (position == 2)
    Rectangle(painter, x1, y1, x2, y2, 0x808080, 0xC0C0C0);
  else
    Rectangle(painter, x1, y1, x2, y2, 0x0000FF, 0xB0B0FF);
}

// One finalist's target in a rectangle with the shots of the display.
void DrawCellTarget(TFinalMonitorFrame &frame, QPainter &painter, const TFinalItem &item, const QRect &t,
                    bool firstStageSeries)
{
  const bool shootOff = Displayed(frame) == fdtShootOff;
  const int maxScore = item.Discipline->GetMaxScore();
  const int zoomType = frame.Display ? frame.Display->GetZoomType() : 0;
  const int zoomNumber = frame.Display ? frame.Display->GetZoomNumber() : 0;
  painter.save();
  painter.setClipRect(t);
  TDrawTarget drawer(item.Target, &painter);
  drawer.SetShotStyle(0);
  drawer.ShotDiameter = ShotDiameter(*item.Discipline);
  drawer.Rect = ToDrawRect(t);
  // The zoom ring follows the current shoot-off shot on the shoot-off display and the current shot
  // otherwise. CellZoomRing caps it below the maximum score.
  if (shootOff)
    drawer.ZoomRing = CellZoomRing(zoomType, zoomNumber, HasValue(item.CurrentShootOff.get()),
                                   item.CurrentShootOff->GetShot(), maxScore);
  else
    drawer.ZoomRing = CellZoomRing(zoomType, zoomNumber, HasValue(item.CurrentShot.get()),
                                   item.CurrentShot->GetShot(), maxScore);
  drawer.DrawTarget();
  const auto shotAt = [&](int color, double x, double y)
  {
    drawer.ShotColor = Qc(color);
    drawer.DrawShot(false, x, y);
  };
  if (shootOff)
  {
    const TFinalShootOffShotBO &shot = *item.CurrentShootOff;
    if (!shot.IsXOffsetNull() && !shot.IsYOffsetNull())
      shotAt(ShotColorOf(frame, shot.GetShot(), maxScore), shot.GetXOffset(), shot.GetYOffset());
  }
  else if (firstStageSeries)
  {
    const int s = std::max(frame.List->GetShotsPerSeries(), 1);
    // In a first-stage series every shot of the current series is drawn. With s = 5 and shot 7 on
    // display, first is 6 and shots 6..10 are looked up. Shots numbered below the current shot are
    // grey; the rest take the colour of the current shot's value.
    const int first = (ShotNumberOf(frame) - 1) / s * s + 1;
    const TFinalShotBO &current = *item.CurrentShot;
    for (int n = first; n <= first + s - 1; ++n)
    {
      const TFinalShotBO *shot = item.FinalTotal->FindShot(n);
      if (!shot || !shot->HasPosition())
        continue;
      const int color =
          n < current.GetShotNumber() ? KPastShot : ShotColorOf(frame, current.GetShot(), maxScore);
      shotAt(color, shot->GetXOffset(), shot->GetYOffset());
    }
  }
  else if (item.CurrentShot->HasPosition())
    shotAt(ShotColorOf(frame, item.CurrentShot->GetShot(), maxScore), item.CurrentShot->GetXOffset(),
           item.CurrentShot->GetYOffset());
  painter.restore();
}

bool InFirstStage(const TFinalMonitorFrame &frame)
{
  const int type = FinalType(frame);
  const TFinalList &list = *frame.List;
  // Only the elimination types 3..5 have a first stage, up to shot S * P.
  return type >= 3 && type <= 5 &&
         ShotNumberOf(frame) <= list.GetShotsPerSeries() * list.GetFirstStageSeries();
}

void DrawTargetCell(TFinalMonitorFrame &frame, QPainter &painter, const QRect &cell, const TFinalItem *item,
                    bool allShot)
{
  const TCellParts parts = CellParts(cell);
  DrawCellBackground(painter, cell);
  // A missing finalist, target or discipline leaves only the empty background.
  if (!item || !item->Target || !item->Discipline)
    return;
  const bool shootOff = Displayed(frame) == fdtShootOff;
  const bool firstStage = InFirstStage(frame);
  const int x0 = cell.left();
  const int y0 = cell.top();
  DrawCellTarget(frame, painter, *item, parts.T, !shootOff && firstStage);
  frame.DrawPositionLabel(painter, item->FinalNumber, x0, parts.T.bottom() + 1 - parts.LabelSize,
                          parts.LabelSize);

  const QRect text(x0, parts.TextTop, parts.M, parts.Th);
  const int m = parts.M;
  // The caption height is two thirds of the text area or a twelfth of the target width, whichever
  // is smaller.
  const int fh = std::min(static_cast<int>(Trunc(parts.Th / 3.0 * 2)), m / 12);
  const int tRight = parts.T.right() + 1;
  painter.save();
  painter.setClipRect(text);
  int y = y0 + parts.G;
  TFinalMonitorFrame::DrawCaptionText(painter, x0 + 2, y, ftaLeft, fh, KBlue, PersonName(*item));
  TFinalMonitorFrame::DrawCaptionText(painter, tRight - fh, y, ftaLeft, fh, KBlack, IntToStr(item->Position));
  y += static_cast<int>(Trunc(1.1 * fh));
  const int big = static_cast<int>(Trunc(1.4 * fh));
  const int shotNumber = ShotNumberOf(frame);
  if (allShot)
    StatusBox(painter, x0 + 1, y, x0 + m - 1, y + big, item->ShootOffTie, item->TieGroup, item->Eliminated,
              item->Position, shotNumber == item->ShotCount && item->Position == 1);
  painter.setBrush(Qt::NoBrush);
  if (shootOff ? HasValue(item->CurrentShootOff.get()) : HasValue(item->CurrentShot.get()))
    TFinalMonitorFrame::DrawCaptionText(
        painter, x0 + m / 20, y, ftaLeft, big, KBlack,
        Tenths(shootOff ? item->CurrentShootOff->GetShot() : item->CurrentShot->GetShot()));
  const int s = std::max(frame.List->GetShotsPerSeries(), 1);
  // In the first stage the total turns red once the last shot of the current series has a value:
  // with s = 5, shot 7 checks shot 10. After the first stage it checks the shot on display.
  const int deciding = firstStage ? ((shotNumber - 1) / s + 1) * s : shotNumber;
  TFinalMonitorFrame::DrawCaptionText(painter, x0 + m - m / 20, y, ftaRight, big,
                                      HasShotValue(*item, deciding) ? KRed : KBlack, Tenths(item->Total));
  painter.restore();

  // On the shoot-off display, a finalist who has shot and is no longer tied on total is darkened.
  // On the other displays, one no longer still in is darkened. The darkened area covers the target
  // and its text.
  const bool out = shootOff ? HasValue(item->CurrentShootOff.get()) && !item->TiedOnTotal : !item->StillIn;
  if (out)
  {
    painter.save();
    painter.setClipRect(cell);
    DarkenArea(painter, QRect(QPoint(x0, y0), QPoint(tRight - 1, parts.T.bottom() + parts.Th)));
    painter.restore();
  }
}

void DrawPairCell(TFinalMonitorFrame &frame, QPainter &painter, const QRect &cell,
                  const TFinalMixedTeamItem *team, bool allShot)
{
  const int x0 = cell.left();
  const int y0 = cell.top();
  const int cw = cell.width();
  const int ch = cell.height();
  // The top 12% of the cell is the team-name band. Each target takes half the width less 2, or 0.6
  // of the height less 2 if smaller. For 500 x 400: bh = 48, t = 238, and th = 400 - 238 - 48 =
  // 114 for the names below.
  const int bh = static_cast<int>(Trunc(0.12 * ch));
  int t = cw / 2 - 2;
  if (0.6 * ch < cw / 2 - 2)
    t = static_cast<int>(Trunc(0.6 * ch)) - 2;
  const int yt = y0 + bh + 1;
  const QRect t1(QPoint(x0 + 1, yt), QPoint(x0 + t - 2, yt + t - 3));
  const int xr = x0 + cw / 2 + 1;
  const QRect t2(QPoint(xr, yt), QPoint(xr + t - 3, yt + t - 3));
  const int labelSize = cw / 10;
  const int th = ch - t - bh;
  const int hw = static_cast<int>(Trunc(0.5 * cw));
  DrawCellBackground(painter, cell);
  if (!team)
    return;
  painter.save();
  painter.setClipRect(QRect(x0, y0, cw, bh));
  Rectangle(painter, x0 + 1, y0 + 1, x0 + cw - 2, y0 + bh - 2, KPairBand, KPairBand);
  TFinalMonitorFrame::DrawCaptionText(painter, x0 + cw / 2, y0, ftaCenter, static_cast<int>(Trunc(0.85 * bh)),
                                      KBlue, team->GetTeamName());
  painter.restore();

  const bool shootOff = Displayed(frame) == fdtShootOff;
  const TFinalList &list = *frame.List;
  const int shotNumber = ShotNumberOf(frame);
  // The pair cell counts the first stage without looking at the final type.
  const bool firstStage = !shootOff && shotNumber <= list.GetShotsPerSeries() * list.GetFirstStageSeries();
  const TFinalItem *members[] = {team->Member1, team->Member2};
  const QRect targets[] = {t1, t2};
  for (int i = 0; i < 2; ++i)
  {
    const TFinalItem *member = members[i];
    if (!member || !member->Target || !member->Discipline)
      continue;
    DrawCellTarget(frame, painter, *member, targets[i], firstStage);
    // Only the first target carries the position label, with the pair's sequence number.
    if (i == 0)
      frame.DrawPositionLabel(painter, team->SequenceNumber, t1.left(), t1.bottom() + 1 - labelSize,
                              labelSize);
  }
  for (int i = 0; i < 2; ++i)
  {
    const TFinalItem *member = members[i];
    if (!member)
      continue;
    const int left = x0 + i * hw;
    painter.save();
    painter.setClipRect(QRect(left, yt + t, hw, th));
    const int fh = std::min(static_cast<int>(Trunc(0.3 * th)), ch / 14);
    int y = yt + t;
    TFinalMonitorFrame::DrawCaptionText(painter, left + 2, y, ftaLeft, fh, KBlue,
                                        member->Shooter->GetLastName());
    y += static_cast<int>(Trunc(1.1 * fh));
    const int big = static_cast<int>(Trunc(1.4 * fh));
    if (allShot)
      StatusBox(painter, left + 1, y, left + hw - 1, y + static_cast<int>(Trunc(2.8 * fh)), team->ShootOffTie,
                team->TieGroup, team->Eliminated, team->Position,
                team->GetShotCount() == shotNumber && team->Position == 1);
    painter.setBrush(Qt::NoBrush);
    if (shootOff ? HasValue(member->CurrentShootOff.get()) : HasValue(member->CurrentShot.get()))
      TFinalMonitorFrame::DrawCaptionText(
          painter, left + hw / 20, y, ftaLeft, big, KBlack,
          Tenths(shootOff ? member->CurrentShootOff->GetShot() : member->CurrentShot->GetShot()));
    // The pair total is drawn once, in the second member's half, one large line lower; it is red
    // when the pair has the shot on display.
    if (i == 1)
      TFinalMonitorFrame::DrawCaptionText(painter, left + hw - hw / 20, y + big, ftaRight, big,
                                          team->HasShot(shotNumber) ? KRed : KBlack,
                                          Tenths(team->GetTotal()));
    painter.restore();
  }
  // On the shoot-off display only the first member's shoot-off shot decides whether the pair is
  // darkened.
  const bool out = shootOff
                       ? team->Member1 && HasValue(team->Member1->CurrentShootOff.get()) && !team->TiedOnTotal
                       : !team->StillIn;
  if (out)
    DarkenArea(painter, cell);
}

void DrawAllShotsInMarker(TFinalMonitorFrame &frame, QPainter &painter, bool allShot)
{
  if (!allShot)
    return;
  const int w = frame.Width();
  const int h = frame.Height();
  // The marker sits in the header band directly left of the clock box, w / 30 wide. The area is
  // darkened first, then a small square of side 2 * h / 75 is drawn at its centre.
  const int xe = w - frame.ClockBox().width();
  const int xs = xe - w / 30;
  painter.save();
  painter.setClipRect(QRect(xs, 0, w / 30, h / 15));
  DarkenArea(painter, QRect(xs, 0, w / 30, h / 15));
  const int cx = xs + (w / 30) / 2;
  const int cy = (h / 15) / 2;
  const int d = h / 75;
  Rectangle(painter, cx - d, cy - d, cx + d, cy + d, 0x0000FF, 0x6060FF);
  painter.restore();
}

void DrawTargetGrid(TFinalMonitorFrame &frame)
{
  QPainter painter(&frame.BackBuffer());
  frame.DrawHeaderBand(painter);
  TFinalList &list = *frame.List;
  const int type = FinalType(frame);
  const int shotNumber = ShotNumberOf(frame);
  const int participants = frame.Final ? frame.Final->GetParticipants() : 0;
  const int stillIn = list.StillInCount(shotNumber);
  // Type 6 is the mixed-team final, drawn as pair cells.
  const bool pairs = type == 6;
  const bool allShot = AllShot(frame, pairs, false);
  TGrid grid;
  if (pairs)
  {
    // While more than three are still in, the grid holds every pair, participants / 2 of them.
    // From three down, it shrinks to the ones still in.
    const int n = stillIn > 3 ? participants / 2 : stillIn;
    if (FitGrid(frame, n, KPairAspectWidth, grid))
    {
      int k = 0;
      for (int i = 0; i < list.GetTeamCount(); ++i)
      {
        const TFinalMixedTeamItem *team = list.GetTeam(i);
        // From three still in down, only pairs still in are drawn, in list order and at most
        // three.
        if (stillIn <= 3 && !team->StillIn)
          continue;
        if (stillIn <= 3 && k >= 3)
          break;
        ++k;
        DrawPairCell(frame, painter, grid.Cell(k), team, allShot);
      }
      DrawEmptyCells(painter, grid, k, n);
    }
  }
  else
  {
    const int n = stillIn > 3 ? participants : stillIn;
    if (FitGrid(frame, n, KCellAspectWidth, grid))
    {
      int k = 0;
      // With three or fewer still in, an elimination final shows the first three finalists still
      // in, by final number. Other cases draw every final number from 1; a number without a
      // finalist gets an empty cell.
      if (type >= 3 && type <= 5 && stillIn <= 3)
      {
        for (int number = 1; number <= list.GetCount() && k < 3; ++number)
        {
          const TFinalItem *item = list.FindByFinalNumber(number);
          if (item && item->StillIn)
            DrawTargetCell(frame, painter, grid.Cell(++k), item, allShot);
        }
      }
      else
      {
        for (k = 1; k <= list.GetCount(); ++k)
          DrawTargetCell(frame, painter, grid.Cell(k), list.FindByFinalNumber(k), allShot);
        k = list.GetCount();
      }
      DrawEmptyCells(painter, grid, k, n);
    }
  }
  frame.DrawShotNumberBox(painter);
  // The all-shot marker appears only on the visuals display, not on the shoot-off display.
  if (Displayed(frame) == fdtVisuals)
    DrawAllShotsInMarker(frame, painter, allShot);
}

// --- Sighters and presentation ------------------------------------------

const TFinalSighterShotBO *LastSighter(const TFinalItem &item)
{
  // The sighter with the highest shot number; on equal numbers the first one found stays. Null
  // without sighters.
  const TFinalSighterShotBO *last = nullptr;
  for (int i = 0; i < item.Sighters->GetCount(); ++i)
  {
    const TFinalSighterShotBO *shot = item.Sighters->GetItem(i);
    if (!last || shot->GetShotNumber() > last->GetShotNumber())
      last = shot;
  }
  return last;
}

int SighterZoomRing(const TFinalMonitorFrame &frame, const TFinalItem &item)
{
  const int zoomNumber = frame.Display ? frame.Display->GetZoomNumber() : 0;
  // Zoom type 1 keeps the display's zoom number. Otherwise the ring is two below the lowest
  // sighter ring: sighters of 9.8 and 10.4 give 9 - 2 = 7.
  if (frame.Display && frame.Display->GetZoomType() == 1)
    return zoomNumber;
  if (item.Sighters->GetCount() == 0)
    return zoomNumber;
  int lowest = std::numeric_limits<int>::max();
  for (int i = 0; i < item.Sighters->GetCount(); ++i)
    lowest = std::min(lowest, static_cast<int>(Trunc(item.Sighters->GetItem(i)->GetShot())));
  return lowest - 2;
}

// The target with the sighting shots; the last one highlighted in the
// colour of its value. A sighter without a position is not drawn.
void DrawSighterTarget(TFinalMonitorFrame &frame, QPainter &painter, const TFinalItem &item, const QRect &t)
{
  painter.save();
  painter.setClipRect(t);
  TDrawTarget drawer(item.Target, &painter);
  // Style 3 is used for every sighter until the last one is reached; from there the style is 0,
  // and the last one is highlighted in its value's colour.
  drawer.SetShotStyle(3);
  drawer.ShotDiameter = ShotDiameter(*item.Discipline);
  drawer.Rect = ToDrawRect(t);
  drawer.ZoomRing = SighterZoomRing(frame, item);
  drawer.DrawTarget();
  const TFinalSighterShotBO *last = LastSighter(item);
  if (last)
    drawer.HighlightColor = Qc(ShotColorOf(frame, last->GetShot(), item.Discipline->GetMaxScore()));
  for (int i = 0; i < item.Sighters->GetCount(); ++i)
  {
    const TFinalSighterShotBO *shot = item.Sighters->GetItem(i);
    if (shot->IsXOffsetNull() || shot->IsYOffsetNull())
      continue;
    if (shot == last)
      drawer.SetShotStyle(0);
    drawer.DrawShot(shot == last, shot->GetXOffset(), shot->GetYOffset());
  }
  painter.restore();
}

void DrawSighterCell(TFinalMonitorFrame &frame, QPainter &painter, const QRect &cell, const TFinalItem *item)
{
  const TCellParts parts = CellParts(cell);
  DrawCellBackground(painter, cell);
  if (!item || !item->Target || !item->Discipline)
    return;
  const QRect &t = parts.T;
  DrawSighterTarget(frame, painter, *item, t);
  const int right = t.right() + 1;
  // A green corner triangle, a quarter of the target width on each side, sits at the target's top
  // right.
  const int d = static_cast<int>(Trunc(0.25 * t.width()));
  painter.save();
  painter.setPen(QPen(Qc(KGreen), 0));
  painter.setBrush(Qc(KGreen));
  painter.drawPolygon(
      QPolygon({QPoint(right - d, t.top()), QPoint(right, t.top() + d), QPoint(right, t.top())}));
  painter.restore();
  frame.DrawPositionLabel(painter, item->FinalNumber, cell.left(), t.bottom() + 1 - parts.LabelSize,
                          parts.LabelSize);

  const int x0 = cell.left();
  const int m = parts.M;
  const int fh = std::min(static_cast<int>(Trunc(parts.Th / 3.0 * 2)), m / 12);
  painter.save();
  painter.setClipRect(QRect(x0, parts.TextTop, m, parts.Th));
  int y = parts.TextTop;
  TFinalMonitorFrame::DrawCaptionText(painter, x0 + 2, y, ftaLeft, fh, KBlue, PersonName(*item));
  TFinalMonitorFrame::DrawCaptionText(painter, right - fh, y, ftaLeft, fh, KBlack, IntToStr(item->Position));
  y += static_cast<int>(Trunc(1.1 * fh));
  // The shot line reads the sighter count and the last value: 4 sighters ending in 10.3 give "4:
  // 10.3".
  if (const TFinalSighterShotBO *last = LastSighter(*item))
    TFinalMonitorFrame::DrawCaptionText(
        painter, x0 + m / 20, y, ftaLeft, static_cast<int>(Trunc(1.4 * fh)), KBlack,
        IntToStr(item->Sighters->GetCount()) + QStringLiteral(":  ") + Tenths(last->GetShot()));
  painter.restore();
}

void DrawPhoto(QPainter &painter, const TFinalItem &item, const QRect &area)
{
  // No photo, a null photo, a missing graphic or an undecodable or empty image leaves the area
  // unchanged.
  if (!item.Photo || item.Photo->IsPhotoNull())
    return;
  const std::unique_ptr<TPhotoGraphic> graphic = item.Photo->GetPhotoGraphic();
  if (!graphic)
    return;
  const QImage picture = DecodePassPhoto(graphic->GetData());
  if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
    return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(FitPhoto(area, picture.width(), picture.height()), picture);
  painter.restore();
}

void DrawIndividualPresentation(TFinalMonitorFrame &frame, QPainter &painter)
{
  // The finalist is found by the display's final number. With no such finalist, only the white
  // background stays.
  const TFinalItem *item = frame.List->FindByFinalNumber(frame.Display ? frame.Display->GetFinalNumber() : 0);
  if (!item)
    return;
  const int w = frame.Width();
  const int h = frame.Height();
  const TPresentationAreas areas = PresentationAreas(w, h);
  if (item->Target && item->Discipline)
    DrawSighterTarget(frame, painter, *item, areas.Target);
  DrawPhoto(painter, *item, areas.Photo);

  if (item->Discipline)
  {
    const int maxScore = item->Discipline->GetMaxScore();
    const int l = areas.SighterLine;
    painter.save();
    painter.setClipRect(areas.Sighters);
    TFinalMonitorFrame::SetFont(painter, static_cast<int>(Trunc(0.8 * l)));
    painter.setBrush(Qt::NoBrush);
    // The sighters are listed in columns of six, each a quarter of S wide: the 8th (i = 7) goes to
    // the second column, second line. Numbers are right-aligned to the width of "88", and values
    // end that width before the column's right edge.
    const int cl = areas.S / 4;
    const int wide = TextWidth(painter, QStringLiteral("88"));
    int x = 0;
    for (int i = 0; i < item->Sighters->GetCount(); ++i)
    {
      const double value = item->Sighters->GetItem(i)->GetShot();
      const int y = areas.S + 1 + static_cast<int>(Trunc(0.4 * l)) + (i % 6) * l;
      const QString number = IntToStr(i + 1);
      ShadowedAt(painter, x + wide - TextWidth(painter, number), y, KBlack, KMidGrey, number);
      const QString text = Tenths(value);
      ShadowedAt(painter, x + cl - TextWidth(painter, text + QStringLiteral("88")), y, KMidGrey,
                 SighterListColor(value, maxScore), text);
      if (i % 6 == 5)
        x += cl;
    }
    painter.restore();
  }

  painter.save();
  painter.setClipRect(areas.Information);
  const int l2 = areas.InformationLine;
  TFinalMonitorFrame::SetFont(painter, static_cast<int>(Trunc(0.8 * l2)));
  painter.setBrush(Qt::NoBrush);
  const int x = w / 2 + 1;
  const QString lines[] = {PersonName(*item), ClubText(*item), QualificationText(frame, *item)};
  for (int i = 0; i < 3; ++i)
    ShadowedAt(painter, x, areas.S + 1 + (i + 1) * l2, KMidGrey, KBlack, lines[i]);
  painter.restore();
}

void DrawPairPresentation(TFinalMonitorFrame &frame, QPainter &painter)
{
  TFinalMixedTeamItem *team = frame.List->FindTeam(frame.Display ? frame.Display->GetFinalNumber() : 0);
  if (!team)
    return;
  const int w = frame.Width();
  const int h = frame.Height();
  // The top tenth of the height holds the centred team name. Each member gets a half below it,
  // with the photo down to 85% of the height and the name centred beneath it.
  const int bb = static_cast<int>(Trunc(0.1 * h));
  painter.save();
  painter.setClipRect(QRect(QPoint(2, 2), QPoint(w - 3, bb - 1)));
  const int fb = static_cast<int>(Trunc((bb - 2) * 0.8));
  TFinalMonitorFrame::SetFont(painter, fb);
  painter.setBrush(Qt::NoBrush);
  const QString name = team->GetTeamName();
  ShadowedAt(painter, static_cast<int>(Trunc((w - TextWidth(painter, name)) * 0.5)),
             2 + static_cast<int>(Trunc(0.1 * fb)), KMidGrey, KBlack, name);
  painter.restore();

  const int photoBottom = static_cast<int>(Trunc(0.85 * h));
  const TFinalItem *members[] = {team->Member1, team->Member2};
  for (int i = 0; i < 2; ++i)
  {
    const TFinalItem *member = members[i];
    if (!member)
      continue;
    const int left = i == 0 ? 2 : w / 2 + 2;
    const int right = i == 0 ? w / 2 - 2 : w - 2;
    DrawPhoto(painter, *member, QRect(QPoint(left, bb + 2), QPoint(right - 1, photoBottom - 1)));
    const QRect text(QPoint(left, photoBottom + 2), QPoint(right - 1, h - 3));
    painter.save();
    painter.setClipRect(text);
    const int hl = static_cast<int>(Trunc(text.height() * 0.5));
    TFinalMonitorFrame::SetFont(painter, static_cast<int>(Trunc(0.7 * hl)));
    painter.setBrush(Qt::NoBrush);
    const QString memberName = PersonName(*member);
    ShadowedAt(painter, static_cast<int>(Trunc((left + right - TextWidth(painter, memberName)) * 0.5)),
               text.top() + static_cast<int>(Trunc(0.25 * hl)), KMidGrey, KBlack, memberName);
    painter.restore();
  }
}

} // namespace

TStandingsRows StandingsRows(int width, int height, int participants, bool pairs)
{
  TStandingsRows rows;
  const double w = std::max(width, 1);
  // fit is the row count the screen's proportion calls for, so few entries still get rows of that
  // size. At 1920 x 1080 with 8 finalists: fit = Round(34560 / 5760) = 6, N = 8, U = Trunc(1080 /
  // 17.5) = 61, F = Trunc(1080 / 20 x 0.75) = 40. With 4 finalists N would be 6.
  const int fit = static_cast<int>(Round(32.0 * height / ((pairs ? 3.5 : 3.0) * w)));
  rows.N = std::max(pairs ? participants / 2 : participants, fit);
  rows.U = static_cast<int>(Trunc(height / (2.0 * rows.N + 1.5)));
  rows.F = static_cast<int>(Trunc((width > height ? height : width) / (2.0 * rows.N + 4) * 0.75));
  return rows;
}

QStringList StandingsHeaders(int finalType, int shots, int s, int p, int e)
{
  QStringList headers;
  const int firstStage = s * p;
  if (finalType == 6)
  {
    // Pair headers show twice the shot count of each cumulative column, both members shooting.
    // With S 5, P 2 and E 2 the headers read 10, 20, 24 and on.
    const int m = static_cast<int>(Trunc(static_cast<double>(shots - firstStage) / std::max(e, 1)));
    for (int j = 1; j <= m + p - 1; ++j)
      headers << IntToStr(2 * (j <= p ? s * j : firstStage + e * (j - p))) + QStringLiteral("  ");
  }
  else if (finalType >= 3 && finalType <= 5)
  {
    // Type 4 with S 5, P 2 and 12 shots gives "1..5 ", "1..10 ", "11  ", "12  ". The trailing
    // blanks move the right-aligned text left of its column edge.
    if (finalType == 4)
      for (int k = 1; k <= p; ++k)
        headers << QStringLiteral("1..%1 ").arg(k * s);
    else
      headers << QStringLiteral("1..%1 ").arg(firstStage);
    for (int n = firstStage + 1; n <= shots; ++n)
      headers << IntToStr(n) + QStringLiteral("  ");
  }
  else
  {
    for (int n = 1; n <= shots; ++n)
      headers << IntToStr(n);
  }
  return headers;
}

TPresentationAreas PresentationAreas(int width, int height)
{
  TPresentationAreas areas;
  const int twoThirds = static_cast<int>(Trunc(2.0 * height / 3));
  const int half = static_cast<int>(Trunc(0.5 * width));
  // S is the smaller of two thirds of the height and half the width. At 1920 x 1080 it is 720: the
  // target is 720 square, the photo is 960 x 720 on the right, and the 359 pixels below give lines
  // of 51 for sighters and 71 for information.
  areas.S = twoThirds < half ? twoThirds : half;
  const int s = areas.S;
  areas.Target = QRect(0, 0, s, s);
  areas.Photo = QRect(width - half, 0, half, s);
  areas.Sighters = QRect(0, s + 1, s, height - (s + 1));
  areas.Information = QRect(width / 2 + 1, s + 1, width - (width / 2 + 1), height - (s + 1));
  areas.SighterLine = (height - (s + 1)) / 7;
  areas.InformationLine = (height - (s + 1)) / 5;
  return areas;
}

QRect FitPhoto(const QRect &area, int pictureWidth, int pictureHeight)
{
  if (pictureWidth <= 0 || pictureHeight <= 0)
    return {};
  const double scale = std::min(static_cast<double>(area.width()) / pictureWidth,
                                static_cast<double>(area.height()) / pictureHeight);
  // The picture is scaled to fit and centred. When the spare pixels are odd, the larger half goes
  // below or to the right: a spare of 51 gives 25 above and 26 below.
  const int spareW = area.width() - static_cast<int>(Trunc(pictureWidth * scale));
  const int spareH = area.height() - static_cast<int>(Trunc(pictureHeight * scale));
  const int left = area.left() + spareW / 2;
  const int right = area.left() + area.width() - (spareW - spareW / 2);
  const int top = area.top() + spareH / 2;
  const int bottom = area.top() + area.height() - (spareH - spareH / 2);
  return QRect(left, top, right - left, bottom - top);
}

int ShotColorOf(const TFinalMonitorFrame &frame, double value, int maxScore)
{
  // The 0.01 lifts values just under a ring: 9.995 counts as ring 10. With maxScore 10, any 10.x
  // takes ShotColorMax and any 9.x ShotColorBeforeMax.
  const int ring = static_cast<int>(Trunc(value + 0.01));
  if (ring == maxScore)
    return frame.ShotColorMax;
  if (ring == maxScore - 1)
    return frame.ShotColorBeforeMax;
  return frame.ShotColorNormal;
}

int SighterListColor(double value, int maxScore)
{
  // With maxScore 10, 10.9 and up is red and 10.0..10.8 blue; 0.899 instead of 0.9 lets a stored
  // 10.9 that is slightly low still count.
  if (value >= maxScore + 0.899)
    return KRed;
  if (value >= maxScore)
    return KBlue;
  return KBlack;
}

int CellZoomRing(int zoomType, int zoomNumber, bool hasShot, double shotValue, int maxScore)
{
  int ring = zoomNumber;
  // Zoom type 1 keeps the display's number. Otherwise a shot sets the ring to two below its whole
  // value. Any result is capped at maxScore - 3: 10.5 with maxScore 10 gives 8, capped to 7.
  if (zoomType != 1 && hasShot)
    ring = static_cast<int>(Trunc(shotValue)) - 2;
  return std::min(ring, maxScore - 3);
}

double ShotDiameter(const TDiscipline &discipline)
{
  return discipline.GetCaliberInMM();
}

void DrawStandings(TFinalMonitorFrame &frame)
{
  if (!frame.List)
    return;
  QPainter painter(&frame.BackBuffer());
  TStandingsContext c(frame, painter);
  c.W = frame.Width();
  c.H = frame.Height();
  c.Type = FinalType(frame);
  c.Shots = frame.Final ? frame.Final->GetShots() : 0;
  c.ShotNumber = ShotNumberOf(frame);
  // S and E stay at least 1, since they are divisors in the layouts, and P is never negative.
  c.S = std::max(frame.List->GetShotsPerSeries(), 1);
  c.P = std::max(frame.List->GetFirstStageSeries(), 0);
  c.E = std::max(frame.List->GetEliminationStep(), 1);
  c.FirstStage = c.S * c.P;
  if (c.Type == 6)
    DrawMixedTeamStandings(c);
  else
    DrawIndividualStandings(c);
}

void DrawVisuals(TFinalMonitorFrame &frame)
{
  if (frame.List)
    DrawTargetGrid(frame);
}

void DrawShootOff(TFinalMonitorFrame &frame)
{
  if (frame.List)
    DrawTargetGrid(frame);
}

void DrawSighters(TFinalMonitorFrame &frame)
{
  if (!frame.List)
    return;
  QPainter painter(&frame.BackBuffer());
  frame.DrawHeaderBand(painter);
  TFinalList &list = *frame.List;
  const int participants = frame.Final ? frame.Final->GetParticipants() : 0;
  const int stillIn = list.StillInCount(ShotNumberOf(frame));
  TGrid grid;
  if (!FitGrid(frame, stillIn > 3 ? participants : stillIn, KCellAspectWidth, grid))
    return;
  for (int k = 1; k <= list.GetCount(); ++k)
    DrawSighterCell(frame, painter, grid.Cell(k), list.FindByFinalNumber(k));
  DrawEmptyCells(painter, grid, list.GetCount(), participants > 3 ? participants : list.GetCount());
}

void DrawPresentation(TFinalMonitorFrame &frame)
{
  QPainter painter(&frame.BackBuffer());
  // The whole buffer turns white even without a list; a missing finalist or pair leaves it white.
  painter.setClipping(false);
  painter.fillRect(frame.BackBuffer().rect(), Qc(KWhite));
  if (!frame.List)
    return;
  if (FinalType(frame) == 6)
    DrawPairPresentation(frame, painter);
  else
    DrawIndividualPresentation(frame, painter);
}

void RegisterFinalLayouts()
{
  // Each display type maps to its draw function. FinalLayouts is a shared table, so these entries
  // stay until UnregisterFinalLayouts clears them.
  auto &layouts = FinalLayouts();
  layouts[fdtSighters] = &DrawSighters;
  layouts[fdtResultList] = &DrawStandings;
  layouts[fdtVisuals] = &DrawVisuals;
  layouts[fdtShootOff] = &DrawShootOff;
  layouts[fdtPresentation] = &DrawPresentation;
}

void UnregisterFinalLayouts()
{
  auto &layouts = FinalLayouts();
  // Clears every type from fdtSighters to fdtPresentation, the same range that registration fills.
  for (int type = fdtSighters; type <= fdtPresentation; ++type)
    layouts[type] = nullptr;
}

} // namespace FinalMonitor
