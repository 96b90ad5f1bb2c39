#include "model/disciplines.h"

TDisciplines::TDisciplines() : TFwCustomContainer(FwClassOf<TDiscipline>())
{
}

TDiscipline *TDisciplines::FindByDisciplineID(int id) const
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TDiscipline *discipline = GetItem(i);
    if (discipline->GetDisciplineID() == id)
      return discipline;
  }
  return nullptr;
}
