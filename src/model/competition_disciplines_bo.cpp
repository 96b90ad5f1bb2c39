#include "model/competition_disciplines_bo.h"

#include "model/code_texts.h"

TCompetitionDisciplinesBO::TCompetitionDisciplinesBO()
    : TParentKeyContainer(FwClassOf<TCompetitionDiscipline>(), QStringLiteral("CompetitionID"), true)
{
  SetName(QStringLiteral("CompetitionDisciplines"));
}

TCompetitionDiscipline *TCompetitionDisciplinesBO::FindByCompetitionDisciplineID(int id) const
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TCompetitionDiscipline *discipline = GetDiscipline(i);
    if (discipline->GetCompetitionDisciplineID() == id)
      return discipline;
  }
  return nullptr;
}

TCompetitionDiscipline *TCompetitionDisciplinesBO::FindByDisciplineCode(const QString &code) const
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TCompetitionDiscipline *discipline = GetDiscipline(i);
    if (CodeMatches(discipline->GetDisciplineCode(), code))
      return discipline;
  }
  return nullptr;
}

TCompetitionCategory *TCompetitionDisciplinesBO::FindCategory(int categoryID) const
{
  for (int d = 0; d < GetCount(); ++d)
  {
    const TCompetitionDiscipline *discipline = GetDiscipline(d);
    for (int c = 0; c < discipline->GetCategoryCount(); ++c)
    {
      TCompetitionCategory *category = discipline->GetCategory(c);
      if (category->GetCategoryID() == categoryID)
        return category;
    }
  }
  return nullptr;
}

bool TCompetitionDisciplinesBO::LocateClass(int classID, TCompetitionDiscipline *&discipline,
                                            TCompetitionCategory *&category, TCompetitionClass *&cls) const
{
  for (int d = 0; d < GetCount(); ++d)
  {
    TCompetitionDiscipline *dis = GetDiscipline(d);
    for (int c = 0; c < dis->GetCategoryCount(); ++c)
    {
      TCompetitionCategory *cat = dis->GetCategory(c);
      for (int k = 0; k < cat->GetClassCount(); ++k)
      {
        TCompetitionClass *item = cat->GetClass(k);
        if (item->GetClassID() == classID)
        {
          discipline = dis;
          category = cat;
          cls = item;
          return true;
        }
      }
    }
  }
  discipline = nullptr;
  category = nullptr;
  cls = nullptr;
  return false;
}

TCompetitionClass *TCompetitionDisciplinesBO::FindClass(int classID) const
{
  TCompetitionDiscipline *discipline;
  TCompetitionCategory *category;
  TCompetitionClass *cls;
  LocateClass(classID, discipline, category, cls);
  return cls;
}

TCompetitionCategory *TCompetitionDisciplinesBO::FindCategoryByClassID(int classID) const
{
  TCompetitionDiscipline *discipline;
  TCompetitionCategory *category;
  TCompetitionClass *cls;
  LocateClass(classID, discipline, category, cls);
  return category;
}

TCompetitionDiscipline *TCompetitionDisciplinesBO::FindDisciplineByClassID(int classID) const
{
  TCompetitionDiscipline *discipline;
  TCompetitionCategory *category;
  TCompetitionClass *cls;
  LocateClass(classID, discipline, category, cls);
  return discipline;
}

int TCompetitionDisciplinesBO::GetCategoryIDByClassID(int classID) const
{
  const TCompetitionCategory *category = FindCategoryByClassID(classID);
  return category ? category->GetCategoryID() : -1;
}

int TCompetitionDisciplinesBO::GetCompetitionDisciplineIDByClassID(int classID) const
{
  const TCompetitionDiscipline *discipline = FindDisciplineByClassID(classID);
  return discipline ? discipline->GetCompetitionDisciplineID() : -1;
}

void TCompetitionDisciplinesBO::SortByDescription()
{
  Sort(QStringLiteral("Description"));
}

void TCompetitionDisciplinesBO::MarkAllNew()
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TCompetitionDiscipline *discipline = GetDiscipline(i);
    if (!discipline->IsDeleted())
      discipline->MarkAllNew();
  }
}

void TCompetitionDisciplinesBO::ClearKeysForCopy()
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TCompetitionDiscipline *discipline = GetDiscipline(i);
    if (!discipline->IsDeleted())
      discipline->ClearKeysForCopy();
  }
}

int TCompetitionDisciplinesBO::GetCopiedCompetitionDisciplineID(int oldID) const
{
  if (oldID <= 0)
    return 0;
  for (int i = 0; i < GetCount(); ++i)
  {
    const TCompetitionDiscipline *discipline = GetDiscipline(i);
    if (discipline->GetOldID() == oldID)
      return discipline->GetCompetitionDisciplineID();
  }
  return 0;
}

int TCompetitionDisciplinesBO::GetCopiedCategoryID(int oldID) const
{
  if (oldID <= 0)
    return 0;
  for (int d = 0; d < GetCount(); ++d)
  {
    const TCompetitionDiscipline *discipline = GetDiscipline(d);
    for (int c = 0; c < discipline->GetCategoryCount(); ++c)
    {
      const TCompetitionCategory *category = discipline->GetCategory(c);
      if (category->GetOldID() == oldID)
        return category->GetCategoryID();
    }
  }
  return 0;
}

int TCompetitionDisciplinesBO::GetCopiedClassID(int oldID) const
{
  if (oldID <= 0)
    return 0;
  for (int d = 0; d < GetCount(); ++d)
  {
    const TCompetitionDiscipline *discipline = GetDiscipline(d);
    for (int c = 0; c < discipline->GetCategoryCount(); ++c)
    {
      const TCompetitionCategory *category = discipline->GetCategory(c);
      for (int k = 0; k < category->GetClassCount(); ++k)
      {
        const TCompetitionClass *cls = category->GetClass(k);
        if (cls->GetOldID() == oldID)
          return cls->GetClassID();
      }
    }
  }
  return 0;
}

void TCompetitionDisciplinesBO::RemoveDeleted()
{
  TParentKeyContainer::RemoveDeleted();
  for (int i = 0; i < GetCount(); ++i)
    GetDiscipline(i)->RemoveDeleted();
}
