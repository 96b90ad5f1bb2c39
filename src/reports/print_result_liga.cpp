/*
 * Builds and prints a landscape sheet for a league match between two teams. The sheet holds a
 * title with both team names, one line per pairing position showing each team's participant side
 * by side, then each team's points, total and average, signature lines and a vendor footer. Build
 * calculates the results once into FResults through TCompetitionResultList inside the given
 * transaction; report preparation then reads only FResults. Two named application datasets feed
 * the report: a single-record results dataset and a participants dataset stepped by FRowIndex.
 * HookDatasets points both datasets' handlers at this object, and one file-level pointer records
 * the hooked print so the destructor unhooks only its own. The caption texts are looked up once in
 * the constructor.
 */
#include "reports/print_result_liga.h"

#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/vendor_info.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_data_items.h"
#include "reportengine/report_print.h"
#include "reportengine/report_value_format.h"
#include "scoring/competition_result_list.h"
#include "scoring/liga_results.h"

namespace
{
// Half of W is the width each team's columns get; team 2 starts at W / 2.
constexpr double W = TPrintResultLiga::PrintableWidth;
constexpr int clBlackColor = 0x000000;

const QString &ResultsName()
{
  static const QString name = QStringLiteral("LigaResults");
  return name;
}

const QString &ParticipantsName()
{
  static const QString name = QStringLiteral("LigaResultsParticipants");
  return name;
}

const QStringList &ResultsFields()
{
  // Eight names in team order, such as Team1Name, Team1Points, Team1Total, Team1Average, then the
  // same for Team2.
  static const QStringList names = [] {
    QStringList list;
    for (const char *team : {"Team1", "Team2"})
      for (const char *field : {"Name", "Points", "Total", "Average"})
        list << QString::fromLatin1(team) + QString::fromLatin1(field);
    return list;
  }();
  return names;
}

const QStringList &ParticipantFieldSuffixes()
{
  // Twelve suffixes; ParticipantsFields below joins them into 24 names such as
  // Team1ParticipantSerie3.
  static const QStringList suffixes = {
      QStringLiteral("Position"), QStringLiteral("Name"),   QStringLiteral("License"),
      QStringLiteral("Serie1"),   QStringLiteral("Serie2"), QStringLiteral("Serie3"),
      QStringLiteral("Serie4"),   QStringLiteral("Serie5"), QStringLiteral("Serie6"),
      QStringLiteral("Total"),    QStringLiteral("ShootOff"), QStringLiteral("Points"),
  };
  return suffixes;
}

const QStringList &ParticipantsFields()
{
  static const QStringList names = [] {
    QStringList list;
    for (const char *team : {"Team1", "Team2"})
      for (const QString &suffix : ParticipantFieldSuffixes())
        list << QString::fromLatin1(team) + QStringLiteral("Participant") + suffix;
    return list;
  }();
  return names;
}

// The print whose handlers the datasets call now.
TPrintResultLiga *HookedPrint = nullptr;

// A caption in front of the value of a text pattern: a "%" of the caption
// (a translator's text) is printed as it stands, never read as a directive.
QString CaptionFormat(const QString &caption)
{
  QString escaped = caption;
  // Example: "Points" gives "Points : %s"; a caption "50%" gives "50%% : %s", printed as "50% : "
  // followed by the value.
  escaped.replace(QStringLiteral("%"), QStringLiteral("%%"));
  return escaped + QStringLiteral(" : %s");
}

// The team a field name of the datasets is about, by its prefix, and the
// rest of the name; nullptr for any other name.
const TLigaTeam *TeamOf(const TLigaResults &results, const QString &fieldName, QString &rest)
{
  // The match is case-insensitive, and mid(5) drops the five characters of the prefix, e.g.
  // "Team2Points" gives rest "Points".
  if (fieldName.startsWith(QLatin1String("Team1"), Qt::CaseInsensitive))
  {
    rest = fieldName.mid(5);
    return &results.Team1;
  }
  if (fieldName.startsWith(QLatin1String("Team2"), Qt::CaseInsensitive))
  {
    rest = fieldName.mid(5);
    return &results.Team2;
  }
  return nullptr;
}

bool Is(const QString &name, const char *expected)
{
  return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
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

void SetBandFont(TCvReportBand &band, int size)
{
  band.GetFont().SetName(QStringLiteral("Arial"));
  band.GetFont().SetSize(size);
  band.GetFont().SetColor(clBlackColor);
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

void ArialFont(TCvReportText &item, int size)
{
  item.SetParentFont(false);
  item.GetFont().SetName(QStringLiteral("Arial"));
  item.GetFont().SetSize(size);
  item.GetFont().SetColor(clBlackColor);
}

TCvReportTextData *AddData(TCvReportBand &band, const QString &dataset, const QString &field, double left,
                           double top, double width, int alignment)
{
  auto *item = band.GetItems().Append(std::make_unique<TCvReportTextData>());
  item->SetLeft(left);
  item->SetTop(top);
  item->SetWidth(width);
  // Data items take the band's height when added, so the band's height has to be set first, as
  // AddBand does.
  item->SetHeight(band.GetHeight());
  item->SetAlignment(alignment);
  item->GetFieldLink().DatasetName = dataset;
  item->GetFieldLink().FieldName = field;
  item->SetTextFormat(QStringLiteral("%s"));
  return item;
}

// The band's font in bold as the item's own.
void BoldBandFont(TCvReportTextData &item, TCvReportBand &band)
{
  item.SetParentFont(false);
  // Copying the band's font first keeps its name, size and colour; only the style changes to bold.
  item.GetFont().Assign(band.GetFont());
  item.GetFont().SetStyle(TCvFontData::fsBold);
}
} // namespace

TPrintResultLiga::TPrintResultLiga() : FResults(std::make_unique<TLigaResults>())
{
  // The texts are read once, so they stay fixed for the sheet's life.
  LoadTexts();
}

TPrintResultLiga::~TPrintResultLiga()
{
  // A report prepared later over the datasets must never reach a freed print.
  if (HookedPrint != this)
    return;
  HookedPrint = nullptr;
  TCvReportApplicationDatasets &datasets = ReportApplicationProvider().GetDatasets();
  for (const QString &name : {ResultsName(), ParticipantsName()})
    if (TCvReportApplicationDataset *dataset = datasets.Find(name))
    {
      dataset->OnMove = nullptr;
      dataset->OnGetValue = nullptr;
    }
}

void TPrintResultLiga::LoadTexts()
{
  TLanguageLazyValueLookup lookup(QStringLiteral("reports.ResultLiga"));
  lookup.SetLanguageManager(OutputLanguageManager());
  // Each text is looked up by its key in the reports.ResultLiga group, with the second argument
  // passed alongside to the lookup.
  FTexts.Signature = lookup.GetText("Signature", QStringLiteral(">general.Signature"));
  FTexts.Points = lookup.GetText("Points", QStringLiteral(">general.Points"));
  FTexts.Total = lookup.GetText("Total", QStringLiteral(">general.Total"));
  FTexts.Average = lookup.GetText("Average", QStringLiteral(">general.Average"));
}

void TPrintResultLiga::PrintLigaResults(TFwCustomSQLConnection &connection)
{
  // The sheet lives only for this call; its destructor unhooks the datasets once printing is done.
  TPrintResultLiga sheet;
  sheet.Print(connection);
}

void TPrintResultLiga::Print(TFwCustomSQLConnection &connection)
{
  TCvCustomReport report;
  {
    // The transaction is committed before output: Build has already copied all results into
    // FResults, so printing needs no database access.
    TFwTransactionScope scope(connection, TFwTransactionScope::ReadOnly);
    Build(report, *scope);
    scope.Commit();
  }
  PrintReport(report, QStringLiteral("Liga results"));
}

void TPrintResultLiga::HookDatasets()
{
  TCvReportApplicationDatasets &datasets = ReportApplicationProvider().GetDatasets();
  TCvReportApplicationDataset *results = datasets.Find(ResultsName());
  // Each name is registered once with its fixed field list; later prints reuse it.
  if (!results)
    results = datasets.Register(ResultsName(), ResultsFields());
  TCvReportApplicationDataset *participants = datasets.Find(ParticipantsName());
  if (!participants)
    participants = datasets.Register(ParticipantsName(), ParticipantsFields());
  // A single pointer: a second hooked print replaces this one, and the first one's destructor then
  // leaves the handlers alone.
  HookedPrint = this;
  results->OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
  { MoveResults(first, hasRecord); };
  results->OnGetValue = [this](TCvReportApplicationField &sender, TCvReportField &, QVariant &value)
  { GetResultsValue(sender.Name, value); };
  participants->OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
  { MoveParticipants(first, hasRecord); };
  participants->OnGetValue = [this](TCvReportApplicationField &sender, TCvReportField &, QVariant &value)
  { GetParticipantValue(sender.Name, value); };
}

void TPrintResultLiga::Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction)
{
  HookDatasets();
  {
    // The builder is scoped so it is destroyed before the page is built; everything it calculated
    // is in FResults.
    TCompetitionResultList builder(transaction, CompetitionManagement().GetCompetition());
    builder.LoadCompetitionSettings();
    builder.CalculateLigaResults(*FResults);
  }
  // The participant rows start over at 0 for each Build.
  FRowIndex = 0;
  BuildPage(report);
  report.Prepare(false);
}

void TPrintResultLiga::MoveResults(bool first, bool &hasRecord)
{
  // The results dataset has exactly one record: the first move yields it and any later move ends
  // it.
  hasRecord = first;
}

void TPrintResultLiga::GetResultsValue(const QString &fieldName, QVariant &value) const
{
  QString rest;
  const TLigaTeam *team = TeamOf(*FResults, fieldName, rest);
  if (!team)
    return;
  // Total is formatted through FormatFloat with the report's format settings; Points is made a
  // string, and Name and Average are passed as they are.
  if (Is(rest, "Name"))
    value = team->Description;
  else if (Is(rest, "Points"))
    value = QString::number(team->Points);
  else if (Is(rest, "Total"))
    value = FormatFloat(QStringLiteral("###0"), team->Score, ReportFormatSettings());
  else if (Is(rest, "Average"))
    value = team->Average;
}

void TPrintResultLiga::MoveParticipants(bool first, bool &hasRecord)
{
  // Example: team 1 with 5 participants and team 2 with 4 gives rows 0 to 3; at index 4 the band
  // ends, so rows beyond the shorter team are not printed.
  FRowIndex = first ? 0 : FRowIndex + 1;
  hasRecord = FRowIndex < FResults->Team1.Participants.GetCount() &&
              FRowIndex < FResults->Team2.Participants.GetCount();
}

void TPrintResultLiga::GetParticipantValue(const QString &fieldName, QVariant &value) const
{
  QString rest;
  const TLigaTeam *team = TeamOf(*FResults, fieldName, rest);
  // Only names of the form TeamNParticipant... with a row that team has produce a value; anything
  // else leaves value untouched.
  if (!team || !rest.startsWith(QLatin1String("Participant"), Qt::CaseInsensitive) || FRowIndex < 0 ||
      FRowIndex >= team->Participants.GetCount())
    return;
  // 11 is the length of "Participant", leaving the suffix, e.g. "Serie3".
  rest = rest.mid(11);
  const TLigaResultsParticipant &row = *team->Participants.GetItem(FRowIndex);
  // Suffixes are compared case-insensitively; Serie1 to Serie6 are found by the loop, and an
  // unknown suffix leaves value untouched.
  if (Is(rest, "Position"))
    value = QString::number(row.Position);
  else if (Is(rest, "Name"))
    value = row.Name;
  else if (Is(rest, "License"))
    value = row.License;
  else if (Is(rest, "Total"))
    value = row.Total;
  else if (Is(rest, "ShootOff"))
    value = row.ShootOff;
  else if (Is(rest, "Points"))
    value = row.Points;
  else
    for (int n = 1; n <= 6; ++n)
      if (rest.compare(QStringLiteral("Serie%1").arg(n), Qt::CaseInsensitive) == 0)
        value = row.GetSerie(n);
}

void TPrintResultLiga::BuildPage(TCvCustomReport &report)
{
  TCvReportApplicationProvider &provider = ReportApplicationProvider();
  report.GetProviders().Add(&provider);
  // Each application dataset gets a report dataset of the same name, so field links by that name
  // reach the provider.
  for (const QString &name : {ResultsName(), ParticipantsName()})
  {
    auto dataset = std::make_unique<TCvReportDataset>();
    dataset->SetName(name);
    dataset->ProviderName = provider.GetName();
    provider.PrepareDataset(*dataset);
    report.GetDatasets().Add(std::move(dataset));
  }

  auto *page = report.GetPages().Add(std::make_unique<TCvReportPage>());
  // A4 landscape, 297 by 210, with 9 mm margins on each side.
  page->SetPageWidth(297);
  page->SetPageHeight(210);
  page->SetLeftMargin(9);
  page->SetTopMargin(9);
  page->SetRightMargin(9);
  page->SetBottomMargin(9);
  page->SetFlowMode(0);
  page->SetOrientation(1);

  // 1. The competition, the moment of printing and the two teams.
  TCvReportBand *title = AddBand(*page, QStringLiteral("TitleBand"), TCvReportBand::btPageHeader, 16);
  ArialFont(*AddText(*title, 0, 0, W, CompetitionManagement().GetCompetition().GetTitle(), 1), 16);
  // The time shares the title's top of 0.
  TCvReportText *time =
      AddText(*title, 0, 0, W, FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), Now()), 2);
  ArialFont(*time, 8);
  time->SetLayout(0);
  // The two team names sit 8 mm down, each in its own half.
  ArialFont(*AddText(*title, 0, 8, W / 2, FResults->Team1.Description, 1), 16);
  ArialFont(*AddText(*title, W / 2, 8, W / 2, FResults->Team2.Description, 1), 16);

  // 2. One line per pairing position, team 1 left and team 2 right.
  TCvReportBand *pairs =
      AddBand(*page, QStringLiteral("LigaParticipantBand"), TCvReportBand::btDetail, 5.5);
  pairs->DatasetName = ParticipantsName();
  SetBandFont(*pairs, 9);
  for (int team = 1; team <= 2; ++team)
  {
    // Team 1's columns start at 0 and team 2's at W / 2, with identical offsets within each half.
    const double x = team == 1 ? 0 : W / 2;
    const QString prefix = QStringLiteral("Team%1Participant").arg(team);
    const auto data = [&](const char *suffix, double left, double width)
    { return AddData(*pairs, ParticipantsName(), prefix + QString::fromLatin1(suffix), left, 0, width, 2); };
    // Within a half: Position at 0, Name at 6 (42 wide), License at 50, series every 7 mm from 70
    // to 105 (5 wide each), Total at 112, ShootOff at 121 and Points at 129, ending at 133.
    data("Position", x, 4);
    AddData(*pairs, ParticipantsName(), prefix + QStringLiteral("Name"), x + 6, 0, 42, 0);
    data("License", x + 50, 18);
    for (int k = 1; k <= 6; ++k)
      AddData(*pairs, ParticipantsName(), prefix + QStringLiteral("Serie%1").arg(k), x + 70 + 7 * (k - 1), 0,
              5, 2);
    BoldBandFont(*data("Total", x + 112, 8), *pairs);
    data("ShootOff", x + 121, 7);
    BoldBandFont(*data("Points", x + 129, 4), *pairs);
  }

  // 3. Each team's points, total and average.
  TCvReportBand *totals = AddBand(*page, QStringLiteral("TeamTotalBand"), TCvReportBand::btGroup, 30);
  totals->DatasetName = ResultsName();
  SetBandFont(*totals, 9);
  for (int team = 1; team <= 2; ++team)
  {
    const double x = team == 1 ? 0 : W / 2;
    const QString prefix = QStringLiteral("Team%1").arg(team);
    // Team 1 gets left = W / 2 − 42.5 and team 2 gets W − 42.5; with a width of 35, each block
    // ends 7.5 mm before its half's right edge.
    const double left = W / 2 + x - 42.5;
    TCvReportTextData *points = AddData(*totals, ResultsName(), prefix + QStringLiteral("Points"), left, 4, 35, 2);
    // The caption comes before the value, e.g. "Points : " followed by the team's points.
    points->SetTextFormat(CaptionFormat(FTexts.Points));
    points->SetParentFont(false);
    points->GetFont().Assign(totals->GetFont());
    points->GetFont().SetSize(14);
    points->GetFont().SetStyle(TCvFontData::fsBold);
    AddData(*totals, ResultsName(), prefix + QStringLiteral("Total"), left, 14, 35, 2)
        ->SetTextFormat(CaptionFormat(FTexts.Total));
    AddData(*totals, ResultsName(), prefix + QStringLiteral("Average"), left, 19, 35, 2)
        ->SetTextFormat(CaptionFormat(FTexts.Average));
  }

  // 4. The signature lines.
  TCvReportBand *signature = AddBand(*page, QStringLiteral("SignatureBand"), TCvReportBand::btGroup, 30);
  SetBandFont(*signature, 9);
  // Each signature caption starts 20 mm into its team's half.
  AddText(*signature, 20, 15, W / 2 - 2, FTexts.Signature + QStringLiteral(" :"), 0);
  AddText(*signature, W / 2 + 20, 15, W / 2 - 2, FTexts.Signature + QStringLiteral(" :"), 0);

  // 5. The vendor's line.
  TCvReportBand *footer = AddBand(*page, QStringLiteral("FooterBand"), TCvReportBand::btPageFooter, 9);
  footer->GetFont().SetSize(10);
  // The vendor text starts 4.5 mm down in the 9 mm footer, with its own 8-point font.
  TCvReportText *vendor = AddText(*footer, 0, 4.5, W, VendorInfo().VendorText(), 2);
  vendor->SetParentFont(false);
  vendor->GetFont().SetSize(8);
}
