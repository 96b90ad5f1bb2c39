#pragma once

// What the clay-target squad sheet does to one participant's total without
// its window: the round a row opens at and the store of one row.

class TFwCustomSQLConnection;
class TParticipantResult;
class TShotList;

// The round a row opens at: the one after the round of the highest shot
// held, so a finished round moves on; at most the last round; round 1
// without any shot.
int ShotgunOpenRound(const TShotList &shots, int serieSize, int shotCount);

// Stores the participant's total 0 (its shots already in its list) and
// recalculates the participant and its links in a transaction of its own
// on the connection: a failure rolls back the whole row, restores its
// objects and is raised.
void StoreShotgunBlock(TFwCustomSQLConnection &connection, TParticipantResult &result, int participantID,
                       int shotCount);
