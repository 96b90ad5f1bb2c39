/*
 * Gives a program its lanes through a relation keyed on ProgramID, with helpers to add lanes, look
 * them up by number and sort them. A new lane takes the program's key at the moment it is added.
 * BeforeStore writes the key again on every live lane, so lanes made before the program had a key
 * still match it when they are stored.
 */
#include "setup/program_edit_bo.h"

#include "framework/container.h"

TProgramEditBO::TProgramEditBO()
{
  GetRelations().AddRelation(QStringLiteral("Lanes"), FwClassOf<TLaneBO>(), {QStringLiteral("ProgramID")},
                             {QStringLiteral("ProgramID")}, QStringLiteral("LaneNumber"));
}

TFwCustomContainer &TProgramEditBO::GetLanes() const
{
  return *GetRelations().RelationByName(u"Lanes")->GetContainer();
}

TLaneBO *TProgramEditBO::AddLane()
{
  TLaneBO *lane = GetLanes().AddAs<TLaneBO>();
  lane->SetProgramID(GetProgramID());
  lane->SetComment(QString());
  return lane;
}

TLaneBO *TProgramEditBO::GetLane(int index) const
{
  return GetLanes().ItemAs<TLaneBO>(index);
}

int TProgramEditBO::GetLaneCount() const
{
  return GetLanes().GetCount();
}

TLaneBO *TProgramEditBO::FindLaneByNumber(int laneNumber) const
{
  for (int i = 0; i < GetLaneCount(); ++i)
  {
    TLaneBO *lane = GetLane(i);
    if (lane->GetLaneNumber() == laneNumber)
      return lane;
  }
  return nullptr;
}

TLaneBO *TProgramEditBO::GetOrAddLane(int laneNumber)
{
  if (TLaneBO *lane = FindLaneByNumber(laneNumber))
    return lane;
  TLaneBO *lane = AddLane();
  lane->SetLaneNumber(laneNumber);
  return lane;
}

void TProgramEditBO::SortLanes()
{
  // Sorts in place, so an index used earlier with GetLane may point to another lane afterwards.
  GetLanes().Sort(QStringLiteral("LaneNumber ASC"));
}

void TProgramEditBO::BeforeStore()
{
  TProgramBO::BeforeStore();
  // The key is read once after the inherited preparation, so the lanes get the key that step
  // leaves behind.
  const int key = GetProgramID();
  for (int i = 0; i < GetLaneCount(); ++i)
  {
    TLaneBO *lane = GetLane(i);
    if (!lane->IsDeleted())
      lane->SetProgramID(key);
  }
}
