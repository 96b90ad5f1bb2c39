#include "scoring/participant_round_results.h"

TParticipantRoundResults::TParticipantRoundResults()
    : TParentKeyContainer(FwClassOf<TRoundTotalBO>(), QStringLiteral("ParticipantID"), false)
{
  SetName(QStringLiteral("RoundTotals"));
}

TRoundTotalBO *TParticipantRoundResults::FindByTotalNumber(int totalNumber) const
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TRoundTotalBO *total = GetRoundTotal(i);
    if (total->GetTotalNumber() == totalNumber)
      return total;
  }
  return nullptr;
}

void TParticipantRoundResults::SortBySortKey()
{
  Sort(QStringLiteral("SortKey DESC"));
}

void TParticipantRoundResults::SortByTotalNumber()
{
  Sort(QStringLiteral("TotalNumber ASC"));
}

void TParticipantRoundResults::AfterLoad()
{
  TParentKeyContainer::AfterLoad();
  SortByTotalNumber();
}
