#pragma once

// The final displays of one competition (of every competition while the
// competition is 0).

#include "model/final_display_bo.h"
#include "model/parent_key_container.h"

class TFinalDisplays : public TParentKeyContainer
{
  FW_CLASS(TFinalDisplays)

public:
  TFinalDisplays();

  int GetCompetitionID() const { return GetParentKey(); }
  void SetCompetitionID(int value) { SetParentKey(value); }
  TFinalDisplayBO *GetItem(int index) const { return ItemAs<TFinalDisplayBO>(index); }
};
