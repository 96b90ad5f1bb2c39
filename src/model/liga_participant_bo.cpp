#include "model/liga_participant_bo.h"

#include "model/table_conventions.h"

TLigaParticipantWrapper::TLigaParticipantWrapper()
{
  SetTableName(*this, QStringLiteral("Ligaparticipants"));
}

void TLigaParticipantWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("LigaParticipantID"), true);
  AddIntegerField(fields, QStringLiteral("CompetitionID"));
  AddIntegerField(fields, QStringLiteral("TeamNumber"));
  AddIntegerField(fields, QStringLiteral("TeamPosition"));
  AddIntegerField(fields, QStringLiteral("ParticipantID"));
  AddNumberField(fields, QStringLiteral("ShootOff"));
  AddNumberField(fields, QStringLiteral("ShootOffXOffset"));
  AddNumberField(fields, QStringLiteral("ShootOffYOffset"));
}

TLigaParticipantBO::TLigaParticipantBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("LigaParticipantID"));
}
