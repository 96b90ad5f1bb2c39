#pragma once

// The discipline-type names of one competition (every competition's while
// the competition is 0).

#include "model/competition_discipline_type_bo.h"
#include "model/parent_key_container.h"

class TCompetitionDisciplineTypes : public TParentKeyContainer
{
  FW_CLASS(TCompetitionDisciplineTypes)

public:
  TCompetitionDisciplineTypes();

  int GetCompetitionID() const { return GetParentKey(); }
  // Nothing when unchanged; otherwise stores it and rebuilds the filter. The
  // rows get it when the container is stored.
  void SetCompetitionID(int value) { SetParentKey(value); }

  TCompetitionDisciplineTypeBO *GetDisciplineType(int index) const
  {
    return ItemAs<TCompetitionDisciplineTypeBO>(index);
  }
  // The first row of the kind, or nullptr.
  TCompetitionDisciplineTypeBO *FindByDisciplineTypeID(int kind) const;
  TCompetitionDisciplineTypeBO *Add() { return AddAs<TCompetitionDisciplineTypeBO>(); }
  // A row for every kind 1..6 that has none, in order of kind, with the
  // kind's standard name ("Personal", "Team", "Unlimited serie",
  // "Championship", "Interval", "Divisor").
  void AddMissingKinds();
  void MarkAllNew();
};
