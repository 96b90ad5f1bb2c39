#pragma once

// A finalist's total with its final, shoot-off and sighting shots (relation
// "FinalSighterShots"), and the final and sighting shots as shot lists for
// the lane monitor.

#include "model/final_sighter_shot_bo.h"
#include "model/final_total.h"
#include "scoring/shot_list.h"

class TFinalResults : public TFinalTotal
{
  FW_CLASS(TFinalResults)

public:
  TFinalResults();
  ~TFinalResults() override;

  TFwCustomContainer &GetSighterShots() const;
  int GetSighterShotCount() const;
  TFinalSighterShotBO *GetSighterShot(int index) const;
  // Fills both lists from the rows, index = shot number. A final shot
  // without a value yet stays an empty shot.
  void BuildShotLists();

  // After the inherited hook: the sighting shots in order too.
  void AfterLoad() override;
  // Also copies the lists of other final results.
  void Assign(const TFwCustomObject &other) override;

  TShotList Shots;
  TShotList SighterShots;
};
