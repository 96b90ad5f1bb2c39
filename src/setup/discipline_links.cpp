/*
 * Implements the lookup of a multi-discipline's parts. TDisciplineLinkMap keeps them in its own
 * map, keyed by the multi-discipline's address. TCompetitionEditorLinks passes both calls on to
 * the editor. ResolveFromKeys fills the unset parts from the stored link columns through whichever
 * subclass is used. Parts run from 1 to 3 and map to array slots 0 to 2.
 */
#include "setup/discipline_links.h"

#include "framework/exceptions.h"
#include "model/competition_disciplines_bo.h"
#include "setup/competition_editor.h"

namespace
{
void CheckPart(int part)
{
  if (part < 1 || part > 3)
    throw Exception(QStringLiteral("Index %1 out of bounds for discipline parts").arg(part));
}
} // namespace

int LinkColumnOf(const TCompetitionDiscipline &discipline, int part)
{
  switch (part)
  {
  case 1:
    return discipline.GetLinkDisciplineID1();
  case 2:
    return discipline.GetLinkDisciplineID2();
  // Any part other than 1 or 2 reads column 3; the callers shown pass only 1 to 3.
  default:
    return discipline.GetLinkDisciplineID3();
  }
}

void TDisciplineLinks::ResolveFromKeys(TCompetitionDisciplinesBO &tree)
{
  for (int i = 0; i < tree.GetCount(); ++i)
  {
    TCompetitionDiscipline *discipline = tree.GetDiscipline(i);
    for (int part = 1; part <= 3; ++part)
    {
      const int key = LinkColumnOf(*discipline, part);
      // A part that is already set, such as one added in memory, is kept; key 0 means no link.
      if (key > 0 && !GetLinkedPart(*discipline, part))
        SetLinkedPart(*discipline, part, tree.FindByCompetitionDisciplineID(key));
    }
  }
}

TCompetitionDiscipline *TCompetitionEditorLinks::GetLinkedPart(const TCompetitionDiscipline &multi,
                                                               int part) const
{
  return FEditor.GetLinkedPart(multi, part);
}

void TCompetitionEditorLinks::SetLinkedPart(TCompetitionDiscipline &multi, int part,
                                            TCompetitionDiscipline *discipline)
{
  FEditor.SetLinkedPart(multi, part, discipline);
}

TCompetitionDiscipline *TDisciplineLinkMap::GetLinkedPart(const TCompetitionDiscipline &multi, int part) const
{
  CheckPart(part);
  const auto found = FParts.find(&multi);
  // A multi-discipline that was never set gives nullptr for every part.
  return found == FParts.end() ? nullptr : found->second[part - 1];
}

void TDisciplineLinkMap::SetLinkedPart(TCompetitionDiscipline &multi, int part,
                                       TCompetitionDiscipline *discipline)
{
  CheckPart(part);
  auto found = FParts.find(&multi);
  // The first set of a multi-discipline creates its three slots as nullptr, so the other parts
  // read as not set.
  if (found == FParts.end())
    found = FParts.emplace(&multi, std::array<TCompetitionDiscipline *, 3>{nullptr, nullptr, nullptr}).first;
  found->second[part - 1] = discipline;
}
