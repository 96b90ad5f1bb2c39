// The prints that the participants panels start: the club participant list
// from the panel's own dataset, the league match sheet and the
// accreditation card. Printed through the PDF print target and read back,
// or looked at on the prepared page.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_collection.h"
#include "app/language_list.h"
#include "app/language_manager.h"
#include "app/start_language.h"
#include "app/vendor_info.h"
#include "framework/number_format.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/colors.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/contact_bo.h"
#include "model/contact_group_bo.h"
#include "model/liga_participants.h"
#include "model/liga_settings.h"
#include "model/model_types.h"
#include "model/participant_bo.h"
#include "model/photo_graphic.h"
#include "model/shooter_photo_bo.h"
#include "model/team_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_data_items.h"
#include "reportengine/report_draw_page.h"
#include "reportengine/report_print.h"
#include "reportengine/report_value_format.h"
#include "reports/print_accreditation_card.h"
#include "reports/print_club_participant_list.h"
#include "reports/print_result_liga.h"
#include "scoring/liga_results.h"
#include "support/external_tools.h"
#include "support/program_ini.h"
#include "support/program_read_scope.h"
#include "support/template_database.h"
#include "support/test_database.h"

namespace print_panel_prints_test
{

namespace
{
// Club inserted by SetUp with a city. NewShooter and NewParticipant use it by default, and the
// card test expects it printed as "De Roos - Ede".
constexpr int KClub = 811;
// Club whose city is a single blank. The card prints only its name, "Willem Tell", in the larger 4
// mm type.
constexpr int KClubWithoutCity = 812;

// The non-empty lines of a text, each with its runs of blanks made one.
QStringList Lines(const QString &text)
{
  QStringList lines;
  for (const QString &line : text.split(u'\n'))
    if (!line.trimmed().isEmpty())
      lines << line.simplified();
  return lines;
}

// Looks only at the first prepared page and returns the band at position `index` (counting from 0)
// among the bands called `name`, or nullptr if there are fewer. For example, index 2 gives the
// third band of that name. The report must have at least one prepared page.
TCvReportBand *PreparedBand(TCvCustomReport &report, const QString &name, int index = 0)
{
  TCvReportPage *page = report.GetPreparedPages().Items(0);
  for (int i = 0; i < page->GetItems().Count(); ++i)
    if (auto *band = dynamic_cast<TCvReportBand *>(page->GetItems().Items(i)))
      if (band->GetName() == name && index-- == 0)
        return band;
  return nullptr;
}

// Returns the first item in the band with this name, cast to T. If that first match is of another
// type, the result is nullptr and no later item is checked.
template <class T> T *Item(TCvReportBand &band, const QString &name)
{
  for (int i = 0; i < band.GetItems().Count(); ++i)
    if (band.GetItems().Items(i)->GetName() == name)
      return dynamic_cast<T *>(band.GetItems().Items(i));
  return nullptr;
}

// Keeps the band's own item order. Tests rely on it when they index headings and totals by
// position, or take the item just before the title as its shadow.
template <class T> std::vector<T *> Items(TCvReportBand &band)
{
  std::vector<T *> items;
  for (int i = 0; i < band.GetItems().Count(); ++i)
    if (auto *item = dynamic_cast<T *>(band.GetItems().Items(i)))
      items.push_back(item);
  return items;
}

// Base fixture for the three print groups. It gives each test a fresh copy of the template
// database, Dutch languages, fixed number and date formats, and a temporary folder that receives
// the PDFs. The ActionConnection override points the inherited Exec, Value, Load and Store helpers
// at the program database.
class PanelPrintsTest : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    // A failure here is fatal, so SetUp stops before any database connection is tried.
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    // The database and the competition management are freed before connecting. This way the next
    // VnDatabase() call opens the copy just written to the ini, and nothing from an earlier test
    // carries over.
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    // Both the output language and the user interface language are set. The printed captions come
    // from the output language.
    SelectStartLanguage(OutputLanguageManager(), QStringLiteral("nl-NL"));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    // Fixed format settings make the printed numbers and dates independent of the machine's
    // locale.
    SetReportFormatSettings(FixedFormatSettings());
    ASSERT_TRUE(Output.isValid());
    // Every print is written as "<title>.pdf" into the temporary folder. Printed() builds that
    // path.
    SetReportPrintTargetFolder(Output.path());
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (%1, 'De Roos', 'Ede')")
             .arg(KClub));
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (%1, 'Willem Tell', ' ')")
             .arg(KClubWithoutCity));
  }

  // Undoes SetUp. The print target folder is cleared before the fixture's temporary folder is
  // deleted, and the ini file written by SetUp is removed last.
  void TearDown() override
  {
    SetReportPrintTargetFolder(QString());
    ResetReportFormatSettings();
    ResetProcessLanguages();
    FreeCompetitionManagement();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  // Must run before NewDiscipline, NewCategory, NewParticipant and NewGroup, because they all read
  // Competition. The discipline is stored before LoadCompetition, so the loaded competition
  // already contains it; VnCache is then refreshed to match.
  void OpenCompetition(TCompetitionType kind, const QString &title)
  {
    TCompetitionBO competition;
    competition.SetTitle(title);
    competition.SetCompetitionType(kind);
    ASSERT_TRUE(Store(competition));
    Competition = competition.GetCompetitionID();
    Discipline = NewDiscipline(QStringLiteral("LG"), QStringLiteral("Luchtgeweer 10m"));
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
    VnCache().Refresh();
  }

  // Takes the lowest DisciplineID found in the template database. It uses EXPECT instead of ASSERT
  // because gtest only allows fatal assertions in functions returning void.
  int NewDiscipline(const QString &code, const QString &description)
  {
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(Competition);
    discipline.SetDisciplineID(Value(QStringLiteral("SELECT MIN(DisciplineID) FROM Disciplines")).toInt());
    discipline.SetDisciplineCode(code);
    discipline.SetDescription(description);
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(0);
    EXPECT_TRUE(Store(discipline));
    return discipline.GetCompetitionDisciplineID();
  }

  // With 40 shots in series of 10, the league sheet shows four series columns per shooter.
  // Personal and team shots are set to the same count.
  int NewCategory(int discipline, const QString &code, const QString &description, int shots = 40)
  {
    TCategoryBO category;
    category.SetCompetitionDisciplineID(discipline);
    category.SetCategoryCode(code);
    category.SetDescription(description);
    category.SetPersonalShots(shots);
    category.SetTeamShots(shots);
    category.SetSerieSize(10);
    category.SetShootersInTeam(3);
    category.SetExcludeWorstShots(0);
    EXPECT_TRUE(Store(category));
    return category.GetCategoryID();
  }

  // The class description is set to its code, so the class prints as its code.
  int NewClass(int category, const QString &code)
  {
    TClassesBO cls;
    cls.SetCategoryID(category);
    cls.SetClassCode(code);
    cls.SetDescription(code);
    EXPECT_TRUE(Store(cls));
    return cls.GetClassID();
  }

  // Shooter ids are 801, 802 and so on, counted per test by Shooters. The two-argument arg fills
  // %2 with lastName and %3 with firstName, matching the column order LastName, FirstName.
  int NewShooter(const QString &firstName, const QString &lastName, int mainClub = KClub)
  {
    const int shooter = ++Shooters + 800;
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName, MainClubID) VALUES (%1, "
                        "'%2', '%3', %4)")
             .arg(shooter)
             .arg(lastName, firstName)
             .arg(mainClub));
    return shooter;
  }

  // Stores the participant in the open competition. Its club defaults to KClub, independent of the
  // shooter's main club.
  int NewParticipant(int shooter, int discipline, int classID, int club = KClub)
  {
    TParticipantBO participant;
    participant.SetCompetitionID(Competition);
    participant.SetCompetitionDisciplineID(discipline);
    participant.SetShooterID(shooter);
    participant.SetClubID(club);
    participant.SetClassID(classID);
    EXPECT_TRUE(Store(participant));
    return participant.GetParticipantID();
  }

  // Path of a print by its title. A second print with the same title is written as "<title> (2)",
  // as TwoPrintsGiveTheSameList shows.
  QString Printed(const QString &title) const { return Output.filePath(title + QStringLiteral(".pdf")); }

  // Destroyed with the fixture, which removes every PDF a test wrote.
  QTemporaryDir Output;
  int Competition = 0;
  int Discipline = 0;
  // Counter behind NewShooter's ids. Each fixture instance starts it at 0.
  int Shooters = 0;
};

// ---- club participant list ------------------------------------------------------------

class ClubParticipantListTest : public PanelPrintsTest
{
protected:
  // An open match with one team, number 1 of KClub. Rows that carry its id in TeamID print the
  // team name "Roos Een".
  void SetUp() override
  {
    PanelPrintsTest::SetUp();
    OpenCompetition(ctOpenMatch, QStringLiteral("Clubkampioenschap"));
    TTeamBO team;
    team.SetCompetitionID(Competition);
    team.SetTeamName(QStringLiteral("Roos Een"));
    team.SetTeamNumber(1);
    team.SetClubID(KClub);
    ASSERT_TRUE(Store(team));
    Team = team.GetTeamID();
  }

  // The columns the participants panels hold, in the panels' order.
  void Fill(TCvClientDataset &dataset, const QList<QVariantList> &rows)
  {
    // Twelve string columns of width 60, followed by the integer TeamID, give thirteen fields. The
    // values in Row must follow this order exactly.
    const char *strings[] = {"ClubFullName",         "ParticipantFullName", "RegisterID",    "DisciplineCode",
                             "PersonalCategoryCode", "PersonalClassCode",   "PersonalShots", "TeamNumber",
                             "TeamCategoryCode",     "TeamClassCode",       "TeamShots",     "LaneNumber"};
    for (const char *name : strings)
      dataset.AddField(QString::fromLatin1(name), TCvFieldType::String, 60);
    dataset.AddField(QStringLiteral("TeamID"), TCvFieldType::Integer);
    for (const QVariantList &row : rows)
      dataset.AppendRow(row);
    // Opening after the rows are appended puts the dataset on its first row. The tests move on
    // from there.
    dataset.Open();
  }

  // Every row has discipline LG, 40 shots, team number 1, team category SEN, class A and lane 7.
  // Only the club, name, start number, personal category, personal class and team id vary.
  static QVariantList Row(const QString &club, const QString &name, int start, const QString &category,
                          const QString &cls, const QVariant &team)
  {
    return {club,
            name,
            QString::number(start),
            QStringLiteral("LG"),
            category,
            cls,
            QStringLiteral("40"),
            QStringLiteral("1"),
            QStringLiteral("SEN"),
            QStringLiteral("A"),
            QStringLiteral("40"),
            QStringLiteral("7"),
            team};
  }

  // The lines of the printout without the print time, which may change
  // between two prints.
  static QStringList Stable(const QString &file)
  {
    // Matches a day-month-year time such as two digits, a dash, two digits, a dash, four digits,
    // then hours and minutes.
    static const QRegularExpression time(QStringLiteral("\\d\\d-\\d\\d-\\d\\d\\d\\d \\d\\d:\\d\\d"));
    QStringList lines = Lines(PdfText(file));
    // Empty lines were already dropped by Lines, so a line that held only the time stays as an
    // empty string. The count stays the same between the two prints.
    for (QString &line : lines)
      line = line.remove(time).trimmed();
    return lines;
  }

  int Team = 0;
};

// The list starts at the dataset's current record. After one Next the first row ("Niet Gedrukt")
// lies behind the cursor and is left out, while the remaining two rows print and the dataset ends
// at Eof.
TEST_F(ClubParticipantListTest, PrintsOneLinePerRowFromTheCurrentRecord)
{
  TCvClientDataset dataset;
  Fill(dataset, {Row(QStringLiteral("Al Voor"), QStringLiteral("Niet Gedrukt"), 1, QStringLiteral("SEN"),
                     QStringLiteral("A"), Team),
                 Row(QStringLiteral(" De Roos "), QStringLiteral(" Bakker, Els "), 12,
                     QStringLiteral(" SEN "), QStringLiteral(" A "), Team),
                 Row(QStringLiteral("De Roos"), QStringLiteral("Jansen, Piet"), 7, QStringLiteral("JUN"),
                     QStringLiteral(" - "), 99999)});
  // Moves from the first row to the second, so printing starts at "Bakker, Els".
  dataset.Next();
  TClubParticipantListTexts texts;
  {
    // The list lives in its own block, so it is destroyed before the file is checked. The captions
    // are copied into `texts` before that.
    TPrintClubParticipantList list;
    texts = list.GetTexts();
    list.Print(VnDatabase().GetConnection(), dataset);
  }
  EXPECT_TRUE(dataset.Eof());
  const QString file = Printed(QStringLiteral("Club participant list"));
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(PdfInfo(file, QStringLiteral("Pages")), QStringLiteral("1"));
  const QStringList lines = Lines(PdfText(file));
  ASSERT_GE(lines.size(), 5);
  EXPECT_EQ(lines[0], QStringLiteral("Clubkampioenschap"));
  // The captions in the output language, links to the shared words resolved.
  for (const QString *caption : {&texts.Association, &texts.Name, &texts.StartNumber, &texts.Discipline,
                                 &texts.Individual, &texts.Team})
  {
    EXPECT_FALSE(caption->isEmpty());
    EXPECT_FALSE(caption->startsWith(u'>')) << caption->toStdString();
  }
  // The heading line is the six captions joined by single blanks, because Lines collapses the
  // table spacing. Index 1, between the title and the headings, is not checked.
  EXPECT_EQ(lines[2], QStringList({texts.Association, texts.Name, texts.StartNumber, texts.Discipline,
                                   texts.Individual, texts.Team})
                          .join(u' '));
  // Trimmed texts; a class "-" leaves the category alone; a team that is
  // not found leaves the team column empty.
  EXPECT_EQ(lines[3], QStringLiteral("De Roos Bakker, Els 12 LG SEN A Roos Een"));
  EXPECT_EQ(lines[4], QStringLiteral("De Roos Jansen, Piet 7 LG JUN"));
  EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Niet Gedrukt")));
  // The page ends with the vendor footer, compared after the same blank collapsing.
  EXPECT_EQ(lines.last(), VendorInfo().VendorText().simplified());
}

// With no rows the page still prints the title, the line after it, the headings and the footer,
// which is exactly four lines.
TEST_F(ClubParticipantListTest, AnEmptyDatasetPrintsTheHeadingsAndFooterOnly)
{
  TCvClientDataset dataset;
  Fill(dataset, {});
  TPrintClubParticipantList list;
  list.Print(VnDatabase().GetConnection(), dataset);
  const QString file = Printed(QStringLiteral("Club participant list"));
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(PdfInfo(file, QStringLiteral("Pages")), QStringLiteral("1"));
  const QStringList lines = Lines(PdfText(file));
  // On failure the whole text is printed as the message, so a wrong line count can be diagnosed.
  ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("Clubkampioenschap"));
  EXPECT_TRUE(lines[2].startsWith(list.GetTexts().Association));
  EXPECT_EQ(lines[3], VendorInfo().VendorText().simplified());
}

// Each round builds its own dataset and list from the same rows. The first round writes "Club
// participant list.pdf" and the second "Club participant list (2).pdf".
TEST_F(ClubParticipantListTest, TwoPrintsGiveTheSameListAndRegisterTheDatasetOnce)
{
  const QList<QVariantList> rows = {Row(QStringLiteral("De Roos"), QStringLiteral("Bakker, Els"), 12,
                                        QStringLiteral("SEN"), QStringLiteral("A"), Team),
                                    Row(QStringLiteral("De Roos"), QStringLiteral("Jansen, Piet"), 7,
                                        QStringLiteral("JUN"), QStringLiteral("-"), 0)};
  for (int i = 0; i < 2; ++i)
  {
    TCvClientDataset dataset;
    Fill(dataset, rows);
    TPrintClubParticipantList list;
    list.Print(VnDatabase().GetConnection(), dataset);
  }
  const QStringList first = Stable(Printed(QStringLiteral("Club participant list")));
  const QStringList second = Stable(Printed(QStringLiteral("Club participant list (2)")));
  // Six lines: title, the time line (now empty), headings, two rows and footer.
  EXPECT_EQ(first.size(), 6);
  EXPECT_EQ(first, second);
  TCvReportApplicationDatasets &datasets = ReportApplicationProvider().GetDatasets();
  int named = 0;
  // Names are compared case-insensitively. After two prints exactly one registered dataset is
  // called ClubParticipantList.
  for (int i = 0; i < datasets.Count(); ++i)
    named += datasets.Get(i)->Name.compare(QStringLiteral("ClubParticipantList"), Qt::CaseInsensitive) == 0;
  EXPECT_EQ(named, 1);
  // The registered dataset has 11 fields, while Fill gives the panel dataset 13.
  EXPECT_EQ(datasets.Find(QStringLiteral("ClubParticipantList"))->GetFields().Count(), 11);
}

// ---- league match sheet ---------------------------------------------------------------

class ResultLigaTest : public PanelPrintsTest
{
protected:
  // A league match with category SEN (40 shots) and class A. The competition cache is refreshed
  // after both are stored so the sheet can find them.
  void SetUp() override
  {
    PanelPrintsTest::SetUp();
    OpenCompetition(ctLeagueMatch, QStringLiteral("Competitie ronde 3"));
    Class = NewClass(NewCategory(Discipline, QStringLiteral("SEN"), QStringLiteral("Senioren")),
                     QStringLiteral("A"));
    VnCompetitionCache().Refresh();
  }

  // Loads the settings row that already exists for the competition, which must be present, and
  // stores the number of pairs, the points for win, draw and loss (2, 1, 0) and the two team
  // captions.
  void Settings(const QString &team1, const QString &team2, int pairs)
  {
    TLigaSettings settings;
    settings.SetCompetitionID(Competition);
    ASSERT_TRUE(Load(settings));
    settings.SetParticipantNumber(pairs);
    settings.SetPointsByWin(2);
    settings.SetPointsByEqual(1);
    settings.SetPointsByLose(0);
    settings.SetTeamDescription1(team1);
    settings.SetTeamDescription2(team2);
    ASSERT_TRUE(Store(settings));
  }

  // A shooter with a completed first total of 40 shots, `tens` of them 10
  // and the rest 9.
  int Shooter(const QString &lastName, int tens)
  {
    // Each shooter gets its own participant in class A, with first name Jan and the given last
    // name.
    const int id = NewParticipant(NewShooter(QStringLiteral("Jan"), lastName), Discipline, Class);
    Exec(QStringLiteral(
             "INSERT INTO Totals (ParticipantID, TotalNumber, Completed, Remarks) VALUES (%1, 0, 1, '')")
             .arg(id));
    // Shots 1 to `tens` are 10 and the rest 9, so the total is 360 + tens. For example, 22 tens
    // fill the first two series of ten with 100, the third series gets 92 and the fourth 90, which
    // makes 382.
    for (int n = 1; n <= 40; ++n)
      Exec(QStringLiteral(
               "INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot) VALUES (%1, 0, %2, %3)")
               .arg(id)
               .arg(n)
               .arg(n <= tens ? 10 : 9));
    return id;
  }

  // Four pairs: team 1 scores 380 + 381 + 381 + 381 = 1523.
  void FourPairs()
  {
    // Positions 1 to 4 each take a home shooter (side 1) and an away shooter (side 2).
    TLigaParticipants pairs;
    pairs.SetCompetitionID(Competition);
    const int home[] = {20, 21, 21, 21};
    // The away team scores 382 + 379 + 381 + 380 = 1522. Against home that is loss, win, draw,
    // loss for home, which gives home 0 + 2 + 1 + 2 = 5 points.
    const int away[] = {22, 19, 21, 20};
    for (int position = 1; position <= 4; ++position)
    {
      pairs.AddParticipant(position, 1)
          ->SetParticipantID(Shooter(QStringLiteral("Thuis %1").arg(position), home[position - 1]));
      pairs.AddParticipant(position, 2)
          ->SetParticipantID(Shooter(QStringLiteral("Gast %1").arg(position), away[position - 1]));
    }
    ASSERT_TRUE(Store(pairs));
  }

  int Class = 0;
};

TEST_F(ResultLigaTest, PrintsBothTeamsSideBySideWithTheirTotals)
{
  // Four pairs, and the team captions become the sheet's second line.
  Settings(QStringLiteral("SV Thuis"), QStringLiteral("SV Gast"), 4);
  FourPairs();
  TLigaResults results;
  TResultLigaTexts texts;
  {
    TPrintResultLiga sheet;
    texts = sheet.GetTexts();
    sheet.Print(VnDatabase().GetConnection());
    // The averages are copied from the sheet before it is destroyed with its block. The test
    // compares the printed averages against the sheet's own values instead of recomputing them.
    results.Team1.Average = sheet.GetResults().Team1.Average;
    results.Team2.Average = sheet.GetResults().Team2.Average;
    results.Team1.Points = sheet.GetResults().Team1.Points;
  }
  const QString file = Printed(QStringLiteral("Liga results"));
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(PdfInfo(file, QStringLiteral("Pages")), QStringLiteral("1"));
  // A landscape A4 page in points, allowing for the two ways the width may be rounded.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^(842|841\\.89) x 595"))
                  .match(PdfInfo(file, QStringLiteral("Page size")))
                  .hasMatch())
      << PdfInfo(file, QStringLiteral("Page size")).toStdString();
  const QString text = PdfText(file);
  const QStringList lines = Lines(text);
  ASSERT_GE(lines.size(), 9);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Competitie ronde 3"))) << lines[0].toStdString();
  // The title line ends with the print date and time.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("\\d\\d-\\d\\d-\\d\\d\\d\\d \\d\\d:\\d\\d$"))
                  .match(lines[0])
                  .hasMatch())
      << lines[0].toStdString();
  EXPECT_EQ(lines[1], QStringLiteral("SV Thuis SV Gast"));
  // Pair 1: 380 against 382; series of ten shots, total, match points.
  EXPECT_EQ(lines[2], QStringLiteral("1 Thuis 1, Jan 100 100 90 90 380 0 1 Gast 1, Jan 100 100 92 90 382 2"));
  EXPECT_EQ(lines[3], QStringLiteral("2 Thuis 2, Jan 100 100 91 90 381 2 2 Gast 2, Jan 100 99 90 90 379 0"));
  EXPECT_EQ(lines[4], QStringLiteral("3 Thuis 3, Jan 100 100 91 90 381 1 3 Gast 3, Jan 100 100 91 90 381 1"));
  EXPECT_EQ(lines[5], QStringLiteral("4 Thuis 4, Jan 100 100 91 90 381 2 4 Gast 4, Jan 100 100 90 90 380 0"));
  // Home points are 0 + 2 + 1 + 2 = 5 and the home total is 1523, each written as caption, " : ",
  // value.
  EXPECT_TRUE(text.contains(texts.Points + QStringLiteral(" : 5")));
  EXPECT_TRUE(text.contains(texts.Total + QStringLiteral(" : 1523")));
  EXPECT_TRUE(text.contains(texts.Average + QStringLiteral(" : ") + results.Team1.Average));
  EXPECT_TRUE(text.contains(texts.Average + QStringLiteral(" : ") + results.Team2.Average));
  // One signature line per team.
  EXPECT_EQ(text.count(texts.Signature + QStringLiteral(" :")), 2);
  EXPECT_EQ(lines.last(), VendorInfo().VendorText().simplified());
}

// Builds the report without printing, so the prepared page can be inspected. Empty team captions
// give empty third and fourth title texts.
TEST_F(ResultLigaTest, PointsInLargeBoldTypeAndEmptyTeamNamesPrintEmptyHeadings)
{
  Settings(QString(), QString(), 4);
  FourPairs();
  TPrintResultLiga sheet;
  TCvCustomReport report;
  sheet.Build(report, TProgramReadScope());
  ASSERT_EQ(report.GetPreparedPages().Count(), 1);
  // The prepared page's orientation is expected to be 1.
  EXPECT_EQ(report.GetPreparedPages().Items(0)->GetOrientation(), 1);
  TCvReportBand *title = PreparedBand(report, QStringLiteral("TitleBand"));
  ASSERT_NE(title, nullptr);
  const std::vector<TCvReportText *> headings = Items<TCvReportText>(*title);
  ASSERT_EQ(headings.size(), 4u);
  EXPECT_EQ(headings[2]->GetText(), QString());
  EXPECT_EQ(headings[3]->GetText(), QString());
  int pairLines = 0;
  // Asks for the pairLines-th participant band until none is left. The count comes out at one band
  // per pair, 4 here.
  while (PreparedBand(report, QStringLiteral("LigaParticipantBand"), pairLines))
    ++pairLines;
  EXPECT_EQ(pairLines, 4);
  TCvReportBand *totals = PreparedBand(report, QStringLiteral("TeamTotalBand"));
  ASSERT_NE(totals, nullptr);
  const std::vector<TCvReportText *> values = Items<TCvReportText>(*totals);
  // Three texts per team in the totals band. The first text of each three is the points, the
  // second the total.
  ASSERT_EQ(values.size(), 6u);
  for (int team = 0; team < 2; ++team)
  {
    TCvReportText *points = values[static_cast<size_t>(3 * team)];
    EXPECT_EQ(points->GetEffectiveFont().GetSize(), 14);
    EXPECT_NE(points->GetEffectiveFont().GetStyle() & TCvFontData::fsBold, 0);
    // Points are centred on each half of a 279 mm width. Team 0 is at 139.5 − 42.5 = 97, and team
    // 1 at 279 − 42.5 = 236.5.
    EXPECT_DOUBLE_EQ(points->GetLeft(), 279.0 / 2 + team * 279.0 / 2 - 42.5);
    // Only the points are bold. The total that follows has style 0.
    EXPECT_EQ(values[static_cast<size_t>(3 * team + 1)]->GetEffectiveFont().GetStyle(), 0);
  }
  EXPECT_EQ(values[1]->GetText(), sheet.GetTexts().Total + QStringLiteral(" : 1523"));
}

// A translated caption with a "%" prints as it stands: it never becomes a
// directive of the value's pattern.
TEST_F(ResultLigaTest, APercentInACaptionPrintsAsWritten)
{
  // Needs the full match so the points (5) and the total (1523) have values.
  Settings(QStringLiteral("A"), QStringLiteral("B"), 4);
  FourPairs();
  TLanguageManager &output = OutputLanguageManager();
  // A new language list is added to the output language manager and selected. Its two captions are
  // added after selection, and the build still picks them up.
  TLanguageList *language = output.Collection().AddList();
  language->SetCode(QStringLiteral("xx-PR"));
  language->SetFileName(Output.filePath(QStringLiteral("lang-xx-PR.xml")));
  ASSERT_TRUE(output.SetLanguage(QStringLiteral("xx-PR")));
  // The caption holds a "%" that is not a placeholder and a "%d" that looks like one.
  language->AddItem(QStringLiteral("reports.ResultLiga.Points"), QStringLiteral("100% %d punten"));
  language->AddItem(QStringLiteral("reports.ResultLiga.Total"), QStringLiteral("Totaal %s"));
  TPrintResultLiga sheet;
  TCvCustomReport report;
  // Build must not throw, and the captions must come out unchanged, with " : " and the value
  // appended.
  ASSERT_NO_THROW(sheet.Build(report, TProgramReadScope()));
  TCvReportBand *totals = PreparedBand(report, QStringLiteral("TeamTotalBand"));
  ASSERT_NE(totals, nullptr);
  const std::vector<TCvReportText *> values = Items<TCvReportText>(*totals);
  ASSERT_EQ(values.size(), 6u);
  EXPECT_EQ(values[0]->GetText(), QStringLiteral("100% %d punten : 5"));
  EXPECT_EQ(values[1]->GetText(), QStringLiteral("Totaal %s : 1523"));
}

// ---- accreditation card -----------------------------------------------------------------

TEST(DarkenColorTest, LowersEachChannelBy64NotBelowZero)
{
  // Each byte drops by 64 (0x40). 0x80 becomes 0x40, 0xC0 becomes 0x80 and 0xFF becomes 0xBF.
  EXPECT_EQ(DarkenColor(0x80C0FF), 0x4080BF);
  // 0x20, 0x30 and 0x40 all minus 64 reach zero or less, so each is clamped to 0.
  EXPECT_EQ(DarkenColor(0x203040), 0x000000);
  EXPECT_EQ(DarkenColor(0x0000FF), 0x0000BF);
  // A system colour is resolved first.
  const QColor text = ColorToQColor(clWindowText);
  EXPECT_EQ(DarkenColor(clWindowText),
            QColorToColor(QColor(std::max(0, text.red() - 64), std::max(0, text.green() - 64),
                                 std::max(0, text.blue() - 64))));
}

TEST(AccreditationCardTextTest, NameHeightFollowsTheLongerName)
{
  const struct
  {
    int FirstLength;
    int LastLength;
    double Height;
  } cases[] = {{14, 14, 7.8}, {15, 3, 6.8}, {3, 19, 6.8}, {20, 3, 5.8}, {3, 25, 5.8}};
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(
        TPrintAccreditationCard::NameFontHeight(QString(c.FirstLength, u'a'), QString(c.LastLength, u'b')),
        c.Height)
        << c.FirstLength << " " << c.LastLength;
}

TEST(AccreditationCardTextTest, GroupLinesShortenLongDisciplines)
{
  // 36 characters, past both limits.
  const QString longDiscipline = QStringLiteral("Luchtgeweer 10 meter staand opgelegd"); // 36
  // 29 characters, exactly the limit without a group. One more character switches to the code.
  const QString discipline29 = QStringLiteral("Luchtgeweer 10 meter staand o");          // 29
  const struct
  {
    bool Group;
    QString Function;
    QString Discipline;
    QString Category;
    QString Line1;
    QString Line2;
  } cases[] = {
      // A contact: the group and the function.
      {true, QStringLiteral("Jury"), QString(), QString(), QStringLiteral("Officials"),
       QStringLiteral("Jury")},
      // A participant in a group: discipline and category, the code beyond 34.
      {true, QString(), QStringLiteral("Luchtgeweer"), QStringLiteral("Senioren"),
       QStringLiteral("Officials"), QStringLiteral("Luchtgeweer Senioren")},
      {true, QString(), longDiscipline, QStringLiteral("Senioren"), QStringLiteral("Officials"),
       QStringLiteral("LGO Senioren")},
      // Without a group: the discipline (its code beyond 29) and the category.
      {false, QString(), discipline29, QStringLiteral("Senioren"), discipline29, QStringLiteral("Senioren")},
      {false, QString(), discipline29 + QStringLiteral("p"), QStringLiteral("Senioren"),
       QStringLiteral(" LGO "), QStringLiteral("Senioren")},
  };
  for (const auto &c : cases)
  {
    QString line1;
    QString line2;
    // The group caption is always "Officials" and the code " LGO " with blanks. Line1 and line2
    // are output parameters.
    TPrintAccreditationCard::GroupLines(c.Group, QStringLiteral("Officials"), c.Function, c.Discipline,
                                        QStringLiteral(" LGO "), c.Category, line1, line2);
    EXPECT_EQ(line1, c.Line1) << c.Discipline.toStdString();
    EXPECT_EQ(line2, c.Line2) << c.Discipline.toStdString();
  }
}

// Open match with category SEN and two classes. Class A and class B let the tests pick a
// class-specific group or the general participants group.
class AccreditationCardTest : public PanelPrintsTest
{
protected:
  void SetUp() override
  {
    PanelPrintsTest::SetUp();
    OpenCompetition(ctOpenMatch, QStringLiteral("Open kampioenschap"));
    Category = NewCategory(Discipline, QStringLiteral("SEN"), QStringLiteral("Senioren"));
    Class = NewClass(Category, QStringLiteral("A"));
    OtherClass = NewClass(Category, QStringLiteral("B"));
    VnCompetitionCache().Refresh();
  }

  // An invalid colour leaves the group without an accreditation colour. A zero class, category or
  // discipline id leaves that link unset.
  int NewGroup(const QString &description, const QVariant &color, bool participants, int classID = 0,
               int categoryID = 0, int disciplineID = 0)
  {
    TContactGroupBO group;
    group.SetCompetitionID(Competition);
    group.SetDescription(description);
    group.SetParticipantsGroup(participants);
    if (color.isValid())
      group.SetAccreditationColor(color.toInt());
    if (classID > 0)
      group.SetClassID(classID);
    if (categoryID > 0)
      group.SetCategoryID(categoryID);
    if (disciplineID > 0)
      group.SetCompetitionDisciplineID(disciplineID);
    EXPECT_TRUE(Store(group));
    return group.GetContactGroupID();
  }

  // Stores a contact of the open competition for a shooter, in a group, with a function text.
  int NewContact(int shooter, int group, const QString &function)
  {
    TContactBO contact;
    contact.SetCompetitionID(Competition);
    contact.SetShooterID(shooter);
    contact.SetContactGroupID(group);
    contact.SetContactFunction(function);
    EXPECT_TRUE(Store(contact));
    return contact.GetContactID();
  }

  static QString Text(TCvReportBand &band, const QString &name)
  {
    auto *item = Item<TCvReportText>(band, name);
    return item ? item->GetText() : QStringLiteral("<none>");
  }

  static double FontHeight(TCvReportBand &band, const QString &name)
  {
    auto *item = Item<TCvReportText>(band, name);
    // -1 marks a missing item, since a real font height is never negative.
    return item ? item->GetFont().GetHeight() : -1;
  }

  // The card drawn at 20 pixels per mm.
  static QImage Render(TCvCustomReport &report)
  {
    const double scale = 20;
    // The image is the card size times 20, so one millimetre is 20 pixels. The first prepared page
    // is drawn with the same scale on both axes and no offset.
    QImage image(qRound(TPrintAccreditationCard::CardWidth * scale),
                 qRound(TPrintAccreditationCard::CardHeight * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCvDrawPage(scale, scale, 0, 0).Draw(painter, *report.GetPreparedPages().Items(0));
    return image;
  }

  // The pixel at a point of the card, in mm from the band's top left corner.
  static QColor Probe(const QImage &image, double x, double y)
  {
    // Adds 4 mm to each coordinate, which places the band 4 mm in from the card's top left corner.
    // For example, (50, 2.5) mm becomes pixel (1080, 130).
    return image.pixelColor(qRound((4 + x) * 20), qRound((4 + y) * 20));
  }

  int Category = 0;
  int Class = 0;
  int OtherClass = 0;
};

TEST_F(AccreditationCardTest, AParticipantGetsTheGroupOfItsClassElseTheGeneralOne)
{
  // A general participants group in 0x00FF00, a participants group for class A in 0x0000FF, and a
  // non-participants group that a participant never gets.
  NewGroup(QStringLiteral("Deelnemers"), 0x00FF00, true);
  NewGroup(QStringLiteral("Klasse A"), 0x0000FF, true, Class);
  NewGroup(QStringLiteral("Officials"), 0xFF0000, false);
  const int inA =
      NewParticipant(NewShooter(QStringLiteral("Piet"), QStringLiteral("Jansen")), Discipline, Class);
  const int inB =
      NewParticipant(NewShooter(QStringLiteral("Els"), QStringLiteral("Bakker")), Discipline, OtherClass);

  TPrintAccreditationCard card;
  TCvCustomReport classCard;
  // A participant in class A gets the group bound to its class, ahead of the general one.
  ASSERT_TRUE(card.BuildParticipant(classCard, TProgramReadScope(), inA));
  ASSERT_NE(card.GetChosenGroup(), nullptr);
  TCvReportBand *band = PreparedBand(classCard, QStringLiteral("AccreditationCardBand"));
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(Text(*band, QStringLiteral("Line1")), QStringLiteral("Klasse A"));
  EXPECT_EQ(Text(*band, QStringLiteral("Line2")), QStringLiteral("Luchtgeweer 10m Senioren"));
  EXPECT_EQ(Text(*band, QStringLiteral("FirstName")), QStringLiteral("Piet"));
  EXPECT_EQ(Text(*band, QStringLiteral("LastName")), QStringLiteral("Jansen"));
  // Both names are short, so the largest name height, 7.8, applies.
  EXPECT_DOUBLE_EQ(FontHeight(*band, QStringLiteral("FirstName")), 7.8);
  // The bar in the group's colour (red in the low byte), outlined darker.
  auto *bar = Item<TCvReportShape>(*band, QStringLiteral("GroupBar"));
  ASSERT_NE(bar, nullptr);
  // The bar shape is expected to be 6.
  EXPECT_EQ(bar->GetShape(), 6);
  EXPECT_EQ(bar->GetFillColor(), 0x0000FF);
  // Darkening 0xFF by 64 gives 0xBF, while the two zero bytes stay 0.
  EXPECT_EQ(bar->GetPenColor(), 0x0000BF);
  const QImage image = Render(classCard);
  // 0x0000FF renders as red because red sits in the low byte. 50 mm across and 2.5 mm down lies
  // inside the bar.
  EXPECT_EQ(Probe(image, 50, 2.5), QColor(255, 0, 0));
  // 0.05 mm down is one pixel row, on the bar's top outline, drawn in the darker colour (191, 0,
  // 0).
  const QColor outline = Probe(image, 50, 0.05);
  EXPECT_EQ(outline, QColor(191, 0, 0)) << outline.name().toStdString();
  EXPECT_EQ(Probe(image, 70, 25.5), QColor(Qt::white));

  TCvCustomReport generalCard;
  // The same card object is reused. Class B has no group of its own, so the general participants
  // group is chosen and the bar is green.
  ASSERT_TRUE(card.BuildParticipant(generalCard, TProgramReadScope(), inB));
  band = PreparedBand(generalCard, QStringLiteral("AccreditationCardBand"));
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(Text(*band, QStringLiteral("Line1")), QStringLiteral("Deelnemers"));
  EXPECT_EQ(Probe(Render(generalCard), 50, 2.5), QColor(0, 255, 0));
}

TEST_F(AccreditationCardTest, WhiteOrNoColourGivesNoBarAndNoGroupPrintsDisciplineAndCategory)
{
  // Both groups are non-participants groups, one white and one without a colour. Neither draws a
  // bar.
  const int white = NewGroup(QStringLiteral("Wit"), 0xFFFFFF, false);
  const int none = NewGroup(QStringLiteral("Geen"), QVariant(), false);
  const int shooter = NewShooter(QStringLiteral("Anna"), QStringLiteral("de Vries"), KClubWithoutCity);
  TPrintAccreditationCard card;
  for (const int group : {white, none})
  {
    TCvCustomReport report;
    ASSERT_TRUE(card.BuildContact(report, TProgramReadScope(),
                                  NewContact(shooter, group, QStringLiteral("Jury")), 0));
    TCvReportBand *band = PreparedBand(report, QStringLiteral("AccreditationCardBand"));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(Item<TCvReportShape>(*band, QStringLiteral("GroupBar")), nullptr);
    EXPECT_EQ(Text(*band, QStringLiteral("Line2")), QStringLiteral("Jury"));
    // Where the bar would be, the render stays white.
    EXPECT_EQ(Probe(Render(report), 50, 2.5), QColor(Qt::white));
    // A club without city: its name alone at 4 mm.
    EXPECT_EQ(Text(*band, QStringLiteral("Club")), QStringLiteral("Willem Tell"));
    // A blank city counts as no city. The name then prints alone, in larger type than the "club -
    // city" form.
    EXPECT_DOUBLE_EQ(FontHeight(*band, QStringLiteral("Club")), 4);
  }

  // A participant without any participants group.
  const int participant = NewParticipant(
      NewShooter(QStringLiteral("Abcdefghijklmnopqrst"), QStringLiteral("K")), Discipline, Class);
  TCvCustomReport report;
  ASSERT_TRUE(card.BuildParticipant(report, TProgramReadScope(), participant));
  // No group of this competition is a participants group, so no group is chosen.
  EXPECT_EQ(card.GetChosenGroup(), nullptr);
  TCvReportBand *band = PreparedBand(report, QStringLiteral("AccreditationCardBand"));
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(Text(*band, QStringLiteral("Line1")), QStringLiteral("Luchtgeweer 10m"));
  EXPECT_EQ(Text(*band, QStringLiteral("Line2")), QStringLiteral("Senioren"));
  EXPECT_DOUBLE_EQ(FontHeight(*band, QStringLiteral("LastName")), 5.8);
  EXPECT_EQ(Text(*band, QStringLiteral("Club")), QStringLiteral("De Roos - Ede"));
  // Club and city joined by " - " print at 3 mm.
  EXPECT_DOUBLE_EQ(FontHeight(*band, QStringLiteral("Club")), 3);
}

TEST_F(AccreditationCardTest, TheCallersGroupWinsAndAMissingContactPrintsNothing)
{
  const int jury = NewGroup(QStringLiteral("Jury"), 0xFF0000, false);
  const int press = NewGroup(QStringLiteral("Pers"), 0x00FF00, false);
  const int contact = NewContact(NewShooter(QStringLiteral("Kees"), QStringLiteral("Smit")), jury,
                                 QStringLiteral("Scheidsrechter"));
  TPrintAccreditationCard card;
  {
    TCvCustomReport own;
    // Group 0 means the contact's own group is used.
    ASSERT_TRUE(card.BuildContact(own, TProgramReadScope(), contact, 0));
    ASSERT_NE(card.GetChosenGroup(), nullptr);
    EXPECT_EQ(card.GetChosenGroup()->GetContactGroupID(), jury);
  }
  {
    TCvCustomReport given;
    // A nonzero group from the caller replaces the contact's own group.
    ASSERT_TRUE(card.BuildContact(given, TProgramReadScope(), contact, press));
    ASSERT_NE(card.GetChosenGroup(), nullptr);
    EXPECT_EQ(card.GetChosenGroup()->GetContactGroupID(), press);
  }

  // The table holds no contact without a shooter; one that is not found
  // prints nothing either.
  card.PrintContact(TProgramReadScope(), 987654, 0);
  EXPECT_FALSE(QFile::exists(Printed(QStringLiteral("Accreditation card"))));
}

TEST_F(AccreditationCardTest, PrintsOneCardSizedPageWithTheDefaultTitleAndItsShadow)
{
  const int participant =
      NewParticipant(NewShooter(QStringLiteral("Piet"), QStringLiteral("Jansen")), Discipline, Class);
  {
    TPrintAccreditationCard card;
    // The card object lives in its own block, so it is gone before the file is read.
    card.PrintParticipant(TProgramReadScope(), participant);
  }
  const QString file = Printed(QStringLiteral("Accreditation card"));
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(PdfInfo(file, QStringLiteral("Pages")), QStringLiteral("1"));
  // 85.4 x 53.7 mm in points.
  const QStringList size = PdfInfo(file, QStringLiteral("Page size")).split(u' ');
  ASSERT_GE(size.size(), 3);
  // 85.4 mm is 85.4 / 25.4 × 72 ≈ 242.1 points and 53.7 mm is about 152.2 points, each within half
  // a point.
  EXPECT_NEAR(size[0].toDouble(), 85.4 / 25.4 * 72, 0.5);
  EXPECT_NEAR(size[2].toDouble(), 53.7 / 25.4 * 72, 0.5);
  const QString text = PdfText(file);
  EXPECT_TRUE(text.contains(QStringLiteral("Piet")));
  EXPECT_TRUE(text.contains(QStringLiteral("Jansen")));

  TPrintAccreditationCard card;
  TCvCustomReport report;
  ASSERT_TRUE(card.BuildParticipant(report, TProgramReadScope(), participant));
  TCvReportBand *band = PreparedBand(report, QStringLiteral("AccreditationCardBand"));
  ASSERT_NE(band, nullptr);
  const std::vector<TCvReportText *> texts = Items<TCvReportText>(*band);
  auto *title = Item<TCvReportText>(*band, QStringLiteral("Title"));
  ASSERT_NE(title, nullptr);
  // No short title is stored, so the title is ".".
  EXPECT_EQ(title->GetText(), QStringLiteral("."));
  // The grey shadow is the text before the title, 0.1 mm right and below.
  const auto at = std::find(texts.begin(), texts.end(), title);
  ASSERT_NE(at, texts.begin());
  // Items keeps band order, so the shadow is the text item placed just before the title.
  TCvReportText *shadow = *(at - 1);
  EXPECT_EQ(shadow->GetText(), QStringLiteral("."));
  // The shadow sits 0.1 mm right of and below the title.
  EXPECT_NEAR(shadow->GetLeft() - title->GetLeft(), 0.1, 1e-9);
  EXPECT_NEAR(shadow->GetTop() - title->GetTop(), 0.1, 1e-9);
  // The shadow's font colour is expected to be 13684944 and the title's 0.
  EXPECT_EQ(shadow->GetFont().GetColor(), 13684944);
  EXPECT_EQ(title->GetFont().GetColor(), 0);
  EXPECT_DOUBLE_EQ(title->GetFont().GetHeight(), 4.5);

  // A short title of 30 characters as the user stored it, in smaller type.
  const QString stored = QStringLiteral("NK Luchtgeweer 2026 Apeldoorn.");
  // UPDATE OR INSERT ... MATCHING writes the short title whether or not a setting row already
  // exists. The same card object then builds again and reads it.
  Exec(QStringLiteral("UPDATE OR INSERT INTO CompetitionSettings (CompetitionID, SettingGroup, SettingName, "
                      "SettingType, ValueChar) VALUES (%1, 'Output', 'CompetitionShortTitle', 3, '%2') "
                      "MATCHING (CompetitionID, SettingGroup, SettingName)")
           .arg(Competition)
           .arg(stored));
  TCvCustomReport titled;
  ASSERT_TRUE(card.BuildParticipant(titled, TProgramReadScope(), participant));
  band = PreparedBand(titled, QStringLiteral("AccreditationCardBand"));
  ASSERT_NE(band, nullptr);
  title = Item<TCvReportText>(*band, QStringLiteral("Title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetText(), stored);
  // A 30-character short title prints at 2.8 mm instead of the 4.5 of the default title.
  EXPECT_DOUBLE_EQ(title->GetFont().GetHeight(), 2.8);
}

TEST_F(AccreditationCardTest, ThePassPhotoFillsItsAreaAndAnOversizedOneLeavesItEmpty)
{
  const int shooter = NewShooter(QStringLiteral("Piet"), QStringLiteral("Jansen"));
  const int participant = NewParticipant(shooter, Discipline, Class);
  // Load fills in an existing pass photo row, if any, so Store replaces the photo instead of
  // adding one. ASSERT_TRUE in the lambda returns from the lambda only, not from the test.
  const auto storePhoto = [&](const QByteArray &bytes)
  {
    TShooterPhotoBO photo;
    photo.SetShooterID(shooter);
    photo.SetPhotoType(sptPassPhoto);
    Load(photo);
    const TPhotoGraphic graphic(TPhotoGraphicFormat::Bitmap, bytes);
    photo.SetPhotoGraphic(&graphic);
    ASSERT_TRUE(Store(photo));
  };
  QImage blue(60, 80, QImage::Format_RGB32);
  blue.fill(QColor(0, 0, 255));
  // A 60 × 80 photo, pure blue, stored in the bitmap format.
  storePhoto(TPhotoGraphic::FromImage(blue, TPhotoGraphicFormat::Bitmap)->GetData());
  {
    TPrintAccreditationCard card;
    TCvCustomReport report;
    ASSERT_TRUE(card.BuildParticipant(report, TProgramReadScope(), participant));
    const QImage image = Render(report);
    // 12 mm across and 16 mm down lies in the photo area and shows the photo's blue. 33 mm down
    // lies below it and stays white.
    EXPECT_EQ(Probe(image, 12, 16), QColor(0, 0, 255));
    EXPECT_EQ(Probe(image, 12, 33), QColor(Qt::white));
  }

  // A bitmap header that claims 40000 x 40000 pixels is never decoded.
  QImage small(2, 2, QImage::Format_RGB32);
  small.fill(QColor(0, 0, 255));
  QByteArray huge = TPhotoGraphic::FromImage(small, TPhotoGraphicFormat::Bitmap)->GetData();
  const qint32 side = 40000;
  // The bitmap format stores the image width at byte offset 18 and the height at 22, 4 bytes each.
  // Both now claim 40000 while the data stays 2 × 2 pixels.
  memcpy(huge.data() + 18, &side, 4);
  memcpy(huge.data() + 22, &side, 4);
  storePhoto(huge);
  TPrintAccreditationCard card;
  TCvCustomReport report;
  // The card still builds with the oversized photo, and the photo area stays white.
  ASSERT_TRUE(card.BuildParticipant(report, TProgramReadScope(), participant));
  EXPECT_EQ(Probe(Render(report), 12, 16), QColor(Qt::white));
}
} // namespace

} // namespace print_panel_prints_test
