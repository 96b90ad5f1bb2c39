/*
 * Prints the results of one final as a report on a 297 by 210 mm page. Build loads the final and
 * the competition's score form settings, fills a personal or a team result list and points the
 * report application datasets "FinalPersonalResults" and "FinalTeamResults" at this object through
 * callbacks. It then lays out the bands for the final's type and prepares the report; during that
 * step the datasets walk the list through the shared cursor FRowIndex and ask this object for each
 * field. HookedPrint records which print owns the callbacks, so its destructor can detach them
 * before the object goes away.
 */
#include "finals/print_final_results.h"

#include <QPainter>
#include <QPicture>
#include <QRegularExpression>

#include <algorithm>
#include <climits>

#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/vendor_info.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/final_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_total.h"
#include "model/participant_bo.h"
#include "model/score_form_settings.h"
#include "model/target.h"
#include "model/targets.h"
#include "model/vn_cache.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_data_items.h"
#include "reportengine/report_print.h"
#include "scoring/competition_result_list.h"
#include "scoring/draw_target.h"
#include "scoring/result_list_model.h"

namespace
{
// Every band spans this width from its left edge; column positions below are in mm from that edge.
constexpr double W = TPrintFinalResults::PrintableWidth;
constexpr double KPageWidth = 297;
constexpr double KPageHeight = 210;
constexpr double KMargin = 9;
// Black as an integer colour, used for every text this print sets a font on.
constexpr int clBlackColor = 0x000000;

// Built once, so each call returns the same string.
const QString &PersonalName()
{
  static const QString name = QStringLiteral("FinalPersonalResults");
  return name;
}

const QString &TeamName()
{
  static const QString name = QStringLiteral("FinalTeamResults");
  return name;
}

// Every field a personal report item may link to; GetPersonalValue answers these names in any
// case. Each shot S1 to S45 appears exactly once, though not in numeric order, with the stage sums
// between the runs of shots.
const QStringList &PersonalFields()
{
  static const QStringList names = []
  {
    QStringList list = {QStringLiteral("Position"),    QStringLiteral("StartNumber"),
                        QStringLiteral("ShooterText"), QStringLiteral("ClubText"),
                        QStringLiteral("License"),     QStringLiteral("Lane")};
    // Appends S<first> through S<last>, both ends included.
    const auto shots = [&list](int first, int last)
    {
      for (int n = first; n <= last; ++n)
        list << QStringLiteral("S%1").arg(n);
    };
    // Appends the given names unchanged.
    const auto sums = [&list](std::initializer_list<const char *> names)
    {
      for (const char *name : names)
        list << QLatin1String(name);
    };
    shots(1, 20);
    sums({"S1_3", "S4_6", "S7_8", "S9_10", "S11_12", "S13_14", "S15_16", "S17_18", "S19_20", "S1_5", "S6_10",
          "S11_15", "S16_20", "S21_25", "S26_30", "S31_35", "S36_40"});
    shots(41, 45);
    sums({"S1_15", "S1_30", "S1_40", "S1_41", "S1_42", "S1_43", "S1_44", "S1_45", "S1_10", "S21_22",
          "S23_24"});
    shots(21, 24);
    sums({"S25_26", "S27_28", "S29_30", "S31_32"});
    shots(25, 32);
    sums({"S33_34", "S35_36", "S37_38", "S39_40"});
    shots(33, 40);
    sums({"ShootOff", "QualificationTotal", "FinalTotal", "Total"});
    return list;
  }();
  return names;
}

// The team dataset's fields; GetTeamValue maps each S1_n name to its own team sum.
const QStringList &TeamFields()
{
  static const QStringList names = {
      QStringLiteral("Position"),    QStringLiteral("Teamname"), QStringLiteral("Lane"),
      QStringLiteral("Teammembers"), QStringLiteral("S1_10"),    QStringLiteral("S1_20"),
      QStringLiteral("S1_30"),       QStringLiteral("S1_34"),    QStringLiteral("S1_38"),
      QStringLiteral("S1_42"),       QStringLiteral("ShootOff"), QStringLiteral("Total")};
  return names;
}

// The print whose handlers the datasets call now.
TPrintFinalResults *HookedPrint = nullptr;

// Field names arrive in any case, so every comparison ignores case.
bool Is(const QString &name, const char *expected)
{
  return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// The personal elimination formats, which print stage series instead of a qualification and final
// total; the mixed team type is not among them.
bool IsStaged(int finalType)
{
  return finalType == ftElimination || finalType == ftElimination3P || finalType == ftElimination2017;
}

// The text of a shot ("S12") or sum ("S4_6") field of a finalist's final
// record; false for any other name. The pair sums of the elimination
// stages and the "S1_n" sums are running totals up to their last shot, the
// five-shot sums ("S6_10") the sum of those five shots.
bool FinalFieldText(const TFinalItem &final, const QString &fieldName, QString &text)
{
  // Matches "S" and a number, optionally followed by "_" and a second number, in any case;
  // "ShootOff" or "S1_" do not match.
  static const QRegularExpression pattern(QStringLiteral("^S(\\d+)(?:_(\\d+))?$"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = pattern.match(fieldName);
  if (!match.hasMatch())
    return false;
  const int first = match.captured(1).toInt();
  if (match.captured(2).isEmpty())
  {
    // Outside the 45 shots a single-shot name is unknown, e.g. "S0" or "S46", and the caller
    // leaves the value unset.
    if (first < 1 || first > 45)
      return false;
    text = final.GetShot(first);
    return true;
  }
  const int last = match.captured(2).toInt();
  // "S6_10" has a span of four, so it gives GetSum(6, 10); "S4_6" and "S21_22" give GetSum(1, 6)
  // and GetSum(1, 22).
  if (last - first == 4)
    text = final.GetSum(first, last);
  else if (first == 1 && last == 10)
    text = final.GetSum(1, 10).isEmpty() ? final.SecondSum1_10 : final.GetSum(1, 10);
  else
    text = final.GetSum(1, last);
  return true;
}

// Appends a band of the full printable width at the page's left edge and returns the band the
// page's item list now holds.
TCvReportBand *AddBand(TCvReportPage &page, const QString &name, int bandType, double height)
{
  auto *band = page.GetItems().Append(std::make_unique<TCvReportBand>());
  band->SetName(name);
  band->SetBandType(bandType);
  band->SetLeft(0);
  band->SetWidth(W);
  band->SetHeight(height);
  return band;
}

// Texts and data items that keep their parent font take this Arial face, size and colour from the
// band.
void SetBandFont(TCvReportBand &band, int size, bool bold)
{
  band.GetFont().SetName(QStringLiteral("Arial"));
  band.GetFont().SetSize(size);
  band.GetFont().SetColor(clBlackColor);
  band.GetFont().SetStyle(bold ? TCvFontData::fsBold : 0);
}

// A fixed text whose height grows with its content; the caller sets its font if it should differ
// from the band's.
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

// A fixed text in an Arial font of that height in mm, as high as its font.
TCvReportText *AddSizedText(TCvReportBand &band, double left, double top, double width, double fontHeight,
                            const QString &text, int alignment, bool bold)
{
  auto *item = band.GetItems().Append(std::make_unique<TCvReportText>());
  item->SetLeft(left);
  item->SetTop(top);
  item->SetWidth(width);
  item->SetHeight(fontHeight);
  item->SetAlignment(alignment);
  item->SetText(text);
  item->SetParentFont(false);
  item->GetFont().SetName(QStringLiteral("Arial"));
  item->GetFont().SetColor(clBlackColor);
  item->GetFont().SetHeight(fontHeight);
  item->GetFont().SetStyle(bold ? TCvFontData::fsBold : 0);
  return item;
}

// A field of a dataset bound to the item; its name is "txt" plus the field. Non-bold items keep
// the band's font; bold ones copy it and add bold.
TCvReportTextData *AddData(TCvReportBand &band, const QString &dataset, const QString &field, double left,
                           double top, double width, double height, int alignment, bool bold)
{
  auto *item = band.GetItems().Append(std::make_unique<TCvReportTextData>());
  item->SetName(QStringLiteral("txt") + field);
  item->SetLeft(left);
  item->SetTop(top);
  item->SetWidth(width);
  item->SetHeight(height);
  item->SetAlignment(alignment);
  item->GetFieldLink().DatasetName = dataset;
  item->GetFieldLink().FieldName = field;
  item->SetTextFormat(QStringLiteral("%s"));
  if (bold)
  {
    item->SetParentFont(false);
    item->GetFont().Assign(band.GetFont());
    item->GetFont().SetStyle(TCvFontData::fsBold);
  }
  return item;
}

// Ends painting before the picture is used and fixes its bounds to the square the target was drawn
// into (TargetUnits by TargetUnits), matching drawer.Rect, so the target scales to the picture
// item's box.
QPicture Finished(QPicture &picture, QPainter &painter)
{
  painter.end();
  picture.setBoundingRect(QRect(0, 0, TPrintFinalResults::TargetUnits, TPrintFinalResults::TargetUnits));
  return picture;
}

// The shot's value truncated, guarded against the binary fraction of a
// stored tenth.
int ShotWhole(double value)
{
  return static_cast<int>(Trunc(value + 0.0001));
}
} // namespace

// Copies the cached disciplines and targets while the cache is locked, so lookups during a print
// use these copies instead of the shared cache.
TPrintFinalResults::TPrintFinalResults()
    : FPersonalList(std::make_unique<TPersonalList>()), FTeamList(std::make_unique<TTeamList>()),
      FFinal(std::make_unique<TFinalBO>()), FScoreFormSettings(std::make_unique<TScoreFormSettings>()),
      FDisciplines(std::make_unique<TDisciplines>()), FTargets(std::make_unique<TTargets>())
{
  {
    const TVnCacheLocker<TVnCache> lock(VnCache());
    FDisciplines->Assign(VnCache().GetDisciplines());
    FTargets->Assign(VnCache().GetTargets());
  }
  LoadTexts();
}

// The dataset callbacks capture this object; a later print that hooked the datasets owns them, and
// then this one leaves them alone.
TPrintFinalResults::~TPrintFinalResults()
{
  // A report prepared later over the datasets must never reach a freed print.
  if (HookedPrint != this)
    return;
  HookedPrint = nullptr;
  TCvReportApplicationDatasets &datasets = ReportApplicationProvider().GetDatasets();
  for (const QString &name : {PersonalName(), TeamName()})
    if (TCvReportApplicationDataset *dataset = datasets.Find(name))
    {
      dataset->OnMove = nullptr;
      dataset->OnGetValue = nullptr;
    }
}

// Texts in the output language, each with a default used when the lookup has no text.
void TPrintFinalResults::LoadTexts()
{
  TLanguageLazyValueLookup lookup(QStringLiteral("reports.FinalResults"));
  lookup.SetLanguageManager(OutputLanguageManager());
  FTexts.Position = lookup.GetText("Position", "nr.");
  FTexts.Participant = lookup.GetText("Participant", "deelnemer");
  FTexts.Lane = lookup.GetText("Lane", "baan");
  FTexts.Final = lookup.GetText("Final", "finale");
  FTexts.Qualification = lookup.GetText("Qualification", "kwalif.");
  FTexts.Total = lookup.GetText("Total", "totaal");
  FTexts.Signature = lookup.GetText("Signature", "Handtekening");
  FTexts.Startnumber = lookup.GetText("Startnumber", "startnr.");
  FTexts.Teamname = lookup.GetText("Teamname", ">general.Team");
}

// Makes its own print object, so the hooked callbacks and the lists live only for this call.
void TPrintFinalResults::PrintFinal(TFwCustomSQLConnection &connection, int finalID, bool graphical)
{
  // The print only reads: one read-only transaction for the final, its
  // settings and the finalists' shots, held while the page is built.
  TFwTransactionScope scope(connection, TFwTransactionScope::ReadOnly);
  TPrintFinalResults print;
  print.Print(*scope, finalID, graphical);
  // Reached only when the print returned; an exception leaves before the commit.
  scope.Commit();
}

// An unknown final builds nothing and prints nothing.
void TPrintFinalResults::Print(TFwCustomSQLTransaction &transaction, int finalID, bool graphical)
{
  TCvCustomReport report;
  if (Build(report, transaction, finalID, graphical))
    PrintReport(report, QStringLiteral("Final results"));
}

// Finds each dataset, registering it with its field list on first use, then points both datasets
// at this object. The last print to call this owns the callbacks.
void TPrintFinalResults::HookDatasets()
{
  TCvReportApplicationDatasets &datasets = ReportApplicationProvider().GetDatasets();
  TCvReportApplicationDataset *personal = datasets.Find(PersonalName());
  if (!personal)
    personal = datasets.Register(PersonalName(), PersonalFields());
  TCvReportApplicationDataset *team = datasets.Find(TeamName());
  if (!team)
    team = datasets.Register(TeamName(), TeamFields());
  HookedPrint = this;
  personal->OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
  { MovePersonal(first, hasRecord); };
  personal->OnGetValue = [this](TCvReportApplicationField &sender, TCvReportField &, QVariant &value)
  { GetPersonalValue(sender.Name, value); };
  team->OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
  { MoveTeam(first, hasRecord); };
  team->OnGetValue = [this](TCvReportApplicationField &sender, TCvReportField &, QVariant &value)
  { GetTeamValue(sender.Name, value); };
}

// The qualified call always runs TFinalWrapper's own GetFinalType, never an override of it.
int TPrintFinalResults::FinalType() const
{
  return FFinal->TFinalWrapper::GetFinalType();
}

// Hooks, clears the lists and resets the cursor before loading, so a repeated Build never shows
// rows of a previous final. Returns false with empty lists when the final is unknown.
bool TPrintFinalResults::Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int finalID,
                               bool graphical)
{
  HookDatasets();
  FPersonalList->Clear();
  FTeamList->Clear();
  FRowIndex = 0;

  // A new final object each time, so no field of a previously loaded final survives a failed load.
  FFinal = std::make_unique<TFinalBO>();
  FFinal->SetFinalID(finalID);
  if (!transaction.Load(*FFinal))
    return false;
  // The settings of the current competition; the graphical cells take the zoom limit and print
  // colours from them.
  FScoreFormSettings->SetCompetitionID(CompetitionManagement().GetCompetitionID());
  transaction.Load(*FScoreFormSettings);

  {
    // The builder only lives while it fills the list for the final's type: the team list for mixed
    // team finals, otherwise the personal list.
    TCompetitionResultList builder(transaction, CompetitionManagement().GetCompetition());
    builder.LoadCompetitionSettings();
    if (FinalType() == ftEliminationMixedTeam)
      builder.CalculateTeamFinalList(*FTeamList, finalID);
    else
      builder.CalculateFinalResultList(*FPersonalList, finalID);
  }

  // The datasets must be in the report before the page's bands link to them by name.
  AddDatasets(report);
  TCvReportPage *page = AddPage(report);
  if (FinalType() == ftEliminationMixedTeam)
    BuildTeamPage(*page);
  else if (graphical)
    BuildGraphicalPage(*page, transaction);
  else
    BuildPersonalPage(*page);
  // Preparing runs the dataset callbacks, so the lists and this object must still be alive at this
  // point.
  report.Prepare(false);
  return true;
}

// The first move starts at row 0, each later one advances a row; with three rows the moves give 0,
// 1, 2 with a record and 3 without. The cursor is shared with the team dataset, and each page has
// one detail band, so only one dataset walks it.
void TPrintFinalResults::MovePersonal(bool first, bool &hasRecord)
{
  FRowIndex = first ? 0 : FRowIndex + 1;
  hasRecord = FRowIndex >= 0 && FRowIndex < FPersonalList->GetCount();
}

void TPrintFinalResults::MoveTeam(bool first, bool &hasRecord)
{
  FRowIndex = first ? 0 : FRowIndex + 1;
  hasRecord = FRowIndex >= 0 && FRowIndex < FTeamList->GetCount();
}

// Leaves value untouched when the cursor is outside the list or the field is unknown.
void TPrintFinalResults::GetPersonalValue(const QString &fieldName, QVariant &value) const
{
  if (FRowIndex < 0 || FRowIndex >= FPersonalList->GetCount())
    return;
  const TPersonalItem &row = *FPersonalList->GetItem(FRowIndex);
  const TFinalItem &final = row.Final;
  QString text;
  if (Is(fieldName, "Position"))
  {
    // Rows tied on total and shoot-off show their rank once.
    if (FRowIndex > 0)
    {
      const TFinalItem &before = FPersonalList->GetItem(FRowIndex - 1)->Final;
      // Only the previous row is compared, so in a run of ties only the first row shows the rank:
      // 620.1 and 620.1 with equal shoot-offs leave the second one empty.
      if (before.Total == final.Total && before.ShootOff == final.ShootOff)
        return;
    }
    value = row.Rank;
  }
  else if (Is(fieldName, "StartNumber"))
    value = row.RegisterCode;
  else if (Is(fieldName, "ShooterText"))
    value = row.Name;
  else if (Is(fieldName, "ClubText"))
    value = row.ClubName;
  else if (Is(fieldName, "License"))
    value = row.License;
  else if (Is(fieldName, "Lane"))
    value = final.FinalNumberText;
  else if (Is(fieldName, "ShootOff"))
    value = final.ShootOff;
  else if (Is(fieldName, "QualificationTotal"))
    value = IsStaged(FinalType()) ? QString() : row.Total;
  else if (Is(fieldName, "FinalTotal"))
    value = IsStaged(FinalType()) ? QString() : final.FinalTotal;
  else if (Is(fieldName, "Total"))
    value = final.Total;
  else if (FinalFieldText(final, fieldName, text))
    value = text;
}

// Leaves value untouched outside the list or for an unknown field. A tie with the previous row
// blanks the position, as for finalists.
void TPrintFinalResults::GetTeamValue(const QString &fieldName, QVariant &value) const
{
  if (FRowIndex < 0 || FRowIndex >= FTeamList->GetCount())
    return;
  const TTeamItem &row = *FTeamList->GetItem(FRowIndex);
  const TFinalItem &final = row.Final;
  if (Is(fieldName, "Position"))
  {
    if (FRowIndex > 0)
    {
      const TFinalItem &before = FTeamList->GetItem(FRowIndex - 1)->Final;
      if (before.Total == final.Total && before.ShootOff == final.ShootOff)
        return;
    }
    value = row.Rank;
  }
  else if (Is(fieldName, "Teamname"))
    value = row.TeamName;
  else if (Is(fieldName, "Teammembers"))
    value = row.GetParticipantNames();
  else if (Is(fieldName, "Lane"))
    value = final.FinalNumberText;
  // The team's sums after 5, 10, 15, 17, 19 and 21 shots of each member.
  else if (Is(fieldName, "S1_10"))
    value = final.SecondSum1_10;
  else if (Is(fieldName, "S1_20"))
    value = final.TeamSum10;
  else if (Is(fieldName, "S1_30"))
    value = final.GetSum(1, 30);
  else if (Is(fieldName, "S1_34"))
    value = final.TeamSum17;
  else if (Is(fieldName, "S1_38"))
    value = final.TeamSum19;
  else if (Is(fieldName, "S1_42"))
    value = final.GetSum(1, 42);
  else if (Is(fieldName, "ShootOff"))
    value = final.ShootOff;
  else if (Is(fieldName, "Total"))
    value = final.Total;
}

// Adds the application provider and one report dataset for each name, both even though a page
// links to only one of them.
void TPrintFinalResults::AddDatasets(TCvCustomReport &report)
{
  TCvReportApplicationProvider &provider = ReportApplicationProvider();
  report.GetProviders().Add(&provider);
  for (const QString &name : {PersonalName(), TeamName()})
  {
    auto dataset = std::make_unique<TCvReportDataset>();
    dataset->SetName(name);
    dataset->ProviderName = provider.GetName();
    provider.PrepareDataset(*dataset);
    report.GetDatasets().Add(std::move(dataset));
  }
}

// A 297 by 210 mm page with 9 mm margins all round.
TCvReportPage *TPrintFinalResults::AddPage(TCvCustomReport &report)
{
  auto *page = report.GetPages().Add(std::make_unique<TCvReportPage>());
  page->SetPageWidth(KPageWidth);
  page->SetPageHeight(KPageHeight);
  page->SetLeftMargin(KMargin);
  page->SetTopMargin(KMargin);
  page->SetRightMargin(KMargin);
  page->SetBottomMargin(KMargin);
  page->SetFlowMode(0);
  page->SetOrientation(1);
  return page;
}

// The competition title and the time of printing share the top line in different fonts; the
// final's description sits 8 mm below.
void TPrintFinalResults::AddTitleBand(TCvReportPage &page)
{
  TCvReportBand *title = AddBand(page, QStringLiteral("TitleBand"), TCvReportBand::btPageHeader, 18);
  ArialFont(*AddText(*title, 0, 0, W, CompetitionManagement().GetCompetition().GetTitle(), 1), 16);
  TCvReportText *time =
      AddText(*title, 0, 0, W, FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), Now()), 2);
  ArialFont(*time, 8);
  time->SetLayout(0);
  ArialFont(*AddText(*title, 0, 8, W, FFinal->GetDescription(), 1), 16);
}

// A 9 mm page footer with the vendor text in its lower half.
void TPrintFinalResults::AddFooterBand(TCvReportPage &page)
{
  TCvReportBand *footer = AddBand(page, QStringLiteral("FooterBand"), TCvReportBand::btPageFooter, 9);
  footer->GetFont().SetSize(10);
  TCvReportText *vendor = AddText(*footer, 0, 4.5, W, VendorInfo().VendorText(), 2);
  ArialFont(*vendor, 8);
}

// A table row per finalist: position, start number, name with the club below it, lane, the shots
// in the layout of the final's type and the total, which every type prints.
void TPrintFinalResults::BuildPersonalPage(TCvReportPage &page)
{
  const int type = FinalType();
  // Kept within the 45 shots the dataset has fields for.
  const int shots = std::clamp(FFinal->GetShots(), 0, 45);
  const bool staged = IsStaged(type);
  AddTitleBand(page);

  TCvReportBand *header = AddBand(page, QStringLiteral("ColumnHeaderBand"), TCvReportBand::btPageHeader, 10);
  SetBandFont(*header, 10, true);
  AddText(*header, 0, 0, 10, FTexts.Position, 2);
  AddText(*header, 12, 0, 12, FTexts.Startnumber, 0);
  AddText(*header, 26, 0, 48, FTexts.Participant, 0);
  AddText(*header, 76, 0, 12, FTexts.Lane, 1);
  if (!staged)
  {
    // Numbers the ten shot columns; the tenth starts at 189 and ends at 200, where the shoot-off
    // column begins.
    for (int n = 1; n <= std::min(10, shots); ++n)
      AddText(*header, 90 + 11 * (n - 1), 0, 11, QString::number(n), 1);
    AddText(*header, 220, 0, 15, FTexts.Final, 2);
    AddText(*header, 237, 0, 15, FTexts.Qualification, 2);
  }
  AddText(*header, 254, 0, 15, FTexts.Total, 2);

  // More than thirty shots of a plain final need a fourth row of ten: the
  // band grows by a row for each.
  const int shotRows = std::max(1, (shots + 9) / 10);
  // Row height: staged types split an 18 mm band into four rows of 4 mm, plain finals use 14/3 mm
  // rows.
  const double p = staged ? (18.0 - 2) / 4 : 14.0 / 3;
  // Plain finals keep 14 mm up to three rows; four rows give 18.67 mm and five (45 shots) give
  // 23.33 mm.
  const double height = staged ? 18.0 : std::max(14.0, shotRows * p);
  TCvReportBand *detail =
      AddBand(page, QStringLiteral("LigaParticipantBand"), TCvReportBand::btDetail, height);
  detail->DatasetName = PersonalName();
  SetBandFont(*detail, 10, false);
  const auto data =
      [&](const QString &field, double left, double top, double width, double h, int alignment, bool bold)
  { return AddData(*detail, PersonalName(), field, left, top, width, h, alignment, bold); };
  const auto s = [](int n) { return QStringLiteral("S%1").arg(n); };
  const auto sum = [](int a, int b) { return QStringLiteral("S%1_%2").arg(a).arg(b); };
  data(QStringLiteral("Position"), 0, 0, 8, height, 2, true);
  data(QStringLiteral("StartNumber"), 12, 0, 12, height, 2, false);
  data(QStringLiteral("ShooterText"), 26, 0, 48, height, 0, false);
  // The club sits 5.5 mm down, under the shooter's name.
  data(QStringLiteral("ClubText"), 26, 5.5, 48, height / 3, 0, false);
  data(QStringLiteral("Lane"), 76, 0, 12, height, 1, false);

  if (type == ftElimination)
  {
    // Three-shot series for the first six shots, then pairs up to the last
    // pair of the final (its last pair included).
    const int g = std::clamp((shots - 6) / 2 + 2, 1, 19);
    // The columns share 160 mm; one extra share is divided off, so 11 columns get 160 / 12 = 13.3
    // mm each.
    const double r = 160.0 / (g + 1);
    for (int i = 1; i <= g; ++i)
    {
      const double left = 90 + r * (i - 1);
      if (i <= 2)
      {
        // Columns 1 and 2 start at shots 1 and 4.
        const int a = 3 * i - 2;
        data(sum(a, a + 2), left, 0, r - 2, p, 2, true);
        data(s(a), left, p, r - 2, p, 2, false);
        data(s(a + 1), left, 2 * p, r - 2, p, 2, false);
        data(s(a + 2), left, 3 * p, r - 2, p, 2, false);
      }
      else
      {
        // Column 3 starts at shot 7, column 11 at shot 23.
        const int a = 2 * i + 1;
        data(sum(a, a + 1), left, 0, r - 2, p, 2, true);
        data(s(a), left, p, r - 2, p, 2, false);
        data(s(a + 1), left, 2 * p, r - 2, p, 2, false);
      }
    }
  }
  else if (type == ftElimination2017)
  {
    // One column for the first ten shots, then a column per pair: 24 shots give (24 - 10) / 2 + 1
    // = 8 columns, ending with S23_24; at most 16, ending with S39_40.
    const int g = std::clamp((shots - 10) / 2 + 1, 1, 16);
    const double r = 160.0 / (g + 1);
    for (int i = 1; i <= g; ++i)
    {
      const double left = 90 + r * (i - 1);
      if (i == 1)
      {
        data(QStringLiteral("S1_10"), left, 0, r - 1, p, 2, true);
        data(QStringLiteral("S1_5"), left, p, r - 1, p, 2, false);
        data(QStringLiteral("S6_10"), left, 2 * p, r - 1, p, 2, false);
      }
      else
      {
        // Column 2 starts at shot 11, column 8 at shot 23.
        const int a = 2 * i + 7;
        data(sum(a, a + 1), left, 0, r - 1, p, 2, true);
        data(s(a), left, p, r - 1, p, 2, false);
        data(s(a + 1), left, 2 * p, r - 1, p, 2, false);
      }
    }
  }
  else if (type == ftElimination3P)
  {
    const char *top[] = {"S1_15", "S1_30", "S1_40", "S1_41", "S1_42", "S1_43", "S1_44", "S1_45"};
    const char *second[] = {"S1_5", "S16_20", "S31_35", "S41", "S42", "S43", "S44", "S45"};
    const char *third[] = {"S6_10", "S21_25", "S36_40"};
    const char *fourth[] = {"S11_15", "S26_30"};
    for (int i = 0; i < 8; ++i)
    {
      const double left = 90 + 18 * i;
      data(QLatin1String(top[i]), left, 0, 16, p, 2, true);
      data(QLatin1String(second[i]), left, p, 16, p, 2, false);
      if (i < 3)
        data(QLatin1String(third[i]), left, 2 * p, 16, p, 2, false);
      if (i < 2)
        data(QLatin1String(fourth[i]), left, 3 * p, 16, p, 2, false);
    }
  }
  else
  {
    // Rows of ten shots under each other, so a long final never runs into
    // the total columns.
    for (int n = 1; n <= shots; ++n)
    {
      // Shot 23 lands in row 2, column 3, at 90 + 22 = 112 mm.
      const int row = (n - 1) / 10;
      data(s(n), 90 + 11 * ((n - 1) % 10), row * p, 9, p, 2, false);
    }
    // These columns sit under the header's final and qualification texts; the shoot-off column has
    // no header text.
    data(QStringLiteral("ShootOff"), 200, 0, 18, height, 2, false);
    data(QStringLiteral("FinalTotal"), 220, 0, 15, height, 2, false);
    data(QStringLiteral("QualificationTotal"), 237, 0, 15, height, 2, false);
  }
  data(QStringLiteral("Total"), 254, 0, 15, height, 2, true);

  AddFooterBand(page);
}

// One row per team: position, team name with the members below it, lane, the six team sums side by
// side and the total.
void TPrintFinalResults::BuildTeamPage(TCvReportPage &page)
{
  AddTitleBand(page);
  TCvReportBand *header = AddBand(page, QStringLiteral("TeamHeaderBand"), TCvReportBand::btPageHeader, 10);
  SetBandFont(*header, 10, true);
  AddText(*header, 0, 0, 10, FTexts.Position, 2);
  AddText(*header, 14, 0, 60, FTexts.Teamname, 0);
  AddText(*header, 76, 0, 12, FTexts.Lane, 1);
  // The header labels the sums by these numbers, and each data item uses S1_<number> under its
  // label, 22 mm apart.
  const int stages[] = {10, 20, 30, 34, 38, 42};
  for (int k = 0; k < 6; ++k)
    AddText(*header, 90 + 22 * k, 0, 22, QString::number(stages[k]), 1);
  AddText(*header, 254, 0, 15, FTexts.Total, 2);

  const double height = 18;
  // The sums and the name take the first of three 16/3 mm rows; the members start below.
  const double row = (18.0 - 2) / 3;
  TCvReportBand *detail =
      AddBand(page, QStringLiteral("FinalTeamResultLineBand"), TCvReportBand::btDetail, height);
  detail->DatasetName = TeamName();
  SetBandFont(*detail, 10, false);
  const auto data =
      [&](const QString &field, double left, double top, double width, double h, int alignment, bool bold)
  { return AddData(*detail, TeamName(), field, left, top, width, h, alignment, bold); };
  data(QStringLiteral("Position"), 0, 0, 8, height, 2, true);
  data(QStringLiteral("Teamname"), 14, 0, 60, height, 0, false);
  data(QStringLiteral("Lane"), 76, 0, 12, height, 1, false);
  for (int k = 0; k < 6; ++k)
    data(QStringLiteral("S1_%1").arg(stages[k]), 90 + 22 * k, 0, 15, row, 2, true);
  data(QStringLiteral("Total"), 254, 0, 15, height, 2, true);
  data(QStringLiteral("Teammembers"), 14, row, 74, height, 0, false);
  AddFooterBand(page);
}

// A grid of target cells, one per finalist, in a 160 mm band; the cells use the personal list.
void TPrintFinalResults::BuildGraphicalPage(TCvReportPage &page, TFwCustomSQLTransaction &transaction)
{
  AddTitleBand(page);
  const double bandHeight = KPageHeight - 50;
  TCvReportBand *grid = AddBand(page, QStringLiteral("FinalGraphicBand"), TCvReportBand::btGroup, bandHeight);
  grid->SetTop(0);

  const int count = FPersonalList->GetCount();
  if (count > 0)
  {
    // Fewer than six finalists fit on one row, more take two. Rounding half up gives an odd count
    // the larger half: 7 finalists make 4 columns and rows of 4 and 3, so every finalist lands
    // inside the two rows.
    const int rows = count < 6 ? 1 : 2;
    const int cols = std::max(1, static_cast<int>(Trunc(static_cast<double>(count) / rows + 0.501)));
    const double cw = W / cols;
    const double ch = bandHeight / rows;
    // The side of a square cell: the column width when the cell is at least that high, otherwise
    // 80% of its height, never above 45 mm.
    double s = ch >= cw ? cw : 0.8 * ch;
    s = std::min(s, 45.0);
    // Shot values per line: five, or ten once any finalist has a non-zero 41st shot.
    int k = 5;
    for (int i = 0; i < count; ++i)
    {
      // Whichever decimal separator the text was formatted with.
      QString text = FPersonalList->GetItem(i)->Final.GetShot(41).trimmed();
      text.replace(QLatin1Char(','), QLatin1Char('.'));
      double shot41 = 0;
      if (TryStrToFloat(text, shot41) && shot41 != 0)
        k = 10;
    }
    for (int i = 0; i < count; ++i)
    {
      const int c = i % cols;
      const int r = i / cols;
      AddFinalistCell(transaction, *grid, i, c * cw, r * ch, s, k);
    }
  }
  AddFooterBand(page);
}

// A cell at x0, y: rank and name, the target with the positioned shots, the shot values in lines
// of k, then the qualification, final and overall totals. If the finalist's shots cannot be loaded
// the cell stays empty.
void TPrintFinalResults::AddFinalistCell(TFwCustomSQLTransaction &transaction, TCvReportBand &band, int index,
                                         double x0, double y, double s, int k)
{
  const TPersonalItem &row = *FPersonalList->GetItem(index);
  TFinalTotal total;
  total.SetFinalID(row.Final.FinalID);
  total.SetFinalNumber(row.Final.FinalNumber);
  if (!transaction.Load(total))
    return;

  // Widths in a line of k values: s = 45 and k = 5 give sw = 9, lh = 9 / 2.2 = 4.09, vw = 6.3 for
  // the whole and dw = 2.7 for the tenth.
  const double sw = s / k;
  const double lh = sw / (8.5 / k + 0.5);
  const double vw = 0.7 * sw;
  const double dw = sw - vw;

  // Rank and name in a font s/12 high; the next line starts 1.2 font heights lower.
  AddSizedText(band, x0, y, s / 10, s / 12, row.Rank, 0, false);
  AddSizedText(band, x0 + s / 10, y, s - s / 10, s / 12, row.Name, 0, false);
  y += 1.2 * s / 12;

  // Participant, competition discipline and discipline in turn; if any step is missing no target
  // is drawn, but the shot values still print.
  TDiscipline *discipline = nullptr;
  TParticipantBO participant;
  participant.SetParticipantID(total.GetParticipantID());
  if (transaction.Load(participant))
  {
    TCompetitionDisciplineBO competitionDiscipline;
    competitionDiscipline.SetCompetitionID(participant.GetCompetitionID());
    competitionDiscipline.SetCompetitionDisciplineID(participant.GetCompetitionDisciplineID());
    if (transaction.Load(competitionDiscipline))
      discipline = FDisciplines->FindByDisciplineID(competitionDiscipline.GetDisciplineID());
  }
  const TTarget *cached = discipline ? FTargets->FindByTargetID(discipline->GetTargetID()) : nullptr;
  if (cached)
  {
    // The print's colours go to a copy: the print object's target list is
    // shared by every finalist of the page.
    TTarget target;
    target.Assign(*cached);
    int zoom = INT_MAX;
    bool positioned = false;
    // The zoom ring is two below the lowest whole value of the shots that have a value and a
    // position: 9.8 and 10.2 give 9 - 2 = 7.
    for (int i = 0; i < total.GetShotCount(); ++i)
    {
      const TFinalShotBO *shot = total.GetShot(i);
      if (shot->IsDeleted() || shot->IsShotNull() || shot->IsPositionNull())
        continue;
      zoom = std::min(zoom, ShotWhole(shot->GetShot()) - 2);
      positioned = true;
    }
    // With no such shot the maximum zoom is used, and it also caps every other result.
    if (!positioned)
      zoom = FScoreFormSettings->GetMaxZoom();
    zoom = std::min(zoom, FScoreFormSettings->GetMaxZoom());

    target.SetBackgroundColor(0xFFFFFF);
    // Unless high-quality graphics are on, the target's black is replaced by the low print colour.
    if (!FScoreFormSettings->GetPrintHighGraphic())
      target.SetBlackColor(FScoreFormSettings->GetPrintLowColor());
    if (target.GetFontName().trimmed().isEmpty())
      target.SetFontName(QStringLiteral("Arial"));

    QPicture picture;
    QPainter painter(&picture);
    TDrawTarget drawer(&target, &painter);
    drawer.ShotStyle = 0;
    // In millimetres whatever unit the discipline keeps its calibre in.
    drawer.ShotDiameter = discipline->GetCaliberInMM();
    drawer.Rect = TDrawRect{0, 0, TargetUnits, TargetUnits};
    drawer.ZoomRing = zoom;
    drawer.DrawTarget();
    drawer.ClearAveragePosition();
    // Every shot with a position is drawn and averaged, with or without a value.
    for (int i = 0; i < total.GetShotCount(); ++i)
    {
      const TFinalShotBO *shot = total.GetShot(i);
      if (shot->IsDeleted() || shot->IsPositionNull())
        continue;
      drawer.DrawShot(false, shot->GetXOffset(), shot->GetYOffset());
      drawer.AddAveragePosition(shot->GetXOffset(), shot->GetYOffset());
    }
    drawer.DrawAveragePosition();
    auto *item = band.GetItems().Append(std::make_unique<TCvReportPicture>());
    item->SetName(QStringLiteral("imgTarget%1").arg(index + 1));
    item->SetLeft(x0);
    item->SetTop(y);
    // Slightly smaller than the cell side, so neighbouring targets never touch.
    item->SetWidth(s - 0.5);
    item->SetHeight(s - 0.5);
    item->SetClipped(true);
    item->SetDrawMode(0);
    item->GetPicture().SetGraphic(Finished(picture, painter));
    y += s;
  }
  y += 2;

  double x = x0;
  int onLine = 0;
  // Only deleted shots are skipped, so unfired shots still advance the line.
  for (int i = 0; i < total.GetShotCount(); ++i)
  {
    const TFinalShotBO *shot = total.GetShot(i);
    if (shot->IsDeleted())
      continue;
    // A shot not fired yet keeps its place on the line without a value.
    QString wholeText;
    QString tenthText;
    if (!shot->IsShotNull())
    {
      const double value = shot->GetShot();
      const int whole = ShotWhole(value);
      wholeText = QString::number(whole);
      // 10.4 gives whole 10 and tenth round(0.4 * 10) = 4.
      tenthText = QString::number(static_cast<int>(Round((value - whole) * 10)));
    }
    AddSizedText(band, x, y, vw, 0.9 * lh, wholeText, 2, true);
    // The tenth is set beside the whole, a little in from its slot, in a font half as high as its
    // box.
    TCvReportText *small = AddSizedText(band, x + vw + dw / 8, y, dw, 33 * lh / 40 / 2, tenthText, 0, false);
    small->SetHeight(33 * lh / 40);
    small->SetLayout(2);
    x += sw;
    // Every k values the line wraps back to x0, one line lower.
    if (++onLine % k == 0)
    {
      x = x0;
      y += lh;
    }
  }
  y += lh;
  // row.Total is the qualification total, as in the QualificationTotal column; the final's total
  // is right-aligned at the end of the line.
  AddSizedText(band, x0, y, s / 3, lh, row.Total, 0, false);
  AddSizedText(band, x0 + s / 3, y, s / 3, lh, row.Final.FinalTotal, 0, false);
  AddSizedText(band, x0 + 2 * s / 3, y, s / 3, lh, row.Final.Total, 2, false);
}
