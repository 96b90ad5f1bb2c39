#pragma once

// The back-number form (settings group "BackNumberForm").

#include "model/custom_competition_settings.h"

class TBackNumberFormSettings : public TCustomCompetitionSettings
{
  FW_CLASS(TBackNumberFormSettings)

public:
  // A new group also holds TopText2 and the pictures PictureLeft and
  // PictureRight ("NONE", NULL blob), which nothing else reads or writes.
  TBackNumberFormSettings();

  VINTER_TEXT_SETTING(TopText1, "")
  VINTER_TEXT_SETTING(BottomText1, "")
  VINTER_TEXT_SETTING(BottomText2, "")
};
