// The copy of a competition against a real database: what is always
// copied, what the options add, how references follow the copied rows and
// what is dropped, the source left untouched, and the options dialog.

#include "setup_fixture.h"

#include "support/event_handlers.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_round_bo.h"
#include "model/contact_bo.h"
#include "model/contact_group_bo.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"
#include "model/history_total_bo.h"
#include "model/liga_participant_bo.h"
#include "model/long_competition_settings.h"
#include "model/participant_bo.h"
#include "model/period_total_bo.h"
#include "model/team_bo.h"
#include "setup/competition_copy.h"
#include "setup/competition_editor.h"
#include "setup/program_edit_bo.h"
#include "setup/ui/competition_copy_options_form.h"
#include "setup/ui/competition_settings_form.h"
#include "setup/ui/competitions_form.h"

namespace competition_copy_test
{

namespace
{

// The keys of the source competition that the tests follow.
struct TSource
{
  // The source competition's key, filled in by BuildSource after the store; zero until BuildSource
  // has run.
  int ID = 0;
  // The keys of the two disciplines, LG added first and LP second.
  int LG = 0, LP = 0;
  // ClassA to ClassD are the classes of LG's one category, in the order they were added; ClassX is
  // LP's only class.
  int ClassA = 0, ClassB = 0, ClassC = 0, ClassD = 0, ClassX = 0;
  // The two finals, one for class A and one for class X.
  int FinalA = 0, FinalX = 0;
  // DisplayA is the final display the new competition already had after the store, DisplayX the
  // one BuildSource adds for final X.
  int DisplayA = 0, DisplayX = 0;
  // The LP participants group, the class A participants group and the jury, which is not a
  // participants group.
  int GroupLP = 0, GroupA = 0, GroupJury = 0;
  int TeamA = 0, TeamX = 0;
  // P1 and P2 are in LG, P3 in LP; P1 links to P2 and P3.
  int P1 = 0, P2 = 0, P3 = 0;
  int Program = 0;
};

// Runs a real copy against the database and compares rows before and after it; FSource holds the
// source's keys and FShooters numbers the shooters it creates.
class CompetitionCopy : public SetupTest
{
protected:
  void TearDown() override
  {
    // The copy routine is set per test, by Copy or directly; clearing it here keeps the routine of
    // one test, with the options it captured, from reaching the next.
    SetCompetitionCopyRoutine(nullptr);
    SetupTest::TearDown();
  }

  // Every row of the query as "column=value;..." in query order.
  QStringList Rows(const QString &sql)
  {
    // Each value is written as name=value and NULL as "<null>", so a snapshot tells a NULL apart
    // from an empty string or a zero.
    QStringList rows;
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          const auto query = t.CreateQuery(sql);
          query->Open();
          for (; !query->Eof(); query->Next())
          {
            QStringList row;
            for (int i = 0; i < query->GetFieldCount(); ++i)
            {
              const QString name = query->GetFieldName(i);
              row << name + QLatin1Char('=') +
                         (query->IsNull(name) ? QStringLiteral("<null>") : query->AsVariant(name).toString());
            }
            // Columns keep the query's field order, so two snapshots only compare equal when the
            // columns and their values match in the same order.
            rows << row.join(QLatin1Char(';'));
          }
          query->Close();
        });
    return rows;
  }

  // Everything of a competition that a copy reads, row by row.
  QStringList Snapshot(int competition)
  {
    // %1 is the competition's key; %2 is a subquery of its participants for the tables that hang
    // on participants rather than on the competition.
    const QString id = QString::number(competition);
    const QString participants =
        QStringLiteral("(SELECT ParticipantID FROM Participants WHERE CompetitionID = %1)").arg(competition);
    QStringList all;
    // Every query has an ORDER BY, so the snapshot does not depend on the order the database
    // returns rows in; DisplaySettings is compared on three columns only.
    const QStringList queries = {
        QStringLiteral("SELECT * FROM Competitions WHERE CompetitionID = %1 ORDER BY 1"),
        QStringLiteral("SELECT * FROM CompetitionDisciplines WHERE CompetitionID = %1 ORDER BY 1"),
        QStringLiteral("SELECT * FROM ResultViews WHERE CompetitionID = %1 ORDER BY 1"),
        QStringLiteral("SELECT c.* FROM ResultViewClasses c JOIN ResultViews v ON v.ResultViewID = "
                       "c.ResultViewID WHERE v.CompetitionID = %1 ORDER BY 1, 2"),
        QStringLiteral("SELECT DisplaySettingID, Description, MaxShooters FROM DisplaySettings WHERE "
                       "CompetitionID = %1 ORDER BY 1"),
        QStringLiteral("SELECT * FROM FinalDisplays WHERE CompetitionID = %1 ORDER BY FinalDisplayID"),
        QStringLiteral("SELECT * FROM Finals WHERE CompetitionID = %1 ORDER BY 1"),
        QStringLiteral("SELECT * FROM ContactGroups WHERE CompetitionID = %1 ORDER BY 1"),
        QStringLiteral("SELECT * FROM Contacts WHERE CompetitionID = %1 ORDER BY 1"),
        QStringLiteral("SELECT * FROM Teams WHERE CompetitionID = %1 ORDER BY 1"),
        QStringLiteral("SELECT * FROM Participants WHERE CompetitionID = %1 ORDER BY 1"),
        QStringLiteral("SELECT * FROM HistoryTotals WHERE ParticipantID IN %2 ORDER BY 1"),
        QStringLiteral("SELECT * FROM PeriodTotals WHERE ParticipantID IN %2 ORDER BY 1"),
        QStringLiteral("SELECT * FROM Programs WHERE CompetitionID = %1 ORDER BY 1"),
        QStringLiteral("SELECT l.* FROM Lanes l JOIN Programs p ON p.ProgramID = l.ProgramID WHERE "
                       "p.CompetitionID = %1 ORDER BY 1, 2"),
        QStringLiteral("SELECT * FROM LigaParticipants WHERE CompetitionID = %1 ORDER BY 1"),
        QStringLiteral("SELECT * FROM CompetitionRounds WHERE CompetitionID = %1 ORDER BY 2"),
    };
    // Replace works on every occurrence, and queries without %2 are left as they are; %1 goes
    // first, so the subquery inserted for %2 is not scanned again.
    for (const QString &sql : queries)
      all << Rows(QString(sql).replace(QStringLiteral("%1"), id).replace(QStringLiteral("%2"), participants));
    return all;
  }

  int Shooter()
  {
    // Each call makes a new shooter with the next key, starting at 1 for each test; NewParticipant
    // relies on every participant having its own shooter.
    const int id = ++FShooters;
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (%1, 'Schutter %1')").arg(id));
    return id;
  }

  // A discipline with one category and the classes given.
  static TCompetitionDiscipline *AddDiscipline(TCompetitionDisciplinesBO &tree, const QString &code,
                                               const QStringList &classes)
  {
    // The classes are added in the order given, so BuildSource can read their keys back by index:
    // index 1 in LG is B.
    TCompetitionDiscipline *discipline = tree.AddDiscipline();
    discipline->SetDisciplineCode(code);
    discipline->SetDescription(code);
    discipline->SetDescriptionDiscipline1(QString());
    discipline->SetDescriptionDiscipline2(QString());
    discipline->SetDescriptionDiscipline3(QString());
    discipline->SetForceTenth(false);
    discipline->SetTieBreakingMethod(4);
    discipline->SetMultiDiscipline(0);
    // Only one category, "S", is made; BuildSource reads GetCategory(0) for both disciplines.
    TCompetitionCategory *category = discipline->AddCategory();
    category->SetCategoryCode(QStringLiteral("S"));
    category->SetDescription(QStringLiteral("Senioren"));
    for (const QString &code : classes)
    {
      TCompetitionClass *cls = category->AddClass();
      cls->SetClassCode(code);
      cls->SetDescription(code);
    }
    return discipline;
  }

  int AddParticipant(int discipline, int classID, int team, int registerID)
  {
    TParticipantBO participant;
    participant.SetCompetitionID(FSource.ID);
    participant.SetCompetitionDisciplineID(discipline);
    participant.SetShooterID(Shooter());
    participant.SetClassID(classID);
    // A team of zero leaves the participant without a team, as P2 is.
    if (team > 0)
      participant.SetTeamID(team);
    participant.SetRegisterID(registerID);
    // The personal series and the price preference are given values here so that the copy test can
    // show they come back as 0, 0 and NULL.
    participant.SetPersonalDivisorSeries(3);
    participant.SetPersonalUnlimitedSeries(2);
    participant.SetPersonalPricePreference(1);
    // EXPECT rather than ASSERT, as a fatal assertion cannot return from a method that returns a
    // value; a failed store shows as a failure and the returned key is unchecked.
    EXPECT_TRUE(Store(participant));
    return participant.GetParticipantID();
  }

  void AddPeriodTotal(int participant, double average, int rounds, double total)
  {
    TPeriodTotalBO row;
    row.SetParticipantID(participant);
    row.SetPeriodAverage(average);
    row.SetPeriodRoundCount(rounds);
    row.SetPeriodTotal(total);
    // The sort key "K" lets the copy test show that the copy's period row no longer has it.
    row.SetSortkey(QStringLiteral("K"));
    EXPECT_TRUE(Store(row));
  }

  // The source: LG with classes A to D and LP with class X; the default
  // displays; a final and a final display per discipline; three contact
  // groups with a contact in the LP group and one in the jury; a team per
  // discipline; P1 (LG, A, team A, linked to P2 and P3), P2 (LG, B) and P3
  // (LP, X, team X); history and period totals; a program on three lanes;
  // three rounds; league slots for P1 and P3.
  void BuildSource(TCompetitionType kind = ctSimpleMatch)
  {
    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Bron"));
    // A new competition is made through the editor, so the store also writes the disciplines, the
    // settings and the default views and displays that the first test counts in the copy.
    TCompetitionEditor editor(competition, cemNew, VnDatabase().GetConnection());
    editor.Start(Now());
    competition.SetCompetitionType(kind);
    TCompetitionDisciplinesBO &tree = editor.GetCompetitionDisciplines();
    AddDiscipline(tree, QStringLiteral("LG"),
                  {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    AddDiscipline(tree, QStringLiteral("LP"), {QStringLiteral("X")});
    // A period competition gets three rounds.
    editor.GetLongCompetitionSettings().SetCalculateRounds(3);
    // Keys of the disciplines and classes are read only after this store, which assigns them.
    ASSERT_TRUE(editor.Store());
    FSource.ID = competition.GetCompetitionID();
    const TCompetitionCategory *lg = tree.GetDiscipline(0)->GetCategory(0);
    FSource.LG = tree.GetDiscipline(0)->GetCompetitionDisciplineID();
    FSource.LP = tree.GetDiscipline(1)->GetCompetitionDisciplineID();
    FSource.ClassA = lg->GetClass(0)->GetClassID();
    FSource.ClassB = lg->GetClass(1)->GetClassID();
    FSource.ClassC = lg->GetClass(2)->GetClassID();
    FSource.ClassD = lg->GetClass(3)->GetClassID();
    FSource.ClassX = tree.GetDiscipline(1)->GetCategory(0)->GetClass(0)->GetClassID();

    const auto final = [this](int classID, const char *description)
    {
      TFinalBO row;
      row.SetCompetitionID(FSource.ID);
      row.SetClassID(classID);
      row.SetDescription(QString::fromLatin1(description));
      row.SetFinalType(ftElimination2017);
      row.SetParticipants(8);
      row.SetShots(24);
      EXPECT_TRUE(Store(row));
      return row.GetFinalID();
    };
    FSource.FinalA = final(FSource.ClassA, "Finale A");
    FSource.FinalX = final(FSource.ClassX, "Finale X");
    // This takes the final display that the store made; the copy later has two final displays,
    // this one and DisplayX.
    FSource.DisplayA =
        Value(QStringLiteral("SELECT FinalDisplayID FROM FinalDisplays WHERE CompetitionID = %1")
                  .arg(FSource.ID))
            .toInt();
    // ZoomNumber 3 marks this display, so the first test can find its copy and check that it
    // points to the copy of final A.
    Exec(QStringLiteral("UPDATE FinalDisplays SET FinalID = %1, ZoomNumber = 3 WHERE FinalDisplayID = %2")
             .arg(FSource.FinalA)
             .arg(FSource.DisplayA));
    TFinalDisplayBO display;
    display.SetCompetitionID(FSource.ID);
    display.SetDescription(QStringLiteral("Scherm X"));
    display.SetFinalID(FSource.FinalX);
    ASSERT_TRUE(Store(display));
    FSource.DisplayX = display.GetFinalDisplayID();

    const auto group = [this](const char *description, bool participants, int discipline, int classID)
    {
      TContactGroupBO row;
      row.SetCompetitionID(FSource.ID);
      row.SetDescription(QString::fromLatin1(description));
      row.SetParticipantsGroup(participants);
      if (discipline > 0)
        row.SetCompetitionDisciplineID(discipline);
      if (classID > 0)
        row.SetClassID(classID);
      EXPECT_TRUE(Store(row));
      return row.GetContactGroupID();
    };
    // One group per kind of restriction: to discipline LP, to class A, and none; deleting LP in
    // the editor must drop only the first.
    FSource.GroupLP = group("Pistool", true, FSource.LP, 0);
    FSource.GroupA = group("Klasse A", true, 0, FSource.ClassA);
    FSource.GroupJury = group("Jury", false, 0, 0);
    // One contact in the LP group and one in the jury, so that dropping the LP group can be seen
    // to drop its contact while the jury keeps its own.
    for (const int contactGroup : {FSource.GroupLP, FSource.GroupJury})
    {
      TContactBO contact;
      contact.SetCompetitionID(FSource.ID);
      contact.SetShooterID(Shooter());
      contact.SetContactGroupID(contactGroup);
      contact.SetContactFunction(QStringLiteral("Scheidsrechter"));
      ASSERT_TRUE(Store(contact));
    }

    const auto team = [this](int classID, int number)
    {
      TTeamBO row;
      row.SetCompetitionID(FSource.ID);
      row.SetClassID(classID);
      row.SetTeamNumber(number);
      row.SetTeamName(QStringLiteral("Team %1").arg(number));
      EXPECT_TRUE(Store(row));
      return row.GetTeamID();
    };
    // Team numbers 1 and 2 let the tests tell the copied team of P1 by its number.
    FSource.TeamA = team(FSource.ClassA, 1);
    FSource.TeamX = team(FSource.ClassX, 2);

    FSource.P1 = AddParticipant(FSource.LG, FSource.ClassA, FSource.TeamA, 11);
    FSource.P2 = AddParticipant(FSource.LG, FSource.ClassB, 0, 12);
    FSource.P3 = AddParticipant(FSource.LP, FSource.ClassX, FSource.TeamX, 13);
    // P1's first link goes to P2, in LG, and its third link to P3, in LP; with LP deleted, the
    // first must follow the copy and the third must become NULL.
    Exec(QStringLiteral("UPDATE Participants SET LinkParticipantID1 = %1, LinkParticipantID3 = %2 WHERE "
                        "ParticipantID = %3")
             .arg(FSource.P2)
             .arg(FSource.P3)
             .arg(FSource.P1));
    // Two history rows for P1 with totals 380 and 381; the copy must keep both.
    for (const int year : {2019, 2020})
    {
      THistoryTotalBO history;
      history.SetParticipantID(FSource.P1);
      history.SetHistoryYear(year);
      history.SetTotal(380 + year - 2019);
      history.SetShots(40);
      ASSERT_TRUE(Store(history));
    }
    // P1 and P3 get a period row and P2 none, so the copy must make no period row for P2.
    AddPeriodTotal(FSource.P1, 95.5, 4, 382);
    AddPeriodTotal(FSource.P3, 90, 2, 180);

    TProgramEditBO program;
    program.SetCompetitionID(FSource.ID);
    program.SetProgramNumber(1);
    program.SetDescription(QStringLiteral("Zaterdag"));
    // Lane 1 holds P1, lane 2 holds P3, and lane 3 holds no participant but a comment, so the copy
    // shows a followed key, a cleared key and a kept comment.
    program.GetOrAddLane(1)->SetParticipantID(FSource.P1);
    program.GetOrAddLane(2)->SetParticipantID(FSource.P3);
    program.GetOrAddLane(3)->SetComment(QStringLiteral("Reserve"));
    ASSERT_TRUE(Store(program));
    FSource.Program = program.GetProgramID();

    // A period competition gets its rounds from the store and the CalculateRounds setting; the
    // other kinds get three rounds, of which only round 2 is mandatory.
    if (kind != ctPeriodCompetition)
      for (int number = 1; number <= 3; ++number)
      {
        TCompetitionRoundBO round;
        round.SetCompetitionID(FSource.ID);
        round.SetTotalNumber(number);
        round.SetMandatory(number == 2);
        ASSERT_TRUE(Store(round));
      }

    // P1 takes slot position 1 and P3 position 2 in team 1; both have a shoot-off, which the
    // league copy must not carry over.
    for (const int participant : {FSource.P1, FSource.P3})
    {
      TLigaParticipantBO slot;
      slot.SetCompetitionID(FSource.ID);
      slot.SetTeamNumber(1);
      slot.SetTeamPosition(participant == FSource.P1 ? 1 : 2);
      slot.SetParticipantID(participant);
      // The slots are stored for every kind; only the league test expects them in the copy.
      slot.SetShootOff(10.4);
      ASSERT_TRUE(Store(slot));
    }
  }

  // Copies the source with the options given; before running, prepare may
  // change the editor's tree. The new competition's key.
  int Copy(const TCompetitionCopyOptions &options,
           const std::function<void(TCompetitionEditor &)> &prepare = nullptr)
  {
    // The routine captures the options by value, so the options still hold when the editor's store
    // calls it.
    SetCompetitionCopyRoutine(
        [options](TFwCustomSQLTransaction &transaction, TCompetitionEditor &editor)
        {
          CopyCompetitionData(transaction, editor, options);
          return true;
        });
    TCompetitionBO copy;
    // The copy starts as a loaded source; in cemCopy mode the store gives it a new key, which
    // GetCompetitionID returns afterwards.
    copy.SetCompetitionID(FSource.ID);
    EXPECT_TRUE(Load(copy));
    copy.SetTitle(QStringLiteral("Kopie"));
    TCompetitionEditor editor(copy, cemCopy, VnDatabase().GetConnection());
    editor.Start(Now());
    // prepare runs after Start and before Store, where deleting rows in the editor's tree or
    // changing its settings decides what the copy gets.
    if (prepare)
      prepare(editor);
    // A failed store is only recorded, and the key returned is then the one copy holds.
    EXPECT_TRUE(editor.Store());
    return copy.GetCompetitionID();
  }

  // All eight options off; by the cases of ParticipantOptionsClearWhatIsOff, the second is the
  // register, the third the personal class, the fourth the history and the fifth the teams.
  static TCompetitionCopyOptions AllOff() { return {false, false, false, false, false, false, false, false}; }

  // Deletes discipline LP and class B in the editor, as the user does
  // before OK.
  static void DeleteLPAndClassB(TCompetitionEditor &editor)
  {
    TCompetitionDisciplinesBO &tree = editor.GetCompetitionDisciplines();
    // Index 1 is LP and class index 1 in LG is B, as BuildSource added them.
    tree.GetDiscipline(1)->MarkDeleted();
    tree.GetDiscipline(0)->GetCategory(0)->GetClass(1)->MarkDeleted();
  }

  int NewClass(int copy, const char *code)
  {
    // Class codes are unique across the source, so the code finds the one copied class in the
    // given competition.
    return Value(
               QStringLiteral("SELECT cl.ClassID FROM Classes cl JOIN Categories ca ON ca.CategoryID = "
                              "cl.CategoryID JOIN CompetitionDisciplines d ON d.CompetitionDisciplineID = "
                              "ca.CompetitionDisciplineID WHERE d.CompetitionID = %1 AND cl.ClassCode = '%2'")
                   .arg(copy)
                   .arg(QLatin1String(code)))
        .toInt();
  }

  // The copy of a source participant (the shooter is unique in each).
  int NewParticipant(int copy, int source)
  {
    // The shooter is shared by a participant and its copy, which is how the copy is found without
    // a stored link between the two.
    return Value(QStringLiteral("SELECT ParticipantID FROM Participants WHERE CompetitionID = %1 AND "
                                "ShooterID = (SELECT ShooterID FROM Participants WHERE ParticipantID = %2)")
                     .arg(copy)
                     .arg(source))
        .toInt();
  }

  // A number column as text, "-" for NULL.
  static QString Text(const char *column)
  {
    // In SQL a NULL in a || chain makes the whole result NULL, so nullable numbers are cast and
    // replaced by "-" before they are joined.
    return QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(20)), '-')").arg(QLatin1String(column));
  }

  // Previous average, round count and total, then the period's.
  void ExpectPeriod(int participant, const std::array<double, 6> &expected, int columnCount = 6)
  {
    // The first three columns are expected to hold the source's period, and the last three the new
    // period.
    const char *const columns[] = {"PreviousAverage", "PreviousRoundCount", "PreviousTotal",
                                   "PeriodAverage",   "PeriodRoundCount",   "PeriodTotal"};
    // columnCount of 3 checks only the previous period, as the period test does where the store
    // recalculates the current one.
    for (int i = 0; i < columnCount; ++i)
      EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT %1 FROM PeriodTotals WHERE ParticipantID = %2")
                                 .arg(QLatin1String(columns[i]))
                                 .arg(participant))
                           .toDouble(),
                       expected[i])
          << columns[i];
  }

  TSource FSource;
  int FShooters = 0;
};

TEST_F(CompetitionCopy, EveryOptionOffCopiesTheDisplaysFinalsAndRoundsOnlyAndLeavesTheSource)
{
  // All options off: only the structure, the views, the displays, the finals and the rounds are
  // expected in the copy.
  BuildSource();
  const QStringList before = Snapshot(FSource.ID);
  const int copy = Copy(AllOff());
  // A new key larger than the source's shows a new row was made rather than the source being
  // overwritten.
  ASSERT_GT(copy, FSource.ID);
  // The snapshot covers every table the copy reads, so any change to the source shows here.
  EXPECT_EQ(Snapshot(FSource.ID), before);

  const QString of = QStringLiteral(" WHERE CompetitionID = %1").arg(copy);
  EXPECT_EQ(Count(QStringLiteral("FROM ResultViews") + of), 1);
  EXPECT_EQ(Count(QStringLiteral("FROM DisplaySettings") + of), 1);
  // Two final displays: the one the store made and DisplayX.
  EXPECT_EQ(Count(QStringLiteral("FROM FinalDisplays") + of), 2);
  EXPECT_EQ(Count(QStringLiteral("FROM Finals") + of), 2);
  EXPECT_EQ(Count(QStringLiteral("FROM CompetitionRounds") + of), 3);
  // Settings rows are only expected to exist; their number is not checked.
  EXPECT_GT(Count(QStringLiteral("FROM CompetitionSettings") + of), 0);
  // With everything off none of the rows that depend on the options may appear.
  for (const char *table :
       {"ContactGroups", "Contacts", "Teams", "Participants", "Programs", "LigaParticipants"})
    EXPECT_EQ(Count(QStringLiteral("FROM %1").arg(QLatin1String(table)) + of), 0) << table;

  // The view's classes and the finals are the copied classes; the rows of
  // the view keep their order.
  EXPECT_EQ(
      Column(QStringLiteral("SELECT TRIM(cl.ClassCode) || ':' || c.ResultViewNumber FROM ResultViewClasses c "
                            "JOIN ResultViews v ON v.ResultViewID = c.ResultViewID JOIN Classes cl ON "
                            "cl.ClassID = c.ClassID WHERE v.CompetitionID = %1 ORDER BY c.ResultViewNumber")
                 .arg(copy)),
      (QVariantList{QStringLiteral("A:1"), QStringLiteral("B:2"), QStringLiteral("C:3"),
                    QStringLiteral("D:4"), QStringLiteral("X:5")}));
  // The view's types are compared by count only, against the source's.
  EXPECT_EQ(
      Count(QStringLiteral("FROM ResultViewTypes t JOIN ResultViews v ON v.ResultViewID = t.ResultViewID "
                           "WHERE v.CompetitionID = %1")
                .arg(copy)),
      Count(QStringLiteral("FROM ResultViewTypes t JOIN ResultViews v ON v.ResultViewID = t.ResultViewID "
                           "WHERE v.CompetitionID = %1")
                .arg(FSource.ID)));
  // Four display fonts are expected for the copy's display setting.
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayFonts f JOIN DisplaySettings s ON s.DisplaySettingID = "
                                 "f.DisplaySettingID WHERE s.CompetitionID = %1")
                      .arg(copy)),
            4);
  // The copy of final A is found by its copied class together with its description, shots and
  // participants, so that all of these are checked at once.
  const int finalA =
      Value(QStringLiteral("SELECT FinalID FROM Finals WHERE CompetitionID = %1 AND ClassID = %2 "
                           "AND Description = 'Finale A' AND Shots = 24 AND Participants = 8")
                .arg(copy)
                .arg(NewClass(copy, "A")))
          .toInt();
  ASSERT_GT(finalA, 0);
  // Each final display shows the copy of its final.
  EXPECT_EQ(
      Count(QStringLiteral("FROM FinalDisplays WHERE CompetitionID = %1 AND FinalID = %2 AND ZoomNumber = 3")
                .arg(copy)
                .arg(finalA)),
      1);
  // The display of final X must point to a final of the copy, not to the source's final X.
  EXPECT_EQ(
      Count(QStringLiteral("FROM FinalDisplays d JOIN Finals f ON f.FinalID = d.FinalID WHERE "
                           "d.CompetitionID = %1 AND f.CompetitionID = %1 AND f.Description = 'Finale X'")
                .arg(copy)),
      1);
  // Mandatory reads as 0 or 1; only round 2 was made mandatory in BuildSource.
  EXPECT_EQ(Column(QStringLiteral("SELECT TotalNumber || '/' || Mandatory FROM CompetitionRounds WHERE "
                                  "CompetitionID = %1 ORDER BY TotalNumber")
                       .arg(copy)),
            (QVariantList{QStringLiteral("1/0"), QStringLiteral("2/1"), QStringLiteral("3/0")}));
}

TEST_F(CompetitionCopy, EverythingOnFollowsTheCopiedRowsAndDropsWhatWasDeletedInTheEditor)
{
  BuildSource();
  const QStringList before = Snapshot(FSource.ID);
  // A default-constructed options value, which this test treats as everything on, with LP and
  // class B deleted in the editor before the store.
  const int copy = Copy(TCompetitionCopyOptions{}, DeleteLPAndClassB);
  EXPECT_EQ(Snapshot(FSource.ID), before);
  const QString of = QStringLiteral(" WHERE CompetitionID = %1").arg(copy);

  // The view loses the rows of B and X and closes up.
  EXPECT_EQ(
      Column(QStringLiteral("SELECT TRIM(cl.ClassCode) || ':' || c.ResultViewNumber FROM ResultViewClasses c "
                            "JOIN ResultViews v ON v.ResultViewID = c.ResultViewID JOIN Classes cl ON "
                            "cl.ClassID = c.ClassID WHERE v.CompetitionID = %1 ORDER BY c.ResultViewNumber")
                 .arg(copy)),
      (QVariantList{QStringLiteral("A:1"), QStringLiteral("C:2"), QStringLiteral("D:3")}));
  // The final of X goes; its display shows none.
  EXPECT_EQ(Column(QStringLiteral("SELECT Description FROM Finals") + of),
            QVariantList{QStringLiteral("Finale A")});
  // The display of final X stays but with no final, as its final was not copied.
  EXPECT_EQ(Count(QStringLiteral("FROM FinalDisplays") + of + QStringLiteral(" AND FinalID IS NULL")), 1);

  // The LP participants group goes with its contact; the class group points
  // to the copied class; the jury stays with its contact.
  EXPECT_EQ(
      Column(QStringLiteral("SELECT Description FROM ContactGroups") + of + QStringLiteral(" ORDER BY 1")),
      (QVariantList{QStringLiteral("Jury"), QStringLiteral("Klasse A")}));
  // The class group must name the copied class A, not the source's.
  EXPECT_EQ(Value(QStringLiteral("SELECT ClassID FROM ContactGroups") + of +
                  QStringLiteral(" AND Description = 'Klasse A'"))
                .toInt(),
            NewClass(copy, "A"));
  EXPECT_EQ(
      Count(QStringLiteral("FROM Contacts c JOIN ContactGroups g ON g.ContactGroupID = c.ContactGroupID "
                           "WHERE c.CompetitionID = %1 AND g.CompetitionID = %1 AND g.Description = 'Jury'")
                .arg(copy)),
      1);
  // Only the jury's contact is left; the LP group's contact went with its group.
  EXPECT_EQ(Count(QStringLiteral("FROM Contacts") + of), 1);

  // Team X and P3 (of LP) go; P1 keeps its copied team and class, P2's
  // class is gone.
  EXPECT_EQ(Count(QStringLiteral("FROM Teams") + of), 1);
  // P3 was in LP, so only P1 and P2 are copied.
  const int p1 = NewParticipant(copy, FSource.P1);
  const int p2 = NewParticipant(copy, FSource.P2);
  ASSERT_GT(p1, 0);
  ASSERT_GT(p2, 0);
  EXPECT_EQ(Count(QStringLiteral("FROM Participants") + of), 2);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT t.TeamNumber FROM Participants p JOIN Teams t ON t.TeamID = p.TeamID "
                           "WHERE p.ParticipantID = %1 AND t.CompetitionID = %2")
                .arg(p1)
                .arg(copy))
          .toInt(),
      1);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT ClassID FROM Participants WHERE ParticipantID = %1").arg(p1)).toInt(),
      NewClass(copy, "A"));
  // P2's class B was deleted, so the copied P2 has no class though it is kept.
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT ClassID FROM Participants WHERE ParticipantID = %1").arg(p2)));
  // Register number and code read 11, the personal series 0 and the price preference NULL,
  // although AddParticipant set 3, 2 and 1.
  EXPECT_EQ(
      Value(QStringLiteral("SELECT RegisterID || '/' || RegisterCode || '/' || PersonalDivisorSeries || "
                           "'/' || PersonalUnlimitedSeries || '/' || %2 FROM Participants WHERE "
                           "ParticipantID = %1")
                .arg(p1)
                .arg(Text("PersonalPricePreference")))
          .toString(),
      QStringLiteral("11/11/0/0/-"));
  // Links reach the copies, none where the linked one was not copied.
  EXPECT_EQ(
      Value(QStringLiteral("SELECT LinkParticipantID1 FROM Participants WHERE ParticipantID = %1").arg(p1))
          .toInt(),
      p2);
  EXPECT_TRUE(
      IsNull(QStringLiteral("SELECT LinkParticipantID3 FROM Participants WHERE ParticipantID = %1").arg(p1)));
  // Both history rows of P1 are copied for its new key.
  EXPECT_EQ(Count(QStringLiteral("FROM HistoryTotals WHERE ParticipantID = %1").arg(p1)), 2);

  // History: the period becomes the previous one and starts at nothing.
  ExpectPeriod(p1, {95.5, 4, 382, 0, 0, 0});
  // COALESCE lets either NULL or an empty sort key pass; the source's "K" must not.
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COALESCE(Sortkey, '') FROM PeriodTotals WHERE ParticipantID = %1").arg(p1))
          .toString(),
      QString());
  EXPECT_EQ(Count(QStringLiteral("FROM PeriodTotals WHERE ParticipantID = %1").arg(p2)), 0);

  // Lanes point to the copies; the lane of P3 is free, the reserve stays.
  const int program = Value(QStringLiteral("SELECT ProgramID FROM Programs") + of).toInt();
  // Lane 1 follows P1 to its copy; lane 2 lost P3 and reads "-"; lane 3 keeps its comment.
  EXPECT_EQ(
      Column(QStringLiteral("SELECT LaneNumber || '/' || %2 || '/' || COALESCE(Comment, '') FROM Lanes "
                            "WHERE ProgramID = %1 ORDER BY LaneNumber")
                 .arg(program)
                 .arg(Text("ParticipantID"))),
      (QVariantList{QStringLiteral("1/%1/").arg(p1), QStringLiteral("2/-/"), QStringLiteral("3/-/Reserve")}));
  // Not a league match: no slots.
  EXPECT_EQ(Count(QStringLiteral("FROM LigaParticipants") + of), 0);
}

TEST_F(CompetitionCopy, ParticipantOptionsClearWhatIsOff)
{
  BuildSource();
  // Each case makes a new copy of the one source built above; the source is not changed by a copy,
  // so the cases do not affect each other.
  struct TCase
  {
    const char *Name;
    TCompetitionCopyOptions Options;
    // A "-" in the expected text stands for a NULL team number, register or class.
    const char *Expected; // team/register/class/history rows/period rows of P1's copy
  };
  const TCase cases[] = {
      {"teams off", {true, true, true, true, false, false, false, false}, "-/11/A/2/1"},
      {"register off", {true, false, true, true, true, false, false, false}, "1/-/A/2/1"},
      {"class off", {true, true, false, true, true, false, false, false}, "1/11/-/2/1"},
      {"history off", {true, true, true, false, true, false, false, false}, "1/11/A/0/0"},
  };
  // SCOPED_TRACE names the case in every failure inside the loop.
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    const int copy = Copy(c.Options);
    // All three participants are copied in every case, as nothing is deleted in the editor.
    EXPECT_EQ(Count(QStringLiteral("FROM Participants WHERE CompetitionID = %1").arg(copy)), 3);
    const int p1 = NewParticipant(copy, FSource.P1);
    // Team number, register and class code of P1's copy, joined with its counts of history and
    // period rows into the form of Expected.
    EXPECT_EQ(
        Value(QStringLiteral("SELECT %2 || '/' || %3 || '/' || COALESCE(TRIM(cl.ClassCode), '-') || '/' || "
                             "(SELECT COUNT(*) FROM HistoryTotals h WHERE h.ParticipantID = p.ParticipantID) "
                             "|| '/' || (SELECT COUNT(*) FROM PeriodTotals pt WHERE pt.ParticipantID = "
                             "p.ParticipantID) FROM Participants p LEFT JOIN Teams t ON t.TeamID = p.TeamID "
                             "LEFT JOIN Classes cl ON cl.ClassID = p.ClassID WHERE p.ParticipantID = %1")
                  .arg(p1)
                  .arg(Text("t.TeamNumber"), Text("p.RegisterID")))
            .toString(),
        QString::fromLatin1(c.Expected));
    // The checks below cover every participant of the copy, not only P1.
    if (!c.Options.Teams)
    {
      EXPECT_EQ(
          Count(
              QStringLiteral("FROM Participants WHERE CompetitionID = %1 AND TeamID IS NOT NULL").arg(copy)),
          0);
    }
    if (!c.Options.RegisterID)
    {
      EXPECT_EQ(
          Count(QStringLiteral("FROM Participants WHERE CompetitionID = %1 AND (RegisterID IS NOT NULL OR "
                               "RegisterCode IS NOT NULL)")
                    .arg(copy)),
          0);
    }
    if (!c.Options.PersonalClassInfo)
    {
      EXPECT_EQ(
          Count(
              QStringLiteral("FROM Participants WHERE CompetitionID = %1 AND ClassID IS NOT NULL").arg(copy)),
          0);
    }
  }
}

TEST_F(CompetitionCopy, LeagueCopyGetsNewSlotsWithTheCopiedParticipantsAndNoShootOffs)
{
  // A league match, so the slots are expected to be copied.
  BuildSource(ctLeagueMatch);
  const QStringList before = Snapshot(FSource.ID);
  // Only participants are on; the slots are still made, with the rows of P3 and class B gone
  // because of the deletions.
  TCompetitionCopyOptions options = AllOff();
  options.Participants = true;
  const int copy = Copy(options, DeleteLPAndClassB);
  EXPECT_EQ(Snapshot(FSource.ID), before);
  const int p1 = NewParticipant(copy, FSource.P1);
  // P3 was not copied: its slot is left out.
  EXPECT_EQ(Column(QStringLiteral("SELECT TeamPosition || '/' || %2 || '/' || %3 FROM LigaParticipants WHERE "
                                  "CompetitionID = %1 ORDER BY TeamPosition")
                       .arg(copy)
                       .arg(Text("ParticipantID"), Text("ShootOff"))),
            QVariantList{QStringLiteral("1/%1/-").arg(p1)});
  // No slot key may be shared between source and copy: the copy has new slot rows instead of the
  // source's.
  EXPECT_EQ(Count(QStringLiteral("FROM LigaParticipants a JOIN LigaParticipants b ON a.LigaParticipantID = "
                                 "b.LigaParticipantID WHERE a.CompetitionID = %1 AND b.CompetitionID = %2")
                      .arg(copy)
                      .arg(FSource.ID)),
            0);
}

TEST_F(CompetitionCopy, PeriodCopyWhileAnotherCompetitionIsOpenKeepsItsOwnRoundsAndPreviousPeriod)
{
  // The open competition is a period competition with other settings.
  const int open = InsertCompetition(QStringLiteral("Open"), ctPeriodCompetition);
  ASSERT_TRUE(CompetitionManagement().LoadCompetition(open));
  BuildSource(ctPeriodCompetition);
  // BuildSource adds no rounds for a period competition, so these are the ones the store made from
  // the setting.
  const int rounds = Count(QStringLiteral("FROM CompetitionRounds WHERE CompetitionID = %1").arg(FSource.ID));
  ASSERT_GT(rounds, 0);
  // Making round 1 mandatory marks the source's rounds, so a recalculation that made new rounds
  // would show.
  Exec(QStringLiteral(
           "UPDATE CompetitionRounds SET Mandatory = 1 WHERE CompetitionID = %1 AND TotalNumber = 1")
           .arg(FSource.ID));
  const QStringList before = Snapshot(FSource.ID);
  TCompetitionCopyOptions options = AllOff();
  options.Participants = true;
  options.History = true;
  const int copy = Copy(options,
                        [](TCompetitionEditor &editor)
                        {
                          // A changed period setting makes the store recalculate the copy.
                          TLongCompetitionSettings &settings = editor.GetLongCompetitionSettings();
                          // One more round than the source, so the copy's settings differ from the
                          // source's.
                          settings.SetCalculateRounds(settings.GetCalculateRounds() + 1);
                        });
  EXPECT_EQ(Snapshot(FSource.ID), before);
  // The copy must leave the open competition loaded.
  EXPECT_EQ(CompetitionManagement().GetCompetitionID(), open);
  // The copied rounds stay as they were, none added.
  EXPECT_EQ(Count(QStringLiteral("FROM CompetitionRounds WHERE CompetitionID = %1").arg(copy)), rounds);
  EXPECT_EQ(
      Count(QStringLiteral("FROM CompetitionRounds WHERE CompetitionID = %1 AND Mandatory = 1").arg(copy)),
      1);
  // P3 is in LP, which is not deleted here, and had a period row in the source.
  const int p3 = NewParticipant(copy, FSource.P3);
  // The store recalculated the copy's period afterwards; the previous
  // period stays.
  ExpectPeriod(p3, {90, 2, 180}, 3);
}

// Both copiers must raise before copying anything when they have no discipline tree.
TEST_F(CompetitionCopy, CopiersWithoutTheTreeRaise)
{
  TCopyTeamList teams;
  TCopyParticipantList participants;
  const TCompetitionCopyOptions options;
  Action(
      [&](TFwCustomSQLTransaction &transaction)
      {
        try
        {
          // TCopyTeams is given only two keys and no tree, so its message names CopyTeams.
          TCopyTeams(1, 2).Execute(transaction, teams);
          ADD_FAILURE() << "no error";
        }
        catch (const Exception &e)
        {
          EXPECT_EQ(e.Message(), QStringLiteral("CompetitionDisciplines is not Assigned in CopyTeams"));
        }
        try
        {
          // nullptr is passed in the place of the tree; the message names CopyParticipants.
          TCopyParticipants(1, 2, nullptr, options).Execute(transaction, teams, participants);
          ADD_FAILURE() << "no error";
        }
        catch (const Exception &e)
        {
          EXPECT_EQ(e.Message(),
                    QStringLiteral("CompetitionDisciplines is not Assigned in CopyParticipants"));
        }
      });
}

TEST_F(CompetitionCopy, KeyListsFindTheNewKeyOrZero)
{
  TCopyParticipantList list;
  // The pairs are added out of key order; each is still found by its old key.
  list.Add(30, 300);
  list.Add(4, 40);
  list.Add(100, 1000);
  EXPECT_EQ(list.Find(4), 40);
  EXPECT_EQ(list.Find(30), 300);
  EXPECT_EQ(list.Find(100), 1000);
  // An old key that was not added gives zero.
  EXPECT_EQ(list.Find(5), 0);
  EXPECT_EQ(list.Count(), 3);
  // A second pair for an old key already in the list raises.
  EXPECT_THROW(list.Add(30, 301), Exception);
}

class CompetitionCopyForms : public CompetitionCopy
{
protected:
  // Looks the button up by object name; findChild gives nullptr when there is none.
  static QPushButton *Button(QWidget &form, const char *name)
  {
    return form.findChild<QPushButton *>(QLatin1String(name));
  }
};

TEST_F(CompetitionCopyForms, OptionsDialogDisablesTheDependentBoxesAndHandsOverAllEight)
{
  TfrmCompetitionCopyOptions form;
  // The dialog's title is checked as shown to the user.
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Competitie kopieer opties"));
  const QList<QCheckBox *> dependent = {form.cbRegisterID(), form.cbPersonalClassInfo(), form.cbHistory(),
                                        form.cbTeams(), form.cbPrograms()};
  for (QCheckBox *box : dependent)
  {
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());
  }
  // Participants start checked, so this click clears it and disables the five boxes that depend on
  // it.
  ClickAsEvent(*form.cbParticipants());
  for (QCheckBox *box : dependent)
    EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
  // Contacts depend on the contact groups, not on the participants.
  EXPECT_TRUE(form.cbContacts()->isEnabled());
  ClickAsEvent(*form.cbContactGroups());
  EXPECT_FALSE(form.cbContacts()->isEnabled());
  // A second click checks Participants again and re-enables the boxes; the third below clears it
  // for the read.
  ClickAsEvent(*form.cbParticipants());
  for (QCheckBox *box : dependent)
    EXPECT_TRUE(box->isEnabled());
  ClickAsEvent(*form.cbParticipants());

  // Disabled boxes hand over their state as well.
  form.cbTeams()->setChecked(false);
  form.cbHistory()->setChecked(false);
  TCompetitionCopyOptions options;
  form.ReadOptions(options);
  EXPECT_FALSE(options.Participants);
  EXPECT_TRUE(options.RegisterID);
  EXPECT_TRUE(options.PersonalClassInfo);
  EXPECT_FALSE(options.History);
  EXPECT_FALSE(options.Teams);
  EXPECT_TRUE(options.Programs);
  // The contact groups were cleared by the click above; Contacts stays checked although disabled.
  EXPECT_FALSE(options.ContactGroups);
  EXPECT_TRUE(options.Contacts);

  // Execute: OK hands the options over, Cancel leaves them.
  TCompetitionCopyOptions chosen;
  // The handler answers the next dialog of this type that is shown modally; Execute shows a new
  // dialog with its defaults.
  AnswerModal<TfrmCompetitionCopyOptions>(
      [](TfrmCompetitionCopyOptions &shown)
      {
        shown.cbPrograms()->setChecked(false);
        ClickAsEvent(*Button(shown, "btnOk"));
      });
  EXPECT_TRUE(TfrmCompetitionCopyOptions::Execute(chosen));
  // Only the box changed in the dialog differs; Participants is back at its default.
  EXPECT_FALSE(chosen.Programs);
  EXPECT_TRUE(chosen.Participants);
  TCompetitionCopyOptions untouched;
  AnswerModal<TfrmCompetitionCopyOptions>(
      [](TfrmCompetitionCopyOptions &shown)
      {
        shown.cbPrograms()->setChecked(false);
        ClickAsEvent(*Button(shown, "btnCancel"));
      });
  // Cancel gives false and leaves the target as it was, so its Programs keeps the default.
  EXPECT_FALSE(TfrmCompetitionCopyOptions::Execute(untouched));
  EXPECT_TRUE(untouched.Programs);
}

TEST_F(CompetitionCopyForms, EditorCopiesWithTheChosenOptionsAndStaysOpenOnCancelOrError)
{
  BuildSource();
  // The editor's own copy routine is used, which asks for the options in the dialog before
  // copying.
  SetCompetitionCopyRoutine(&TfrmCompetitionSettings::CopyCompetition);
  const QStringList before = Snapshot(FSource.ID);
  const int competitions = Count(QStringLiteral("FROM Competitions"));
  TCompetitionBO competition;
  competition.SetCompetitionID(FSource.ID);
  ASSERT_TRUE(Load(competition));
  TfrmCompetitionSettings editor(competition, cemCopy);
  editor.PrepareEdit();
  editor.show();
  editor.edCompetitionTitle()->setText(QStringLiteral("Kopie"));

  // Cancel of the options: nothing stored, the editor stays with its input.
  bool asked = false;
  // The handler records that the dialog was shown, so the test knows the cancel came from the
  // options dialog.
  AnswerModal<TfrmCompetitionCopyOptions>(
      [&asked](TfrmCompetitionCopyOptions &shown)
      {
        asked = true;
        ClickAsEvent(*Button(shown, "btnCancel"));
      });
  // OK on the editor starts the copy, and the options dialog comes first.
  ClickAsEvent(*Button(editor, "btnOk"));
  EXPECT_TRUE(asked);
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.edCompetitionTitle()->text(), QStringLiteral("Kopie"));
  EXPECT_EQ(Count(QStringLiteral("FROM Competitions")), competitions);

  // A copier that fails (here the store of the teams) stores nothing
  // either: the result views and finals copied before it are rolled back.
  Exec(QStringLiteral(
      "CREATE TRIGGER TestTeamsFail FOR Teams BEFORE INSERT AS BEGIN NEW.TeamNumber = 1 / 0; END"));
  const int resultViews = Count(QStringLiteral("FROM ResultViews"));
  AnswerModal<TfrmCompetitionCopyOptions>([](TfrmCompetitionCopyOptions &shown)
                                          { ClickAsEvent(*Button(shown, "btnOk")); });
  ClickAsEvent(*Button(editor, "btnOk"));
  // The error is shown as one message, and the editor stays open with its input.
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.edCompetitionTitle()->text(), QStringLiteral("Kopie"));
  EXPECT_EQ(Count(QStringLiteral("FROM Competitions")), competitions);
  // The result views copied before the failing teams are gone again, so the whole copy ran in one
  // transaction.
  EXPECT_EQ(Count(QStringLiteral("FROM ResultViews")), resultViews);
  // The trigger is dropped before the next OK, which must succeed.
  Exec(QStringLiteral("DROP TRIGGER TestTeamsFail"));

  // OK with the teams off copies the participants without teams.
  AnswerModal<TfrmCompetitionCopyOptions>(
      [](TfrmCompetitionCopyOptions &shown)
      {
        shown.cbTeams()->setChecked(false);
        ClickAsEvent(*Button(shown, "btnOk"));
      });
  ClickAsEvent(*Button(editor, "btnOk"));
  // This time the editor closes as accepted, and its competition now holds the copy's key.
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  const int copy = competition.GetCompetitionID();
  EXPECT_NE(copy, FSource.ID);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT Title FROM Competitions WHERE CompetitionID = %1").arg(copy)).toString(),
      QStringLiteral("Kopie"));
  // All three participants are copied, none with a team, and no teams are made.
  EXPECT_EQ(Count(QStringLiteral("FROM Participants WHERE CompetitionID = %1").arg(copy)), 3);
  EXPECT_EQ(
      Count(QStringLiteral("FROM Participants WHERE CompetitionID = %1 AND TeamID IS NOT NULL").arg(copy)),
      0);
  EXPECT_EQ(Count(QStringLiteral("FROM Teams WHERE CompetitionID = %1").arg(copy)), 0);
  // The contact groups and contacts are on in the dialog, so both contacts are copied.
  EXPECT_EQ(Count(QStringLiteral("FROM Contacts WHERE CompetitionID = %1").arg(copy)), 2);
  EXPECT_EQ(Snapshot(FSource.ID), before);
}

TEST_F(CompetitionCopyForms, CopyFromTheCompetitionListSelectsTheCopy)
{
  BuildSource();
  SetCompetitionCopyRoutine(&TfrmCompetitionSettings::CopyCompetition);
  int selected = 0;
  TfrmCompetitions list;
  // The handlers nest: the list opens the editor from its copy action, and the editor opens the
  // options dialog from its OK.
  AnswerModal<TfrmCompetitions>(
      [&](TfrmCompetitions &shown)
      {
        EXPECT_TRUE(shown.actCopy()->isVisible());
        AnswerModal<TfrmCompetitionSettings>(
            [](TfrmCompetitionSettings &editor)
            {
              EXPECT_EQ(editor.Editor().GetMode(), cemCopy);
              editor.edCompetitionTitle()->setText(QStringLiteral("Kopie uit de lijst"));
              AnswerModal<TfrmCompetitionCopyOptions>([](TfrmCompetitionCopyOptions &options)
                                                      { ClickAsEvent(*Button(options, "btnOk")); });
              ClickAsEvent(*Button(editor, "btnOk"));
            });
        // The copy action opens the editor modally; when it returns, the list's current
        // competition is read and the list is closed.
        TriggerAsEvent(*shown.actCopy());
        selected = shown.CurrentCompetitionID();
        shown.reject();
      });
  TCompetitionBO chosen;
  chosen.SetCompetitionID(FSource.ID);
  // The list is run with the source's key in chosen; the handlers registered above answer its
  // dialogs.
  list.ExecuteList(&chosen);
  // Any message shown during the copy is printed when this check fails.
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  const int copy =
      Value(QStringLiteral("SELECT CompetitionID FROM Competitions WHERE Title = 'Kopie uit de lijst'"))
          .toInt();
  ASSERT_GT(copy, 0);
  // After the copy the list's current competition must be the new one.
  EXPECT_EQ(selected, copy);
  EXPECT_EQ(Count(QStringLiteral("FROM Participants WHERE CompetitionID = %1").arg(copy)), 3);
}

} // namespace

} // namespace competition_copy_test
