#pragma once

// The participants and teams of one competition, read once by a
// recalculation of many participants: they do not change while it runs, and
// one query for each table replaces a query per participant.

#include <memory>
#include <unordered_map>

class TFwCustomSQLTransaction;
class TParentKeyContainer;
class TParticipantBO;
class TParticipants;
class TTeamBO;

class TCompetitionRowLookup
{
public:
  TCompetitionRowLookup();
  ~TCompetitionRowLookup();
  TCompetitionRowLookup(const TCompetitionRowLookup &) = delete;
  TCompetitionRowLookup &operator=(const TCompetitionRowLookup &) = delete;

  void Load(TFwCustomSQLTransaction &transaction, int competitionID);

  // nullptr when the competition has no such row.
  const TParticipantBO *FindParticipant(int participantID) const;
  const TTeamBO *FindTeam(int teamID) const;

private:
  std::unique_ptr<TParticipants> FParticipants;
  std::unique_ptr<TParentKeyContainer> FTeams;
  std::unordered_map<int, const TParticipantBO *> FParticipantByID;
  std::unordered_map<int, const TTeamBO *> FTeamByID;
};
