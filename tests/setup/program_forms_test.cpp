// The program editor, its lane and range dialogs, the participant chooser,
// the program list with its bulk preparation and the program chooser,
// driven as the user does against a real database.

#include "setup_fixture.h"

#include "support/event_handlers.h"
#include "support/qt_printers.h"
#include "support/user_input.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include "app/client_dataset.h"
#include "app/ui/db_grid.h"
#include "app/ui/nullable_date_edit.h"
#include "model/competition_discipline_bo.h"
#include "model/participant_bo.h"
#include "setup/program_edit_bo.h"
#include "setup/random_source.h"
#include "setup/ui/prepare_programs_form.h"
#include "setup/ui/program_form.h"
#include "setup/ui/program_lane_form.h"
#include "setup/ui/program_lane_range_form.h"
#include "setup/ui/program_participants_form.h"
#include "setup/ui/program_teams_form.h"
#include "setup/ui/programs_form.h"

namespace program_forms_test
{

namespace
{

// Each test opens a fresh competition. Clubs and shooters are written by SQL with ids counting up
// from 800001 and 700001, and one discipline LG is stored the first time a participant needs it.
class ProgramForms : public SetupTest
{
protected:
  void SetUp() override
  {
    SetupTest::SetUp();
    FCompetition = InsertCompetition(QStringLiteral("Programmatest"));
    // An ASSERT in SetUp stops the test when the competition cannot be loaded, since every helper
    // stores into it.
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(FCompetition));
  }

  void TearDown() override
  {
    // Competition 0 is loaded so that this test's competition stays loaded for none of the tests
    // that follow.
    CompetitionManagement().LoadCompetition(0);
    SetupTest::TearDown();
  }

  // An empty city is written as NULL, not as an empty string, so NewClub("SV Oost") has no city. A
  // given city is quoted into the statement, and the editor then shows the club as "SV De Roos -
  // Delft".
  int NewClub(const QString &name, const QString &city = QString())
  {
    const int id = 800000 + ++FClubs;
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (%1, '%2', %3)")
             .arg(id)
             .arg(name,
                  city.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + city + QLatin1Char('\'')));
    return id;
  }

  // The discipline is stored on the first call only and its id is kept in FDiscipline, so a test
  // that makes no participant stores no discipline.
  int Discipline()
  {
    if (FDiscipline == 0)
    {
      TCompetitionDisciplineBO discipline;
      discipline.SetCompetitionID(FCompetition);
      discipline.SetDescription(QStringLiteral("Luchtgeweer"));
      discipline.SetDisciplineCode(QStringLiteral("LG"));
      discipline.SetDescriptionDiscipline1(QString());
      discipline.SetDescriptionDiscipline2(QString());
      discipline.SetDescriptionDiscipline3(QString());
      discipline.SetForceTenth(false);
      discipline.SetTieBreakingMethod(tbmSeriesCounts);
      EXPECT_TRUE(Store(discipline));
      FDiscipline = discipline.GetCompetitionDisciplineID();
    }
    return FDiscipline;
  }

  // Every shooter gets the first name Jan, which the forms show as "Visser, Jan"; the participant
  // gets a club but no class.
  int NewParticipant(int club, const QString &lastName)
  {
    const int shooter = 700000 + ++FShooters;
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, '%2', 'Jan')")
             .arg(shooter)
             .arg(lastName));
    TParticipantBO participant;
    participant.SetCompetitionID(FCompetition);
    participant.SetCompetitionDisciplineID(Discipline());
    participant.SetShooterID(shooter);
    participant.SetClubID(club);
    EXPECT_TRUE(Store(participant));
    return participant.GetParticipantID();
  }

  // A stored program of the open competition with lanes first..last.
  int NewProgram(int number, int first, int last)
  {
    TProgramEditBO program;
    program.SetCompetitionID(FCompetition);
    program.SetProgramNumber(number);
    program.SetProgramCode(QString::number(number));
    program.SetDescription(QStringLiteral("Programma %1").arg(number));
    // With first above last the loop does not run, and the program is stored without lanes.
    for (int lane = first; lane <= last; ++lane)
      program.AddLane()->SetLaneNumber(lane);
    EXPECT_TRUE(Store(program));
    return program.GetProgramID();
  }

  // "lane:participant:club:comment" of the stored lanes of the program.
  QString StoredLanes(int program)
  {
    QStringList rows;
    // Lanes come ordered by number. A null participant or club shows as "-" and a null comment as
    // NULL, so "1:-:-:" is a lane with nothing but an empty comment.
    for (const QVariant &row :
         Column(QStringLiteral(
                    "SELECT LaneNumber || ':' || COALESCE(CAST(ParticipantID AS VARCHAR(12)), '-') || "
                    "':' || COALESCE(CAST(ClubID AS VARCHAR(12)), '-') || ':' || COALESCE(Comment, "
                    "'NULL') FROM Lanes WHERE ProgramID = %1 ORDER BY LaneNumber")
                    .arg(program)))
      rows << row.toString();
    return rows.join(u' ');
  }

  // The comments of the rows of the editor's lane list, "lane=comment".
  static QString Rows(TfrmProgram &editor)
  {
    QStringList rows;
    for (int i = 0; i < editor.lvLanes()->topLevelItemCount(); ++i)
    {
      const QTreeWidgetItem *item = editor.lvLanes()->topLevelItem(i);
      rows << item->text(0) + QLatin1Char('=') + item->text(6);
    }
    return rows.join(u' ');
  }

  // Finds a push button by its object name among the form's children at any depth.
  static QPushButton *Button(QWidget &form, const char *name)
  {
    return form.findChild<QPushButton *>(QLatin1String(name));
  }

  // Ids of the competition and discipline, and counters of the club and shooter ids handed out.
  int FCompetition = 0;
  int FDiscipline = 0;
  int FClubs = 0;
  int FShooters = 0;
};

TEST_F(ProgramForms, DroppingMovesContentsWhileEveryLaneKeepsItsNumber)
{
  struct Case
  {
    const char *What;
    QList<int> Selected;
    int Target;
    const char *After;
  };
  // Lanes 1 to 5 hold the comments a to e. Dropping lanes 2 and 3 below the last row (target -1)
  // gives a, d, e, b, c on lanes 1 to 5. Dropping lane 4 onto row 1 puts d first. Dropping 2 and 4
  // onto the selected row 2 keeps b and d together there, giving a, b, d, c, e.
  const Case cases[] = {
      {"below the last row", {2, 3}, -1, "1=a 2=d 3=e 4=b 5=c"},
      {"onto the first row", {4}, 1, "1=d 2=a 3=b 4=c 5=e"},
      {"onto a selected row", {2, 4}, 2, "1=a 2=b 3=d 4=c 5=e"},
  };
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.What);
    // A fresh, never stored program for each case, so each case starts from the lanes a to e.
    TProgramEditBO program;
    program.SetCompetitionID(FCompetition);
    const char *comments[] = {"a", "b", "c", "d", "e"};
    for (int lane = 1; lane <= 5; ++lane)
    {
      TLaneBO *added = program.AddLane();
      added->SetLaneNumber(lane);
      added->SetComment(QLatin1String(comments[lane - 1]));
    }
    // The editor shows the program object and changes its lanes in place.
    TfrmProgram editor(program);
    editor.SelectLanes(c.Selected);
    // DropLanes is run through RunAsEvent rather than called straight from the test.
    RunAsEvent(editor, [&] { editor.DropLanes(c.Target); });
    EXPECT_EQ(Rows(editor), QLatin1String(c.After));
  }
  // Messages collects every message the forms showed, and none is expected.
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProgramForms, AddClearDeleteAndTheFreeLaneColour)
{
  const int club = NewClub(QStringLiteral("SV De Roos"), QStringLiteral("Delft"));
  TProgramEditBO program;
  program.SetCompetitionID(FCompetition);
  // A new, unstored program without lanes.
  TfrmProgram editor(program);

  // The range dialog proposes 1 to 10; a range the wrong way adds nothing.
  AnswerModal<TfrmProgramLaneRange>(
      [](TfrmProgramLaneRange &range)
      {
        EXPECT_EQ(range.edLaneFrom()->text(), QStringLiteral("1"));
        EXPECT_EQ(range.edLaneTo()->text(), QStringLiteral("10"));
        // From 5 to 3 runs the wrong way, so OK adds no lane.
        range.edLaneFrom()->setText(QStringLiteral("5"));
        range.edLaneTo()->setText(QStringLiteral("3"));
        ClickAsEvent(*range.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  TriggerAsEvent(*editor.actLanesAdd());
  EXPECT_EQ(editor.lvLanes()->topLevelItemCount(), 0);

  AnswerModal<TfrmProgramLaneRange>(
      [](TfrmProgramLaneRange &range)
      {
        range.edLaneFrom()->setText(QStringLiteral("3"));
        range.edLaneTo()->setText(QStringLiteral("1"));
        // SetRange overwrites the typed 3 and 1, so lanes 1 to 4 are added.
        range.SetRange(1, 4);
        ClickAsEvent(*range.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  TriggerAsEvent(*editor.actLanesAdd());
  ASSERT_EQ(Rows(editor), QStringLiteral("1= 2= 3= 4="));
  // The lanes are changed on the program object, so FillLanes is called to rebuild the list from
  // it.
  program.FindLaneByNumber(2)->SetComment(QStringLiteral("b"));
  program.FindLaneByNumber(3)->SetClubID(club);
  program.FindLaneByNumber(4)->SetComment(QStringLiteral("d"));
  editor.FillLanes();
  // Row 2 is lane 3, and column 4 shows its club as the name, " - " and the city.
  EXPECT_EQ(editor.lvLanes()->topLevelItem(2)->text(4), QStringLiteral("SV De Roos - Delft"));

  // Only the free lane is light green.
  const QColor green(0xBF, 0xFF, 0xBF);
  // Lane 1 is the only free lane. A comment alone (lanes 2 and 4) or a club alone (lane 3) keeps a
  // lane's column 3 out of the green.
  for (int row = 0; row < 4; ++row)
  {
    SCOPED_TRACE(row);
    EXPECT_EQ(editor.lvLanes()->topLevelItem(row)->background(3).color() == green, row == 0);
  }

  // Delete removes lane 2 from the list; adding over it brings it back as
  // it was.
  editor.SelectLanes({2});
  // Lane 2 leaves the list, but the lane object still holds its comment b, as the re-add shows.
  TriggerAsEvent(*editor.actLanesDelete());
  EXPECT_EQ(Rows(editor), QStringLiteral("1= 3= 4=d"));
  editor.AddLaneRange(2, 2);
  EXPECT_EQ(Rows(editor), QStringLiteral("1= 2=b 3= 4=d"));
  // The re-added lane 2 is no longer marked deleted.
  EXPECT_FALSE(program.FindLaneByNumber(2)->IsDeleted());

  // Clear frees the selected lanes.
  editor.SelectLanes({3, 4});
  TriggerAsEvent(*editor.actLanesClear());
  // Clearing takes the club off lane 3 and the comment off lane 4.
  EXPECT_TRUE(program.FindLaneByNumber(3)->IsFree());
  EXPECT_TRUE(program.FindLaneByNumber(4)->IsFree());
  // Row 3 is lane 4, now free and green in column 0 as well.
  EXPECT_EQ(editor.lvLanes()->topLevelItem(3)->background(0).color(), green);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProgramForms, AssignmentsFillTheSelectedLanesFromTheChooser)
{
  const int club = NewClub(QStringLiteral("SV Oost"));
  QList<int> participants;
  // These five participants of one club are the ones offered; the sixth gets a stored lane below.
  for (const char *name : {"Aa", "Bb", "Cc", "Dd", "Ee"})
    participants << NewParticipant(club, QLatin1String(name));
  const int placed = NewParticipant(club, QStringLiteral("Ff"));
  // A participant with a stored lane is not offered.
  const int other = NewProgram(9, 1, 1);
  Exec(QStringLiteral("UPDATE Lanes SET ParticipantID = %1 WHERE ProgramID = %2").arg(placed).arg(other));

  TProgramEditBO program;
  program.SetCompetitionID(FCompetition);
  TfrmProgram editor(program);
  // A fixed seed makes the automatic spread the same on every run, so the lanes below can be
  // named.
  TVnSeededRandomSource random(7);
  editor.SetRandomSource(random);
  // Twenty empty lanes, 1 to 20.
  editor.AddLaneRange(1, 20);

  // Every offered row chosen, in the grid's order.
  QList<int> offered;
  // Records the offered participant ids in grid order, selects every row and presses OK.
  const auto chooseAll = [&offered](TfrmProgramParticipants &chooser)
  {
    ASSERT_TRUE(chooser.cdsData().Active());
    const int field = chooser.cdsData().FieldByName(QStringLiteral("ParticipantID")).Index();
    offered.clear();
    for (int row = 0; row < chooser.cdsData().RecordCount(); ++row)
      offered << chooser.cdsData().Value(row, field).toInt();
    chooser.grdData()->selectAll();
    ClickAsEvent(*chooser.btnOk());
  };

  // By hand: the i-th selected lane (list order) gets the i-th chosen.
  editor.SelectLanes({3, 1});
  AnswerModal<TfrmProgramParticipants>(chooseAll);
  TriggerAsEvent(*editor.actLanesAssign());
  // Five are offered, because placed already holds a stored lane in program 9 and is left out.
  ASSERT_EQ(offered.size(), 5);
  EXPECT_FALSE(offered.contains(placed));
  EXPECT_EQ(program.FindLaneByNumber(1)->GetParticipantID(), offered[0]);
  EXPECT_EQ(program.FindLaneByNumber(3)->GetParticipantID(), offered[1]);
  // The lane takes the club of its participant.
  EXPECT_EQ(program.FindLaneByNumber(3)->GetClubID(), club);
  // Column 2 shows the participant as last name, comma, first name.
  EXPECT_EQ(editor.lvLanes()->topLevelItem(0)->text(2).endsWith(QStringLiteral(", Jan")), true);

  // Automatically over lanes 1 to 20: one club of five goes to 1, 17, 9, 5
  // and 13 (grouped, the first chosen comes last); lane 1 is overwritten,
  // lane 3 keeps what it held.
  const int kept = program.FindLaneByNumber(3)->GetParticipantID();
  // Every lane is selected, lanes 1 and 3 included, though both are already filled.
  editor.lvLanes()->selectAll();
  AnswerModal<TfrmProgramParticipants>(chooseAll);
  TriggerAsEvent(*editor.actLanesAutoAssign());
  ASSERT_EQ(offered.size(), 5);
  QList<int> lanes;
  for (int i = 0; i < program.GetLaneCount(); ++i)
    if (!program.GetLane(i)->IsParticipantIDNull())
      lanes << program.GetLane(i)->GetLaneNumber();
  // Six filled lanes: the five spread ones and lane 3, which still holds its participant from the
  // hand assignment.
  EXPECT_EQ(lanes, (QList<int>{1, 3, 5, 9, 13, 17}));
  // Pairs of a lane and an index into offered; offered[0], the first chosen, lands last, on lane
  // 13.
  const int expected[][2] = {{1, 1}, {17, 2}, {9, 3}, {5, 4}, {13, 0}};
  for (const auto &[lane, chosen] : expected)
    EXPECT_EQ(program.FindLaneByNumber(lane)->GetParticipantID(), offered[chosen]) << lane;
  EXPECT_EQ(program.FindLaneByNumber(3)->GetParticipantID(), kept);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProgramForms, TeamsArePlacedWomanFirstOnConsecutiveLanes)
{
  const int clubA = NewClub(QStringLiteral("SV Een"));
  const int clubB = NewClub(QStringLiteral("SV Twee"));
  // Members in the order entered, with their sex.
  const auto team = [&](int id, int club, const QList<QPair<QString, QString>> &members)
  {
    Exec(QStringLiteral("INSERT INTO Teams (TeamID, CompetitionID, ClubID, TeamNumber, TeamName) VALUES "
                        "(%1, %2, %3, 1, 'Team %1')")
             .arg(id)
             .arg(FCompetition)
             .arg(club));
    QList<int> ids;
    for (const auto &[name, sex] : members)
    {
      const int participant = NewParticipant(club, name);
      Exec(QStringLiteral("UPDATE Participants SET TeamID = %1 WHERE ParticipantID = %2")
               .arg(id)
               .arg(participant));
      Exec(QStringLiteral(
               "UPDATE Shooters SET Sex = '%1' WHERE ShooterID = (SELECT ShooterID FROM Participants "
               "WHERE ParticipantID = %2)")
               .arg(sex)
               .arg(participant));
      ids << participant;
    }
    return ids;
  };
  // mixed holds Man then Vrouw and men holds Eerste then Tweede, in the order entered.
  const QList<int> mixed =
      team(901, clubA,
           {{QStringLiteral("Man"), QStringLiteral("M")}, {QStringLiteral("Vrouw"), QStringLiteral("F")}});
  const QList<int> men = team(
      902, clubB,
      {{QStringLiteral("Eerste"), QStringLiteral("M")}, {QStringLiteral("Tweede"), QStringLiteral("M")}});
  // A team with a member on a stored lane is not offered.
  const QList<int> placed = team(903, clubB, {{QStringLiteral("Al"), QStringLiteral("M")}});
  const int other = NewProgram(9, 1, 1);
  // Team 903's only member gets a lane in program 9, which keeps the team out of the chooser.
  Exec(QStringLiteral("UPDATE Lanes SET ParticipantID = %1 WHERE ProgramID = %2").arg(placed[0]).arg(other));

  TProgramEditBO program;
  program.SetCompetitionID(FCompetition);
  TfrmProgram editor(program);
  // The seed decides which team comes first, so the checks below accept either order.
  TVnSeededRandomSource random(3);
  editor.SetRandomSource(random);
  editor.AddLaneRange(1, 5);
  // Four lanes for two teams of two; lane 5 is left out of the selection.
  editor.SelectLanes({1, 2, 3, 4});
  int offered = 0;
  AnswerModal<TfrmProgramTeams>(
      [&offered](TfrmProgramTeams &chooser)
      {
        offered = chooser.cdsData().RecordCount();
        chooser.grdData()->selectAll();
        ClickAsEvent(*chooser.btnOk());
      });
  TriggerAsEvent(*editor.actLanesAutoAssignTeams());
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  // Two teams are offered, because team 903 is left out.
  EXPECT_EQ(offered, 2);
  // Each team on two consecutive lanes with its club, in either order.
  const int first = program.FindLaneByNumber(1)->GetParticipantID();
  const bool mixedFirst = mixed.contains(first);
  const int mixedLane = mixedFirst ? 1 : 3;
  const int menLane = mixedFirst ? 3 : 1;
  // The woman, entered second, takes her team's first lane, and the man takes the next one.
  EXPECT_EQ(program.FindLaneByNumber(mixedLane)->GetParticipantID(), mixed[1]);
  EXPECT_EQ(program.FindLaneByNumber(mixedLane + 1)->GetParticipantID(), mixed[0]);
  // Each team's first lane carries the team's club.
  EXPECT_EQ(program.FindLaneByNumber(mixedLane)->GetClubID(), clubA);
  // With two men, the member entered last takes the first lane: Tweede before Eerste.
  EXPECT_EQ(program.FindLaneByNumber(menLane)->GetParticipantID(), men[1]);
  EXPECT_EQ(program.FindLaneByNumber(menLane + 1)->GetParticipantID(), men[0]);
  EXPECT_EQ(program.FindLaneByNumber(menLane)->GetClubID(), clubB);
  // Lane 5 was not selected and stays free.
  EXPECT_TRUE(program.FindLaneByNumber(5)->IsFree());

  // With one lane selected nothing happens and no chooser opens.
  editor.SelectLanes({5});
  // The call is made directly, and no chooser answer is set up.
  editor.LanesAutoAssignTeams();
  EXPECT_TRUE(program.FindLaneByNumber(5)->IsFree());
}

TEST_F(ProgramForms, OkStoresTheLanesAgainAndNoDateStoresNoTimes)
{
  // Program 1 with stored lanes 1 to 4.
  const int id = NewProgram(1, 1, 4);
  TProgramEditBO program;
  program.SetProgramID(id);
  ASSERT_TRUE(Load(program));
  TfrmProgram editor(program);
  editor.show();
  program.FindLaneByNumber(1)->SetComment(QStringLiteral("a"));
  editor.FillLanes();
  editor.SelectLanes({1});
  // The comment a of lane 1 moves below the last row: the contents a, -, -, - become -, -, -, a
  // while the numbers stay 1 to 4.
  editor.DropLanes(-1);
  editor.SelectLanes({2});
  // Lane 2 is deleted, so the store should keep lanes 1, 3 and 4, with a on lane 4.
  editor.LanesDelete();
  editor.edProgramNumber()->setText(QStringLiteral("12"));
  editor.edProgramDescription()->setText(QStringLiteral("Zondag"));
  // Times without a date are not stored.
  editor.dtpBeginTime()->setTime(QTime(9, 0));
  editor.dtpEndTime()->setTime(QTime(10, 0));
  // The time edits stay disabled while there is no date, and the check below finds no times
  // stored.
  EXPECT_FALSE(editor.dtpBeginTime()->isEnabled());
  ClickAsEvent(*Button(editor, "btnOk"));
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  // All lanes are stored again: lane 2 is gone and lane 4 holds the comment.
  EXPECT_EQ(StoredLanes(id), QStringLiteral("1:-:-: 3:-:-: 4:-:-:a"));
  // The text reads "no date" only when the date, the begin time and the end time are all null.
  EXPECT_EQ(
      Value(QStringLiteral("SELECT ProgramNumber || '/' || Description || '/' || "
                           "IIF(ProgramDate IS NULL AND BeginTime IS NULL AND EndTime IS NULL, 'no date', "
                           "'dated') FROM Programs WHERE ProgramID = %1")
                .arg(id))
          .toString(),
      QStringLiteral("12/Zondag/no date"));

  // A new program with a date keeps its date and times.
  TProgramEditBO dated;
  dated.SetCompetitionID(FCompetition);
  TfrmProgram second(dated);
  // Setting a date enables the time edits.
  second.deProgramDate()->SetDate(QDate(2026, 12, 12));
  EXPECT_TRUE(second.dtpBeginTime()->isEnabled());
  second.dtpBeginTime()->setTime(QTime(9, 30));
  second.dtpEndTime()->setTime(QTime(11, 15));
  second.AddLaneRange(1, 2);
  ClickAsEvent(*Button(second, "btnOk"));
  ASSERT_GT(dated.GetProgramID(), 0);
  // A 24-character timestamp of the date plus the begin time, a blank and the 8-character end time
  // make the 33 compared characters.
  EXPECT_EQ(Value(QStringLiteral("SELECT CAST(ProgramDate + BeginTime AS TIMESTAMP) || ' ' || "
                                 "CAST(EndTime AS VARCHAR(20)) FROM Programs WHERE ProgramID = %1")
                      .arg(dated.GetProgramID()))
                .toString()
                .left(33),
            QStringLiteral("2026-12-12 09:30:00.0000 11:15:00"));
  // The new program's two lanes are stored with it.
  EXPECT_EQ(StoredLanes(dated.GetProgramID()), QStringLiteral("1:-:-: 2:-:-:"));
}

TEST_F(ProgramForms, AFailingStoreKeepsTheEditorOpenAndOkAgainStores)
{
  // This club is deleted below while a lane still names it.
  const int club = NewClub(QStringLiteral("Verdwenen"));
  const int id = NewProgram(1, 1, 3);
  TProgramEditBO program;
  program.SetProgramID(id);
  ASSERT_TRUE(Load(program));
  TfrmProgram editor(program);
  editor.show();
  program.FindLaneByNumber(2)->SetClubID(club);
  program.FindLaneByNumber(3)->SetComment(QStringLiteral("c"));
  editor.FillLanes();
  // The club goes while the editor is open: its lane cannot be stored.
  Exec(QStringLiteral("DELETE FROM Clubs WHERE ClubID = %1").arg(club));
  ClickAsEvent(*Button(editor, "btnOk"));
  // One message tells of the failed store, and the editor stays open without being accepted.
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(editor.isVisible());
  EXPECT_NE(editor.result(), QDialog::Accepted);
  // Column 6 shows comments, so lane 2, with only its club, prints as "2=" and lane 3 as "3=c":
  // the list is unchanged.
  EXPECT_EQ(Rows(editor), QStringLiteral("1= 2= 3=c"));
  // Nothing of the failed store remains.
  EXPECT_EQ(StoredLanes(id), QStringLiteral("1:-:-: 2:-:-: 3:-:-:"));

  // The club comes back with the same id, so the second OK can store lane 2.
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName) VALUES (%1, 'Terug')").arg(club));
  ClickAsEvent(*Button(editor, "btnOk"));
  // There is still only the one message from the first OK; the second store raised none.
  EXPECT_EQ(Messages.size(), 1) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  // Lane 2 now holds the club and lane 3 the comment.
  EXPECT_EQ(StoredLanes(id), QStringLiteral("1:-:-: 2:-:%1: 3:-:-:c").arg(club));
}

TEST_F(ProgramForms, TheLaneDialogChangesTheLaneOnlyOnOk)
{
  const int club = NewClub(QStringLiteral("SV Noord"), QStringLiteral("Assen"));
  const int participant = NewParticipant(club, QStringLiteral("Visser"));
  TLaneBO lane;
  lane.SetLaneNumber(7);
  lane.SetParticipantID(participant);
  lane.SetClubID(club);
  lane.SetComment(QStringLiteral("oud"));
  {
    // false opens the dialog for one lane.
    TfrmProgramLane dialog(lane, false);
    EXPECT_EQ(dialog.edLaneNumber()->text(), QStringLiteral("7"));
    EXPECT_EQ(dialog.edParticipant()->text(), QStringLiteral("Visser, Jan"));
    // The participant shows as last name, comma, first name, and the club as name, " - ", city.
    EXPECT_EQ(dialog.edClub()->text(), QStringLiteral("SV Noord - Assen"));
    ClickAsEvent(*dialog.btnParticipantClear());
    ClickAsEvent(*dialog.btnClubClear());
    dialog.edComment()->setText(QStringLiteral("nieuw"));
    EXPECT_TRUE(dialog.edParticipant()->text().isEmpty());
    // Cancel leaves the lane as it was, despite the cleared fields.
    ClickAsEvent(*Button(dialog, "btnCancel"));
  }
  EXPECT_EQ(lane.GetParticipantID(), participant);
  EXPECT_EQ(lane.GetClubID(), club);
  EXPECT_EQ(lane.GetComment(), QStringLiteral("oud"));
  {
    // A second dialog on the same lane clears only the participant, so the club stays, and OK
    // writes the changes.
    TfrmProgramLane dialog(lane, false);
    ClickAsEvent(*dialog.btnParticipantClear());
    dialog.edComment()->setText(QStringLiteral("nieuw"));
    ClickAsEvent(*Button(dialog, "btnOk"));
  }
  EXPECT_TRUE(lane.IsParticipantIDNull());
  EXPECT_EQ(lane.GetClubID(), club);
  EXPECT_EQ(lane.GetComment(), QStringLiteral("nieuw"));
  // The lane number is shown but never changed.
  EXPECT_EQ(lane.GetLaneNumber(), 7);

  // Several lanes at once: no lane number, no participant.
  TfrmProgramLane several(lane, true);
  EXPECT_EQ(several.edLaneNumber()->text(), QStringLiteral("..."));
  EXPECT_FALSE(several.edLaneNumber()->isEnabled());
  EXPECT_FALSE(several.btnParticipant()->isEnabled());
  EXPECT_FALSE(several.btnParticipantClear()->isEnabled());
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProgramForms, EditingSeveralLanesSetsTheirClubAndCommentAndClearsParticipants)
{
  const int club = NewClub(QStringLiteral("SV West"));
  const int participant = NewParticipant(club, QStringLiteral("Bakker"));
  TProgramEditBO program;
  program.SetCompetitionID(FCompetition);
  TfrmProgram editor(program);
  // Lanes 1 and 2 share the club with the comments x and y, lane 1 also has a participant, and
  // lane 3 stays free.
  editor.AddLaneRange(1, 3);
  program.FindLaneByNumber(1)->SetClubID(club);
  program.FindLaneByNumber(1)->SetParticipantID(participant);
  program.FindLaneByNumber(1)->SetComment(QStringLiteral("x"));
  program.FindLaneByNumber(2)->SetClubID(club);
  program.FindLaneByNumber(2)->SetComment(QStringLiteral("y"));
  editor.FillLanes();
  editor.SelectLanes({1, 2});
  AnswerModal<TfrmProgramLane>(
      [club](TfrmProgramLane &dialog)
      {
        // The same club stays, differing comments give an empty one.
        EXPECT_EQ(dialog.PendingClubID(), club);
        EXPECT_TRUE(dialog.edComment()->text().isEmpty());
        dialog.edComment()->setText(QStringLiteral("gereserveerd"));
        ClickAsEvent(*dialog.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  // OK sets the club and the comment on each selected lane and clears the participant of lane 1.
  TriggerAsEvent(*editor.actLanesEdit());
  for (int number : {1, 2})
  {
    SCOPED_TRACE(number);
    const TLaneBO &lane = *program.FindLaneByNumber(number);
    EXPECT_TRUE(lane.IsParticipantIDNull());
    EXPECT_EQ(lane.GetClubID(), club);
    EXPECT_EQ(lane.GetComment(), QStringLiteral("gereserveerd"));
  }
  // Lane 3 was not selected and stays free.
  EXPECT_TRUE(program.FindLaneByNumber(3)->IsFree());
}

TEST_F(ProgramForms, TheDragScrollsWhileTheMouseIsOutsideTheList)
{
  TProgramEditBO program;
  program.SetCompetitionID(FCompetition);
  TfrmProgram editor(program);
  // Eighty lanes make the list taller than its view, so the scroll bar has a range.
  editor.AddLaneRange(1, 80);
  editor.show();
  QScrollBar *bar = editor.lvLanes()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // Starting at 10 leaves room for the three steps up.
  bar->setValue(10);
  const int height = editor.lvLanes()->height();
  // A Y above the list scrolls up and one below its height scrolls down, one step per tick. The
  // further outside, the shorter the timer interval in milliseconds: -1 gives 250, -40 gives 83
  // and -200 gives 19; height + 10 gives 250, height + 16 gives 125 and height + 5000 gives 5.
  const struct
  {
    int Y;
    int Interval;
    int Step;
  } cases[] = {
      {-1, 250, -1},         {-40, 83, -1},         {-200, 19, -1},
      {height + 10, 250, 1}, {height + 16, 125, 1}, {height + 5000, 5, 1},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Y);
    editor.UpdateDragScroll(QPoint(10, c.Y));
    EXPECT_TRUE(editor.tmrScroll()->isActive());
    EXPECT_EQ(editor.tmrScroll()->interval(), c.Interval);
    // Read anew for each case, since every earlier case has moved the bar.
    const int before = bar->value();
    // The tick is called directly instead of waiting for the timer.
    editor.ScrollTimerTick();
    EXPECT_EQ(bar->value(), before + c.Step);
  }
  // With the mouse back inside the list the timer stops.
  editor.UpdateDragScroll(QPoint(10, height / 2));
  EXPECT_FALSE(editor.tmrScroll()->isActive());
}

TEST_F(ProgramForms, TheListCountsFreeAndUsedLanesAndDeletesWithTheLanes)
{
  const int club = NewClub(QStringLiteral("SV Zuid"));
  const int id = NewProgram(1, 1, 4);
  // Lane 2 holds a comment and lane 3 a club, while lanes 1 and 4 stay free.
  Exec(QStringLiteral("UPDATE Lanes SET Comment = 'x' WHERE ProgramID = %1 AND LaneNumber = 2").arg(id));
  Exec(QStringLiteral("UPDATE Lanes SET ClubID = %1 WHERE ProgramID = %2 AND LaneNumber = 3")
           .arg(club)
           .arg(id));
  const int other = NewProgram(2, 1, 1);

  TfrmPrograms list;
  list.RefreshAndLocate();
  ASSERT_EQ(list.cdsData().RecordCount(), 2);
  ASSERT_TRUE(list.cdsData().Locate(QStringLiteral("ProgramID"), {id}));
  // Two free and two used: a comment alone counts as used, just as a club alone does.
  EXPECT_EQ(list.cdsData().FieldByName(QStringLiteral("FreeLanes")).AsInteger(), 2);
  EXPECT_EQ(list.cdsData().FieldByName(QStringLiteral("UsedLanes")).AsInteger(), 2);
  TCvDBGrid &grid = *list.grdData();
  EXPECT_EQ(grid.ColumnTitle(grid.FindColumn(QStringLiteral("FreeLanes"))), QStringLiteral("Vrij"));
  EXPECT_EQ(grid.ColumnTitle(grid.FindColumn(QStringLiteral("UsedLanes"))), QStringLiteral("Bezet"));
  // The id column is loaded but hidden.
  EXPECT_FALSE(grid.ColumnVisible(grid.FindColumn(QStringLiteral("ProgramID"))));
  EXPECT_TRUE(list.actPrintProgramList()->isVisible());
  EXPECT_TRUE(list.actPrintClubProgramList()->isVisible());

  // The answer given to the confirmation question.
  Answer = mrYes;
  TriggerAsEvent(*list.actDelete());
  // The confirmation is the only message; the delete shows nothing else.
  ASSERT_EQ(Messages, QStringList{QStringLiteral("Weet u zeker dat dit programma verwijderd mag worden?")});
  EXPECT_EQ(Count(QStringLiteral("FROM Programs WHERE ProgramID = %1").arg(id)), 0);
  // The program's lanes go with it, and the other program keeps its lane.
  EXPECT_EQ(Count(QStringLiteral("FROM Lanes WHERE ProgramID = %1").arg(id)), 0);
  EXPECT_EQ(Count(QStringLiteral("FROM Lanes WHERE ProgramID = %1").arg(other)), 1);
  // The list drops the deleted row.
  EXPECT_EQ(list.cdsData().RecordCount(), 1);
}

TEST_F(ProgramForms, BulkPreparationProposesCreatesAndShowsItsProgress)
{
  // Program 5 is refused, so that a later run fails on its second program.
  Exec(QStringLiteral("CREATE EXCEPTION EProgramRefused 'Programma geweigerd'"));
  // The trigger raises the exception on inserting any program with number 5.
  Exec(QStringLiteral("CREATE TRIGGER ProgramsRefuseFive FOR Programs BEFORE INSERT AS BEGIN "
                      "IF (NEW.ProgramNumber = 5) THEN EXCEPTION EProgramRefused; END"));
  TfrmPrograms list;
  list.RefreshAndLocate();
  // The dialog first proposes programs 1 to 3 on lanes 1 to 20.
  AnswerModal<TfrmPreparePrograms>(
      [](TfrmPreparePrograms &dialog)
      {
        EXPECT_EQ(dialog.edProgramFrom()->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.edProgramTo()->text(), QStringLiteral("3"));
        EXPECT_EQ(dialog.edLaneFrom()->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.edLaneTo()->text(), QStringLiteral("20"));
        // A text that is no number is typed first, then 5, and OK takes lanes 1 to 5.
        dialog.edLaneTo()->setText(QStringLiteral("geen"));
        dialog.edLaneTo()->setText(QStringLiteral("5"));
        ClickAsEvent(*dialog.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  TriggerAsEvent(*list.actPreparePrograms());
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  // Three programs of five lanes each make 15 lanes.
  EXPECT_EQ(list.cdsData().RecordCount(), 3);
  // Status panel 1 shows the progress of the last program prepared.
  EXPECT_EQ(list.StatusPanel(1)->text(), QStringLiteral("Programma 3 van 3 voorbereid"));
  EXPECT_EQ(Count(QStringLiteral("FROM Lanes l JOIN Programs p ON (p.ProgramID = l.ProgramID) WHERE "
                                 "p.CompetitionID = %1")
                      .arg(FCompetition)),
            15);

  // A run that fails on its second program keeps none of its programs.
  AnswerModal<TfrmPreparePrograms>(
      [](TfrmPreparePrograms &dialog)
      {
        // After the highest program 3 on lanes 1 to 5.
        EXPECT_EQ(dialog.edProgramFrom()->text(), QStringLiteral("4"));
        // Programs 4 and 5, with 4 stored before 5 is refused.
        EXPECT_EQ(dialog.edProgramTo()->text(), QStringLiteral("5"));
        EXPECT_EQ(dialog.edLaneTo()->text(), QStringLiteral("5"));
        ClickAsEvent(*dialog.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  TriggerAsEvent(*list.actPreparePrograms());
  ASSERT_EQ(Messages.size(), 1);
  // The message carries the exception text from the trigger.
  EXPECT_TRUE(Messages[0].contains(QStringLiteral("Programma geweigerd"))) << Messages[0].toStdString();
  // Still three programs, since program 4 was not kept either.
  EXPECT_EQ(Count(QStringLiteral("FROM Programs WHERE CompetitionID = %1").arg(FCompetition)), 3);
  EXPECT_EQ(list.cdsData().RecordCount(), 3);
  // The failed run leaves no progress text.
  EXPECT_TRUE(list.StatusPanel(1)->text().isEmpty());
}

TEST_F(ProgramForms, ChooseProgramLoadsTheChosenProgram)
{
  NewProgram(1, 1, 2);
  const int second = NewProgram(2, 5, 6);
  AnswerModal<TfrmPrograms>(
      [second](TfrmPrograms &list)
      {
        // Opened for choosing, the list's title ends in "(zoeken)".
        EXPECT_TRUE(list.windowTitle().endsWith(QStringLiteral("(zoeken)")))
            << list.windowTitle().toStdString();
        ASSERT_TRUE(list.cdsData().Locate(QStringLiteral("ProgramID"), {second}));
        // The default action takes the current row as the choice.
        list.DefaultAction();
      });
  TProgramBO program;
  // ChooseProgram loads the chosen program into the object passed.
  ASSERT_TRUE(ChooseProgram(program));
  EXPECT_EQ(program.GetProgramID(), second);
  EXPECT_EQ(program.GetProgramNumber(), 2);
  EXPECT_EQ(program.GetDescription(), QStringLiteral("Programma 2"));

  // Cancel chooses nothing.
  AnswerModal<TfrmPrograms>([](TfrmPrograms &list) { list.reject(); });
  TProgramBO none;
  // Rejecting the list returns false and leaves the object without an id.
  EXPECT_FALSE(ChooseProgram(none));
  EXPECT_EQ(none.GetProgramID(), 0);
}

TEST_F(ProgramForms, NewAndEditFromTheListGoThroughTheEditor)
{
  const int id = NewProgram(4, 1, 2);
  TfrmPrograms list;
  list.RefreshAndLocate();
  // The new program gets number 7, code P7 and lanes 1 to 3.
  AnswerModal<TfrmProgram>(
      [](TfrmProgram &editor)
      {
        editor.edProgramNumber()->setText(QStringLiteral("7"));
        editor.edProgramCode()->setText(QStringLiteral("P7"));
        editor.AddLaneRange(1, 3);
        ClickAsEvent(*editor.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  TriggerAsEvent(*list.actNew());
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  // After storing, the list's current row is the new program.
  const int created = list.CurrentProgramID();
  // The new program's id is expected to be higher than that of the program stored before it.
  ASSERT_GT(created, id);
  // The new program belongs to the loaded competition.
  EXPECT_EQ(Value(QStringLiteral("SELECT CompetitionID || '/' || ProgramNumber || '/' || ProgramCode FROM "
                                 "Programs WHERE ProgramID = %1")
                      .arg(created))
                .toString(),
            QStringLiteral("%1/7/P7").arg(FCompetition));
  EXPECT_EQ(StoredLanes(created), QStringLiteral("1:-:-: 2:-:-: 3:-:-:"));

  ASSERT_TRUE(list.cdsData().Locate(QStringLiteral("ProgramID"), {id}));
  // Edit opens program 4 with its two lanes, and lane 1 is deleted.
  AnswerModal<TfrmProgram>(
      [](TfrmProgram &editor)
      {
        EXPECT_EQ(editor.edProgramNumber()->text(), QStringLiteral("4"));
        EXPECT_EQ(editor.lvLanes()->topLevelItemCount(), 2);
        editor.SelectLanes({1});
        editor.LanesDelete();
        ClickAsEvent(*editor.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  TriggerAsEvent(*list.actEdit());
  EXPECT_EQ(StoredLanes(id), QStringLiteral("2:-:-:"));
  // The edited program stays the current one.
  EXPECT_EQ(list.CurrentProgramID(), id);
}

// The lane actions tell a new user what they need: lanes, then a selection;
// the automatic assignment says what its chooser is for and spreads the
// chosen participants over the selected lanes.
TEST_F(ProgramForms, LaneAssignmentSaysWhatItNeedsAndSpreadsTheChosen)
{
  const int club = NewClub(QStringLiteral("SV Doel"), QStringLiteral("Ede"));
  for (const char *name : {"Aa", "Bb", "Cc", "Dd"})
    NewParticipant(club, QString::fromLatin1(name));
  TProgramEditBO program;
  program.SetCompetitionID(FCompetition);
  TfrmProgram editor(program);
  TVnSeededRandomSource random(3);
  editor.SetRandomSource(random);
  editor.show();
  // Lets the shown editor handle its pending events before its buttons are read.
  QApplication::processEvents();
  auto *autoAssign = editor.findChild<QPushButton *>(QStringLiteral("btnLanesAutoAssign"));
  auto *assign = editor.findChild<QPushButton *>(QStringLiteral("btnLanesAssign"));
  ASSERT_NE(autoAssign, nullptr);
  ASSERT_NE(assign, nullptr);
  // Without lanes neither assignment can start, and the hint says there are no lanes yet.
  EXPECT_FALSE(autoAssign->isEnabled());
  EXPECT_FALSE(assign->isEnabled());
  EXPECT_TRUE(editor.lblLanesHint()->text().contains(QStringLiteral("nog geen banen")))
      << editor.lblLanesHint()->text().toStdString();

  // Lanes 1 to 10 through the range dialog's own OK.
  AnswerModal<TfrmProgramLaneRange>([](TfrmProgramLaneRange &range)
                                    { EXPECT_TRUE(UserClick(range, "btnOk")); });
  // UserClick reports whether the button could be clicked, and the range dialog's proposal of 1 to
  // 10 is taken as it is.
  EXPECT_TRUE(UserClick(editor, "btnLanesAdd"));
  ASSERT_EQ(editor.lvLanes()->topLevelItemCount(), 10);
  // Lanes without a selection still leave the automatic assignment off, and the hint asks for a
  // selection.
  EXPECT_FALSE(autoAssign->isEnabled());
  EXPECT_TRUE(editor.lblLanesHint()->text().contains(QStringLiteral("Selecteer de banen")))
      << editor.lblLanesHint()->text().toStdString();

  editor.lvLanes()->setFocus();
  // Ctrl+A in the focused list selects all ten lanes, as a user would.
  QTest::keyClick(editor.lvLanes(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(autoAssign->isEnabled());
  EXPECT_TRUE(editor.lblLanesHint()->text().startsWith(QStringLiteral("10 banen geselecteerd")))
      << editor.lblLanesHint()->text().toStdString();

  QString chooserHint;
  AnswerModal<TfrmProgramParticipants>(
      [&chooserHint](TfrmProgramParticipants &chooser)
      {
        // The chooser's hint is read only when it is visible, and is left empty otherwise.
        chooserHint = chooser.lblHint()->isVisible() ? chooser.lblHint()->text() : QString();
        ASSERT_TRUE(chooser.cdsData().Active());
        chooser.grdData()->setFocus();
        // Selects every offered participant, all four of them.
        QTest::keyClick(chooser.grdData(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(UserClick(chooser, "btnOk"));
      });
  EXPECT_TRUE(UserClick(autoAssign));
  EXPECT_TRUE(chooserHint.contains(QStringLiteral("10 geselecteerde banen"))) << chooserHint.toStdString();
  int placed = 0;
  for (int i = 0; i < program.GetLaneCount(); ++i)
    if (!program.GetLane(i)->IsParticipantIDNull() && program.GetLane(i)->GetParticipantID() > 0)
      ++placed;
  // Four participants over ten lanes, so the hint counts 4 of 4 placed.
  EXPECT_EQ(placed, 4);
  // The stride of lanes 1..10 starts the spread on lane 1 and 9.
  EXPECT_GT(program.FindLaneByNumber(1)->GetParticipantID(), 0);
  EXPECT_GT(program.FindLaneByNumber(9)->GetParticipantID(), 0);
  EXPECT_TRUE(editor.lblLanesHint()->text().startsWith(QStringLiteral("4 van de 4")))
      << editor.lblLanesHint()->text().toStdString();
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace

} // namespace program_forms_test
