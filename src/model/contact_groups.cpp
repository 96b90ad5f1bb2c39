#include "model/contact_groups.h"

TContactGroups::TContactGroups()
    : TParentKeyContainer(FwClassOf<TContactGroupBO>(), QStringLiteral("CompetitionID"))
{
}

void TContactGroups::SortMostSpecificFirst()
{
  // A NULL key compares as 0, so a group without it sorts after the ones
  // that have it.
  Sort(QStringLiteral("ParticipantsGroup DESC, ClassID DESC, CategoryID DESC, CompetitionDisciplineID DESC"));
}

TContactGroupBO *TContactGroups::FindGroupForCompetitor(int competitionDisciplineID, int categoryID,
                                                        int classID)
{
  SortMostSpecificFirst();
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->AppliesToCompetitor(competitionDisciplineID, categoryID, classID))
      return GetItem(i);
  return nullptr;
}

TContactGroupBO *TContactGroups::FindByContactGroupID(int contactGroupID) const
{
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetContactGroupID() == contactGroupID)
      return GetItem(i);
  return nullptr;
}
