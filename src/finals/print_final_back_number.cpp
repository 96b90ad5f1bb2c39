/*
 * Prints back number cards, one page per finalist, for one final or for a single finalist of it.
 * Build binds the named application dataset's callbacks to this object, loads the final, sets up
 * the query and page layout, then prepares the report. During Prepare the engine pulls rows
 * through Move and reads fields through GetValue, so FQuery, FFinal and the dataset binding must
 * all be in place before Prepare runs. The query lives only for the duration of Build. The
 * destructor unbinds the callbacks because the dataset stays registered in the shared provider
 * after this object is gone.
 */
#include "finals/print_final_back_number.h"

#include <QScopeGuard>
#include <QVariant>

#include "finals/final_types.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "model/competition_management.h"
#include "model/final_bo.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_band.h"
#include "reportengine/report_data_items.h"
#include "reportengine/report_datasets.h"
#include "reportengine/report_print.h"

namespace
{
// The same name ties together the registered dataset, the report's dataset, the detail band and
// every field link, so all of them must use this one constant.
const QString KDatasetName = QStringLiteral("FinalBackNumber");

constexpr double KPageWidth = 297;
constexpr double KPageHeight = 210;
constexpr double KMargin = 9;
// 297 - 2 * 9 = 279.
constexpr double KBandWidth = KPageWidth - 2 * KMargin;
constexpr double KDetailHeight = 190;

// Joins two parts with the separator only when the first one is there.
QString Joined(const QString &first, const QString &separator, const QString &second)
{
  // Only an empty first part is dropped. When just the second part is empty the separator still
  // trails, as in "Name, ".
  return first.isEmpty() ? second : first + separator + second;
}
} // namespace

TPrintFinalBackNumber::TPrintFinalBackNumber() : FFinal(std::make_unique<TFinalBO>())
{
}

TPrintFinalBackNumber::~TPrintFinalBackNumber()
{
  // The callbacks capture this. Clearing them keeps the provider from calling into a destroyed
  // printer.
  TCvReportApplicationDataset *dataset = ReportApplicationProvider().GetDatasets().Find(KDatasetName);
  if (dataset)
  {
    dataset->OnMove = nullptr;
    dataset->OnGetValue = nullptr;
  }
}

void TPrintFinalBackNumber::Print(TFwCustomSQLTransaction &transaction, int finalID, int finalNumber)
{
  TCvCustomReport report;
  if (Build(report, transaction, finalID, finalNumber))
    PrintReport(report, QStringLiteral("Program list"));
}

void TPrintFinalBackNumber::RegisterDataset()
{
  TCvReportApplicationDatasets &datasets = ReportApplicationProvider().GetDatasets();
  TCvReportApplicationDataset *dataset = datasets.Find(KDatasetName);
  // A dataset from an earlier print is reused. Only its callbacks are rebound to the current
  // object.
  if (!dataset)
    dataset =
        datasets.Register(KDatasetName, {QStringLiteral("Lane"), QStringLiteral("Startnumber"),
                                         QStringLiteral("ShooterText"), QStringLiteral("ShooterLicense"),
                                         QStringLiteral("ClubText"), QStringLiteral("ClubLicense")});
  dataset->OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
  { Move(first, hasRecord); };
  dataset->OnGetValue = [this](TCvReportApplicationField &sender, TCvReportField &, QVariant &value)
  { value = GetValue(sender.Name); };
}

bool TPrintFinalBackNumber::Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int finalID,
                                  int finalNumber)
{
  RegisterDataset();
  // GetValue and Move read these members while the report prepares, so they are set before any
  // query or layout work.
  FCompetitionID = CompetitionManagement().GetCompetitionID();
  FFinalID = finalID;
  FFinalNumber = finalNumber;
  FFinal = std::make_unique<TFinalBO>();
  FFinal->SetFinalID(finalID);
  // The query belongs to the caller's transaction: freed once the cards are
  // prepared, also when preparing fails.
  const auto forget = qScopeGuard([this] { FQuery.reset(); });
  // When the final cannot be loaded nothing is prepared and Print skips printing.
  if (!transaction.Load(*FFinal))
    return false;
  QString sql = QStringLiteral(
      "SELECT ft.FinalNumber, p.RegisterID, s.LastName, s.FirstName, csl.CompetitionLicense AS "
      "ShooterLicense, ccl.CompetitionLicense AS ClubLicense, cd.DisciplineCode, c.ClubName, c.ClubCity "
      "FROM FinalTotals ft JOIN Finals f ON (f.FinalID = ft.FinalID) JOIN Classes cl ON (cl.ClassID = "
      "f.ClassID) JOIN Categories ca ON (ca.CategoryID = cl.CategoryID) JOIN CompetitionDisciplines cd "
      "ON (cd.CompetitionDisciplineID = ca.CompetitionDisciplineID) LEFT JOIN Participants p ON "
      "(p.ParticipantID = ft.ParticipantID) LEFT JOIN Shooters s ON (s.ShooterID = p.ShooterID) LEFT "
      "JOIN Clubs c ON (c.ClubID = p.ClubID)  LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, "
      "p.ShooterID) csl ON (1 = 1)  LEFT JOIN SP_CompetitionClubLicenses(p.CompetitionID, p.ClubID) ccl "
      "ON (1 = 1) WHERE ft.FinalID = :FinalID ");
  // A negative finalist number selects every finalist of the final. Any other value narrows the
  // cards to that one finalist.
  if (finalNumber >= 0)
    sql += QStringLiteral(" and ft.FinalNumber = :FinalNumber ");
  FQuery = transaction.CreateQuery(sql);
  FQuery->SetParamAsInteger(QStringLiteral("FinalID"), finalID);
  if (finalNumber >= 0)
    FQuery->SetParamAsInteger(QStringLiteral("FinalNumber"), finalNumber);
  BuildLayout(report);
  // Runs the dataset through Move and GetValue, which both depend on FQuery being set just above.
  report.Prepare(false);
  FQuery->Close();
  return true;
}

void TPrintFinalBackNumber::Move(bool first, bool &hasRecord)
{
  hasRecord = false;
  // Outside Build there is no query, so the dataset reports no rows.
  if (!FQuery)
    return;
  if (first)
  {
    // The first call reopens the query, so a second pass by the engine starts again from the first
    // row.
    if (FQuery->IsOpen())
      FQuery->Close();
    FQuery->Open();
  }
  else
    FQuery->Next();
  hasRecord = !FQuery->Eof();
}

QVariant TPrintFinalBackNumber::GetValue(const QString &fieldName) const
{
  // Before the first row or past the last one, every field is empty.
  if (!FQuery || !FQuery->IsOpen() || FQuery->Eof())
    return QVariant();
  // Field names from the layout are matched without regard to case.
  const auto is = [&fieldName](const char *name)
  { return fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
  const auto text = [this](const char *column) { return FQuery->AsString(QLatin1String(column)); };
  if (is("Lane"))
    // The label the results entry and the monitors show for the position:
    // a letter in every elimination type.
    return FinalPositionLabel(FFinal->TFinalWrapper::GetFinalType(),
                              FQuery->AsInteger(QStringLiteral("FinalNumber")));
  if (is("Startnumber"))
    return FQuery->IsNull(QStringLiteral("RegisterID")) ? QString() : text("RegisterID");
  if (is("ShooterText"))
    return Joined(text("LastName"), QStringLiteral(", "), text("FirstName"));
  if (is("ShooterLicense"))
    return text("ShooterLicense");
  if (is("ClubText"))
    return Joined(text("ClubName"), QStringLiteral(" - "), text("ClubCity"));
  if (is("ClubLicense"))
    return text("ClubLicense");
  return QVariant();
}

void TPrintFinalBackNumber::BuildLayout(TCvCustomReport &report)
{
  // The report reads the registered application dataset through this provider. PrepareDataset
  // fills the report's dataset from the fields registered above.
  report.GetProviders().Add(&ReportApplicationProvider());
  auto dataset = std::make_unique<TCvReportDataset>();
  dataset->SetName(KDatasetName);
  dataset->ProviderName = ReportApplicationProvider().GetName();
  ReportApplicationProvider().PrepareDataset(*dataset);
  report.GetDatasets().Add(std::move(dataset));

  TCvReportPage *page = report.GetPages().Add(std::make_unique<TCvReportPage>());
  page->SetPageWidth(KPageWidth);
  page->SetPageHeight(KPageHeight);
  page->SetLeftMargin(KMargin);
  page->SetTopMargin(KMargin);
  page->SetRightMargin(KMargin);
  page->SetBottomMargin(KMargin);
  page->SetFlowMode(0);
  page->SetOrientation(1);

  const auto band = [page](int type, double height)
  {
    auto *result = page->GetItems().Append(std::make_unique<TCvReportBand>());
    result->SetBandType(type);
    result->SetLeft(0);
    result->SetWidth(KBandWidth);
    result->SetHeight(height);
    return result;
  };
  // Header, card and footer fill the page between the margins exactly, so
  // every card gets a page of its own.
  band(TCvReportBand::btPageHeader, 1);
  TCvReportBand *detail = band(TCvReportBand::btDetail, KDetailHeight);
  detail->SetName(QStringLiteral("FinalBackNumberBand"));
  detail->DatasetName = KDatasetName;
  detail->GetFont().SetName(QStringLiteral("Arial"));
  detail->GetFont().SetSize(9);
  detail->GetFont().SetColor(0);
  TCvReportBand *footer = band(TCvReportBand::btPageFooter, 1);
  footer->GetFont().SetSize(10);

  // The card is split into halves of 95. The name fills the top half, and the lane and club
  // licence share the bottom half.
  const double half = KDetailHeight / 2;
  const auto field =
      [detail, half](const char *name, double left, double top, double width, double fontHeight)
  {
    auto *item = detail->GetItems().Append(std::make_unique<TCvReportTextData>());
    item->SetName(QStringLiteral("txt") + QLatin1String(name));
    item->GetFieldLink().DatasetName = KDatasetName;
    item->GetFieldLink().FieldName = QLatin1String(name);
    item->SetTextFormat(QStringLiteral("%s"));
    item->SetAlignment(1);
    item->SetLayout(1);
    item->SetLeft(left);
    item->SetTop(top);
    item->SetWidth(width);
    item->SetHeight(half);
    item->SetParentFont(false);
    item->GetFont().SetColor(0);
    item->GetFont().SetHeight(fontHeight);
    return item;
  };
  TCvReportTextData *name = field("ShooterText", 0, 0, KBandWidth, KDetailHeight / 7);
  // Left to the engine's font rules, as the card has always been designed.
  name->GetFont().SetName(QString());
  name->GetFrame().SetBottom(true);
  name->GetFrame().SetWidth(0.1);
  // The lane takes the left third (93) and its right frame divides it from the licence, which
  // takes the other two thirds (186).
  TCvReportTextData *lane = field("Lane", 0, half, KBandWidth / 3, KDetailHeight / 4);
  lane->GetFrame().SetRight(true);
  lane->GetFrame().SetWidth(0.1);
  field("ClubLicense", KBandWidth / 3, half, KBandWidth * 2 / 3, KDetailHeight / 4);
}
