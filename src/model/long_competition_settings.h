#pragma once

// A period competition (competition kind 1, settings group
// "LongCompetition"): how rounds are named, numbered and counted. A load
// that finds no row at all fills the group with the values of a new one.

#include "model/custom_competition_settings.h"

// How a period result is made of its rounds (LongCompetition
// "CalculationType").
enum TLongCompetitionCalculationType : int
{
  lcctTotal = 0,   // the sum of the rounds
  lcctAverage = 1, // their average
};

// How rounds are numbered (LongCompetition "RoundType").
enum TLongCompetitionRoundType : int
{
  lcrtNumber = 0,
  lcrtWeekNumber = 1,
};

class TLongCompetitionSettings : public TCustomCompetitionSettings
{
  FW_CLASS(TLongCompetitionSettings)

public:
  TLongCompetitionSettings();

  // After the inherited hook: a group without any row gets the values of a
  // new group (new rows, inserted by the next store).
  void AfterLoad() override;
  // Writes the values of a new group through the setters.
  void SetDefaults();

  // The word used for a round.
  VINTER_TEXT_SETTING(RoundDescription, "")
  VINTER_INT_SETTING(CalculationType, lcctTotal)
  VINTER_INT_SETTING(RoundType, lcrtNumber)
  // The number of the first round; rounds numbered below it sort after the
  // others.
  VINTER_INT_SETTING(StartRound, 0)
  VINTER_INT_SETTING(MinimumRounds, 0)
  VINTER_INT_SETTING(MaximumRounds, 0)
  // The number of rounds that count in the result.
  VINTER_INT_SETTING(CalculateRounds, 0)
};
