#pragma once

// Unlimited (extra) series (settings group "UnlimitedSeries").

#include "model/custom_competition_settings.h"

// How unlimited series are ranked together (UnlimitedSeries
// "CalculationType").
enum TUnlimitedCalculationType : int
{
  uctClass = 0,
  uctCategory = 1,
  uctDiscipline = 2,
};

class TUnlimitedSeriesSettings : public TCustomCompetitionSettings
{
  FW_CLASS(TUnlimitedSeriesSettings)

public:
  TUnlimitedSeriesSettings();

  // Shots per unlimited series.
  VINTER_INT_SETTING(Shots, 10)
  VINTER_INT_SETTING(CalculationType, uctClass)
  // Unlimited series a participant may have at most.
  VINTER_INT_SETTING(MaximumSeries, 10)
};
