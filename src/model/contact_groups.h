#pragma once

// The contact groups of one competition (of every competition while the
// competition is 0).

#include "model/contact_group_bo.h"
#include "model/parent_key_container.h"

class TContactGroups : public TParentKeyContainer
{
  FW_CLASS(TContactGroups)

public:
  TContactGroups();

  int GetCompetitionID() const { return GetParentKey(); }
  // Nothing when unchanged; otherwise rebuilds the load filter.
  void SetCompetitionID(int value) { SetParentKey(value); }
  TContactGroupBO *GetItem(int index) const { return ItemAs<TContactGroupBO>(index); }

  // Participants groups first, and among them class groups, then category
  // groups, then discipline groups, then the general one; the first group
  // that applies to a competitor is then the most specific one.
  void SortMostSpecificFirst();
  // The group whose colour a competitor's card takes: after
  // SortMostSpecificFirst, the first group that applies to the competitor;
  // nullptr when none does.
  TContactGroupBO *FindGroupForCompetitor(int competitionDisciplineID, int categoryID, int classID);
  // The group with that key, or nullptr.
  TContactGroupBO *FindByContactGroupID(int contactGroupID) const;
};
