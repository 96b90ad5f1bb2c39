#pragma once

// The building blocks the score cards share: full-width bands, texts that
// grow with their content, pairs of label and value stacked row by row, and
// numbers in the report's regional settings.

#include <QString>

#include <memory>

class QPainter;
class QPicture;
class TDivisorTotalBO;
class TFwCustomSQLTransaction;
class TScoreFormSettings;
class TTarget;

class TCvReportBand;
class TCvReportPage;
class TCvReportText;

namespace ScoreCard
{
// The printable width of a card's A4 page (210 mm less 9 mm margins).
constexpr double PrintableWidth = 192.0;

// A number through a mask such as "#0.0", in the report's format settings.
QString Number(const char *mask, double value);
// "#0.0" with tenths, else "#0".
QString Points(double value, bool tenths);

// A portrait A4 page with 9 mm margins (the bottom one as given), its
// bands placed one below the other.
std::unique_ptr<TCvReportPage> NewCardPage(double bottomMargin = 9);

// A band as wide as the printable width, named for whoever looks at the
// prepared page.
TCvReportBand *AddBand(TCvReportPage &page, const QString &name, int bandType, double height);
// A left-aligned text that grows with its text, in the band's font.
TCvReportText *AddText(TCvReportBand &band, double left, double top, double width, const QString &text);
// A text in Arial of its own size (and style), placed as AddText does.
TCvReportText *AddSizedText(TCvReportBand &band, double left, double top, double width, const QString &text,
                            int size, bool bold, int alignment);

// Two columns of texts placed as pairs, each pair one row lower.
class TStackedPairs
{
public:
  TStackedPairs(TCvReportBand &band, double labelLeft, double labelWidth, double valueLeft, double valueWidth,
                double top, double advance)
      : FBand(band), FLabelLeft(labelLeft), FLabelWidth(labelWidth), FValueLeft(valueLeft),
        FValueWidth(valueWidth), FTop(top), FAdvance(advance)
  {
  }

  void Add(const QString &label, const QString &value)
  {
    AddLabel(label);
    AddValue(value);
    NextRow();
  }
  void AddLabel(const QString &label) { AddText(FBand, FLabelLeft, FTop, FLabelWidth, label); }
  void AddValue(const QString &value) { AddText(FBand, FValueLeft, FTop, FValueWidth, value); }
  void NextRow() { FTop += FAdvance; }
  double Top() const { return FTop; }

private:
  TCvReportBand &FBand;
  double FLabelLeft;
  double FLabelWidth;
  double FValueLeft;
  double FValueWidth;
  double FTop;
  double FAdvance;
};

// What a card's header looks up beside its rows: the competition licences
// of the shooter and the club (trimmed, empty without one) and the lane
// number and program code of the participant's first lane ("-" without one).
struct TCardLookups
{
  QString ShooterLicence;
  QString ClubLicence;
  QString LaneNumber = QStringLiteral("-");
  QString ProgramCode = QStringLiteral("-");
};
TCardLookups LoadCardLookups(TFwCustomSQLTransaction &transaction, int competitionID, int shooterID,
                             int clubID, int participantID);
// The Description of the competition's discipline type, empty without one.
QString DisciplineTypeDescription(TFwCustomSQLTransaction &transaction, int competitionID,
                                  int disciplineTypeID);

// The best divisor of the totals row in "#0.0" and its seconds to fifth in
// brackets; empty without a row.
QString DivisorScoresText(const TDivisorTotalBO &total);
// The participant's ten highest unlimited series, derived and extra,
// joined by two blanks.
QString BestUnlimitedSeriesText(TFwCustomSQLTransaction &transaction, int participantID, bool tenths);

// The design image right-aligned in the band, as high as the band; a file
// that is missing or not a usable picture leaves the band empty.
void AddDesignImage(TCvReportBand &band, const QString &fileName);
// The page footer of the score forms' two bottom texts and the vendor line.
void AddTextFooter(TCvReportPage &page, const TScoreFormSettings &settings);

// Ends the painter's recording and makes the picture's size its drawing
// area, not the extent of what was drawn: a picture item scales that area
// into its own.
QPicture Finished(QPicture &picture, QPainter &painter, int w, int h);

// The target's colours as the cards print them, on the card's copy of the
// target and for one drawing only: the next card may print with other
// settings. A picture cannot record a font without a family name (the
// recording crashes), so a target without a font name gets its ring numbers
// in Arial.
class TPrintLook
{
public:
  TPrintLook(TTarget &target, const TScoreFormSettings &settings);
  ~TPrintLook();
  TPrintLook(const TPrintLook &) = delete;
  TPrintLook &operator=(const TPrintLook &) = delete;

private:
  TTarget &FTarget;
  int FBackground;
  int FBlack;
  QString FFontName;
};
} // namespace ScoreCard
