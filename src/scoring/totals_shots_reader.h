#pragma once

// Reads what a recalculation needs of a participant's totals row and its
// match shots in one statement. A recalculation only reads the shots, never
// writes them, so it needs neither shot row objects nor the sighter shots;
// the shots go straight into the result's shot list, as LoadShots would put
// them there.

#include <QtGlobal>

#include <unordered_map>
#include <vector>

class TFwCustomSQLTransaction;
class TParticipantResult;

// The totals row of the result's ParticipantID and TotalNumber: Completed,
// TotalState and ShootOff into the result's fields, its match shots into
// its Shots list (shot numbers without a shot stay empty shots). Without a
// totals row the result keeps the values of a new row and no shots; returns
// whether the row was found.
bool ReadTotalsAndShots(TFwCustomSQLTransaction &transaction, TParticipantResult &result);

// The same for every participant of a competition at once: a whole
// recalculation reads all shots in one pass instead of one statement per
// participant. Holds what it read; the shots must not change while it is
// used (a recalculation writes no shots).
class TCompetitionTotalsShots
{
public:
  // Reads the totals rows numbered totalNumber of the competition's
  // participants with their match shots; forgets what was read before.
  void Read(TFwCustomSQLTransaction &transaction, int competitionID, int totalNumber);

  // Fills the result as ReadTotalsAndShots does. A totals row that was not
  // read (another number, another competition) reads as not found.
  bool Fill(TParticipantResult &result) const;

  struct TShotRow
  {
    int Number = 0;
    double Value = 0.0;
    bool InnerTen = false;
    bool DurationNull = true;
    double Duration = 0.0;
    bool PositionNull = true;
    double XOffset = 0.0;
    double YOffset = 0.0;
  };
  struct TTotalsRow
  {
    bool Completed = false;
    int TotalState = 0;
    bool ShootOffNull = true;
    double ShootOff = 0.0;
    std::vector<TShotRow> Shots;
  };

private:
  int FTotalNumber = 0;
  std::unordered_map<int, TTotalsRow> FRows;
};
