#include "scoring/long_competition_sortkey_manager.h"

#include "framework/exceptions.h"
#include "framework/number_format.h"

namespace
{
const int MaxRoundsInKey = 41;
}

TLongCompetitionSortkeyManager::TLongCompetitionSortkeyManager() = default;

TLongCompetitionSortkeyManager::~TLongCompetitionSortkeyManager() = default;

void TLongCompetitionSortkeyManager::AddRound(double value)
{
  ++RoundCount;
  PeriodTotal += value;
  PeriodAverage = RoundCount <= 0 ? 0.0 : PeriodTotal / RoundCount;
  Rounds.push_back(std::make_unique<TSortkeySerie>(value));
}

QString TLongCompetitionSortkeyManager::BuildPeriodSortkey() const
{
  if (CalculationType == 2)
    throw Exception(QStringLiteral("NIY"));

  QString key = Insufficient ? QStringLiteral("D") : QStringLiteral("Q");
  const QString total = QStringLiteral("T") + Format(QStringLiteral("%-6.6d"), {RoundTimes10(PeriodTotal)});
  const QString rounds = QStringLiteral("R") + Format(QStringLiteral("%-3.3d"), {RoundCount});
  const QString average =
      QStringLiteral("A") + Format(QStringLiteral("%-5.5d"), {RoundTimes10(PeriodAverage)});
  if (CalculationType == 0)
    key += total + rounds + average;
  else if (CalculationType == 1)
    key += average + rounds + total;
  key += Decimal ? QStringLiteral("MT") : QStringLiteral("MN");

  // The last rounds first, at most 41 of them.
  int written = 0;
  for (auto round = Rounds.rbegin(); round != Rounds.rend() && written < MaxRoundsInKey; ++round, ++written)
  {
    const TSortkeySerie &serie = **round;
    if (!serie.Empty && serie.Value >= 0)
      key += QStringLiteral("S") + Format(QStringLiteral("%-6.6d"), {RoundTimes10(serie.Value)});
    else
      key += QStringLiteral("S-10000");
  }
  return key;
}
