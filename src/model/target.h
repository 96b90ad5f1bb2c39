#pragma once

// A target face with its rings (relation "TargetRings", ordered by diameter
// when loaded, smallest first) and the two ring lookups that scoring uses.

#include "model/target_bo.h"
#include "model/target_ring_bo.h"

class TFwCustomContainer;

class TTarget : public TTargetBO
{
  FW_CLASS(TTarget)

public:
  TTarget();

  TFwCustomContainer &GetTargetRings() const;
  // Every ring object, deleted ones included.
  int GetTargetRingCount() const;
  TTargetRingBO *GetTargetRing(int index) const;
  // A new ring appended; rings added in memory keep their order until the
  // next load.
  TTargetRingBO *AddTargetRing();
  // Takes a ring that was never stored out of the target and frees it.
  void RemoveTargetRing(TTargetRingBO *ring);
  void MarkAllRingsDeleted();
  // The first ring not marked deleted with that number; nullptr when none.
  TTargetRingBO *FindRingByNumber(int ringNumber) const;

  // The lookups take the distance of a shot's edge from the centre in mm and
  // look at the rings numbered 0 or more, deleted ones included; of rings
  // with the same radius the first in container order wins.
  // The ring with the smallest radius that still holds the distance (a shot
  // exactly on a ring's edge is inside it); nullptr outside every ring.
  TTargetRingBO *FindHitRing(double distance) const;
  // The ring with the largest radius below the distance; nullptr inside the
  // smallest ring.
  TTargetRingBO *FindInnerRing(double distance) const;

  // After the inherited hook: Created for a new target, Modified when a
  // field changed; every ring not marked deleted gets the target's key.
  void BeforeStore() override;
};
