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
#include "reportengine/report_print.h"
#include "reportengine/ui/report_printer.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygon>

#include <algorithm>
#include <memory>

namespace
{
const QString KFontName = QStringLiteral("Arial");

int RoundInt(double value)
{
  return static_cast<int>(Round(value));
}

// Text placed by its top-left corner, as the page layout measures it.
void TextOut(QPainter &painter, int x, int y, const QString &text)
{
  painter.drawText(x, y + QFontMetrics(painter.font(), painter.device()).ascent(), text);
}

int TextWidth(QPainter &painter, const QString &text)
{
  return QFontMetrics(painter.font(), painter.device()).horizontalAdvance(text);
}

void TextRight(QPainter &painter, int right, int y, const QString &text)
{
  TextOut(painter, right - TextWidth(painter, text), y, text);
}

void TextCentred(QPainter &painter, int centre, int y, const QString &text)
{
  TextOut(painter, centre - TextWidth(painter, text) / 2, y, text);
}

void SetFont(QPainter &painter, int height, bool bold = false)
{
  painter.setFont(FontForCellHeight(KFontName, height, bold));
}

int ShotValue(const TTeamFKPAParticipant &participant, int shot)
{
  return participant.Result->Shots.GetIntegerValue(shot);
}

bool IsInnerTen(const TTeamFKPAParticipant &participant, int shot)
{
  const TShotList &shots = participant.Result->Shots;
  if (shot >= shots.GetCount())
    return false;
  const TShotItem &item = shots.GetShot(shot);
  return !item.Empty && item.InnerTen;
}

// A print job on a PDF file in the print-target folder.
QString TargetPdfName(const QString &folder, const QString &title)
{
  QDir().mkpath(folder);
  const QString base = QDir(folder).filePath(title);
  QString name = base + QStringLiteral(".pdf");
  for (int n = 2; QFileInfo::exists(name); ++n)
    name = base + QStringLiteral(" (%1).pdf").arg(n);
  return name;
}
} // namespace

TPrintTeamsFKPA::TPrintTeamsFKPA()
{
  TLanguageLazyValueLookup lookup(QStringLiteral("reports.TeamsFKPA"));
  lookup.SetLanguageManager(OutputLanguageManager());
  const auto text = [&lookup](const char *key, const QString &defaultText)
  { return lookup.GetText(QString::fromLatin1(key), defaultText); };
  FTexts.MatchList = text("MatchList", QStringLiteral("FKPA - wedstrijdlijst"));
  FTexts.HomeTeam = text("HomeTeam", QStringLiteral("Thuisploeg"));
  FTexts.Visitors = text("Visitors", QStringLiteral("Bezoekers"));
  FTexts.PrintCopy = text("PrintCopy", QStringLiteral("Exemplaar"));
  FTexts.Match = text("Match", QStringLiteral(">general.Match"));
  FTexts.Discipline = text("Discipline", QStringLiteral(">general.Discipline"));
  FTexts.Date = text("Date", QStringLiteral("Datum"));
  FTexts.FinalScore = text("FinalScore", QStringLiteral("Eindstand"));
  FTexts.NameAndSignature = text("NameAndSignature", QStringLiteral("Naam en handtekening van de uitmakers"));
  FTexts.Participants = text("Participants", QStringLiteral(">general.Participants"));
  FTexts.Total = text("Total", QStringLiteral(">general.Total"));
}

QString TPrintTeamsFKPA::JobTitle()
{
  return QStringLiteral("Afdrukken FKPA teams");
}

void TPrintTeamsFKPA::ComputeMeasures(int pageWidth, int pageHeight)
{
  FPageWidth = pageWidth;
  FPageHeight = pageHeight;
  FCmX = pageWidth / 21;
  FCmY = RoundInt(pageHeight / 29.7);
  FLeftMargin = pageWidth / 21;
  FRightMargin = pageWidth / 21;
  FTopMargin = RoundInt(pageHeight * 1.2 / 29.7);
  FBottomMargin = RoundInt(pageHeight * 2 / 29.7);
}

void TPrintTeamsFKPA::DrawHeader(QPainter &painter)
{
  const int logoRight = FLeftMargin + RoundInt(FCmX * 2.0);
  const int logoBottom =
      FTopMargin + (FLogo.width() > 0 ? RoundInt(FLogo.height() * FCmY * 2.0 / FLogo.width()) : 0);
  if (!FLogo.isNull())
    painter.drawImage(QRect(QPoint(FLeftMargin, FTopMargin), QPoint(logoRight - 1, logoBottom - 1)), FLogo);

  const int titleHeight = RoundInt(FCmY / 2.0);
  SetFont(painter, titleHeight, true);
  const int x1 = logoRight + RoundInt(FCmX / 2.0);
  int y = FTopMargin + RoundInt(FCmX / 3.0);
  TextOut(painter, x1, y, FTexts.MatchList);

  const int fontHeight = RoundInt(FCmY / 2.5);
  SetFont(painter, fontHeight);
  y += RoundInt(titleHeight * 2.2);
  TextOut(painter, x1, y, FTexts.HomeTeam + QStringLiteral(": ") + FMatch->HomeTeam().ClubName);
  y += RoundInt(fontHeight * 2.33);
  TextOut(painter, x1, y, FTexts.PrintCopy + QStringLiteral(": ") + FTeam->ClubName);

  const int xr = RoundInt((FPageWidth - FLeftMargin - FRightMargin) * 2.0 / 3.0);
  int yr = FTopMargin + RoundInt(FCmX / 3.0);
  const auto line = [&](const QString &label, const QString &value, bool bold)
  {
    SetFont(painter, fontHeight);
    TextRight(painter, xr, yr, label + QStringLiteral(": "));
    SetFont(painter, fontHeight, bold);
    TextOut(painter, xr, yr, value);
  };
  line(FTexts.Match, CompetitionTitle, false);
  yr += RoundInt(fontHeight * 1.7);
  line(FTexts.Discipline, FMatch->DisciplineDescription, false);
  yr += RoundInt(fontHeight * 1.7);
  line(FTexts.Date,
       FormatDateTime(QStringLiteral("ddddd"), static_cast<double>(Trunc(Now())), UserFormatSettings()),
       false);
  yr += RoundInt(fontHeight * 1.7);
  line(FTexts.FinalScore,
       QString::number(FMatch->HomeTeam().Total) + QStringLiteral(" - ") +
           QString::number(FMatch->OutTeam().Total),
       true);
  SetFont(painter, fontHeight);

  // Below the logo, and below the last line of the right block, which with a
  // logo that is not tall enough would otherwise run into the shot numbers.
  FGridTop = std::max(logoBottom, yr + fontHeight) + RoundInt(fontHeight * 1.2);
}

int TPrintTeamsFKPA::RowsFitting(int gridTop, int bottom) const
{
  const int fontHeight = RoundInt(FCmY / 3.0);
  const int rowHeight = RoundInt(fontHeight * 1.4);
  const int y0 = gridTop + fontHeight;
  return rowHeight > 0 ? std::max(0, (bottom - y0) / rowHeight) : 0;
}

void TPrintTeamsFKPA::DrawGrid(QPainter &painter, int gridTop,
                               const std::vector<const TTeamFKPAParticipant *> &rows, int first, int count)
{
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
  SetFont(painter, fontHeight);
  for (int shot = 1; shot <= KFKPAShotCount; ++shot)
    TextCentred(painter, shotEnd(shot) - s / 2, gridTop - RoundInt(FCmY / 12.0), QString::number(shot));

  QPen pen(Qt::black);
  pen.setWidth(1);
  pen.setStyle(Qt::SolidLine);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const int rowHeight = RoundInt(fontHeight * 1.4);
  const int pad = (rowHeight - fontHeight) / 2;
  const int y0 = gridTop + fontHeight;
  const int y1 = y0 + rowHeight * count;
  painter.drawLine(left, y0, right, y0);
  for (int x : {left, numberEnd, nameEnd, categoryEnd})
    painter.drawLine(x, y0, x, y1);
  for (int shot = 1; shot <= KFKPAShotCount; ++shot)
    painter.drawLine(shotEnd(shot), y0, shotEnd(shot), y1);
  painter.drawLine(right, y0, right, y1);

  const int mark = RoundInt(s / 6.0);
  for (int row = 0; row < count; ++row)
  {
    const TTeamFKPAParticipant &participant = *rows[static_cast<size_t>(first + row)];
    const int t = y0 + row * rowHeight;
    const int textTop = t + pad;
    SetFont(painter, fontHeight);
    TextRight(painter, numberEnd - pad, textTop, QString::number(first + row + 1));
    SetFont(painter, fontHeight, participant.Counts);
    TextOut(painter, numberEnd, textTop, QStringLiteral(" ") + participant.Name);
    SetFont(painter, fontHeight);
    TextOut(painter, nameEnd + pad, textTop, participant.CategoryCode);
    for (int shot = 1; shot <= KFKPAShotCount; ++shot)
    {
      const int end = shotEnd(shot);
      TextRight(painter, end - s / 6, textTop, QString::number(ShotValue(participant, shot)));
      if (IsInnerTen(participant, shot))
      {
        const QPolygon corner({QPoint(end - mark, t), QPoint(end, t), QPoint(end, t + mark)});
        painter.setBrush(Qt::black);
        painter.drawPolygon(corner);
        painter.setBrush(Qt::NoBrush);
      }
    }
    SetFont(painter, fontHeight, participant.Counts);
    TextRight(painter, right - pad, textTop, QString::number(participant.Total20));
    painter.drawLine(left, t + rowHeight, right, t + rowHeight);
  }
  SetFont(painter, fontHeight);
}

int TPrintTeamsFKPA::SummaryBoxTop() const
{
  const int h = RoundInt(FCmY / 3.0);
  const int g = RoundInt(h * 0.4);
  const int r = std::max(FMatch->TeamSize, 4);
  return FPageHeight - FBottomMargin - (r + 2) * (g + h);
}

void TPrintTeamsFKPA::DrawSummaryBox(QPainter &painter)
{
  const int h = RoundInt(FCmY / 3.0);
  SetFont(painter, h);
  const int g = RoundInt(h * 0.4);
  const int left = FLeftMargin;
  const int right = FPageWidth - FRightMargin;
  const int bottom = FPageHeight - FBottomMargin;
  const int top = SummaryBoxTop();
  const int d = right - left;
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(QPoint(left, top), QPoint(right, bottom)));
  painter.drawLine(left + d / 2, top, left + d / 2, bottom);

  const int xNum = left + d / 20;
  const int xName = xNum + d / 40;
  const int xTot = right - d / 2 - RoundInt(FCmX / 1.5);
  int y = top + g;
  const int members = std::min(FMatch->TeamSize, FTeam->Participants.Count());
  for (int i = 0; i < members; ++i)
  {
    const TTeamFKPAParticipant &participant = *FTeam->Participants.Items(i);
    TextOut(painter, xNum, y, QString::number(i + 1));
    TextOut(painter, xName, y, participant.Name);
    TextRight(painter, xTot, y, QString::number(participant.Total20));
    y += g + h;
  }
  const int lineStart = xTot - (xTot - xNum) / 8;
  painter.drawLine(lineStart, y, xTot, y);
  SetFont(painter, h, true);
  TextRight(painter, xTot, y + g, QString::number(FTeam->Total));
  SetFont(painter, h);
  TextRight(painter, lineStart, y + g, FTexts.Total + QStringLiteral(": "));

  const int half = d / 2;
  TextCentred(painter, left + RoundInt(half * 1.5), top + g, FTexts.NameAndSignature);
  TextCentred(painter, left + RoundInt(half * 1.25), top + 2 * g + h, FTexts.HomeTeam + QStringLiteral(":"));
  TextCentred(painter, left + RoundInt(half * 1.75), top + 2 * g + h, FTexts.Visitors + QStringLiteral(":"));
  TextCentred(painter, left + RoundInt(half * 1.25), bottom - 2 * h,
              QString::number(FMatch->HomeTeam().Participants.Count()) + QStringLiteral(" ") +
                  FTexts.Participants);
  TextCentred(painter, left + RoundInt(half * 1.75), bottom - 2 * h,
              QString::number(FMatch->OutTeam().Participants.Count()) + QStringLiteral(" ") +
                  FTexts.Participants);
}

void TPrintTeamsFKPA::Print(TTeamsFKPA &match, bool homeCopy, const QImage &logo, QPagedPaintDevice &device)
{
  FMatch = &match;
  FHomeCopy = homeCopy;
  FTeam = homeCopy ? &match.HomeTeam() : &match.OutTeam();
  FLogo = logo;

  QPainter painter;
  if (!painter.begin(&device))
    throw Exception(
        Format(GetMessageText(QStringLiteral("PrinterCannotBeOpened"),
                              QStringLiteral("De printer kan niet worden geopend: \"%s\" kan niet "
                                             "worden afgedrukt.")),
               {JobTitle()}));
  ComputeMeasures(device.width(), device.height());
  DrawHeader(painter);

  FTeam->Participants.SortByCategory();
  std::vector<const TTeamFKPAParticipant *> rows;
  for (int i = 0; i < FTeam->Participants.Count(); ++i)
    rows.push_back(FTeam->Participants.Items(i));
  const int total = static_cast<int>(rows.size());
  // The grid keeps clear of the summary box; what does not fit continues on
  // the following pages, each under a row of shot numbers of its own.
  const int gap = RoundInt(FCmY / 3.0);
  int drawn = std::min(total, RowsFitting(FGridTop, SummaryBoxTop() - gap));
  DrawGrid(painter, FGridTop, rows, 0, drawn);

  FTeam->Participants.SortForTeam();
  DrawSummaryBox(painter);

  const int nextGridTop = FTopMargin + RoundInt(FCmY / 12.0);
  const int perPage = std::max(1, RowsFitting(nextGridTop, FPageHeight - FBottomMargin));
  while (drawn < total)
  {
    if (!device.newPage())
      throw Exception(
          Format(GetMessageText(QStringLiteral("PrinterCannotStartPage"),
                                QStringLiteral("De printer kan geen nieuwe pagina beginnen: \"%s\" kan "
                                               "niet worden afgedrukt.")),
                 {JobTitle()}));
    const int count = std::min(perPage, total - drawn);
    DrawGrid(painter, nextGridTop, rows, drawn, count);
    drawn += count;
  }
  painter.end();
}

void PrintTeamsFKPA(TTeamsFKPA &match, bool homeCopy, const QImage &logo)
{
  TPrintTeamsFKPA print;
  print.CompetitionTitle = CompetitionManagement().GetCompetition().GetTitle();
  const QString folder = ReportPrintTargetFolder();
  if (!folder.isEmpty())
  {
    QPdfWriter writer(TargetPdfName(folder, TPrintTeamsFKPA::JobTitle()));
    writer.setTitle(TPrintTeamsFKPA::JobTitle());
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    print.Print(match, homeCopy, logo, writer);
    return;
  }
  const std::unique_ptr<ICvReportPrintJob> job = CreateReportPrinterJob(TPrintTeamsFKPA::JobTitle());
  // Asked for a file, the user gave none.
  if (!job)
    return;
  print.Print(match, homeCopy, logo, job->GetDevice());
  job->Commit();
}
