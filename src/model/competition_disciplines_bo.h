#pragma once

// One competition's disciplines with their categories and classes as a tree
// (competition disciplines -> "Categories" -> "Classes"): one load brings the
// whole tree, one store writes it. The lookups walk the tree depth first in
// container order and return the first match; they also find rows that are
// marked deleted but not yet removed.

#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/parent_key_container.h"

class TCompetitionDisciplinesBO : public TParentKeyContainer
{
  FW_CLASS(TCompetitionDisciplinesBO)

public:
  TCompetitionDisciplinesBO();

  int GetCompetitionID() const { return GetParentKey(); }
  // A competition of 0 or less loads the disciplines of every competition.
  void SetCompetitionID(int value) { SetParentKey(value); }

  // A new discipline appended to the tree.
  TCompetitionDiscipline *AddDiscipline() { return AddAs<TCompetitionDiscipline>(); }
  TCompetitionDiscipline *GetDiscipline(int index) const { return ItemAs<TCompetitionDiscipline>(index); }

  TCompetitionDiscipline *FindByCompetitionDisciplineID(int id) const;
  // The first discipline whose code, without trailing blanks and control
  // characters, equals the code ignoring letter case. The code asked for is
  // not trimmed.
  TCompetitionDiscipline *FindByDisciplineCode(const QString &code) const;
  TCompetitionCategory *FindCategory(int categoryID) const;
  TCompetitionClass *FindClass(int classID) const;
  // The category and the discipline that hold the class.
  TCompetitionCategory *FindCategoryByClassID(int classID) const;
  TCompetitionDiscipline *FindDisciplineByClassID(int classID) const;
  // -1 when the class is not in the tree.
  int GetCategoryIDByClassID(int classID) const;
  int GetCompetitionDisciplineIDByClassID(int classID) const;
  void SortByDescription();

  // Copying a competition: RemoveDeleted, MarkAllNew, ClearKeysForCopy, then
  // the new competition's key through SetCompetitionID; the next store
  // inserts the whole tree with new keys. The copies of the other tables
  // then map each old key to the new one through these three (0 when no
  // node had that key; a key of 0 or less, a row that pointed nowhere,
  // maps to 0 rather than to a node that was never copied).
  void MarkAllNew();
  void ClearKeysForCopy();
  int GetCopiedCompetitionDisciplineID(int oldID) const;
  int GetCopiedCategoryID(int oldID) const;
  int GetCopiedClassID(int oldID) const;

  // Frees the deleted disciplines, then the deleted categories and classes
  // below the ones that remain.
  void RemoveDeleted() override;

private:
  // The first class with that key, with the category and discipline that
  // hold it; false when there is none.
  bool LocateClass(int classID, TCompetitionDiscipline *&discipline, TCompetitionCategory *&category,
                   TCompetitionClass *&cls) const;
};
