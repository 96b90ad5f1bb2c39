#include "model/targets.h"

TTargets::TTargets() : TFwCustomContainer(FwClassOf<TTarget>())
{
}

TTarget *TTargets::FindByTargetID(int id) const
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TTarget *target = GetItem(i);
    if (target->GetTargetID() == id)
      return target;
  }
  return nullptr;
}
