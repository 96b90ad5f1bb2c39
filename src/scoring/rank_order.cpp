#include "scoring/rank_order.h"

QString RankOrderBy(const QString &sortKeyColumn, const QString &idColumn, bool ascending)
{
  return sortKeyColumn + (ascending ? QStringLiteral(", ") : QStringLiteral(" DESC, ")) + idColumn;
}

int CompareTiedRanks(int idA, int idB)
{
  return idA < idB ? -1 : idA > idB ? 1 : 0;
}
