/*
 * Maps each final type's shot numbering and countdown times for the final's control. Up and Down
 * step a shot number through the series then single-shot schedule of each elimination type, and
 * the exported steppers wrap above 99 to 0 and stop at 0 going down. The durations are read from
 * the display object, with fixed values for the three-position type's series.
 */
#include "finals/final_control_rules.h"

#include "framework/number_format.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"

#include <algorithm>

namespace
{
// Shot and shoot-off numbers above this wrap to 0 when stepped up.
constexpr int KHighestNumber = 99;

// Jumps over the shots inside a series; for ftElimination the numbers go 1, 3, 6, 7, 8.
int Up(int finalType, int shot)
{
  switch (finalType)
  {
  case ftElimination:
    // Two series of three, then single shots.
    if (shot == 1)
      return 3;
    if (shot == 3)
      return 6;
    return shot + 1;
  case ftElimination2017:
    if (shot == 1)
      return 5;
    if (shot == 5)
      return 10;
    return shot + 1;
  // Shots 1 to 4 all jump to 5, then 5 goes to 10 and so on up to 35 to 40, after which 40 goes to
  // 41.
  case ftElimination3P:
    // Eight series of five, then single shots.
    if (shot >= 1 && shot <= 4)
      return 5;
    if (shot >= 5 && shot <= 35 && shot % 5 == 0)
      return shot + 5;
    return shot + 1;
  case ftEliminationMixedTeam:
    if (shot == 1)
      return 5;
    if (shot == 5 || shot == 10)
      return shot + 5;
    return shot + 1;
  default:
    return shot + 1;
  }
}

// The reverse jumps mirror the series ends: for ftElimination, 6 goes back to 3 and every other
// shot steps down by one.
int Down(int finalType, int shot)
{
  switch (finalType)
  {
  case ftElimination:
    return shot == 6 ? 3 : shot - 1;
  case ftElimination2017:
    return shot == 10 ? 5 : shot - 1;
  case ftElimination3P:
    return shot >= 10 && shot <= 40 && shot % 5 == 0 ? shot - 5 : shot - 1;
  case ftEliminationMixedTeam:
    return shot == 10 || shot == 15 ? shot - 5 : shot - 1;
  default:
    return shot - 1;
  }
}
} // namespace

int ShotNumberUp(int finalType, int shotNumber)
{
  const int next = Up(finalType, shotNumber);
  // For example, stepping up from 99 gives 100 here and is turned into 0.
  return next > KHighestNumber ? 0 : next;
}

int ShotNumberDown(int finalType, int shotNumber)
{
  return std::max(Down(finalType, shotNumber), 0);
}

int ShootOffNumberUp(int shootOffNumber)
{
  return shootOffNumber >= KHighestNumber ? 0 : shootOffNumber + 1;
}

int ShootOffNumberDown(int shootOffNumber)
{
  return std::max(shootOffNumber - 1, 0);
}

// Shots inside the series part of a final get the series countdown and later shots get the
// per-shot countdown; the three-position type uses fixed durations by shot range instead.
int DurationForShot(const TFinalDisplayBO &display, int finalType, int shotNumber)
{
  switch (finalType)
  {
  case ftElimination:
    return shotNumber <= 6 ? display.GetCountdownDurationSeries() : display.GetCountdownDurationShot();
  case ftElimination2017:
    return shotNumber <= 10 ? display.GetCountdownDurationSeries() : display.GetCountdownDurationShot();
  case ftEliminationMixedTeam:
    return shotNumber <= 15 ? display.GetCountdownDurationSeries() : display.GetCountdownDurationShot();
  case ftElimination3P:
    if (shotNumber <= 15)
      return 200;
    if (shotNumber <= 30)
      return 150;
    if (shotNumber <= 40)
      return 250;
    return display.GetCountdownDurationShot();
  default:
    return display.GetCountdownDurationShot();
  }
}

// Returns false only for the presentation, which has no countdown, and leaves duration unchanged
// then; any display type not listed gets the preparation countdown.
bool DurationForDisplayType(const TFinalDisplayBO &display, int finalType, int displayType, int &duration)
{
  switch (displayType)
  {
  case fdtPresentation:
    return false;
  case fdtSighters:
    duration = display.GetCountdownDurationSighters();
    return true;
  case fdtResultList:
  case fdtVisuals:
    duration = DurationForShot(display, finalType, display.GetShotNumber());
    return true;
  case fdtShootOff:
    duration = display.GetCountdownDurationShot();
    return true;
  default:
    duration = display.GetCountdownDurationPreparation();
    return true;
  }
}

// Collects every configured countdown, drops zero and duplicates, and sorts ascending, so
// durations 60, 0, 60 and 30 give 30, 60.
QList<int> CountdownDurationChoices(const TFinalDisplayBO &display)
{
  QList<int> choices;
  for (const int value : {display.GetCountdownDuration(), display.GetCountdownDurationPreparation(),
                          display.GetCountdownDurationShot(), display.GetCountdownDurationSighters(),
                          display.GetCountdownDurationSighters2(), display.GetCountdownDurationSighters3(),
                          display.GetCountdownDurationSeries()})
    if (value != 0 && !choices.contains(value))
      choices.append(value);
  std::sort(choices.begin(), choices.end());
  return choices;
}

// A mixed team final counts pairs, so the highest finalist number is half the participants passed
// through Round.
int MaximumFinalistNumber(int finalType, int participants)
{
  if (finalType == ftEliminationMixedTeam)
    return static_cast<int>(Round(participants / 2.0));
  return participants;
}
