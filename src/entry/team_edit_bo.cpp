/*
 * Keeps a team together with its participant rows through a relation joined on TeamID, which the
 * constructor registers and every accessor reaches through GetParticipants. Counting and search
 * run over all rows, while membership is decided by IsMember. BeforeStore copies the team key into
 * the members just before the store.
 */
#include "entry/team_edit_bo.h"

#include "framework/container.h"
#include "model/participant_bo.h"

namespace
{
const QString ParticipantsRelation = QStringLiteral("Participants");

// Removed members are told apart by their NULL TeamID, not by leaving the relation.
bool IsMember(const TParticipantBO &participant)
{
  return !participant.IsDeleted() && !participant.IsTeamIDNull();
}
} // namespace

TTeamEditBO::TTeamEditBO()
{
  GetRelations().AddRelation(ParticipantsRelation, FwClassOf<TParticipantBO>(), {QStringLiteral("TeamID")},
                             {QStringLiteral("TeamID")}, QString());
}

TFwCustomContainer &TTeamEditBO::GetParticipants() const
{
  return *GetRelations().RelationByName(ParticipantsRelation)->GetContainer();
}

TParticipantBO *TTeamEditBO::AddParticipant()
{
  return GetParticipants().AddAs<TParticipantBO>();
}

TParticipantBO *TTeamEditBO::GetParticipant(int index) const
{
  return GetParticipants().ItemAs<TParticipantBO>(index);
}

int TTeamEditBO::GetParticipantCount() const
{
  return GetParticipants().GetCount();
}

int TTeamEditBO::GetMemberCount() const
{
  int count = 0;
  for (int i = 0; i < GetParticipantCount(); ++i)
    if (IsMember(*GetParticipant(i)))
      ++count;
  return count;
}

void TTeamEditBO::MoveParticipant(int fromIndex, int toIndex)
{
  GetParticipants().Move(fromIndex, toIndex);
}

TParticipantBO *TTeamEditBO::FindParticipant(int participantID) const
{
  for (int i = 0; i < GetParticipantCount(); ++i)
    if (GetParticipant(i)->GetParticipantID() == participantID)
      return GetParticipant(i);
  return nullptr;
}

// The base runs first so that a new team's key exists; rows with a NULL TeamID are skipped, so
// they are stored as removed.
void TTeamEditBO::BeforeStore()
{
  TTeamBO::BeforeStore();
  const int id = GetTeamID();
  for (int i = 0; i < GetParticipantCount(); ++i)
    if (IsMember(*GetParticipant(i)))
      GetParticipant(i)->SetTeamID(id);
}
