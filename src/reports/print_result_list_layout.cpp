// The layout of the printed result list: one A4 portrait page, the nested
// band tree with every item placed in millimetres, and the styling of prize
// winners and finalists on the band copies while the report is prepared.

#include "framework/number_format.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_data_items.h"
#include "reports/print_result_list_open_match.h"

namespace
{

// The usable width of the portrait page. The 210 mm sheet less the 8 mm left and right margins set
// in BuildResultListReport gives 194, so every band and every full-width item fills exactly the
// space between the margins.
constexpr double BandWidth = 194;
// Alignment values handed to SetAlignment of the text items.
constexpr int alLeft = 0;
constexpr int alCenter = 1;
constexpr int alRight = 2;
const QString Arial = QStringLiteral("Arial");
const QString Tahoma = QStringLiteral("Tahoma");

// Built once, on the first call. Each name becomes one dataset of the report and has to match the
// DatasetName that a band below uses, or that band finds no data.
const QStringList &ReportDatasetNames()
{
  static const QStringList names = {
      QStringLiteral("ResultListDisciplineType"),     QStringLiteral("ResultListClass"),
      QStringLiteral("ResultListItemPersonal"),       QStringLiteral("ResultListItemMultiDiscipline"),
      QStringLiteral("ResultListItemPersonalFinal"),  QStringLiteral("ResultListClassFooter"),
      QStringLiteral("ResultListItemTeam"),           QStringLiteral("ResultListItemTeamFinal"),
      QStringLiteral("ResultListItemTeamParticpant"), QStringLiteral("ResultListItemUnlimitedSerie"),
      QStringLiteral("ResultListItemInterval"),       QStringLiteral("ResultListItemChampionship"),
      QStringLiteral("ResultListItemDivisor")};
  return names;
}

// Returns an owned band that is not yet attached anywhere. Every band gets the full BandWidth and
// a font in colour 0, which its items use unless they set their own.
std::unique_ptr<TCvReportBand> MakeBand(const QString &name, int type, double height, const QString &dataset,
                                        const QString &fontName, int fontSize)
{
  auto band = std::make_unique<TCvReportBand>();
  band->SetName(name);
  band->SetBandType(type);
  band->SetWidth(BandWidth);
  band->SetHeight(height);
  band->DatasetName = dataset;
  band->GetFont().SetName(fontName);
  band->GetFont().SetSize(fontSize);
  band->GetFont().SetColor(0);
  return band;
}

// Attaches the new band under parent, which takes ownership. The returned raw pointer stays usable
// for adding items while the parent lives. Without a dataset argument the band gets an empty
// dataset name.
TCvReportBand *AddChild(TCvReportBand *parent, const QString &name, int type, double height,
                        const QString &dataset = QString(), const QString &fontName = Arial, int fontSize = 9)
{
  std::unique_ptr<TCvReportBand> band = MakeBand(name, type, height, dataset, fontName, fontSize);
  TCvReportBand *result = band.get();
  parent->AddChildBand(std::move(band));
  return result;
}

// A data item over the band's dataset; its height reaches the band's foot.
TCvReportTextData *Data(TCvReportBand *band, const QString &field, double left, double width, int alignment,
                        double top = 0)
{
  // The field link copies the band's dataset name, so the band's dataset has to be set before
  // items are added. The height makes the item end at the band's foot: on the 6 mm team band with
  // top 2 the item is 4 mm high.
  auto *item = band->GetItems().Append(std::make_unique<TCvReportTextData>());
  item->GetFieldLink().DatasetName = band->DatasetName;
  item->GetFieldLink().FieldName = field;
  item->SetTextFormat(QStringLiteral("%s"));
  item->SetLeft(left);
  item->SetTop(top);
  item->SetWidth(width);
  item->SetHeight(band->GetHeight() - top);
  item->SetAlignment(alignment);
  return item;
}

// A caption: a text item without field.
TCvReportTextData *Caption(TCvReportBand *band, const QString &text, double left, double width, double height,
                           int alignment)
{
  // The item has no field link, so the text prints as given. Its top is left at the item's
  // default.
  auto *item = band->GetItems().Append(std::make_unique<TCvReportTextData>());
  item->SetText(text);
  item->SetLeft(left);
  item->SetWidth(width);
  item->SetHeight(height);
  item->SetAlignment(alignment);
  return item;
}

// The item's own font (the engine's Arial) at the size; layout 1 centres
// the smaller figures on the row.
void OwnFont(TCvReportText *item, int size, bool centred)
{
  item->GetFont().SetSize(size);
  if (centred)
    item->SetLayout(1);
}

// The frame and the column rules that every title band starts with.
void TitleFrame(TCvReportBand *band, std::initializer_list<double> rules)
{
  // Each shape runs from the band's top to 1 mm above its foot, so it is 4 mm high on the 5 mm
  // title bands. All shapes use pen colour 0 and a 0.15 mm pen.
  const auto shape = [band](int kind, double left, double width)
  {
    auto *item = band->GetItems().Append(std::make_unique<TCvReportShape>());
    item->SetShape(kind);
    item->SetPenColor(0);
    item->SetPenWidth(0.15);
    item->SetLeft(left);
    item->SetTop(0);
    item->SetWidth(width);
    item->SetHeight(band->GetHeight() - 1);
  };
  // A kind-4 shape across the whole band width forms the frame. Then a kind-3 shape 2 mm wide is
  // placed at each rule position.
  shape(4, 0, band->GetWidth());
  for (const double left : rules)
    shape(3, left, 2);
}

TCvReportBand *TitleBand(TCvReportBand *parent, const QString &name, std::initializer_list<double> rules)
{
  // Title bands are 5 mm group bands printed before all rows of their parent list band, so each
  // list starts with its captions.
  TCvReportBand *band = AddChild(parent, name, TCvReportBand::btGroup, 5);
  band->SetChildPosition(TCvReportBand::cpBeforeAll);
  TitleFrame(band, rules);
  return band;
}

// A personal row counts as a staged final only when it has a final and its final type is 3, 4 or
// 5. StyleResultListItem uses this to choose the emphasis of the final rows.
bool IsStagedPersonal(const TPersonalItem &row)
{
  return row.Final.Present &&
         (row.Final.FinalType == 3 || row.Final.FinalType == 4 || row.Final.FinalType == 5);
}

bool IsShootOffItem(TCvCustomReportItem &item)
{
  // Items that are not data items, such as captions and shapes, never count. The field name is
  // compared ignoring case.
  auto *data = dynamic_cast<TCvReportTextData *>(&item);
  return data && data->GetFieldLink().FieldName.compare(QStringLiteral("ShootOff"), Qt::CaseInsensitive) == 0;
}

// The style of every text item of the band copy: shootOffStyle for the
// shoot-off field (0 leaves it), style for the others.
void StyleTextItems(TCvReportBand &band, int style, int shootOffStyle)
{
  // Shapes and other non-text items are skipped. A style of 0 leaves an item's font as it was:
  // StyleTextItems(band, 1, 0) sets style 1 on every text item except the shoot-off field.
  for (int i = 0; i < band.GetItems().Count(); ++i)
  {
    auto *text = dynamic_cast<TCvReportText *>(band.GetItems().Items(i));
    if (!text)
      continue;
    const int own = IsShootOffItem(*text) ? shootOffStyle : style;
    if (own != 0)
      text->GetFont().SetStyle(own);
  }
}

} // namespace

void TPrintResultListOpenMatch::BuildResultListReport(TCvCustomReport &report)
{
  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  // The kind is kept in FCompetitionKind. Kind 2 adds the start-number column to personal lists
  // and narrows the club column.
  FCompetitionKind = competition.GetCompetitionType();
  // d selects the tenths layout. The series columns become wider with a smaller font, and the name
  // and club columns shift left.
  const bool d = HasTenths;
  const bool k2 = FCompetitionKind == 2;

  // A4 portrait with 8 mm side margins, which leaves exactly BandWidth.
  auto page = std::make_unique<TCvReportPage>();
  page->SetPageWidth(210);
  page->SetPageHeight(297);
  page->SetLeftMargin(8);
  page->SetTopMargin(9);
  page->SetRightMargin(8);
  page->SetBottomMargin(8);
  page->SetFlowMode(0);
  page->SetOrientation(0);

  // 1. The datasets.
  TCvReportApplicationProvider &provider = ReportApplicationProvider();
  // The provider is registered with the report before its datasets are prepared. Every dataset
  // names it as its provider.
  report.GetProviders().Add(&provider);
  for (const QString &name : ReportDatasetNames())
  {
    auto dataset = std::make_unique<TCvReportDataset>();
    dataset->SetName(name);
    dataset->ProviderName = provider.GetName();
    provider.PrepareDataset(*dataset);
    report.GetDatasets().Add(std::move(dataset));
  }

  // 2. The page header: the competition's title and the moment of printing.
  {
    // Both header texts sit in the same full-width box at the top. Only their alignments keep the
    // centred title and the right-aligned timestamp apart.
    auto *header = page->GetItems().Append(std::make_unique<TCvReportBand>());
    header->SetBandType(TCvReportBand::btPageHeader);
    header->SetWidth(BandWidth);
    header->SetHeight(10);
    header->SetLeft(0);
    header->SetTop(0);
    const auto headerText = [header](const QString &text, int size, int alignment)
    {
      auto *item = header->GetItems().Append(std::make_unique<TCvReportText>());
      item->SetLeft(0);
      item->SetTop(0);
      item->SetWidth(BandWidth);
      item->SetAutoHeight(true);
      item->GetFont().SetName(Arial);
      item->GetFont().SetSize(size);
      item->GetFont().SetColor(0);
      item->SetAlignment(alignment);
      item->SetText(text);
    };
    headerText(competition.GetTitle(), 16, alCenter);
    // The timestamp is taken once, when the layout is built, so every page shows the same moment.
    headerText(FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), Now()), 8, alRight);
  }

  // 3. Discipline type -> class list -> the list bands.
  auto disciplineTypeOwned = MakeBand(QStringLiteral("DisciplineTypeBand"), TCvReportBand::btDetail, 15,
                                      QStringLiteral("ResultListDisciplineType"), Tahoma, 14);
  // The page owns the discipline-type band. The class band and all list bands hang below it, so
  // the class lists repeat for each discipline type.
  TCvReportBand *disciplineType = page->GetItems().Append(std::move(disciplineTypeOwned));
  // Starting a page at each class also starts one at each discipline type.
  disciplineType->SetNewPage(NewPageByDisciplineType || NewPageByClass);
  disciplineType->SetNewPageMode(1);
  disciplineType->SetChildCondition(TCvReportBand::ccAllPrintable);
  Data(disciplineType, QStringLiteral("DisciplineType"), 0, 150, alLeft, 6);

  TCvReportBand *classBand = AddChild(disciplineType, QStringLiteral("ClassBand"), TCvReportBand::btDetail,
                                      15, QStringLiteral("ResultListClass"), Tahoma, 14);
  classBand->SetNewPage(NewPageByClass);
  classBand->SetNewPageMode(1);
  classBand->SetChildCondition(TCvReportBand::ccAnyPrintable);
  classBand->SetMinSpaceBelow(12);
  Data(classBand, QStringLiteral("DisciplineCategoryClass"), 0, 150, alLeft, 5.5);

  // The series columns of the personal and team bands: 9 mm columns with
  // smaller figures when any list scores in tenths.
  const auto seriesColumns = [d](TCvReportBand *band, double top)
  {
    // Both variants end at 146.9 mm, just before the inner-tens column at 147.5. With tenths, S6
    // starts at 93 + 9 × 5 = 138 and is 8.9 wide. Without, S6 starts at 102 + 7.5 × 5 = 139.5 and
    // is 7.4 wide.
    for (int i = 1; i <= 6; ++i)
    {
      const QString field = QStringLiteral("S%1").arg(i);
      if (d)
        OwnFont(Data(band, field, 93 + 9 * (i - 1), 8.9, alRight, top), 8, true);
      else
        Data(band, field, 102 + 7.5 * (i - 1), 7.4, alRight, top);
    }
  };

  // Personal lists.
  TCvReportBand *personal = AddChild(classBand, QStringLiteral("PersonalBand"), TCvReportBand::btDetail, 4,
                                     QStringLiteral("ResultListItemPersonal"));
  Data(personal, QStringLiteral("Position"), 0, 5, alRight);
  Data(personal, QStringLiteral("ShooterText"), 7, 40, alLeft);
  // In kind-2 competitions the start-number column takes space from the club column. With tenths
  // the club runs 56–92 instead of 49–92; without tenths it runs 58–101 instead of 49–101.
  if (k2)
  {
    Data(personal, QStringLiteral("RegisterID"), d ? 45 : 47, 9, alRight);
    Data(personal, QStringLiteral("ClubText"), d ? 56 : 58, d ? 36 : 43, alLeft);
  }
  else
    Data(personal, QStringLiteral("ClubText"), 49, d ? 43 : 52, alLeft);
  seriesColumns(personal, 0);
  // Under tenths the inner-tens column switches to the 8-point font but, unlike the series, does
  // not get the centring layout.
  TCvReportTextData *innerTens = Data(personal, QStringLiteral("IT"), 147.5, 7.5, alRight);
  if (d)
    OwnFont(innerTens, 8, false);
  Data(personal, QStringLiteral("Total"), 156.5, 10, alRight);
  OwnFont(Data(personal, QStringLiteral("Remarks"), 179.5, 14.5, alLeft), 8, true);

  // The rules fall in the gaps before the columns they separate. For example, 47 is the end of the
  // name column and lies before the club at 49, and 91 or 100 lies just before the first series
  // column at 93 or 102.
  TCvReportBand *personalTitle =
      TitleBand(personal, QStringLiteral("PersonalBandTitle"),
                {5, k2 ? (d ? 54.0 : 56.0) : 47.0, d ? 91.0 : 100.0, 154.5, 177.5});
  Caption(personalTitle, RankCaption, 0, 5, 5, alRight);
  Caption(personalTitle, u' ' + NameCaption, 7, 40, 5, alLeft);
  if (k2)
  {
    Caption(personalTitle, StartnumberCaption, d ? 42 : 44, 12, 4, alRight);
    Caption(personalTitle, u' ' + AssociationCaption, d ? 56 : 58, d ? 36 : 43, 4, alLeft);
  }
  else
    Caption(personalTitle, u' ' + AssociationCaption, 49, d ? 43 : 52, 4, alLeft);
  // SeriesHeading is the only caption kept in a member. It spans the 50 mm of the six series
  // columns.
  SeriesHeading = Caption(personalTitle, u' ' + SeriesCaption, d ? 93 : 102, 50, 4, alLeft);
  // The name lets StyleResultListItem find this caption on each copy and show it only for
  // disciplines with SpecialTieBreak.
  Caption(personalTitle, InnerTensCaption, 147.5, 7.5, 4, alRight)->SetName(QStringLiteral("TitleInnerTen"));
  Caption(personalTitle, TotalCaption, 156.5, 10, 4, alRight);
  Caption(personalTitle, RemarksCaption, 179.5, 14.5, 4, alLeft);

  // A child of the personal band, filled from its own dataset with up to ten final shots. S10
  // starts at 58 + 9 × 9 = 139 and ends at 147, left of the final total at 156.5.
  TCvReportBand *personalFinal =
      AddChild(personal, QStringLiteral("PersonalFinalBand"), TCvReportBand::btDetail, 4,
               QStringLiteral("ResultListItemPersonalFinal"));
  for (int i = 1; i <= 10; ++i)
    OwnFont(Data(personalFinal, QStringLiteral("S%1").arg(i), 58 + 9 * (i - 1), 8, alRight), 8, true);
  Data(personalFinal, QStringLiteral("FinalTotal"), 156.5, 10, alRight);
  Data(personalFinal, QStringLiteral("Total"), 168, 10, alRight);
  // IsShootOffItem matches this field by name, which gives it its own style on staged final rows.
  Data(personalFinal, QStringLiteral("ShootOff"), 180, 12, alLeft);

  TCvReportBand *multi =
      AddChild(personal, QStringLiteral("PersonalMultiDisciplineBand"), TCvReportBand::btDetail, 4,
               QStringLiteral("ResultListItemMultiDiscipline"));
  seriesColumns(multi, 0);
  Data(multi, QStringLiteral("Total"), 156.5, 10, alRight);

  // No items: the gap after a finalist's final rows.
  AddChild(personal, QStringLiteral("PersonalFinalSpacerBand"), TCvReportBand::btGroup, 2,
           QStringLiteral("ResultListItemPersonalFinal"));

  // Team lists.
  TCvReportBand *team = AddChild(classBand, QStringLiteral("TeamBand"), TCvReportBand::btDetail, 6,
                                 QStringLiteral("ResultListItemTeam"));
  team->SetMinSpaceBelow(12);
  // Team fields print 2 mm below the band top, which leaves a 2 mm gap above each team inside the
  // 6 mm band.
  Data(team, QStringLiteral("Position"), 0, 6, alRight, 2);
  Data(team, QStringLiteral("TeamText"), 8, 87, alLeft, 2);
  seriesColumns(team, 2);
  Data(team, QStringLiteral("IT"), 147.5, 7.5, alRight, 2);
  Data(team, QStringLiteral("Total"), 156.5, 10, alRight, 2);
  OwnFont(Data(team, QStringLiteral("Remarks"), 179.5, 14.5, alLeft, 2), 8, true);

  // Only three rules are drawn, because team titles have no club column and no remarks heading.
  TCvReportBand *teamTitle = TitleBand(team, QStringLiteral("TeamBandTitle"), {6, d ? 91.0 : 100.0, 154.5});
  Caption(teamTitle, RankCaption, 0, 6, 5, alRight);
  Caption(teamTitle, u' ' + NameCaption, 8, 40, 5, alLeft);
  Caption(teamTitle, u' ' + SeriesCaption, d ? 93 : 102, d ? 43 : 52, 6, alLeft);
  Caption(teamTitle, TotalCaption, 156.5, 10, 6, alRight);

  TCvReportBand *teamFinal = AddChild(team, QStringLiteral("TeamFinalBand"), TCvReportBand::btDetail, 4,
                                      QStringLiteral("ResultListItemTeamFinal"));
  // The six summed final columns are 14 mm apart: the last starts at 58 + 14 × 5 = 128 and ends at
  // 141.
  const char *teamSums[] = {"S1_10", "S1_20", "S1_30", "S1_34", "S1_38", "S1_42"};
  for (int i = 0; i < 6; ++i)
    OwnFont(Data(teamFinal, QString::fromLatin1(teamSums[i]), 58 + 14 * i, 13, alRight), 8, true);
  Data(teamFinal, QStringLiteral("FinalTotal"), 156.5, 10, alRight);
  Data(teamFinal, QStringLiteral("Total"), 168, 10, alRight);
  Data(teamFinal, QStringLiteral("ShootOff"), 180, 12, alLeft);

  TCvReportBand *teamParticipant =
      AddChild(team, QStringLiteral("TeamParticpantBand"), TCvReportBand::btDetail, 4,
               QStringLiteral("ResultListItemTeamParticpant"));
  Data(teamParticipant, QStringLiteral("ShooterText"), 10, 93, alLeft);
  seriesColumns(teamParticipant, 0);
  Data(teamParticipant, QStringLiteral("IT"), 147.5, 7.5, alRight);
  Data(teamParticipant, QStringLiteral("Total"), 156.5, 10, alRight);

  // The unlimited-serie, interval, championship and divisor lists share
  // their first three columns and the start of their titles.
  const auto extraList = [&](const QString &name, const QString &dataset)
  {
    // The shared columns are position 0–6, shooter 8–48 and club 50–108. Each of these bands is
    // attached under the class band.
    TCvReportBand *band = AddChild(classBand, name, TCvReportBand::btDetail, 4, dataset);
    Data(band, QStringLiteral("Position"), 0, 6, alRight);
    Data(band, QStringLiteral("ShooterText"), 8, 40, alLeft);
    Data(band, QStringLiteral("ClubText"), 50, 58, alLeft);
    return band;
  };
  const auto extraTitle = [&](TCvReportBand *band, const QString &name, std::initializer_list<double> rules)
  {
    TCvReportBand *title = TitleBand(band, name, rules);
    Caption(title, RankCaption, 0, 5, 5, alRight);
    Caption(title, u' ' + NameCaption, 8, 40, 5, alLeft);
    return title;
  };
  // Serves both the unlimited-serie and the interval list, whose series columns both start at 110
  // mm.
  const auto seriesTitle = [&](TCvReportBand *band)
  {
    TCvReportBand *title = extraTitle(band, QStringLiteral("UnlimitedSerieBandTitle"), {6, 47, 107, 159});
    Caption(title, u' ' + AssociationCaption, 50, 58, 4, alLeft);
    Caption(title, u' ' + SeriesCaption, 110, 40, 4, alLeft);
    Caption(title, u' ' + TotalCaption, 160, 10, 4, alRight);
  };

  TCvReportBand *unlimited =
      extraList(QStringLiteral("UnlimitedSerieBand"), QStringLiteral("ResultListItemUnlimitedSerie"));
  // Four 8 mm columns, 10 mm apart. S4 starts at 140 and ends at 148, before the total at 160.
  for (int i = 1; i <= 4; ++i)
    Data(unlimited, QStringLiteral("S%1").arg(i), 110 + 10 * (i - 1), 8, alRight);
  Data(unlimited, QStringLiteral("Total"), 160, 10, alRight);
  seriesTitle(unlimited);

  TCvReportBand *interval =
      extraList(QStringLiteral("IntervalBand"), QStringLiteral("ResultListItemInterval"));
  // Six narrower columns, 8 mm apart. S6 starts at 150 and ends at 156, just left of the total at
  // 158.
  for (int i = 1; i <= 6; ++i)
    Data(interval, QStringLiteral("S%1").arg(i), 110 + 8 * (i - 1), 6, alRight);
  Data(interval, QStringLiteral("Total"), 158, 8, alRight);
  seriesTitle(interval);

  TCvReportBand *championship =
      extraList(QStringLiteral("ChampionshipBand"), QStringLiteral("ResultListItemChampionship"));
  Data(championship, QStringLiteral("Total"), 158, 10, alRight);
  TCvReportBand *championshipTitle =
      extraTitle(championship, QStringLiteral("ChampionshipBandTitle"), {6, 47, 107, 157});
  Caption(championshipTitle, u' ' + AssociationCaption, 50, 43, 4, alLeft);
  Caption(championshipTitle, TotalCaption, 158, 10, 4, alRight);

  TCvReportBand *divisor = extraList(QStringLiteral("DivisorBand"), QStringLiteral("ResultListItemDivisor"));
  // Scores 2 to 5 sit at 110, 120, 130 and 140. The plain DivisorScore field forms the last column
  // at 160.
  for (int i = 2; i <= 5; ++i)
    Data(divisor, QStringLiteral("DivisorScore%1").arg(i), 110 + 10 * (i - 2), 8, alRight);
  Data(divisor, QStringLiteral("DivisorScore"), 160, 8, alRight);
  TCvReportBand *divisorTitle = extraTitle(divisor, QStringLiteral("DivisorBandTitle"), {6, 47, 107, 154.5});
  Caption(divisorTitle, u' ' + AssociationCaption, 50, 43, 4, alLeft);
  Caption(divisorTitle, TotalCaption, 156.5, 10, 4, alRight);

  // The footer lines of the class, a little below its list.
  TCvReportBand *footerSpacer =
      AddChild(classBand, QStringLiteral("FooterBandSpacer"), TCvReportBand::btGroup, 2.5,
               QStringLiteral("ResultListClassFooter"));
  // The spacer and the footer band both read ResultListClassFooter. The spacer has no items and
  // only puts 2.5 mm above the footer text.
  TCvReportBand *classFooter = AddChild(footerSpacer, QStringLiteral("ClassFooterBand"),
                                        TCvReportBand::btDetail, 4, QStringLiteral("ResultListClassFooter"));
  Data(classFooter, QStringLiteral("ClassFooterText"), 0, BandWidth, alLeft);

  // 4. The page footer.
  if (!FooterText.isEmpty())
  {
    // Created 0 mm high with auto height, in 24-point Arial. The caption inside also grows with
    // its text, so the footer takes only the space its text needs. Without footer text no page
    // footer band is created at all.
    TCvReportBand *footer = page->GetItems().Append(
        MakeBand(QStringLiteral("PageFooterBand"), TCvReportBand::btPageFooter, 0, QString(), Arial, 24));
    footer->SetAutoHeight(true);
    TCvReportTextData *text = Caption(footer, FooterText, 0, BandWidth, 0, alLeft);
    text->SetTop(0);
    text->SetAutoHeight(true);
  }

  // 5. The page.
  report.GetPages().Add(std::move(page));
}

bool TPrintResultListOpenMatch::IsPrizeRow() const
{
  // When there is no current list, or the row lies outside it, the row is never a prize row.
  TBaseDisciplineTypeList *list = CurrentList();
  if (!list || RowIndex < 0 || RowIndex >= list->GetCount())
    return false;
  if (auto *rows = dynamic_cast<TPersonalList *>(list))
    return rows->GetItem(RowIndex)->Prize;
  if (auto *rows = dynamic_cast<TTeamList *>(list))
    return rows->GetItem(RowIndex)->Prize;
  if (auto *rows = dynamic_cast<TUnlimitedSerieList *>(list))
    return rows->GetItem(RowIndex)->Prize;
  if (auto *rows = dynamic_cast<TChampionshipList *>(list))
    return rows->GetItem(RowIndex)->Prize;
  // Interval rows use IntervalPrize instead of Prize. Any list type not tested here yields false.
  if (auto *rows = dynamic_cast<TIntervalList *>(list))
    return rows->GetItem(RowIndex)->IntervalPrize;
  if (auto *rows = dynamic_cast<TDivisorList *>(list))
    return rows->GetItem(RowIndex)->Prize;
  return false;
}

bool TPrintResultListOpenMatch::IsStagedFinalRow() const
{
  // Personal rows are checked first. A team row counts only with final type 6.
  if (const TPersonalItem *row = CurrentPersonalRow())
    return IsStagedPersonal(*row);
  if (const TTeamItem *row = CurrentTeamRow())
    return row->Final.Present && row->Final.FinalType == 6;
  return false;
}

bool TPrintResultListOpenMatch::NeedsFinalistSeparator()
{
  TBaseDisciplineTypeList *list = CurrentList();
  // The last row of a list never gets the separator, because it has no next row.
  if (!list || RowIndex < 0 || RowIndex + 1 >= list->GetCount())
    return false;
  if (auto *rows = dynamic_cast<TPersonalList *>(list))
    return rows->GetItem(RowIndex)->InFinal && !rows->GetItem(RowIndex + 1)->InFinal;
  if (auto *rows = dynamic_cast<TTeamList *>(list))
  {
    const TTeamItem *row = rows->GetItem(RowIndex);
    // For a team, the rule goes only below its last member row: with three members, only when
    // TeamParticipantIndex is 2.
    return TeamParticipantIndex == row->Members.GetCount() - 1 && row->InFinal &&
           !rows->GetItem(RowIndex + 1)->InFinal;
  }
  return false;
}

void TPrintResultListOpenMatch::StyleResultListItem(TCvCustomReport &report, TCvCustomReportItem &item)
{
  // The inner-tens caption is handled on its own and returns early. Without a current discipline
  // its visibility is left as it was set.
  if (item.GetName() == QStringLiteral("TitleInnerTen"))
  {
    if (const TDisciplineItem *discipline = CurrentDiscipline())
      item.SetVisible(discipline->SpecialTieBreak);
    return;
  }
  auto *band = dynamic_cast<TCvReportBand *>(&item);
  // Any other item that is not a band passes unchanged.
  if (!band)
    return;
  const QString &name = band->GetName();
  const bool prize = IsPrizeRow();
  const bool staged = IsStagedFinalRow();
  if (name == QStringLiteral("PersonalFinalBand") && staged)
  {
    // On a staged final, the first final row is emphasised. It gets style 3 for a prize winner or
    // 1 otherwise, and its shoot-off field gets style 2 or is left as it was. Later final rows
    // change only for prize winners, and then all their items get style 2.
    if (FinalRowNo <= 1)
    {
      band->GetFont().SetStyle(prize ? 3 : 1);
      StyleTextItems(*band, prize ? 3 : 1, prize ? 2 : 0);
    }
    else if (prize)
    {
      band->GetFont().SetStyle(2);
      StyleTextItems(*band, 2, 2);
    }
  }
  if (name == QStringLiteral("TeamFinalBand") && staged && prize)
  {
    band->GetFont().SetStyle(3);
    StyleTextItems(*band, 3, 2);
  }
  if ((name == QStringLiteral("PersonalBand") || name == QStringLiteral("TeamParticpantBand")) &&
      NeedsFinalistSeparator())
  {
    // The rule is appended to the band copy at hand, so only this row shows it. It is a kind-2
    // shape 0.15 mm high at the band's foot, starting at 3.85 mm on a 4 mm band.
    auto *rule = band->GetItems().Append(std::make_unique<TCvReportShape>());
    rule->SetShape(2);
    rule->SetPenColor(0);
    rule->SetPenWidth(0.15);
    rule->SetLeft(0);
    rule->SetWidth(band->GetWidth());
    rule->SetTop(band->GetHeight() - 0.15);
    rule->SetHeight(0.15);
  }
  static const QStringList prizeBands = {
      QStringLiteral("PersonalBand"),       QStringLiteral("TeamBand"),
      QStringLiteral("TeamParticpantBand"), QStringLiteral("UnlimitedSerieBand"),
      QStringLiteral("IntervalBand"),       QStringLiteral("ChampionshipBand"),
      QStringLiteral("DivisorBand")};
  // Staged personal final bands are excluded here, so the styles set above are not overwritten.
  // The team final band is not in the list, so its style changes only in the staged prize case
  // above.
  if (prize && (prizeBands.contains(name) || (name == QStringLiteral("PersonalFinalBand") && !staged)))
  {
    band->GetFont().SetStyle(3);
    StyleTextItems(*band, 3, 3);
  }
}
