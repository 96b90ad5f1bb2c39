/*
 * Gives the copied participants their history totals, keeps the contact groups' map from old keys
 * to new ones, and keeps the sorted old-to-new key lists of copied teams and participants. A
 * participant loads its history totals through a relation on ParticipantID and hands them its own
 * key in BeforeStore. The contact group map is built on first lookup from the rows as they stand
 * and is dropped by every load or store. FindNewID therefore answers with new keys only when it is
 * first called after the store that gave the groups those keys.
 */
#include "setup/competition_copy_rows.h"

#include <algorithm>

#include "framework/exceptions.h"
#include "model/history_total_bo.h"

namespace
{
const QString KHistoryTotals = QStringLiteral("HistoryTotals");
} // namespace

TParticipantForCopy::TParticipantForCopy()
{
  // The relation joins totals on ParticipantID on both sides and orders them by HistoryYear;
  // GetHistoryTotals finds it by this name.
  GetRelations().AddRelation(KHistoryTotals, FwClassOf<THistoryTotalBO>(), {QStringLiteral("ParticipantID")},
                             {QStringLiteral("ParticipantID")}, QStringLiteral("HistoryYear"));
}

TFwCustomContainer &TParticipantForCopy::GetHistoryTotals() const
{
  return *GetRelations().RelationByName(KHistoryTotals)->GetContainer();
}

void TParticipantForCopy::BeforeStore()
{
  TParticipantBO::BeforeStore();
  // A new participant has drawn its key by now.
  const int id = GetParticipantID();
  TFwCustomContainer &totals = GetHistoryTotals();
  // Totals marked deleted are left alone; every other total is pointed to this participant, so
  // totals loaded under a source participant follow its copy.
  for (int i = 0; i < totals.GetCount(); ++i)
    if (!totals.GetItem(i)->IsDeleted())
      totals.ItemAs<THistoryTotalBO>(i)->SetParticipantID(id);
}

void TContactGroupsForCopy::AfterLoad()
{
  TRowsForCopy<TContactGroupForCopy>::AfterLoad();
  // A load replaces the rows, so a map built from the earlier rows would answer with keys that no
  // longer belong to them.
  FMap.clear();
  FMapBuilt = false;
}

void TContactGroupsForCopy::AfterStore()
{
  TRowsForCopy<TContactGroupForCopy>::AfterStore();
  FMap.clear();
  FMapBuilt = false;
}

int TContactGroupsForCopy::FindNewID(int oldID)
{
  if (!FMapBuilt)
  {
    for (int i = 0; i < GetCount(); ++i)
    {
      const TContactGroupForCopy *group = Items(i);
      // Groups with OldID 0 did not come from the source, and deleted groups are not written, so
      // neither may answer a lookup.
      if (!group->IsDeleted() && group->GetOldID() > 0)
        FMap[group->GetOldID()] = group->GetContactGroupID();
    }
    FMapBuilt = true;
  }
  const auto found = FMap.find(oldID);
  // Example: a group copied from key 7 to key 42 gives FindNewID(7) == 42 and FindNewID(8) == 0.
  return found == FMap.end() ? 0 : found->second;
}

void TCopyKeyList::Add(int oldID, int newID)
{
  // lower_bound gives the first pair whose old key is not below oldID, which serves both as the
  // duplicate check and as the insert point, so FPairs stays sorted. Example: with old keys 3 and
  // 9, Add(5, 20) goes between them and Add(9, 21) throws.
  const auto at = std::lower_bound(FPairs.begin(), FPairs.end(), oldID,
                                   [](const std::pair<int, int> &pair, int key) { return pair.first < key; });
  if (at != FPairs.end() && at->first == oldID)
    throw Exception(QStringLiteral("Key %1 is copied twice").arg(oldID));
  FPairs.insert(at, {oldID, newID});
}

int TCopyKeyList::Find(int oldID) const
{
  const auto at = std::lower_bound(FPairs.begin(), FPairs.end(), oldID,
                                   [](const std::pair<int, int> &pair, int key) { return pair.first < key; });
  // 0 stands for not copied, so a caller cannot tell an old key that maps to new key 0 from a
  // missing one.
  return at != FPairs.end() && at->first == oldID ? at->second : 0;
}
