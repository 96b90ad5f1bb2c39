#include "model/competition_discipline_types.h"

TCompetitionDisciplineTypes::TCompetitionDisciplineTypes()
    : TParentKeyContainer(FwClassOf<TCompetitionDisciplineTypeBO>(), QStringLiteral("CompetitionID"), true)
{
}

TCompetitionDisciplineTypeBO *TCompetitionDisciplineTypes::FindByDisciplineTypeID(int kind) const
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TCompetitionDisciplineTypeBO *row = GetDisciplineType(i);
    if (row->GetDisciplineTypeID() == kind)
      return row;
  }
  return nullptr;
}

void TCompetitionDisciplineTypes::AddMissingKinds()
{
  static const char *const names[] = {"Personal",     "Team",     "Unlimited serie",
                                      "Championship", "Interval", "Divisor"};
  for (int kind = 1; kind <= 6; ++kind)
  {
    if (FindByDisciplineTypeID(kind))
      continue;
    TCompetitionDisciplineTypeBO *row = Add();
    row->SetCompetitionID(GetCompetitionID());
    row->SetDisciplineTypeID(kind);
    row->SetDescription(QString::fromLatin1(names[kind - 1]));
  }
}

void TCompetitionDisciplineTypes::MarkAllNew()
{
  for (int i = 0; i < GetCount(); ++i)
    GetItem(i)->MarkNew();
}
