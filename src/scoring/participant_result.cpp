#include "scoring/participant_result.h"

#include "framework/container.h"
#include "model/shot_bo.h"
#include "model/sighter_shot_bo.h"
#include "scoring/shot_item.h"

namespace
{
const QStringList &TotalKey()
{
  static const QStringList key{QStringLiteral("ParticipantID"), QStringLiteral("TotalNumber")};
  return key;
}

void RowsToList(const TFwCustomContainer &rows, TShotList &list)
{
  list.Clear();
  for (int i = 0; i < rows.GetCount(); ++i)
  {
    const auto *row = rows.ItemAs<TCustomShotWrapper>(i);
    TShotItem &shot = list.SetShot(row->GetShotNumber(), row->GetShot(), row->GetInnerTen());
    if (row->IsDurationNull())
      shot.ClearDuration();
    else
      shot.SetDuration(row->GetDuration());
    if (row->IsXOffsetNull() || row->IsYOffsetNull())
      shot.ClearPosition();
    else
    {
      shot.SetXOffset(row->GetXOffset());
      shot.SetYOffset(row->GetYOffset());
    }
  }
}

void ShotToRow(const TShotItem &shot, TCustomShotWrapper &row)
{
  row.SetShot(shot.Value);
  row.SetInnerTen(shot.InnerTen);
  if (shot.IsGetDurationNull())
    row.ClearDuration();
  else
    row.SetDuration(shot.Duration);
  if (shot.IsGetPositionNull())
  {
    row.ClearXOffset();
    row.ClearYOffset();
  }
  else
  {
    row.SetXOffset(shot.XOffset);
    row.SetYOffset(shot.YOffset);
  }
}

TCustomShotWrapper *FindRow(const TFwCustomContainer &rows, int shotNumber)
{
  for (int i = 0; i < rows.GetCount(); ++i)
  {
    auto *row = rows.ItemAs<TCustomShotWrapper>(i);
    if (row->GetShotNumber() == shotNumber)
      return row;
  }
  return nullptr;
}

void ListToRows(const TShotList &list, TFwCustomContainer &rows, int participantID, int totalNumber)
{
  for (int n = 1; n < list.GetCount(); ++n)
  {
    const TShotItem &shot = list.GetShot(n);
    TCustomShotWrapper *row = FindRow(rows, n);
    if (row)
    {
      if (shot.Empty)
        row->MarkDeleted();
      else
      {
        // A shot emptied by an earlier write-back and filled again before
        // the store keeps its row.
        if (row->IsDeleted())
          row->UndoDelete();
        ShotToRow(shot, *row);
      }
    }
    else if (!shot.Empty)
    {
      auto *added = static_cast<TCustomShotWrapper *>(rows.Add());
      added->SetParticipantID(participantID);
      added->SetTotalNumber(totalNumber);
      added->SetShotNumber(n);
      ShotToRow(shot, *added);
    }
  }
}
} // namespace

TParticipantResult::TParticipantResult()
{
  GetRelations().AddRelation(QStringLiteral("Shots"), FwClassOf<TShotBO>(), TotalKey(), TotalKey(),
                             QStringLiteral("ShotNumber ASC"));
  GetRelations().AddRelation(QStringLiteral("SighterShots"), FwClassOf<TSighterShotBO>(), TotalKey(),
                             TotalKey(), QStringLiteral("ShotNumber ASC"));
}

TParticipantResult::~TParticipantResult() = default;

TFwCustomContainer &TParticipantResult::GetShotRows() const
{
  return *GetRelations().RelationByName(u"Shots")->GetContainer();
}

TFwCustomContainer &TParticipantResult::GetSighterShotRows() const
{
  return *GetRelations().RelationByName(u"SighterShots")->GetContainer();
}

int TParticipantResult::GetShotCount() const
{
  return GetShotRows().GetCount();
}

TShotBO *TParticipantResult::GetShotRow(int index) const
{
  return GetShotRows().ItemAs<TShotBO>(index);
}

TShotBO *TParticipantResult::AddShotRow()
{
  return GetShotRows().AddAs<TShotBO>();
}

int TParticipantResult::GetSighterShotCount() const
{
  return GetSighterShotRows().GetCount();
}

TSighterShotBO *TParticipantResult::GetSighterShotRow(int index) const
{
  return GetSighterShotRows().ItemAs<TSighterShotBO>(index);
}

TSighterShotBO *TParticipantResult::AddSighterShotRow()
{
  return GetSighterShotRows().AddAs<TSighterShotBO>();
}

void TParticipantResult::LoadShots()
{
  RowsToList(GetShotRows(), Shots);
  RowsToList(GetSighterShotRows(), SighterShots);
}

void TParticipantResult::SaveShots()
{
  ListToRows(Shots, GetShotRows(), GetParticipantID(), GetTotalNumber());
  ListToRows(SighterShots, GetSighterShotRows(), GetParticipantID(), GetTotalNumber());
}

void TParticipantResult::Assign(const TFwCustomObject &other)
{
  TTotalsBO::Assign(other);
  if (const auto *source = dynamic_cast<const TParticipantResult *>(&other))
  {
    Shots.Assign(source->Shots);
    SighterShots.Assign(source->SighterShots);
  }
}
