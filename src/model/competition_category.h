#pragma once

// A category as a node of a competition's discipline tree, with its classes
// (relation "Classes").

#include "model/category_bo.h"

class TFwCustomContainer;
class TCompetitionClass;

class TCompetitionCategory : public TCategoryBO
{
  FW_CLASS(TCompetitionCategory)

public:
  TCompetitionCategory();

  // The CategoryID the row had before a copy cleared it; 0 until then.
  int GetOldID() const { return FOldID; }
  void SetOldID(int value) { FOldID = value; }

  TFwCustomContainer &GetClasses() const;
  int GetClassCount() const;
  TCompetitionClass *GetClass(int index) const;
  // A new class appended to the category.
  TCompetitionClass *AddClass();
  // The first class whose code, without trailing blanks and control
  // characters, equals the code ignoring letter case; nullptr when none.
  TCompetitionClass *FindClassByCode(const QString &code) const;
  void SortClassesByDescription();
  // Frees the classes marked deleted.
  void RemoveDeletedClasses();
  // Marks the category and its classes that are not marked deleted new.
  void MarkAllNew();
  // Keeps the keys of the category and of its classes that are not marked
  // deleted as their old keys and clears them.
  void ClearKeysForCopy();

  // Also copies the old key of another tree category.
  void Assign(const TFwCustomObject &other) override;
  // After the inherited hook: every class not marked deleted gets this
  // category's key (a new category has drawn it by now).
  void BeforeStore() override;

private:
  int FOldID = 0;
};
