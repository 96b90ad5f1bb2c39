#include "model/competition_category.h"

#include "framework/container.h"
#include "model/code_texts.h"
#include "model/competition_class.h"

TCompetitionCategory::TCompetitionCategory()
{
  GetRelations().AddRelation(QStringLiteral("Classes"), FwClassOf<TCompetitionClass>(),
                             {QStringLiteral("CategoryID")}, {QStringLiteral("CategoryID")}, QString());
}

TFwCustomContainer &TCompetitionCategory::GetClasses() const
{
  return *GetRelations().RelationByName(u"Classes")->GetContainer();
}

int TCompetitionCategory::GetClassCount() const
{
  return GetClasses().GetCount();
}

TCompetitionClass *TCompetitionCategory::GetClass(int index) const
{
  return GetClasses().ItemAs<TCompetitionClass>(index);
}

TCompetitionClass *TCompetitionCategory::AddClass()
{
  return GetClasses().AddAs<TCompetitionClass>();
}

TCompetitionClass *TCompetitionCategory::FindClassByCode(const QString &code) const
{
  for (int i = 0; i < GetClassCount(); ++i)
  {
    TCompetitionClass *cls = GetClass(i);
    if (CodeMatches(cls->GetClassCode(), code))
      return cls;
  }
  return nullptr;
}

void TCompetitionCategory::SortClassesByDescription()
{
  GetClasses().Sort(QStringLiteral("Description"));
}

void TCompetitionCategory::RemoveDeletedClasses()
{
  GetClasses().RemoveDeleted();
}

void TCompetitionCategory::MarkAllNew()
{
  MarkNew();
  for (int i = 0; i < GetClassCount(); ++i)
  {
    TCompetitionClass *cls = GetClass(i);
    if (!cls->IsDeleted())
      cls->MarkAllNew();
  }
}

void TCompetitionCategory::ClearKeysForCopy()
{
  FOldID = GetCategoryID();
  ClearCategoryID();
  for (int i = 0; i < GetClassCount(); ++i)
  {
    TCompetitionClass *cls = GetClass(i);
    if (!cls->IsDeleted())
      cls->ClearKeysForCopy();
  }
}

void TCompetitionCategory::Assign(const TFwCustomObject &other)
{
  TCategoryBO::Assign(other);
  if (const auto *source = dynamic_cast<const TCompetitionCategory *>(&other))
    FOldID = source->FOldID;
}

void TCompetitionCategory::BeforeStore()
{
  TCategoryBO::BeforeStore();
  const int key = GetCategoryID();
  for (int i = 0; i < GetClassCount(); ++i)
  {
    TCompetitionClass *cls = GetClass(i);
    if (!cls->IsDeleted())
      cls->SetCategoryID(key);
  }
}
