#pragma once

// The two-team matches: a league match (the shooters paired by position,
// each pair earning match points) and a team match (each team's sum of its
// best totals, handicaps included).

#include "scoring/team_competition_results.h"

class TFwCustomSQLTransaction;
class TLigaParticipantBO;
class TLigaResults;
class TLigaResultsCalculateParticipant;
class TLigaResultsParticipant;
class TLigaSettings;
class TResultListContext;

class TMatchResultBuilder
{
public:
  explicit TMatchResultBuilder(TResultListContext &context) : FContext(context) {}

  void CalculateLigaResults(TFwCustomSQLTransaction &transaction, TLigaResults &results);
  void CalculateTeamMatchResults(TFwCustomSQLTransaction &transaction, TTeamCompetitionResults &results);
  // Marks the best `count` totals of the team that are not reserves and
  // above 0, and makes their sum the team's total.
  static void BestTeamTotal(TTeamCompetitionTeamResult &team, int count);

private:
  void CalculateLigaPair(TFwCustomSQLTransaction &transaction, TLigaResults &results,
                         const TLigaSettings &settings, int position, const TLigaParticipantBO *home,
                         const TLigaParticipantBO *away);
  void FillLigaParticipant(TFwCustomSQLTransaction &transaction, TLigaResults &results,
                           TLigaResultsParticipant &row, int position, const TLigaParticipantBO *participant,
                           TLigaResultsCalculateParticipant &c);

  TResultListContext &FContext;
};
