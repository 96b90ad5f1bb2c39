// The result-list builder against a real database: rankings by sort key,
// prizes, finalists, the restart after an elimination final, pruned result
// views, the extra lists, the period list and the device ranking of a final.

#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/final_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_total.h"
#include "model/interval_settings.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/output_settings.h"
#include "model/result_view.h"
#include "model/unlimited_series_settings.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "scoring/competition_result_list.h"
#include "scoring/sortkey_manager.h"
#include "support/competition_test_database.h"

#include <functional>

namespace competition_result_list_test
{

namespace
{

// Keeps only as many divisor scores per row as are needed to tell the row from its neighbours.
// Rows 1 and 2 agree on 50.0 and 48.0 and differ only at the third score, so both keep it. Row 3
// already differs from row 2 at the second score (45.0 against 48.0), so it needs nothing after
// that.
TEST(ResultListModel, DivisorScoresShowOnlyWhatSeparatesNeighbours)
{
  TDivisorList list;
  const auto add = [&](QStringList scores)
  {
    TDivisorItem *row = list.Add();
    // Pads to five entries so that rows given fewer scores get empty strings for the rest.
    scores.resize(5);
    row->DivisorScore = scores[0];
    row->DivisorScore2 = scores[1];
    row->DivisorScore3 = scores[2];
    row->DivisorScore4 = scores[3];
    row->DivisorScore5 = scores[4];
  };
  add({"50.0", "48.0", "47.0"});
  add({"50.0", "48.0", "46.0"});
  add({"50.0", "45.0"});
  list.ClearNeedlessDivisorScores();
  EXPECT_EQ(list.GetItem(0)->DivisorScore3, "47.0");
  EXPECT_EQ(list.GetItem(1)->DivisorScore3, "46.0");
  EXPECT_EQ(list.GetItem(2)->DivisorScore2, "45.0");
  EXPECT_EQ(list.GetItem(2)->DivisorScore3, "");

  // A row with no neighbour needs only its first score, so the second one is cleared.
  TDivisorList single;
  TDivisorItem *row = single.Add();
  row->DivisorScore = "50.0";
  row->DivisorScore2 = "40.0";
  single.ClearNeedlessDivisorScores();
  EXPECT_EQ(row->DivisorScore2, "");
}

TEST(ResultListModel, TreeHelpers)
{
  TDisciplineList disciplines;
  // FindOrAdd matches on description and code; the two numbers are not part of the match.
  TDisciplineItem *a = disciplines.FindOrAdd("Luchtgeweer", "LG", 1, 1, false);
  // Different numbers with the same description and code return the existing item, so no row is
  // added.
  EXPECT_EQ(disciplines.FindOrAdd("Luchtgeweer", "LG", 9, 9, false), a);
  // A different code with the same description adds a second item, which brings the count to two.
  EXPECT_NE(disciplines.FindOrAdd("Luchtgeweer", "LP", 2, 2, false), a);
  EXPECT_EQ(disciplines.GetCount(), 2);

  TTeamItem team;
  // No members give an empty string. Two members are joined with " / " in the order they were
  // added.
  EXPECT_EQ(team.GetParticipantNames(), "");
  team.Members.Add()->Name = "Jansen, Piet";
  team.Members.Add()->Name = "Smit, Anna";
  EXPECT_EQ(team.GetParticipantNames(), "Jansen, Piet / Smit, Anna");

  TPersonalList list;
  // An empty list and a list whose rows all share one ClubID both count as a single club.
  EXPECT_TRUE(list.IsSingleClub());
  list.Add()->ClubID = 1;
  EXPECT_TRUE(list.IsSingleClub());
  list.Add()->ClubID = 2;
  EXPECT_FALSE(list.IsSingleClub());

  TMonitorFinalList monitor;
  TMonitorFinalItem *item = monitor.Add();
  item->ParticipantID = 7;
  item->Rank = "2";
  // GetRank reads the rank text as a number and returns -1 for a participant that is not in the
  // list.
  EXPECT_EQ(monitor.GetRank(7), 2);
  EXPECT_EQ(monitor.GetRank(8), -1);
}

// Fixture with one open-match competition. It has one discipline (LG, ties broken on series
// counts), one category (20 shots in series of 10) and two classes, A and B, each with three
// personal winners. Helpers add ranked participants, finals and finalists straight into the test
// database.
class ResultListDatabase : public CompetitionTestDatabase
{
protected:
  void SetUp() override
  {
    CompetitionTestDatabase::SetUp();
    FCompetition.SetTitle(QStringLiteral("Open"));
    FCompetition.SetCompetitionType(ctOpenMatch);
    // An ASSERT inside SetUp returns from it early, and the test body is then skipped.
    ASSERT_TRUE(Store(FCompetition));
    TCompetitionDiscipline *discipline = FTree.AddDiscipline();
    discipline->SetCompetitionID(FCompetition.GetCompetitionID());
    discipline->SetDescription(QStringLiteral("Luchtgeweer"));
    discipline->SetDisciplineCode(QStringLiteral("LG"));
    discipline->SetDescriptionDiscipline1(QString());
    discipline->SetDescriptionDiscipline2(QString());
    discipline->SetDescriptionDiscipline3(QString());
    discipline->SetForceTenth(false);
    discipline->SetTieBreakingMethod(tbmSeriesCounts);
    TCompetitionCategory *category = discipline->AddCategory();
    category->SetCategoryCode(QStringLiteral("SEN"));
    category->SetDescription(QStringLiteral("Senioren"));
    category->SetPersonalShots(20);
    category->SetSerieSize(10);
    category->SetPersonalTenth(false);
    for (const char *code : {"A", "B"})
    {
      TCompetitionClass *cls = category->AddClass();
      cls->SetClassCode(QString::fromLatin1(code));
      cls->SetDescription(QStringLiteral("Klasse ") + QString::fromLatin1(code));
      cls->SetPersonalWinners(3);
    }
    FTree.SetCompetitionID(FCompetition.GetCompetitionID());
    ASSERT_TRUE(Store(FTree));
    // The class IDs only exist after the tree has been stored, which is why they are read here and
    // not before.
    FClassA = category->GetClass(0)->GetClassID();
    FClassB = category->GetClass(1)->GetClassID();
    // The settings are not stored. Tests change them in memory, and each Builder() call hands
    // their current state to the builder.
    FSettings.SetCompetitionID(FCompetition.GetCompetitionID());
  }

  // A builder with the competition's current tree and settings.
  std::unique_ptr<TCompetitionResultList> Builder()
  {
    auto builder = std::make_unique<TCompetitionResultList>(*FConnection, FCompetition);
    // Collects the text of every SQL statement the builder runs into FSQL.
    builder->SetSQLObserver([this](const QString &sql) { FSQL << sql; });
    // Passes the fixture's in-memory tree and settings by argument instead of reading the caches.
    // So a change to FTree, FSettings or FLongSettings made before Builder() shows up in the next
    // build.
    builder->LoadCompetitionSettings(FTree, FSettings, FLongSettings);
    return builder;
  }

  // Builds the sort key of two ten-shot series with the given totals. Each total is split evenly,
  // and the first total % 10 shots get one point more. Example: 95 gives 95 / 10 = 9 with
  // remainder 5, so five shots of 10 and five of 9.
  static QString Key(int seriesTotal1, int seriesTotal2, bool disqualified = false)
  {
    TSortkeyManager manager;
    manager.TieBreakingMethod = 0;
    manager.SerieSize = 10;
    manager.Disqualified = disqualified;
    for (int total : {seriesTotal1, seriesTotal2})
      for (int i = 0; i < 10; ++i)
        manager.AddShot(false, total / 10 + (i < total % 10 ? 1 : 0));
    return manager.BuildSortkey();
  }

  // Registers a participant in the given class with two series totals and returns its ID. The
  // shooter gets first name Jan, so list names read "LastName, Jan". The personal total is s1 +
  // s2, stored with the matching sort key.
  int Ranked(int classID, const QString &lastName, int s1, int s2, bool disqualified = false)
  {
    const int id =
        NewParticipant(FCompetition.GetCompetitionID(), FTree.GetDiscipline(0)->GetCompetitionDisciplineID());
    // Names the shooter that FShooters refers to. The last name is pasted into the SQL text as
    // given.
    Exec(QStringLiteral("UPDATE Shooters SET LastName = '%1', FirstName = 'Jan' WHERE ShooterID = %2")
             .arg(lastName)
             .arg(FShooters));
    // Turns on personal and interval scoring so that the personal and interval lists include this
    // participant.
    Exec(QStringLiteral("UPDATE Participants SET ClassID = %1, UsePersonal = 1, UseInterval = 1 WHERE "
                        "ParticipantID = %2")
             .arg(classID)
             .arg(id));
    // The Totals row with TotalNumber 0 sits next to the PersonalTotals row for the same number.
    Exec(QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks) VALUES (%1, 0, '')")
             .arg(id));
    Exec(QStringLiteral(
             "INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (%1, 0, %2, "
             "'%3')")
             .arg(id)
             .arg(s1 + s2)
             .arg(Key(s1, s2, disqualified)));
    return id;
  }

  // Stores a final of the given type for one class, with eight places and the given shot count.
  // Its description, "Finale", is the title the final result list shows.
  int NewFinal(int classID, int type, int shots = 10)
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

  // Stores a finalist's place number and shots in the final. Shot numbers start at 1, and the
  // total is the plain sum. Example: {10.5, 10.1, 9.9} stores 30.5. An empty list stores a
  // finalist who has not fired yet, with total 0.
  void Finalist(int finalID, int number, int participant, const std::vector<double> &shots)
  {
    TFinalTotal total;
    total.SetFinalID(finalID);
    total.SetFinalNumber(number);
    total.SetParticipantID(participant);
    total.SetTotalNumber(0);
    double sum = 0;
    int n = 0;
    for (double shot : shots)
    {
      TFinalShotBO *row = total.AddShot();
      row->SetShotNumber(++n);
      row->SetShot(shot);
      sum += shot;
    }
    total.SetTotal(sum);
    EXPECT_TRUE(Store(total));
  }

  // A list of count identical shot values, 10.0 unless a value is given.
  static std::vector<double> Shots(int count, double value = 10.0)
  {
    return std::vector<double>(static_cast<size_t>(count), value);
  }

  // Collects one text field from every row, in list order, through a pointer to member.
  QStringList Column(const TPersonalList &list, QString TPersonalItem::*field)
  {
    QStringList texts;
    for (int i = 0; i < list.GetCount(); ++i)
      texts << list.GetItem(i)->*field;
    return texts;
  }

  TCompetitionBO FCompetition;
  TCompetitionDisciplinesBO FTree;
  TOpenMatchCompetitionSettings FSettings;
  int FClassA = 0;
  int FClassB = 0;
  TLongCompetitionSettings FLongSettings;
  QStringList FSQL;
};

// Five class-A participants: Aa 190, Bb 187, Cc 180, Dd 176, and Ee 198 but disqualified. Bb is
// finalist 1 with shots, while Dd and Aa are finalists who have not fired. The disqualified 198 is
// still expected last.
TEST_F(ResultListDatabase, PersonalListRanksBySortKeyWithFinalists)
{
  const int p1 = Ranked(FClassA, "Aa", 95, 95);
  const int p2 = Ranked(FClassA, "Bb", 94, 93);
  Ranked(FClassA, "Cc", 90, 90);
  const int p4 = Ranked(FClassA, "Dd", 88, 88);
  Ranked(FClassA, "Ee", 99, 99, true);
  const int final = NewFinal(FClassA, ftNormal);
  Finalist(final, 1, p2, {10.5, 10.1, 9.9});
  Finalist(final, 2, p4, {});
  Finalist(final, 3, p1, {});

  TPersonalList list;
  // The builder is created and dropped within the statement, since only the list it fills is kept.
  Builder()->CalculatePersonalList(list, FClassA);
  ASSERT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.Title, "Luchtgeweer Senioren Klasse A");
  EXPECT_FALSE(list.RestartAfterFinal);
  // The finalist with shots first, then the ranking continues the numbering.
  EXPECT_EQ(Column(list, &TPersonalItem::Name),
            QStringList({"Bb, Jan", "Aa, Jan", "Cc, Jan", "Dd, Jan", "Ee, Jan"}));
  // Bb's final row takes rank 1, and the ranking goes on from 2, with Bb no longer in it.
  EXPECT_EQ(Column(list, &TPersonalItem::Rank), QStringList({"1", "2", "3", "4", "5"}));
  // Finalists who have not shot yet stay in the ranking marked "QF ". Bb is not marked, because
  // its row is the final row.
  EXPECT_EQ(Column(list, &TPersonalItem::Remarks), QStringList({"", "QF ", "", "QF ", ""}));
  // Of the three prize places, the marked finalist Aa at rank 2 gets no prize. Prizes go to Bb and
  // to Cc at rank 3.
  const std::vector<bool> prizes = {true, false, true, false, false};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(list.GetItem(i)->Prize, prizes[static_cast<size_t>(i)]) << i;
  const TPersonalItem &finalist = *list.GetItem(0);
  EXPECT_TRUE(finalist.Final.Present);
  // The final total is the sum of Bb's three shots: 10.5 + 10.1 + 9.9 = 30.5. Bb's personal total
  // of 187 is added to that, giving 217.5.
  EXPECT_EQ(finalist.Final.FinalTotal, "30.5");
  EXPECT_EQ(finalist.Final.Total, "217.5");
  EXPECT_EQ(finalist.Final.GetShot(1), "10.5");
  // Only certain shot spans have a sum text. The span 1 to 3 stays empty even though all three
  // shots exist.
  EXPECT_EQ(finalist.Final.GetSum(1, 3), "");
  EXPECT_EQ(finalist.Total, "187");
  // Series are indexed from 1. Aa's two series of 95 give Series[1] 95 and a total of 190.
  EXPECT_EQ(list.GetItem(1)->Series[1], "95");
  EXPECT_EQ(list.GetItem(1)->Total, "190");
  EXPECT_TRUE(list.HasFinalRows());

  // An elimination final restarts the numbering after two empty rows.
  Exec(QStringLiteral("UPDATE Finals SET FinalType = %1").arg(ftElimination2017));
  // The same list object is refilled. The expected eight rows show that nothing from the earlier
  // call is kept.
  Builder()->CalculatePersonalList(list, FClassA);
  EXPECT_TRUE(list.RestartAfterFinal);
  // The final row, two empty rows, and then all five ranked rows from 1, Bb included.
  EXPECT_EQ(Column(list, &TPersonalItem::Rank), QStringList({"1", "", "", "1", "2", "3", "4", "5"}));
  // In restart mode the final row has no total of its own.
  EXPECT_EQ(list.GetItem(0)->Total, "");
  EXPECT_EQ(list.GetItem(4)->Name, "Bb, Jan");
  EXPECT_EQ(list.GetItem(4)->Remarks, "QF ");

  // Without final output every finalist stays in the ranking, marked.
  FSettings.GetOutputSettings().SetIncludingFinal(false);
  // The final is still the elimination type, but without final output there are no final rows. All
  // three finalists stay in the ranking in sort-key order, each marked.
  Builder()->CalculatePersonalList(list, FClassA);
  EXPECT_EQ(Column(list, &TPersonalItem::Remarks), QStringList({"QF ", "QF ", "", "QF ", ""}));
  // Aa at rank 1 is a marked finalist, so it gets no prize here either.
  EXPECT_FALSE(list.GetItem(0)->Prize);
}

// Equal sort keys (the same shots) follow the registration order, however
// the rows lie in the database; the monitor uses the same rule.
TEST_F(ResultListDatabase, TiedRowsFollowTheRegistrationOrder)
{
  // Zz, Aa and Mm are registered in this order with the same shots, and therefore with the same
  // sort key. Bb has the highest total.
  const int first = Ranked(FClassA, "Zz", 95, 95);
  const int second = Ranked(FClassA, "Aa", 95, 95);
  const int third = Ranked(FClassA, "Mm", 95, 95);
  Ranked(FClassA, "Bb", 99, 99);
  // The rows written again the other way round.
  for (const int id : {third, second, first})
  {
    // The key is rebuilt from the same totals, so the rewritten rows differ from the first ones
    // only in the order they were inserted.
    const QString key = Key(95, 95, false);
    Exec(QStringLiteral("DELETE FROM PersonalTotals WHERE ParticipantID = %1").arg(id));
    Exec(QStringLiteral("INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES "
                        "(%1, 0, 190, '%2')")
             .arg(id)
             .arg(key));
  }
  TPersonalList list;
  Builder()->CalculatePersonalList(list, FClassA);
  // Bb ranks first on its key. The three tied rows follow the order Ranked created them in, not
  // the alphabet and not the order they were reinserted.
  EXPECT_EQ(Column(list, &TPersonalItem::Name), QStringList({"Bb, Jan", "Zz, Jan", "Aa, Jan", "Mm, Jan"}));
  EXPECT_EQ(Column(list, &TPersonalItem::Rank), QStringList({"1", "2", "3", "4"}));
}

TEST_F(ResultListDatabase, ResultViewPrunesEmptyListsAndSkipsUnusedKinds)
{
  // The competition defines discipline types 1 and 2 only, so type 3 in the view has nothing to be
  // built from.
  Exec(QStringLiteral(
           "INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) VALUES "
           "(%1, 1, 'Persoonlijk')")
           .arg(FCompetition.GetCompetitionID()));
  Exec(QStringLiteral(
           "INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) VALUES "
           "(%1, 2, 'Team')")
           .arg(FCompetition.GetCompetitionID()));
  // Reloading the settings picks up the discipline types that were just inserted.
  Load(FSettings);
  Ranked(FClassA, "Aa", 95, 95);
  // A footer line for type 1 and class A. The expected Footer shows it reaching that group's list.
  Exec(QStringLiteral(
           "INSERT INTO ReportFooterClasses (ReportFooterClassID, DisciplineTypeID, ClassID, SortKeyID, "
           "Description) VALUES (1, 1, %1, 1, 'Scheidsrechter')")
           .arg(FClassA));

  TResultView view;
  for (int kind : {1, 2, 3})
    view.AddResultViewType()->SetDisciplineTypeID(kind);
  // Class B has no participants, so its group is expected to be pruned.
  view.AddResultViewClass()->SetClassID(FClassA);
  view.AddResultViewClass()->SetClassID(FClassB);

  TDisciplineTypeList tree;
  Builder()->CalculateResultView(tree, view);
  // Only type 1 remains. Type 2 has no team in the database, type 3 has no definition, and class
  // B's group is empty.
  ASSERT_EQ(tree.GetCount(), 1);
  EXPECT_EQ(tree.GetItem(0)->Kind, 1);
  EXPECT_EQ(tree.GetItem(0)->Description, "Persoonlijk");
  ASSERT_EQ(tree.GetItem(0)->Disciplines.GetCount(), 1);
  const TDisciplineItem &discipline = *tree.GetItem(0)->Disciplines.GetItem(0);
  EXPECT_EQ(discipline.DisciplineCode, "LG");
  ASSERT_EQ(discipline.CategoryClasses.GetCount(), 1);
  const TCategoryClassItem &group = *discipline.CategoryClasses.GetItem(0);
  // A group's title is the category and class descriptions joined by a space, without the
  // discipline.
  EXPECT_EQ(group.Title, "Senioren Klasse A");
  EXPECT_EQ(group.ClassCode, "A");
  EXPECT_EQ(group.CategoryCode, "SEN");
  EXPECT_EQ(group.List->Footer, QStringList({"Scheidsrechter"}));
}

TEST_F(ResultListDatabase, EveryListRunsOnTheDatabaseAndIntervalPrizesFollowTheSettings)
{
  for (int i = 0; i < 12; ++i)
    Ranked(FClassA, QStringLiteral("S%1").arg(i, 2, 10, QChar(u'0')), 99 - i, 90);
  // One builder for the whole first part, so the once-per-discipline marks it keeps carry over
  // from one call to the next.
  const auto builder = Builder();
  TIntervalList interval;
  // The interval list covers the whole discipline and takes its title from the discipline
  // description.
  EXPECT_TRUE(builder->CalculateIntervalList(interval, FClassA));
  ASSERT_EQ(interval.GetCount(), 12);
  EXPECT_EQ(interval.Title, "Luchtgeweer");
  // With the default settings, the prize goes to every fifth place starting at the first: indexes
  // 0, 5 and 10.
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(interval.GetItem(i)->IntervalPrize, i == 0 || i == 5 || i == 10) << i;
  // Grouped per discipline: the second class of the discipline builds nothing.
  EXPECT_FALSE(builder->CalculateIntervalList(interval, FClassB));

  // Per class: first prize at place 3, then every fourth place, with the first place not always
  // marked. That gives places 3, 7 and 11, which are indexes 2, 6 and 10.
  FSettings.GetIntervalSettings().SetIntervalPriceType(iptClass);
  FSettings.GetIntervalSettings().SetStartNumber(3);
  FSettings.GetIntervalSettings().SetIntervalNumber(4);
  FSettings.GetIntervalSettings().SetMarkAlwaysFirst(false);
  // A new builder has no done marks, so class A builds the list again.
  EXPECT_TRUE(Builder()->CalculateIntervalList(interval, FClassA));
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(interval.GetItem(i)->IntervalPrize, i == 2 || i == 6 || i == 10) << i;

  TUnlimitedSerieList unlimited;
  // This returns true even though the interval list was built before on this builder, which shows
  // the unlimited list keeps its own mark.
  EXPECT_TRUE(builder->CalculateUnlimitedSerieList(unlimited, FClassA));
  TChampionshipList championship;
  builder->CalculateChampionshipList(championship, FClassA);
  TDivisorList divisor;
  // The per-discipline lists of one pass are built once.
  EXPECT_FALSE(builder->CalculateDivisorList(divisor, FClassA));
  // ResetDoneLists clears the builder's marks, so the divisor list is built again on the next
  // call.
  builder->ResetDoneLists();
  EXPECT_TRUE(builder->CalculateDivisorList(divisor, FClassA));
  TTeamList team;
  builder->CalculateTeamList(team, FClassA);
  // Stores a mixed-team elimination final with no finalists, so the final lists below run on an
  // empty final.
  const int final = NewFinal(FClassA, ftEliminationMixedTeam);
  builder->CalculateTeamFinalList(team, final);
  TPersonalList finalList;
  builder->CalculateFinalResultList(finalList, final);
  TClubGroupList clubs;
  // None of the twelve participants has a club, so they all fall into one club group.
  builder->BuildClubGroups(clubs);
  EXPECT_EQ(clubs.GetCount(), 1);
  EXPECT_EQ(clubs.GetItem(0)->ParticipantCount, 12);
}

TEST_F(ResultListDatabase, FinalListLettersAndDeviceRanks)
{
  // Four participants with equal personal totals. The finalists: ids[0] 20.0, ids[1] 10.0 + 10.2 =
  // 20.2, ids[2] 10.2 + 10.0 = 20.2, ids[3] 18.0.
  std::vector<int> ids;
  for (int i = 0; i < 4; ++i)
    ids.push_back(Ranked(FClassA, QStringLiteral("F%1").arg(i), 90, 90));
  const int final = NewFinal(FClassA, ftElimination3P, 10);
  Finalist(final, 1, ids[0], {10.0, 10.0});
  Finalist(final, 2, ids[1], {10.0, 10.2});
  Finalist(final, 3, ids[2], {10.2, 10.0});
  Finalist(final, 4, ids[3], {9.0, 9.0});
  TPersonalList list;
  // This builder is created before the final type is changed twice below.
  const auto builder = Builder();
  Exec(QStringLiteral("UPDATE Finals SET FinalType = %1").arg(ftNormal));
  // As a normal final, the first row is finalist 2 (ids[1]), and its place number is shown as a
  // digit.
  builder->CalculateFinalResultList(list, final);
  EXPECT_EQ(list.GetItem(0)->Final.FinalNumberText, "2");
  // The same builder sees the final as it is stored now.
  Exec(QStringLiteral("UPDATE Finals SET FinalType = %1").arg(ftElimination3P));
  // The same builder, now against a three-position elimination final: place numbers 2, 3 and 4
  // show as the letters B, C and D.
  builder->CalculateFinalResultList(list, final);
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetItem(0)->Final.FinalNumberText, "B");
  EXPECT_EQ(list.GetItem(1)->Final.FinalNumberText, "C");
  EXPECT_EQ(list.GetItem(3)->Final.FinalNumberText, "D");
  // The final result list takes the final's description as its title.
  EXPECT_EQ(list.Title, "Finale");

  TMonitorFinalList device;
  // The device list ranks on the final total with shared ranks. The two 20.2 totals both rank 1,
  // 20.0 ranks 3 (rank 2 is skipped), and 18.0 ranks 4.
  Builder()->BuildDeviceFinalList(device, final);
  ASSERT_EQ(device.GetCount(), 4);
  EXPECT_EQ(device.GetRank(ids[1]), 1);
  EXPECT_EQ(device.GetRank(ids[2]), 1);
  EXPECT_EQ(device.GetRank(ids[0]), 3);
  EXPECT_EQ(device.GetRank(ids[3]), 4);
}

// A finalist with a second totals row is listed once, ranked on its
// personal total; so are the finalists of a shoot-off final, which keeps no
// TotalNumber with them.
TEST_F(ResultListDatabase, DeviceListHasEveryFinalistOnce)
{
  // Aa has a personal total of 180 and Bb of 190.
  const int twoTotals = Ranked(FClassA, "Aa", 90, 90); // 180
  const int other = Ranked(FClassA, "Bb", 95, 95);     // 190
  // A second Totals row for Aa, with TotalNumber 1. The device list must not turn this into a
  // second row for Aa.
  Exec(QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks) VALUES (%1, 1, '')")
           .arg(twoTotals));
  const int final = NewFinal(FClassA, ftNormal);
  // The device total is personal plus final: Aa 180 + 20.0 = 200.0 and Bb 190 + 18.0 = 208.0. That
  // puts Bb first even though Aa shot more in the final.
  Finalist(final, 1, twoTotals, {10.0, 10.0}); // 200.0
  Finalist(final, 2, other, {9.0, 9.0});       // 208.0

  TMonitorFinalList device;
  Builder()->BuildDeviceFinalList(device, final);
  ASSERT_EQ(device.GetCount(), 2);
  EXPECT_EQ(device.GetItem(0)->ParticipantID, other);
  EXPECT_EQ(device.GetItem(0)->Total, "208.0");
  EXPECT_EQ(device.GetItem(1)->ParticipantID, twoTotals);
  EXPECT_EQ(device.GetItem(1)->Total, "200.0");
  EXPECT_EQ(device.GetRank(other), 1);
  EXPECT_EQ(device.GetRank(twoTotals), 2);

  // A shoot-off final whose finalist rows hold NULL as TotalNumber. The list is expected to keep
  // both rows with the same totals.
  Exec(QStringLiteral("UPDATE Finals SET FinalType = %1").arg(ftShootOff));
  Exec(QStringLiteral("UPDATE FinalTotals SET TotalNumber = NULL"));
  Builder()->BuildDeviceFinalList(device, final);
  ASSERT_EQ(device.GetCount(), 2);
  EXPECT_EQ(device.GetItem(0)->Total, "208.0");
  EXPECT_EQ(device.GetItem(1)->Total, "200.0");
}

TEST_F(ResultListDatabase, PeriodListListsRoundsFromTheStartRound)
{
  // Period competition: the personal list shows rounds and the period total instead of series.
  FCompetition.SetCompetitionType(ctPeriodCompetition);
  const int p = Ranked(FClassA, "Pp", 90, 90);
  for (int round = 1; round <= 5; ++round)
  {
    // Rounds 1 to 5 are defined. Round 4 gets no Totals or RoundTotals row, so it stays empty in
    // the list.
    Exec(QStringLiteral(
             "INSERT INTO CompetitionRounds (CompetitionID, TotalNumber, Mandatory) VALUES (%1, %2, 0)")
             .arg(FCompetition.GetCompetitionID())
             .arg(round));
    // This skips all result rows for round 4, while its CompetitionRounds row has already been
    // inserted.
    if (round == 4)
      continue;
    if (round != 0)
      Exec(QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks) VALUES (%1, %2, '')")
               .arg(p)
               .arg(round));
    // A round's total is 180 plus the round number, so rounds 1, 2, 3 and 5 give 181, 182, 183 and
    // 185.
    Exec(QStringLiteral("INSERT INTO RoundTotals (ParticipantID, TotalNumber, Total, SortKey, "
                        "ForCalculation) VALUES (%1, %2, %3, 'x', 1)")
             .arg(p)
             .arg(round)
             .arg(180 + round));
  }
  // The period figures are stored directly. The list's total is expected to be 735 as stored, not
  // the round sum 181 + 182 + 183 + 185 = 731.
  Exec(QStringLiteral(
           "INSERT INTO PeriodTotals (ParticipantID, PeriodTotal, PeriodAverage, PeriodRoundCount, SortKey) "
           "VALUES (%1, 735, 183.75, 4, 'x')")
           .arg(p));
  // Changed in memory before Builder(), so the next build reads it.
  FLongSettings.SetStartRound(3);
  TPersonalList list;
  Builder()->CalculatePersonalList(list, FClassA);
  ASSERT_EQ(list.GetCount(), 1);
  const TPersonalItem &row = *list.GetItem(0);
  EXPECT_EQ(row.Total, "735");
  // The average 183.75 is shown with one decimal, as 183.8.
  EXPECT_EQ(row.PeriodAverage, "183.8");
  QStringList rounds;
  QStringList totals;
  for (int i = 0; i < row.Rounds.GetCount(); ++i)
  {
    rounds << row.Rounds.GetItem(i)->Round;
    totals << row.Rounds.GetItem(i)->Total;
  }
  // From start round 3 the list runs 3, 4, 5 and then wraps to 1 and 2, with round 4 present but
  // without a total.
  EXPECT_EQ(rounds, QStringList({"3", "4", "5", "1", "2"}));
  EXPECT_EQ(totals, QStringList({"183", "", "185", "181", "182"}));

  TTeamList team;
  try
  {
    // A period competition has no team list. The call is expected to throw with the text below
    // rather than return.
    Builder()->CalculateTeamList(team, FClassA);
    FAIL();
  }
  catch (const Exception &e)
  {
    EXPECT_EQ(e.Message(), "Unknown competitiontype in calculate team list");
  }
}

TEST_F(ResultListDatabase, KindsWithoutExtraListsLeaveThemEmptyOrRaise)
{
  Ranked(FClassA, "Aa", 95, 95);
  // International match: the unlimited and interval lists exist for this kind, but they come back
  // false, and the interval list stays empty.
  FCompetition.SetCompetitionType(ctInternationalMatch);
  TUnlimitedSerieList unlimited;
  EXPECT_FALSE(Builder()->CalculateUnlimitedSerieList(unlimited, FClassA));
  TIntervalList interval;
  EXPECT_FALSE(Builder()->CalculateIntervalList(interval, FClassA));
  EXPECT_EQ(interval.GetCount(), 0);
  // A league match is refused for the unlimited list with an exception instead of returning false.
  FCompetition.SetCompetitionType(ctLeagueMatch);
  EXPECT_THROW(Builder()->CalculateUnlimitedSerieList(unlimited, FClassA), Exception);
  // 99 is not a competition type, and even the result view refuses it.
  FCompetition.SetCompetitionType(static_cast<TCompetitionType>(99));
  TDisciplineTypeList tree;
  TResultView view;
  try
  {
    Builder()->CalculateResultView(tree, view);
    FAIL();
  }
  catch (const Exception &e)
  {
    EXPECT_EQ(e.Message(), "Unknown competitiontype in calculate results for resultview");
  }
}

// The builder copies the competition cache's objects, the period start
// round included.
// Every entry point against every competition kind: built, left empty
// (false) or refused with the entry's own text.
TEST_F(ResultListDatabase, EveryEntryServesTheKindsOfItsRule)
{
  // A table of every builder entry point. For each one it lists the kinds that must throw with the
  // entry's own text, the kinds that must return false, and a runner that calls it on a builder.
  Ranked(FClassA, "Aa", 95, 95);
  struct Entry
  {
    const char *error;
    QList<int> refused;
    QList<int> leftEmpty;
    std::function<bool(TCompetitionResultList &, int classID)> run;
  };
  // Wraps an entry that returns nothing so it reports true once it has run without throwing.
  const auto done = [](auto &&build)
  {
    build();
    return true;
  };
  // The extra and final lists serve open, international and simple matches.
  const QList<int> notServed = {ctPeriodCompetition, ctLeagueMatch, ctTeamMatch, 99};
  // Open matches are absent here, so the extra lists for an open match are expected to return
  // true.
  const QList<int> otherMatches = {ctInternationalMatch, ctSimpleMatch};
  // The entries are listed in this order: result view, personal, team, unlimited, championship,
  // divisor, interval, final result and team final. The SCOPED_TRACE index refers to that order.
  const Entry entries[] = {
      {"Unknown competitiontype in calculate results for resultview",
       {99},
       {},
       [&](TCompetitionResultList &b, int)
       {
         TDisciplineTypeList tree;
         // An empty view is enough, since the refusal of kind 99 is checked and the other kinds
         // only have to run without throwing.
         return done([&] { b.CalculateResultView(tree, TResultView()); });
       }},
      {"Unknown competitiontype in calculate personal list",
       {99},
       {},
       [&](TCompetitionResultList &b, int id)
       {
         TPersonalList list;
         return done([&] { b.CalculatePersonalList(list, id); });
       }},
      {"Unknown competitiontype in calculate team list",
       {ctPeriodCompetition, 99},
       {},
       [&](TCompetitionResultList &b, int id)
       {
         TTeamList list;
         return done([&] { b.CalculateTeamList(list, id); });
       }},
      {"Unknown competitiontype in calculate unlimited serie list", notServed, otherMatches,
       [](TCompetitionResultList &b, int id)
       {
         TUnlimitedSerieList list;
         return b.CalculateUnlimitedSerieList(list, id);
       }},
      {"Unknown competitiontype in championship list",
       notServed,
       {},
       [&](TCompetitionResultList &b, int id)
       {
         TChampionshipList list;
         return done([&] { b.CalculateChampionshipList(list, id); });
       }},
      {"Unknown competitiontype in calculate divisor list", notServed, otherMatches,
       [](TCompetitionResultList &b, int id)
       {
         TDivisorList list;
         return b.CalculateDivisorList(list, id);
       }},
      {"Unknown competitiontype in calculate interval list", notServed, otherMatches,
       [](TCompetitionResultList &b, int id)
       {
         TIntervalList list;
         return b.CalculateIntervalList(list, id);
       }},
      {"Unknown competitiontype in calculate personal list",
       notServed,
       {},
       [&](TCompetitionResultList &b, int)
       {
         // The final result list with final ID 0 is refused with the personal-list text for the
         // kinds it does not serve.
         TPersonalList list;
         return done([&] { b.CalculateFinalResultList(list, 0); });
       }},
      {"Unknown competitiontype in calculate team list",
       notServed,
       {},
       [&](TCompetitionResultList &b, int)
       {
         // The team final list is likewise refused with the team-list text.
         TTeamList list;
         return done([&] { b.CalculateTeamFinalList(list, 0); });
       }},
  };
  int index = 0;
  for (const Entry &entry : entries)
  {
    // Every competition kind, plus 99, against each entry.
    for (int kind : std::initializer_list<int>{ctOpenMatch, ctPeriodCompetition, ctInternationalMatch,
                                               ctLeagueMatch, ctSimpleMatch, ctTeamMatch, 99})
    {
      SCOPED_TRACE(testing::Message() << "entry " << index << ", kind " << kind);
      FCompetition.SetCompetitionType(static_cast<TCompetitionType>(kind));
      // A new builder for each kind, so done marks left by earlier runs cannot turn true into
      // false.
      const auto builder = Builder();
      if (entry.refused.contains(kind))
      {
        try
        {
          // A runner that returns normally is reported here, because a refused kind must throw.
          entry.run(*builder, FClassA);
          ADD_FAILURE() << "not refused";
        }
        catch (const Exception &e)
        {
          EXPECT_EQ(e.Message(), QString::fromLatin1(entry.error));
        }
      }
      else
        EXPECT_EQ(entry.run(*builder, FClassA), !entry.leftEmpty.contains(kind));
    }
    ++index;
  }
}

TEST_F(ResultListDatabase, LoadsTheCompetitionCachesCopies)
{
  // Fills the shared competition cache under its lock. The locker is scoped so it is released
  // before the builder reads the cache.
  TVnCompetitionCache &cache = VnCompetitionCache();
  {
    const TVnCacheLocker<TVnCompetitionCache> locker(cache);
    cache.GetCompetitionDisciplines().Assign(FTree);
    cache.GetLongCompetitionSettings().SetStartRound(4);
  }
  TCompetitionResultList builder(*FConnection, FCompetition);
  // Without arguments the builder takes its tree and long settings from the competition cache, not
  // from the fixture.
  builder.LoadCompetitionSettings();
  EXPECT_EQ(builder.GetLongSettings().GetStartRound(), 4);
  ASSERT_EQ(builder.GetDisciplines().GetCount(), 1);
  EXPECT_EQ(builder.GetDisciplines().FindClass(FClassA)->GetClassCode(), "A");
  // A later change of the cache does not reach the copies.
  {
    // Changes the cache after loading: a new start round and an empty discipline tree.
    const TVnCacheLocker<TVnCompetitionCache> locker(cache);
    cache.GetLongCompetitionSettings().SetStartRound(7);
    cache.GetCompetitionDisciplines().Assign(TCompetitionDisciplinesBO());
  }
  // The builder still sees start round 4 and one discipline, so it holds its own copies instead of
  // references into the cache.
  EXPECT_EQ(builder.GetLongSettings().GetStartRound(), 4);
  EXPECT_EQ(builder.GetDisciplines().GetCount(), 1);
}

// Adds clubs and two-member teams on top of the result-list fixture. Club and team IDs come from
// counters of their own.
class TeamListDatabase : public ResultListDatabase
{
protected:
  int NewClub(const QString &name, const QString &city)
  {
    // IDs are handed out from 1 upward by this fixture, not by the database.
    const int id = ++FClubs;
    // A null city is stored as SQL NULL, and any other city as a quoted text.
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (%1, '%2', %3)")
             .arg(id)
             .arg(name, city.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(city)));
    return id;
  }

  // A team of two ranked members; returns the members.
  std::pair<int, int> NewTeam(const QString &name, int club, int total)
  {
    // Stores a class-A team with team number 1, its total, and the sort key built from the total
    // split into two halves.
    const int team = ++FTeams;
    Exec(QStringLiteral("INSERT INTO Teams (TeamID, CompetitionID, ClubID, ClassID, TeamNumber, TeamName) "
                        "VALUES (%1, %2, %3, %4, 1, '%5')")
             .arg(team)
             .arg(FCompetition.GetCompetitionID())
             .arg(club)
             .arg(FClassA)
             .arg(name));
    Exec(QStringLiteral("INSERT INTO TeamTotals (TeamID, Total, SortKey, Remarks) VALUES (%1, %2, '%3', '')")
             .arg(team)
             .arg(total)
             .arg(Key(total / 2, total - total / 2)));
    // Each member gets two series of total / 4. For 380 that is 95 and 95, a personal total of
    // 190.
    const int first = Ranked(FClassA, name + QStringLiteral("1"), total / 4, total / 4);
    const int second = Ranked(FClassA, name + QStringLiteral("2"), total / 4, total / 4);
    for (int member : {first, second})
    {
      // Links both members to the team and the club, so club texts and team membership are taken
      // from these rows.
      Exec(QStringLiteral("UPDATE Participants SET TeamID = %1, ClubID = %2 WHERE ParticipantID = %3")
               .arg(team)
               .arg(club)
               .arg(member));
      // A member's share of the team total is half of it, 190 for 380, stored with the member's
      // own sort key.
      Exec(QStringLiteral(
               "INSERT INTO TeamParticipantTotals (TeamID, ParticipantID, Total, SortKey) VALUES (%1, %2, "
               "%3, '%4')")
               .arg(team)
               .arg(member)
               .arg(total / 2)
               .arg(Key(total / 4, total / 4)));
      // Lists the members as the ones counted in the team total.
      Exec(QStringLiteral("INSERT INTO TeamTotalParticipants (TeamID, ParticipantID) VALUES (%1, %2)")
               .arg(team)
               .arg(member));
    }
    return {first, second};
  }

  // Collects the rank text of every team row, in order.
  QStringList Ranks(const TTeamList &list)
  {
    QStringList texts;
    for (int i = 0; i < list.GetCount(); ++i)
      texts << list.GetItem(i)->Rank;
    return texts;
  }

  // Counters for the IDs NewClub and NewTeam assign, starting at 1 in each test.
  int FClubs = 0;
  int FTeams = 0;
};

TEST_F(TeamListDatabase, TeamFinalRowsLettersSumsAndRestart)
{
  // A club stored with a NULL city.
  const int club = NewClub("SV Raak", QString());
  // Three teams of one club, with totals 380, 370 and 360. Raak and Treffers are the finalists.
  const auto [a1, a2] = NewTeam("Raak", club, 380);
  const auto [c1, c2] = NewTeam("Treffers", club, 370);
  NewTeam("Vizier", club, 360);
  // The mixed-team final takes place numbers in pairs: 1 and 2 for Raak, 5 and 6 for Treffers.
  const int final = NewFinal(FClassA, ftEliminationMixedTeam);

  // No shot fired yet: no team final rows, the finalist teams stay in the
  // ranking marked, without prize.
  Finalist(final, 1, a1, {});
  // All four finalists are stored without shots.
  Finalist(final, 2, a2, {});
  Finalist(final, 5, c1, {});
  Finalist(final, 6, c2, {});
  TTeamList list;
  // A mixed-team final restarts the ranking after the final rows. With no shots there are no final
  // rows, so the ranking simply starts at 1.
  Builder()->CalculateTeamList(list, FClassA);
  EXPECT_TRUE(list.RestartAfterFinal);
  EXPECT_EQ(Ranks(list), QStringList({"1", "2", "3"}));
  // Raak, a finalist team, is marked. Vizier at rank 3 is not.
  EXPECT_EQ(list.GetItem(0)->Remarks, "QF ");
  EXPECT_EQ(list.GetItem(2)->Remarks, "");
  // A club without a city shows its name alone.
  EXPECT_EQ(list.GetItem(0)->ClubName, "SV Raak");
  ASSERT_EQ(list.GetItem(0)->Members.GetCount(), 2);

  // Team A: both members have 6 shots; team C: 6 and 5.
  Exec(QStringLiteral("DELETE FROM FinalTotals"));
  // Raak's members fire six 10s and six 9s. Treffers' members fire six 10s and five 10s.
  Finalist(final, 1, a1, Shots(6));
  Finalist(final, 2, a2, Shots(6, 9.0));
  Finalist(final, 5, c1, Shots(6));
  Finalist(final, 6, c2, Shots(5));
  // With shots fired, the final rows come first.
  Builder()->CalculateTeamList(list, FClassA);
  // Two final rows, two empty rows and three ranked rows make seven.
  ASSERT_EQ(list.GetCount(), 7);
  EXPECT_EQ(Ranks(list), QStringList({"1", "2", "", "", "1", "2", "3"}));
  const TTeamItem &teamA = *list.GetItem(0);
  const TTeamItem &teamC = *list.GetItem(1);
  EXPECT_EQ(teamA.TeamName, "Raak");
  // Places 1 and 2 show as letter A, and places 5 and 6 as letter C.
  EXPECT_EQ(teamA.Final.FinalNumberText, "A");
  EXPECT_EQ(teamC.Final.FinalNumberText, "C");
  // The team final total is the sum of both members' shots: 60 + 54 = 114.0.
  EXPECT_EQ(teamA.Final.Total, "114.0");
  EXPECT_EQ(teamA.Members.GetCount(), 2);
  // The sum after 5 shots each needs 6 shots from both members.
  EXPECT_EQ(teamA.Final.SecondSum1_10, "95.0");
  // Treffers' second member has only five shots, so the sum stays empty.
  EXPECT_EQ(teamC.Final.SecondSum1_10, "");
  // No member has ten shots, so the ten-shot team sum stays empty.
  EXPECT_EQ(teamA.Final.TeamSum10, "");
  // Raak appears again in the restarted ranking, marked and without prize.
  EXPECT_EQ(list.GetItem(4)->TeamName, "Raak");
  EXPECT_EQ(list.GetItem(4)->Remarks, "QF ");
  EXPECT_FALSE(list.GetItem(4)->Prize);

  // The team final list gives the same letters.
  TTeamList finalList;
  // The team final list holds only the final rows, ranked 1 and 2.
  Builder()->CalculateTeamFinalList(finalList, final);
  EXPECT_EQ(Ranks(finalList), QStringList({"1", "2"}));
  EXPECT_EQ(finalList.GetItem(1)->Final.FinalNumberText, "C");
}

TEST_F(ResultListDatabase, MultiDisciplineRowsSplitTheirSeriesOverStages)
{
  // Changed in memory before Builder(). Six series of 10 shots split into stages of two series.
  FTree.GetDiscipline(0)->SetMultiDiscipline(2);
  const int id = Ranked(FClassA, "Aa", 90, 90);
  // Series s has s tens and 10 − s nines, so the series totals run from 90 to 95.
  TSortkeyManager manager;
  manager.TieBreakingMethod = 0;
  manager.SerieSize = 10;
  for (int serie = 0; serie < 6; ++serie)
    for (int i = 0; i < 10; ++i)
      manager.AddShot(false, i < serie ? 10 : 9);
  // Only the sort key is replaced. The stored personal total stays 180 from Ranked.
  Exec(QStringLiteral("UPDATE PersonalTotals SET SortKey = '%1' WHERE ParticipantID = %2")
           .arg(manager.BuildSortkey())
           .arg(id));
  TPersonalList list;
  Builder()->CalculatePersonalList(list, FClassA);
  ASSERT_EQ(list.GetCount(), 1);
  const TPersonalItem &row = *list.GetItem(0);
  // Six series in pairs give three stages.
  ASSERT_EQ(row.Stages.GetCount(), 3);
  QStringList series;
  QStringList totals;
  for (int s = 0; s < 3; ++s)
  {
    const TStageItem &stage = *row.Stages.GetItem(s);
    series << stage.Series[1] << stage.Series[2];
    EXPECT_EQ(stage.Series[3], "") << s;
    totals << stage.StageTotal;
  }
  // Each stage shows its own two series, numbered from 1 inside the stage. Series 3 stays empty.
  EXPECT_EQ(series, QStringList({"90", "91", "92", "93", "94", "95"}));
  // Stage totals are the pair sums: 90 + 91 = 181, 92 + 93 = 185 and 94 + 95 = 189.
  EXPECT_EQ(totals, QStringList({"181", "185", "189"}));
  EXPECT_EQ(row.Series[1], "");
  // The row total is 555, the sum of all six series read from the sort key, not the stored 180.
  // The row's own series stay empty because the stages carry them.
  EXPECT_EQ(row.Total, "555");
}

TEST_F(ResultListDatabase, UnlimitedListPerCategoryIsBuiltOnceUnderTheFirstClass)
{
  // Discipline type 3 is defined, so a view of type 3 has something to be built from.
  Exec(QStringLiteral(
           "INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) VALUES "
           "(%1, 3, 'Onbeperkt')")
           .arg(FCompetition.GetCompetitionID()));
  Load(FSettings);
  // Calculation type 1 gives one unlimited-series list per category instead of per class.
  FSettings.GetUnlimitedSeriesSettings().SetCalculationType(1);
  // Class B is registered before class A. Bb has an unlimited total of 98 and Aa one of 99, with
  // keys built from one series holding the whole total.
  for (const auto &[cls, name, total] : {std::tuple(FClassB, "Bb", 98), std::tuple(FClassA, "Aa", 99)})
  {
    const int id = Ranked(cls, name, 90, 90);
    Exec(QStringLiteral("INSERT INTO UnlimitedSerieTotals (ParticipantID, Total, SortKey) VALUES (%1, %2, "
                        "'%3')")
             .arg(id)
             .arg(total)
             .arg(Key(total, 0)));
  }
  TResultView view;
  view.AddResultViewType()->SetDisciplineTypeID(3);
  // Class B comes first in the view, so the category's single list is built under B.
  view.AddResultViewClass()->SetClassID(FClassB);
  view.AddResultViewClass()->SetClassID(FClassA);
  TDisciplineTypeList tree;
  Builder()->CalculateResultView(tree, view);
  ASSERT_EQ(tree.GetCount(), 1);
  ASSERT_EQ(tree.GetItem(0)->Disciplines.GetCount(), 1);
  const TDisciplineItem &discipline = *tree.GetItem(0)->Disciplines.GetItem(0);
  ASSERT_EQ(discipline.CategoryClasses.GetCount(), 1);
  const TCategoryClassItem &group = *discipline.CategoryClasses.GetItem(0);
  // A category group's title has no class. It takes the class code of the first class the view
  // asks for.
  EXPECT_EQ(group.Title, "Senioren");
  EXPECT_EQ(group.ClassCode, "B");
  EXPECT_EQ(group.List->GetCount(), 2);
  // The list of a type-3 group is an unlimited-series list, and its title is discipline and
  // category.
  const auto &unlimited = static_cast<const TUnlimitedSerieList &>(*group.List);
  EXPECT_EQ(unlimited.Title, "Luchtgeweer Senioren");
  // Both classes are in the one list, ranked on the unlimited total: 99 first.
  EXPECT_EQ(unlimited.GetItem(0)->Name, "Aa, Jan");

  // Single lists: the category is done after its first class.
  const auto builder = Builder();
  TUnlimitedSerieList list;
  // On a single builder the first class of the category returns the list. The second gets false
  // and an empty list.
  EXPECT_TRUE(builder->CalculateUnlimitedSerieList(list, FClassA));
  EXPECT_FALSE(builder->CalculateUnlimitedSerieList(list, FClassB));
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ResultListDatabase, StoringAResultViewKeysItsRows)
{
  TResultView view;
  view.SetCompetitionID(FCompetition.GetCompetitionID());
  view.SetDescription(QStringLiteral("Alles"));
  for (int kind : {2, 1})
  {
    TResultViewTypeBO *row = view.AddResultViewType();
    // Numbers the rows in the order they are added: type 2 gets 1 and type 1 gets 2.
    row->SetResultViewNumber(view.GetResultViewTypeCount());
    row->SetDisciplineTypeID(kind);
  }
  TResultViewClassBO *row = view.AddResultViewClass();
  row->SetResultViewNumber(1);
  row->SetClassID(FClassA);
  // Storing gives the view an ID and writes its type and class rows under that ID.
  ASSERT_TRUE(Store(view));
  const int id = view.GetResultViewID();
  EXPECT_GT(id, 0);
  EXPECT_EQ(Count(QStringLiteral("FROM ResultViewTypes WHERE ResultViewID = %1").arg(id)), 2);
  EXPECT_EQ(Count(QStringLiteral("FROM ResultViewClasses WHERE ResultViewID = %1").arg(id)), 1);

  TResultView loaded;
  loaded.SetResultViewID(id);
  ASSERT_TRUE(Load(loaded));
  // Rows are put back in order of their number, so the first one is type 2, as it was added.
  loaded.SortByNumber();
  ASSERT_EQ(loaded.GetResultViewTypeCount(), 2);
  EXPECT_EQ(loaded.GetResultViewType(0)->GetDisciplineTypeID(), 2);
  EXPECT_EQ(loaded.GetResultViewClass(0)->GetClassID(), FClassA);

  TCompetitionBO other;
  other.SetTitle(QStringLiteral("Andere"));
  ASSERT_TRUE(Store(other));
  TResultView second;
  second.SetCompetitionID(other.GetCompetitionID());
  second.SetDescription(QStringLiteral("Kort"));
  ASSERT_TRUE(Store(second));

  // A second competition with its own, empty view.
  TResultViews views;
  views.SetCompetitionID(FCompetition.GetCompetitionID());
  ASSERT_TRUE(Load(views));
  EXPECT_EQ(views.GetCount(), 1);
  // A competition ID of 0 loads the views of every competition: one per competition, two in all.
  views.SetCompetitionID(0);
  Load(views);
  EXPECT_EQ(views.GetCount(), 2);
}

TEST_F(ResultListDatabase, TenShotFinalSumsAtNineAndTenShots)
{
  const int p1 = Ranked(FClassA, "Aa", 95, 95);
  const int final = NewFinal(FClassA, ftNormal, 10);
  // Nine of the ten shots of the final.
  Finalist(final, 1, p1, Shots(9));
  TPersonalList list;
  Builder()->CalculatePersonalList(list, FClassA);
  ASSERT_EQ(list.GetCount(), 1);
  const TFinalItem *detail = &list.GetItem(0)->Final;
  // Sums exist only for certain spans. With nine shots of 10 the span 1 to 8 gives 80.0 and 1 to 5
  // gives 50.0.
  EXPECT_EQ(detail->GetSum(1, 8), "80.0");
  EXPECT_EQ(detail->GetSum(1, 10), "");
  EXPECT_EQ(detail->SecondSum1_10, "");
  EXPECT_EQ(detail->GetSum(1, 5), "50.0");
  // Shot 10 is missing, so the span 6 to 10 has no sum yet.
  EXPECT_EQ(detail->GetSum(6, 10), "");

  // The finalist is stored again with all ten shots.
  Exec(QStringLiteral("DELETE FROM FinalTotals"));
  Finalist(final, 1, p1, Shots(10));
  Builder()->CalculatePersonalList(list, FClassA);
  detail = &list.GetItem(0)->Final;
  // With shot 10 present, the span 6 to 10 gives 50.0. The span 1 to 10 and the second sum stay
  // empty.
  EXPECT_EQ(detail->GetSum(6, 10), "50.0");
  EXPECT_EQ(detail->GetSum(1, 10), "");
  EXPECT_EQ(detail->SecondSum1_10, "");
  EXPECT_EQ(detail->GetShot(10), "10.0");
}

TEST_F(ResultListDatabase, ClubAndNameTexts)
{
  const int withCity = Ranked(FClassA, "Aa", 95, 95);
  const int withoutCity = Ranked(FClassA, "Bb", 94, 94);
  const int noClub = Ranked(FClassA, "Cc", 93, 93);
  // The club name is stored with a trailing space and the city as Ede.
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (1, 'SV Raak ', 'Ede')"));
  // A city of spaces alone.
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (2, 'De Treffers', '  ')"));
  Exec(QStringLiteral("UPDATE Participants SET ClubID = 1 WHERE ParticipantID = %1").arg(withCity));
  Exec(QStringLiteral("UPDATE Participants SET ClubID = 2 WHERE ParticipantID = %1").arg(withoutCity));
  // Clears the first name of the third participant, who has no club.
  Exec(QStringLiteral("UPDATE Shooters SET FirstName = NULL WHERE ShooterID = (SELECT ShooterID FROM "
                      "Participants WHERE ParticipantID = %1)")
           .arg(noClub));
  TPersonalList list;
  Builder()->CalculatePersonalList(list, FClassA);
  ASSERT_EQ(list.GetCount(), 3);
  // The name is trimmed, then joined to the city with " - ".
  EXPECT_EQ(list.GetItem(0)->ClubName, "SV Raak - Ede");
  // A city of only spaces counts as none, so the name stands alone.
  EXPECT_EQ(list.GetItem(1)->ClubName, "De Treffers");
  // No club gives an empty name and ClubID 0.
  EXPECT_EQ(list.GetItem(2)->ClubName, "");
  EXPECT_EQ(list.GetItem(2)->ClubID, 0);
  // Without a first name, the name is the last name alone, with no comma.
  EXPECT_EQ(list.GetItem(2)->Name, "Cc");

  TClubGroupList clubs;
  Builder()->BuildClubGroups(clubs);
  // Three groups, one of them for the participant without a club.
  ASSERT_EQ(clubs.GetCount(), 3);
  QStringList names;
  for (int i = 0; i < clubs.GetCount(); ++i)
    names << clubs.GetItem(i)->ClubName;
  // Sorted before comparing, since the test does not rely on the order of the groups.
  names.sort();
  EXPECT_EQ(names, QStringList({"", "De Treffers", "SV Raak - Ede"}));
}

// An elimination final before its first shot: no finalist rows and no empty
// rows; the ranking starts at 1 with the finalists marked.
TEST_F(ResultListDatabase, RestartModeWithoutFinalShotsRanksFromOne)
{
  const int p1 = Ranked(FClassA, "Aa", 95, 95);
  Ranked(FClassA, "Bb", 94, 93);
  const int p3 = Ranked(FClassA, "Cc", 90, 90);
  // Aa at 190 and Cc at 180 are finalists who have not fired yet. Bb at 187 is not a finalist.
  const int final = NewFinal(FClassA, ftElimination2017);
  Finalist(final, 1, p1, {});
  Finalist(final, 2, p3, {});
  TPersonalList list;
  Builder()->CalculatePersonalList(list, FClassA);
  EXPECT_TRUE(list.RestartAfterFinal);
  EXPECT_FALSE(list.HasFinalRows());
  EXPECT_EQ(Column(list, &TPersonalItem::Rank), QStringList({"1", "2", "3"}));
  EXPECT_EQ(Column(list, &TPersonalItem::Name), QStringList({"Aa, Jan", "Bb, Jan", "Cc, Jan"}));
  EXPECT_EQ(Column(list, &TPersonalItem::Remarks), QStringList({"QF ", "", "QF "}));
  // The marked finalists lose their prize places, so Bb at rank 2 is the only prize.
  const std::vector<bool> prizes = {false, true, false};
  for (int i = 0; i < 3; ++i)
  {
    EXPECT_EQ(list.GetItem(i)->Prize, prizes[static_cast<size_t>(i)]) << i;
    EXPECT_FALSE(list.GetItem(i)->Final.Present) << i;
  }
  // Unlike the final row of a final with shots, Aa's ranking row keeps its personal total.
  EXPECT_EQ(list.GetItem(0)->Total, "190");
}

// Per discipline, the first class asked builds the one list of all three
// classes; the other two build nothing, alone or in a result view.
TEST_F(ResultListDatabase, DivisorListPerDisciplineIsBuiltOnceForThreeClasses)
{
  // A third class, C, is added to the one category, so all three classes share one discipline.
  TCompetitionCategory *category = FTree.GetDiscipline(0)->GetCategory(0);
  TCompetitionClass *third = category->AddClass();
  third->SetClassCode(QStringLiteral("C"));
  third->SetDescription(QStringLiteral("Klasse C"));
  // Class A gives two divisor prizes and class B none. These counts decide the Prize checks below.
  category->GetClass(0)->SetDivisorWinners(2);
  category->GetClass(1)->SetDivisorWinners(0);
  // Storing again gives class C its ID.
  ASSERT_TRUE(Store(FTree));
  const int classC = third->GetClassID();
  ASSERT_GT(classC, 0);
  // Registers a participant and stores its divisor scores and sort key. The scores text fills
  // three columns at once.
  const auto divisor = [&](int cls, const char *name, const QString &scores, const char *key)
  {
    const int id = Ranked(cls, QString::fromLatin1(name), 90, 90);
    // The two-argument arg fills %2 with the scores and %3 with the key. Example: "50, 45, NULL"
    // gives the values (id, 50, 45, NULL, 'c').
    Exec(QStringLiteral(
             "INSERT INTO DivisorTotals (ParticipantID, DivisorScore, DivisorScore2, DivisorScore3, "
             "SortKey) VALUES (%1, %2, '%3')")
             .arg(id)
             .arg(scores, QString::fromLatin1(key)));
  };
  // Keys a, b and c order the list Bb, Cc, Aa, whatever the classes or the scores.
  divisor(FClassA, "Aa", QStringLiteral("50, 45, NULL"), "c");
  divisor(FClassB, "Bb", QStringLiteral("50, 48, 47"), "a");
  divisor(classC, "Cc", QStringLiteral("50, 48, 46"), "b");

  const auto builder = Builder();
  TDivisorList list;
  // Class A is asked first, so it builds the one list of the whole discipline, with all three
  // classes in it.
  EXPECT_TRUE(builder->CalculateDivisorList(list, FClassA));
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.Title, "Luchtgeweer");
  QStringList names;
  for (int i = 0; i < 3; ++i)
    names << list.GetItem(i)->Name;
  // The rows follow the sort key: a, b, c.
  EXPECT_EQ(names, QStringList({"Bb, Jan", "Cc, Jan", "Aa, Jan"}));
  EXPECT_EQ(list.GetItem(0)->DivisorScore3, "47.0");
  EXPECT_EQ(list.GetItem(1)->DivisorScore3, "46.0");
  EXPECT_EQ(list.GetItem(2)->DivisorScore2, "45.0");
  EXPECT_EQ(list.GetItem(2)->DivisorScore3, "");
  // The winners count is that of the class asked for.
  EXPECT_TRUE(list.GetItem(1)->Prize);
  // Class A's two winners give prizes to places 1 and 2 only. Class B would have given none.
  EXPECT_FALSE(list.GetItem(2)->Prize);
  for (int cls : {FClassB, classC})
  {
    TDivisorList other;
    // On the same builder the other two classes are already done. They return false and leave
    // their lists empty.
    EXPECT_FALSE(builder->CalculateDivisorList(other, cls));
    EXPECT_EQ(other.GetCount(), 0);
  }

  // Discipline type 6 is defined, so a view of type 6 has something to be built from.
  Exec(QStringLiteral(
           "INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) VALUES "
           "(%1, 6, 'Deler')")
           .arg(FCompetition.GetCompetitionID()));
  Load(FSettings);
  TResultView view;
  view.AddResultViewType()->SetDisciplineTypeID(6);
  for (int cls : {FClassB, classC, FClassA})
    view.AddResultViewClass()->SetClassID(cls);
  TDisciplineTypeList tree;
  // A fresh builder, so class B, which comes first in the view, builds the list.
  Builder()->CalculateResultView(tree, view);
  ASSERT_EQ(tree.GetCount(), 1);
  ASSERT_EQ(tree.GetItem(0)->Disciplines.GetCount(), 1);
  const TDisciplineItem &discipline = *tree.GetItem(0)->Disciplines.GetItem(0);
  // The divisor list is held by the discipline itself, so no class group is added.
  EXPECT_EQ(discipline.CategoryClasses.GetCount(), 0);
  ASSERT_TRUE(discipline.HasDisciplineList());
  EXPECT_EQ(discipline.DisciplineList->GetCount(), 3);
}

// Per category, a category without any unlimited series builds an empty
// list and counts as done; a result view leaves it out.
TEST_F(ResultListDatabase, UnlimitedListOfAnEmptyCategoryCountsAsDone)
{
  // A second category, Junioren, with two classes and no unlimited-series totals.
  TCompetitionCategory *juniors = FTree.GetDiscipline(0)->AddCategory();
  juniors->SetCategoryCode(QStringLiteral("JUN"));
  juniors->SetDescription(QStringLiteral("Junioren"));
  juniors->SetPersonalShots(20);
  juniors->SetSerieSize(10);
  juniors->SetPersonalTenth(false);
  for (const char *code : {"J1", "J2"})
  {
    TCompetitionClass *cls = juniors->AddClass();
    cls->SetClassCode(QString::fromLatin1(code));
    cls->SetDescription(QStringLiteral("Klasse ") + QString::fromLatin1(code));
  }
  // Storing gives the new classes their IDs.
  ASSERT_TRUE(Store(FTree));
  const int j1 = juniors->GetClass(0)->GetClassID();
  const int j2 = juniors->GetClass(1)->GetClassID();
  Exec(QStringLiteral(
           "INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) VALUES "
           "(%1, 3, 'Onbeperkt')")
           .arg(FCompetition.GetCompetitionID()));
  Load(FSettings);
  // Calculation type 1 gives one unlimited-series list per category.
  FSettings.GetUnlimitedSeriesSettings().SetCalculationType(1);
  // Only the senior class A gets an unlimited total of 99.
  const int id = Ranked(FClassA, "Aa", 90, 90);
  Exec(
      QStringLiteral("INSERT INTO UnlimitedSerieTotals (ParticipantID, Total, SortKey) VALUES (%1, 99, '%2')")
          .arg(id)
          .arg(Key(99, 0)));
  // A junior with a personal result but no unlimited series.
  Ranked(j1, "Jj", 90, 90);

  // One builder for the three calls, so the category done marks carry over from one call to the
  // next.
  const auto builder = Builder();
  TUnlimitedSerieList empty;
  // The junior category has no rows, but the call still returns true, fills the title and leaves
  // the footer empty.
  EXPECT_TRUE(builder->CalculateUnlimitedSerieList(empty, j1));
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_EQ(empty.Title, "Luchtgeweer Junioren");
  EXPECT_TRUE(empty.Footer.isEmpty());
  TUnlimitedSerieList again;
  // Class J2 belongs to the category already done through J1, so it gets false and nothing.
  EXPECT_FALSE(builder->CalculateUnlimitedSerieList(again, j2));
  EXPECT_EQ(again.GetCount(), 0);
  TUnlimitedSerieList seniors;
  // The senior category was not touched by the junior calls.
  EXPECT_TRUE(builder->CalculateUnlimitedSerieList(seniors, FClassA));
  EXPECT_EQ(seniors.GetCount(), 1);

  TResultView view;
  view.AddResultViewType()->SetDisciplineTypeID(3);
  for (int cls : {j1, j2, FClassA})
    view.AddResultViewClass()->SetClassID(cls);
  TDisciplineTypeList tree;
  // A fresh builder: the empty junior list is left out of the view and only the seniors remain.
  Builder()->CalculateResultView(tree, view);
  ASSERT_EQ(tree.GetCount(), 1);
  ASSERT_EQ(tree.GetItem(0)->Disciplines.GetCount(), 1);
  const TDisciplineItem &discipline = *tree.GetItem(0)->Disciplines.GetItem(0);
  ASSERT_EQ(discipline.CategoryClasses.GetCount(), 1);
  EXPECT_EQ(discipline.CategoryClasses.GetItem(0)->Title, "Senioren");
}

// A start round at or below the first round lists every round in number
// order.
TEST_F(ResultListDatabase, PeriodStartRoundAtOrBelowTheFirstRoundKeepsNumberOrder)
{
  // Period competition with three rounds: totals 181, 182 and 183, every round present.
  FCompetition.SetCompetitionType(ctPeriodCompetition);
  const int p = Ranked(FClassA, "Pp", 90, 90);
  for (int round = 1; round <= 3; ++round)
  {
    Exec(QStringLiteral(
             "INSERT INTO CompetitionRounds (CompetitionID, TotalNumber, Mandatory) VALUES (%1, %2, 0)")
             .arg(FCompetition.GetCompetitionID())
             .arg(round));
    Exec(QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks) VALUES (%1, %2, '')")
             .arg(p)
             .arg(round));
    Exec(QStringLiteral("INSERT INTO RoundTotals (ParticipantID, TotalNumber, Total, SortKey, "
                        "ForCalculation) VALUES (%1, %2, %3, 'x', 1)")
             .arg(p)
             .arg(round)
             .arg(180 + round));
  }
  // The period figures are stored directly, with an average of 182.
  Exec(QStringLiteral(
           "INSERT INTO PeriodTotals (ParticipantID, PeriodTotal, PeriodAverage, PeriodRoundCount, SortKey) "
           "VALUES (%1, 546, 182, 3, 'x')")
           .arg(p));
  // Start rounds of -1, 0 and 1 are all at or below the first round, and each must give the plain
  // order.
  for (int start : {-1, 0, 1})
  {
    // Changed in memory before Builder(), so the next build reads it.
    FLongSettings.SetStartRound(start);
    TPersonalList list;
    Builder()->CalculatePersonalList(list, FClassA);
    ASSERT_EQ(list.GetCount(), 1) << start;
    const TPersonalItem &row = *list.GetItem(0);
    QStringList rounds;
    QStringList totals;
    for (int i = 0; i < row.Rounds.GetCount(); ++i)
    {
      rounds << row.Rounds.GetItem(i)->Round;
      totals << row.Rounds.GetItem(i)->Total;
    }
    // There is no wrap, so the rounds come in number order.
    EXPECT_EQ(rounds, QStringList({"1", "2", "3"})) << start;
    EXPECT_EQ(totals, QStringList({"181", "182", "183"})) << start;
    // A whole average is still shown with one decimal.
    EXPECT_EQ(row.PeriodAverage, "182.0") << start;
  }
}

} // namespace

} // namespace competition_result_list_test
