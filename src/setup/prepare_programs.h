#pragma once

// Creating a range of numbered programs, each with a range of empty lanes,
// in one step.

#include <functional>

class TFwCustomSQLTransaction;

// Program from and to, lane from and to.
struct TPrepareProgramsSettings
{
  int ProgramFrom = 1;
  int ProgramTo = 3;
  int LaneFrom = 1;
  int LaneTo = 20;
};

// The proposal for the competition: after its highest program number m,
// programs m + 1 to m + 2 with the lanes that the programs numbered m span;
// programs 1 to 3 with lanes 1 to 20 when it has none.
TPrepareProgramsSettings ProposePreparePrograms(TFwCustomSQLTransaction &transaction, int competitionID);

// Stores one new program per number of the range, each with the lanes of
// the lane range (empty), in the caller's transaction. Programs that already
// carry a number are not looked at: a number may occur twice. progress is
// told after each program (done, total).
void PreparePrograms(TFwCustomSQLTransaction &transaction, int competitionID,
                     const TPrepareProgramsSettings &settings,
                     const std::function<void(int done, int total)> &progress = {});
