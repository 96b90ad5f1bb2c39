#include "setup/lane_assignment.h"

#include <algorithm>

#include "setup/lane_list.h"
#include "setup/program_edit_bo.h"
#include "setup/program_teams.h"
#include "setup/random_source.h"

namespace
{
// The club of the program's live lane of that number; 0 for no lane, a lane
// marked deleted, or a lane without a club.
int NeighbourClub(const TProgramEditBO &program, int laneNumber)
{
  for (int i = 0; i < program.GetLaneCount(); ++i)
  {
    const TLaneBO *lane = program.GetLane(i);
    if (!lane->IsDeleted() && lane->GetLaneNumber() == laneNumber)
      return lane->GetClubID();
  }
  return 0;
}

// True when position k of the lanes may take a participant of the club:
// neither lane beside it holds that club.
bool PassesNeighbourTest(const TProgramEditBO &program, const TLaneList &lanes, int k, int club)
{
  if (k < 0 || k >= lanes.Count())
    return false;
  const int number = lanes.Items(k)->GetLaneNumber();
  return NeighbourClub(program, number - 1) != club && NeighbourClub(program, number + 1) != club;
}

void PlaceParticipant(TLaneBO &lane, const TLaneBO &participant)
{
  lane.SetParticipantID(participant.GetParticipantID());
  if (participant.IsClubIDNull())
    lane.ClearClubID();
  else
    lane.SetClubID(participant.GetClubID());
}
} // namespace

int LaneStride(int lastLaneNumber)
{
  if (lastLaneNumber - 1 < 2)
    return 1;
  int stride = 1;
  for (int f = (lastLaneNumber - 1) / 2; f > 0; f /= 2)
    stride *= 2;
  return stride;
}

void AssignParticipants(TLaneList &lanes, const TLaneList &participants)
{
  const int count = std::min(lanes.Count(), participants.Count());
  for (int i = 0; i < count; ++i)
    PlaceParticipant(*lanes.Items(i), *participants.Items(i));
}

void AutoAssignParticipants(TProgramEditBO &program, TLaneList &lanes, TLaneList &participants,
                            TVnRandomSource &random)
{
  if (lanes.Count() == 0 || participants.Count() == 0)
    return;
  participants.GroupByClub();
  const int first = lanes.Items(0)->GetLaneNumber();
  const int last = lanes.Items(lanes.Count() - 1)->GetLaneNumber();
  int stride = LaneStride(last);
  // The lane to try next; below 0 once the halving is done (random mode).
  int target = first;
  bool started = false;
  int skipped = 0;
  while (skipped < participants.Count() && lanes.Count() > 0)
  {
    const TLaneBO &participant = *participants.Items(skipped);
    const int club = participant.GetClubID();
    int place = -1;
    if (target >= 0)
    {
      const int k = lanes.IndexOfLaneNumber(target);
      if (PassesNeighbourTest(program, lanes, k, club))
        place = k;
    }
    else
    {
      const int range = std::min(lanes.Count(), participants.Count()) - 1;
      for (int attempt = 0; attempt < 5 && place < 0; ++attempt)
      {
        const int k = random.Random(range);
        if (PassesNeighbourTest(program, lanes, k, club))
          place = k;
      }
    }
    for (int k = 0; place < 0 && k < lanes.Count(); ++k)
      if (PassesNeighbourTest(program, lanes, k, club))
        place = k;
    if (place < 0 && lanes.Count() > 0)
      place = 0;
    if (place >= 0)
    {
      PlaceParticipant(*lanes.Items(place), participant);
      lanes.Extract(place);
      participants.Delete(skipped);
    }
    else
      ++skipped;

    if (target >= 0)
    {
      target += started ? 2 * stride : stride;
      started = true;
      if (target > last)
      {
        stride /= 2;
        target = first + stride;
      }
      // Small steps are left to chance: lanes 1 and 2 alone (stride 1) go
      // random after the first participant.
      if (stride < 4)
        target = -1;
    }
  }
}

void AssignTeams(TLaneList &lanes, TProgramTeams &teams)
{
  while (teams.Count() > 0)
  {
    const std::unique_ptr<TProgramTeam> team = teams.Extract(0);
    const int members = team->GetParticipantCount();
    if (lanes.Count() < members)
      continue;
    for (int i = 0; i < members; ++i)
    {
      TLaneBO *lane = lanes.Extract(0);
      lane->SetParticipantID(team->GetParticipant(i)->GetParticipantID());
      if (team->IsClubIDNull())
        lane->ClearClubID();
      else
        lane->SetClubID(team->GetClubID());
    }
  }
}
