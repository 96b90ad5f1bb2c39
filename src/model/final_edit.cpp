#include "model/final_edit.h"

#include "framework/container.h"

TFinalEdit::TFinalEdit()
{
  GetRelations().AddRelation(QStringLiteral("FinalTotals"), FwClassOf<TFinalTotal>(),
                             {QStringLiteral("FinalID")}, {QStringLiteral("FinalID")}, QString());
}

TFwCustomContainer &TFinalEdit::GetFinalTotals() const
{
  return *GetRelations().RelationByName(u"FinalTotals")->GetContainer();
}

TFinalTotal *TFinalEdit::AddFinalTotal()
{
  return GetFinalTotals().AddAs<TFinalTotal>();
}

int TFinalEdit::GetFinalTotalCount() const
{
  return GetFinalTotals().GetCount();
}

TFinalTotal *TFinalEdit::GetFinalTotal(int index) const
{
  return GetFinalTotals().ItemAs<TFinalTotal>(index);
}

void TFinalEdit::RemoveFinalTotal(TFinalTotal *total)
{
  GetFinalTotals().Remove(total);
}

TFinalTotal *TFinalEdit::FindByFinalNumber(int finalNumber) const
{
  for (int i = 0; i < GetFinalTotalCount(); ++i)
  {
    TFinalTotal *total = GetFinalTotal(i);
    if (total->GetFinalNumber() == finalNumber)
      return total;
  }
  return nullptr;
}

TFinalTotal *TFinalEdit::FindByParticipantID(int participantID) const
{
  for (int i = 0; i < GetFinalTotalCount(); ++i)
  {
    TFinalTotal *total = GetFinalTotal(i);
    if (total->GetParticipantID() == participantID)
      return total;
  }
  return nullptr;
}

void TFinalEdit::TrimTrailingEmptyShots()
{
  for (int i = 0; i < GetFinalTotalCount(); ++i)
    GetFinalTotal(i)->TrimTrailingEmptyShots();
}

void TFinalEdit::RecalculateTotals()
{
  const int shots = GetShots();
  for (int i = 0; i < GetFinalTotalCount(); ++i)
  {
    TFinalTotal *total = GetFinalTotal(i);
    total->SetTotal(total->GetShotSum(1, shots));
  }
}

void TFinalEdit::AfterLoad()
{
  TFinalBO::AfterLoad();
  GetFinalTotals().Sort(QStringLiteral("FinalNumber ASC"));
  for (int i = 0; i < GetFinalTotalCount(); ++i)
    GetFinalTotal(i)->SortShots();
}

void TFinalEdit::BeforeStore()
{
  TFinalBO::BeforeStore();
  const int finalID = GetFinalID();
  for (int i = GetFinalTotalCount() - 1; i >= 0; --i)
  {
    TFinalTotal *total = GetFinalTotal(i);
    total->SetFinalID(finalID);
    if (!total->IsParticipantIDNull())
      continue;
    if (total->IsExisting())
      total->MarkDeleted();
    else if (total->IsNew())
      RemoveFinalTotal(total);
  }
}

void TFinalEdit::AfterStore()
{
  TFinalBO::AfterStore();
  GetFinalTotals().RemoveDeleted();
}
