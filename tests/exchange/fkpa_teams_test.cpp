// The FKPA team match against a copy of the template database with an open
// competition of two clubs: the team calculation and its tie rule, the CSV
// of one club's team, the dialog's club choice and remembered values, and
// the printed match list checked on its layout facts in the PDF.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <vector>

#include "app/database.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/registry.h"
#include "app/start_language.h"
#include "exchange/teams_fkpa.h"
#include "exchange/ui/fkpa_teams_form.h"
#include "exchange/ui/print_teams_fkpa.h"
#include "framework/csv_text.h"
#include "framework/exceptions.h"
#include "model/competition_bo.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/participant_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "reportengine/report_print.h"
#include "scoring/participant_result.h"
#include "scoring/shot_list.h"
#include "scoring/sortkey_manager.h"
#include "support/program_ini.h"
#include "support/qt_printers.h"
#include "support/template_database.h"
#include "support/test_database.h"

namespace fkpa_teams_test
{

namespace
{
// Schedules the answer on a zero-delay timer, so it runs from the event loop of the modal dialog
// that the caller opens next. If the active modal widget is not yet a T, it schedules itself
// again, up to 5000 retries, and then gives up silently. The answer is copied into each timer
// lambda, so anything it captures by reference must outlive the dialog.
template <class T> void AnswerDialog(std::function<void(T &)> answer, int attempts = 0)
{
  QTimer::singleShot(0,
                     [answer, attempts]
                     {
                       auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
                       if (!dialog)
                       {
                         if (attempts < 5000)
                           AnswerDialog<T>(answer, attempts + 1);
                         return;
                       }
                       answer(*dialog);
                     });
}

// The registry key under which the forms remember their values; SetUp deletes the dialog's subkey
// so that no test starts with a club or file name kept from an earlier one.
const QString KFormsKey = QStringLiteral("Software\\Corvane\\Vinter\\Forms");

// One shot for the helpers below; InnerTen defaults to false, so a brace list with only a value
// gives a plain shot.
struct TShot
{
  double Value;
  bool InnerTen = false;
};
using TShots = std::vector<TShot>;

// count shots of value, then count2 of value2.
TShots Shots(int count, double value, int count2 = 0, double value2 = 0, int count3 = 0, double value3 = 0)
{
  // The shots keep their order: Shots(10, 10, 10, 9, 2, 10) gives ten tens, ten nines and then two
  // more tens, 22 shots in all.
  TShots shots;
  for (int i = 0; i < count; ++i)
    shots.push_back({value});
  for (int i = 0; i < count2; ++i)
    shots.push_back({value2});
  for (int i = 0; i < count3; ++i)
    shots.push_back({value3});
  return shots;
}

// The key the recalculation stores for these shots: total, inner tens,
// series, then the counts of each value.
QString KeyOf(const TShots &shots)
{
  // Tie-breaking method 2 with series of ten are the settings the stored key is built with here.
  // Each shot is added in order with its inner-ten flag. Participant writes the result into
  // PersonalTotals.SortKey, so the team load sees the order a recalculation would have stored.
  TSortkeyManager manager;
  manager.TieBreakingMethod = 2;
  manager.SerieSize = 10;
  for (const TShot &shot : shots)
    manager.AddShot(shot.InnerTen, shot.Value);
  return manager.BuildSortkey();
}

class FKPATeamsTest : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    // Points the program ini at a fresh copy of the template database and stops if no ini name
    // comes back. The database and competition management are freed before connecting, so nothing
    // from an earlier test stays loaded.
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    // Both the interface and the output language are Dutch, which the expected captions, messages
    // and printed labels rely on.
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    SelectStartLanguage(OutputLanguageManager(), QStringLiteral("nl-NL"));
    VnCache().Refresh();
    TRegistry(KFormsKey).DeleteKey(QStringLiteral("frmFKPATeams"));
    // Every message box is recorded with its text and caption and answered with OK, so none blocks
    // a test. The previous handler is kept for TearDown.
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          Captions << request.Caption;
          return mrOk;
        });
    ASSERT_TRUE(FFolder.isValid());
  }

  void TearDown() override
  {
    // Undoes SetUp: the old handler comes back, prints go to their normal target again, and the
    // database and ini file are released.
    SetMessageBoxHandler(FPrevious);
    SetReportPrintTargetFolder(QString());
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  // Store, Exec, Value and Action write through the application's own connection, so the code
  // under test reads the rows the tests insert.
  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  // An FKPA competition with one discipline of two categories ("SEN" and
  // "jun", one class each), opened.
  int CreateCompetition()
  {
    // The competition is stored first because the discipline tree, the license row and the
    // competition load all need its ID.
    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Onderlinge wedstrijd"));
    competition.SetCompetitionType(ctOpenMatch);
    EXPECT_TRUE(Store(competition));
    const int id = competition.GetCompetitionID();
    // The lowest discipline ID of the template database serves as the master discipline.
    const int master = Value(QStringLiteral("SELECT MIN(DisciplineID) FROM Disciplines")).toInt();
    TCompetitionDisciplinesBO tree;
    TCompetitionDiscipline *discipline = tree.AddDiscipline();
    discipline->SetCompetitionID(id);
    discipline->SetDescription(QStringLiteral("Kogelkarabijn"));
    discipline->SetDisciplineCode(QStringLiteral("KK"));
    discipline->SetDisciplineID(master);
    discipline->SetDescriptionDiscipline1(QString());
    discipline->SetDescriptionDiscipline2(QString());
    discipline->SetDescriptionDiscipline3(QString());
    discipline->SetForceTenth(false);
    discipline->SetTieBreakingMethod(tbmSeriesCounts);
    std::vector<TCompetitionClass *> classes;
    // "SEN " keeps a trailing blank in its category code while the class codes and descriptions
    // are trimmed; the first test expects "SEN" back, so the team load must trim the code.
    for (const QString &code : {QStringLiteral("SEN "), QStringLiteral("jun")})
    {
      TCompetitionCategory *category = discipline->AddCategory();
      category->SetCategoryCode(code);
      category->SetDescription(code.trimmed());
      category->SetPersonalShots(20);
      category->SetSerieSize(10);
      category->SetPersonalTenth(false);
      TCompetitionClass *cls = category->AddClass();
      cls->SetClassCode(code.trimmed());
      cls->SetDescription(code.trimmed());
      cls->SetPersonalWinners(1);
      classes.push_back(cls);
    }
    tree.SetCompetitionID(id);
    EXPECT_TRUE(Store(tree));
    // The class IDs only exist once the tree has been stored, so they are read after Store.
    FSenior = classes[0]->GetClassID();
    FJunior = classes[1]->GetClassID();
    FCompetitionDisciplineID = discipline->GetCompetitionDisciplineID();
    // The FKPA license row marks the competition for the team match.
    Exec(QStringLiteral("INSERT INTO CompetitionLicenseType (CompetitionID, LicenseType) VALUES (%1, 'FKPA')")
             .arg(id));
    // Loading the competition and refreshing the cache make
    // VnCompetitionCache().GetCompetitionID() return this competition, which the tests pass to
    // TTeamsFKPA.
    EXPECT_TRUE(CompetitionManagement().LoadCompetition(id));
    VnCompetitionCache().Refresh();
    FCompetitionID = id;
    return id;
  }

  int NewClub(const QString &name)
  {
    // Club IDs count up from 101 for each fixture. Every club gets the city "Assen", which the
    // dialog's prints show as "SV De Roos - Assen".
    const int id = ++FClubs + 100;
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (%1, '%2', 'Assen')")
             .arg(id)
             .arg(name));
    return id;
  }

  // A class ID of 0 puts the participant in the senior class. Shooter IDs count up from 1001. The
  // participant row comes from the business object; the class, personal flag, club and result rows
  // are written in one transaction.
  int Participant(int club, const QString &lastName, const TShots &shots, int classID = 0,
                  const QString &firstName = QStringLiteral("Jan"))
  {
    TParticipantBO participant;
    participant.SetCompetitionID(FCompetitionID);
    participant.SetCompetitionDisciplineID(FCompetitionDisciplineID);
    const int shooter = ++FShooters + 1000;
    participant.SetShooterID(shooter);
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, '%2', '%3')")
             .arg(shooter)
             .arg(QString(lastName).replace(QStringLiteral("'"), QStringLiteral("''")), firstName));
    EXPECT_TRUE(Store(participant));
    const int id = participant.GetParticipantID();
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          t.ExecSQL(QStringLiteral("UPDATE Participants SET ClassID = %1, UsePersonal = 1, ClubID = %2 WHERE "
                                   "ParticipantID = %3")
                        .arg(classID ? classID : FSenior)
                        .arg(club)
                        .arg(id));
          t.ExecSQL(
              QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks) VALUES (%1, 0, '')")
                  .arg(id));
          // The stored personal total is 0, while the tests expect 190 and more, so the team
          // totals must come from the Shots rows and not from this column. Only the sort key is
          // used as stored.
          t.ExecSQL(QStringLiteral("INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) "
                                   "VALUES (%1, 0, 0, '%2')")
                        .arg(id)
                        .arg(KeyOf(shots)));
          // Shot numbers start at 1 and every given shot is stored. Hoog's 22 shots are all
          // written, and Kort's 17 leave shots 18 to 20 empty, which the CSV shows as 0.
          for (size_t i = 0; i < shots.size(); ++i)
            t.ExecSQL(
                QStringLiteral("INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot, InnerTen) "
                               "VALUES (%1, 0, %2, %3, %4)")
                    .arg(id)
                    .arg(i + 1)
                    .arg(shots[i].Value)
                    .arg(shots[i].InnerTen ? 1 : 0));
        });
    return id;
  }

  // The club of seven: Total20 190 (22 shots), 188 twice, 185, 180, 176 and
  // 170 (17 shots). "Acht" has more tens, "Binnen" more inner tens.
  int SevenClub()
  {
    // Worked totals over the first twenty shots: Hoog 100 + 90 = 190, Binnen 80 + 108 = 188, Acht
    // 90 + 90 + 8 = 188, Vijf 50 + 135 = 185, Nul 180, Zes 144 + 32 = 176 (junior), Kort 170. The
    // best five add up to 931.
    const int club = NewClub(QStringLiteral("SV De Roos"));
    Participant(club, QStringLiteral("Hoog"), Shots(10, 10, 10, 9, 2, 10));
    TShots inner = Shots(8, 10, 12, 9);
    // The first eight shots are Binnen's tens, so all of its tens are inner tens. That puts its
    // full key above Acht's although Acht has nine tens against eight.
    for (int i = 0; i < 8; ++i)
      inner[static_cast<size_t>(i)].InnerTen = true;
    Participant(club, QStringLiteral("Binnen"), inner);
    Participant(club, QStringLiteral("Acht"), Shots(9, 10, 10, 9, 1, 8));
    Participant(club, QStringLiteral("Vijf"), Shots(5, 10, 15, 9));
    Participant(club, QStringLiteral("Nul"), Shots(20, 9));
    Participant(club, QStringLiteral("Zes"), Shots(16, 9, 4, 8), FJunior);
    Participant(club, QStringLiteral("Kort"), Shots(17, 10));
    return club;
  }

  // Member names in team order, as the team holds them.
  static QStringList Names(const TTeamFKPA &team)
  {
    QStringList names;
    for (int i = 0; i < team.Participants.Count(); ++i)
      names << team.Participants.Items(i)->Name;
    return names;
  }

  // An unreadable or missing file gives an empty array, just like an empty file; tests that need
  // the difference check QFile::exists as well.
  static QByteArray ReadFile(const QString &path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Looks up a child widget by object name; if it is missing, the failure message reports that
  // name.
  template <class T> static T *Child(QWidget &form, const char *name)
  {
    T *child = form.findChild<T *>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  // Filled by the message box handler, in the order the boxes were asked for.
  QStringList Messages;
  QStringList Captions;
  QTemporaryDir FFolder;
  int FCompetitionID = 0;
  int FCompetitionDisciplineID = 0;
  int FSenior = 0;
  int FJunior = 0;

private:
  TMessageBoxHandler FPrevious;
  int FShooters = 0;
  int FClubs = 0;
};
} // namespace

// The home club has seven members and the out club none, so one load covers a full team and an
// empty one.
TEST_F(FKPATeamsTest, TheBestFiveMakeTheTeamAndEqualTotalsGoByTheKeyWithoutInnerTens)
{
  CreateCompetition();
  const int seven = SevenClub();
  const int empty = NewClub(QStringLiteral("Leeg"));
  TTeamsFKPA match(VnDatabase().GetConnection(), VnCompetitionCache().GetCompetitionID());
  match.HomeTeam().ClubID = seven;
  match.OutTeam().ClubID = empty;
  match.Load();

  const TTeamFKPA &team = match.HomeTeam();
  EXPECT_EQ(match.DisciplineDescription, QStringLiteral("Kogelkarabijn"));
  EXPECT_EQ(team.Total, 931);
  // Acht comes before Binnen although Binnen's stored key ranks higher: with equal totals the team
  // order ignores inner tens, and Acht's nine tens beat Binnen's eight. The junior Zes stays in
  // the team list at place six.
  EXPECT_EQ(Names(team), (QStringList{"Hoog, Jan", "Acht, Jan", "Binnen, Jan", "Vijf, Jan", "Nul, Jan",
                                      "Zes, Jan", "Kort, Jan"}));
  std::vector<int> totals;
  std::vector<bool> counts;
  for (int i = 0; i < team.Participants.Count(); ++i)
  {
    totals.push_back(team.Participants.Items(i)->Total20);
    counts.push_back(team.Participants.Items(i)->Counts);
  }
  EXPECT_EQ(totals, (std::vector<int>{190, 188, 188, 185, 180, 176, 170}));
  // Only the best five count: 190 + 188 + 188 + 185 + 180 = 931. The flags match the team's place
  // and not the class.
  EXPECT_EQ(counts, (std::vector<bool>{true, true, true, true, true, false, false}));
  // The stored keys put the inner tens first: the query order was the other.
  const TTeamFKPAParticipant &binnen = *team.Participants.Items(2);
  EXPECT_LT(binnen.Number, team.Participants.Items(1)->Number);
  EXPECT_EQ(binnen.CategoryCode, QStringLiteral("SEN"));

  EXPECT_EQ(match.OutTeam().Total, 0);
  EXPECT_EQ(match.OutTeam().Participants.Count(), 0);

  // Swap exchanges the whole teams, club and calculated total included, without a new load.
  match.Swap();
  EXPECT_EQ(match.HomeTeam().ClubID, empty);
  EXPECT_EQ(match.OutTeam().Total, 931);
}

TEST_F(FKPATeamsTest, TheTieKeyDropsOnlyInnerTensAndSeries)
{
  // Both lists total 188. "more" has nine tens and one eight; "inner" has eight tens, one of them
  // an inner ten.
  TShots more = Shots(9, 10, 10, 9, 1, 8);
  TShots inner = Shots(8, 10, 12, 9);
  inner[0].InnerTen = true;
  // The full key ranks the inner ten first, while the FKPA tie key, which drops inner tens, ranks
  // the extra ten first.
  EXPECT_GT(KeyOf(inner), KeyOf(more));
  EXPECT_LT(FKPATieBreakKey(KeyOf(inner)), FKPATieBreakKey(KeyOf(more)));
  // Equal counts and totals leave equal keys, whatever the series were.
  EXPECT_EQ(FKPATieBreakKey(KeyOf(Shots(10, 10, 10, 9))), FKPATieBreakKey(KeyOf(Shots(10, 9, 10, 10))));
}

// The other club has Jansen with nineteen tens (190, shot 20 empty) and a name with double quotes
// and twenty sevens (140).
TEST_F(FKPATeamsTest, TheCsvHoldsOneQuotedLinePerMemberInTeamOrder)
{
  CreateCompetition();
  const int seven = SevenClub();
  const int other = NewClub(QStringLiteral("Ander"));
  TShots shots = Shots(19, 10);
  Participant(other, QStringLiteral("Jansen"), shots, 0, QStringLiteral("Piet"));
  Participant(other, QStringLiteral("Say \"Hi\""), Shots(20, 7));
  // ASCII codes 13 and 10 put a CR LF between "A" and "B" in Kort's first name, to test a line
  // break inside a field.
  Exec(QStringLiteral("UPDATE Shooters SET FirstName = 'A' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'B' WHERE "
                      "LastName = 'Kort'"));
  TTeamsFKPA match(VnDatabase().GetConnection(), VnCompetitionCache().GetCompetitionID());
  match.HomeTeam().ClubID = seven;
  match.OutTeam().ClubID = other;
  match.Load();

  TExportFKPATeam exporter;
  // The folder does not exist yet; the export must create it, because the read below expects the
  // file there.
  exporter.Folder = FFolder.filePath(QStringLiteral("new/folder"));
  exporter.FileName = QStringLiteral("team.csv");
  exporter.Separator = QStringLiteral(",");
  // The true argument exports the home team here; after the swap below the same call writes the
  // other club.
  exporter.Export(match, true);
  const QList<QByteArray> lines =
      ReadFile(FFolder.filePath(QStringLiteral("new/folder/team.csv"))).split('\n');
  // The first name's line break stays, inside the quoted field.
  ASSERT_EQ(lines.size(), 9);
  // Each line holds the name, quoted because it contains the separator, the category, twenty
  // shots, the total and a trailing separator. Hoog's shots 21 and 22 are left out.
  EXPECT_EQ(lines[0], "\"Hoog, Jan\",SEN,10,10,10,10,10,10,10,10,10,10,9,9,9,9,9,9,9,9,9,9,190,\r");
  EXPECT_EQ(lines[1], "\"Acht, Jan\",SEN,10,10,10,10,10,10,10,10,10,9,9,9,9,9,9,9,9,9,9,8,188,\r");
  EXPECT_TRUE(lines[2].startsWith("\"Binnen, Jan\",SEN,10,"));
  EXPECT_EQ(lines[5].left(14), "\"Zes, Jan\",jun");
  EXPECT_EQ(lines[6], "\"Kort, A\r");
  EXPECT_EQ(lines[7], "B\",SEN,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,0,0,0,170,\r");
  EXPECT_EQ(lines[8], "");
  std::vector<TCsvRecord> records;
  // Parsing the file again expects a zero result and seven records, the broken name joined back to
  // one cell. Each record has 24 cells: name, category, 20 shots, total and the empty cell after
  // the trailing separator.
  ASSERT_EQ(
      ParseCsvRecords(QString::fromLatin1(ReadFile(FFolder.filePath(QStringLiteral("new/folder/team.csv")))),
                      u',', u'"', records),
      0);
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records[6].Cells.at(0), QStringLiteral("Kort, A\r\nB"));
  for (const TCsvRecord &record : records)
    EXPECT_EQ(record.Cells.size(), 24) << record.Line;

  // After a swap the other club; a quote is doubled, a semicolon separator
  // leaves a comma bare.
  match.Swap();
  // With ";" the comma in "Jansen, Piet" needs no quotes. The name with quotes is quoted and its
  // quotes are doubled. The file is compared whole: no header, and CR LF after every line, the
  // last one included.
  exporter.Separator = QStringLiteral(";");
  exporter.Export(match, true);
  EXPECT_EQ(ReadFile(FFolder.filePath(QStringLiteral("new/folder/team.csv"))),
            "Jansen, Piet;SEN;10;10;10;10;10;10;10;10;10;10;10;10;10;10;10;10;10;10;10;0;190;\r\n"
            "\"Say \"\"Hi\"\", Jan\";SEN;7;7;7;7;7;7;7;7;7;7;7;7;7;7;7;7;7;7;7;7;140;\r\n");
}

// Both clubs have no participants, so the team is empty.
TEST_F(FKPATeamsTest, AnEmptyClubWritesAnEmptyFileAndAFailedWriteKeepsTheOldOne)
{
  CreateCompetition();
  TTeamsFKPA match(VnDatabase().GetConnection(), VnCompetitionCache().GetCompetitionID());
  match.HomeTeam().ClubID = NewClub(QStringLiteral("Leeg"));
  match.OutTeam().ClubID = NewClub(QStringLiteral("Ook leeg"));
  match.Load();
  TExportFKPATeam exporter;
  exporter.Folder = FFolder.path();
  exporter.FileName = QStringLiteral("leeg.csv");
  // An empty team still creates the file, with zero bytes; the existence check separates that from
  // a file that was never written.
  exporter.Export(match, true);
  EXPECT_TRUE(QFile::exists(FFolder.filePath(QStringLiteral("leeg.csv"))));
  EXPECT_EQ(ReadFile(FFolder.filePath(QStringLiteral("leeg.csv"))), QByteArray());

  // A folder that is a file cannot be made: nothing is written.
  QFile blocker(FFolder.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.write("old");
  blocker.close();
  exporter.Folder = blocker.fileName();
  // The export throws Exception when the folder path is a file, and that file keeps its contents.
  EXPECT_THROW(exporter.Export(match, true), Exception);
  EXPECT_EQ(ReadFile(blocker.fileName()), "old");
  // A target that cannot be replaced (a folder of that name) keeps it.
  QDir().mkpath(FFolder.filePath(QStringLiteral("taken.csv")));
  exporter.Folder = FFolder.path();
  exporter.FileName = QStringLiteral("taken.csv");
  // When the target name is taken by a folder, the export throws as well and the folder stays.
  EXPECT_THROW(exporter.Export(match, true), Exception);
  EXPECT_TRUE(QFileInfo(FFolder.filePath(QStringLiteral("taken.csv"))).isDir());
}

namespace
{
// The home team of a match built in memory: participants named "P01", "P02"
// ... with Total20 falling by one each, the categories "C" and "A" and "B"
// in turn, so category order and team order differ.
void FillTeam(TTeamFKPA &team, int count, const QString &prefix)
{
  // Participant i (counting from 0) gets i nines first and then tens, so Total20 is 200 - i: P01
  // 200, P02 199 and so on. The codes C, a and B follow each other, so P01 is C, P02 a and P03 B.
  // The expected print order a, B, C shows that categories are sorted without regard to case.
  static const QString categories[] = {QStringLiteral("C"), QStringLiteral("a"), QStringLiteral("B")};
  for (int i = 0; i < count; ++i)
  {
    TTeamFKPAParticipant *participant = team.Participants.Add();
    participant->Number = i + 1;
    participant->Name = prefix + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    participant->CategoryCode = categories[i % 3];
    // Shots are numbered from 1; the false leaves every shot without an inner ten.
    for (int shot = 1; shot <= KFKPAShotCount; ++shot)
      participant->Result->Shots.SetShot(shot, shot <= i ? 9 : 10, false);
  }
}

// One text piece of the converted PDF. Top and Left are in points, since the conversion runs at
// zoom 1.
struct TPdfText
{
  QString Text;
  double Top = 0;
  double Left = 0;
  bool Bold = false;
  int Page = 0;
};

// The text pieces of a PDF with their page, position (points) and boldness.
std::vector<TPdfText> PdfTexts(const QString &pdf)
{
  // Converts the PDF to XML on standard output (-i leaves images out, -q silences warnings). The
  // program must be on the path, otherwise no pieces come back and the lookups fail.
  QProcess process;
  process.start(QStringLiteral("pdftohtml"),
                {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
                 QStringLiteral("-zoom"), QStringLiteral("1"), QStringLiteral("-q"), pdf});
  EXPECT_TRUE(process.waitForFinished(60000));
  const QString xml = QString::fromUtf8(process.readAllStandardOutput());
  std::vector<TPdfText> texts;
  int page = 0;
  // Each match is either a page tag, which sets the page for the texts after it, or a text element
  // with its top, left and inner markup.
  static const QRegularExpression pattern(
      QStringLiteral("<page number=\"(\\d+)\"|<text top=\"([\\d.]+)\" left=\"([\\d.]+)\"[^>]*>(.*?)</text>"));
  for (auto it = pattern.globalMatch(xml); it.hasNext();)
  {
    const auto match = it.next();
    if (!match.captured(1).isEmpty())
    {
      page = match.captured(1).toInt();
      continue;
    }
    QString content = match.captured(4);
    // A <b> tag in the content marks the piece as bold. The tags are then stripped and only &amp;
    // is turned back into a character.
    const bool bold = content.contains(QStringLiteral("<b>"));
    content.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    content.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    texts.push_back(
        {content.trimmed(), match.captured(2).toDouble(), match.captured(3).toDouble(), bold, page});
  }
  return texts;
}

// The nth piece that holds the text as whole words (the converter joins
// texts that stand close on one line).
const TPdfText *Find(const std::vector<TPdfText> &texts, const QString &text, int nth = 0, int page = 0)
{
  // Padding both sides with blanks matches whole words only, so "P0" never matches "P01". nth
  // counts down over the matches, so nth 1 skips the first hit; a page of 0 accepts every page.
  for (const TPdfText &item : texts)
    if ((page == 0 || item.Page == page) &&
        (QStringLiteral(" ") + item.Text + QStringLiteral(" "))
            .contains(QStringLiteral(" ") + text + QStringLiteral(" ")) &&
        nth-- == 0)
      return &item;
  return nullptr;
}
} // namespace

class FKPAPrintTest : public FKPATeamsTest
{
protected:
  // Prints the home copy at 300 dpi on A4 into a PDF file.
  QString Print(TTeamsFKPA &match, TPrintTeamsFKPA &print, const QImage &logo = QImage())
  {
    // Each print gets its own file, fkpa1.pdf, fkpa2.pdf and so on. A4 without margins at 300 dpi
    // means a layout unit of one dot, and 72 / 300 turns dots into the points the converter
    // reports.
    const QString path = FFolder.filePath(QStringLiteral("fkpa%1.pdf").arg(++FPrints));
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    print.CompetitionTitle = QStringLiteral("Onderlinge wedstrijd");
    // The true argument prints the home copy, which the header check "Exemplaar: SV De Roos"
    // confirms.
    print.Print(match, true, logo, writer);
    return path;
  }

  static int Pages(const QString &pdf)
  {
    // Reads the page count from the pdfinfo output; without a "Pages:" line the result is -1.
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(60000);
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
  }

  int FPrints = 0;
};

TEST_F(FKPAPrintTest, EightMembersGiveEightRowsInCategoryOrderAndFiveInTheBox)
{
  // Competition 0 and teams filled in memory: the test needs no database rows, only the layout.
  TTeamsFKPA match(VnDatabase().GetConnection(), 0);
  match.HomeTeam().ClubName = QStringLiteral("SV De Roos");
  match.OutTeam().ClubName = QStringLiteral("Ander");
  match.DisciplineDescription = QStringLiteral("Kogelkarabijn");
  FillTeam(match.HomeTeam(), 8, QStringLiteral("P"));
  FillTeam(match.OutTeam(), 2, QStringLiteral("Q"));
  // One inner ten: shot 3 of the first participant.
  match.HomeTeam().Participants.Items(0)->Result->Shots.SetShot(3, 10, true);
  match.HomeTeam().CalculateTeam(5);
  // The out team has only Q01 with 200 and Q02 with 199, so it totals 399 and the score reads "990
  // - 399".
  match.OutTeam().CalculateTeam(5);
  ASSERT_EQ(match.HomeTeam().Total, 200 + 199 + 198 + 197 + 196);

  TPrintTeamsFKPA print;
  const QString pdf = Print(match, print, QImage(37, 37, QImage::Format_RGB32));
  EXPECT_EQ(Pages(pdf), 1);
  const auto texts = PdfTexts(pdf);

  // The grid in category order (a, B, C), bold for the five best; the box in
  // team order below it.
  const QStringList categoryOrder = {"P02", "P05", "P08", "P03", "P06", "P01", "P04", "P07"};
  double previous = 0;
  for (const QString &name : categoryOrder)
  {
    SCOPED_TRACE(name.toStdString());
    const TPdfText *row = Find(texts, name);
    ASSERT_NE(row, nullptr);
    EXPECT_GT(row->Top, previous);
    previous = row->Top;
    // The five best are P01 to P05, so a string compare against "P05" selects exactly the rows
    // that must be bold.
    EXPECT_EQ(row->Bold, name <= QStringLiteral("P05"));
  }
  const TPdfText *signature = Find(texts, print.Texts().NameAndSignature);
  ASSERT_NE(signature, nullptr);
  EXPECT_GT(signature->Top, previous);
  previous = signature->Top - 1;
  for (const char *name : {"P01", "P02", "P03", "P04", "P05"})
  {
    // nth 1 skips the grid row and finds the name again in the box below the signature line. P06
    // has no second hit because only five members count.
    const TPdfText *member = Find(texts, QString::fromLatin1(name), 1);
    ASSERT_NE(member, nullptr) << name;
    EXPECT_GT(member->Top, previous);
    EXPECT_FALSE(member->Bold);
    previous = member->Top;
  }
  EXPECT_EQ(Find(texts, QStringLiteral("P06"), 1), nullptr);

  // Room for seven lines (R = 5): from the signature line at the top + G to
  // the participant counts at the bottom - 2 H.
  const int h = static_cast<int>(Round(print.CmY() / 3.0));
  const int g = static_cast<int>(Round(h * 0.4));
  const TPdfText *counts = Find(texts, QStringLiteral("8 ") + print.Texts().Participants);
  ASSERT_NE(counts, nullptr);
  EXPECT_NEAR(counts->Top - signature->Top, (7 * (g + h) - g - 2 * h) * 72.0 / 300, 1.0);
  ASSERT_NE(Find(texts, QStringLiteral("2 ") + print.Texts().Participants), nullptr);

  // The header texts and the final score in bold.
  EXPECT_NE(Find(texts, QStringLiteral("FKPA - wedstrijdlijst")), nullptr);
  const TPdfText *score = Find(texts, QStringLiteral("990 - 399"));
  ASSERT_NE(score, nullptr);
  EXPECT_TRUE(score->Bold);
  EXPECT_NE(Find(texts, QStringLiteral("Thuisploeg: SV De Roos")), nullptr);
  EXPECT_NE(Find(texts, QStringLiteral("Exemplaar: SV De Roos")), nullptr);
  EXPECT_NE(Find(texts, QStringLiteral("Kogelkarabijn")), nullptr);

  // The corner triangle of the inner ten (row 6: P01, shot 3), none in the
  // cell beside it.
  QProcess render;
  render.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), pdf, FFolder.filePath(QStringLiteral("page"))});
  ASSERT_TRUE(render.waitForFinished(60000));
  // The page is rendered at the same 300 dpi as the writer, so pixel coordinates equal layout
  // dots.
  const QImage page(FFolder.filePath(QStringLiteral("page.png")));
  ASSERT_FALSE(page.isNull());
  const int pw = page.width();
  // The margin is a 21st of the page width. The shot cell s is w / 34 and the wide cell f is w /
  // 22; the name column gets what is left of w after 21 s and 2 f. categoryEnd is the left edge of
  // shot 1.
  const int w = pw - 2 * (pw / 21);
  const int s = static_cast<int>(Round(w / 34.0));
  const int f = static_cast<int>(Round(w / 22.0));
  const int categoryEnd = pw / 21 + s + (w - 21 * s - 2 * f) + f;
  const int rowHeight = static_cast<int>(Round(h * 1.4));
  // Below the shot-number row of height h, five rows of 1.4 h lead to row six, where P01 stands in
  // category order.
  const int t = print.GridTop() + h + 5 * rowHeight;
  const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 100; };
  // Three pixels inside the top right corner of shot 3 must be dark, while the same spot of shot 2
  // and of shot 3 in the next row must be light.
  EXPECT_TRUE(dark(categoryEnd + 3 * s - 3, t + 3));
  EXPECT_FALSE(dark(categoryEnd + 2 * s - 3, t + 3));
  EXPECT_FALSE(dark(categoryEnd + 3 * s - 3, t + rowHeight + 3));
}

// Forty rows still fit above the box of an A4 page; fifty do not.
TEST_F(FKPAPrintTest, FiftyMembersContinueOnASecondPageClearOfTheBox)
{
  // Fifty members fill more than one page; the box must stay on the first page below the rows that
  // fit there.
  TTeamsFKPA match(VnDatabase().GetConnection(), 0);
  match.HomeTeam().ClubName = QStringLiteral("Groot");
  match.OutTeam().ClubName = QStringLiteral("Klein");
  FillTeam(match.HomeTeam(), 50, QStringLiteral("P"));
  FillTeam(match.OutTeam(), 2, QStringLiteral("Q"));
  match.HomeTeam().CalculateTeam(5);
  match.OutTeam().CalculateTeam(5);
  TPrintTeamsFKPA print;
  const QString pdf = Print(match, print);
  EXPECT_EQ(Pages(pdf), 2);
  const auto texts = PdfTexts(pdf);
  const TPdfText *signature = Find(texts, print.Texts().NameAndSignature);
  ASSERT_NE(signature, nullptr);
  EXPECT_EQ(signature->Page, 1);
  int onFirst = 0;
  int onSecond = 0;
  for (int i = 1; i <= 50; ++i)
  {
    const QString name = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
    const TPdfText *row = Find(texts, name);
    ASSERT_NE(row, nullptr) << name.toStdString();
    if (row->Page == 1)
    {
      ++onFirst;
      // Every row on page one must end at least 10 points above the signature line, so no row runs
      // into the box.
      EXPECT_LT(row->Top, signature->Top - 10) << name.toStdString();
    }
    else
      ++onSecond;
  }
  EXPECT_GE(onFirst, 40);
  EXPECT_GT(onSecond, 0);
  // The shot numbers head the continued grid as well.
  EXPECT_NE(Find(texts, QStringLiteral("18 19 20"), 0, 1), nullptr);
  EXPECT_NE(Find(texts, QStringLiteral("18 19 20"), 0, 2), nullptr);
}

// Every text of the list reaches the PDF as text, line by line as it was
// laid out: the header, the shot numbers, each grid row with its twenty
// shots and total, the counting members and the box's captions.
TEST_F(FKPAPrintTest, ThePrintedTextHoldsEveryLineOfTheList)
{
  TTeamsFKPA match(VnDatabase().GetConnection(), 0);
  match.HomeTeam().ClubName = QStringLiteral("SV De Roos");
  match.OutTeam().ClubName = QStringLiteral("Ander");
  match.DisciplineDescription = QStringLiteral("Kogelkarabijn");
  FillTeam(match.HomeTeam(), 8, QStringLiteral("P"));
  FillTeam(match.OutTeam(), 2, QStringLiteral("Q"));
  match.HomeTeam().CalculateTeam(5);
  match.OutTeam().CalculateTeam(5);
  TPrintTeamsFKPA print;
  const QString pdf = Print(match, print);

  // -layout keeps each printed line on one text line, and "-" sends the text to standard output.
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(process.waitForFinished(60000));
  // pdftotext spaces columns out: one blank between words is what counts.
  const QString text = QString::fromUtf8(process.readAllStandardOutput())
                           .replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
  const TPrintTeamsFKPA::TTexts &t = print.Texts();
  QStringList expected = {
      t.MatchList,
      t.HomeTeam + QStringLiteral(": SV De Roos"),
      t.PrintCopy + QStringLiteral(": SV De Roos"),
      t.Match + QStringLiteral(": Onderlinge wedstrijd"),
      t.Discipline + QStringLiteral(": Kogelkarabijn"),
      t.FinalScore + QStringLiteral(": 990 - 399"),
      QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"),
      t.NameAndSignature,
      t.HomeTeam + QStringLiteral(":"),
      t.Visitors + QStringLiteral(":"),
      t.Total + QStringLiteral(": 990"),
      QStringLiteral("8 ") + t.Participants,
      QStringLiteral("2 ") + t.Participants,
  };
  // The grid in category order: number, name, category, the shots, total.
  const QStringList categoryOrder = {"P02", "P05", "P08", "P03", "P06", "P01", "P04", "P07"};
  for (int row = 0; row < categoryOrder.size(); ++row)
  {
    // A grid line starts with its place in category order (row + 1), not with the participant's
    // Number; i is the member's index from its name. Its shots are i nines and then tens, as
    // FillTeam set them.
    const int i = categoryOrder[row].mid(1).toInt() - 1;
    const TTeamFKPAParticipant &participant = *match.HomeTeam().Participants.Items(i);
    QString line = QStringLiteral("%1 %2 %3").arg(row + 1).arg(participant.Name, participant.CategoryCode);
    for (int shot = 1; shot <= KFKPAShotCount; ++shot)
      line += QStringLiteral(" %1").arg(shot <= i ? 9 : 10);
    expected << line + QStringLiteral(" %1").arg(participant.Total20);
  }
  // The five counting members in team order, with their totals.
  for (int i = 0; i < 5; ++i)
    expected << QStringLiteral("%1 P0%1 %2").arg(i + 1).arg(200 - i);
  for (const QString &line : expected)
    EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
}

TEST_F(FKPATeamsTest, TheDialogTakesTheTwoLargestClubsAndKeepsTheHomeClubOnOk)
{
  CreateCompetition();
  SevenClub();
  const int second = NewClub(QStringLiteral("Tweede"));
  for (const QString &name : {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")})
    Participant(second, name, Shots(20, 9));
  Participant(NewClub(QStringLiteral("Derde")), QStringLiteral("D1"), Shots(20, 10));

  struct TSeen
  {
    QString Home;
    QString Out;
    QString HomeTotal;
    QString HomeParticipants;
    QString Caption;
  };
  // The answer records the labels before it acts, so a run sees the state in which the dialog
  // opened. RunFKPATeams then returns false on cancel and true on OK.
  const auto run = [this](std::function<void(TfrmFKPATeams &)> act, TSeen &seen)
  {
    AnswerDialog<TfrmFKPATeams>(
        [&seen, act](TfrmFKPATeams &form)
        {
          seen.Home = Child<QLabel>(form, "lblClubNameHome")->text();
          seen.Out = Child<QLabel>(form, "lblClubNameOut")->text();
          seen.HomeTotal = Child<QLabel>(form, "lblHomeTotal")->text();
          seen.HomeParticipants = Child<QLabel>(form, "lblParticipantsHome")->text();
          seen.Caption = form.windowTitle();
          act(form);
        });
    return RunFKPATeams();
  };
  // Turns a button name into an action that clicks that button on the dialog.
  const auto click = [](const char *name)
  { return [name](TfrmFKPATeams &form) { Child<QPushButton>(form, name)->click(); }; };

  TSeen seen;
  EXPECT_FALSE(run(
      [&](TfrmFKPATeams &form)
      {
        click("btnToggle")(form);
        EXPECT_TRUE(Child<QLabel>(form, "lblClubNameHome")->text().startsWith(QStringLiteral("Tweede")));
        // After the toggle the seven-member club is the out team and its 931 moves with it.
        EXPECT_EQ(Child<QLabel>(form, "lblOutTotal")->text(), QStringLiteral("931"));
        click("btnCancel")(form);
      },
      seen));
  EXPECT_TRUE(seen.Home.startsWith(QStringLiteral("SV De Roos"))) << seen.Home.toStdString();
  EXPECT_TRUE(seen.Out.startsWith(QStringLiteral("Tweede"))) << seen.Out.toStdString();
  EXPECT_EQ(seen.HomeTotal, QStringLiteral("931"));
  EXPECT_TRUE(seen.HomeParticipants.startsWith(QStringLiteral("7 "))) << seen.HomeParticipants.toStdString();
  EXPECT_EQ(seen.Caption, QStringLiteral("Afdrukken FKPA Teams"));

  // Cancel kept nothing; a swap and OK keep the new home club.
  EXPECT_TRUE(run(
      [&](TfrmFKPATeams &form)
      {
        click("btnToggle")(form);
        click("btnOk")(form);
      },
      seen));
  EXPECT_TRUE(seen.Home.startsWith(QStringLiteral("SV De Roos")));
  EXPECT_TRUE(run(click("btnOk"), seen));
  EXPECT_TRUE(seen.Home.startsWith(QStringLiteral("Tweede"))) << seen.Home.toStdString();
  EXPECT_TRUE(seen.Out.startsWith(QStringLiteral("SV De Roos")));
  EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(FKPATeamsTest, TheDialogExportsTheHomeTeamAndRemembersTheFile)
{
  CreateCompetition();
  SevenClub();
  const int second = NewClub(QStringLiteral("Tweede"));
  Participant(second, QStringLiteral("T1"), Shots(20, 9));
  const QString target = FFolder.filePath(QStringLiteral("out/thuis.csv"));
  QDir().mkpath(FFolder.filePath(QStringLiteral("out")));

  QStringList offered;
  // The file dialog's answer is scheduled before the click, because the click opens a modal save
  // dialog and only returns after it has been answered.
  AnswerDialog<TfrmFKPATeams>(
      [&](TfrmFKPATeams &form)
      {
        AnswerDialog<QFileDialog>(
            [&](QFileDialog &dialog)
            {
              offered << dialog.objectName() << dialog.defaultSuffix();
              dialog.selectFile(target);
              static_cast<QDialog &>(dialog).accept();
            });
        Child<QPushButton>(form, "btnExportHome")->click();
        // A cancelled save dialog writes nothing and keeps the file name.
        AnswerDialog<QFileDialog>([](QFileDialog &dialog) { dialog.reject(); });
        Child<QPushButton>(form, "btnExportHome")->click();
        Child<QPushButton>(form, "btnCancel")->click();
      });
  EXPECT_FALSE(RunFKPATeams());
  EXPECT_EQ(offered, (QStringList{"SaveDialog", "csv"}));
  const QList<QByteArray> lines = ReadFile(target).split('\n');
  // Seven single-line members plus the empty piece after the last line end.
  ASSERT_EQ(lines.size(), 8);
  EXPECT_TRUE(lines[0].startsWith("\"Hoog, Jan\",SEN,10,")) << lines[0].toStdString();

  // The next dialog offers the file of the last export.
  QStringList selected;
  AnswerDialog<TfrmFKPATeams>(
      [&](TfrmFKPATeams &form)
      {
        AnswerDialog<QFileDialog>(
            [&](QFileDialog &dialog)
            {
              // The selection offered by a fresh dialog is the absolute path of the last export,
              // read from the remembered value.
              selected = dialog.selectedFiles();
              dialog.reject();
            });
        Child<QPushButton>(form, "btnExportHome")->click();
        Child<QPushButton>(form, "btnCancel")->click();
      });
  RunFKPATeams();
  EXPECT_EQ(selected, QStringList{QFileInfo(target).absoluteFilePath()});
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(FKPATeamsTest, OneClubIsNotEnoughForAMatch)
{
  CreateCompetition();
  Participant(NewClub(QStringLiteral("Alleen")), QStringLiteral("A1"), Shots(20, 9));
  // One look for a modal dialog, so that no answer outlives the test.
  bool shown = false;
  // A single look without retries: if no dialog is shown, no pending answer is left behind to hit
  // a later test.
  QTimer::singleShot(0,
                     [&shown]
                     {
                       if (auto *dialog = qobject_cast<TfrmFKPATeams *>(QApplication::activeModalWidget()))
                       {
                         shown = true;
                         dialog->reject();
                       }
                     });
  TfrmFKPATeams form;
  // With one club, Run returns false without opening the modal, and the reason comes as an error
  // box with the caption "Fout".
  EXPECT_FALSE(form.Run());
  EXPECT_TRUE(form.NotEnoughClubs());
  EXPECT_EQ(Messages, QStringList{"Niet genoeg verenigingen in competitie beschikbaar voor berekening."});
  EXPECT_EQ(Captions, QStringList{"Fout"});
  // Lets the timer fire now that Run has returned; it finds no modal dialog, so shown stays false.
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
}

TEST_F(FKPATeamsTest, ThePrintButtonsPrintEitherCopy)
{
  CreateCompetition();
  SevenClub();
  Participant(NewClub(QStringLiteral("Tweede")), QStringLiteral("T1"), Shots(20, 9));
  // Prints go to PDF files in this folder; a second print of the same title gets " (2)" added to
  // its name.
  SetReportPrintTargetFolder(FFolder.filePath(QStringLiteral("prints")));
  AnswerDialog<TfrmFKPATeams>(
      [&](TfrmFKPATeams &form)
      {
        Child<QPushButton>(form, "btnPrintHome")->click();
        Child<QPushButton>(form, "btnPrintOut")->click();
        form.reject();
      });
  RunFKPATeams();
  const QString first = FFolder.filePath(QStringLiteral("prints/Afdrukken FKPA teams.pdf"));
  const QString second = FFolder.filePath(QStringLiteral("prints/Afdrukken FKPA teams (2).pdf"));
  const auto home = PdfTexts(first);
  const auto out = PdfTexts(second);
  // The dialog's prints show club names with their city. The home copy names the home club, while
  // the out copy keeps SV De Roos as home team and names Tweede as its copy.
  EXPECT_NE(Find(home, QStringLiteral("Exemplaar: SV De Roos - Assen")), nullptr);
  EXPECT_NE(Find(home, QStringLiteral("Onderlinge wedstrijd")), nullptr);
  EXPECT_NE(Find(out, QStringLiteral("Thuisploeg: SV De Roos - Assen")), nullptr);
  EXPECT_NE(Find(out, QStringLiteral("Exemplaar: Tweede - Assen")), nullptr);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

} // namespace fkpa_teams_test
