#pragma once

// A totals row loaded with its match shots (relation "Shots") and sighter
// shots (relation "SighterShots"), mirrored into two shot lists indexed by
// shot number. Entry forms, links and recalculations work on the lists;
// LoadShots fills them after a load, SaveShots writes them back into the
// rows before a store, touching only what changed.

#include "model/totals_bo.h"
#include "scoring/shot_list.h"

class TFwCustomContainer;
class TShotBO;
class TSighterShotBO;

class TParticipantResult : public TTotalsBO
{
  FW_CLASS(TParticipantResult)

public:
  TParticipantResult();
  ~TParticipantResult() override;

  TFwCustomContainer &GetShotRows() const;
  TFwCustomContainer &GetSighterShotRows() const;
  int GetShotCount() const;
  TShotBO *GetShotRow(int index) const;
  // A new row appended to "Shots".
  TShotBO *AddShotRow();
  int GetSighterShotCount() const;
  TSighterShotBO *GetSighterShotRow(int index) const;
  TSighterShotBO *AddSighterShotRow();

  // Rows -> lists: each list is rebuilt from its rows; shot numbers without
  // a row stay empty shots.
  void LoadShots();
  // Lists -> rows, for every shot number 1 to GetCount - 1 of each list: an
  // empty shot deletes its row, a shot with a value updates its row or gets
  // a new one. Rows of other shot numbers are left alone.
  void SaveShots();

  // Also copies the lists of another participant result.
  void Assign(const TFwCustomObject &other) override;

  // The match shots, index = shot number.
  TShotList Shots;
  TShotList SighterShots;
};
