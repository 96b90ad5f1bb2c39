#include "model/liga_participants.h"

TLigaParticipants::TLigaParticipants()
    : TParentKeyContainer(FwClassOf<TLigaParticipantBO>(), QStringLiteral("CompetitionID"))
{
  SetName(QStringLiteral("LigaParticipants"));
}

void TLigaParticipants::AfterLoad()
{
  TParentKeyContainer::AfterLoad();
  Sort(QStringLiteral("TeamPosition ASC, TeamNumber ASC"));
}

TLigaParticipantBO *TLigaParticipants::AddParticipant(int teamPosition, int teamNumber)
{
  TLigaParticipantBO *participant = AddAs<TLigaParticipantBO>();
  participant->SetCompetitionID(GetCompetitionID());
  participant->SetTeamNumber(teamNumber);
  participant->SetTeamPosition(teamPosition);
  return participant;
}

TLigaParticipantBO *TLigaParticipants::FindByTeamPosition(int teamPosition, int teamNumber) const
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TLigaParticipantBO *participant = GetParticipant(i);
    if (participant->GetTeamPosition() == teamPosition && participant->GetTeamNumber() == teamNumber)
      return participant;
  }
  return nullptr;
}

void TLigaParticipants::ClearKeys()
{
  for (int i = 0; i < GetCount(); ++i)
    GetParticipant(i)->FW_FIELD(u"LigaParticipantID").Clear();
}

void TLigaParticipants::MarkAllNew()
{
  for (int i = 0; i < GetCount(); ++i)
    GetParticipant(i)->MarkNew();
}
