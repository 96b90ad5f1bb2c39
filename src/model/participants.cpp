#include "model/participants.h"

TParticipants::TParticipants()
    : TParentKeyContainer(FwClassOf<TParticipantBO>(), QStringLiteral("CompetitionID"), true)
{
  SetName(QStringLiteral("Participants"));
}
