#pragma once

// An ordered list of lanes for one lane action of the program editor: the
// selected lanes of the program (not owned: they belong to the program) or
// the chosen participants as scratch lanes that hold only ParticipantID and
// ClubID (owned).

#include "setup/lane_bo.h"

#include <vector>

class TLaneList
{
public:
  explicit TLaneList(bool ownsObjects = true);
  ~TLaneList();
  TLaneList(const TLaneList &) = delete;
  TLaneList &operator=(const TLaneList &) = delete;

  bool GetOwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool value) { FOwnsObjects = value; }

  // A new empty lane appended (owned when the list owns its items).
  TLaneBO *AddNew();
  void Add(TLaneBO *lane);
  // Empties the list, freeing the items when it owns them.
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  TLaneBO *Items(int index) const { return FItems.at(static_cast<size_t>(index)); }
  // Removes the item, freeing it when the list owns its items.
  void Delete(int index);
  // Removes the item without freeing it: the caller takes it.
  TLaneBO *Extract(int index);
  // The first item with that lane number; -1 when none.
  int IndexOfLaneNumber(int laneNumber) const;
  // Walks this list from its last item to its first and appends every item
  // of the club to the target (which so gets them in reverse order); the
  // number moved.
  int MoveClub(TLaneList &target, int clubID);
  // Clubs with the most items first; clubs with as many items in the order
  // of their first item; within a club m1 m2 .. mk come out as m2 .. mk m1.
  void GroupByClub();

private:
  std::vector<TLaneBO *> FItems;
  bool FOwnsObjects;
};
