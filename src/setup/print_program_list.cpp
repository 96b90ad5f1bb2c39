/*
 * Builds and prints two program lists with the report engine: the lane list of one program and the
 * club program list of the open competition. Each print registers the shared "ProgramList"
 * application dataset, points its move and value handlers at itself and records itself in the
 * file-wide HookedPrint. It then lays out the title, caption, detail and footer bands, opens its
 * query and prepares the report, while the dataset's handlers read rows through MoveRecord and
 * GetFieldValue. FQuery is set only for the duration of PrepareOver, so the handlers return
 * nothing outside it. The subclasses choose the start number column and the club text.
 */
#include "setup/print_program_list.h"

#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/model_types.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_data_items.h"
#include "reportengine/report_print.h"
#include "reportengine/report_value_format.h"
#include "setup/program_bo.h"

namespace
{
// All widths derive from the printable width of 192, which is the 210 mm page less two 9 mm
// margins; the footer and the times are laid out over halves of 96.
constexpr double W = TCustomPrintProgramList::PrintableWidth;
constexpr int clBlackColor = 0x000000;

// A function-local static built on first use, so the name exists whenever any builder, handler or
// destructor asks for it.
const QString &DatasetName()
{
  static const QString name = QStringLiteral("ProgramList");
  return name;
}

// The print whose handlers the dataset calls now.
TCustomPrintProgramList *HookedPrint = nullptr;

// Field names match regardless of case, so "lane" selects the same value as "Lane".
bool Is(const QString &name, const char *expected)
{
  return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// The page's item list takes ownership of the band; the returned pointer lets the caller fill it.
TCvReportBand *AddBand(TCvReportPage &page, const QString &name, int bandType, double height)
{
  auto *band = page.GetItems().Append(std::make_unique<TCvReportBand>());
  band->SetName(name);
  band->SetBandType(bandType);
  band->SetWidth(W);
  band->SetHeight(height);
  return band;
}

// Callers pass alignment 0 for left and 2 for right, as the title, print moment and page number
// use them; the height follows the text.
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

// Detaching the item from its parent font is what lets its size and style differ from the band's
// font.
void OwnFont(TCvReportText &item, int size, int style)
{
  item.SetParentFont(false);
  item.GetFont().SetSize(size);
  item.GetFont().SetStyle(style);
}

// Style 0 is plain text; name and colour are set explicitly because the item no longer follows its
// band's font.
void ArialFont(TCvReportText &item, int size)
{
  OwnFont(item, size, 0);
  item.GetFont().SetName(QStringLiteral("Arial"));
  item.GetFont().SetColor(clBlackColor);
}

// An A4 portrait sheet, 210 by 297, with a margin of 9 on every side.
TCvReportPage *AddPortraitPage(TCvCustomReport &report)
{
  auto *page = report.GetPages().Add(std::make_unique<TCvReportPage>());
  page->SetPageWidth(210);
  page->SetPageHeight(297);
  page->SetLeftMargin(9);
  page->SetTopMargin(9);
  page->SetRightMargin(9);
  page->SetBottomMargin(9);
  page->SetFlowMode(0);
  page->SetOrientation(0);
  return page;
}

// The print moment at the top right of the title band.
void AddPrintMoment(TCvReportBand &band)
{
  // Spans the full width right-aligned and shows the moment the layout is built, to the minute.
  TCvReportText *time = AddText(band, 0, 0, W, FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), Now()), 2);
  ArialFont(*time, 8);
  time->SetLayout(0);
}

// Text is a reference, so each caption string must outlive the initializer list; the FTexts
// members passed in by the builders do.
struct TColumn
{
  const QString &Text;
  double Left;
  double Width;
  int Alignment;
};

// The height starts at 0 and is then set to the 10-point font height plus 2, so the band fits one
// line of bold 10-point captions.
void AddCaptions(TCvReportPage &page, std::initializer_list<TColumn> columns)
{
  TCvReportBand *captions = AddBand(page, QStringLiteral("CaptionBand"), TCvReportBand::btPageHeader, 0);
  captions->GetFont().SetSize(10);
  captions->SetHeight(captions->GetFont().GetHeight() + 2);
  for (const TColumn &column : columns)
    OwnFont(*AddText(*captions, column.Left, 0, column.Width, column.Text, column.Alignment), 10,
            TCvFontData::fsBold);
}

// Unlike TColumn, Field holds its own copy, because the builders pass temporary QStringLiteral
// names.
struct TField
{
  QString Field;
  double Left;
  double Width;
  int Alignment;
};

// Each field becomes a data item of the band's fixed height 4, bound by its name to the
// ProgramList dataset; GetFieldValue later answers that name.
void AddDetail(TCvReportPage &page, std::initializer_list<TField> fields)
{
  TCvReportBand *detail = AddBand(page, QStringLiteral("ProgramListBand"), TCvReportBand::btDetail, 4);
  detail->DatasetName = DatasetName();
  detail->GetFont().SetName(QStringLiteral("Arial"));
  detail->GetFont().SetSize(9);
  detail->GetFont().SetColor(clBlackColor);
  for (const TField &field : fields)
  {
    auto *item = detail->GetItems().Append(std::make_unique<TCvReportTextData>());
    item->SetLeft(field.Left);
    item->SetTop(0);
    item->SetWidth(field.Width);
    item->SetHeight(detail->GetHeight());
    item->SetAlignment(field.Alignment);
    item->GetFieldLink().DatasetName = DatasetName();
    item->GetFieldLink().FieldName = field.Field;
    item->SetTextFormat(QStringLiteral("%s"));
  }
}

// The competition's title at the left and the page number at the right of
// every page.
void AddFooter(TCvReportPage &page)
{
  // The title text fills the left half; the page number fills the right half and comes from the
  // engine's System dataset, not from ProgramList.
  TCvReportBand *footer = AddBand(page, QStringLiteral("FooterBand"), TCvReportBand::btPageFooter, 5);
  footer->GetFont().SetSize(10);
  OwnFont(*AddText(*footer, 0, 0, W / 2, CompetitionManagement().GetCompetition().GetTitle(), 0), 8, 0);
  auto *number = footer->GetItems().Append(std::make_unique<TCvReportTextData>());
  number->SetLeft(W / 2);
  number->SetTop(0);
  number->SetWidth(W / 2);
  number->SetAutoHeight(true);
  number->SetAlignment(2);
  number->SetParentFont(false);
  number->GetFont().SetSize(8);
  number->GetFieldLink().DatasetName = QStringLiteral("System");
  number->GetFieldLink().FieldName = QStringLiteral("Pagenumber");
}
} // namespace

// ---- TCustomPrintProgramList ---------------------------------------------------------------

TCustomPrintProgramList::TCustomPrintProgramList() = default;

// Only the print that hooked last clears the handlers, so destroying an older print leaves a newer
// print's handlers in place.
TCustomPrintProgramList::~TCustomPrintProgramList()
{
  // A report prepared later over the dataset must never reach a freed print.
  if (HookedPrint != this)
    return;
  // Reset before the dataset lookup, so the pointer is cleared even when the provider no longer
  // finds the dataset.
  HookedPrint = nullptr;
  if (TCvReportApplicationDataset *dataset = ReportApplicationProvider().GetDatasets().Find(DatasetName()))
  {
    dataset->OnMove = nullptr;
    dataset->OnGetValue = nullptr;
  }
}

// An empty first name after a last name still leaves the trailing comma and blank, for example
// "Last, ".
QString TCustomPrintProgramList::ShooterText(const QString &lastName, const QString &firstName)
{
  if (lastName.isEmpty())
    return firstName;
  return lastName + QStringLiteral(", ") + firstName;
}

// Both parts are trimmed first: " JUN " with " A " gives "JUN A", class "-" gives "JUN", and an
// empty class still adds a trailing blank.
QString TCustomPrintProgramList::CategoryClassCode(const QString &category, const QString &classCode)
{
  QString text = category.trimmed();
  const QString cls = classCode.trimmed();
  if (cls != QLatin1String("-"))
    text += QStringLiteral(" ") + cls;
  return text;
}

// Register runs on every hook with this print's field list. The lambdas capture this, which is why
// HookedPrint is set and the destructor clears the handlers of the print that owns them.
void TCustomPrintProgramList::HookDataset(const QStringList &fieldNames)
{
  TCvReportApplicationDataset *dataset =
      ReportApplicationProvider().GetDatasets().Register(DatasetName(), fieldNames);
  HookedPrint = this;
  dataset->OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
  { MoveRecord(first, hasRecord); };
  dataset->OnGetValue = [this](TCvReportApplicationField &sender, TCvReportField &, QVariant &value)
  { GetFieldValue(sender.Name, value); };
}

void TCustomPrintProgramList::AddDataset(TCvCustomReport &report)
{
  TCvReportApplicationProvider &provider = ReportApplicationProvider();
  report.GetProviders().Add(&provider);
  auto dataset = std::make_unique<TCvReportDataset>();
  dataset->SetName(DatasetName());
  dataset->ProviderName = provider.GetName();
  provider.PrepareDataset(*dataset);
  report.GetDatasets().Add(std::move(dataset));
}

// FQuery is set before Open so the handlers see the rows while Prepare runs; on a failure the
// query is dropped and the error rethrown, on success it is closed and dropped, so the handlers
// find no query afterwards either way.
void TCustomPrintProgramList::PrepareOver(TCvCustomReport &report, std::unique_ptr<TFwQuery> query)
{
  FQuery = std::move(query);
  FQuery->Open();
  try
  {
    report.Prepare(false);
  }
  catch (...)
  {
    FQuery.reset();
    throw;
  }
  FQuery->Close();
  FQuery.reset();
}

// After Open the cursor already stands on the first row, so only calls after the first advance it.
// Example with two rows: the calls report true, true, then false.
void TCustomPrintProgramList::MoveRecord(bool first, bool &hasRecord)
{
  // Outside PrepareOver there is no open query, so the dataset reports no record.
  if (!FQuery || !FQuery->IsOpen())
  {
    hasRecord = false;
    return;
  }
  // The Eof check keeps Next from being called past the last row.
  if (!first && !FQuery->Eof())
    FQuery->Next();
  hasRecord = !FQuery->Eof();
}

void TCustomPrintProgramList::GetFieldValue(const QString &fieldName, QVariant &value)
{
  // Leaves value untouched when there is no current row; names that match none of the branches
  // below leave it untouched as well.
  if (!FQuery || !FQuery->IsOpen() || FQuery->Eof())
    return;
  // Every column is read as a string, so lane numbers and shot counts reach the report as text.
  const auto column = [this](const char *name) { return FQuery->AsString(QLatin1String(name)); };
  if (Is(fieldName, "Lane"))
    value = column("LaneNumber");
  else if (Is(fieldName, "Startnumber"))
    value = column(StartNumberColumn().toLatin1().constData());
  else if (Is(fieldName, "License"))
    value = column("ParticipantLicense");
  else if (Is(fieldName, "ShooterText"))
    value = ShooterText(column("LastName"), column("FirstName"));
  else if (Is(fieldName, "ClubText"))
    value = ClubText(column("ClubName"), column("ClubCity"));
  else if (Is(fieldName, "DisciplineCode"))
    value = column("DisciplineCode");
  else if (Is(fieldName, "PersonalCategoryClassCode"))
    value = CategoryClassCode(column("PersonalCategoryCode"), column("PersonalClassCode"));
  else if (Is(fieldName, "PersonalShots"))
    value = column("PersonalShots");
  else if (Is(fieldName, "TeamCategoryClassCode"))
    value = CategoryClassCode(column("TeamCategoryCode"), column("TeamClassCode"));
  else if (Is(fieldName, "TeamShots"))
    value = column("TeamShots");
}

// ---- TPrintProgramList ---------------------------------------------------------------------

TPrintProgramList::TPrintProgramList()
{
  // Captions are looked up once, in the output language, under reports.ProgramList; this print
  // fills License and Team, which the club list leaves empty.
  TLanguageLazyValueLookup lookup(QStringLiteral("reports.ProgramList"));
  lookup.SetLanguageManager(OutputLanguageManager());
  FTexts.Lane = lookup.GetText("Lane", QStringLiteral(">general.Lane"));
  FTexts.StartNumber = lookup.GetText("Startnumber", QStringLiteral(">general.StartnumberAbbreviation"));
  FTexts.License = lookup.GetText("License", QStringLiteral(">general.License"));
  FTexts.Name = lookup.GetText("Name", QStringLiteral(">general.Name"));
  FTexts.Association = lookup.GetText("Association", QStringLiteral(">general.Association"));
  // The key's spelling is the one the language files carry.
  FTexts.Discipline = lookup.GetText("Disicpline", QStringLiteral(">general.Discipline"));
  FTexts.Individual = lookup.GetText("Individual", QStringLiteral(">general.Individual"));
  FTexts.Team = lookup.GetText("Team", QStringLiteral(">general.Team"));
}

TPrintProgramList::~TPrintProgramList() = default;

// Must name a column that the lane list's query selects, here p.RegisterCode.
QString TPrintProgramList::StartNumberColumn() const
{
  return QStringLiteral("RegisterCode");
}

// The separator appears only when both parts are present: "Club" with "Town" gives "Club - Town",
// while an empty name gives the city alone.
QString TPrintProgramList::ClubText(const QString &name, const QString &city) const
{
  QString text = name;
  if (!name.isEmpty() && !city.isEmpty())
    text += QStringLiteral(" - ");
  return text + city;
}

// Builds the date, three blanks and the times. Example: begin 09:00 and end 12:30 give the date
// followed by "   09:00 - 12:30". Without a begin only the end is added, begin and end both 0 add
// nothing, and an end equal to the begin is left out.
QString TPrintProgramList::ProgramTimesText(const TProgramBO &program)
{
  if (program.IsProgramDateNull())
    return {};
  const TFormatSettings &settings = ReportFormatSettings();
  QString text = FormatDateTime(QStringLiteral("ddddd"), program.GetProgramDate(), settings);
  const auto time = [&settings](TDateTime value)
  { return FormatDateTime(QStringLiteral("hh:nn"), value, settings); };
  if (program.IsBeginTimeNull())
  {
    if (!program.IsEndTimeNull())
      text += QStringLiteral("   ") + time(program.GetEndTime());
    return text;
  }
  const TDateTime begin = program.GetBeginTime();
  const TDateTime end = program.GetEndTime();
  if (begin == 0 && end == 0)
    return text;
  text += QStringLiteral("   ") + time(begin);
  if (!program.IsEndTimeNull() && end != begin)
    text += QStringLiteral(" - ") + time(end);
  return text;
}

// Build returns false for an unknown program, and then nothing is sent to the printer.
void TPrintProgramList::Print(TFwCustomSQLTransaction &transaction, int programID)
{
  TCvCustomReport report;
  if (Build(report, transaction, programID))
    PrintReport(report, QStringLiteral("Program list"));
}

bool TPrintProgramList::Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int programID)
{
  // The dataset is hooked before the program check, so a failed Build still leaves this print's
  // handlers in place.
  HookDataset({QStringLiteral("Lane"), QStringLiteral("Startnumber"), QStringLiteral("License"),
               QStringLiteral("ShooterText"), QStringLiteral("ClubText"), QStringLiteral("DisciplineCode"),
               QStringLiteral("PersonalCategoryClassCode"), QStringLiteral("PersonalShots"),
               QStringLiteral("TeamCategoryClassCode"), QStringLiteral("TeamShots"),
               QStringLiteral("ParticipantLicense")});
  TProgramBO program;
  program.SetProgramID(programID);
  // The id check comes first, so an id of 0 or below never reaches Load.
  if (programID <= 0 || !transaction.Load(program))
    return false;
  // Starts from Lanes so every lane of the program gives a row, with NULL participant columns for
  // free lanes, and the club comes from the lane rather than from the participant. The licence
  // procedure is joined on 1 = 1, so a lane keeps a single row only while the procedure returns at
  // most one row for the shooter.
  std::unique_ptr<TFwQuery> query = transaction.CreateQuery(QStringLiteral(
      "SELECT  l.LaneNumber,  p.RegisterCode,  s.LastName,  s.FirstName,  csl.CompetitionLicense AS "
      "ParticipantLicense,  cd.DisciplineCode,  ca.PersonalShots,  ca.CategoryCode AS PersonalCategoryCode,  "
      "cl.ClassCode AS PersonalClassCode,  tca.TeamShots,  tca.CategoryCode AS TeamCategoryCode,  "
      "tcl.ClassCode "
      "AS TeamClassCode,  c.ClubName,  c.ClubCity FROM  Programs pr  JOIN Lanes l ON (l.ProgramID = "
      "pr.ProgramID)  LEFT JOIN Participants p ON (p.ParticipantID = l.ParticipantID)  LEFT JOIN Shooters s "
      "ON "
      "(s.ShooterID = p.ShooterID)  LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) "
      "csl "
      "ON (1 = 1)   LEFT JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = "
      "p.CompetitionDisciplineID)  LEFT JOIN Classes cl ON (cl.ClassID = p.ClassID)  LEFT JOIN Categories ca "
      "ON "
      "(ca.CategoryID = cl.CategoryID)  LEFT JOIN Teams t ON (t.TeamID = p.TeamID)  LEFT JOIN Classes tcl ON "
      "(tcl.ClassID = t.ClassID)  LEFT JOIN Categories tca ON (tca.CategoryID = tcl.CategoryID)  LEFT JOIN "
      "Clubs c ON (c.ClubID = l.ClubID) WHERE  pr.ProgramID = :ProgramID ORDER BY  l.laneNumber "));
  query->SetParamAsInteger(QStringLiteral("ProgramID"), programID);
  // The layout must exist before PrepareOver runs it over the rows.
  BuildPage(report, program);
  PrepareOver(report, std::move(query));
  return true;
}

void TPrintProgramList::BuildPage(TCvCustomReport &report, const TProgramBO &program)
{
  AddDataset(report);
  TCvReportPage *page = AddPortraitPage(report);

  // 1. The competition, the program with its day and times, the print moment.
  TCvReportBand *title = AddBand(*page, QStringLiteral("TitleBand"), TCvReportBand::btPageHeader, 13);
  TCvReportText *titleText = AddText(*title, 0, 0, W, CompetitionManagement().GetCompetition().GetTitle(), 0);
  ArialFont(*titleText, 16);
  // The title's line height places the description and the times directly under the title.
  const double line = titleText->GetFont().GetHeight();
  ArialFont(*AddText(*title, 0, line, W, program.GetDescription(), 0), 16);
  // The times share the second line at the right half; the font shrinks to 12 points while the
  // height stays fixed at one 16-point line.
  TCvReportText *times = AddText(*title, W / 2, line, W / 2, ProgramTimesText(program), 2);
  ArialFont(*times, 16);
  times->GetFont().SetSize(12);
  times->SetAutoHeight(false);
  times->SetHeight(line);
  times->SetLayout(1);
  AddPrintMoment(*title);

  // 2. The column captions; an international match numbers its shooters,
  // other kinds show the licence.
  const bool international =
      CompetitionManagement().GetCompetition().GetCompetitionType() == ctInternationalMatch;
  // Captions and detail fields share left and width, except that the Individual and Team captions,
  // each of width 19, each cover two fields: the category and class (11) and the shots (7), for
  // example 150 to 161 and 162 to 169.
  AddCaptions(*page, {{FTexts.Lane, 0, 12, 2},
                      {international ? FTexts.StartNumber : FTexts.License, 13, 16, 2},
                      {FTexts.Name, 30, 44, 0},
                      {FTexts.Association, 75, 54, 0},
                      {FTexts.Discipline, 130, 19, 0},
                      {FTexts.Individual, 150, 19, 0},
                      {FTexts.Team, 170, 19, 0}});

  // 3. One line per lane.
  AddDetail(*page, {{QStringLiteral("Lane"), 0, 12, 2},
                    {international ? QStringLiteral("Startnumber") : QStringLiteral("License"), 13, 16, 2},
                    {QStringLiteral("ShooterText"), 30, 44, 0},
                    {QStringLiteral("ClubText"), 75, 54, 0},
                    {QStringLiteral("DisciplineCode"), 130, 19, 0},
                    {QStringLiteral("PersonalCategoryClassCode"), 150, 11, 0},
                    {QStringLiteral("PersonalShots"), 162, 7, 0},
                    {QStringLiteral("TeamCategoryClassCode"), 170, 11, 0},
                    {QStringLiteral("TeamShots"), 182, 7, 0}});

  AddFooter(*page);
}

// ---- TPrintClubProgramList -----------------------------------------------------------------

TPrintClubProgramList::TPrintClubProgramList()
{
  // Looks up under reports.ClubProgramList with the key StartNumber, unlike the lane list's
  // Startnumber; License and Team stay empty because this layout never shows them.
  TLanguageLazyValueLookup lookup(QStringLiteral("reports.ClubProgramList"));
  lookup.SetLanguageManager(OutputLanguageManager());
  FTexts.Association = lookup.GetText("Association", QStringLiteral(">general.Association"));
  FTexts.Name = lookup.GetText("Name", QStringLiteral(">general.Name"));
  FTexts.StartNumber = lookup.GetText("StartNumber", QStringLiteral(">general.StartnumberAbbreviation"));
  // The key's spelling is the one the language files carry.
  FTexts.Discipline = lookup.GetText("Disicpline", QStringLiteral(">general.Discipline"));
  FTexts.Individual = lookup.GetText("Individual", QStringLiteral(">general.Individual"));
  FTexts.Lane = lookup.GetText("Lane", QStringLiteral(">general.Lane"));
}

TPrintClubProgramList::~TPrintClubProgramList() = default;

// Must name a column that the club list's query selects, here p.RegisterID.
QString TPrintClubProgramList::StartNumberColumn() const
{
  return QStringLiteral("RegisterID");
}

// A city of blanks suppresses the separator, yet the untrimmed city is still appended, so "Club"
// with "  " gives "Club  ".
QString TPrintClubProgramList::ClubText(const QString &name, const QString &city) const
{
  QString text = name;
  if (!name.isEmpty() && !city.trimmed().isEmpty())
    text += QStringLiteral(" - ");
  return text + city;
}

// Build returns nothing here, so the report is printed even when the query yields no rows.
void TPrintClubProgramList::Print(TFwCustomSQLTransaction &transaction, int clubID)
{
  TCvCustomReport report;
  Build(report, transaction, clubID);
  PrintReport(report, QStringLiteral("Club program list"));
}

void TPrintClubProgramList::Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int clubID)
{
  // This list registers no License field; TeamCategoryClassCode and TeamShots are registered even
  // though the detail band below leaves them out.
  HookDataset({QStringLiteral("Lane"), QStringLiteral("Startnumber"), QStringLiteral("ShooterText"),
               QStringLiteral("ClubText"), QStringLiteral("DisciplineCode"),
               QStringLiteral("PersonalCategoryClassCode"), QStringLiteral("PersonalShots"),
               QStringLiteral("TeamCategoryClassCode"), QStringLiteral("TeamShots")});
  // Only lanes with a club or a participant count, over every program of the open competition; the
  // statement stops before ORDER BY so that the optional club filter can be appended.
  QString sql = QStringLiteral(
      "SELECT  l.LaneNumber,  p.RegisterID,  s.LastName,  s.FirstName,  cd.DisciplineCode,  "
      "ca.PersonalShots,  "
      "ca.CategoryCode AS PersonalCategoryCode,  cl.ClassCode AS PersonalClassCode,  tca.TeamShots,  "
      "tca.CategoryCode AS TeamCategoryCode,  tcl.ClassCode AS TeamClassCode,  c.ClubName,  c.ClubCity FROM  "
      "Programs pr  JOIN Lanes l ON (l.ProgramID = pr.ProgramID)  LEFT JOIN Participants p ON "
      "(p.ParticipantID "
      "= l.ParticipantID)  LEFT JOIN Shooters s ON (s.ShooterID = p.ShooterID)  LEFT JOIN "
      "CompetitionDisciplines "
      "cd ON (cd.CompetitionDisciplineID = p.CompetitionDisciplineID)  LEFT JOIN Classes cl ON (cl.ClassID = "
      "p.ClassID)  LEFT JOIN Categories ca ON (ca.CategoryID = cl.CategoryID)  LEFT JOIN Teams t ON "
      "(t.TeamID = "
      "p.TeamID)  LEFT JOIN Classes tcl ON (tcl.ClassID = t.ClassID)  LEFT JOIN Categories tca ON "
      "(tca.CategoryID = tcl.CategoryID)  LEFT JOIN Clubs c ON (c.ClubID = l.ClubID) WHERE   "
      "pr.CompetitionID = "
      ":CompetitionID and   (l.ClubID IS NOT NULL or l.ParticipantID IS NOT NULL) ");
  // With AllClubs (-1) neither the filter nor the ClubID parameter is added; both checks must
  // agree, because the parameter exists only when the SQL names it.
  if (clubID != AllClubs)
    sql += QStringLiteral(" and l.ClubID = :ClubID ");
  // Sorted by club, then by shooter; rows that tie on all four columns come in no defined order.
  sql += QStringLiteral("ORDER BY") + QStringLiteral("  c.ClubName, c.ClubCity, s.LastName, s.FirstName ");
  std::unique_ptr<TFwQuery> query = transaction.CreateQuery(sql);
  // The competition is the one CompetitionManagement has open, whatever clubID is passed.
  query->SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionManagement().GetCompetitionID());
  if (clubID != AllClubs)
    query->SetParamAsInteger(QStringLiteral("ClubID"), clubID);
  BuildPage(report);
  PrepareOver(report, std::move(query));
}

void TPrintClubProgramList::BuildPage(TCvCustomReport &report)
{
  AddDataset(report);
  TCvReportPage *page = AddPortraitPage(report);

  // A single title line needs only height 9, against 13 for the lane list's two lines.
  TCvReportBand *title = AddBand(*page, QStringLiteral("TitleBand"), TCvReportBand::btPageHeader, 9);
  ArialFont(*AddText(*title, 0, 0, W, CompetitionManagement().GetCompetition().GetTitle(), 0), 16);
  AddPrintMoment(*title);

  // The Individual caption, of width 19, covers only the category and class field of width 18,
  // since this list has no shots column.
  AddCaptions(*page, {{FTexts.Association, 0, 54, 0},
                      {FTexts.Name, 55, 44, 0},
                      {FTexts.StartNumber, 100, 16, 2},
                      {FTexts.Discipline, 117, 19, 0},
                      {FTexts.Individual, 137, 19, 0},
                      {FTexts.Lane, 157, 12, 0}});

  AddDetail(*page, {{QStringLiteral("ClubText"), 0, 54, 0},
                    {QStringLiteral("ShooterText"), 55, 44, 0},
                    {QStringLiteral("Startnumber"), 100, 16, 2},
                    {QStringLiteral("DisciplineCode"), 117, 19, 0},
                    {QStringLiteral("PersonalCategoryClassCode"), 137, 18, 0},
                    {QStringLiteral("Lane"), 157, 12, 2}});

  AddFooter(*page);
}
