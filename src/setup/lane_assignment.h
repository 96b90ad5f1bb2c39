#pragma once

// Placing participants and teams on the lanes of a program, in memory (the
// program editor stores the program on OK). The lanes are the selected lanes
// of the program in list order, free or not: a placement overwrites what a
// lane held.

class TLaneList;
class TProgramEditBO;
class TProgramTeams;
class TVnRandomSource;

// The step between the first tried lanes: 1 when lastLaneNumber - 1 is below
// 2, else the largest power of two not above lastLaneNumber - 1. It depends
// on the last lane number only, not on the width of the range.
int LaneStride(int lastLaneNumber);

// The i-th lane gets the i-th participant (ParticipantID and ClubID), for i
// below the smaller count; surplus lanes keep their contents.
void AssignParticipants(TLaneList &lanes, const TLaneList &participants);

// Spreads the participants over the lanes, keeping a club off the lanes
// beside its own: the participants are grouped by club (largest club first),
// then tried on the first lane and on lanes halving the range (1, 17, 9, 5,
// 13 for lanes 1 to 20), and the rest on random lanes, each subject to the
// neighbour test and its fallbacks. Placed lanes leave `lanes` and placed
// participants leave (and are freed from) `participants`; participants left
// over when the lanes run out are not placed. Lanes marked deleted in the
// program do not count as neighbours.
void AutoAssignParticipants(TProgramEditBO &program, TLaneList &lanes, TLaneList &participants,
                            TVnRandomSource &random);

// Places each team, in the list's order, on the next consecutive lanes, its
// members in their order with the team's club; a team with more members
// than lanes left is skipped and later, smaller teams may still be placed.
// The teams list is emptied.
void AssignTeams(TLaneList &lanes, TProgramTeams &teams);
