#include "scoring/long_competition_recalculate_all.h"

#include "framework/sql_transaction.h"
#include "model/competition_bo.h"
#include "model/long_competition_settings.h"
#include "scoring/long_competition_participant_totals.h"
#include "scoring/pooled_statement.h"

#include <vector>

void TLongCompetitionRecalculateAll::Recalculate(TFwCustomSQLTransaction &transaction,
                                                 const TCompetitionBO &competition)
{
  std::vector<int> participants;
  {
    TPooledStatement query(
        transaction,
        QStringLiteral("SELECT p.ParticipantID FROM Participants p WHERE p.CompetitionID = :CompetitionID "));
    query->SetParamAsInteger(QStringLiteral("CompetitionID"), competition.GetCompetitionID());
    for (query->Open(); !query->Eof(); query->Next())
      participants.push_back(query->AsInteger(QStringLiteral("ParticipantID")));
    query->Close();
  }
  // The settings as this transaction sees them, the same for every
  // participant: read once.
  TLongCompetitionSettings settings;
  settings.SetCompetitionID(competition.GetCompetitionID());
  transaction.Load(settings);
  TLongCompetitionParticipantTotals totals;
  totals.SetLongCompetitionSettings(&settings);
  for (int participantID : participants)
  {
    totals.SetParticipantID(participantID);
    totals.Calculate(transaction, competition, 1);
  }
}
