#pragma once

// Rebuilds one team's total inside the caller's transaction (after its
// members or its class changed). Only competitions with teams of the
// open-match kind have team totals.

class TCompetitionManagement;
class TFwCustomSQLTransaction;

class TTeamCalculateTotals
{
public:
  // holder: the current-competition holder; nullptr is the process-wide one.
  explicit TTeamCalculateTotals(TCompetitionManagement *holder = nullptr) : FHolder(holder) {}

  // A period competition or an unknown kind raises "Unknown competitiontype
  // in team calculate totals".
  void Execute(TFwCustomSQLTransaction &transaction, int teamID);

  int GetTeamID() const { return FTeamID; }

private:
  TCompetitionManagement *FHolder;
  int FTeamID = 0;
};
