#pragma once

// The outcome of a team match: per team its shooters by position with
// score, handicap and total, which of them counted, and the team's sum of
// its best totals. The team-match print lays it out.

#include "scoring/result_list_model.h"

#include <QString>

#include <memory>

class TParticipantResult;

class TTeamCompetitionParticipantResult
{
public:
  TTeamCompetitionParticipantResult();
  ~TTeamCompetitionParticipantResult();

  int TeamPosition = 0;
  int ParticipantID = 0;
  QString ScoreText;
  QString HandicapText;
  QString TotalText;
  // A position beyond the counting positions of the team.
  bool Reserve = false;
  int TotalNumber = 0;
  // The first total with its shots.
  std::unique_ptr<TParticipantResult> Result;
  // Score plus handicap.
  double Total = 0.0;
  bool Counted = false;
  QString License;
  QString Name;
  QString ClassCode;
  double Score = 0.0;
};

class TTeamCompetitionTeamResult
{
public:
  TOwnedItemList<TTeamCompetitionParticipantResult> Participants;
  int TeamNumber = 0;
  double Total = 0.0;
  QString TotalText;
  QString Description;
};

using TTeamCompetitionResults = TOwnedItemList<TTeamCompetitionTeamResult>;
