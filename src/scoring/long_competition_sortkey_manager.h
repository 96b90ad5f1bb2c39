#pragma once

#include "scoring/sortkey_serie.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// Builds the sort key of a period total from the round totals that count.
// The key is only ever built, never read back.
class TLongCompetitionSortkeyManager
{
public:
  TLongCompetitionSortkeyManager();
  ~TLongCompetitionSortkeyManager();
  TLongCompetitionSortkeyManager(const TLongCompetitionSortkeyManager &) = delete;
  TLongCompetitionSortkeyManager &operator=(const TLongCompetitionSortkeyManager &) = delete;

  void AddRound(double value);
  QString BuildPeriodSortkey() const;

  bool Insufficient = false;
  int RoundCount = 0;
  bool Decimal = false;
  double PeriodTotal = 0.0;
  double PeriodAverage = 0.0;
  quint8 CalculationType = 0;
  std::vector<std::unique_ptr<TSortkeySerie>> Rounds;
};
