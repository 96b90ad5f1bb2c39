#pragma once

// An unlimited series with its shots: the rows in "UnlimitedSerieShots" (by
// ShotNumber) and their in-memory shot list, which the extra-series forms
// edit.

#include "model/unlimited_serie_bo.h"
#include "model/unlimited_serie_shot_bo.h"

#include <memory>

class TShotList;

class TUnlimitedSerieResult : public TUnlimitedSerieBO
{
  FW_CLASS(TUnlimitedSerieResult)

public:
  TUnlimitedSerieResult();
  ~TUnlimitedSerieResult() override;

  // After the inherited hook every shot row not marked deleted gets the
  // series' ParticipantID and SerieNumber.
  void BeforeStore() override;

  int GetShotCount() const;
  TUnlimitedSerieShotBO *GetShotRow(int index) const;
  // A new shot row appended to "UnlimitedSerieShots".
  TUnlimitedSerieShotBO *AddShotRow();

  // Rows -> list; callers run it after loading.
  void LoadShots();
  // List -> rows; callers run it before storing.
  void SaveShots();

  TShotList &GetShots() const { return *FShots; }

private:
  TFwCustomContainer &ShotRows() const;

  std::unique_ptr<TShotList> FShots;
};
