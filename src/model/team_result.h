#pragma once

// A team total with its series ("TeamSeries", by SerieNumber) and the
// members it counted ("TeamParticipants"), loaded and stored together.

#include "model/team_serie_bo.h"
#include "model/team_total_bo.h"
#include "model/team_total_participant_bo.h"

class TTeamResult : public TTeamTotalBO
{
  FW_CLASS(TTeamResult)

public:
  TTeamResult();

  TTeamSerieBO *AddSerie();
  int GetSerieCount() const;
  TTeamSerieBO *GetSerie(int index) const;
  TTeamTotalParticipantBO *AddParticipant();
  int GetParticipantCount() const;
  TTeamTotalParticipantBO *GetParticipant(int index) const;
};
