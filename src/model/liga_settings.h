#pragma once

// A league match (competition kind 3, settings group "Liga"): the points of
// a duel, the two teams and the colours of the league monitor. Colours are
// integers whose bytes from high to low are blue, green, red. A load that
// finds no row at all fills the group with the values of a new one.

#include "model/custom_competition_settings.h"

class TLigaSettings : public TCustomCompetitionSettings
{
  FW_CLASS(TLigaSettings)

public:
  TLigaSettings();

  // After the inherited hook: a group without any row gets the values of a
  // new group (new rows, inserted by the next store).
  void AfterLoad() override;
  // Writes the values of a new group through the setters.
  void SetDefaults();

  // Participants per team.
  VINTER_INT_SETTING(ParticipantNumber, 0)
  // Match points for a won, drawn and lost duel, and per won, drawn and
  // lost series.
  VINTER_INT_SETTING(PointsByWin, 0)
  VINTER_INT_SETTING(PointsByEqual, 0)
  VINTER_INT_SETTING(PointsByLose, 0)
  VINTER_INT_SETTING(PointsByWinSerie, 0)
  VINTER_INT_SETTING(PointsByEqualSerie, 0)
  VINTER_INT_SETTING(PointsByLoseSerie, 0)
  // League monitor view: 1 sighters, 2 result list, 4 aiming marks, 5
  // shoot-off.
  VINTER_INT_SETTING(DisplayType, 0)
  VINTER_INT_SETTING(TeamClubID1, 0)
  VINTER_INT_SETTING(TeamClubID2, 0)
  VINTER_TEXT_SETTING(TeamDescription1, "")
  VINTER_TEXT_SETTING(TeamDescription2, "")
  VINTER_INT_SETTING(ColorBackground, 0x000000)
  VINTER_INT_SETTING(ColorTeam1, 0x000000)
  VINTER_INT_SETTING(ColorTeam2, 0x000000)
  // Estimated values (grey) and highlighted values (white).
  VINTER_INT_SETTING(ColorAverage, 0x808080)
  VINTER_INT_SETTING(ColorHighlight, 0xFFFFFF)
  // Shots of 8 and below (orange), 9s (azure blue), 10s (green).
  VINTER_INT_SETTING(ShotColorNormal, 0x0080FF)
  VINTER_INT_SETTING(ShotColorBeforeMax, 0xFF8000)
  VINTER_INT_SETTING(ShotColorMax, 0x00FF00)
};
