/*
 * Proposes and generates the numbered rounds of a competition. ProposeCompetitionRounds loads the
 * existing rounds into the caller's object and derives a range from CompetitionRounds. The caller
 * then passes that same loaded object and the proposal, possibly edited, to
 * PrepareCompetitionRounds, which fills the range and stores it in the same transaction.
 * IsoWeeksInYear is a separate date helper.
 */
#include "setup/prepare_competition_rounds.h"

#include <QDate>

#include <memory>

#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/competition_rounds.h"

TPrepareCompetitionRounds ProposeCompetitionRounds(TFwCustomSQLTransaction &transaction, int competitionID,
                                                   TCompetitionRounds &rounds)
{
  TPrepareCompetitionRounds values;
  rounds.SetCompetitionID(competitionID);
  transaction.Load(rounds);
  // Groups the rounds per competition up to this one, newest first, so the first row is the
  // nearest competition with rounds; no row at all leaves the defaults 1 to 10.
  std::unique_ptr<TFwQuery> query = transaction.CreateQuery(QStringLiteral(
      "SELECT cr.CompetitionID, MIN(cr.TotalNumber) AS MinTotalNumber, MAX(cr.TotalNumber) AS "
      "MaxTotalNumber FROM CompetitionRounds cr WHERE cr.CompetitionID <= :CompetitionID GROUP BY "
      "cr.CompetitionID ORDER BY cr.CompetitionID DESC"));
  transaction.SetParamAsInteger(*query, QStringLiteral("CompetitionID"), competitionID);
  query->Open();
  // Only the nearest competition with rounds counts: this one, or else the
  // latest one before it.
  if (!query->Eof())
  {
    const int lowest = query->AsInteger(QStringLiteral("MinTotalNumber"));
    const int highest = query->AsInteger(QStringLiteral("MaxTotalNumber"));
    if (query->AsInteger(QStringLiteral("CompetitionID")) == competitionID)
    {
      // Example: own rounds 1 to 12 give 13 to 22; with no own rounds and an earlier competition
      // holding 3 to 8, the proposal is 3 to 8.
      values.RoundFrom = highest + 1;
      values.RoundTo = highest + 10;
    }
    else
    {
      values.RoundFrom = lowest;
      values.RoundTo = highest;
    }
  }
  query->Close();
  return values;
}

void PrepareCompetitionRounds(TFwCustomSQLTransaction &transaction, TCompetitionRounds &rounds,
                              const TPrepareCompetitionRounds &values)
{
  for (int number = values.RoundFrom; number <= values.RoundTo; ++number)
  {
    TCompetitionRoundBO *round = rounds.FindRound(number);
    if (!round)
    {
      round = rounds.AddRound();
      round->SetTotalNumber(number);
    }
    round->SetMandatory(values.Mandatory);
  }
  transaction.Store(rounds);
}

int IsoWeeksInYear(const QDate &date)
{
  // 28 December always lies in the last ISO week of its year.
  return QDate(date.year(), 12, 28).weekNumber();
}
