// The result list of competitions in a real database, built by the
// result-list builder and printed through the print-target folder as a
// "Results" job, then read back with pdftotext.

#include <gtest/gtest.h>

#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/final_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_total.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/result_view.h"
#include "reportengine/report_print.h"
#include "reports/print_result_list_open_match.h"
#include "result_list_print_support.h"
#include "scoring/competition_result_list.h"
#include "scoring/sortkey_manager.h"
#include "support/competition_test_database.h"
#include "support/external_tools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace print_result_list_database_test
{

namespace
{

// Fixture for an open match stored in the test database, with two disciplines, each with one
// category "SEN" and classes A and B. Its helpers insert participants, teams and finals as rows,
// and PrintView prints a view of all four classes and returns the text of the PDF.
class ResultListPrintDatabase : public CompetitionTestDatabase
{
protected:
  void SetUp() override
  {
    // The base fixture runs first, then the print state is reset so nothing from an earlier test
    // carries into this one.
    CompetitionTestDatabase::SetUp();
    ResetResultListPrintState();
    // The temporary folder must exist before it becomes the print target, since every job is
    // written there.
    ASSERT_TRUE(FFolder.isValid());
    SetReportPrintTargetFolder(FFolder.path());
    FCompetition.SetTitle(QStringLiteral("Open Assen"));
    FCompetition.SetCompetitionType(ctOpenMatch);
    // The competition is stored first because the disciplines, settings and SQL rows below need
    // its ID.
    ASSERT_TRUE(Store(FCompetition));
    // The first discipline is shot on target 16 (in rounds), the second on
    // another target: two of the seeded discipline groups.
    const int rounds =
        Value(QStringLiteral("SELECT MIN(DisciplineID) FROM Disciplines WHERE TargetID = 16")).toInt();
    // The lowest discipline on any target other than 16; the tests expect "Series" rather than
    // "Ronden" for it.
    const int series =
        Value(QStringLiteral("SELECT MIN(DisciplineID) FROM Disciplines WHERE TargetID <> 16")).toInt();
    // The seeded database must hold both kinds, or the tree below would point at no discipline.
    ASSERT_GT(rounds, 0);
    ASSERT_GT(series, 0);
    {
      // The cache is locked while a master discipline is added for each ID: target 16 for the
      // rounds discipline and target 1 for the series one.
      TVnCacheLocker<TVnCache> locker(VnCache());
      for (const auto &[id, target] : {std::pair{rounds, 16}, std::pair{series, 1}})
      {
        TDiscipline *master = VnCache().GetDisciplines().AddAs<TDiscipline>();
        master->SetDisciplineID(id);
        master->SetTargetID(target);
      }
    }
    for (const auto &[description, master] :
         {std::pair{"Kruisboog", rounds}, std::pair{"Luchtgeweer", series}})
    {
      TCompetitionDiscipline *discipline = FTree.AddDiscipline();
      discipline->SetCompetitionID(FCompetition.GetCompetitionID());
      discipline->SetDescription(QString::fromLatin1(description));
      // The code is the first two letters of the description, e.g. "Kr" and "Lu".
      discipline->SetDisciplineCode(QString::fromLatin1(description).left(2));
      discipline->SetDisciplineID(master);
      discipline->SetDescriptionDiscipline1(QString());
      discipline->SetDescriptionDiscipline2(QString());
      discipline->SetDescriptionDiscipline3(QString());
      discipline->SetForceTenth(false);
      discipline->SetTieBreakingMethod(tbmSeriesCounts);
      TCompetitionCategory *category = discipline->AddCategory();
      category->SetCategoryCode(QStringLiteral("SEN"));
      category->SetDescription(QStringLiteral("Senioren"));
      // Twenty shots in series of ten match the two series totals that Ranked and Key give each
      // shooter.
      category->SetPersonalShots(20);
      category->SetSerieSize(10);
      category->SetPersonalTenth(false);
      for (const char *code : {"A", "B"})
      {
        TCompetitionClass *cls = category->AddClass();
        cls->SetClassCode(QString::fromLatin1(code));
        cls->SetDescription(QStringLiteral("Klasse ") + QString::fromLatin1(code));
        // One winner per class.
        cls->SetPersonalWinners(1);
      }
    }
    // ClassID and the helpers read their IDs from this tree, so it is stored before any of them
    // run.
    FTree.SetCompetitionID(FCompetition.GetCompetitionID());
    ASSERT_TRUE(Store(FTree));
    // Discipline type 1 is the personal list, which PrintView selects by default; the team tests
    // insert type 2 themselves.
    Exec(QStringLiteral(
             "INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) "
             "VALUES (%1, 1, 'Persoonlijk')")
             .arg(FCompetition.GetCompetitionID()));
    // Settings are loaded after the type row exists; the team tests insert type 2 and load again.
    FSettings.SetCompetitionID(FCompetition.GetCompetitionID());
    Load(FSettings);
  }

  void TearDown() override
  {
    // The print target is cleared before the temporary folder is removed with the fixture.
    SetReportPrintTargetFolder(QString());
    ResetResultListPrintState();
    CompetitionTestDatabase::TearDown();
  }

  // Index 0 or 1 for the discipline, and 0 or 1 for class A or B of the only category.
  int ClassID(int discipline, int cls)
  {
    return FTree.GetDiscipline(discipline)->GetCategory(0)->GetClass(cls)->GetClassID();
  }

  // Builds a sort key from two series totals, spreading each total over ten shots: every shot gets
  // total/10, and the first total%10 shots get one more. For example, 95 gives five 10s and five
  // 9s.
  static QString Key(int s1, int s2)
  {
    TSortkeyManager manager;
    manager.TieBreakingMethod = 0;
    manager.SerieSize = 10;
    for (int total : {s1, s2})
      for (int i = 0; i < 10; ++i)
        manager.AddShot(false, total / 10 + (i < total % 10 ? 1 : 0));
    return manager.BuildSortkey();
  }

  // Adds a participant in the given class whose personal total is s1+s2 (95 and 95 give 190), with
  // its sort key, and returns the participant ID.
  int Ranked(int discipline, int cls, const QString &lastName, int s1, int s2)
  {
    const int id = NewParticipant(FCompetition.GetCompetitionID(),
                                  FTree.GetDiscipline(discipline)->GetCompetitionDisciplineID());
    // Names the shooter whose ID is FShooters; every shooter gets the first name Jan, so rows read
    // "Aalders, Jan".
    Exec(QStringLiteral("UPDATE Shooters SET LastName = '%1', FirstName = 'Jan' WHERE ShooterID = %2")
             .arg(lastName)
             .arg(FShooters));
    // The register code is "N" followed by the participant ID; the international test looks for it
    // as "N\d+".
    Exec(QStringLiteral("UPDATE Participants SET ClassID = %1, UsePersonal = 1, RegisterCode = 'N%2' WHERE "
                        "ParticipantID = %3")
             .arg(ClassID(discipline, cls))
             .arg(id)
             .arg(id));
    Exec(QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks) VALUES (%1, 0, '')")
             .arg(id));
    Exec(QStringLiteral(
             "INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (%1, 0, "
             "%2, '%3')")
             .arg(id)
             .arg(s1 + s2)
             .arg(Key(s1, s2)));
    return id;
  }

  // Stores a final total with the given number of shots, each worth 10 plus number/10. Number 1
  // shoots 10.1 each time, so three shots sum to 30.3, the figure the first test looks for.
  void Finalist(int finalID, int number, int participant, int shots)
  {
    TFinalTotal total;
    total.SetFinalID(finalID);
    total.SetFinalNumber(number);
    total.SetParticipantID(participant);
    total.SetTotalNumber(0);
    for (int n = 1; n <= shots; ++n)
    {
      TFinalShotBO *row = total.AddShot();
      row->SetShotNumber(n);
      row->SetShot(10.0 + number / 10.0);
    }
    // For example, 20 shots at 10.1 give a total of 202.
    total.SetTotal(shots * (10.0 + number / 10.0));
    EXPECT_TRUE(Store(total));
  }

  // Stores a final of the given type and shot count for one class, with room for eight
  // participants, and returns the ID that Store set.
  int NewFinal(int classID, int type, int shots)
  {
    TFinalBO final;
    final.SetCompetitionID(FCompetition.GetCompetitionID());
    final.SetClassID(classID);
    final.SetDescription(QStringLiteral("Finale"));
    final.SetFinalType(type);
    final.SetShots(shots);
    final.SetParticipants(8);
    EXPECT_TRUE(Store(final));
    return final.GetFinalID();
  }

  // The tree of a view of every class, printed; the text of the job.
  QString PrintView(const std::function<void(TPrintResultListOpenMatch &)> &setUp = {}, int kind = 1)
  {
    // One discipline type and all four classes, so every class shows up in a single job.
    TResultView view;
    view.AddResultViewType()->SetDisciplineTypeID(kind);
    for (int d = 0; d < 2; ++d)
      for (int c = 0; c < 2; ++c)
        view.AddResultViewClass()->SetClassID(ClassID(d, c));
    // The builder reads the competition's settings and fills the tree that the print walks.
    TCompetitionResultList builder(*FConnection, FCompetition);
    builder.LoadCompetitionSettings(FTree, FSettings, FLongSettings);
    TDisciplineTypeList tree;
    builder.CalculateResultView(tree, view);
    // The local competition is copied into the shared one before printing, so a type change made
    // in a test (international match) reaches the print without being stored.
    CompetitionManagement().GetCompetition().Assign(FCompetition);
    TPrintResultListOpenMatch print;
    if (setUp)
      setUp(print);
    print.PrintResultList(tree);
    // The job is read back and the file removed, so a second PrintView in the same test cannot
    // pass the existence check with an old file.
    const QString file = FFolder.filePath(QStringLiteral("Results.pdf"));
    EXPECT_TRUE(QFile::exists(file));
    FPages = PdfPages(file);
    const QString text = PdfText(file);
    QFile::remove(file);
    return text;
  }

  // A team of two ranked members of the second discipline's class A.
  std::pair<int, int> NewTeam(const QString &name, int total)
  {
    // The team number also serves as its club ID; the club is named "SV " plus the team name.
    const int team = ++FTeams;
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName) VALUES (%1, 'SV %2')").arg(team).arg(name));
    Exec(QStringLiteral(
             "INSERT INTO Teams (TeamID, CompetitionID, ClubID, ClassID, TeamNumber, TeamName) VALUES "
             "(%1, %2, %1, %3, 1, '%4')")
             .arg(team)
             .arg(FCompetition.GetCompetitionID())
             .arg(ClassID(1, 0))
             .arg(name));
    // The team key splits the total into two halves, e.g. 380 gives series of 190 and 190.
    Exec(QStringLiteral("INSERT INTO TeamTotals (TeamID, Total, SortKey, Remarks) VALUES (%1, %2, '%3', '')")
             .arg(team)
             .arg(total)
             .arg(Key(total / 2, total - total / 2)));
    // Each member gets total/4 per series: 380 gives 95 and 95 (190), and 370 gives 92 and 92
    // (184), the figures the team ranking test expects.
    const int first = Ranked(1, 0, name + QStringLiteral("1"), total / 4, total / 4);
    const int second = Ranked(1, 0, name + QStringLiteral("2"), total / 4, total / 4);
    for (int member : {first, second})
    {
      // Both members are tied to the team and to its club.
      Exec(QStringLiteral("UPDATE Participants SET TeamID = %1, ClubID = %1 WHERE ParticipantID = %2")
               .arg(team)
               .arg(member));
      Exec(QStringLiteral(
               "INSERT INTO TeamParticipantTotals (TeamID, ParticipantID, Total, SortKey) VALUES (%1, "
               "%2, %3, '%4')")
               .arg(team)
               .arg(member)
               .arg(total / 2)
               .arg(Key(total / 4, total / 4)));
      Exec(QStringLiteral("INSERT INTO TeamTotalParticipants (TeamID, ParticipantID) VALUES (%1, %2)")
               .arg(team)
               .arg(member));
    }
    return {first, second};
  }

  // Counts the teams made, so the first team gets ID 1.
  int FTeams = 0;
  QTemporaryDir FFolder;
  TCompetitionBO FCompetition;
  TCompetitionDisciplinesBO FTree;
  TOpenMatchCompetitionSettings FSettings;
  TLongCompetitionSettings FLongSettings;
  // Page count of the last job printed by PrintView.
  int FPages = 0;
};

// The lines of the text that hold any of the words, in order.
QStringList LinesWith(const QString &text, const QStringList &words)
{
  // A line that holds several of the words is added only once; simplified() collapses the spacing
  // pdftotext leaves between columns.
  QStringList lines;
  for (const QString &line : text.split(u'\n'))
    for (const QString &word : words)
      if (line.contains(word))
      {
        lines << line.simplified();
        break;
      }
  return lines;
}

TEST_F(ResultListPrintDatabase, OpenMatchPrintsHeadingsRanksFinalsAndFooterLines)
{
  // Class A of the first discipline gets Aalders (190) above Bakker (180); class A of the second
  // gets Claassen and Dijkstra, and class B gets Evers.
  const int winner = Ranked(0, 0, "Aalders", 95, 95);
  Ranked(0, 0, "Bakker", 90, 90);
  const int finalist = Ranked(1, 0, "Claassen", 99, 99);
  Ranked(1, 0, "Dijkstra", 80, 80);
  Ranked(1, 1, "Evers", 70, 70);
  // A final of type 3 with 20 shots in Claassen's class, where Claassen is finalist number 1 and
  // shoots 10.1 on each shot.
  const int final = NewFinal(ClassID(1, 0), 3, 20);
  Finalist(final, 1, finalist, 20);
  // The two footers are inserted in reverse of their SortKeyID, so the expected order (Mulder, 1,
  // before Visser, 2) shows that the print sorts them.
  Exec(QStringLiteral(
           "INSERT INTO ReportFooterClasses (ReportFooterClassID, DisciplineTypeID, ClassID, SortKeyID, "
           "Description) VALUES (1, 1, %1, 2, 'Jury: Visser')")
           .arg(ClassID(0, 0)));
  Exec(QStringLiteral(
           "INSERT INTO ReportFooterClasses (ReportFooterClassID, DisciplineTypeID, ClassID, SortKeyID, "
           "Description) VALUES (2, 1, %1, 1, 'Scheidsrechter: Mulder')")
           .arg(ClassID(0, 0)));
  (void)winner;

  // The footer text is set through the callback, between creating the print and printing.
  const QString text =
      PrintView([](TPrintResultListOpenMatch &print) { print.FooterText = "Vinter uitslagen"; });
  EXPECT_EQ(FPages, 1);
  const QStringList lines = LinesWith(text, {"Open Assen", "Persoonlijk", "Kruisboog", "Luchtgeweer",
                                             "Ronden", "Series", "Aalders", "Bakker", "Claassen", "Dijkstra",
                                             "Evers", "Jury", "Scheidsrechter", "Vinter uitslagen"});
  // The whole text is dumped on failure, because the indexes below depend on the line order.
  ASSERT_GE(lines.size(), 14) << text.toStdString();
  EXPECT_TRUE(lines[0].startsWith("Open Assen")) << text.toStdString();
  EXPECT_EQ(lines[1], "Persoonlijk");
  EXPECT_EQ(lines[2], "Kruisboog Senioren Klasse A");
  EXPECT_TRUE(lines[3].contains("Ronden")) << lines[3].toStdString();
  EXPECT_TRUE(lines[4].startsWith("1 Aalders, Jan")) << lines[4].toStdString();
  EXPECT_TRUE(lines[5].startsWith("2 Bakker, Jan")) << lines[5].toStdString();
  // The footer lines of the class in their sort order.
  EXPECT_EQ(lines[6], "Scheidsrechter: Mulder");
  EXPECT_EQ(lines[7], "Jury: Visser");
  EXPECT_EQ(lines[8], "Luchtgeweer Senioren Klasse A");
  // The second discipline is not on target 16, so its heading shows Series and never Ronden.
  EXPECT_TRUE(lines[9].contains("Series") && !lines[9].contains("Ronden")) << lines[9].toStdString();
  EXPECT_TRUE(lines[10].contains("Claassen, Jan")) << lines[10].toStdString();
  EXPECT_TRUE(text.contains("QF")) << text.toStdString();
  EXPECT_TRUE(lines.join(u'\n').contains("Dijkstra, Jan"));
  EXPECT_TRUE(lines.join(u'\n').contains("Luchtgeweer Senioren Klasse B"));
  EXPECT_TRUE(lines.last().contains("Vinter uitslagen"));
  // The staged final's first row: the running sums of the finalist.
  EXPECT_TRUE(text.contains("30.3")) << text.toStdString();
}

TEST_F(ResultListPrintDatabase, InternationalMatchAddsTheStartNumberColumn)
{
  // The text of the open match must not contain " N"; after the type change the same row must show
  // the register code.
  Ranked(0, 0, "Aalders", 95, 95);
  const QString open = PrintView();
  EXPECT_FALSE(open.contains(QStringLiteral(" N"))) << open.toStdString();
  FCompetition.SetCompetitionType(ctInternationalMatch);
  const QString international = PrintView();
  const QStringList rows = LinesWith(international, {"Aalders"});
  ASSERT_EQ(rows.size(), 1) << international.toStdString();
  EXPECT_TRUE(rows[0].contains(QRegularExpression(QStringLiteral("Aalders, Jan N\\d+"))))
      << rows[0].toStdString();
}

TEST_F(ResultListPrintDatabase, LongListsRunOverPagesWithTheFooterOnEach)
{
  // More rows than one page holds (about 65), in one class, and one row in
  // the second class.
  for (int i = 0; i < 70; ++i)
    Ranked(1, 0, QStringLiteral("Schutter%1").arg(i, 2, 10, QChar(u'0')), 90 - i % 40, 80);
  Ranked(1, 1, QStringLiteral("Laatste"), 50, 50);
  const QString text =
      PrintView([](TPrintResultListOpenMatch &print) { print.FooterText = "Vinter uitslagen"; });
  // The title and footer text must appear once on each page.
  ASSERT_GE(FPages, 2);
  EXPECT_EQ(text.count(QStringLiteral("Vinter uitslagen")), FPages);
  EXPECT_EQ(text.count(QStringLiteral("Open Assen")), FPages);
  // The second class fits below the first; NewPageByClass gives it a page
  // of its own.
  const int pages = FPages;
  // The same data with NewPageByClass moves class B onto a page of its own, adding exactly one
  // page.
  PrintView([](TPrintResultListOpenMatch &print) { print.NewPageByClass = true; });
  EXPECT_EQ(FPages, pages + 1);
}

// A team in a mixed-team final prints one final row with the team's sums
// and no members; the teams ranked below list their members.
TEST_F(ResultListPrintDatabase, TeamFinalPrintsOneRowInsteadOfItsMembers)
{
  // Adds the team type, and reloads the settings so the builder sees it.
  Exec(QStringLiteral("INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) "
                      "VALUES (%1, 2, 'Teams')")
           .arg(FCompetition.GetCompetitionID()));
  Load(FSettings);
  const auto [a1, a2] = NewTeam("Raak", 380);
  const auto [c1, c2] = NewTeam("Treffers", 370);
  NewTeam("Vizier", 360);
  // A final of type 6 for class A of the second discipline. Raak's members are finalists 1 and 2,
  // and Treffers' are 5 and 6; Vizier is not in it.
  const int final = NewFinal(ClassID(1, 0), 6, 20);
  // Six shots each; after five, Raak has 50.5 + 51.0 = 101.5 and Treffers has 52.5 + 53.0 = 105.5.
  Finalist(final, 1, a1, 6);
  Finalist(final, 2, a2, 6);
  Finalist(final, 5, c1, 6);
  Finalist(final, 6, c2, 6);
  const QString text = PrintView({}, 2);
  const QStringList lines = LinesWith(text, {"Raak", "Treffers", "Vizier", "101.5", "105.5"});
  // Each finalist team with its one final row: the sums after five shots of
  // each member.
  ASSERT_GE(lines.size(), 4) << text.toStdString();
  // Treffers heads the list on its final sums, though its team total (370) is lower than Raak's
  // (380).
  EXPECT_TRUE(lines[0].contains("Treffers")) << text.toStdString();
  EXPECT_TRUE(lines[1].startsWith("105.5")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].contains("Raak")) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].startsWith("101.5")) << lines[3].toStdString();
  // Below the final the ranking starts again, with the members.
  EXPECT_EQ(text.count(QStringLiteral("Raak1, Jan")), 1) << text.toStdString();
  ASSERT_GE(lines.size(), 6);
  EXPECT_TRUE(lines[4].startsWith("1 Raak")) << lines[4].toStdString();
  EXPECT_TRUE(lines[5].startsWith("Raak1, Jan")) << lines[5].toStdString();

  // Without the final every team lists its members.
  Exec(QStringLiteral("DELETE FROM FinalTotals"));
  Exec(QStringLiteral("DELETE FROM Finals"));
  const QString ranking = PrintView({}, 2);
  // Without a final the exact rows are a team line with its two halves, then each member with its
  // two series, e.g. Treffers at 185 and 185 with members at 92 and 92.
  EXPECT_EQ(LinesWith(ranking, {"Raak", "Treffers", "Vizier"}),
            QStringList({"1 Raak 190 190 (0) 380", "Raak1, Jan 95 95 (0) 190", "Raak2, Jan 95 95 (0) 190",
                         "2 Treffers 185 185 (0) 370", "Treffers1, Jan 92 92 (0) 184",
                         "Treffers2, Jan 92 92 (0) 184", "3 Vizier 180 180 (0) 360",
                         "Vizier1, Jan 90 90 (0) 180", "Vizier2, Jan 90 90 (0) 180"}))
      << ranking.toStdString();
}

// A footer of the team kind prints under the class's team ranking and
// never under its personal list.
TEST_F(ResultListPrintDatabase, ATeamFooterPrintsUnderTheTeamRankingOnly)
{
  Exec(QStringLiteral("INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) "
                      "VALUES (%1, 2, 'Teams')")
           .arg(FCompetition.GetCompetitionID()));
  Load(FSettings);
  // The team footer is attached to class A of the second discipline, the class of the team.
  NewTeam("Raak", 380);
  Exec(QStringLiteral(
           "INSERT INTO ReportFooterClasses (ReportFooterClassID, DisciplineTypeID, ClassID, SortKeyID, "
           "Description) VALUES (1, 2, %1, 1, 'Teamjury: Visser')")
           .arg(ClassID(1, 0)));
  const QString team = PrintView({}, 2);
  const QStringList lines = LinesWith(team, {"Raak", "Teamjury"});
  ASSERT_FALSE(lines.isEmpty()) << team.toStdString();
  // The footer must be the last matching line, below the team ranking.
  EXPECT_EQ(lines.last(), "Teamjury: Visser") << team.toStdString();
  EXPECT_TRUE(lines[0].startsWith("1 Raak")) << team.toStdString();
  // The personal list of the same class still shows the member but not the team footer.
  const QString personal = PrintView({}, 1);
  EXPECT_TRUE(personal.contains(QStringLiteral("Raak1, Jan"))) << personal.toStdString();
  EXPECT_FALSE(personal.contains(QStringLiteral("Teamjury"))) << personal.toStdString();
}

} // namespace

} // namespace print_result_list_database_test
