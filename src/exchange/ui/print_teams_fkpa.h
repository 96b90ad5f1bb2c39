#pragma once

// The FKPA match list: one club's team of the match, laid out in centimetre
// units of the page: a header with the logo and the match facts, a grid of
// every participant's twenty shots in category order, and a box with the
// counting members, the team total and room for the referees' names and
// signatures. The layout is built as a report (one design page per printed
// page, its items placed where the measures put them) and printed by the
// report engine like every other print.

#include <QImage>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class TCvReportBand;
class TCvCustomReport;
class TTeamFKPA;
class TTeamFKPAParticipant;
class TTeamsFKPA;

class TPrintTeamsFKPA
{
public:
  // Reads the texts in the output language.
  TPrintTeamsFKPA();

  // Draws the match list of the home team (homeCopy) or of the out team on
  // the device, which must not be painted on yet, laid out for the device's
  // page. The printed team's order is left in team order.
  void Print(TTeamsFKPA &match, bool homeCopy, const QImage &logo, QPagedPaintDevice &device);
  // Builds the list as the report's design pages for a page of that many
  // pixels at `dpi` pixels per inch; the measures are taken in those pixels.
  void BuildReport(TCvCustomReport &report, TTeamsFKPA &match, bool homeCopy, const QImage &logo,
                   int pageWidth, int pageHeight, double dpi);

  // The open competition's title, printed as the match.
  QString CompetitionTitle;

  struct TTexts
  {
    QString MatchList;
    QString HomeTeam;
    QString Visitors;
    QString PrintCopy;
    QString Match;
    QString Discipline;
    QString Date;
    QString FinalScore;
    QString NameAndSignature;
    QString Participants;
    QString Total;
  };
  const TTexts &Texts() const { return FTexts; }

  // The measures of the last print, in pixels of its page.
  int CmX() const { return FCmX; }
  int CmY() const { return FCmY; }
  int LeftMargin() const { return FLeftMargin; }
  int GridTop() const { return FGridTop; }

  // The job title of the print.
  static QString JobTitle();

private:
  class TPageItems;

  void ComputeMeasures(int pageWidth, int pageHeight);
  void PlaceHeader(TPageItems &page);
  // Rows first .. first + count - 1 of the category order, under a row of
  // shot numbers at gridTop.
  void PlaceGrid(TPageItems &page, int gridTop, const std::vector<const TTeamFKPAParticipant *> &rows,
                 int first, int count);
  void PlaceSummaryBox(TPageItems &page);
  int SummaryBoxTop() const;
  // How many rows of the grid fit between gridTop and bottom.
  int RowsFitting(int gridTop, int bottom) const;

  TTexts FTexts;
  TTeamsFKPA *FMatch = nullptr;
  TTeamFKPA *FTeam = nullptr;
  bool FHomeCopy = true;
  QImage FLogo;
  int FPageWidth = 0;
  int FPageHeight = 0;
  int FCmX = 0;
  int FCmY = 0;
  int FLeftMargin = 0;
  int FRightMargin = 0;
  int FTopMargin = 0;
  int FBottomMargin = 0;
  int FGridTop = 0;
};

// Prints the list on the program's printer (or, when a print-target folder
// is set, into a PDF file there).
void PrintTeamsFKPA(TTeamsFKPA &match, bool homeCopy, const QImage &logo);
