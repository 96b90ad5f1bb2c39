// The team result form and the automatic result printing window against the
// program's database object on a copy of the template database. Forms are
// looked at on the prepared page and, printed, through the PDF print target.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <stdexcept>

#include "app/database.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/registry.h"
#include "app/start_language.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/model_types.h"
#include "model/participant_bo.h"
#include "model/team_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "reportengine/report.h"
#include "reportengine/report_print.h"
#include "reportengine/report_value_format.h"
#include "reports/print_team_result.h"
#include "reports/ui/auto_print_results_form.h"
#include "scoring/sortkey_manager.h"
#include "support/external_tools.h"
#include "support/failing_transaction.h"
#include "support/program_ini.h"
#include "support/program_read_scope.h"
#include "support/template_database.h"
#include "support/test_database.h"

namespace print_team_result_test
{

namespace
{
// Club ID inserted in SetUp; it is the default club for new teams and the club of every
// participant, and it lies apart from the shooter IDs from 701 up and the clubs from 801 up made
// in the club line test.
constexpr int KClub = 711;

// A sort key with these series (first series first) and their sum.
QString Key(const std::vector<double> &series)
{
  // Each series goes into the manager in the given order and is added to Total, so Key({45, 50})
  // builds a key from series 45 and 50 with a total of 95; the form reads its series from this
  // key.
  TSortkeyManager manager;
  for (const double value : series)
  {
    manager.Series.push_back(std::make_unique<TSortkeySerie>(value));
    manager.Total += value;
  }
  return manager.BuildSortkey();
}

// One text item read from a band of the prepared page: its text, position, and whether its
// effective font is bold.
struct TFormText
{
  QString Text;
  double Left;
  double Top;
  bool Bold;
};

// Shared setup for both the form tests and the printing-window tests; each test gets a fresh
// competition with one discipline, category, class and club, plus counters that number its teams
// and shooters.
class TeamResultFixture : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    // The template database is copied before the program's database and competition management
    // objects are freed and the database reconnected, so each test starts from the copy.
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    // Output and interface are both set to Dutch; expected captions such as "Ploeg" and file names
    // such as "Team resultaat.pdf" depend on this.
    SelectStartLanguage(OutputLanguageManager(), QStringLiteral("nl-NL"));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    // Fixed report format settings make the expected numbers independent of the machine running
    // the test.
    SetReportFormatSettings(FixedFormatSettings());
    ASSERT_TRUE(Output.isValid());
    // Printed PDFs land in the temporary folder, which OutputFiles lists.
    SetReportPrintTargetFolder(Output.path());

    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (%1, 'De Roos', 'Ede')")
             .arg(KClub));
    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Teamwedstrijd"));
    competition.SetCompetitionType(ctSimpleMatch);
    ASSERT_TRUE(Store(competition));
    Competition = competition.GetCompetitionID();
    // The lowest discipline ID in the template serves as the master discipline.
    const int master = Value(QStringLiteral("SELECT MIN(DisciplineID) FROM Disciplines")).toInt();
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(Competition);
    discipline.SetDisciplineID(master);
    discipline.SetDisciplineCode(QStringLiteral("LG"));
    discipline.SetDescription(QStringLiteral("Luchtgeweer 10m"));
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(0);
    ASSERT_TRUE(Store(discipline));
    Discipline = discipline.GetCompetitionDisciplineID();
    // Category "Teams" without team tenths and class "A" together give the classification "Teams
    // A" in the form's header.
    Category = NewCategory(QStringLiteral("Teams"), false);
    Class = NewClass(Category, QStringLiteral("A"));
    // The description 'Ploeg' is the header caption the first test looks up for the team name.
    Exec(QStringLiteral("INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, "
                        "Description) VALUES (%1, 2, 'Ploeg')")
             .arg(Competition));
    // The competition is loaded and both caches refreshed only after all rows exist, so the forms
    // see them.
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
    VnCache().Refresh();
    VnCompetitionCache().Refresh();
  }

  void TearDown() override
  {
    // Clearing the print folder keeps later code from printing into a folder that is deleted with
    // this fixture.
    SetReportPrintTargetFolder(QString());
    ResetReportFormatSettings();
    ResetProcessLanguages();
    FreeCompetitionManagement();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  // Text values go to ValueChar with setting type 3; any other value is turned into an int and
  // written to both ValueInt and ValueBool with type 0, so SetSetting("ShowSign", 1) writes 1 and
  // 1. MATCHING updates the existing row, which lets a test change one setting several times.
  void SetSetting(const QString &name, const QVariant &value)
  {
    // Only a QString counts as text; an int like 1 takes the numeric branch.
    const bool text = value.typeId() == QMetaType::QString;
    const QString columns = text ? QStringLiteral("ValueChar") : QStringLiteral("ValueInt, ValueBool");
    const QString values =
        text ? QStringLiteral("'%1'").arg(value.toString()) : QStringLiteral("%1, %1").arg(value.toInt());
    Exec(
        QStringLiteral("UPDATE OR INSERT INTO CompetitionSettings (CompetitionID, SettingGroup, SettingName, "
                       "SettingType, %1) VALUES (%2, 'ScoreForm', '%3', %4, %5) MATCHING (CompetitionID, "
                       "SettingGroup, SettingName)")
            .arg(columns)
            .arg(Competition)
            .arg(name)
            .arg(text ? 3 : 0)
            .arg(values));
    // Refreshed so the next form build reads the new setting.
    VnCompetitionCache().Refresh();
  }

  // 40 personal and team shots in series of 10 with three shooters per team; teamTenth decides
  // whether team values are shown with tenths.
  int NewCategory(const QString &description, bool teamTenth)
  {
    TCategoryBO category;
    category.SetCompetitionDisciplineID(Discipline);
    category.SetDescription(description);
    category.SetPersonalShots(40);
    category.SetTeamShots(40);
    category.SetSerieSize(10);
    category.SetShootersInTeam(3);
    category.SetExcludeWorstShots(0);
    category.SetTeamTenth(teamTenth);
    // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_TRUE(Store(category));
    return category.GetCategoryID();
  }

  int NewClass(int category, const QString &description)
  {
    TClassesBO cls;
    cls.SetCategoryID(category);
    cls.SetDescription(description);
    EXPECT_TRUE(Store(cls));
    return cls.GetClassID();
  }

  int NewTeam(const QString &name, int classID, int club = KClub)
  {
    TTeamBO team;
    team.SetCompetitionID(Competition);
    team.SetTeamName(name);
    team.SetClassID(classID);
    team.SetClubID(club);
    // Team numbers run 1, 2, 3 within a test, since each test gets a new fixture with Teams at 0.
    team.SetTeamNumber(++Teams);
    EXPECT_TRUE(Store(team));
    return team.GetTeamID();
  }

  int NewParticipant(const QString &lastName, int team)
  {
    // Shooter IDs are 701, 702 and so on; every shooter is named Piet, so names read like
    // "Aalders, Piet".
    const int shooter = ++Shooters + 700;
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, '%2', 'Piet')")
             .arg(shooter)
             .arg(lastName));
    TParticipantBO participant;
    participant.SetCompetitionID(Competition);
    participant.SetCompetitionDisciplineID(Discipline);
    participant.SetShooterID(shooter);
    participant.SetClubID(KClub);
    participant.SetClassID(Class);
    // A team of 0 or less leaves the participant without a team.
    if (team > 0)
      participant.SetTeamID(team);
    EXPECT_TRUE(Store(participant));
    return participant.GetParticipantID();
  }

  // The team's own total and sort key, which supply the series and total on the team line.
  void StoreTeamTotal(int team, double total, const QString &key)
  {
    Exec(QStringLiteral("INSERT INTO TeamTotals (TeamID, Total, SortKey) VALUES (%1, %2, '%3')")
             .arg(team)
             .arg(total)
             .arg(key));
  }

  // Two rows per member: the link of the participant to the team total, and the member's own total
  // and key for that team.
  void StoreMember(int team, int participant, double total, const QString &key)
  {
    Exec(QStringLiteral("INSERT INTO TeamTotalParticipants (TeamID, ParticipantID) VALUES (%1, %2)")
             .arg(team)
             .arg(participant));
    Exec(QStringLiteral("INSERT INTO TeamParticipantTotals (TeamID, ParticipantID, Total, SortKey) VALUES "
                        "(%1, %2, %3, '%4')")
             .arg(team)
             .arg(participant)
             .arg(total)
             .arg(key));
  }

  // Looks only at the first prepared page; a missing band is recorded as a non-fatal failure and
  // returns nullptr, so callers must check.
  static TCvReportBand *Band(TCvCustomReport &report, const QString &name)
  {
    TCvReportPage *page = report.GetPreparedPages().Items(0);
    for (int i = 0; i < page->GetItems().Count(); ++i)
      if (auto *band = dynamic_cast<TCvReportBand *>(page->GetItems().Items(i)))
        if (band->GetName() == name)
          return band;
    ADD_FAILURE() << "no band " << name.toStdString();
    return nullptr;
  }

  // Returns an empty list when the band is missing.
  static std::vector<TFormText> Texts(TCvCustomReport &report, const QString &bandName)
  {
    std::vector<TFormText> texts;
    TCvReportBand *band = Band(report, bandName);
    for (int i = 0; band && i < band->GetItems().Count(); ++i)
      if (auto *text = dynamic_cast<TCvReportText *>(band->GetItems().Items(i)))
        texts.push_back({text->GetText(), text->GetLeft(), text->GetTop(),
                         (text->GetEffectiveFont().GetStyle() & TCvFontData::fsBold) != 0});
    return texts;
  }

  // The texts at that top of the member band, left to right, joined by "|".
  static QString Line(TCvCustomReport &report, double top)
  {
    std::vector<TFormText> texts = Texts(report, QStringLiteral("Members"));
    // A stable sort keeps texts with equal Left in band order; the 0.01 tolerance below allows for
    // rounding in the layout.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto &a, const auto &b) { return a.Left < b.Left; });
    QStringList parts;
    for (const TFormText &text : texts)
      if (qAbs(text.Top - top) < 0.01)
        parts << text.Text;
    return parts.join(u'|');
  }

  // The header value next to that caption.
  static QString HeaderValue(TCvCustomReport &report, const QString &caption)
  {
    const std::vector<TFormText> texts = Texts(report, QStringLiteral("Header"));
    for (const TFormText &label : texts)
      if (label.Text == caption && label.Left < 1)
        for (const TFormText &value : texts)
          if (value.Left > 1 && value.Left < 30 && qAbs(value.Top - label.Top) < 0.01)
            return value.Text;
    return QStringLiteral("<none>");
  }

  // File names sorted by name.
  QStringList OutputFiles() const { return QDir(Output.path()).entryList(QDir::Files, QDir::Name); }

  // The temporary folder and the PDFs in it are removed when the fixture is destroyed.
  QTemporaryDir Output;
  int Competition = 0;
  int Discipline = 0;
  int Category = 0;
  int Class = 0;
  int Teams = 0;
  int Shooters = 0;
};

using PrintTeamResultTest = TeamResultFixture;

TEST_F(PrintTeamResultTest, MembersAndTeamLineArePlacedAndPrintedOnOnePage)
{
  // Member rows sit 7 apart from top 7; with three members an empty line follows at 28 and the
  // team line at 35.
  const int team = NewTeam(QStringLiteral("De Schutters"), Class);
  // Eight series: the form shows the first six.
  StoreTeamTotal(team, 300.0, Key({11, 12, 13, 14, 15, 16, 17, 18}));
  // Each member's key is {48.5 + i, 49.46} with total 97.5 + i; without tenths the values are cut
  // off, so Claassen (i = 2) shows 50, 49 and 99.
  const char *names[] = {"Aalders", "Bakker", "Claassen"};
  for (int i = 0; i < 3; ++i)
    StoreMember(team, NewParticipant(QString::fromLatin1(names[i]), team), 97.5 + i, Key({48.5 + i, 49.46}));

  TPrintTeamResult form;
  TCvCustomReport report;
  ASSERT_TRUE(form.Build(report, TProgramReadScope(), team));
  EXPECT_EQ(Line(report, 7), QStringLiteral("Aalders, Piet|48|49|97"));
  EXPECT_EQ(Line(report, 14), QStringLiteral("Bakker, Piet|49|49|98"));
  EXPECT_EQ(Line(report, 21), QStringLiteral("Claassen, Piet|50|49|99"));
  EXPECT_EQ(Line(report, 28), QString());
  EXPECT_EQ(Line(report, 35), QStringLiteral("11|12|13|14|15|16|300"));
  // Only the team total is printed bold; every member text and series value is not.
  for (const TFormText &text : Texts(report, QStringLiteral("Members")))
    EXPECT_EQ(text.Bold, text.Text == QStringLiteral("300")) << text.Text.toStdString();
  EXPECT_EQ(HeaderValue(report, QStringLiteral("Ploeg")), QStringLiteral("De Schutters"));
  EXPECT_EQ(HeaderValue(report, form.GetTexts().Classification), QStringLiteral("Teams A"));
  EXPECT_EQ(HeaderValue(report, form.GetTexts().Discipline), QStringLiteral("Luchtgeweer 10m"));
  EXPECT_EQ(HeaderValue(report, form.GetTexts().Association), QStringLiteral("De Roos - Ede"));

  // Print writes "Team resultaat.pdf" into the output folder, and the whole form fits on one page.
  form.Print(TProgramReadScope(), team);
  const QString file = Output.filePath(QStringLiteral("Team resultaat.pdf"));
  ASSERT_TRUE(QFile::exists(file)) << OutputFiles().join(u',').toStdString();
  EXPECT_EQ(PdfPages(file), 1);
  const QString text = PdfText(file);
  EXPECT_TRUE(text.contains(QStringLiteral("Claassen, Piet"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("De Schutters")));
}

TEST_F(PrintTeamResultTest, TeamWithoutMembersHasItsLineAtFourteen)
{
  // With no members the team line moves up to 14; with two members it sits at 28 and with three at
  // 35, so 14 plus 7 per member.
  const int team = NewTeam(QStringLiteral("Leeg"), Class);
  StoreTeamTotal(team, 95.0, Key({45, 50}));
  TPrintTeamResult form;
  TCvCustomReport report;
  ASSERT_TRUE(form.Build(report, TProgramReadScope(), team));
  EXPECT_EQ(Line(report, 14), QStringLiteral("45|50|95"));
}

TEST_F(PrintTeamResultTest, ValuesFollowTheTenthsFlag)
{
  // Without tenths values are cut off (9.5 gives "9", 97.96 gives "97"), yet 96.99999999 gives
  // "97", so a value just below a whole number counts as that number; with tenths one decimal is
  // shown.
  const struct
  {
    double Value;
    bool Tenths;
    const char *Text;
  } cases[] = {{9.5, true, "9.5"},         {97.96, false, "97"}, {9.5, false, "9"},
               {96.99999999, false, "97"}, {97.0, false, "97"},  {0.0, false, "0"}};
  for (const auto &c : cases)
    EXPECT_EQ(TPrintTeamResult::FormatValue(c.Value, c.Tenths), QString::fromLatin1(c.Text)) << c.Value;

  // A category with team tenths turns tenths on for its teams, so 10.0 prints as "10.0".
  const int tenths = NewClass(NewCategory(QStringLiteral("Tienden"), true), QStringLiteral("T"));
  const int team = NewTeam(QStringLiteral("Tiendenploeg"), tenths);
  StoreTeamTotal(team, 19.5, Key({9.5, 10.0}));
  TPrintTeamResult form;
  TCvCustomReport report;
  ASSERT_TRUE(form.Build(report, TProgramReadScope(), team));
  EXPECT_TRUE(form.GetShowTenths());
  EXPECT_EQ(Line(report, 14), QStringLiteral("9.5|10.0|19.5"));
}

TEST_F(PrintTeamResultTest, MissingClassPrintsDashAfterATeamWithCategory)
{
  // The second team's class is deleted after the team is stored, so the team keeps an ID of a
  // class that no longer exists.
  const int withClass = NewTeam(QStringLiteral("Met klasse"), Class);
  // A class deleted later leaves the team without one.
  const int gone = NewClass(Category, QStringLiteral("Weg"));
  const int without = NewTeam(QStringLiteral("Zonder klasse"), gone);
  Exec(QStringLiteral("DELETE FROM Classes WHERE ClassID = %1").arg(gone));
  StoreTeamTotal(withClass, 10, Key({10}));
  StoreTeamTotal(without, 10, Key({10}));
  // One form object builds both reports; the second build must not keep the classification of the
  // first.
  TPrintTeamResult form;
  {
    TCvCustomReport report;
    ASSERT_TRUE(form.Build(report, TProgramReadScope(), withClass));
    EXPECT_EQ(HeaderValue(report, form.GetTexts().Classification), QStringLiteral("Teams A"));
  }
  TCvCustomReport report;
  ASSERT_TRUE(form.Build(report, TProgramReadScope(), without));
  // Without a class the classification reads "-" and the discipline is empty.
  EXPECT_EQ(HeaderValue(report, form.GetTexts().Classification), QStringLiteral("-"));
  EXPECT_EQ(HeaderValue(report, form.GetTexts().Discipline), QString());
}

TEST_F(PrintTeamResultTest, ClubLineJoinsOnlyWhatIsThere)
{
  const struct
  {
    const char *Name;
    const char *City;
    const char *Line;
  } cases[] = {{"Raak", "Ede", "Raak - Ede"}, {"Raak", "", "Raak"}, {"", "Ede", "Ede"}, {"", "", ""}};
  int club = 800;
  for (const auto &c : cases)
  {
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (%1, '%2', '%3')")
             .arg(++club)
             .arg(QString::fromLatin1(c.Name), QString::fromLatin1(c.City)));
    const int team = NewTeam(QStringLiteral("Ploeg %1").arg(club), Class, club);
    StoreTeamTotal(team, 10, Key({10}));
    TPrintTeamResult form;
    TCvCustomReport report;
    ASSERT_TRUE(form.Build(report, TProgramReadScope(), team));
    EXPECT_EQ(HeaderValue(report, form.GetTexts().Association), QString::fromLatin1(c.Line)) << c.Line;
  }
}

TEST_F(PrintTeamResultTest, SignatureBandFollowsShowSign)
{
  const int team = NewTeam(QStringLiteral("Ploeg"), Class);
  StoreTeamTotal(team, 10, Key({10}));
  // The same setting row is switched off and then on.
  for (const bool show : {false, true})
  {
    SetSetting(QStringLiteral("ShowSign"), show ? 1 : 0);
    TPrintTeamResult form;
    TCvCustomReport report;
    ASSERT_TRUE(form.Build(report, TProgramReadScope(), team));
    TCvReportBand *band = Band(report, QStringLiteral("Signature"));
    ASSERT_NE(band, nullptr);
    // The signature band is laid out with height 15 either way; only its texts depend on ShowSign.
    EXPECT_DOUBLE_EQ(band->GetHeight(), 15.0);
    const std::vector<TFormText> texts = Texts(report, QStringLiteral("Signature"));
    // Two texts when shown, the first being the clerk's caption followed by " :".
    ASSERT_EQ(texts.size(), show ? 2u : 0u);
    if (show)
    {
      EXPECT_EQ(texts[0].Text, form.GetTexts().SignatureClerk + QStringLiteral(" :"));
    }
  }
}

TEST_F(PrintTeamResultTest, NothingPrintsWithoutTeamTotalOrTeam)
{
  // The team gets no team total, "Lid" is a member of it and "Alleen" belongs to no team.
  const int team = NewTeam(QStringLiteral("Zonder totaal"), Class);
  const int member = NewParticipant(QStringLiteral("Lid"), team);
  const int alone = NewParticipant(QStringLiteral("Alleen"), 0);

  TPrintTeamResult form;
  TCvCustomReport report;
  // Without a team total Build returns false and lays out no page.
  EXPECT_FALSE(form.Build(report, TProgramReadScope(), team));
  EXPECT_EQ(report.GetPreparedPages().Count(), 0);
  // None of these prints writes a file: a team without total, its member, a participant without
  // team, and participant 0.
  form.Print(TProgramReadScope(), team);
  form.PrintForParticipant(TProgramReadScope(), member);
  form.PrintForParticipant(TProgramReadScope(), alone);
  // The database keeps no team 0 (its key refers to Teams): an unknown
  // participant reads as one without a team.
  form.PrintForParticipant(TProgramReadScope(), 0);
  EXPECT_TRUE(OutputFiles().isEmpty()) << OutputFiles().join(u',').toStdString();

  // With a total, the member's form prints.
  StoreTeamTotal(team, 10, Key({10}));
  form.PrintForParticipant(TProgramReadScope(), member);
  EXPECT_EQ(OutputFiles(), QStringList{QStringLiteral("Team resultaat.pdf")});
}

// The database fails while the form is read (from the first, a middle or the
// last statement of the form on): the caller gets the database's error, no
// page is laid out and nothing is printed, and the same form object builds
// the form once the database answers again.
TEST_F(PrintTeamResultTest, ADatabaseFailingMidwayReachesTheCallerWithNothingLaidOut)
{
  const int team = NewTeam(QStringLiteral("De Schutters"), Class);
  StoreTeamTotal(team, 195.0, Key({97, 98}));
  StoreMember(team, NewParticipant(QStringLiteral("Aalders"), team), 97, Key({48, 49}));
  StoreMember(team, NewParticipant(QStringLiteral("Bakker"), team), 98, Key({49, 49}));

  // Counts the statements one successful Build runs, so each of them can be made to fail in turn.
  const int calls = StatementsOf(&VnDatabase().GetConnection(),
                                 [&](TFwCustomSQLTransaction &transaction)
                                 {
                                   TPrintTeamResult form;
                                   TCvCustomReport report;
                                   ASSERT_TRUE(form.Build(report, transaction, team));
                                 });
  ASSERT_GT(calls, 4);
  TPrintTeamResult form;
  // The same form object is used for every failure point and must build normally afterwards.
  for (const int failAt : FailurePoints(calls))
  {
    SCOPED_TRACE(failAt);
    const auto failingCall = [&](const std::function<void(TFwCustomSQLTransaction &)> &call)
    {
      TStatementFailingTransaction failing(&VnDatabase().GetConnection(), failAt);
      const QString message = ErrorOfUnitOfWork(failing, call);
      // The error may name the statement and row before the database's own
      // message.
      EXPECT_TRUE(message.endsWith(TStatementFailingTransaction::FailureMessage())) << message.toStdString();
    };
    TCvCustomReport report;
    failingCall([&](TFwCustomSQLTransaction &transaction) { form.Build(report, transaction, team); });
    EXPECT_EQ(report.GetPreparedPages().Count(), 0);
    // A failing Print leaves no file in the output folder.
    failingCall([&](TFwCustomSQLTransaction &transaction) { form.Print(transaction, team); });
    EXPECT_TRUE(OutputFiles().isEmpty()) << OutputFiles().join(u',').toStdString();

    TCvCustomReport again;
    ASSERT_TRUE(form.Build(again, TProgramReadScope(), team));
    // Two members, so the team line sits at 14 + 2 * 7 = 28.
    EXPECT_EQ(Line(again, 28), QStringLiteral("97|98|195"));
  }
}

// ---- the automatic printing window ------------------------------------

class AutoPrintResultsTest : public TeamResultFixture
{
protected:
  void SetUp() override
  {
    TeamResultFixture::SetUp();
    // The window's saved key is deleted so choices and geometry stored by earlier runs do not
    // carry into this test.
    TRegistry(QStringLiteral("Software\\Corvane\\Vinter\\Forms"))
        .DeleteKey(QStringLiteral("frmAutoPrintResults"));
    // Message boxes are not shown; their texts are collected in Messages and each box answers 0.
    // The earlier handler is kept for TearDown.
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return 0;
        });
  }

  void TearDown() override
  {
    // The window is freed before the earlier message box handler is restored.
    FreeAutoPrintResults();
    SetMessageBoxHandler(FPrevious);
    TeamResultFixture::TearDown();
  }

  // A completed participant of a new team with a team total; the total is
  // stored by a second connection, as another workstation would.
  int CompletedMember(const QString &lastName, int totalNumber = 0)
  {
    // Each call makes its own team, so members never share a team.
    const int team = NewTeam(QStringLiteral("Ploeg ") + lastName, Class);
    const int participant = NewParticipant(lastName, team);
    StoreTeamTotal(team, 10, Key({10}));
    StoreMember(team, participant, 10, Key({10}));
    CompleteTotal(participant, totalNumber);
    return participant;
  }

  void CompleteTotal(int participant, int totalNumber)
  {
    // A separate connection with the same parameters, committed on its own, as in the existing
    // comment above.
    TFwUIBConnection other;
    other.SetParamsText(VnDatabase().GetConnection().GetParamsText());
    ASSERT_TRUE(other.Open());
    const auto transaction = other.CreateTransaction();
    transaction->Start();
    // The total is stored completed and not yet printed, which makes it pending for the printing
    // window.
    transaction->ExecSQL(
        QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Completed, Printed, Remarks, "
                       "Modified) VALUES (%1, %2, 1, 0, '', CURRENT_TIMESTAMP)")
            .arg(participant)
            .arg(totalNumber));
    transaction->Commit();
  }

  // Reads the Printed flag of one total of a participant.
  int Printed(int participant, int totalNumber = 0)
  {
    return Value(QStringLiteral("SELECT Printed FROM Totals WHERE ParticipantID = %1 AND TotalNumber = %2")
                     .arg(participant)
                     .arg(totalNumber))
        .toInt();
  }

  // Columns 0 to 2 of a log row plus the error LogLineError gives for it; an empty list when the
  // row does not exist.
  static QStringList LogLine(TfrmAutoPrintResults &form, int index)
  {
    QTreeWidgetItem *item = form.lvProgress()->topLevelItem(index);
    if (!item)
      return {};
    return {item->text(0), item->text(1), item->text(2),
            TfrmAutoPrintResults::LogLineError(index, *form.lvProgress())};
  }

  QStringList Messages;
  TMessageBoxHandler FPrevious;
};

TEST_F(AutoPrintResultsTest, StartLocksChoicesAndPassesComeOneIntervalApart)
{
  TfrmAutoPrintResults &form = AutoPrintResults();
  // AutoPrintResults hands out the same window object on each call.
  EXPECT_EQ(&form, &AutoPrintResults());
  form.ShowWindow();
  EXPECT_TRUE(form.btnStart()->isEnabled());
  EXPECT_FALSE(form.btnStop()->isEnabled());
  EXPECT_FALSE(form.PrintTimer()->isActive());
  EXPECT_TRUE(form.testAttribute(Qt::WA_WState_Visible));
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);

  int passes = 0;
  bool timerDuringPass = true;
  TfrmAutoPrintResults::TPrints prints;
  prints.BeginPass = [&] { ++passes; };
  // Records whether the timer still runs while a row is printed.
  prints.IndividualResult = [&](int, bool, int) { timerDuringPass = form.PrintTimer()->isActive(); };
  prints.TeamResultForParticipant = [](int) {};
  form.SetPrints(prints);

  form.btnStart()->click();
  EXPECT_TRUE(form.IsRunning());
  // Passes come every 2500 ms while running, and all three choices are locked.
  EXPECT_EQ(form.PrintTimer()->interval(), 2500);
  EXPECT_TRUE(form.PrintTimer()->isActive());
  EXPECT_FALSE(form.cbParticipantForm()->isEnabled());
  EXPECT_FALSE(form.cbTeamForm()->isEnabled());
  EXPECT_FALSE(form.cbTextCopyForm()->isEnabled());
  EXPECT_FALSE(form.btnStart()->isEnabled());
  EXPECT_EQ(passes, 0);

  // No pending totals: no print objects, nothing logged.
  form.PrintTimerTimer();
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(form.lvProgress()->topLevelItemCount(), 0);
  EXPECT_TRUE(form.PrintTimer()->isActive());

  CompletedMember(QStringLiteral("Jansen"));
  form.PrintTimerTimer();
  EXPECT_EQ(passes, 1);
  // The timer is stopped during the pass and started again after it.
  EXPECT_FALSE(timerDuringPass);
  EXPECT_TRUE(form.PrintTimer()->isActive());

  // Stop stops the timer and unlocks the choices.
  form.btnStop()->click();
  EXPECT_FALSE(form.PrintTimer()->isActive());
  EXPECT_TRUE(form.cbTeamForm()->isEnabled());
}

TEST_F(AutoPrintResultsTest, PassPrintsCardCopyAndTeamFormsAndLogsNewestFirst)
{
  const int first = CompletedMember(QStringLiteral("Aalders"));
  const int second = CompletedMember(QStringLiteral("Bakker"));
  // Aalders's total is dated one minute back, so Bakker's total is the most recently modified.
  Exec(QStringLiteral("UPDATE Totals SET Modified = DATEADD(-1 MINUTE TO CURRENT_TIMESTAMP) WHERE "
                      "ParticipantID = %1")
           .arg(first));
  TfrmAutoPrintResults &form = AutoPrintResults();
  form.cbTextCopyForm()->setChecked(true);
  form.btnStart()->click();
  form.PrintTimerTimer();

  // Per row: the card, its text copy, and the team form twice.
  const QStringList files = OutputFiles();
  // Two rows, each giving the card, its text copy and the team form twice, so four files of each
  // kind.
  EXPECT_EQ(files.filter(QStringLiteral("Persoonlijk resultaat")).size(), 4)
      << files.join(u',').toStdString();
  EXPECT_EQ(files.filter(QStringLiteral("Team resultaat")).size(), 4) << files.join(u',').toStdString();
  // Both totals are marked printed after the pass.
  EXPECT_EQ(Printed(first), 1);
  EXPECT_EQ(Printed(second), 1);

  ASSERT_EQ(form.lvProgress()->topLevelItemCount(), 2);
  // The most recently modified total was printed first, so it lies lowest.
  EXPECT_EQ(LogLine(form, 0).mid(2), (QStringList{QStringLiteral("Aalders, Piet"), QString()}));
  EXPECT_EQ(LogLine(form, 1).mid(2), (QStringList{QStringLiteral("Bakker, Piet"), QString()}));
  // Column 0 of a row holds an 8-character text.
  EXPECT_EQ(LogLine(form, 0).at(0).size(), 8);

  // Printed totals do not come back.
  form.PrintTimerTimer();
  EXPECT_EQ(form.lvProgress()->topLevelItemCount(), 2);
}

TEST_F(AutoPrintResultsTest, FailingRowIsRedAndComesBackAndStopEndsThePass)
{
  const int first = CompletedMember(QStringLiteral("Aalders"));
  CompletedMember(QStringLiteral("Bakker"));
  TfrmAutoPrintResults &form = AutoPrintResults();
  int calls = 0;
  bool stop = false;
  TfrmAutoPrintResults::TPrints prints;
  // The hook fails for Aalders only, and sets the window to not running when stop is set.
  prints.IndividualResult = [&](int participant, bool, int)
  {
    ++calls;
    if (stop)
      form.SetRunning(false);
    if (participant == first)
      throw Exception(QStringLiteral("Printer weg"));
  };
  prints.TeamResultForParticipant = [](int) {};
  form.SetPrints(prints);
  form.cbTeamForm()->setChecked(false);
  form.btnStart()->click();

  form.PrintTimerTimer();
  // A failing row does not end the pass; both rows are tried.
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(form.lvProgress()->topLevelItemCount(), 2);
  // The failing row is found by its non-empty error, without relying on print order.
  int failing = LogLine(form, 0).at(3).isEmpty() ? 1 : 0;
  EXPECT_EQ(LogLine(form, failing).at(2), QStringLiteral("Aalders, Piet"));
  EXPECT_EQ(LogLine(form, failing).at(3), QStringLiteral("Printer weg"));
  QTreeWidgetItem *item = form.lvProgress()->topLevelItem(failing);
  for (int column = 0; column < 3; ++column)
  {
    // Columns 0 to 2 of the failing row are red and carry the error as tooltip; the other row has
    // no tooltip.
    EXPECT_EQ(item->foreground(column).color(), QColor(255, 0, 0));
    EXPECT_EQ(item->toolTip(column), QStringLiteral("Printer weg"));
  }
  EXPECT_TRUE(form.lvProgress()->topLevelItem(1 - failing)->toolTip(0).isEmpty());

  // The hook prints nothing, so both rows come back; Stop during the first
  // row ends the pass before the second.
  stop = true;
  calls = 0;
  form.PrintTimerTimer();
  // Stop during the first row ends the pass after one row and leaves the timer stopped.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(form.PrintTimer()->isActive());

  // Anything but the system's own errors ends the pass and is shown once.
  prints.IndividualResult = [&](int, bool, int)
  {
    ++calls;
    // A std::runtime_error is not an Exception, so it takes the other path: the pass ends after
    // this row, one message box is shown, and the timer keeps running.
    throw std::runtime_error("kapot");
  };
  form.SetPrints(prints);
  form.btnStart()->click();
  calls = 0;
  form.PrintTimerTimer();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_TRUE(form.PrintTimer()->isActive());
}

TEST_F(AutoPrintResultsTest, TeamFormsAloneArePrintedOncePerRun)
{
  CompletedMember(QStringLiteral("Aalders"));
  TfrmAutoPrintResults &form = AutoPrintResults();
  // With the participant form off, only the team form is printed.
  form.cbParticipantForm()->setChecked(false);
  form.btnStart()->click();
  form.PrintTimerTimer();
  form.PrintTimerTimer();
  // The second pass neither prints the team form again nor adds a log row.
  EXPECT_EQ(OutputFiles(), QStringList{QStringLiteral("Team resultaat.pdf")});
  EXPECT_EQ(form.lvProgress()->topLevelItemCount(), 1);
}

TEST_F(AutoPrintResultsTest, ChoicesComeBackAndClosingStopsAndKeepsTheLog)
{
  {
    TfrmAutoPrintResults &form = AutoPrintResults();
    form.ShowWindow();
    form.cbParticipantForm()->setChecked(false);
    form.cbTextCopyForm()->setChecked(true);
    form.btnStart()->click();
    // A log row added by hand, to check that closing keeps the log.
    form.AddLogLine(QStringLiteral("L1"), QStringLiteral("A, B"), QString());
    // Close stops the run and hides the window; showing it again brings back the same log.
    form.btnClose()->click();
    EXPECT_FALSE(form.IsRunning());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.lvProgress()->topLevelItemCount(), 1);
    form.ShowWindow();
    EXPECT_EQ(form.lvProgress()->topLevelItemCount(), 1);
    form.setGeometry(120, 130, 450, 300);
    form.close();
  }
  // Freeing the window stores its choices and geometry; the new window gets them back but starts
  // with an empty log.
  FreeAutoPrintResults();
  TfrmAutoPrintResults &again = AutoPrintResults();
  EXPECT_FALSE(again.cbParticipantForm()->isChecked());
  EXPECT_TRUE(again.cbTextCopyForm()->isChecked());
  EXPECT_TRUE(again.cbTeamForm()->isChecked());
  again.ShowWindow();
  EXPECT_EQ(again.size(), QSize(450, 300));
  EXPECT_EQ(again.lvProgress()->topLevelItemCount(), 0);
}
} // namespace

} // namespace print_team_result_test
