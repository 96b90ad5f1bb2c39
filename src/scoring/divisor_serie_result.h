#pragma once

// A divisor series with its shots: the rows in "DivisorSerieShots" (by
// ShotNumber) and their in-memory shot list with each shot's divisor.

#include "model/divisor_serie_bo.h"
#include "model/divisor_serie_shot_bo.h"

#include <memory>

class TShotList;

class TDivisorSerieResult : public TDivisorSerieBO
{
  FW_CLASS(TDivisorSerieResult)

public:
  TDivisorSerieResult();
  ~TDivisorSerieResult() override;

  // Runs after the key trigger, so a new series already has its key: after
  // the inherited hook every shot row not marked deleted gets the series'
  // DivisorSerieID, and BestDivisorScore becomes the smallest DivisorScore
  // of those rows (NULL when none has one).
  void BeforeStore() override;

  int GetShotCount() const;
  TDivisorSerieShotBO *GetShotRow(int index) const;
  // A new shot row appended to "DivisorSerieShots".
  TDivisorSerieShotBO *AddShotRow();

  // Rows -> list, with each shot's divisor; callers run it after loading.
  void LoadShots();
  // List -> rows, with each shot's divisor; callers run it before storing.
  void SaveShots();

  TShotList &GetShots() const { return *FShots; }

private:
  TFwCustomContainer &ShotRows() const;

  std::unique_ptr<TShotList> FShots;
};
