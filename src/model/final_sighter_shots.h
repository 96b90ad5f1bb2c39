#pragma once

// The sighting shots of one finalist, by shot number. Unlike the other
// parent-key containers it always selects by both keys, also while they are
// 0, so it never loads the sighting shots of every final.

#include "framework/container.h"
#include "model/final_sighter_shot_bo.h"

class TFinalSighterShots : public TFwCustomContainer
{
  FW_CLASS(TFinalSighterShots)

public:
  TFinalSighterShots();

  int GetFinalID() const { return FFinalID; }
  int GetFinalNumber() const { return FFinalNumber; }
  // Each does nothing when the value is unchanged, else rebuilds the filter.
  void SetFinalID(int value);
  void SetFinalNumber(int value);
  TFinalSighterShotBO *GetItem(int index) const { return ItemAs<TFinalSighterShotBO>(index); }

  // After the inherited hook: ordered by shot number.
  void AfterLoad() override;
  void Assign(const TFwCustomContainer &other) override;

private:
  void RebuildFilter();

  int FFinalNumber = 0;
  int FFinalID = 0;
};
