#pragma once

// The one order of ranked rows. A ranking is the order of the stored sort
// keys (descending; the divisor lists ascending). Rows whose keys are equal
// (the same shots) follow their identifier, the earlier registration first,
// so that every list, print, file and display shows a tie in the same order
// and no output depends on the order the database happens to return.

#include <QString>

// The ORDER BY text (without the words) for a sort-key column and the
// identifier column of its row: "pt.SortKey DESC, p.ParticipantID".
QString RankOrderBy(const QString &sortKeyColumn, const QString &idColumn, bool ascending = false);

// The same tie rule for rows ranked in memory: negative when the row with
// idA comes first, 0 for the same row.
int CompareTiedRanks(int idA, int idB);
