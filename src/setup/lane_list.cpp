#include "setup/lane_list.h"

#include <QString>

#include <map>

#include "framework/number_format.h"

TLaneList::TLaneList(bool ownsObjects) : FOwnsObjects(ownsObjects)
{
}

TLaneList::~TLaneList()
{
  Clear();
}

TLaneBO *TLaneList::AddNew()
{
  // Held by the list (when it owns its items) or by whoever takes it out.
  auto lane = std::make_unique<TLaneBO>();
  FItems.push_back(lane.get());
  return lane.release();
}

void TLaneList::Add(TLaneBO *lane)
{
  FItems.push_back(lane);
}

void TLaneList::Clear()
{
  if (FOwnsObjects)
    for (TLaneBO *lane : FItems)
      delete lane;
  FItems.clear();
}

void TLaneList::Delete(int index)
{
  TLaneBO *lane = Extract(index);
  if (FOwnsObjects)
    delete lane;
}

TLaneBO *TLaneList::Extract(int index)
{
  TLaneBO *lane = Items(index);
  FItems.erase(FItems.begin() + index);
  return lane;
}

int TLaneList::IndexOfLaneNumber(int laneNumber) const
{
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<size_t>(i)]->GetLaneNumber() == laneNumber)
      return i;
  return -1;
}

int TLaneList::MoveClub(TLaneList &target, int clubID)
{
  int moved = 0;
  for (int i = Count() - 1; i >= 0; --i)
  {
    if (Items(i)->GetClubID() == clubID)
    {
      target.Add(Extract(i));
      ++moved;
    }
  }
  return moved;
}

void TLaneList::GroupByClub()
{
  // The items pass through the scratch list, which never frees them.
  TLaneList scratch(false);
  // Keyed by the count as at least four digits; a key equal to earlier ones
  // goes before them, so that walking from the last entry gives clubs with
  // equal counts in the order of their first item.
  std::vector<std::pair<QString, int>> keys;
  while (Count() > 0)
  {
    TLaneBO *first = Extract(0);
    scratch.Add(first);
    const int club = first->GetClubID();
    const int count = MoveClub(scratch, club) + 1;
    const QString key = Format(QStringLiteral("%-4.4d"), {count});
    auto at = keys.begin();
    while (at != keys.end() && at->first < key)
      ++at;
    keys.insert(at, {key, club});
  }
  for (auto entry = keys.rbegin(); entry != keys.rend(); ++entry)
    scratch.MoveClub(*this, entry->second);
  while (scratch.Count() > 0)
    Add(scratch.Extract(0));
}
