/*
 * Builds and prints a portrait A4 list with one detail line per record of a client dataset, under
 * a title with the print time and a caption row, and above a vendor footer. The report engine
 * reads the records through a named application dataset. HookDataset points that dataset's move
 * and value handlers at this object, and the detail band's text items link to its fields by name.
 * Build sets the source dataset and, when TeamName is among the field names, a team-name query
 * made from the given transaction; it then prepares the report, and a scope guard clears both
 * afterwards. The connection overloads wrap the transaction overloads in a read-only transaction
 * scope. A registry keyed by dataset name records which object is hooked, so the destructor
 * unhooks only handlers it still owns.
 */
#include "reports/print_panel_participant_list.h"

#include <QHash>
#include <QScopeGuard>

#include "app/client_dataset.h"
#include "app/vendor_info.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_data_items.h"
#include "reportengine/report_print.h"

namespace
{
// The A4 width of 210 mm less two 9 mm margins gives 192 mm, the width of every band and of each
// full-width text.
constexpr double W = TPrintPanelParticipantList::PrintableWidth;
constexpr int clBlackColor = 0x000000;

// The print whose handlers each dataset calls now.
QHash<QString, TPrintPanelParticipantList *> &HookedPrints()
{
  // Keyed by dataset name, so prints over different datasets can be hooked at once, but a second
  // print over the same name replaces the first entry.
  static QHash<QString, TPrintPanelParticipantList *> prints;
  return prints;
}

// A category code with its class code after a blank; the class "-" stands
// for no class and is left out.
QString CategoryClassCode(const QString &category, const QString &classCode)
{
  QString text = category.trimmed();
  const QString cls = classCode.trimmed();
  // Example: category "J " with class " A" gives "J A"; category "J" with class "-" gives "J".
  if (cls != QLatin1String("-"))
    text += QStringLiteral(" ") + cls;
  return text;
}

TCvReportBand *AddBand(TCvReportPage &page, const QString &name, int bandType, double height)
{
  // The page's item list holds the band; the returned pointer is used only to fill it in.
  auto *band = page.GetItems().Append(std::make_unique<TCvReportBand>());
  band->SetName(name);
  band->SetBandType(bandType);
  band->SetWidth(W);
  band->SetHeight(height);
  return band;
}

TCvReportText *AddText(TCvReportBand &band, double left, double top, double width, const QString &text,
                       int alignment)
{
  auto *item = band.GetItems().Append(std::make_unique<TCvReportText>());
  item->SetLeft(left);
  item->SetTop(top);
  item->SetWidth(width);
  // The height follows the text; only left, top and width are fixed here.
  item->SetAutoHeight(true);
  item->SetAlignment(alignment);
  item->SetText(text);
  return item;
}

void OwnFont(TCvReportText &item, int size, int style)
{
  // Detaching from the band's font lets the size and style set below take effect instead of the
  // band's.
  item.SetParentFont(false);
  item.GetFont().SetSize(size);
  item.GetFont().SetStyle(style);
}

void ArialFont(TCvReportText &item, int size)
{
  OwnFont(item, size, 0);
  item.GetFont().SetName(QStringLiteral("Arial"));
  item.GetFont().SetColor(clBlackColor);
}
} // namespace

TPrintPanelParticipantList::TPrintPanelParticipantList(TLayout layout) : FLayout(std::move(layout))
{
}

TPrintPanelParticipantList::~TPrintPanelParticipantList()
{
  // A report prepared later over the dataset must never reach a freed print.
  auto hooked = HookedPrints().find(FLayout.DatasetName);
  // If a later print over the same dataset name has replaced this entry, that print owns the
  // handlers and they must stay.
  if (hooked == HookedPrints().end() || hooked.value() != this)
    return;
  HookedPrints().erase(hooked);
  if (TCvReportApplicationDataset *dataset =
          ReportApplicationProvider().GetDatasets().Find(FLayout.DatasetName))
  {
    dataset->OnMove = nullptr;
    dataset->OnGetValue = nullptr;
  }
}

void TPrintPanelParticipantList::HookDataset()
{
  TCvReportApplicationDatasets &datasets = ReportApplicationProvider().GetDatasets();
  TCvReportApplicationDataset *dataset = datasets.Find(FLayout.DatasetName);
  // A name is registered only once, with the first layout's field list; later prints over that
  // name reuse the registered fields.
  if (!dataset)
    dataset = datasets.Register(FLayout.DatasetName, FLayout.FieldNames);
  HookedPrints()[FLayout.DatasetName] = this;
  // Both lambdas capture this, which is why the destructor clears them.
  dataset->OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
  { MoveRecord(first, hasRecord); };
  dataset->OnGetValue = [this](TCvReportApplicationField &sender, TCvReportField &, QVariant &value)
  { GetFieldValue(sender.Name, value); };
}

void TPrintPanelParticipantList::Print(TFwCustomSQLTransaction &transaction, TCvClientDataset &dataset)
{
  TCvCustomReport report;
  Build(report, transaction, dataset);
  PrintReport(report, FLayout.JobTitle);
}

void TPrintPanelParticipantList::Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction,
                                       TCvClientDataset &dataset)
{
  // Records are read from the source's current position; the first move does not advance it.
  FSource = &dataset;
  HookDataset();
  // The team query is freed once the report is prepared, also when
  // preparing fails: it belongs to the caller's transaction.
  const auto forget = qScopeGuard(
      [this]
      {
        FTeamQuery.reset();
        FSource = nullptr;
      });
  // Without this query TeamName returns an empty string, so layouts that don't show team names
  // need no database access.
  if (FLayout.FieldNames.contains(QStringLiteral("TeamName"), Qt::CaseInsensitive))
    FTeamQuery =
        transaction.CreateQuery(QStringLiteral("SELECT t.TeamName FROM Teams t WHERE TeamID = :TeamID"));
  BuildPage(report);
  // Preparing runs the detail band and calls MoveRecord and GetFieldValue, all while FSource and
  // FTeamQuery are still set.
  report.Prepare(false);
}

void TPrintPanelParticipantList::Print(TFwCustomSQLConnection &connection, TCvClientDataset &dataset)
{
  // Team names only: one read-only transaction, held while the list is
  // printed.
  TFwTransactionScope scope(connection, TFwTransactionScope::ReadOnly);
  Print(*scope, dataset);
  scope.Commit();
}

void TPrintPanelParticipantList::Build(TCvCustomReport &report, TFwCustomSQLConnection &connection,
                                       TCvClientDataset &dataset)
{
  TFwTransactionScope scope(connection, TFwTransactionScope::ReadOnly);
  Build(report, *scope, dataset);
  scope.Commit();
}

void TPrintPanelParticipantList::MoveRecord(bool first, bool &hasRecord)
{
  // After Build's guard has cleared FSource, any later call reports no record.
  if (!FSource)
  {
    hasRecord = false;
    return;
  }
  if (!first && !FSource->Eof())
    FSource->Next();
  hasRecord = FSource->Active() && !FSource->Eof();
}

QString TPrintPanelParticipantList::TeamName(int teamID)
{
  if (!FTeamQuery)
    return {};
  // One prepared query is reused for every line: it is reopened and closed for each TeamName value
  // read.
  FTeamQuery->SetParamAsInteger(QStringLiteral("TeamID"), teamID);
  FTeamQuery->Open();
  QString name;
  // An unknown team ID gives an empty name.
  if (!FTeamQuery->Eof())
    name = FTeamQuery->AsString(QStringLiteral("TeamName"));
  FTeamQuery->Close();
  return name;
}

void TPrintPanelParticipantList::GetFieldValue(const QString &fieldName, QVariant &value)
{
  // With no current record, value is left as the caller passed it.
  if (!FSource || !FSource->Active() || FSource->Eof())
    return;
  const auto column = [this](const char *name)
  { return FSource->FieldByName(QLatin1String(name)).AsString(); };
  const auto is = [&fieldName](const char *name)
  { return fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
  // Report field names map to source columns case-insensitively; a name matching none of these
  // leaves value untouched.
  if (is("ClubText"))
    value = column("ClubFullName").trimmed();
  else if (is("ShooterText"))
    value = column("ParticipantFullName").trimmed();
  else if (is("Startnumber"))
    value = column("RegisterID");
  else if (is("DisciplineCode"))
    value = column("DisciplineCode");
  else if (is("PersonalCategoryClassCode"))
    value = CategoryClassCode(column("PersonalCategoryCode"), column("PersonalClassCode"));
  else if (is("PersonalShots"))
    value = column("PersonalShots");
  else if (is("TeamName"))
    value = TeamName(FSource->FieldByName(QStringLiteral("TeamID")).AsInteger());
  else if (is("TeamNumber"))
    value = column("TeamNumber");
  else if (is("TeamCategoryClassCode"))
    value = CategoryClassCode(column("TeamCategoryCode"), column("TeamClassCode"));
  else if (is("TeamShots"))
    value = column("TeamShots");
  else if (is("Lane"))
    value = column("LaneNumber");
}

void TPrintPanelParticipantList::BuildPage(TCvCustomReport &report)
{
  TCvReportApplicationProvider &provider = ReportApplicationProvider();
  // The report's dataset created below, of the same name, links the band's field items to the
  // provider's registered dataset.
  report.GetProviders().Add(&provider);
  auto dataset = std::make_unique<TCvReportDataset>();
  dataset->SetName(FLayout.DatasetName);
  dataset->ProviderName = provider.GetName();
  provider.PrepareDataset(*dataset);
  report.GetDatasets().Add(std::move(dataset));

  auto *page = report.GetPages().Add(std::make_unique<TCvReportPage>());
  // A4 portrait with 9 mm margins, which leaves exactly PrintableWidth across.
  page->SetPageWidth(210);
  page->SetPageHeight(297);
  page->SetLeftMargin(9);
  page->SetTopMargin(9);
  page->SetRightMargin(9);
  page->SetBottomMargin(9);
  page->SetFlowMode(0);
  page->SetOrientation(0);

  // 1. The competition's title and the moment of printing, below it or at
  // the right of its line.
  TCvReportBand *title = AddBand(*page, QStringLiteral("TitleBand"), TCvReportBand::btPageHeader, 9);
  TCvReportText *titleText = AddText(*title, 0, 0, W, CompetitionManagement().GetCompetition().GetTitle(), 0);
  ArialFont(*titleText, 16);
  // When TimeBelowTitle is set, the time starts at the title font's height, one line down;
  // otherwise it shares the title's top of 0.
  TCvReportText *time = AddText(*title, 0, FLayout.TimeBelowTitle ? titleText->GetFont().GetHeight() : 0, W,
                                FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), Now()), 2);
  ArialFont(*time, 8);
  time->SetLayout(0);

  // 2. The column captions.
  TCvReportBand *captions = AddBand(*page, QStringLiteral("CaptionBand"), TCvReportBand::btPageHeader, 0);
  captions->GetFont().SetSize(10);
  // The band font size is set first so that its height, plus 2, fits the caption line.
  captions->SetHeight(captions->GetFont().GetHeight() + 2);
  // The subclass supplies the captions; each gets its own bold 10-point font.
  for (const TColumn &column : CaptionColumns())
    OwnFont(*AddText(*captions, column.Left, 0, column.Width, column.Text, column.Alignment), 10,
            TCvFontData::fsBold);

  // 3. One line per record.
  TCvReportBand *detail = AddBand(*page, QStringLiteral("ProgramListBand"), TCvReportBand::btDetail, 4);
  // Naming the dataset makes the engine repeat this band for each record MoveRecord yields.
  detail->DatasetName = FLayout.DatasetName;
  detail->GetFont().SetName(QStringLiteral("Arial"));
  detail->GetFont().SetSize(9);
  detail->GetFont().SetColor(clBlackColor);
  for (const TColumn &field : FLayout.Fields)
  {
    auto *item = detail->GetItems().Append(std::make_unique<TCvReportTextData>());
    item->SetLeft(field.Left);
    item->SetTop(0);
    item->SetWidth(field.Width);
    // Every cell takes the band's fixed height of 4.
    item->SetHeight(detail->GetHeight());
    item->SetAlignment(field.Alignment);
    item->GetFieldLink().DatasetName = FLayout.DatasetName;
    // The column's Text is the field name the engine passes back to GetFieldValue, so it has to be
    // one of the names handled there.
    item->GetFieldLink().FieldName = field.Text;
    item->SetTextFormat(QStringLiteral("%s"));
  }

  // 4. The vendor's line at the foot of every page.
  TCvReportBand *footer = AddBand(*page, QStringLiteral("FooterBand"), TCvReportBand::btPageFooter, 5);
  footer->GetFont().SetSize(10);
  // The footer text gets its own regular 8-point font, not the band's size 10.
  OwnFont(*AddText(*footer, 0, 0, W, VendorInfo().VendorText(), 2), 8, 0);
}
