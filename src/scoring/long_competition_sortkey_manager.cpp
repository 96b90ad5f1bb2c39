#include "scoring/long_competition_sortkey_manager.h"

#include "framework/exceptions.h"
#include "scoring/sortkey_format.h"

using namespace SortkeyFormat;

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
  const QString total = QStringLiteral("T") + FormatIntDigits(RoundTimes10(PeriodTotal), 6);
  const QString rounds = QStringLiteral("R") + FormatIntDigits(RoundCount, 3);
  const QString average = QStringLiteral("A") + FormatIntDigits(RoundTimes10(PeriodAverage), 5);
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
      key += QStringLiteral("S") + FormatIntDigits(RoundTimes10(serie.Value), 6);
    else
      key += QStringLiteral("S-10000");
  }
  return key;
}
