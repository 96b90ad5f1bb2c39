#pragma once

// Every discipline group of the database, in the order the table gives them.

#include "framework/container.h"
#include "model/discipline_bo.h"

class TDisciplines : public TFwCustomContainer
{
  FW_CLASS(TDisciplines)

public:
  TDisciplines();

  TDiscipline *GetItem(int index) const { return ItemAs<TDiscipline>(index); }
  // The first discipline group with that key, or nullptr.
  TDiscipline *FindByDisciplineID(int id) const;
};
