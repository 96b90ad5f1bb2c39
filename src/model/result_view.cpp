#include "model/result_view.h"

#include "framework/container.h"

namespace
{
const QString TypesRelation = QStringLiteral("ResultViewTypes");
const QString ClassesRelation = QStringLiteral("ResultViewClasses");
const QString NumberSort = QStringLiteral("ResultViewNumber");
} // namespace

TResultView::TResultView()
{
  GetRelations().AddRelation(ClassesRelation, FwClassOf<TResultViewClassBO>(),
                             {QStringLiteral("ResultViewID")}, {QStringLiteral("ResultViewID")}, NumberSort);
  GetRelations().AddRelation(TypesRelation, FwClassOf<TResultViewTypeBO>(), {QStringLiteral("ResultViewID")},
                             {QStringLiteral("ResultViewID")}, NumberSort);
}

TFwCustomContainer &TResultView::GetResultViewTypes() const
{
  return *GetRelations().RelationByName(TypesRelation)->GetContainer();
}

int TResultView::GetResultViewTypeCount() const
{
  return GetResultViewTypes().GetCount();
}

TResultViewTypeBO *TResultView::GetResultViewType(int index) const
{
  return GetResultViewTypes().ItemAs<TResultViewTypeBO>(index);
}

TResultViewTypeBO *TResultView::AddResultViewType()
{
  return GetResultViewTypes().AddAs<TResultViewTypeBO>();
}

void TResultView::RemoveResultViewType(TResultViewTypeBO *row)
{
  GetResultViewTypes().Remove(row);
}

void TResultView::MoveResultViewType(int fromIndex, int toIndex)
{
  GetResultViewTypes().Move(fromIndex, toIndex);
}

TFwCustomContainer &TResultView::GetResultViewClasses() const
{
  return *GetRelations().RelationByName(ClassesRelation)->GetContainer();
}

int TResultView::GetResultViewClassCount() const
{
  return GetResultViewClasses().GetCount();
}

TResultViewClassBO *TResultView::GetResultViewClass(int index) const
{
  return GetResultViewClasses().ItemAs<TResultViewClassBO>(index);
}

TResultViewClassBO *TResultView::AddResultViewClass()
{
  return GetResultViewClasses().AddAs<TResultViewClassBO>();
}

void TResultView::RemoveResultViewClass(TResultViewClassBO *row)
{
  GetResultViewClasses().Remove(row);
}

void TResultView::MoveResultViewClass(int fromIndex, int toIndex)
{
  GetResultViewClasses().Move(fromIndex, toIndex);
}

void TResultView::SortByNumber()
{
  GetResultViewTypes().Sort(NumberSort);
  GetResultViewClasses().Sort(NumberSort);
}

void TResultView::BeforeStore()
{
  TResultViewBO::BeforeStore();
  const int id = GetResultViewID();
  for (int i = 0; i < GetResultViewTypeCount(); ++i)
    if (!GetResultViewType(i)->IsDeleted())
      GetResultViewType(i)->SetResultViewID(id);
  for (int i = 0; i < GetResultViewClassCount(); ++i)
    if (!GetResultViewClass(i)->IsDeleted())
      GetResultViewClass(i)->SetResultViewID(id);
}

TResultViews::TResultViews() : TParentKeyContainer(FwClassOf<TResultView>(), QStringLiteral("CompetitionID"))
{
}
