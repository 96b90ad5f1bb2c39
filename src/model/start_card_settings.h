#pragma once

// The start card printed for a participant (settings group "StartCard").
// Every switch reads false when its row is missing, although a new group
// writes true for the address, postal code and place, telephone, lane,
// program and signature.

#include "model/custom_competition_settings.h"

class TStartCardSettings : public TCustomCompetitionSettings
{
  FW_CLASS(TStartCardSettings)

public:
  TStartCardSettings();

  VINTER_BOOL_SETTING(AutoPrint, false)
  VINTER_BOOL_SETTING(ShowAddress, false)
  VINTER_BOOL_SETTING(ShowZipCodePlace, false)
  VINTER_BOOL_SETTING(ShowPhone, false)
  VINTER_BOOL_SETTING(ShowBankAccount, false)
  VINTER_BOOL_SETTING(ShowUS, false)
  VINTER_BOOL_SETTING(ShowChampionship, false)
  VINTER_BOOL_SETTING(ShowPerformance, false)
  VINTER_BOOL_SETTING(ShowRecMed, false)
  VINTER_BOOL_SETTING(ShowLane, false)
  // The program (the dialog labels it so).
  VINTER_BOOL_SETTING(ShowSerie, false)
  VINTER_BOOL_SETTING(ShowSign, false)
  VINTER_TEXT_SETTING(TopText1, "")
  VINTER_TEXT_SETTING(TopText2, "")
  VINTER_TEXT_SETTING(BottomText1, "")
  VINTER_TEXT_SETTING(BottomText2, "")
  VINTER_TEXT_SETTING(ExtraText, "")
};
