#pragma once

// The switches of result entry (settings group "Input").

#include "model/custom_competition_settings.h"

// The value of a three-state switch (Personal, ChampionShip, RecMed,
// Performance, Interval).
enum TThreeStateSwitch : int
{
  tssAdjustable = 0, // "Instelbaar": chosen per participant
  tssAlwaysOn = 1,   // "Definitief aan"
  tssAlwaysOff = 2,  // "Definitief uit"
};

class TInputSettings : public TCustomCompetitionSettings
{
  FW_CLASS(TInputSettings)

public:
  TInputSettings();

  // A shooter may take part only once per competition discipline.
  VINTER_BOOL_SETTING(CheckParticipantUniqueness, true)
  // Three-state switches. ChampionShip reads "adjustable" when its row is
  // missing, while a new group writes "always off".
  VINTER_INT_SETTING(Personal, 1)
  VINTER_INT_SETTING(ChampionShip, 0)
  VINTER_INT_SETTING(RecMed, 2)
  VINTER_INT_SETTING(Performance, 2)
  VINTER_INT_SETTING(Interval, 2)
  VINTER_BOOL_SETTING(RecMedNeverOnTenth, false)
  VINTER_BOOL_SETTING(UseCardNumbers, false)
  VINTER_BOOL_SETTING(UseDisciplineLinks, false)
  VINTER_BOOL_SETTING(UseDivisor, false)
  VINTER_BOOL_SETTING(UsePersonalPricePreference, false)
  // Codes (text) allowed as start numbers.
  VINTER_BOOL_SETTING(UseRegisterCode, false)
  VINTER_BOOL_SETTING(UseRegisterID, false)
  VINTER_BOOL_SETTING(UseUnlimitedSeries, false)
  VINTER_BOOL_SETTING(UseWeaponInfo, false)
};
