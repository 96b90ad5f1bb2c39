#include "model/competition_class.h"

void TCompetitionClass::Assign(const TFwCustomObject &other)
{
  TClassesBO::Assign(other);
  if (const auto *source = dynamic_cast<const TCompetitionClass *>(&other))
    FOldID = source->FOldID;
}

void TCompetitionClass::ClearKeysForCopy()
{
  FOldID = GetClassID();
  ClearClassID();
}
