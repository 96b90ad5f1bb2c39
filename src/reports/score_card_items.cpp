/*
 * Shared helpers for building score card pages. They make A4 pages with 9 mm margins and
 * full-width bands, add texts that grow with their content, and format numbers in the report's
 * settings. They also read licences, the lane, discipline type descriptions and the best unlimited
 * series, place the design image and the text footer, finish recorded pictures, and let TPrintLook
 * switch a target's colours for one drawing. Callers make the page first and then add bands to it,
 * and texts to those bands, in top-to-bottom order.
 */
#include "reports/score_card_items.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QStringList>

#include <memory>

#include "app/vendor_info.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "model/competition_discipline_type_bo.h"
#include "model/divisor_total_bo.h"
#include "model/score_form_settings.h"
#include "model/target.h"
#include "reportengine/report.h"
#include "reportengine/report_value_format.h"
#include "reports/print_individual_result.h"
#include "scoring/pooled_statement.h"

namespace ScoreCard
{
QString Number(const char *mask, double value)
{
  // Every number on the cards passes through here, so all of them share the report's regional
  // format settings.
  return FormatFloat(QString::fromLatin1(mask), value, ReportFormatSettings());
}

QString Points(double value, bool tenths)
{
  // For example, 9.7 prints as "9.7" with tenths (in the report's separator) and as the mask "#0"
  // rounds it without them.
  return Number(tenths ? "#0.0" : "#0", value);
}

std::unique_ptr<TCvReportPage> NewCardPage(double bottomMargin)
{
  auto page = std::make_unique<TCvReportPage>();
  // 210 minus the left and right 9 mm margins leaves the 192 mm of PrintableWidth; only the bottom
  // margin can vary.
  page->SetPageWidth(210);
  page->SetPageHeight(297);
  page->SetLeftMargin(9);
  page->SetTopMargin(9);
  page->SetRightMargin(9);
  page->SetBottomMargin(bottomMargin);
  page->SetFlowMode(0);
  page->SetOrientation(0);
  return page;
}

TCvReportBand *AddBand(TCvReportPage &page, const QString &name, int bandType, double height)
{
  // Bands are appended, so the call order of AddBand is the order of the bands on the page.
  auto *band = page.GetItems().Append(std::make_unique<TCvReportBand>());
  band->SetName(name);
  band->SetBandType(bandType);
  band->SetWidth(PrintableWidth);
  band->SetHeight(height);
  return band;
}

TCvReportText *AddText(TCvReportBand &band, double left, double top, double width, const QString &text)
{
  auto *item = band.GetItems().Append(std::make_unique<TCvReportText>());
  item->SetLeft(left);
  item->SetTop(top);
  item->SetWidth(width);
  // Auto height lets a long text grow downward instead of being clipped at its first line.
  item->SetAutoHeight(true);
  item->SetText(text);
  return item;
}

TCvReportText *AddSizedText(TCvReportBand &band, double left, double top, double width, const QString &text,
                            int size, bool bold, int alignment)
{
  TCvReportText *item = AddText(band, left, top, width, text);
  // Without turning off the parent font, the band's font would override the size and style set
  // below.
  item->SetParentFont(false);
  item->GetFont().SetName(QStringLiteral("Arial"));
  item->GetFont().SetSize(size);
  item->GetFont().SetStyle(bold ? TCvFontData::fsBold : 0);
  item->SetAlignment(alignment);
  return item;
}

TCardLookups LoadCardLookups(TFwCustomSQLTransaction &transaction, int competitionID, int shooterID,
                             int clubID, int participantID)
{
  // Only the first licence row is read, trimmed; with no row the result is an empty string.
  const auto firstLicence = [&](const QString &sql, const QString &holder, int holderID)
  {
    TPooledStatement query(transaction, sql);
    query->SetParamAsInteger(QStringLiteral("CompetitionID"), competitionID);
    query->SetParamAsInteger(holder, holderID);
    query->Open();
    QString licence;
    if (!query->Eof())
      licence = query->AsString(QStringLiteral("CompetitionLicense")).trimmed();
    query->Close();
    return licence;
  };
  TCardLookups lookups;
  lookups.ShooterLicence = firstLicence(
      QStringLiteral(
          "SELECT CompetitionLicense FROM SP_CompetitionShooterLicenses(:CompetitionID, :ShooterID)"),
      QStringLiteral("ShooterID"), shooterID);
  lookups.ClubLicence = firstLicence(
      QStringLiteral("SELECT CompetitionLicense FROM SP_CompetitionClubLicenses(:CompetitionID, :ClubID)"),
      QStringLiteral("ClubID"), clubID);

  TPooledStatement lane(
      transaction, QStringLiteral("SELECT l.LaneNumber, l.Comment, p.Description, p.ProgramCode FROM Lanes l "
                                  "JOIN Programs p ON (p.ProgramID = l.ProgramID) WHERE l.ParticipantID = "
                                  ":ParticipantID"));
  lane->SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
  lane->Open();
  // Without a lane row, LaneNumber and ProgramCode keep their default "-".
  if (!lane->Eof())
  {
    lookups.LaneNumber = IntToStr(lane->AsInteger(QStringLiteral("LaneNumber")));
    lookups.ProgramCode = lane->AsString(QStringLiteral("ProgramCode"));
  }
  lane->Close();
  return lookups;
}

QString DisciplineTypeDescription(TFwCustomSQLTransaction &transaction, int competitionID,
                                  int disciplineTypeID)
{
  TCompetitionDisciplineTypeBO type;
  type.SetCompetitionID(competitionID);
  type.SetDisciplineTypeID(disciplineTypeID);
  // A missing type row gives an empty string instead of a stale description.
  return transaction.Load(type) ? type.GetDescription() : QString();
}

QString DivisorScoresText(const TDivisorTotalBO &total)
{
  if (!total.IsExisting())
    return QString();
  // Two spaces follow the best score, and each further score adds "  (x.x)". So best 9.5 with
  // score2 9.2 and the rest null gives "9.5    (9.2)", with four spaces in between.
  QString text = Number("#0.0", total.GetDivisorScore()) + QStringLiteral("  ");
  const std::pair<bool, double> others[] = {
      {total.IsDivisorScore2Null(), total.GetDivisorScore2()},
      {total.IsDivisorScore3Null(), total.GetDivisorScore3()},
      {total.IsDivisorScore4Null(), total.GetDivisorScore4()},
      {total.IsDivisorScore5Null(), total.GetDivisorScore5()},
  };
  for (const auto &[isNull, score] : others)
    if (!isNull)
      text += QStringLiteral("  (") + Number("#0.0", score) + QStringLiteral(")");
  return text;
}

QString BestUnlimitedSeriesText(TFwCustomSQLTransaction &transaction, int participantID, bool tenths)
{
  TPooledStatement query(transaction,
                         QStringLiteral("SELECT ul.Serie FROM UnlimitedSeries ul WHERE "
                                        "ul.ParticipantID = :ParticipantID ORDER BY ul.Serie DESC"));
  query->SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
  QStringList values;
  // The query sorts series from highest down, and the loop stops after ten values; with no rows
  // the result is an empty string.
  for (query->Open(); !query->Eof() && values.size() < 10; query->Next())
    values << Points(query->AsFloat(QStringLiteral("Serie")), tenths);
  query->Close();
  return values.join(QStringLiteral("  "));
}

void AddDesignImage(TCvReportBand &band, const QString &fileName)
{
  const QImage image = TPrintIndividualResult::ReadDesignImage(fileName);
  if (image.isNull())
    return;
  auto *picture = band.GetItems().Append(std::make_unique<TCvReportPicture>());
  const double height = band.GetHeight();
  // The width keeps the image's aspect ratio. A 600 x 300 image in a 30 mm band becomes 60 mm
  // wide, at left 192 - 60 = 132.
  const double width = height * image.width() / image.height();
  picture->SetTop(0);
  picture->SetHeight(height);
  picture->SetWidth(width);
  picture->SetLeft(PrintableWidth - width);
  picture->GetPicture().SetGraphic(image);
}

void AddTextFooter(TCvReportPage &page, const TScoreFormSettings &settings)
{
  // The three lines sit at 0, 4.5 and 9 mm in a 13 mm band; the vendor line is in its own 8-point
  // font.
  TCvReportBand *band = AddBand(page, QStringLiteral("TextFooter"), TCvReportBand::btPageFooter, 13);
  band->GetFont().SetSize(10);
  AddText(*band, 0, 0, PrintableWidth, settings.GetBottomText1());
  AddText(*band, 0, 4.5, PrintableWidth, settings.GetBottomText2());
  AddSizedText(*band, 0, 9, PrintableWidth, VendorInfo().VendorText(), 8, false, 2);
}

QPicture Finished(QPicture &picture, QPainter &painter, int w, int h)
{
  // The painter must end before the bounding rect is set and the picture is returned, or the
  // recording would be incomplete.
  painter.end();
  picture.setBoundingRect(QRect(0, 0, w, h));
  return picture;
}

TPrintLook::TPrintLook(TTarget &target, const TScoreFormSettings &settings)
    : FTarget(target), FBackground(target.GetBackgroundColor()), FBlack(target.GetBlackColor()),
      FFontName(target.GetFontName())
{
  // The target's white background and low colour apply only while this object lives; the original
  // values were saved in the initializer list.
  FTarget.SetBackgroundColor(0xFFFFFF);
  if (!settings.GetPrintHighGraphic())
    FTarget.SetBlackColor(settings.GetPrintLowColor());
  if (FFontName.trimmed().isEmpty())
    FTarget.SetFontName(QStringLiteral("Arial"));
}

TPrintLook::~TPrintLook()
{
  // Restores all three saved values, whether or not the constructor changed them.
  FTarget.SetBackgroundColor(FBackground);
  FTarget.SetBlackColor(FBlack);
  FTarget.SetFontName(FFontName);
}
} // namespace ScoreCard
