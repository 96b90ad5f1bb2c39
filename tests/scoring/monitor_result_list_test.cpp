// Live monitor lists: the ranking and lane orders, merging and column
// counts of the lists themselves, and the projections, shoot-off marks,
// positions and team sums that the builder computes from the shots in a
// real database.

#include <gtest/gtest.h>

#include "framework/number_format.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/final_bo.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "scoring/competition_result_list.h"
#include "scoring/monitor_result_list.h"
#include "support/competition_test_database.h"
#include "support/qt_printers.h"

#include <vector>

namespace monitor_result_list_test
{

namespace
{

QString Shown(const char *mask, double value)
{
  return FormatFloat(QString::fromLatin1(mask), value, UserFormatSettings());
}

QList<int> IDs(const TMonitorResultList &list)
{
  QList<int> ids;
  for (int i = 0; i < list.GetCount(); ++i)
    ids << list.GetItem(i)->ParticipantID;
  return ids;
}

// Appends a row whose fired shots equal its planned shots, so it counts as fully fired until a
// test lowers FiredShots. The pointer is returned so the caller can set more fields before
// sorting.
TMonitorResultItem *Row(TMonitorResultList &list, int id, int planned, double average, bool completed = false)
{
  TMonitorResultItem *row = list.Add();
  row->ParticipantID = id;
  row->PlannedShots = planned;
  row->FiredShots = planned;
  row->Average = average;
  row->Completed = completed;
  row->ShotsPerColumn = 10;
  return row;
}

TEST(MonitorResultList, RankingOrder)
{
  TMonitorResultList list;
  list.TieBreakingMethod = tbmInnerTensSeries;
  Row(list, 1, 60, 9.0)->Disqualified = true; // disqualified: last
  Row(list, 2, 40, 9.9);                      // fewer planned shots
  Row(list, 3, 60, 9.5, true)->InnerTens = "5";
  Row(list, 4, 60, 9.5, true)->InnerTens = "7"; // more inner tens first
  TMonitorResultItem *a = Row(list, 5, 60, 9.6, true);
  TMonitorResultItem *b = Row(list, 6, 60, 9.6, true);
  a->Series[6] = "95";
  b->Series[6] = "96";
  b->Series[1] = "90"; // series 6 decides before series 1
  a->Series[1] = "99";
  // Not completed: the inner-ten rate decides.
  TMonitorResultItem *c = Row(list, 7, 60, 9.7);
  TMonitorResultItem *d = Row(list, 8, 60, 9.7);
  // The rate is inner tens per fired shot. For c it is 4 / 20 = 0.2 and for d it is 3 / 10 = 0.3,
  // so d (8) ranks above c (7) even though c has more inner tens.
  c->FiredShots = 20;
  c->InnerTens = "4";
  d->FiredShots = 10;
  d->InnerTens = "3";
  // Expected trace: the two 9.7 rows go first, ordered by rate. Next come the 9.6 rows, where 96
  // beats 95 in series 6. Then the 9.5 rows, where 7 inner tens beat 5. Row 2 follows because its
  // 40 planned shots rank below every 60-shot row despite its 9.9 average. The disqualified row
  // comes last.
  list.SortByRanking();
  EXPECT_EQ(IDs(list), (QList<int>{8, 7, 6, 5, 4, 3, 2, 1}));

  // Other methods skip the inner tens and go to the series ("," or ".").
  TMonitorResultList plain;
  plain.TieBreakingMethod = tbmSeriesCounts;
  Row(plain, 1, 60, 9.5, true)->InnerTens = "9";
  TMonitorResultItem *e = Row(plain, 2, 60, 9.5, true);
  // "95,5" and "95.4" compare as 95.5 against 95.4, so row 2 wins although row 1 has 9 inner tens.
  e->Series[10] = "95,5";
  plain.GetItem(0)->Series[10] = "95.4";
  plain.SortByRanking();
  EXPECT_EQ(IDs(plain), (QList<int>{2, 1}));
}

// Rows that tie on everything the monitor compares (the same shots) follow
// the registration order, as the result lists, prints and files do, whatever
// order they arrived in.
TEST(MonitorResultList, FullTiesFollowTheRegistrationOrder)
{
  TMonitorResultList list;
  list.TieBreakingMethod = tbmInnerTensSeries;
  // The rows are added out of ID order and share every compared value: the same average, inner
  // tens and series 6. Only the participant ID can settle their order.
  for (const int id : {14, 12, 13, 11})
  {
    TMonitorResultItem *row = Row(list, id, 60, 9.97, true);
    row->InnerTens = "31";
    row->Series[6] = "99.7";
  }
  list.SortByRanking();
  EXPECT_EQ(IDs(list), (QList<int>{11, 12, 13, 14}));

  TMonitorResultTeamList teams;
  // The teams tie on planned shots and average, and the expected order is ascending TeamID
  // whatever the order they were added in.
  for (const int id : {7, 5, 6})
  {
    TMonitorResultTeamItem *team = teams.Add();
    team->TeamID = id;
    team->PlannedShots = 120;
    team->Average = 9.5;
  }
  teams.SortByRanking();
  QList<int> order;
  for (int i = 0; i < teams.GetCount(); ++i)
    order << teams.GetItem(i)->TeamID;
  EXPECT_EQ(order, (QList<int>{5, 6, 7}));
}

TEST(MonitorResultList, LaneOrderMergeAndColumns)
{
  TMonitorResultList list;
  Row(list, 4, 60, 9)->Lane = "";
  Row(list, 3, 60, 9)->Lane = "12";
  Row(list, 2, 60, 9)->Lane = "3";
  Row(list, 1, 40, 9)->Lane = "0";
  // Lanes compare as numbers, so "3" comes before "12". Lane "0" follows the numbered lanes, and
  // the empty lane comes last.
  list.SortByLane();
  EXPECT_EQ(IDs(list), (QList<int>{2, 3, 1, 4}));
  // 60 planned shots at 10 per column need 6 columns, and the 40-shot row needs only 4. The widest
  // row sets the count.
  EXPECT_EQ(list.GetSeriesColumnCount(), 6);
  EXPECT_FALSE(list.HasDecimal());
  // A row without a series size does not divide by 0.
  Row(list, 9, 60, 9)->ShotsPerColumn = 0;
  EXPECT_EQ(list.GetSeriesColumnCount(), 6);

  TMonitorResultList newer;
  newer.Title = "Senioren";
  TMonitorResultItem *changed = Row(newer, 3, 60, 9.9);
  changed->Stages.Add()->StageTotal = "300";
  changed->Decimal = true;
  Row(newer, 7, 60, 8.0);
  Row(newer, 0, 60, 10.0); // no ID: not merged
  // Merge replaces row 3 in place with the newer values and moves it to this list's Owner. It
  // appends row 7 at the end and leaves rows missing from newer untouched. The row with ID 0 is
  // not added.
  list.Merge(newer);
  EXPECT_EQ(IDs(list), (QList<int>{2, 3, 1, 4, 9, 7}));
  EXPECT_EQ(list.Find(3)->Average, 9.9);
  EXPECT_EQ(list.Find(3)->Owner, &list);
  EXPECT_EQ(list.Find(3)->Stages.GetItem(0)->StageTotal, "300");
  // This becomes true only because merged row 3 carries Decimal = true.
  EXPECT_TRUE(list.HasDecimal());
  EXPECT_EQ(list.Find(8), nullptr);

  TMonitorResultList copy;
  // Unlike Merge, Assign copies the title and every row, including the one with ID 0, in source
  // order. Each copied row gets the copy as its Owner.
  copy.Assign(newer);
  EXPECT_EQ(copy.Title, "Senioren");
  EXPECT_EQ(IDs(copy), (QList<int>{3, 7, 0}));
  EXPECT_EQ(copy.GetItem(0)->Owner, &copy);

  TPositionList positions;
  positions.Add(12, 3);
  EXPECT_EQ(positions.Find(12), 3);
  // An ID that was never added gives 0.
  EXPECT_EQ(positions.Find(1), 0);
}

TEST(MonitorResultTeamList, ColumnsMembersAndCopies)
{
  TMonitorResultTeamList list;
  TMonitorResultTeamItem *team = list.Add();
  team->TeamID = 5;
  team->PlannedShots = 120;
  team->SerieSize = 10;
  team->MemberCount = 3;
  team->GetMembers().Add()->Name = "Smit, Anna";
  // The member's Owner is the team list, not the team item.
  EXPECT_EQ(team->GetMembers().GetItem(0)->Owner, &list);
  // The expected 4 matches 120 planned shots split over 3 members (40 each) in series of 10. The
  // later team test gets 2 the same way, from 60 / 3 / 10.
  EXPECT_EQ(list.GetSeriesColumnCount(), 4);
  EXPECT_EQ(list.GetMaxMemberCount(), 3);

  TMonitorResultTeamList copy;
  // The copy carries the members as well, and Find(5) returns the copy's own item, not the
  // source's.
  copy.Assign(list);
  ASSERT_EQ(copy.GetItem(0)->GetMembers().GetCount(), 1);
  EXPECT_EQ(copy.GetItem(0)->GetMembers().GetItem(0)->Name, "Smit, Anna");
  EXPECT_EQ(copy.Find(5), copy.GetItem(0));
}

// Builds one open-match competition with one discipline, one category and one class. The category
// has 60 personal shots in series of 10 with whole points, and 20 team shots in tenths with 3
// shooters per team. Tests then add participants, shots, lanes, teams and finals with plain SQL
// before building monitor lists.
class MonitorLists : public CompetitionTestDatabase
{
protected:
  void SetUp() override
  {
    CompetitionTestDatabase::SetUp();
    FCompetition.SetTitle(QStringLiteral("Open"));
    FCompetition.SetCompetitionType(ctOpenMatch);
    ASSERT_TRUE(Store(FCompetition));
    TCompetitionDiscipline *discipline = FTree.AddDiscipline();
    discipline->SetCompetitionID(FCompetition.GetCompetitionID());
    discipline->SetDescription(QStringLiteral("Luchtgeweer"));
    discipline->SetDisciplineCode(QStringLiteral("LG"));
    discipline->SetDescriptionDiscipline1(QString());
    discipline->SetDescriptionDiscipline2(QString());
    discipline->SetDescriptionDiscipline3(QString());
    discipline->SetForceTenth(false);
    discipline->SetTieBreakingMethod(tbmInnerTensSeries);
    TCompetitionCategory *category = discipline->AddCategory();
    category->SetCategoryCode(QStringLiteral("SEN"));
    category->SetDescription(QStringLiteral("Senioren"));
    category->SetPersonalShots(60);
    category->SetSerieSize(10);
    category->SetPersonalTenth(false);
    category->SetTeamShots(20);
    category->SetTeamTenth(true);
    category->SetShootersInTeam(3);
    TCompetitionClass *cls = category->AddClass();
    cls->SetClassCode(QStringLiteral("A"));
    cls->SetDescription(QStringLiteral("Klasse A"));
    FTree.SetCompetitionID(FCompetition.GetCompetitionID());
    ASSERT_TRUE(Store(FTree));
    // The class ID is read only after the tree is stored; participants, teams and finals refer to
    // it.
    FClass = category->GetClass(0)->GetClassID();
    // Every shooter gets club 1, which the builder shows as name and city joined by " - ".
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (1, 'SV Vinter', 'Stad')"));
  }

  // Creates a participant in FClass and club 1, with a team or NULL when team is 0. It adds a
  // totals row number 0 carrying the Completed flag, stores the shots, and returns the new ID.
  int Shooter(const std::vector<double> &shots, bool completed = false, int team = 0)
  {
    const int id =
        NewParticipant(FCompetition.GetCompetitionID(), FTree.GetDiscipline(0)->GetCompetitionDisciplineID());
    // QString::arg fills the lowest-numbered placeholder first, so FClass goes to %1, id to %2 and
    // the team to %3, whatever order they appear in the text.
    Exec(QStringLiteral(
             "UPDATE Participants SET ClassID = %1, ClubID = 1, TeamID = %3 WHERE ParticipantID = %2")
             .arg(FClass)
             .arg(id)
             .arg(team > 0 ? QString::number(team) : QStringLiteral("NULL")));
    Exec(QStringLiteral(
             "INSERT INTO Totals (ParticipantID, TotalNumber, Completed, Remarks) VALUES (%1, 0, %2, "
             "'')")
             .arg(id)
             .arg(completed ? 1 : 0));
    SetShots(id, shots);
    return id;
  }

  // Deletes the old shots first so a test can replace a shooter's series. Shots are numbered from
  // 1 and written with one decimal. Any shot of 10.0 or more is flagged as an inner ten, so a 10.4
  // counts as one.
  void SetShots(int id, const std::vector<double> &shots)
  {
    Exec(QStringLiteral("DELETE FROM Shots WHERE ParticipantID = %1").arg(id));
    int n = 0;
    for (double shot : shots)
      Exec(QStringLiteral("INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot, InnerTen) VALUES "
                          "(%1, 0, %2, %3, %4)")
               .arg(id)
               .arg(++n)
               .arg(shot, 0, 'f', 1)
               .arg(shot >= 10.0 ? 1 : 0));
  }

  // UPDATE OR INSERT ... MATCHING (ProgramID) keeps a single program row however often the same
  // program is used. Its ProgramNumber equals its ID.
  void Lane(int participant, int program, int lane)
  {
    Exec(QStringLiteral(
             "UPDATE OR INSERT INTO Programs (ProgramID, CompetitionID, ProgramNumber) VALUES (%1, %2, "
             "%1) MATCHING (ProgramID)")
             .arg(program)
             .arg(FCompetition.GetCompetitionID()));
    Exec(QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber, ParticipantID) VALUES (%1, %2, %3)")
             .arg(program)
             .arg(lane)
             .arg(participant));
  }

  // `count` shots of which the first `tens` are 10 and the rest `value`.
  static std::vector<double> Shots(int count, double value, int tens = 0)
  {
    std::vector<double> shots(count, value);
    // Example: Shots(30, 9.0, 15) gives 15 tens and then 15 nines, 285 in all. The i < count test
    // keeps a large tens value from writing past the end.
    for (int i = 0; i < tens && i < count; ++i)
      shots[i] = 10.0;
    return shots;
  }

  // Each call loads the settings from FTree as it is at that moment. Tests that change the tree,
  // such as the personal-tenth flag or the stage count, then take a new builder.
  std::unique_ptr<TCompetitionResultList> Builder()
  {
    auto builder = std::make_unique<TCompetitionResultList>(*FConnection, FCompetition);
    const TLongCompetitionSettings longSettings;
    builder->LoadCompetitionSettings(FTree, FSettings, longSettings);
    return builder;
  }

  TCompetitionBO FCompetition;
  TCompetitionDisciplinesBO FTree;
  TOpenMatchCompetitionSettings FSettings;
  int FClass = 0;
};

TEST_F(MonitorLists, ProjectionFromTheShotsSoFar)
{
  // 285 after 30 of 60 shots: 15 tens and 15 nines.
  const int open = Shooter(Shots(30, 9.0, 15));
  const int done = Shooter(Shots(30, 9.0, 15), true);
  Lane(open, 1, 4);
  TMonitorResultList list;
  // FClass with program -1 lists the whole class.
  Builder()->BuildMonitorPersonalList(list, FClass, -1);
  EXPECT_EQ(list.Title, "Senioren Klasse A");
  EXPECT_EQ(list.DisciplineDescription, "Luchtgeweer");
  EXPECT_EQ(list.TieBreakingMethod, tbmInnerTensSeries);
  ASSERT_EQ(list.GetCount(), 2);

  const TMonitorResultItem &a = *list.Find(open);
  // The open row has an average of 285 / 30 fired = 9.5, and its projection is 9.5 × 60 planned =
  // 570. Its series are 10 tens = 100, then 5 tens and 5 nines = 95, then 10 nines = 90, and
  // series 4 has no shots yet.
  EXPECT_DOUBLE_EQ(a.Average, 9.5);
  EXPECT_EQ(a.SumText, "285");
  EXPECT_EQ(a.ProjectedTotal, "570");
  EXPECT_EQ(a.FiredShots, 30);
  EXPECT_EQ(a.PlannedShots, 60);
  EXPECT_EQ(a.ShotsPerColumn, 10);
  EXPECT_EQ(a.InnerTens, "15");
  EXPECT_EQ(a.Series[1], "100");
  EXPECT_EQ(a.Series[2], "95");
  EXPECT_EQ(a.Series[3], "90");
  EXPECT_EQ(a.Series[4], "");
  // The lane comes from the program's Lanes row.
  EXPECT_EQ(a.Lane, "4");
  EXPECT_EQ(a.ClubName, "SV Vinter - Stad");
  EXPECT_FALSE(a.Decimal);

  const TMonitorResultItem &b = *list.Find(done);
  // A completed row averages over its planned shots: 285 / 60 = 4.75. Its projection stays at the
  // 285 it actually scored.
  EXPECT_DOUBLE_EQ(b.Average, 4.75);
  EXPECT_EQ(b.ProjectedTotal, "285");
  EXPECT_EQ(b.Lane, "");
  // The open row ranks first with its higher average.
  EXPECT_EQ(list.GetItem(0)->ParticipantID, open);

  // Only the program's lanes.
  TMonitorResultList program;
  // Class -1 with program 1 lists only participants on that program's lanes. Such a list gets no
  // class title.
  Builder()->BuildMonitorPersonalList(program, -1, 1);
  EXPECT_EQ(IDs(program), (QList<int>{open}));
  EXPECT_EQ(program.Title, "");
}

TEST_F(MonitorLists, RowsTiedOnThePlacesOfTheFinalShootOff)
{
  // Twelve rows; rows 8 to 10 project 580, complete after 60 shots.
  std::vector<int> ids;
  for (int i = 0; i < 12; ++i)
  {
    // Totals are 590 down to 584 for i < 7, 580 for i 7 to 9, then 560 and 559. For example 580 is
    // 40 tens and 20 nines, 400 + 180.
    const int total = i < 7 ? 590 - i : (i < 10 ? 580 : 570 - i);
    // Whole points: `total - 540` tens, the rest nines.
    ids.push_back(Shooter(Shots(60, 9.0, total - 540), true));
  }
  TMonitorResultList list;
  Builder()->BuildMonitorPersonalList(list, FClass, -1);
  ASSERT_EQ(list.GetCount(), 12);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(list.GetItem(i)->ShootOffMark, list.GetItem(i)->ProjectedTotal == "580") << i;
  EXPECT_EQ(list.GetItem(7)->ProjectedTotal, "580");
  EXPECT_TRUE(list.GetItem(9)->ShootOffMark);
  EXPECT_FALSE(list.GetItem(10)->ShootOffMark);

  // Without a class no row is marked.
  TMonitorResultList all;
  Builder()->BuildMonitorPersonalList(all, -1, -1);
  for (int i = 0; i < all.GetCount(); ++i)
    EXPECT_FALSE(all.GetItem(i)->ShootOffMark);
}

TEST_F(MonitorLists, PositionsOfThePreviousRefresh)
{
  std::vector<int> ids;
  for (int i = 0; i < 5; ++i)
    ids.push_back(Shooter(Shots(10, 9.0, 5 - i)));
  TMonitorResultList list;
  const auto builder = Builder();
  builder->BuildMonitorPersonalList(list, FClass, -1);
  EXPECT_EQ(list.Find(ids[4])->Position, 5);
  // ids[4] now ties fully with ids[1] at 94 and follows it in registration order, which makes it
  // third.
  SetShots(ids[4], Shots(10, 9.0, 4)); // 94: third
  const int late = Shooter(Shots(10, 8.0));
  // The same builder and list are reused, so the second build can report each row's position from
  // the first.
  builder->BuildMonitorPersonalList(list, FClass, -1);
  EXPECT_EQ(list.Find(ids[4])->Position, 3);
  EXPECT_EQ(list.Find(ids[4])->PreviousPosition, 5);
  EXPECT_EQ(list.Find(late)->Position, 6);
  // A row absent from the earlier build reports its current position as the previous one.
  EXPECT_EQ(list.Find(late)->PreviousPosition, 6);
}

TEST_F(MonitorLists, TeamsCountTheirBestMembers)
{
  Exec(QStringLiteral(
           "INSERT INTO Teams (TeamID, CompetitionID, ClassID, TeamNumber, TeamName) VALUES (1, %1, %2, "
           "1, 'SV Vinter 1')")
           .arg(FCompetition.GetCompetitionID())
           .arg(FClass));
  // Team shots 20, decimal: 20 x 10.5 = 210.0, 20 x 10.0, 10 x 9.9 (half
  // way) and 20 x 9.0 for the worst member, who does not count.
  Shooter(Shots(20, 10.5), false, 1);
  Shooter(Shots(20, 9.0), false, 1);
  // This member has fired 10 of 20 shots. Its average is taken over the fired shots, 99 / 10 =
  // 9.9, which keeps it among the best three.
  Shooter(Shots(10, 9.9), false, 1);
  Shooter(Shots(20, 10.0), false, 1);
  TMonitorResultTeamList list;
  Builder()->BuildMonitorTeamList(list, FClass);
  ASSERT_EQ(list.GetCount(), 1);
  TMonitorResultTeamItem &team = *list.GetItem(0);
  EXPECT_EQ(team.TeamName, "SV Vinter 1");
  EXPECT_EQ(team.MemberCount, 3);
  // 20 team shots × 3 counted shooters = 60.
  EXPECT_EQ(team.PlannedShots, 60);
  ASSERT_EQ(team.GetMembers().GetCount(), 4);
  EXPECT_DOUBLE_EQ(team.GetMembers().GetItem(3)->Average, 9.0);
  // 20 + 10 + 20 shots from the three counted members; the 9.0 member's 20 shots are left out.
  EXPECT_EQ(team.FiredShots, 50);
  EXPECT_EQ(team.SumText, Shown("#0.0", 210 + 200 + 99));
  // The team average is the mean of the three counted averages, about 10.133. The projection is 60
  // times that, about 608.0.
  EXPECT_NEAR(team.Average, (10.5 + 10.0 + 9.9) / 3, 1e-9);
  EXPECT_EQ(team.ProjectedTotal, Shown("#0.0", 60 * team.Average));
  EXPECT_FALSE(team.Completed);
  // Every member's series add up, counted or not.
  EXPECT_EQ(team.Series[1], Shown("#0.0", 105 + 90 + 99 + 100));
  // 20 from the 10.5 shooter plus 20 from the 10.0 shooter; the 9.9 and 9.0 shots are below 10.
  EXPECT_EQ(team.InnerTens, "40");
  // 60 shots over 3 members in series of 10 gives 2 columns.
  EXPECT_EQ(list.GetSeriesColumnCount(), 2);
  EXPECT_EQ(team.Position, 1);
  EXPECT_EQ(team.PreviousPosition, 1);
}

TEST_F(MonitorLists, OccupiedLanesFinalistsAndStages)
{
  const int occupied = Shooter(Shots(10, 9.0));
  const int finalist = Shooter(Shots(10, 9.0, 1));
  // No program lane exists for this shooter, so lane 7 can only come from this occupation row.
  Exec(QStringLiteral("INSERT INTO LaneOccupation (DepartmentNumber, LaneNumber, ParticipantID, TotalNumber) "
                      "VALUES (1, 7, %1, 0)")
           .arg(occupied));
  Exec(QStringLiteral("UPDATE Totals SET Remarks = 'DNF' WHERE ParticipantID = %1").arg(finalist));
  Exec(QStringLiteral(
           "INSERT INTO Finals (FinalID, FinalType, CompetitionID, ClassID, Shots) VALUES (1, 0, %1, "
           "%2, 10)")
           .arg(FCompetition.GetCompetitionID())
           .arg(FClass));
  Exec(QStringLiteral(
           "INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber) VALUES (1, 1, "
           "%1, 0)")
           .arg(finalist));
  TMonitorResultList list;
  Builder()->BuildMonitorPersonalList(list, FClass, -1);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.Find(occupied)->Lane, "7");
  EXPECT_FALSE(list.Find(occupied)->InFinal);
  EXPECT_EQ(list.Find(occupied)->Remarks, "");
  EXPECT_TRUE(list.Find(finalist)->InFinal);
  // The final adds "QF " in front of the 'DNF' remark from the totals row. The non-finalist's
  // empty remark stays empty.
  EXPECT_EQ(list.Find(finalist)->Remarks, "QF DNF");

  // Three stages of 60 shots: one total per stage, the series counted on.
  Exec(QStringLiteral("UPDATE CompetitionDisciplines SET MultiDiscipline = 2"));
  // The change is made both in the table and in FTree, from which Builder() loads its settings.
  FTree.GetDiscipline(0)->SetMultiDiscipline(2);
  // Shots 1–60 are nines (540), shots 61–120 are tens (600), and shots 121–130 are nines (90).
  std::vector<double> shots = Shots(130, 9.0);
  for (int i = 60; i < 120; ++i)
    shots[i] = 10.0;
  SetShots(occupied, shots);
  Builder()->BuildMonitorPersonalList(list, FClass, -1);
  const TMonitorResultItem &staged = *list.Find(occupied);
  ASSERT_EQ(staged.Stages.GetCount(), 3);
  EXPECT_EQ(staged.Stages.GetItem(0)->StageTotal, "540");
  EXPECT_EQ(staged.Stages.GetItem(1)->StageTotal, "600");
  EXPECT_EQ(staged.Stages.GetItem(2)->StageTotal, "90");
  // Three stages of 60 shots each give 180 planned shots and one 60-shot column per stage. The
  // stage totals take the place of the 10-shot series, which stay empty.
  EXPECT_EQ(staged.PlannedShots, 180);
  EXPECT_EQ(staged.ShotsPerColumn, 60);
  EXPECT_EQ(staged.FiredShots, 130);
  EXPECT_EQ(staged.InnerTens, "60");
  EXPECT_EQ(staged.Series[1], "");
  EXPECT_EQ(list.GetSeriesColumnCount(), 3);
}

// A decimal class sums, averages and projects in tenths; the same shots in
// a whole-point class count whole points.
TEST_F(MonitorLists, DecimalRowsProjectInTenths)
{
  const int open = Shooter(Shots(25, 10.4));
  const int done = Shooter(Shots(30, 10.5), true);
  // The flag is set in FTree after the shots are stored; the new builder picks it up.
  FTree.GetDiscipline(0)->GetCategory(0)->SetPersonalTenth(true);
  TMonitorResultList list;
  Builder()->BuildMonitorPersonalList(list, FClass, -1);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_TRUE(list.HasDecimal());
  // The open row (10.4 average) ranks above the completed one (315 / 60 = 5.25).
  EXPECT_EQ(IDs(list), (QList<int>{open, done}));
  const TMonitorResultItem &a = *list.Find(open);
  EXPECT_TRUE(a.Decimal);
  EXPECT_NEAR(a.Average, 10.4, 1e-9);
  EXPECT_EQ(a.FiredShots, 25);
  // 25 × 10.4 gives a 260.0 sum and a projection of 10.4 × 60 = 624.0. Series 1 holds 10 × 10.4 =
  // 104.0, and series 3 holds the 5 shots fired so far, 52.0.
  EXPECT_EQ(a.SumText, Shown("#0.0", 260.0));
  EXPECT_EQ(a.ProjectedTotal, Shown("#0.0", 624.0));
  EXPECT_EQ(a.Series[1], Shown("#0.0", 104.0));
  EXPECT_EQ(a.Series[3], Shown("#0.0", 52.0));
  EXPECT_EQ(a.Series[4], "");
  EXPECT_EQ(a.InnerTens, "25");
  const TMonitorResultItem &b = *list.Find(done);
  EXPECT_DOUBLE_EQ(b.Average, 315.0 / 60);
  EXPECT_EQ(b.SumText, Shown("#0.0", 315.0));
  EXPECT_EQ(b.ProjectedTotal, Shown("#0.0", 315.0));

  FTree.GetDiscipline(0)->GetCategory(0)->SetPersonalTenth(false);
  Builder()->BuildMonitorPersonalList(list, FClass, -1);
  EXPECT_FALSE(list.HasDecimal());
  const TMonitorResultItem &whole = *list.Find(open);
  // In whole points each 10.4 counts as 10, so the sum is 250, the average 10.0 and the projection
  // 600.
  EXPECT_DOUBLE_EQ(whole.Average, 10.0);
  EXPECT_EQ(whole.SumText, "250");
  EXPECT_EQ(whole.ProjectedTotal, "600");
  EXPECT_EQ(whole.Series[1], "100");
}

// A team with members in the class's team final is marked; the other team
// is not.
TEST_F(MonitorLists, TeamsInTheTeamFinalAreMarked)
{
  for (int team : {1, 2})
    Exec(
        QStringLiteral("INSERT INTO Teams (TeamID, CompetitionID, ClassID, TeamNumber, TeamName) VALUES (%1, "
                       "%2, %3, %1, 'SV Vinter %1')")
            .arg(team)
            .arg(FCompetition.GetCompetitionID())
            .arg(FClass));
  // Team 1 scores 200 + 180 = 380 and team 2 scores 200 + 200 = 400. Both have 2 members while the
  // category plans 3 per team.
  const int a1 = Shooter(Shots(20, 10.0), false, 1);
  const int a2 = Shooter(Shots(20, 9.0), false, 1);
  Shooter(Shots(20, 10.0), false, 2);
  Shooter(Shots(20, 10.0), false, 2);
  Exec(
      QStringLiteral(
          "INSERT INTO Finals (FinalID, FinalType, CompetitionID, ClassID, Shots) VALUES (1, %1, %2, %3, 10)")
          .arg(int(ftEliminationMixedTeam))
          .arg(FCompetition.GetCompetitionID())
          .arg(FClass));
  int number = 0;
  for (int member : {a1, a2})
    Exec(QStringLiteral("INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber) VALUES "
                        "(1, %1, %2, 0)")
             .arg(++number)
             .arg(member));
  TMonitorResultTeamList list;
  Builder()->BuildMonitorTeamList(list, FClass);
  ASSERT_EQ(list.GetCount(), 2);
  const TMonitorResultTeamItem &finalist = *list.Find(1);
  EXPECT_TRUE(finalist.InFinal);
  // An empty remark still gets the "QF " prefix, trailing space included.
  EXPECT_EQ(finalist.Remarks, "QF ");
  ASSERT_NE(finalist.FindMembers(), nullptr);
  EXPECT_EQ(finalist.FindMembers()->GetCount(), 2);
  EXPECT_EQ(finalist.SumText, Shown("#0.0", 380.0));
  const TMonitorResultTeamItem &other = *list.Find(2);
  EXPECT_FALSE(other.InFinal);
  EXPECT_EQ(other.Remarks, "");
  // Being in the final does not change the ranking.
  EXPECT_EQ(list.GetItem(0)->TeamID, 2);
  EXPECT_EQ(list.GetItem(1)->TeamID, 1);
}

// Only finals of the list's own kind mark a row: an individual final does
// not mark a team (nor list its member twice), a team final does not mark
// the personal row.
TEST_F(MonitorLists, FinalsOfAnotherKindDoNotMarkTheRow)
{
  Exec(QStringLiteral("INSERT INTO Teams (TeamID, CompetitionID, ClassID, TeamNumber, TeamName) VALUES (1, "
                      "%1, %2, 1, 'SV Vinter 1')")
           .arg(FCompetition.GetCompetitionID())
           .arg(FClass));
  // This shooter is in team 1 and in an individual final.
  const int individual = Shooter(Shots(20, 10.0), false, 1);
  // This shooter is in no team but is in a team final.
  const int teamFinalist = Shooter(Shots(20, 9.0));
  const auto final = [&](int id, int type, int participant)
  {
    Exec(QStringLiteral(
             "INSERT INTO Finals (FinalID, FinalType, CompetitionID, ClassID, Shots) VALUES (%1, %2, "
             "%3, %4, 10)")
             .arg(id)
             .arg(type)
             .arg(FCompetition.GetCompetitionID())
             .arg(FClass));
    Exec(QStringLiteral("INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber) VALUES "
                        "(%1, 1, %2, 0)")
             .arg(id)
             .arg(participant));
  };
  final(1, int(ftNormal), individual);
  final(2, int(ftEliminationMixedTeam), teamFinalist);

  TMonitorResultTeamList teams;
  Builder()->BuildMonitorTeamList(teams, FClass);
  ASSERT_EQ(teams.GetCount(), 1);
  EXPECT_FALSE(teams.GetItem(0)->InFinal);
  EXPECT_EQ(teams.GetItem(0)->Remarks, "");
  ASSERT_NE(teams.GetItem(0)->FindMembers(), nullptr);
  // The team's one member is listed once, although that member is in a final.
  EXPECT_EQ(teams.GetItem(0)->FindMembers()->GetCount(), 1);

  TMonitorResultList list;
  Builder()->BuildMonitorPersonalList(list, FClass, -1);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_TRUE(list.Find(individual)->InFinal);
  EXPECT_EQ(list.Find(individual)->Remarks, "QF ");
  EXPECT_FALSE(list.Find(teamFinalist)->InFinal);
  EXPECT_EQ(list.Find(teamFinalist)->Remarks, "");
}

// A team is marked as soon as any of its members is in a team final, also
// when a member outside the final made the team row; a member in two team
// finals is listed and counted once.
TEST_F(MonitorLists, AnyMemberInATeamFinalMarksTheTeamOnce)
{
  for (int team : {1, 2})
    Exec(
        QStringLiteral("INSERT INTO Teams (TeamID, CompetitionID, ClassID, TeamNumber, TeamName) VALUES (%1, "
                       "%2, %3, %1, 'SV Vinter %1')")
            .arg(team)
            .arg(FCompetition.GetCompetitionID())
            .arg(FClass));
  Shooter(Shots(20, 9.0), false, 1);
  Shooter(Shots(20, 9.0), false, 1);
  // This shooter is the only team member with tens and is entered in both team finals.
  const int finalist = Shooter(Shots(20, 10.0), false, 1);
  Shooter(Shots(20, 9.0), false, 2);
  for (int final : {1, 2})
  {
    Exec(QStringLiteral(
             "INSERT INTO Finals (FinalID, FinalType, CompetitionID, ClassID, Shots) VALUES (%1, %2, %3, "
             "%4, 10)")
             .arg(final)
             .arg(int(ftEliminationMixedTeam))
             .arg(FCompetition.GetCompetitionID())
             .arg(FClass));
    Exec(QStringLiteral("INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber) VALUES "
                        "(%1, 1, %2, 0)")
             .arg(final)
             .arg(finalist));
  }
  TMonitorResultTeamList list;
  Builder()->BuildMonitorTeamList(list, FClass);
  ASSERT_EQ(list.GetCount(), 2);
  const TMonitorResultTeamItem &team = *list.Find(1);
  EXPECT_TRUE(team.InFinal);
  EXPECT_EQ(team.Remarks, "QF ");
  ASSERT_NE(team.FindMembers(), nullptr);
  ASSERT_EQ(team.FindMembers()->GetCount(), 3);
  QList<int> members;
  for (int i = 0; i < 3; ++i)
    members << team.FindMembers()->GetItem(i)->ParticipantID;
  EXPECT_EQ(members.count(finalist), 1);
  // 20 inner tens, all from the finalist, counted once despite the two finals.
  EXPECT_EQ(team.InnerTens, "20");
  EXPECT_EQ(team.Series[1], Shown("#0.0", 90 + 90 + 100));
  // 180 + 180 + 200 from the three members, with no second copy of the finalist's 200.
  EXPECT_EQ(team.SumText, Shown("#0.0", 180 + 180 + 200));
  EXPECT_FALSE(list.Find(2)->InFinal);
  EXPECT_EQ(list.Find(2)->Remarks, "");
}

} // namespace

} // namespace monitor_result_list_test
