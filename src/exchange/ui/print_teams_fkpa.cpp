/*
 * Lays out the FKPA match list of one team as report items and prints them through the report
 * engine. BuildReport drives the work: ComputeMeasures turns the page size into centimetre units
 * and margins, PlaceHeader places the logo and match facts and sets FGridTop, PlaceGrid draws the
 * shot rows down to the summary box and onto as many further pages as the rest needs, and
 * PlaceSummaryBox fills the bottom of the first page. Each TPageItems adds one report page and
 * converts every pixel position to millimetres. Print lays out for a device's own page;
 * PrintTeamsFKPA lays out for A4 at 300 dpi.
 */
#include "exchange/ui/print_teams_fkpa.h"

#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/message_texts.h"
#include "displays/cell_font.h"
#include "exchange/teams_fkpa.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "reportengine/report.h"
#include "reportengine/report_items.h"
#include "reportengine/report_print.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QPolygon>

#include <algorithm>
#include <memory>

namespace
{
const QString KFontName = QStringLiteral("Arial");
// The page the list is laid out on for the printer: A4 measured at 300 dpi.
constexpr int KA4Width = 2480;
constexpr int KA4Height = 3508;
constexpr double KA4Dpi = 300;

int RoundInt(double value)
{
  return static_cast<int>(Round(value));
}

int ShotValue(const TTeamFKPAParticipant &participant, int shot)
{
  return participant.Result->Shots.GetIntegerValue(shot);
}

// A shot at or beyond the list's count, or an empty shot, gets no inner-ten mark.
bool IsInnerTen(const TTeamFKPAParticipant &participant, int shot)
{
  const TShotList &shots = participant.Result->Shots;
  if (shot >= shots.GetCount())
    return false;
  const TShotItem &item = shots.GetShot(shot);
  return !item.Empty && item.InnerTen;
}

// The mark of an inner ten: the cell's top right corner filled, drawn in a
// unit square so it stays sharp at any resolution.
QPicture InnerTenCorner()
{
  QPicture picture;
  QPainter painter(&picture);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  // The triangle (0,0), (100,0), (100,100) fills the half of the square above its diagonal from
  // top left to bottom right.
  painter.drawPolygon(QPolygon({QPoint(0, 0), QPoint(100, 0), QPoint(100, 100)}));
  painter.end();
  // The extent is set to the full 100 by 100 square, so the whole square, not only the triangle,
  // is what gets placed.
  picture.setBoundingRect(QRect(0, 0, 100, 100));
  return picture;
}
} // namespace

TPrintTeamsFKPA::TPrintTeamsFKPA()
{
  TLanguageLazyValueLookup lookup(QStringLiteral("reports.TeamsFKPA"));
  // Texts are looked up with the output language manager, so the print follows the output
  // language.
  lookup.SetLanguageManager(OutputLanguageManager());
  FTexts.MatchList = lookup.GetText("MatchList", QStringLiteral("FKPA - wedstrijdlijst"));
  FTexts.HomeTeam = lookup.GetText("HomeTeam", QStringLiteral("Thuisploeg"));
  FTexts.Visitors = lookup.GetText("Visitors", QStringLiteral("Bezoekers"));
  FTexts.PrintCopy = lookup.GetText("PrintCopy", QStringLiteral("Exemplaar"));
  FTexts.Match = lookup.GetText("Match", QStringLiteral(">general.Match"));
  FTexts.Discipline = lookup.GetText("Discipline", QStringLiteral(">general.Discipline"));
  FTexts.Date = lookup.GetText("Date", QStringLiteral("Datum"));
  FTexts.FinalScore = lookup.GetText("FinalScore", QStringLiteral("Eindstand"));
  FTexts.NameAndSignature = lookup.GetText("NameAndSignature", QStringLiteral("Naam en handtekening van de uitmakers"));
  FTexts.Participants = lookup.GetText("Participants", QStringLiteral(">general.Participants"));
  FTexts.Total = lookup.GetText("Total", QStringLiteral(">general.Total"));
}

// The items of one printed page, placed in pixels of the page the measures
// were taken on and stored in millimetres: drawn at that resolution they fall
// on the same pixels again.
class TPrintTeamsFKPA::TPageItems
{
public:
  // FScale is pixels per millimetre: at 300 dpi it is 300 / 25.4 ≈ 11.81, so an A4 width of 2480
  // pixels becomes 2480 / 11.81 ≈ 210 mm.
  TPageItems(TCvCustomReport &report, int pageWidth, int pageHeight, double dpi) : FScale(dpi / 25.4)
  {
    // Each TPageItems appends a new page to the report, so the order of construction is the order
    // of the printed pages.
    auto *page = report.GetPages().Add(std::make_unique<TCvReportPage>());
    page->SetPageWidth(Mm(pageWidth));
    page->SetPageHeight(Mm(pageHeight));
    // The whole page is the list's: its own margins are in the measures.
    FBand = page->GetItems().Append(std::make_unique<TCvReportBand>());
    FBand->SetBandType(TCvReportBand::btOverlay);
    FBand->SetLeft(0);
    FBand->SetTop(0);
    FBand->SetWidth(page->GetPageWidth());
    FBand->SetHeight(page->GetPageHeight());
  }

  void SetFont(int cellHeight, bool bold = false)
  {
    // FCellHeight is kept for the room TextOut leaves around each text.
    FFont = FontForCellHeight(KFontName, cellHeight, bold);
    FCellHeight = cellHeight;
  }

  // Text with the top of its line at y, starting at x.
  void TextOut(int x, int y, const QString &text)
  {
    // The engine leaves out blanks around a line: the text starts where its
    // first character would have.
    const QFontMetrics metrics(FFont);
    const QString trimmed = text.trimmed();
    // PlaceGrid's " Name", for example, gives lead 1 and moves x by one space's width, which keeps
    // the name off the column line.
    const qsizetype lead = text.indexOf(trimmed);
    // A text of blanks only places no item at all.
    if (trimmed.isEmpty())
      return;
    x += metrics.horizontalAdvance(text.left(lead));
    auto *item = FBand->GetItems().Append(std::make_unique<TCvReportText>());
    item->SetParentFont(false);
    TCvFontData &font = item->GetFont();
    font.SetName(KFontName);
    font.SetColor(0);
    font.SetStyle(FFont.bold() ? TCvFontData::fsBold : 0);
    // The item's font height is the font's pixel size in millimetres, so it prints as tall as the
    // measures assumed.
    font.SetHeight(Mm(FFont.pixelSize()));
    item->SetText(trimmed);
    // Room beyond the text, so no edge ever cuts a glyph.
    Place(*item, x, y, metrics.horizontalAdvance(trimmed) + 2 * FCellHeight, 2 * FCellHeight);
  }

  // Measured with the untrimmed text, so trailing blanks keep a gap: the header's label plus ": "
  // ends one space before xr, where its value starts.
  void TextRight(int right, int y, const QString &text) { TextOut(right - Width(text), y, text); }
  // Integer halving: a 41-pixel text centred at 100 starts at 100 - 20 = 80.
  void TextCentred(int centre, int y, const QString &text) { TextOut(centre - Width(text) / 2, y, text); }

  // A line of one pixel through both end points.
  void Line(int x1, int y1, int x2, int y2)
  {
    auto *line = FBand->GetItems().Append(std::make_unique<TCvReportShape>());
    // Horizontal lines use one shape code and all other lines another.
    line->SetShape(y1 == y2 ? 2 : 3);
    // Mm(1) makes the pen one pixel of the page wide.
    line->SetPenWidth(Mm(1));
    // Both sizes gain one pixel so both end points are covered: (10,5) to (20,5) gives an item 11
    // by 1.
    Place(*line, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
  }

  // The outline of the rectangle through both corners.
  void Rectangle(int left, int top, int right, int bottom)
  {
    auto *box = FBand->GetItems().Append(std::make_unique<TCvReportShape>());
    box->SetShape(4);
    box->SetPenWidth(Mm(1));
    // Corners are inclusive as in Line: left 0 and right 9 give a box 10 pixels wide.
    Place(*box, left, top, right - left + 1, bottom - top + 1);
  }

  void Picture(const QRect &area, const QImage &image)
  {
    auto *picture = FBand->GetItems().Append(std::make_unique<TCvReportPicture>());
    picture->GetPicture().SetGraphic(image);
    picture->SetDrawMode(0);
    Place(*picture, area.left(), area.top(), area.width(), area.height());
  }

  void Picture(const QRect &area, const QPicture &drawing)
  {
    auto *picture = FBand->GetItems().Append(std::make_unique<TCvReportPicture>());
    picture->GetPicture().SetGraphic(drawing);
    picture->SetDrawMode(0);
    Place(*picture, area.left(), area.top(), area.width(), area.height());
  }

private:
  // Pixels become millimetres by dividing by FScale.
  double Mm(double pixels) const { return pixels / FScale; }
  int Width(const QString &text) const { return QFontMetrics(FFont).horizontalAdvance(text); }
  void Place(TCvCustomReportItem &item, int x, int y, int width, int height) const
  {
    item.SetLeft(Mm(x));
    item.SetTop(Mm(y));
    item.SetWidth(Mm(width));
    item.SetHeight(Mm(height));
  }

  double FScale;
  TCvReportBand *FBand = nullptr;
  QFont FFont;
  int FCellHeight = 1;
};

QString TPrintTeamsFKPA::JobTitle()
{
  return QStringLiteral("Afdrukken FKPA teams");
}

void TPrintTeamsFKPA::ComputeMeasures(int pageWidth, int pageHeight)
{
  FPageWidth = pageWidth;
  FPageHeight = pageHeight;
  // A centimetre in pixels, taken from the A4 proportions of 21 by 29.7 cm: for 2480 by 3508
  // pixels FCmX is 2480 / 21 = 118 (integer division) and FCmY is round(118.11) = 118.
  FCmX = pageWidth / 21;
  FCmY = RoundInt(pageHeight / 29.7);
  // Margins are 1 cm left and right, 1.2 cm top and 2 cm bottom; on A4 that is 118, 118,
  // round(141.74) = 142 and round(236.23) = 236.
  FLeftMargin = pageWidth / 21;
  FRightMargin = pageWidth / 21;
  FTopMargin = RoundInt(pageHeight * 1.2 / 29.7);
  FBottomMargin = RoundInt(pageHeight * 2 / 29.7);
}

void TPrintTeamsFKPA::PlaceHeader(TPageItems &page)
{
  // The logo column is 2 cm wide even without a logo, so the title keeps its place.
  const int logoRight = FLeftMargin + RoundInt(FCmX * 2.0);
  // The logo keeps its aspect ratio at 2 cm wide, scaled with FCmY: a 200 by 100 image on A4 is
  // 100 * 118 * 2 / 200 = 118 pixels tall, with its bottom at 142 + 118 = 260. A zero-width logo
  // adds no height.
  const int logoBottom =
      FTopMargin + (FLogo.width() > 0 ? RoundInt(FLogo.height() * FCmY * 2.0 / FLogo.width()) : 0);
  if (!FLogo.isNull())
    page.Picture(QRect(QPoint(FLeftMargin, FTopMargin), QPoint(logoRight - 1, logoBottom - 1)), FLogo);

  const int titleHeight = RoundInt(FCmY / 2.0);
  page.SetFont(titleHeight, true);
  // The title and team lines start half a centimetre right of the logo column: 354 + 59 = 413 on
  // A4.
  const int x1 = logoRight + RoundInt(FCmX / 2.0);
  int y = FTopMargin + RoundInt(FCmX / 3.0);
  page.TextOut(x1, y, FTexts.MatchList);

  const int fontHeight = RoundInt(FCmY / 2.5);
  page.SetFont(fontHeight);
  y += RoundInt(titleHeight * 2.2);
  page.TextOut(x1, y, FTexts.HomeTeam + QStringLiteral(": ") + FMatch->HomeTeam().ClubName);
  y += RoundInt(fontHeight * 2.33);
  page.TextOut(x1, y, FTexts.PrintCopy + QStringLiteral(": ") + FTeam->ClubName);

  // xr is where labels end and values start, two thirds of the printable width from the page's
  // left edge: round(2244 * 2 / 3) = 1496 on A4.
  const int xr = RoundInt((FPageWidth - FLeftMargin - FRightMargin) * 2.0 / 3.0);
  int yr = FTopMargin + RoundInt(FCmX / 3.0);
  // Each line right-aligns the label plus ": " against xr and starts its value at xr, in bold when
  // asked.
  const auto line = [&](const QString &label, const QString &value, bool bold)
  {
    page.SetFont(fontHeight);
    page.TextRight(xr, yr, label + QStringLiteral(": "));
    page.SetFont(fontHeight, bold);
    page.TextOut(xr, yr, value);
  };
  line(FTexts.Match, CompetitionTitle, false);
  yr += RoundInt(fontHeight * 1.7);
  line(FTexts.Discipline, FMatch->DisciplineDescription, false);
  yr += RoundInt(fontHeight * 1.7);
  // The date printed is the day of printing, without its time.
  line(FTexts.Date,
       FormatDateTime(QStringLiteral("ddddd"), static_cast<double>(Trunc(Now())), UserFormatSettings()),
       false);
  yr += RoundInt(fontHeight * 1.7);
  // On A4 the four lines sit 80 pixels apart from y 181, so the last is at 421. With fontHeight 47
  // and the 200 by 100 logo, the grid top becomes max(260, 468) + 56 = 524.
  line(FTexts.FinalScore,
       QString::number(FMatch->HomeTeam().Total) + QStringLiteral(" - ") +
           QString::number(FMatch->OutTeam().Total),
       true);

  // Below the logo, and below the last line of the right block, which with a
  // logo that is not tall enough would otherwise run into the shot numbers.
  FGridTop = std::max(logoBottom, yr + fontHeight) + RoundInt(fontHeight * 1.2);
}

int TPrintTeamsFKPA::RowsFitting(int gridTop, int bottom) const
{
  // Uses the same font and row height as PlaceGrid, and the two must stay in step: on A4
  // fontHeight is round(39.33) = 39 and rowHeight is round(54.6) = 55.
  const int fontHeight = RoundInt(FCmY / 3.0);
  const int rowHeight = RoundInt(fontHeight * 1.4);
  // The first row starts one font height below gridTop, under the shot numbers.
  const int y0 = gridTop + fontHeight;
  // A bottom above the first row gives 0 rows, and so does a zero row height; gridTop 524 and
  // bottom 2793 give (2793 - 563) / 55 = 40 rows.
  return rowHeight > 0 ? std::max(0, (bottom - y0) / rowHeight) : 0;
}

void TPrintTeamsFKPA::PlaceGrid(TPageItems &page, int gridTop,
                                const std::vector<const TTeamFKPAParticipant *> &rows, int first, int count)
{
  // w splits into a number column s wide, a name column n that takes what 21 widths of s and two
  // widths of f leave, a category column f, one column s per shot, and a total column in the rest
  // up to right. On A4 w = 2244, f = 102, s = 66 and n = 654.
  const int w = FPageWidth - FLeftMargin - FRightMargin;
  const int f = RoundInt(w / 22.0);
  const int s = RoundInt(w / 34.0);
  const int n = w - 21 * s - 2 * f;
  const int left = FLeftMargin;
  const int numberEnd = left + s;
  const int nameEnd = numberEnd + n;
  const int categoryEnd = nameEnd + f;
  const auto shotEnd = [&](int shot) { return categoryEnd + shot * s; };
  const int right = left + w;

  const int fontHeight = RoundInt(FCmY / 3.0);
  page.SetFont(fontHeight);
  for (int shot = 1; shot <= KFKPAShotCount; ++shot)
    page.TextCentred(shotEnd(shot) - s / 2, gridTop - RoundInt(FCmY / 12.0), QString::number(shot));

  const int rowHeight = RoundInt(fontHeight * 1.4);
  // pad centres the text in its row, (55 - 39) / 2 = 8 on A4, and serves as the horizontal inset
  // too.
  const int pad = (rowHeight - fontHeight) / 2;
  const int y0 = gridTop + fontHeight;
  const int y1 = y0 + rowHeight * count;
  // Only the top line is drawn here, and each row draws its own bottom line.
  page.Line(left, y0, right, y0);
  for (int x : {left, numberEnd, nameEnd, categoryEnd})
    page.Line(x, y0, x, y1);
  for (int shot = 1; shot <= KFKPAShotCount; ++shot)
    page.Line(shotEnd(shot), y0, shotEnd(shot), y1);
  page.Line(right, y0, right, y1);

  // The inner-ten corner is a sixth of a shot column, 11 pixels on A4. This is the same inset the
  // shot values keep from the column's end, so the digits stop where the corner begins.
  const int mark = RoundInt(s / 6.0);
  const QPicture corner = InnerTenCorner();
  for (int row = 0; row < count; ++row)
  {
    // first + row indexes the whole category order, so a continuation page goes on where the last
    // one stopped, and the row numbers count on with it.
    const TTeamFKPAParticipant &participant = *rows[static_cast<size_t>(first + row)];
    const int t = y0 + row * rowHeight;
    const int textTop = t + pad;
    page.SetFont(fontHeight);
    page.TextRight(numberEnd - pad, textTop, QString::number(first + row + 1));
    // Participants with Counts set get their name and total in bold.
    page.SetFont(fontHeight, participant.Counts);
    page.TextOut(numberEnd, textTop, QStringLiteral(" ") + participant.Name);
    page.SetFont(fontHeight);
    page.TextOut(nameEnd + pad, textTop, participant.CategoryCode);
    for (int shot = 1; shot <= KFKPAShotCount; ++shot)
    {
      const int end = shotEnd(shot);
      page.TextRight(end - s / 6, textTop, QString::number(ShotValue(participant, shot)));
      if (IsInnerTen(participant, shot))
        page.Picture(QRect(QPoint(end - mark, t), QPoint(end, t + mark)), corner);
    }
    page.SetFont(fontHeight, participant.Counts);
    page.TextRight(right - pad, textTop, QString::number(participant.Total20));
    page.Line(left, t + rowHeight, right, t + rowHeight);
  }
}

int TPrintTeamsFKPA::SummaryBoxTop() const
{
  // Uses the same h and g as PlaceSummaryBox. The box holds at least four member lines plus two
  // more, each g + h tall, and ends at the bottom margin; on A4 with TeamSize 6 its top is 3508 -
  // 236 - 8 * 55 = 2832.
  const int h = RoundInt(FCmY / 3.0);
  const int g = RoundInt(h * 0.4);
  const int r = std::max(FMatch->TeamSize, 4);
  return FPageHeight - FBottomMargin - (r + 2) * (g + h);
}

void TPrintTeamsFKPA::PlaceSummaryBox(TPageItems &page)
{
  const int h = RoundInt(FCmY / 3.0);
  page.SetFont(h);
  const int g = RoundInt(h * 0.4);
  const int left = FLeftMargin;
  const int right = FPageWidth - FRightMargin;
  const int bottom = FPageHeight - FBottomMargin;
  const int top = SummaryBoxTop();
  const int d = right - left;
  page.Rectangle(left, top, right, bottom);
  page.Line(left + d / 2, top, left + d / 2, bottom);

  // Member numbers start a twentieth of the box width in, names a fortieth further, and totals end
  // 2/3 cm left of the middle line. On A4 that gives xNum 230, xName 286 and xTot 2362 - 1122 - 79
  // = 1161.
  const int xNum = left + d / 20;
  const int xName = xNum + d / 40;
  const int xTot = right - d / 2 - RoundInt(FCmX / 1.5);
  int y = top + g;
  // Runs after SortForTeam, so it lists the first TeamSize participants in team order, or fewer if
  // the team has fewer.
  const int members = std::min(FMatch->TeamSize, FTeam->Participants.Count());
  for (int i = 0; i < members; ++i)
  {
    const TTeamFKPAParticipant &participant = *FTeam->Participants.Items(i);
    page.TextOut(xNum, y, QString::number(i + 1));
    page.TextOut(xName, y, participant.Name);
    page.TextRight(xTot, y, QString::number(participant.Total20));
    y += g + h;
  }
  // The sum line covers the last eighth of the span from xNum to xTot; the team total sits under
  // it, and its label ends where the line starts.
  const int lineStart = xTot - (xTot - xNum) / 8;
  page.Line(lineStart, y, xTot, y);
  page.SetFont(h, true);
  page.TextRight(xTot, y + g, QString::number(FTeam->Total));
  page.SetFont(h);
  page.TextRight(lineStart, y + g, FTexts.Total + QStringLiteral(": "));

  // The right half holds the signature part: its heading is centred at three quarters of the box
  // width, and the home and visitors columns at five and seven eighths. Each column shows its
  // team's participant count two lines above the bottom.
  const int half = d / 2;
  page.TextCentred(left + RoundInt(half * 1.5), top + g, FTexts.NameAndSignature);
  page.TextCentred(left + RoundInt(half * 1.25), top + 2 * g + h, FTexts.HomeTeam + QStringLiteral(":"));
  page.TextCentred(left + RoundInt(half * 1.75), top + 2 * g + h, FTexts.Visitors + QStringLiteral(":"));
  page.TextCentred(left + RoundInt(half * 1.25), bottom - 2 * h,
                   QString::number(FMatch->HomeTeam().Participants.Count()) + QStringLiteral(" ") +
                       FTexts.Participants);
  page.TextCentred(left + RoundInt(half * 1.75), bottom - 2 * h,
                   QString::number(FMatch->OutTeam().Participants.Count()) + QStringLiteral(" ") +
                       FTexts.Participants);
}

void TPrintTeamsFKPA::BuildReport(TCvCustomReport &report, TTeamsFKPA &match, bool homeCopy,
                                  const QImage &logo, int pageWidth, int pageHeight, double dpi)
{
  // The placing methods read the match and team from these members. ComputeMeasures must run
  // before PlaceHeader, which sets the FGridTop that the grid needs.
  FMatch = &match;
  FHomeCopy = homeCopy;
  FTeam = homeCopy ? &match.HomeTeam() : &match.OutTeam();
  FLogo = logo;
  ComputeMeasures(pageWidth, pageHeight);

  TPageItems first(report, pageWidth, pageHeight, dpi);
  PlaceHeader(first);

  // The grid needs the category order and the summary box needs the team order, so the category
  // order is copied into rows before the team is sorted again.
  FTeam->Participants.SortByCategory();
  std::vector<const TTeamFKPAParticipant *> rows;
  for (int i = 0; i < FTeam->Participants.Count(); ++i)
    rows.push_back(FTeam->Participants.Items(i));
  const int total = static_cast<int>(rows.size());
  // The grid keeps clear of the summary box; what does not fit continues on
  // the following pages, each under a row of shot numbers of its own.
  const int gap = RoundInt(FCmY / 3.0);
  // The first page's rows must end a third of a centimetre above the summary box; on A4 with 40
  // rows fitting, 45 participants leave 5 for a second page.
  int placed = std::min(total, RowsFitting(FGridTop, SummaryBoxTop() - gap));
  PlaceGrid(first, FGridTop, rows, 0, placed);

  // Sorting back into team order before the summary box also leaves the team in team order
  // afterwards.
  FTeam->Participants.SortForTeam();
  PlaceSummaryBox(first);

  // Continuation grids start a twelfth of a centimetre below the top margin, so their shot numbers
  // sit on the margin. Having no summary box, they run down to the bottom margin.
  const int nextGridTop = FTopMargin + RoundInt(FCmY / 12.0);
  // At least one row goes on each page, so the loop always ends, even on a page too small for a
  // row.
  const int perPage = std::max(1, RowsFitting(nextGridTop, FPageHeight - FBottomMargin));
  while (placed < total)
  {
    TPageItems next(report, pageWidth, pageHeight, dpi);
    const int count = std::min(perPage, total - placed);
    PlaceGrid(next, nextGridTop, rows, placed, count);
    placed += count;
  }
}

void TPrintTeamsFKPA::Print(TTeamsFKPA &match, bool homeCopy, const QImage &logo, QPagedPaintDevice &device)
{
  TCvCustomReport report;
  // The measures come from the device's own page in device pixels, at its horizontal logical dpi.
  BuildReport(report, match, homeCopy, logo, device.width(), device.height(), device.logicalDpiX());
  report.Prepare(false);
  int pagesDrawn = 0;
  DrawReportPages(report, device, pagesDrawn, true);
}

void PrintTeamsFKPA(TTeamsFKPA &match, bool homeCopy, const QImage &logo)
{
  TPrintTeamsFKPA print;
  // The header prints CompetitionTitle, so it is set before the build; Print leaves it to its
  // caller.
  print.CompetitionTitle = CompetitionManagement().GetCompetition().GetTitle();
  TCvCustomReport report;
  // Laid out for A4 at 300 dpi whatever the printer, then handed to the report engine's print.
  print.BuildReport(report, match, homeCopy, logo, KA4Width, KA4Height, KA4Dpi);
  report.Prepare(false);
  PrintReport(report, TPrintTeamsFKPA::JobTitle());
}
