#pragma once

// A program with its lanes (relation "Lanes", in lane-number order when
// loaded). The program and its lanes are stored together; a lane marked
// deleted stays in the relation until the store.

#include "setup/lane_bo.h"
#include "setup/program_bo.h"

class TFwCustomContainer;

class TProgramEditBO : public TProgramBO
{
  FW_CLASS(TProgramEditBO)

public:
  TProgramEditBO();

  TFwCustomContainer &GetLanes() const;
  // A new lane appended, with this program's key and an empty comment.
  TLaneBO *AddLane();
  // Positions and count include lanes marked deleted.
  TLaneBO *GetLane(int index) const;
  int GetLaneCount() const;
  // The first lane in container order with that number, whatever its
  // state; nullptr when none.
  TLaneBO *FindLaneByNumber(int laneNumber) const;
  // FindLaneByNumber, else a new lane with that number.
  TLaneBO *GetOrAddLane(int laneNumber);
  void SortLanes();

  // After the program's stamps: every lane not marked deleted gets the
  // program's key, so lanes added before the program had one are inserted
  // with it.
  void BeforeStore() override;
};
