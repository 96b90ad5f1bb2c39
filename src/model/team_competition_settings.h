#pragma once

// A team match (competition kind 5, settings group "TeamCompetition"): the
// positions of a team and which of them count. A load that finds no row at
// all fills the group with the values of a new one.

#include "model/custom_competition_settings.h"

class TTeamCompetitionSettings : public TCustomCompetitionSettings
{
  FW_CLASS(TTeamCompetitionSettings)

public:
  TTeamCompetitionSettings();

  // After the inherited hook: a group without any row gets the values of a
  // new group (new rows, inserted by the next store).
  void AfterLoad() override;
  // Writes the values of a new group through the setters.
  void SetDefaults();

  // Positions per team whose totals count; later positions are shown but
  // not counted.
  VINTER_INT_SETTING(MaxTeamParticipants, 4)
  // Further positions per team for participants who do not compete.
  VINTER_INT_SETTING(NonCompetitiveParticipants, 1)
  // The number of best participant totals that make a team's result.
  VINTER_INT_SETTING(ParticipantsInTeam, 3)
  VINTER_TEXT_SETTING(ClassCode, "")
  VINTER_INT_SETTING(TeamClubID1, 0)
  VINTER_INT_SETTING(TeamClubID2, 0)
  VINTER_TEXT_SETTING(TeamDescription1, "")
  VINTER_TEXT_SETTING(TeamDescription2, "")
};
