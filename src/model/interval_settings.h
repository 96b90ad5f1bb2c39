#pragma once

// The interval prize (settings group "Interval").

#include "model/custom_competition_settings.h"

// How the interval prize is grouped (Interval "IntervalPriceType").
enum TIntervalPriceType : int
{
  iptClass = 0,
  iptCategory = 1,
  iptDiscipline = 2,
};

class TIntervalSettings : public TCustomCompetitionSettings
{
  FW_CLASS(TIntervalSettings)

public:
  TIntervalSettings();

  // Step size of the interval prize.
  VINTER_INT_SETTING(IntervalNumber, 5)
  VINTER_INT_SETTING(IntervalPriceType, iptDiscipline)
  // The number from which the interval starts.
  VINTER_INT_SETTING(StartNumber, 1)
  VINTER_BOOL_SETTING(MarkAlwaysFirst, true)
};
