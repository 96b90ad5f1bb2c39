#include "model/competition_discipline.h"

#include "framework/container.h"
#include "model/code_texts.h"
#include "model/competition_category.h"

TCompetitionDiscipline::TCompetitionDiscipline()
{
  GetRelations().AddRelation(QStringLiteral("Categories"), FwClassOf<TCompetitionCategory>(),
                             {QStringLiteral("CompetitionDisciplineID")},
                             {QStringLiteral("CompetitionDisciplineID")}, QString());
}

TFwCustomContainer &TCompetitionDiscipline::GetCategories() const
{
  return *GetRelations().RelationByName(u"Categories")->GetContainer();
}

int TCompetitionDiscipline::GetCategoryCount() const
{
  return GetCategories().GetCount();
}

TCompetitionCategory *TCompetitionDiscipline::GetCategory(int index) const
{
  return GetCategories().ItemAs<TCompetitionCategory>(index);
}

TCompetitionCategory *TCompetitionDiscipline::AddCategory()
{
  return GetCategories().AddAs<TCompetitionCategory>();
}

TCompetitionCategory *TCompetitionDiscipline::FindCategoryByCode(const QString &code) const
{
  for (int i = 0; i < GetCategoryCount(); ++i)
  {
    TCompetitionCategory *category = GetCategory(i);
    if (CodeMatches(category->GetCategoryCode(), code))
      return category;
  }
  return nullptr;
}

void TCompetitionDiscipline::SortCategoriesByDescription()
{
  GetCategories().Sort(QStringLiteral("Description"));
}

void TCompetitionDiscipline::RemoveDeleted()
{
  GetCategories().RemoveDeleted();
  for (int i = 0; i < GetCategoryCount(); ++i)
    GetCategory(i)->RemoveDeletedClasses();
}

void TCompetitionDiscipline::MarkAllNew()
{
  MarkNew();
  for (int i = 0; i < GetCategoryCount(); ++i)
  {
    TCompetitionCategory *category = GetCategory(i);
    if (!category->IsDeleted())
      category->MarkAllNew();
  }
}

void TCompetitionDiscipline::ClearKeysForCopy()
{
  FOldID = GetCompetitionDisciplineID();
  ClearCompetitionDisciplineID();
  for (int i = 0; i < GetCategoryCount(); ++i)
  {
    TCompetitionCategory *category = GetCategory(i);
    if (!category->IsDeleted())
      category->ClearKeysForCopy();
  }
}

void TCompetitionDiscipline::Assign(const TFwCustomObject &other)
{
  TCompetitionDisciplineBO::Assign(other);
  if (const auto *source = dynamic_cast<const TCompetitionDiscipline *>(&other))
    FOldID = source->FOldID;
}

void TCompetitionDiscipline::BeforeStore()
{
  TCompetitionDisciplineBO::BeforeStore();
  const int key = GetCompetitionDisciplineID();
  for (int i = 0; i < GetCategoryCount(); ++i)
  {
    TCompetitionCategory *category = GetCategory(i);
    if (!category->IsDeleted())
      category->SetCompetitionDisciplineID(key);
  }
}
