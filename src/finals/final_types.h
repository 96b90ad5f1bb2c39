#pragma once

// The rules of the final types that the final dialog, the control panel,
// the results entry, the monitors and the prints all follow: the order and
// texts of the type list, what choosing a type puts into a final, the shot
// count that follows the number of finalists, the position labels and the
// stage plan of the elimination types.

#include "model/final_bo.h"

#include <QString>

#include <array>

class TFinalBO;

// Finalists of a final.
inline constexpr int KMinimumFinalists = 1;
inline constexpr int KMaximumFinalists = 16;

// One entry of the final type list: its type, its language key (below the
// final dialog's section) and its built-in text.
struct TFinalTypeEntry
{
  TFinalType Type;
  const char *Key;
  const char *DefaultText;
};

// The type list in the order the final dialog shows it: 6, 5, 3, 4, 0, 1, 2.
const std::array<TFinalTypeEntry, 7> &FinalTypeList();

// 0 to 6.
bool IsKnownFinalType(int finalType);
// Types 3 to 6: letter-labelled positions and a stage plan.
bool IsEliminationFinal(int finalType);

// What choosing a type in the final dialog puts into the final.
struct TFinalTypeDefaults
{
  // -1: the number of finalists stays as it is.
  int Participants;
  int Shots;
  // The shot count follows from the type (and the finalists) and may not be
  // chosen.
  bool ShotsLocked;
};
TFinalTypeDefaults FinalTypeDefaults(int finalType);

// The shot count of a final of that type with n finalists, for the types
// whose count follows the finalists (3, 5 and 6); false for the others,
// whose count a change of the finalists leaves alone. n outside the type's
// range counts as its nearest end, so 0 (an empty field) gives the lowest.
bool ShotsForFinalists(int finalType, int finalists, int &shots);

// The shot count stored when the dialog's shot text is no number.
int DefaultShotsOfType(int finalType);

bool IsValidFinalistCount(int finalists);

// A new final of the competition: type 0, 8 finalists, 10 shots, neither
// completed nor printed, created and modified now.
void InitNewFinal(TFinalBO &final, int competitionID);

// The label of finalist position 1, 2, ...: a letter (A, B, C, ...) in the
// elimination types, the number in the others.
QString FinalPositionLabel(int finalType, int position);

// The stage plan of an elimination final. The first stage is a number of
// series fired without elimination; after it the lowest finalist (type 6:
// the lowest pair) goes at every elimination step until the last are left.
struct TFinalStagePlan
{
  int ShotsPerSeries = 0;
  int FirstStageSeries = 0;
  int FirstStageShots = 0;
  // The shot after which the first elimination falls, how many go then, and
  // the shots between later eliminations (one each).
  int FirstEliminationShot = 0;
  int FirstEliminationCount = 0;
  int ShotsBetweenEliminations = 0;
  // Finalists (type 6: pairs) the eliminations start from: the number of
  // finalists, at least 8 (type 6: at least 10, in pairs).
  int Starting = 0;
  // Eliminations stop when this many are left: 1 finalist, or 2 pairs in
  // type 6.
  int LeftAtEnd = 0;
  // 2 when the plan counts pairs (type 6), else 1.
  int UnitSize = 1;
};

// False for the types without a stage plan (0, 1 and 2).
bool GetFinalStagePlan(int finalType, int finalists, TFinalStagePlan &plan);
// How many finalists (pairs in type 6) the plan eliminates after that shot.
int EliminationsAfterShot(const TFinalStagePlan &plan, int shot);
// How many are still in after that shot (Starting before the first
// elimination).
int LeftAfterShot(const TFinalStagePlan &plan, int shot);
