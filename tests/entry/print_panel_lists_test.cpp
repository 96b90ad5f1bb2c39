// The participant list of the short-competition panel and the result sheet
// of the team match panel, printed through the PDF print target against
// rows stored in the database and read back, with the bands checked on the
// prepared pages.

#include "result_entry_fixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/client_dataset.h"
#include "app/general_texts.h"
#include "app/language_manager.h"
#include "app/main_window_services.h"
#include "app/start_language.h"
#include "app/vendor_info.h"
#include "entry/print_participant_list.h"
#include "entry/print_result_geb_teams.h"
#include "entry/ui/participants_short_competition_form.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/transaction_scope.h"
#include "model/team_bo.h"
#include "model/team_competition_settings.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_band.h"
#include "reportengine/report_print.h"
#include "reportengine/report_value_format.h"
#include "scoring/result_list_context.h"
#include "support/external_tools.h"

namespace print_panel_lists_test
{

namespace
{
// The non-empty lines of the PDF's text, runs of blanks made one, without
// the print moment, which changes from minute to minute.
QStringList PdfLines(const QString &file)
{
  // A date and a time in the form 00-00-0000 00:00, removed from any place in a line.
  static const QRegularExpression moment(QStringLiteral("\\d\\d-\\d\\d-\\d\\d\\d\\d \\d\\d:\\d\\d"));
  QStringList lines;
  for (QString line : PdfText(file).split(u'\n'))
  {
    // simplified() trims the line and folds inner whitespace, so the expected lines use single
    // blanks.
    line = line.remove(moment).simplified();
    if (!line.isEmpty())
      lines << line;
  }
  return lines;
}

// Searches only the first prepared page and keeps every band of that name in page order.
std::vector<TCvReportBand *> Bands(TCvCustomReport &report, const QString &name)
{
  std::vector<TCvReportBand *> bands;
  TCvReportPage *prepared = report.GetPreparedPages().Items(0);
  for (int i = 0; i < prepared->GetItems().Count(); ++i)
    if (auto *band = dynamic_cast<TCvReportBand *>(prepared->GetItems().Items(i)))
      if (band->GetName() == name)
        bands.push_back(band);
  return bands;
}

// The texts of the band's items, in their order.
QStringList Texts(TCvReportBand &band)
{
  QStringList texts;
  for (int i = 0; i < band.GetItems().Count(); ++i)
    if (auto *text = dynamic_cast<TCvReportText *>(band.GetItems().Items(i)))
      texts << text->GetText();
  return texts;
}

// The first text item whose text equals the string exactly, or null.
TCvReportText *TextAt(TCvReportBand &band, const QString &text)
{
  for (int i = 0; i < band.GetItems().Count(); ++i)
    if (auto *item = dynamic_cast<TCvReportText *>(band.GetItems().Items(i)))
      if (item->GetText() == text)
        return item;
  return nullptr;
}
} // namespace

class PanelListPrintsTest : public ResultEntryTest
{
protected:
  // The panel actions and result print services are reset to default values here and in TearDown,
  // so a hook set by one test never reaches the next.
  void SetUp() override
  {
    ResultEntryTest::SetUp();
    RegisterGeneralWords(LanguageManager());
    SelectStartLanguage(OutputLanguageManager(), QStringLiteral("nl-NL"));
    SetReportFormatSettings(FixedFormatSettings());
    ASSERT_TRUE(Output.isValid());
    SetReportPrintTargetFolder(Output.path());
    ParticipantsPanelActions() = TParticipantsPanelActions();
    ResultPrintServices() = TVnResultPrintServices();
  }

  void TearDown() override
  {
    ParticipantsPanelActions() = TParticipantsPanelActions();
    ResultPrintServices() = TVnResultPrintServices();
    SetReportPrintTargetFolder(QString());
    ResetReportFormatSettings();
    ResultEntryTest::TearDown();
  }

  // Print names the PDF after the report's title.
  QString Printed(const QString &title) const { return Output.filePath(title + QStringLiteral(".pdf")); }

  QTemporaryDir Output;
};

// ---- participant list -----------------------------------------------------------------

class ParticipantListTest : public PanelListPrintsTest
{
protected:
  // Twelve string fields of length 60 and an integer TeamID, in the order Row fills them. The
  // dataset is opened only after the rows are appended.
  void Fill(TCvClientDataset &dataset, const QList<QVariantList> &rows)
  {
    const char *strings[] = {"RegisterID",         "ParticipantFullName", "ClubFullName",
                             "LaneNumber",         "DisciplineCode",      "PersonalCategoryCode",
                             "PersonalClassCode",  "PersonalShots",       "TeamNumber",
                             "TeamCategoryCode",   "TeamClassCode",       "TeamShots"};
    for (const char *name : strings)
      dataset.AddField(QString::fromLatin1(name), TCvFieldType::String, 60);
    dataset.AddField(QStringLiteral("TeamID"), TCvFieldType::Integer);
    for (const QVariantList &row : rows)
      dataset.AppendRow(row);
    dataset.Open();
  }

  // Lane, discipline, team number, team category and class, and both shot counts are fixed. Only
  // the start number, name, club, personal category and class, and the team id vary.
  static QVariantList Row(int start, const QString &name, const QString &club, const QString &category,
                          const QString &cls, const QVariant &team)
  {
    return {QString::number(start), name, club, QStringLiteral("4"), QStringLiteral("LG"), category, cls,
            QStringLiteral("40"), QStringLiteral("1"), QStringLiteral("SEN"), QStringLiteral("A"),
            QStringLiteral("40"), team};
  }

  // Stores a team in the team class and returns its generated id, which the rows carry in TeamID.
  int NewTeam(const QString &name)
  {
    TTeamBO team;
    team.SetCompetitionID(Competition);
    team.SetTeamName(name);
    team.SetClassID(TeamClass);
    EXPECT_TRUE(Store(team));
    return team.GetTeamID();
  }
};

TEST_F(ParticipantListTest, PrintsThePanelRowsFromTheCurrentOneWithTeamNames)
{
  const int team = NewTeam(QStringLiteral("Roos Een"));
  TCvClientDataset dataset;
  // The first row stands before the current one and is not printed. The padded texts of the second
  // row come out trimmed.
  Fill(dataset, {Row(1, QStringLiteral("Niet Gedrukt"), QStringLiteral("Al Voor"), QStringLiteral("SEN"),
                     QStringLiteral("A"), team),
                 Row(12, QStringLiteral(" Bakker, Els "), QStringLiteral(" De Roos "), QStringLiteral(" JUN "),
                     QStringLiteral(" B "), team),
                 Row(7, QStringLiteral("Jansen, Piet"), QStringLiteral("De Roos"), QStringLiteral("JUN"),
                     QStringLiteral(" - "), 0),
                 Row(3, QStringLiteral("Aalders, Ad"), QStringLiteral("De Roos"), QStringLiteral("SEN"),
                     QStringLiteral("A"), team)});
  // Moves to the second row; the list prints from the current row on.
  dataset.Next();
  TParticipantListTexts texts;
  {
    TPrintParticipantList list;
    texts = list.GetTexts();
    list.Print(VnDatabase().GetConnection(), dataset);
  }
  // Printing leaves the dataset past its last row.
  EXPECT_TRUE(dataset.Eof());
  const QString file = Printed(QStringLiteral("Participant list"));
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(PdfInfo(file, QStringLiteral("Pages")), QStringLiteral("1"));
  EXPECT_TRUE(PdfInfo(file, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
  // Every caption has a text, and none begins with '>'.
  for (const QString *caption : {&texts.StartNumber, &texts.Name, &texts.Association, &texts.Lane,
                                 &texts.Discipline, &texts.Individual, &texts.Team})
  {
    EXPECT_FALSE(caption->isEmpty());
    EXPECT_FALSE(caption->startsWith(u'>')) << caption->toStdString();
  }
  const QStringList lines = PdfLines(file);
  // The title, the captions, three rows and the vendor line.
  ASSERT_EQ(lines.size(), 6) << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("Clubkampioenschap"));
  EXPECT_EQ(lines[1], QStringList({texts.StartNumber, texts.Name, texts.Association, texts.Lane, texts.Discipline,
                                   texts.Individual, texts.Team})
                          .join(u' '));
  // The panel's order from the row it stands on; "JUN B", the category
  // alone for class "-", an empty team column without team.
  EXPECT_EQ(lines[2], QStringLiteral("12 Bakker, Els De Roos 4 LG JUN B Roos Een"));
  EXPECT_EQ(lines[3], QStringLiteral("7 Jansen, Piet De Roos 4 LG JUN"));
  EXPECT_EQ(lines[4], QStringLiteral("3 Aalders, Ad De Roos 4 LG SEN A Roos Een"));
  EXPECT_EQ(lines[5], VendorInfo().VendorText().simplified());
  // The ParticipantList dataset the report registers has 11 fields, two fewer than the 13 of the
  // panel's dataset.
  EXPECT_EQ(ReportApplicationProvider().GetDatasets().Find(QStringLiteral("ParticipantList"))->GetFields().Count(),
            11);
}

TEST_F(ParticipantListTest, TheBandsStandWhereTheLayoutPutsThem)
{
  TCvClientDataset dataset;
  Fill(dataset, {Row(12, QStringLiteral("Bakker, Els"), QStringLiteral("De Roos"), QStringLiteral("JUN"),
                     QStringLiteral("B"), 0),
                 Row(7, QStringLiteral("Jansen, Piet"), QStringLiteral("De Roos"), QStringLiteral("JUN"),
                     QStringLiteral("-"), 0)});
  TPrintParticipantList list;
  TCvCustomReport report;
  list.Build(report, VnDatabase().GetConnection(), dataset);
  ASSERT_EQ(report.GetPreparedPages().Count(), 1);
  const auto title = Bands(report, QStringLiteral("TitleBand"));
  const auto captions = Bands(report, QStringLiteral("CaptionBand"));
  const auto rows = Bands(report, QStringLiteral("ProgramListBand"));
  ASSERT_EQ(title.size(), 1u);
  ASSERT_EQ(captions.size(), 1u);
  ASSERT_EQ(rows.size(), 2u);
  // The title at 9 mm, the captions 9 mm lower, the first row right after the captions and each
  // next row 4 mm further.
  EXPECT_DOUBLE_EQ(title[0]->GetTop(), 9);
  EXPECT_DOUBLE_EQ(captions[0]->GetTop(), 18);
  EXPECT_DOUBLE_EQ(rows[0]->GetTop(), 18 + captions[0]->GetHeight());
  EXPECT_DOUBLE_EQ(rows[1]->GetTop(), rows[0]->GetTop() + 4);
  // Start number, name, club, lane, discipline, class, team.
  const double lefts[] = {0, 10, 46, 92, 112, 132, 154};
  // Seven text items per row: category and class share one text, which is why eight field names
  // fill only seven columns.
  ASSERT_EQ(rows[0]->GetItems().Count(), 7);
  for (int i = 0; i < 7; ++i)
    EXPECT_DOUBLE_EQ(rows[0]->GetItems().Items(i)->GetLeft(), lefts[i]) << i;
  // Class "-" leaves the category alone, and TeamID 0 gives an empty team text.
  EXPECT_EQ(Texts(*rows[1]), QStringList({QStringLiteral("7"), QStringLiteral("Jansen, Piet"),
                                          QStringLiteral("De Roos"), QStringLiteral("4"), QStringLiteral("LG"),
                                          QStringLiteral("JUN"), QString()}));
}

TEST_F(ParticipantListTest, ThePanelPrintsFromItsFirstRowAndComesBackWhereItStood)
{
  NewParticipant(false, QStringLiteral("Aalders"));
  NewParticipant(false, QStringLiteral("Bakker"));
  NewParticipant(false, QStringLiteral("Visser"));
  int calls = 0;
  // The panel's print hook is replaced by one that counts calls and prints the dataset it is
  // given.
  ParticipantsPanelActions().PrintParticipantList = [&calls](TCvClientDataset &dataset)
  {
    ++calls;
    TPrintParticipantList list;
    list.Print(VnDatabase().GetConnection(), dataset);
  };
  TfrmParticipantsShortCompetition form;
  // The grid fills with the three participants from the database.
  form.LoadParticipants();
  ASSERT_TRUE(form.actPrintParticipantList->isVisible());
  TCvClientDataset &rows = form.cdsParticipants();
  ASSERT_EQ(rows.RecordCount(), 3);
  // Standing on row 2, the form still prints all three rows (six lines), calls the hook once and
  // comes back to row 2.
  rows.SetRecNo(2);
  form.PrintParticipantList();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(rows.RecNo(), 2);
  const QStringList lines = PdfLines(Printed(QStringLiteral("Participant list")));
  ASSERT_EQ(lines.size(), 6) << lines.join(u'\n').toStdString();

  // A failing print leaves the grid where it stood too.
  ParticipantsPanelActions().PrintParticipantList = [](TCvClientDataset &dataset)
  {
    // The hook moves the dataset before it throws, so the position can only survive if the form
    // restores it while the exception passes.
    dataset.Next();
    throw Exception(QStringLiteral("Geen printer"));
  };
  rows.SetRecNo(3);
  EXPECT_THROW(form.PrintParticipantList(), Exception);
  EXPECT_EQ(rows.RecNo(), 3);
}

// ---- team match result sheet ----------------------------------------------------------

class ResultGEBTeamsTest : public PanelListPrintsTest
{
protected:
  // The sheet laid out in a read-only transaction of its own.
  void Build(TPrintResultGEBTeams &sheet, TCvCustomReport &report)
  {
    // Build gets its transaction through the scope, and the commit ends it before the report is
    // inspected.
    TFwTransactionScope scope(ActionConnection(), TFwTransactionScope::ReadOnly);
    sheet.Build(report, *scope);
    scope.Commit();
  }

  void SetUp() override
  {
    PanelListPrintsTest::SetUp();
    // The competition gets type 5 and is loaded again, so the management holds the changed
    // competition. The personal class code becomes 'A'.
    Exec(QStringLiteral("UPDATE Competitions SET CompetitionType = 5"));
    Exec(QStringLiteral("UPDATE Classes SET ClassCode = 'A' WHERE ClassID = %1").arg(PersonalClass));
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
    TTeamCompetitionSettings settings;
    settings.SetCompetitionID(Competition);
    Load(settings);
    // Up to four team places with three in the team and two non-competitive places, class B2, De
    // Roos as home team and Willem Tell as visitors.
    settings.SetMaxTeamParticipants(4);
    settings.SetNonCompetitiveParticipants(2);
    settings.SetParticipantsInTeam(3);
    settings.SetClassCode(QStringLiteral("B2"));
    settings.SetTeamDescription1(QStringLiteral("De Roos"));
    settings.SetTeamDescription2(QStringLiteral("Willem Tell"));
    ASSERT_TRUE(Store(settings));
    // The settings were stored straight to the database, hence the cache refresh.
    RefreshCaches();
  }

  // The handicap goes into the SQL text as written, so the default is the literal NULL and a value
  // such as "2.5" is a number.
  void AddSlot(int team, int position, int participant, const QString &handicap = QStringLiteral("NULL"))
  {
    Exec(QStringLiteral(
             "INSERT INTO TeamMatchParticipants (TeamMatchParticipantID, CompetitionID, TeamNumber, "
             "TeamPosition, ParticipantID, HandicapScore, ShootOffInnerTen) VALUES "
             "(GEN_ID(GEN_TEAMMATCHPARTICIPANTID, 1), %1, %2, %3, %4, %5, 0)")
             .arg(Competition)
             .arg(team)
             .arg(position)
             .arg(participant)
             .arg(handicap));
  }

  // A shooter with 40 shots: the first `high` of value 10.3, the rest 9.
  int Shooter(int team, int position, const QString &name, int high, const QString &handicap = QStringLiteral("NULL"))
  {
    // Scores count whole points: high 20 gives 20 * 10 + 20 * 9 = 380, and high 0 gives 360.
    const int participant = NewParticipant(false, name);
    std::vector<double> shots;
    for (int n = 1; n <= 40; ++n)
      shots.push_back(n <= high ? 10.3 : 9);
    StoreShots(participant, shots);
    AddSlot(team, position, participant, handicap);
    return participant;
  }
};

TEST_F(ResultGEBTeamsTest, PrintsBothTeamsWithShotsSumsAndTheHighestShooter)
{
  // Home: Aalders 380 + 2.5, Bakker 365, Claes 360 and the reserve at place 5 with 400. Visitors:
  // Dijk 370 and Evers 362.
  Shooter(1, 1, QStringLiteral("Aalders"), 20, QStringLiteral("2.5"));
  Shooter(1, 2, QStringLiteral("Bakker"), 5);
  Shooter(1, 3, QStringLiteral("Claes"), 0);
  Shooter(1, 5, QStringLiteral("Reserve"), 40);
  Shooter(2, 1, QStringLiteral("Dijk"), 10);
  Shooter(2, 2, QStringLiteral("Evers"), 2);

  // Builds and prints the sheet in one call, to a PDF named after its title.
  TPrintResultGEBTeams::PrintGEBResults(ActionConnection());
  const QString file = Printed(QStringLiteral("GEB Team results"));
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(PdfInfo(file, QStringLiteral("Pages")), QStringLiteral("1"));
  // 842 by 595 points is A4 in landscape.
  EXPECT_TRUE(PdfInfo(file, QStringLiteral("Page size")).contains(QStringLiteral("842 x 595")))
      << PdfInfo(file, QStringLiteral("Page size")).toStdString();
  const QString text = PdfLines(file).join(u'\n');
  EXPECT_TRUE(text.contains(QStringLiteral("Schietcompetitie R.E.Z."))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Wedstrijddatum: ") +
                            FormatDateTime(QStringLiteral("dddddd"), Today(), FixedFormatSettings())));
  EXPECT_TRUE(text.contains(QStringLiteral("Klasse: B2")));
  EXPECT_TRUE(text.contains(QStringLiteral("Ontvangende vereniging: De Roos")));
  EXPECT_TRUE(text.contains(QStringLiteral("Bezoekende vereniging: Willem Tell")));
  // The shot headings 1 to 20 over the shots alone.
  EXPECT_TRUE(text.contains(QStringLiteral("Nr Naam Kl 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 Score "
                                           "Cor. Totaal")))
      << text.toStdString();
  // The home total, 382.5 + 365 + 360, printed whole on the page.
  EXPECT_TRUE(text.contains(ResultNumberText("#,#.#", 1107.5))) << text.toStdString();
  // The reserve's whole 20 shots and group sums, its score, no total.
  EXPECT_TRUE(text.contains(QStringLiteral("10 10 10 10 10 50 10 10 10 10 10 50")));
  // Only the reserve scores 400; the highest competing shooter is Aalders
  // with 380 before the handicap.
  EXPECT_TRUE(text.contains(QStringLiteral("Hoogste schutter:"))) << text.toStdString();
  // With a single highest shooter, the caption is singular and there is only one numbered line.
  EXPECT_FALSE(text.contains(QStringLiteral("Hoogste schutters:")));
  EXPECT_TRUE(text.contains(QStringLiteral("1. Aalders")));
  EXPECT_FALSE(text.contains(QStringLiteral("2. ")));
  EXPECT_TRUE(text.contains(QStringLiteral("Hoogste score:")));
  EXPECT_TRUE(text.contains(QStringLiteral("Handtekeningen:")));
}

TEST_F(ResultGEBTeamsTest, TheBandsAndBoxesStandWhereTheLayoutPutsThem)
{
  // Aalders and Dijk each score 3 * 10 + 37 * 9 = 363, Aalders with a 2.5 handicap. The visiting
  // reserve at place 5 scores 360.
  Shooter(1, 1, QStringLiteral("Aalders"), 3, QStringLiteral("2.5"));
  Shooter(2, 1, QStringLiteral("Dijk"), 3);
  Shooter(2, 5, QStringLiteral("Reserve"), 0);
  TPrintResultGEBTeams sheet;
  TCvCustomReport report;
  Build(sheet, report);
  ASSERT_EQ(report.GetPreparedPages().Count(), 1);
  TCvReportPage *page = report.GetPreparedPages().Items(0);
  // A4 landscape, 297 by 210 mm.
  EXPECT_DOUBLE_EQ(page->GetPageWidth(), 297);
  EXPECT_DOUBLE_EQ(page->GetPageHeight(), 210);
  const auto header = Bands(report, QStringLiteral("HeaderBand"));
  const auto home = Bands(report, QStringLiteral("HomeTeamBand"));
  const auto visitors = Bands(report, QStringLiteral("VisitorTeamBand"));
  const auto footer = Bands(report, QStringLiteral("FooterBand"));
  ASSERT_EQ(header.size(), 1u);
  ASSERT_EQ(home.size(), 1u);
  ASSERT_EQ(visitors.size(), 1u);
  ASSERT_EQ(footer.size(), 1u);
  // The header takes 15 mm from the 9 mm margin, the home team starts at 24 and the visitors right
  // after its 68.5 mm. The 40 mm footer ends 9 mm above the page bottom: 210 - 9 - 40 = 161.
  EXPECT_DOUBLE_EQ(header[0]->GetTop(), 9);
  EXPECT_DOUBLE_EQ(header[0]->GetHeight(), 15);
  EXPECT_DOUBLE_EQ(home[0]->GetTop(), 24);
  EXPECT_DOUBLE_EQ(home[0]->GetHeight(), 68.5);
  EXPECT_DOUBLE_EQ(visitors[0]->GetTop(), 24 + 68.5);
  EXPECT_DOUBLE_EQ(footer[0]->GetTop(), 210 - 9 - 40);
  EXPECT_DOUBLE_EQ(footer[0]->GetHeight(), 40);

  // Ten rows of h = (68.5 - 5) / 10 = 6.35 mm under a 5 mm heading, and 32 slots of s = (279 - 98)
  // / 32 = 5.65625 mm starting at 60 mm.
  const double h = (68.5 - 5) / 10;
  const double s = (279.0 - 98) / 32;
  // Heading "6" is bold, one row down at 5 + h, in slot 8. ShotSlot(6) is 8, which leaves slots 5
  // and 7 empty and slot 6 for the first sum.
  TCvReportText *shot6 = TextAt(*home[0], QStringLiteral("6"));
  ASSERT_NE(shot6, nullptr);
  EXPECT_DOUBLE_EQ(shot6->GetTop(), h + 5);
  EXPECT_DOUBLE_EQ(shot6->GetLeft(), 60 + 8 * s);
  EXPECT_EQ(shot6->GetFont().GetStyle() & TCvFontData::fsBold, TCvFontData::fsBold);
  // The first shooter's row: three 10s and two 9s, the bold sum in the
  // seventh slot, the bold counting total.
  TCvReportText *sum = TextAt(*home[0], QStringLiteral("48"));
  ASSERT_NE(sum, nullptr);
  EXPECT_DOUBLE_EQ(sum->GetLeft(), 60 + 6 * s);
  EXPECT_DOUBLE_EQ(sum->GetTop(), 2 * h + 5);
  EXPECT_EQ(sum->GetFont().GetStyle() & TCvFontData::fsBold, TCvFontData::fsBold);
  // Score 363 + 2.5 handicap; the team total in 14 point bold, ending at
  // the band's right edge.
  TCvReportText *total = TextAt(*home[0], ResultNumberText("#.#", 365.5));
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->GetFont().GetStyle() & TCvFontData::fsBold, TCvFontData::fsBold);
  TCvReportText *teamTotal = nullptr;
  // The team total is found by its item name, since its text equals Aalders' own total of 365.5.
  for (int i = 0; i < home[0]->GetItems().Count(); ++i)
    if (home[0]->GetItems().Items(i)->GetName() == QLatin1String("TeamTotal"))
      teamTotal = static_cast<TCvReportText *>(home[0]->GetItems().Items(i));
  ASSERT_NE(teamTotal, nullptr);
  EXPECT_DOUBLE_EQ(teamTotal->GetLeft() + teamTotal->GetWidth(), 279);
  EXPECT_EQ(teamTotal->GetAlignment(), 2);
  EXPECT_EQ(teamTotal->GetFont().GetSize(), 14);
  EXPECT_EQ(teamTotal->GetText(), ResultNumberText("#,#.#", 365.5));
  // The reserve has no handicap and no total: its score is the last text.
  const QStringList visitorTexts = Texts(*visitors[0]);
  EXPECT_EQ(visitorTexts.last(), QStringLiteral("360"));

  // Two signature boxes of 45 by 5 mm.
  int boxes = 0;
  for (int i = 0; i < footer[0]->GetItems().Count(); ++i)
    if (auto *box = dynamic_cast<TCvReportShape *>(footer[0]->GetItems().Items(i)))
    {
      ++boxes;
      EXPECT_DOUBLE_EQ(box->GetWidth(), 45);
      EXPECT_DOUBLE_EQ(box->GetHeight(), 5);
      EXPECT_DOUBLE_EQ(box->GetTop(), 26);
      EXPECT_DOUBLE_EQ(box->GetPenWidth(), 0.3);
    }
  EXPECT_EQ(boxes, 2);
  // Both 363: two highest shooters.
  EXPECT_NE(TextAt(*footer[0], QStringLiteral("Hoogste schutters:")), nullptr);
}

TEST_F(ResultGEBTeamsTest, EveryCompetingShooterIsHighestWhenAllScoreNothing)
{
  // Two participants per team and a visiting reserve, none with any shots.
  for (int position = 1; position <= 2; ++position)
  {
    AddSlot(1, position, NewParticipant(false, QStringLiteral("Thuis%1").arg(position)));
    AddSlot(2, position, NewParticipant(false, QStringLiteral("Uit%1").arg(position)));
  }
  AddSlot(2, 5, NewParticipant(false, QStringLiteral("Reserve")));
  TPrintResultGEBTeams sheet;
  TCvCustomReport report;
  Build(sheet, report);
  // With every score 0, the four competing shooters tie as highest and the reserve is not among
  // them.
  const auto highest = TPrintResultGEBTeams::HighestShooters(sheet.GetResults());
  EXPECT_EQ(highest.size(), 4u);
  const auto footer = Bands(report, QStringLiteral("FooterBand"));
  ASSERT_EQ(footer.size(), 1u);
  EXPECT_NE(TextAt(*footer[0], QStringLiteral("Hoogste schutters:")), nullptr);
  const QStringList texts = Texts(*footer[0]);
  // Four lines of the form "1. ", none of them naming the reserve.
  EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("^\\d\\. "))).size(), 4);
  EXPECT_TRUE(texts.filter(QStringLiteral("Reserve")).isEmpty());
}

TEST(ResultGEBTeamsSlots, ShotsFillTheFirstFiveSlotsAndTheSumTheSeventh)
{
  // Shots 1 to 5 take slots 0 to 4, and each later group of five starts 8 slots on (shot 6 at 8,
  // shot 20 at 28). Group g's sum sits at 6 + 8g, so group 3's is at 30.
  EXPECT_EQ(TPrintResultGEBTeams::ShotSlot(1), 0);
  EXPECT_EQ(TPrintResultGEBTeams::ShotSlot(5), 4);
  EXPECT_EQ(TPrintResultGEBTeams::ShotSlot(6), 8);
  EXPECT_EQ(TPrintResultGEBTeams::ShotSlot(20), 28);
  EXPECT_EQ(TPrintResultGEBTeams::SumSlot(0), 6);
  EXPECT_EQ(TPrintResultGEBTeams::SumSlot(3), 30);
}

TEST(ResultGEBTeamsSlots, ManyHighestShootersStayInsideTheFooter)
{
  // Eight lines down the left, then columns of five above the signatures.
  const QPointF expected[] = {{35, 0}, {35, 35}, {80, 0}, {80, 20}, {125, 0}};
  const int indexes[] = {0, 7, 8, 12, 13};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(TPrintResultGEBTeams::HighestShooterPosition(indexes[i]), expected[i]) << indexes[i];
  // Each of the first 28 places keeps a 43 by 5 mm name inside the 40 mm footer and the 279 mm
  // width.
  for (int index = 0; index < 28; ++index)
  {
    const QPointF at = TPrintResultGEBTeams::HighestShooterPosition(index);
    EXPECT_LE(at.y() + 5, 40) << index;
    EXPECT_LE(at.x() + 43, 279) << index;
    // Names beside the signatures end above them.
    if (at.x() + 43 > 80)
    {
      EXPECT_LE(at.y() + 5, 26) << index;
    }
  }
}

} // namespace print_panel_lists_test
