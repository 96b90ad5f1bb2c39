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
#include "model/open_match_competition_settings.h"
#include "model/output_settings.h"
#include "model/result_view.h"
#include "scoring/competition_result_list.h"
#include "scoring/sortkey_manager.h"
#include "support/competition_test_database.h"

namespace
{

TEST(ResultListModel, DivisorScoresShowOnlyWhatSeparatesNeighbours)
{
  TDivisorList list;
  const auto add = [&](QStringList scores)
  {
    TDivisorItem *row = list.Add();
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
  TDisciplineItem *a = disciplines.FindOrAdd("Luchtgeweer", "LG", 1, 1, false);
  EXPECT_EQ(disciplines.FindOrAdd("Luchtgeweer", "LG", 9, 9, false), a);
  EXPECT_NE(disciplines.FindOrAdd("Luchtgeweer", "LP", 2, 2, false), a);
  EXPECT_EQ(disciplines.GetCount(), 2);

  TTeamItem team;
  EXPECT_EQ(team.GetParticipantNames(), "");
  team.Members.Add()->Name = "Jansen, Piet";
  team.Members.Add()->Name = "Smit, Anna";
  EXPECT_EQ(team.GetParticipantNames(), "Jansen, Piet / Smit, Anna");

  TPersonalList list;
  EXPECT_TRUE(list.IsSingleClub());
  list.Add()->ClubID = 1;
  EXPECT_TRUE(list.IsSingleClub());
  list.Add()->ClubID = 2;
  EXPECT_FALSE(list.IsSingleClub());

  TMonitorFinalList monitor;
  TMonitorFinalItem *item = monitor.Add();
  item->ParticipantID = 7;
  item->Rank = "2";
  EXPECT_EQ(monitor.GetRank(7), 2);
  EXPECT_EQ(monitor.GetRank(8), -1);
}

class ResultListDatabase : public CompetitionTestDatabase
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
    FClassA = category->GetClass(0)->GetClassID();
    FClassB = category->GetClass(1)->GetClassID();
    FSettings.SetCompetitionID(FCompetition.GetCompetitionID());
  }

  // A builder with the competition's current tree and settings.
  std::unique_ptr<TCompetitionResultList> Builder()
  {
    auto builder = std::make_unique<TCompetitionResultList>(*FConnection, FCompetition);
    builder->SetSQLObserver([this](const QString &sql) { FSQL << sql; });
    builder->LoadCompetitionSettings(FTree, FSettings, FStartRound);
    return builder;
  }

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

  int Ranked(int classID, const QString &lastName, int s1, int s2, bool disqualified = false)
  {
    const int id =
        NewParticipant(FCompetition.GetCompetitionID(), FTree.GetDiscipline(0)->GetCompetitionDisciplineID());
    Exec(QStringLiteral("UPDATE Shooters SET LastName = '%1', FirstName = 'Jan' WHERE ShooterID = %2")
             .arg(lastName)
             .arg(FShooters));
    Exec(QStringLiteral("UPDATE Participants SET ClassID = %1, UsePersonal = 1, UseInterval = 1 WHERE "
                        "ParticipantID = %2")
             .arg(classID)
             .arg(id));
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
  int FStartRound = 1;
  QStringList FSQL;
};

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
  Builder()->CalculatePersonalList(list, FClassA);
  ASSERT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.Title, "Luchtgeweer Senioren Klasse A");
  EXPECT_FALSE(list.RestartAfterFinal);
  // The finalist with shots first, then the ranking continues the numbering.
  EXPECT_EQ(Column(list, &TPersonalItem::Name),
            QStringList({"Bb, Jan", "Aa, Jan", "Cc, Jan", "Dd, Jan", "Ee, Jan"}));
  EXPECT_EQ(Column(list, &TPersonalItem::Rank), QStringList({"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Column(list, &TPersonalItem::Remarks), QStringList({"", "QF ", "", "QF ", ""}));
  const std::vector<bool> prizes = {true, false, true, false, false};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(list.GetItem(i)->Prize, prizes[static_cast<size_t>(i)]) << i;
  const TPersonalItem &finalist = *list.GetItem(0);
  EXPECT_TRUE(finalist.Final.Present);
  EXPECT_EQ(finalist.Final.FinalTotal, "30.5");
  EXPECT_EQ(finalist.Final.Total, "217.5");
  EXPECT_EQ(finalist.Final.GetShot(1), "10.5");
  EXPECT_EQ(finalist.Final.GetSum(1, 3), "");
  EXPECT_EQ(finalist.Total, "187");
  EXPECT_EQ(list.GetItem(1)->Series[1], "95");
  EXPECT_EQ(list.GetItem(1)->Total, "190");
  EXPECT_TRUE(list.HasFinalRows());

  // An elimination final restarts the numbering after two empty rows.
  Exec(QStringLiteral("UPDATE Finals SET FinalType = %1").arg(ftElimination2017));
  Builder()->CalculatePersonalList(list, FClassA);
  EXPECT_TRUE(list.RestartAfterFinal);
  EXPECT_EQ(Column(list, &TPersonalItem::Rank), QStringList({"1", "", "", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(list.GetItem(0)->Total, "");
  EXPECT_EQ(list.GetItem(4)->Name, "Bb, Jan");
  EXPECT_EQ(list.GetItem(4)->Remarks, "QF ");

  // Without final output every finalist stays in the ranking, marked.
  FSettings.GetOutputSettings().SetIncludingFinal(false);
  Builder()->CalculatePersonalList(list, FClassA);
  EXPECT_EQ(Column(list, &TPersonalItem::Remarks), QStringList({"QF ", "QF ", "", "QF ", ""}));
  EXPECT_FALSE(list.GetItem(0)->Prize);
}

TEST_F(ResultListDatabase, ResultViewPrunesEmptyListsAndSkipsUnusedKinds)
{
  Exec(QStringLiteral(
           "INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) VALUES "
           "(%1, 1, 'Persoonlijk')")
           .arg(FCompetition.GetCompetitionID()));
  Exec(QStringLiteral(
           "INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) VALUES "
           "(%1, 2, 'Team')")
           .arg(FCompetition.GetCompetitionID()));
  Load(FSettings);
  Ranked(FClassA, "Aa", 95, 95);
  Exec(QStringLiteral(
           "INSERT INTO ReportFooterClasses (ReportFooterClassID, DisciplineTypeID, ClassID, SortKeyID, "
           "Description) VALUES (1, 1, %1, 1, 'Scheidsrechter')")
           .arg(FClassA));

  TResultView view;
  for (int kind : {1, 2, 3})
    view.AddResultViewType()->SetDisciplineTypeID(kind);
  view.AddResultViewClass()->SetClassID(FClassA);
  view.AddResultViewClass()->SetClassID(FClassB);

  TDisciplineTypeList tree;
  Builder()->CalculateResultView(tree, view);
  ASSERT_EQ(tree.GetCount(), 1);
  EXPECT_EQ(tree.GetItem(0)->Kind, 1);
  EXPECT_EQ(tree.GetItem(0)->Description, "Persoonlijk");
  ASSERT_EQ(tree.GetItem(0)->Disciplines.GetCount(), 1);
  const TDisciplineItem &discipline = *tree.GetItem(0)->Disciplines.GetItem(0);
  EXPECT_EQ(discipline.DisciplineCode, "LG");
  ASSERT_EQ(discipline.CategoryClasses.GetCount(), 1);
  const TCategoryClassItem &group = *discipline.CategoryClasses.GetItem(0);
  EXPECT_EQ(group.Title, "Senioren Klasse A");
  EXPECT_EQ(group.ClassCode, "A");
  EXPECT_EQ(group.CategoryCode, "SEN");
  EXPECT_EQ(group.List->Footer, QStringList({"Scheidsrechter"}));
}

TEST_F(ResultListDatabase, EveryListRunsOnTheDatabaseAndIntervalPrizesFollowTheSettings)
{
  for (int i = 0; i < 12; ++i)
    Ranked(FClassA, QStringLiteral("S%1").arg(i, 2, 10, QChar(u'0')), 99 - i, 90);
  const auto builder = Builder();
  TIntervalList interval;
  EXPECT_TRUE(builder->CalculateIntervalList(interval, FClassA));
  ASSERT_EQ(interval.GetCount(), 12);
  EXPECT_EQ(interval.Title, "Luchtgeweer");
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(interval.GetItem(i)->IntervalPrize, i == 0 || i == 5 || i == 10) << i;
  // Grouped per discipline: the second class of the discipline builds nothing.
  EXPECT_FALSE(builder->CalculateIntervalList(interval, FClassB));

  FSettings.GetIntervalSettings().SetIntervalPriceType(iptClass);
  FSettings.GetIntervalSettings().SetStartNumber(3);
  FSettings.GetIntervalSettings().SetIntervalNumber(4);
  FSettings.GetIntervalSettings().SetMarkAlwaysFirst(false);
  EXPECT_TRUE(Builder()->CalculateIntervalList(interval, FClassA));
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(interval.GetItem(i)->IntervalPrize, i == 2 || i == 6 || i == 10) << i;

  TUnlimitedSerieList unlimited;
  EXPECT_TRUE(builder->CalculateUnlimitedSerieList(unlimited, FClassA));
  TChampionshipList championship;
  builder->CalculateChampionshipList(championship, FClassA);
  TDivisorList divisor;
  // The per-discipline lists of one pass are built once.
  EXPECT_FALSE(builder->CalculateDivisorList(divisor, FClassA));
  builder->ResetDoneLists();
  EXPECT_TRUE(builder->CalculateDivisorList(divisor, FClassA));
  TTeamList team;
  builder->CalculateTeamList(team, FClassA);
  const int final = NewFinal(FClassA, ftEliminationMixedTeam);
  builder->CalculateTeamFinalList(team, final);
  TPersonalList finalList;
  builder->CalculateFinalResultList(finalList, final);
  TClubGroupList clubs;
  builder->BuildClubGroups(clubs);
  EXPECT_EQ(clubs.GetCount(), 1);
  EXPECT_EQ(clubs.GetItem(0)->ParticipantCount, 12);
}

TEST_F(ResultListDatabase, FinalListLettersAndDeviceRanks)
{
  std::vector<int> ids;
  for (int i = 0; i < 4; ++i)
    ids.push_back(Ranked(FClassA, QStringLiteral("F%1").arg(i), 90, 90));
  const int final = NewFinal(FClassA, ftElimination3P, 10);
  Finalist(final, 1, ids[0], {10.0, 10.0});
  Finalist(final, 2, ids[1], {10.0, 10.2});
  Finalist(final, 3, ids[2], {10.2, 10.0});
  Finalist(final, 4, ids[3], {9.0, 9.0});
  TPersonalList list;
  Builder()->CalculateFinalResultList(list, final);
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetItem(0)->Final.FinalNumberText, "B");
  EXPECT_EQ(list.GetItem(1)->Final.FinalNumberText, "C");
  EXPECT_EQ(list.GetItem(3)->Final.FinalNumberText, "D");
  EXPECT_EQ(list.Title, "Finale");

  TMonitorFinalList device;
  Builder()->BuildDeviceFinalList(device, final);
  ASSERT_EQ(device.GetCount(), 4);
  EXPECT_EQ(device.GetRank(ids[1]), 1);
  EXPECT_EQ(device.GetRank(ids[2]), 1);
  EXPECT_EQ(device.GetRank(ids[0]), 3);
  EXPECT_EQ(device.GetRank(ids[3]), 4);
}

TEST_F(ResultListDatabase, PeriodListListsRoundsFromTheStartRound)
{
  FCompetition.SetCompetitionType(ctPeriodCompetition);
  const int p = Ranked(FClassA, "Pp", 90, 90);
  for (int round = 1; round <= 5; ++round)
  {
    Exec(QStringLiteral(
             "INSERT INTO CompetitionRounds (CompetitionID, TotalNumber, Mandatory) VALUES (%1, %2, 0)")
             .arg(FCompetition.GetCompetitionID())
             .arg(round));
    if (round == 4)
      continue;
    if (round != 0)
      Exec(QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks) VALUES (%1, %2, '')")
               .arg(p)
               .arg(round));
    Exec(QStringLiteral("INSERT INTO RoundTotals (ParticipantID, TotalNumber, Total, SortKey, "
                        "ForCalculation) VALUES (%1, %2, %3, 'x', 1)")
             .arg(p)
             .arg(round)
             .arg(180 + round));
  }
  Exec(QStringLiteral(
           "INSERT INTO PeriodTotals (ParticipantID, PeriodTotal, PeriodAverage, PeriodRoundCount, SortKey) "
           "VALUES (%1, 735, 183.75, 4, 'x')")
           .arg(p));
  FStartRound = 3;
  TPersonalList list;
  Builder()->CalculatePersonalList(list, FClassA);
  ASSERT_EQ(list.GetCount(), 1);
  const TPersonalItem &row = *list.GetItem(0);
  EXPECT_EQ(row.Total, "735");
  EXPECT_EQ(row.PeriodAverage, "183.8");
  QStringList rounds;
  QStringList totals;
  for (int i = 0; i < row.Rounds.GetCount(); ++i)
  {
    rounds << row.Rounds.GetItem(i)->Round;
    totals << row.Rounds.GetItem(i)->Total;
  }
  EXPECT_EQ(rounds, QStringList({"3", "4", "5", "1", "2"}));
  EXPECT_EQ(totals, QStringList({"183", "", "185", "181", "182"}));

  TTeamList team;
  try
  {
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
  FCompetition.SetCompetitionType(ctInternationalMatch);
  TUnlimitedSerieList unlimited;
  EXPECT_FALSE(Builder()->CalculateUnlimitedSerieList(unlimited, FClassA));
  TIntervalList interval;
  EXPECT_FALSE(Builder()->CalculateIntervalList(interval, FClassA));
  EXPECT_EQ(interval.GetCount(), 0);
  FCompetition.SetCompetitionType(ctLeagueMatch);
  EXPECT_THROW(Builder()->CalculateUnlimitedSerieList(unlimited, FClassA), Exception);
  FCompetition.SetCompetitionType(99);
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

} // namespace
