#include "entry/print_participant_list.h"

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/vendor_info.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_data_items.h"
#include "reportengine/report_print.h"

namespace
{
constexpr double W = TPrintParticipantList::PrintableWidth;
constexpr int clBlackColor = 0x000000;

const QString &DatasetName()
{
  static const QString name = QStringLiteral("ParticipantList");
  return name;
}

const QStringList &FieldNames()
{
  static const QStringList names = {
      QStringLiteral("Startnumber"),    QStringLiteral("ShooterText"),
      QStringLiteral("ClubText"),       QStringLiteral("Lane"),
      QStringLiteral("DisciplineCode"), QStringLiteral("PersonalCategoryClassCode"),
      QStringLiteral("TeamName"),       QStringLiteral("PersonalShots"),
      QStringLiteral("TeamNumber"),     QStringLiteral("TeamCategoryClassCode"),
      QStringLiteral("TeamShots"),
  };
  return names;
}

// The print whose handlers the dataset calls now.
TPrintParticipantList *HookedPrint = nullptr;

// A category code with its class code after a blank; the class "-" stands
// for no class and is left out.
QString CategoryClassCode(const QString &category, const QString &classCode)
{
  QString text = category.trimmed();
  const QString cls = classCode.trimmed();
  if (cls != QLatin1String("-"))
    text += QStringLiteral(" ") + cls;
  return text;
}

TCvReportBand *AddBand(TCvReportPage &page, const QString &name, int bandType, double height)
{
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
  item->SetAutoHeight(true);
  item->SetAlignment(alignment);
  item->SetText(text);
  return item;
}

void OwnFont(TCvReportText &item, int size, int style)
{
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

TPrintParticipantList::TPrintParticipantList()
{
  LoadTexts();
}

TPrintParticipantList::~TPrintParticipantList()
{
  // A report prepared later over the dataset must never reach a freed print.
  if (HookedPrint != this)
    return;
  HookedPrint = nullptr;
  if (TCvReportApplicationDataset *dataset = ReportApplicationProvider().GetDatasets().Find(DatasetName()))
  {
    dataset->OnMove = nullptr;
    dataset->OnGetValue = nullptr;
  }
}

void TPrintParticipantList::LoadTexts()
{
  TLanguageLazyValueLookup lookup(QStringLiteral("reports.ParticipantList"));
  lookup.SetLanguageManager(OutputLanguageManager());
  const auto text = [&lookup](const char *key, const QString &defaultText)
  { return lookup.GetText(QString::fromLatin1(key), defaultText); };
  FTexts.StartNumber = text("StartNumber", QStringLiteral(">general.StartnumberAbbreviation"));
  FTexts.Name = text("Name", QStringLiteral(">general.Name"));
  FTexts.Association = text("Association", QStringLiteral(">general.Association"));
  FTexts.Lane = text("Lane", QStringLiteral(">general.Lane"));
  FTexts.Discipline = text("Discipline", QStringLiteral(">general.Discipline"));
  FTexts.Individual = text("Individual", QStringLiteral(">general.Individual"));
  FTexts.Team = text("Team", QStringLiteral(">general.Team"));
}

void TPrintParticipantList::HookDataset()
{
  TCvReportApplicationDatasets &datasets = ReportApplicationProvider().GetDatasets();
  TCvReportApplicationDataset *dataset = datasets.Find(DatasetName());
  if (!dataset)
    dataset = datasets.Register(DatasetName(), FieldNames());
  HookedPrint = this;
  dataset->OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
  { MoveRecord(first, hasRecord); };
  dataset->OnGetValue = [this](TCvReportApplicationField &sender, TCvReportField &, QVariant &value)
  { GetFieldValue(sender.Name, value); };
}

void TPrintParticipantList::Print(TCvClientDataset &dataset)
{
  TCvCustomReport report;
  Build(report, dataset);
  PrintReport(report, QStringLiteral("Participant list"));
}

void TPrintParticipantList::Build(TCvCustomReport &report, TCvClientDataset &dataset)
{
  FSource = &dataset;
  HookDataset();
  FCompetitionID = CompetitionManagement().GetCompetitionID();
  // Team names only: one read-only transaction, freed with the team query
  // once the report is prepared, also when preparing fails.
  const std::unique_ptr<TFwCustomSQLTransaction> transaction =
      VnDatabase().GetConnection().CreateTransaction();
  transaction->SetReadOnly(true);
  FTransaction = transaction.get();
  try
  {
    BuildPage(report);
    report.Prepare(false);
  }
  catch (...)
  {
    FTeamQuery.reset();
    FTransaction = nullptr;
    FSource = nullptr;
    throw;
  }
  FTeamQuery.reset();
  FTransaction = nullptr;
  FSource = nullptr;
}

void TPrintParticipantList::MoveRecord(bool first, bool &hasRecord)
{
  if (!FSource)
  {
    hasRecord = false;
    return;
  }
  if (!first && !FSource->Eof())
    FSource->Next();
  hasRecord = FSource->Active() && !FSource->Eof();
}

QString TPrintParticipantList::TeamName(int teamID)
{
  if (!FTransaction)
    return {};
  if (!FTeamQuery)
    FTeamQuery =
        FTransaction->CreateQuery(QStringLiteral("SELECT t.TeamName FROM Teams t WHERE TeamID = :TeamID"));
  FTeamQuery->SetParamAsInteger(QStringLiteral("TeamID"), teamID);
  FTeamQuery->Open();
  QString name;
  if (!FTeamQuery->Eof())
    name = FTeamQuery->AsString(QStringLiteral("TeamName"));
  FTeamQuery->Close();
  return name;
}

void TPrintParticipantList::GetFieldValue(const QString &fieldName, QVariant &value)
{
  if (!FSource || !FSource->Active() || FSource->Eof())
    return;
  const auto column = [this](const char *name) { return FSource->FieldByName(QLatin1String(name)).AsString(); };
  const auto is = [&fieldName](const char *name) { return fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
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

void TPrintParticipantList::BuildPage(TCvCustomReport &report)
{
  TCvReportApplicationProvider &provider = ReportApplicationProvider();
  report.GetProviders().Add(&provider);
  auto dataset = std::make_unique<TCvReportDataset>();
  dataset->SetName(DatasetName());
  dataset->ProviderName = provider.GetName();
  provider.PrepareDataset(*dataset);
  report.GetDatasets().Add(std::move(dataset));

  auto *page = report.GetPages().Add(std::make_unique<TCvReportPage>());
  page->SetPageWidth(210);
  page->SetPageHeight(297);
  page->SetLeftMargin(9);
  page->SetTopMargin(9);
  page->SetRightMargin(9);
  page->SetBottomMargin(9);
  page->SetFlowMode(0);
  page->SetOrientation(0);

  // 1. The competition's title and, at the right, the moment of printing.
  TCvReportBand *title = AddBand(*page, QStringLiteral("TitleBand"), TCvReportBand::btPageHeader, 9);
  TCvReportText *titleText = AddText(*title, 0, 0, W, CompetitionManagement().GetCompetition().GetTitle(), 0);
  ArialFont(*titleText, 16);
  TCvReportText *time =
      AddText(*title, 0, 0, W, FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), Now()), 2);
  ArialFont(*time, 8);
  time->SetLayout(0);

  // 2. The column captions.
  TCvReportBand *captions = AddBand(*page, QStringLiteral("CaptionBand"), TCvReportBand::btPageHeader, 0);
  captions->GetFont().SetSize(10);
  captions->SetHeight(captions->GetFont().GetHeight() + 2);
  const struct
  {
    const QString &Text;
    double Left;
    double Width;
    int Alignment;
  } columns[] = {
      {FTexts.StartNumber, 0, 18, 0},  {FTexts.Name, 20, 24, 0},        {FTexts.Association, 46, 44, 0},
      {FTexts.Lane, 92, 18, 2},        {FTexts.Discipline, 112, 18, 0}, {FTexts.Individual, 132, 20, 0},
      {FTexts.Team, 154, 38, 0},
  };
  for (const auto &column : columns)
    OwnFont(*AddText(*captions, column.Left, 0, column.Width, column.Text, column.Alignment), 10,
            TCvFontData::fsBold);

  // 3. One line per record.
  TCvReportBand *detail = AddBand(*page, QStringLiteral("ProgramListBand"), TCvReportBand::btDetail, 4);
  detail->DatasetName = DatasetName();
  detail->GetFont().SetName(QStringLiteral("Arial"));
  detail->GetFont().SetSize(9);
  detail->GetFont().SetColor(clBlackColor);
  const struct
  {
    const char *Field;
    double Left;
    double Width;
    int Alignment;
  } fields[] = {
      {"Startnumber", 0, 8, 2},     {"ShooterText", 10, 34, 0},
      {"ClubText", 46, 44, 0},      {"Lane", 92, 18, 2},
      {"DisciplineCode", 112, 18, 0}, {"PersonalCategoryClassCode", 132, 20, 0},
      {"TeamName", 154, 38, 0},
  };
  for (const auto &field : fields)
  {
    auto *item = detail->GetItems().Append(std::make_unique<TCvReportTextData>());
    item->SetLeft(field.Left);
    item->SetTop(0);
    item->SetWidth(field.Width);
    item->SetHeight(detail->GetHeight());
    item->SetAlignment(field.Alignment);
    item->GetFieldLink().DatasetName = DatasetName();
    item->GetFieldLink().FieldName = QString::fromLatin1(field.Field);
    item->SetTextFormat(QStringLiteral("%s"));
  }

  // 4. The vendor's line at the foot of every page.
  TCvReportBand *footer = AddBand(*page, QStringLiteral("FooterBand"), TCvReportBand::btPageFooter, 5);
  footer->GetFont().SetSize(10);
  OwnFont(*AddText(*footer, 0, 0, W, VendorInfo().VendorText(), 2), 8, 0);
}
