#pragma once

// A competition discipline as a node of a competition's discipline tree,
// with its categories (relation "Categories").

#include "model/competition_discipline_bo.h"

class TFwCustomContainer;
class TCompetitionCategory;

class TCompetitionDiscipline : public TCompetitionDisciplineBO
{
  FW_CLASS(TCompetitionDiscipline)

public:
  TCompetitionDiscipline();

  // The CompetitionDisciplineID the row had before a copy cleared it; 0
  // until then.
  int GetOldID() const { return FOldID; }
  void SetOldID(int value) { FOldID = value; }

  TFwCustomContainer &GetCategories() const;
  int GetCategoryCount() const;
  TCompetitionCategory *GetCategory(int index) const;
  // A new category appended to the discipline.
  TCompetitionCategory *AddCategory();
  // The first category whose code, without trailing blanks and control
  // characters, equals the code ignoring letter case; nullptr when none.
  TCompetitionCategory *FindCategoryByCode(const QString &code) const;
  void SortCategoriesByDescription();
  // Frees the categories marked deleted, then the deleted classes of the
  // categories that remain.
  void RemoveDeleted();
  // Marks the discipline and everything below it that is not marked deleted
  // new.
  void MarkAllNew();
  // Keeps the keys of the discipline and of everything below it that is not
  // marked deleted as their old keys and clears them.
  void ClearKeysForCopy();

  // Also copies the old key of another tree discipline.
  void Assign(const TFwCustomObject &other) override;
  // After the inherited hook: every category not marked deleted gets this
  // discipline's key (a new discipline has drawn it by now).
  void BeforeStore() override;

private:
  int FOldID = 0;
};
