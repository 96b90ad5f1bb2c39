#include "model/team_match_participants.h"

TTeamMatchParticipants::TTeamMatchParticipants()
    : TParentKeyContainer(FwClassOf<TTeamMatchParticipantBO>(), QStringLiteral("CompetitionID"))
{
  SetName(QStringLiteral("TeamMatchParticipants"));
}

void TTeamMatchParticipants::AfterLoad()
{
  TParentKeyContainer::AfterLoad();
  Sort(QStringLiteral("TeamPosition ASC, TeamNumber ASC"));
}

TTeamMatchParticipantBO *TTeamMatchParticipants::Add(int teamPosition, int teamNumber)
{
  TTeamMatchParticipantBO *participant = AddAs<TTeamMatchParticipantBO>();
  participant->SetCompetitionID(GetCompetitionID());
  participant->SetTeamNumber(teamNumber);
  participant->SetTeamPosition(teamPosition);
  return participant;
}

TTeamMatchParticipantBO *TTeamMatchParticipants::Find(int teamPosition, int teamNumber) const
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TTeamMatchParticipantBO *participant = GetItem(i);
    if (participant->GetTeamPosition() == teamPosition && participant->GetTeamNumber() == teamNumber)
      return participant;
  }
  return nullptr;
}
