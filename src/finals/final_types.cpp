/*
 * Implements the final type rules declared in the header as plain functions over the type number,
 * with the static type list as the only stored data. The type checks rely on the types being
 * numbered 0 to 6, normal first and mixed team last, with the elimination types at the top.
 * GetFinalStagePlan is the entry point for elimination timing: callers fill a plan once and pass
 * it to LeftAfterShot and EliminationsAfterShot, which derive everything from its fields. Shot
 * counts come from ShotsForFinalists for the types whose count grows with the field, and from
 * FinalTypeDefaults or DefaultShotsOfType otherwise.
 */
#include "finals/final_types.h"

#include "framework/number_format.h"
#include "model/final_bo.h"

#include <algorithm>

const std::array<TFinalTypeEntry, 7> &FinalTypeList()
{
  static const std::array<TFinalTypeEntry, 7> list = {{
      {ftEliminationMixedTeam, "ftEliminationMixedTeam", "Elimination Mixed Team"},
      {ftElimination2017, "ftElimination2017", "Elimination"},
      {ftElimination, "ftElimination", "Elimination (3 shot series)"},
      {ftElimination3P, "ftElimination3P", "Elimination 3P"},
      {ftNormal, "ftNormal", "Normal"},
      {ftShootOff, "ftShootOff", "Shoot Off"},
      {ftOpen, "ftOpen", "Open"},
  }};
  return list;
}

bool IsKnownFinalType(int finalType)
{
  return finalType >= ftNormal && finalType <= ftEliminationMixedTeam;
}

bool IsEliminationFinal(int finalType)
{
  return finalType >= ftElimination && finalType <= ftEliminationMixedTeam;
}

TFinalTypeDefaults FinalTypeDefaults(int finalType)
{
  switch (finalType)
  {
  case ftShootOff:
    return {-1, 5, false};
  case ftElimination:
    return {8, 20, true};
  case ftElimination3P:
    return {8, 45, true};
  case ftElimination2017:
    return {8, 24, true};
  case ftEliminationMixedTeam:
    return {10, 24, true};
  default:
    return {8, 10, false};
  }
}

bool ShotsForFinalists(int finalType, int finalists, int &shots)
{
  // Each finalist above the smallest field adds one elimination step of
  // two shots.
  const auto rule = [&](int base, int low)
  {
    // Example for type 3 with 10 finalists: 20 + 2 * (10 - 8) = 24. With 20 finalists the clamp
    // gives 16, so 20 + 16 = 36. With 0 finalists the clamp gives 8, so the count is 20.
    shots = base + 2 * (std::clamp(finalists, low, KMaximumFinalists) - low);
    return true;
  };
  switch (finalType)
  {
  case ftElimination:
    return rule(20, 8);
  case ftElimination2017:
    return rule(24, 8);
  case ftEliminationMixedTeam:
    return rule(24, 10);
  default:
    return false;
  }
}

int DefaultShotsOfType(int finalType)
{
  switch (finalType)
  {
  case ftElimination:
    return 20;
  case ftElimination3P:
    return 45;
  case ftElimination2017:
    return 24;
  default:
    return 10;
  }
}

bool IsValidFinalistCount(int finalists)
{
  return finalists >= KMinimumFinalists && finalists <= KMaximumFinalists;
}

void InitNewFinal(TFinalBO &final, int competitionID)
{
  final.SetCompetitionID(competitionID);
  final.SetFinalType(ftNormal);
  final.SetParticipants(8);
  final.SetShots(10);
  final.SetCompleted(false);
  final.SetPrinted(false);
  // One reading of the clock, so a new final's created and modified stamps are equal.
  const TDateTime now = Now();
  final.SetCreated(now);
  final.SetModified(now);
}

QString FinalPositionLabel(int finalType, int position)
{
  // Letters run out after Z, so positions past 26 fall back to the number even in an elimination
  // final.
  if (IsEliminationFinal(finalType) && position >= 1 && position <= 26)
    return QString(QChar(u'A' + (position - 1)));
  return IntToStr(position);
}

bool GetFinalStagePlan(int finalType, int finalists, TFinalStagePlan &plan)
{
  // Resetting first means a false return leaves an all-zero plan with UnitSize 1, and the types
  // below only set what differs.
  plan = TFinalStagePlan();
  switch (finalType)
  {
  case ftElimination:
    plan.ShotsPerSeries = 3;
    plan.FirstStageSeries = 2;
    plan.FirstEliminationShot = 8;
    plan.FirstEliminationCount = 1;
    plan.ShotsBetweenEliminations = 2;
    break;
  case ftElimination3P:
    plan.ShotsPerSeries = 5;
    plan.FirstStageSeries = 8;
    plan.FirstEliminationShot = 40;
    plan.FirstEliminationCount = 2;
    plan.ShotsBetweenEliminations = 1;
    break;
  case ftElimination2017:
    plan.ShotsPerSeries = 5;
    plan.FirstStageSeries = 2;
    plan.FirstEliminationShot = 12;
    plan.FirstEliminationCount = 1;
    plan.ShotsBetweenEliminations = 2;
    break;
  case ftEliminationMixedTeam:
    plan.ShotsPerSeries = 5;
    plan.FirstStageSeries = 3;
    plan.FirstEliminationShot = 17;
    plan.FirstEliminationCount = 1;
    plan.ShotsBetweenEliminations = 2;
    plan.UnitSize = 2;
    break;
  default:
    return false;
  }
  plan.FirstStageShots = plan.ShotsPerSeries * plan.FirstStageSeries;
  if (plan.UnitSize == 2)
  {
    // Pairs: at least 10 finalists count, halved. For example, 12 finalists give 6 pairs and 4
    // finalists give 5.
    plan.Starting = static_cast<int>(Round(std::max(finalists, 10) / 2.0));
    plan.LeftAtEnd = 2;
  }
  else
  {
    plan.Starting = std::max(finalists, 8);
    plan.LeftAtEnd = 1;
  }
  return true;
}

int LeftAfterShot(const TFinalStagePlan &plan, int shot)
{
  // Before the first elimination shot the full field is in. The guard also keeps an empty plan
  // from dividing by zero.
  if (plan.UnitSize < 1 || shot < plan.FirstEliminationShot || plan.ShotsBetweenEliminations < 1)
    return plan.Starting;
  // Example for type 3 with 8 finalists: shot 8 gives steps 0 and gone 1, so 7 are left. Shot 9
  // still leaves 7. Shot 10 gives gone 2, so 6 are left. From shot 20 on the floor of LeftAtEnd
  // keeps it at 1.
  const int steps = (shot - plan.FirstEliminationShot) / plan.ShotsBetweenEliminations;
  const int gone = plan.FirstEliminationCount + steps;
  return std::max(plan.Starting - gone, std::min(plan.Starting, plan.LeftAtEnd));
}

int EliminationsAfterShot(const TFinalStagePlan &plan, int shot)
{
  // The drop from the previous shot. Type 4 at shot 40: 8 - 6 = 2. Type 3 at shot 9: 7 - 7 = 0.
  return LeftAfterShot(plan, shot - 1) - LeftAfterShot(plan, shot);
}
