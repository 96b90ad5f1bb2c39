#pragma once

// The programs of one competition, each with its lanes; every program of
// every competition while the competition is 0.

#include "model/parent_key_container.h"
#include "setup/program_edit_bo.h"

class TPrograms : public TParentKeyContainer
{
  FW_CLASS(TPrograms)

public:
  TPrograms();

  int GetCompetitionID() const { return GetParentKey(); }
  // Nothing when unchanged; otherwise stores it and rebuilds the filter
  // (no comparison for 0).
  void SetCompetitionID(int value) { SetParentKey(value); }

  TProgramEditBO *GetProgram(int index) const { return ItemAs<TProgramEditBO>(index); }
};
