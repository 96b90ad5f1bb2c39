/*
 * Maps a lane onto table Lanes with its five columns and decides from those columns whether the
 * lane is free.
 */
#include "setup/lane_bo.h"

#include "model/table_conventions.h"

TLaneWrapper::TLaneWrapper()
{
  SetTableName(*this, QStringLiteral("Lanes"));
}

// ParticipantID and ClubID may be NULL; IsFree and the Clear methods rely on that.
void TLaneWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ProgramID"), true);
  AddIntegerField(fields, QStringLiteral("LaneNumber"), true);
  AddIntegerField(fields, QStringLiteral("ParticipantID"));
  AddIntegerField(fields, QStringLiteral("ClubID"));
  AddStringField(fields, QStringLiteral("Comment"));
}

bool TLaneBO::IsFree() const
{
  // A NULL comment reads as the empty text.
  return IsClubIDNull() && IsParticipantIDNull() && GetComment().isEmpty();
}
