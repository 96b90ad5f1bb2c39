#pragma once

// Every target face of the database with its rings.

#include "framework/container.h"
#include "model/target.h"

class TTargets : public TFwCustomContainer
{
  FW_CLASS(TTargets)

public:
  TTargets();

  TTarget *GetItem(int index) const { return ItemAs<TTarget>(index); }
  // The first target with that key, or nullptr.
  TTarget *FindByTargetID(int id) const;
};
