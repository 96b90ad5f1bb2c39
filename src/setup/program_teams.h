#pragma once

// The teams chosen for placing on lanes, each with its members, and the
// two orderings the placing needs: woman first in a mixed pair, and a random
// order that keeps teams of one club apart where it can.

#include "model/participant_bo.h"
#include "model/team_bo.h"

#include <memory>
#include <vector>

class TFwCustomContainer;
class TFwCustomSQLTransaction;
class TVnRandomSource;

// A team with its members (relation "Participants": the participants whose
// TeamID is the team's, in the order they were entered).
class TProgramTeam : public TTeamBO
{
  FW_CLASS(TProgramTeam)

public:
  TProgramTeam();

  TFwCustomContainer &GetParticipants() const;
  TParticipantBO *GetParticipant(int index) const;
  int GetParticipantCount() const;
};

class TProgramTeams
{
public:
  TProgramTeam *AddNew();
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  TProgramTeam *Items(int index) const { return FItems.at(static_cast<size_t>(index)).get(); }
  std::unique_ptr<TProgramTeam> Extract(int index);

  // A team of exactly two whose first member is not a woman gets its two
  // members exchanged (read through the caller's transaction).
  void PutWomanFirst(TFwCustomSQLTransaction &transaction);
  // A random order; then a team of the previous team's club is passed over
  // for a later one while it stands below the last two candidates.
  void Shuffle(TVnRandomSource &random);

private:
  std::vector<std::unique_ptr<TProgramTeam>> FItems;
};
