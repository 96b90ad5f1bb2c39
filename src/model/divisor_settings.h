#pragma once

// Divisor series (settings group "Divisor").

#include "model/custom_competition_settings.h"

// How divisor series are ranked together (Divisor "CalculationType").
enum TDivisorCalculationType : int
{
  dctClass = 0,
  dctCategory = 1,
  dctDiscipline = 2,
};

class TDivisorSettings : public TCustomCompetitionSettings
{
  FW_CLASS(TDivisorSettings)

public:
  TDivisorSettings();

  // Shots per divisor series.
  VINTER_INT_SETTING(Shots, 10)
  VINTER_INT_SETTING(CalculationType, dctDiscipline)
  // The highest divisor that ranks; 0 or less means no maximum.
  VINTER_INT_SETTING(MaximumScore, 0)
};
