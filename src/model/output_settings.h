#pragma once

// Output options of a competition (settings group "Output"). Colours are
// integers whose bytes from high to low are blue, green, red.

#include "model/custom_competition_settings.h"

// How a result list numbers its rows (Output "SortingType").
enum TSortingType : int
{
  ISSFAllNumbered = 0,       // all ranked on score
  ISSFEqualsNotNumbered = 1, // the first 8 on score, the rest by name
};

class TOutputSettings : public TCustomCompetitionSettings
{
  FW_CLASS(TOutputSettings)

public:
  TOutputSettings();

  // "." means: use the competition's title.
  VINTER_TEXT_SETTING(CompetitionShortTitle, ".")
  VINTER_BOOL_SETTING(IncludingFinal, true)
  // Empty: the interface language.
  VINTER_TEXT_SETTING(PresentationLanguageCode, "")
  VINTER_INT_SETTING(SortingType, ISSFAllNumbered)
  // Shots of 8 and below (red), 9s (yellow), 10s (green).
  VINTER_INT_SETTING(ShotColorNormal, 0x0000FF)
  VINTER_INT_SETTING(ShotColorBeforeMax, 0x00FFFF)
  VINTER_INT_SETTING(ShotColorMax, 0x00FF00)
};
