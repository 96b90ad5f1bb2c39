#pragma once

// Folding duplicate shooters into one base shooter.

#include <QStringList>

class TFwCustomSQLTransaction;

// The shooters taken into a merge, in the order they were added, held as
// decimal texts. Ids of 0 or less and ids already present are not added.
class TShooterMergeList
{
public:
  void Add(int shooterID);
  void Remove(int shooterID);
  int GetCount() const { return static_cast<int>(FIDs.size()); }
  // -1 when the entry is not a number.
  int GetShooterID(int index) const;

private:
  QStringList FIDs;
};

// Merges every shooter of the list other than the base into the base, in
// the caller's transaction: per duplicate, in list order, its licences of
// types the base lacks (and with a number) move to the base and the rest go;
// its participations, contacts and weapons move to the base, and its photos
// too where the base has none of that kind; then the duplicate is deleted.
// The base keeps its own licence numbers and is stored once at the end.
void StoreShooterMerge(TFwCustomSQLTransaction &transaction, int baseShooterID,
                       const TShooterMergeList &list);
