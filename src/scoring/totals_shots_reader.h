#pragma once

// Reads what a recalculation needs of a participant's totals row and its
// match shots in one statement. A recalculation only reads the shots, never
// writes them, so it needs neither shot row objects nor the sighter shots;
// the shots go straight into the result's shot list, as LoadShots would put
// them there.

class TFwCustomSQLTransaction;
class TParticipantResult;

// The totals row of the result's ParticipantID and TotalNumber: Completed,
// TotalState and ShootOff into the result's fields, its match shots into
// its Shots list (shot numbers without a shot stay empty shots). Without a
// totals row the result keeps the values of a new row and no shots; returns
// whether the row was found.
bool ReadTotalsAndShots(TFwCustomSQLTransaction &transaction, TParticipantResult &result);
