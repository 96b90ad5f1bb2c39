#pragma once

// A numbered lane of a program (table Lanes): at most one participant, a
// club it is given to, and a comment. Lanes go with their program.

#include "framework/custom_object.h"

class TLaneWrapper : public TFwCustomObject
{
  FW_CLASS(TLaneWrapper)

public:
  TLaneWrapper();

  int GetProgramID() const { return FieldByName(u"ProgramID").GetAsInteger(); }
  void SetProgramID(int value) { FieldByName(u"ProgramID").SetAsInteger(value); }
  // Unique within the program.
  int GetLaneNumber() const { return FieldByName(u"LaneNumber").GetAsInteger(); }
  void SetLaneNumber(int value) { FieldByName(u"LaneNumber").SetAsInteger(value); }
  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  // The participant's or team's club, or a reservation by hand.
  int GetClubID() const { return FieldByName(u"ClubID").GetAsInteger(); }
  void SetClubID(int value) { FieldByName(u"ClubID").SetAsInteger(value); }
  // Empty text when there is none (NULL in rows written elsewhere).
  QString GetComment() const { return FieldByName(u"Comment").GetAsString(); }
  void SetComment(const QString &value) { FieldByName(u"Comment").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is natural (program and lane number): no generator.
class TLaneBO : public TLaneWrapper
{
  FW_CLASS(TLaneBO)

public:
  void ClearClubID() { FieldByName(u"ClubID").Clear(); }
  void ClearParticipantID() { FieldByName(u"ParticipantID").Clear(); }
  bool IsClubIDNull() const { return FieldByName(u"ClubID").IsNull(); }
  bool IsParticipantIDNull() const { return FieldByName(u"ParticipantID").IsNull(); }
  // No participant, no club and no comment: a lane with only a comment or
  // only a club is in use. Every count and mark of free lanes asks this.
  bool IsFree() const;
};
