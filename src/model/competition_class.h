#pragma once

// A class as a leaf of a competition's discipline tree.

#include "model/classes_bo.h"

class TCompetitionClass : public TClassesBO
{
  FW_CLASS(TCompetitionClass)

public:
  // The ClassID the row had before a copy cleared it; 0 until then.
  int GetOldID() const { return FOldID; }
  void SetOldID(int value) { FOldID = value; }

  // Also copies the old key of another tree class.
  void Assign(const TFwCustomObject &other) override;
  // Marks the class new, so the next store inserts it.
  void MarkAllNew() { MarkNew(); }
  // Keeps the key as the old key and clears it, so the next store draws a
  // new one.
  void ClearKeysForCopy();

private:
  int FOldID = 0;
};
