// The evaluation of the final results entry: running sums, which finalists
// the stage plan greys from which shot on, the pairs of the mixed-team
// final and the equal totals. No database: the final is filled in memory.

#include <gtest/gtest.h>

#include <map>

#include "finals/final_results_evaluation.h"
#include "framework/number_format.h"
#include "model/final_edit.h"

namespace final_results_evaluation_test
{

namespace
{
using namespace FinalResultsEntry;

class FinalEvaluationFixture
{
public:
  // A final of that type with n finalists 101, 102, ... at positions 1..n,
  // each with a qualification total and no shots.
  FinalEvaluationFixture(int type, int n, int shots)
  {
    Final.SetFinalType(type);
    Final.SetParticipants(n);
    Final.SetShots(shots);
    for (int p = 1; p <= n; ++p)
    {
      TFinalTotal *total = Final.AddFinalTotal();
      total->SetFinalNumber(p);
      total->SetParticipantID(100 + p);
      total->SetTotalNumber(0);
      auto item = std::make_unique<TFinalParticipantCacheItem>();
      item->ParticipantID = 100 + p;
      item->TotalNumber = 0;
      item->PersonalTotal = 500 + p;
      Items[100 + p] = std::move(item);
    }
  }

  // Every finalist gets `value` for shots 1..count.
  void ShootAll(int count, double value)
  {
    for (int p = 1; p <= Final.GetParticipants(); ++p)
      for (int g = 1; g <= count; ++g)
        Shoot(p, g, value);
  }

  void Shoot(int position, int shot, double value)
  {
    TFinalTotal *total = Final.FindByFinalNumber(position);
    TFinalShotBO *s = total->FindShot(shot);
    if (!s)
    {
      s = total->AddShot();
      s->SetShotNumber(shot);
    }
    s->SetShot(value);
  }

  void ShootOff(int position, int shot, int number, double value)
  {
    TFinalShootOffShotBO *s = Final.FindByFinalNumber(position)->AddShootOffShot();
    s->SetShotNumber(shot);
    s->SetShootOffNumber(number);
    s->SetShot(value);
  }

  void Evaluate()
  {
    UpdateTotals(
        Final, FinalStageParameters(Final.GetFinalType(), Final.GetParticipants()), CellItems,
        [this](int participantID, int totalNumber) -> const TFinalParticipantCacheItem *
        {
          auto it = Items.find(participantID);
          return it != Items.end() && it->second->TotalNumber == std::max(0, totalNumber) ? it->second.get()
                                                                                          : nullptr;
        },
        Evaluation);
  }

  // The first shot from which the position is greyed, 0 when never.
  int GreyedFrom(int position) const
  {
    for (int g = 1; g <= Final.GetShots(); ++g)
      if (Evaluation.IsEliminated(position, g))
      {
        for (int h = g; h <= Final.GetShots(); ++h)
          EXPECT_TRUE(Evaluation.IsEliminated(position, h)) << "position " << position << " shot " << h;
        return g;
      }
    return 0;
  }

  TFinalEdit Final;
  std::map<int, std::unique_ptr<TFinalParticipantCacheItem>> Items;
  TFinalParticipantCellItems CellItems;
  TFinalEvaluation Evaluation;
};
} // namespace

// Type 3 with eight finalists: the lowest after shot 8 is greyed from shot
// 9 on; on equal sums without shoot-off the higher position goes; a
// shoot-off shot held at stage shot 8 saves a tied finalist.
TEST(FinalResultsEvaluation, EliminationTypeGreysTheLowestAfterTheStageShot)
{
  {
    FinalEvaluationFixture f(3, 8, 20);
    f.ShootAll(8, 10.0);
    f.Shoot(3, 8, 9.0);
    f.Evaluate();
    EXPECT_EQ(f.GreyedFrom(3), 9);
    EXPECT_EQ(f.GreyedFrom(1), 0);
    EXPECT_FALSE(f.Evaluation.IsEliminated(3, 8));
  }
  {
    FinalEvaluationFixture f(3, 8, 20);
    f.ShootAll(8, 10.0);
    f.Evaluate();
    EXPECT_EQ(f.GreyedFrom(8), 9);
    // Still all equal after shot 10: the next highest number goes.
    EXPECT_EQ(f.GreyedFrom(7), 11);
  }
  {
    FinalEvaluationFixture f(3, 8, 20);
    f.ShootAll(8, 10.0);
    f.ShootOff(8, 8, 1, 10.5);
    f.ShootOff(7, 8, 1, 9.5);
    f.Evaluate();
    EXPECT_EQ(f.GreyedFrom(8), 0);
    EXPECT_EQ(f.GreyedFrom(6), 9);
  }
}

// The first eliminations of each plan: which places go after which shot.
TEST(FinalResultsEvaluation, StagePlansOfTheEliminationTypes)
{
  struct Case
  {
    int Type, Finalists, Shots;
    std::vector<std::pair<int, int>> GreyedFrom; // position, first greyed shot
  };
  // Position p shoots 10 + p / 100 every shot, so the lowest position number
  // is the lowest and goes first.
  const Case cases[] = {
      // 10 finalists: places 10 and 9 go after shots 8 and 10.
      {3, 10, 24, {{1, 9}, {2, 11}, {3, 13}, {10, 0}}},
      // 6 finalists: the steps for places 8 and 7 use shots 8 and 10.
      {3, 6, 20, {{1, 13}, {2, 15}, {6, 0}}},
      {5, 8, 24, {{1, 13}, {2, 15}, {8, 0}}},
      // Two go after shot 40, then one after every shot.
      {4, 8, 45, {{1, 41}, {2, 41}, {3, 42}, {4, 43}, {8, 0}}},
  };
  for (const Case &c : cases)
  {
    FinalEvaluationFixture f(c.Type, c.Finalists, c.Shots);
    for (int p = 1; p <= c.Finalists; ++p)
      for (int g = 1; g <= c.Shots; ++g)
        f.Shoot(p, g, 10.0 + p / 100.0);
    f.Evaluate();
    for (const auto &[position, from] : c.GreyedFrom)
      EXPECT_EQ(f.GreyedFrom(position), from)
          << "type " << c.Type << " n " << c.Finalists << " p " << position;
  }
}

// Type 6 with five pairs: pairs go after shots 17, 19 and 21; two remain.
// A third member of a team belongs to no pair.
TEST(FinalResultsEvaluation, MixedTeamPairsGoTogether)
{
  FinalEvaluationFixture f(6, 10, 24);
  for (int p = 1; p <= 10; ++p)
    f.Items[100 + p]->TeamID = (p + 1) / 2; // positions 1+2 team 1, ...
  // Team k shoots 10 + k / 10: team 1 is the lowest.
  for (int p = 1; p <= 10; ++p)
    for (int g = 1; g <= 24; ++g)
      f.Shoot(p, g, 10.0 + ((p + 1) / 2) / 10.0);
  f.Evaluate();
  ASSERT_EQ(f.CellItems.Pairs.size(), 5u);
  const int expected[] = {18, 18, 20, 20, 22, 22, 0, 0, 0, 0};
  for (int p = 1; p <= 10; ++p)
    EXPECT_EQ(f.GreyedFrom(p), expected[p - 1]) << p;

  FinalEvaluationFixture three(6, 10, 24);
  for (int p = 1; p <= 10; ++p)
    three.Items[100 + p]->TeamID = p <= 3 ? 1 : p;
  three.Evaluate();
  TFinalMixedTeamItem *pair = three.CellItems.FindPairOfPosition(1);
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->SecondMember->Position, 2);
  EXPECT_EQ(three.CellItems.FindPairOfPosition(3), nullptr);
}

// Type 0 counts the qualification total in the running sums and greys
// nothing; the final sum leaves out the S-Off shot; equal total texts are
// marked, an empty total never.
TEST(FinalResultsEvaluation, NormalFinalSumsAndTies)
{
  FinalEvaluationFixture f(0, 4, 10);
  f.Shoot(1, 1, 9.5);
  f.Shoot(1, 11, 10.0); // the S-Off column
  f.Shoot(2, 1, 8.5);   // 502 + 8.5 = 510.5 = 501 + 9.5
  f.Final.FindByFinalNumber(4)->ClearParticipant();
  f.Final.FindByFinalNumber(3)->ClearParticipant();
  f.Evaluate();
  EXPECT_DOUBLE_EQ(f.CellItems.Positions[0]->Cells[0].Cumulative, 510.5);
  EXPECT_DOUBLE_EQ(f.CellItems.Positions[0]->Cells[9].Cumulative, 510.5);
  EXPECT_DOUBLE_EQ(f.Final.FindByFinalNumber(1)->GetTotal(), 9.5);
  const TFormatSettings user = UserFormatSettings();
  EXPECT_EQ(f.Evaluation.FinalSumTexts[0], FormatFloat(QStringLiteral("###0.0"), 9.5, user));
  EXPECT_EQ(f.Evaluation.TotalTexts[0], FormatFloat(QStringLiteral("###0.0"), 510.5, user));
  EXPECT_EQ(f.Evaluation.TotalTexts[1], f.Evaluation.TotalTexts[0]);
  EXPECT_TRUE(f.Evaluation.Tied[0]);
  EXPECT_TRUE(f.Evaluation.Tied[1]);
  EXPECT_TRUE(f.Evaluation.TotalTexts[2].isEmpty());
  EXPECT_FALSE(f.Evaluation.Tied[2]);
  EXPECT_FALSE(f.Evaluation.Tied[3]);
  for (int p = 1; p <= 4; ++p)
    EXPECT_EQ(f.GreyedFrom(p), 0);
}

TEST(FinalResultsEvaluation, StandingValuesEqualWithinARelativeMargin)
{
  EXPECT_TRUE(SameStandingValue(100.0, 100.0 + 1e-11));
  EXPECT_FALSE(SameStandingValue(100.0, 100.0 + 1e-9));
  EXPECT_TRUE(SameStandingValue(0.0, 1e-13));
  EXPECT_FALSE(SameStandingValue(0.0, 1e-11));
}

} // namespace final_results_evaluation_test
