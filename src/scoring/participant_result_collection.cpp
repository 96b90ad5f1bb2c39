#include "scoring/participant_result_collection.h"

TParticipantResultCollection::TParticipantResultCollection()
    : TParentKeyContainer(FwClassOf<TParticipantResult>(), QStringLiteral("ParticipantID"))
{
}

TParticipantResult *TParticipantResultCollection::FindByTotalNumber(int totalNumber) const
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TParticipantResult *result = GetResult(i);
    if (result->GetTotalNumber() == totalNumber)
      return result;
  }
  return nullptr;
}

void TParticipantResultCollection::AfterLoad()
{
  TParentKeyContainer::AfterLoad();
  Sort(QStringLiteral("TotalNumber ASC"));
}
