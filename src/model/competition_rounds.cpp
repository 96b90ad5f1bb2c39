#include "model/competition_rounds.h"

TCompetitionRounds::TCompetitionRounds()
    : TParentKeyContainer(FwClassOf<TCompetitionRoundBO>(), QStringLiteral("CompetitionID"), true)
{
  SetName(QStringLiteral("CompetitionRounds"));
}

TCompetitionRoundBO *TCompetitionRounds::AddRound()
{
  TCompetitionRoundBO *round = AddAs<TCompetitionRoundBO>();
  round->SetCompetitionID(GetCompetitionID());
  return round;
}

TCompetitionRoundBO *TCompetitionRounds::FindRound(int totalNumber) const
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TCompetitionRoundBO *round = GetRound(i);
    if (round->GetTotalNumber() == totalNumber)
      return round;
  }
  return nullptr;
}

void TCompetitionRounds::MarkAllNew()
{
  for (int i = 0; i < GetCount(); ++i)
    GetItem(i)->MarkNew();
}

void TCompetitionRounds::SortMandatoryFirst()
{
  Sort(QStringLiteral("Mandatory ASC, TotalNumber ASC"));
}

void TCompetitionRounds::AfterLoad()
{
  TParentKeyContainer::AfterLoad();
  Sort(QStringLiteral("TotalNumber ASC"));
}
