#pragma once

// A shooter's place in a league match (table Ligaparticipants): the team (1
// home, 2 away) and the position within it; the shooters at equal positions
// of the two teams are paired. A tied pairing is decided by a shoot-off shot,
// whose value and hit position stay NULL until one is shot.

#include "framework/custom_object.h"

class TLigaParticipantWrapper : public TFwCustomObject
{
  FW_CLASS(TLigaParticipantWrapper)

public:
  TLigaParticipantWrapper();

  int GetLigaParticipantID() const { return FieldByName(u"LigaParticipantID").GetAsInteger(); }
  void SetLigaParticipantID(int value) { FieldByName(u"LigaParticipantID").SetAsInteger(value); }
  int GetCompetitionID() const { return FieldByName(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FieldByName(u"CompetitionID").SetAsInteger(value); }
  int GetTeamNumber() const { return FieldByName(u"TeamNumber").GetAsInteger(); }
  void SetTeamNumber(int value) { FieldByName(u"TeamNumber").SetAsInteger(value); }
  int GetTeamPosition() const { return FieldByName(u"TeamPosition").GetAsInteger(); }
  void SetTeamPosition(int value) { FieldByName(u"TeamPosition").SetAsInteger(value); }
  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  // Test IsShootOffNull first: a NULL column reads as 0.
  double GetShootOff() const { return FieldByName(u"ShootOff").GetAsFloat(); }
  void SetShootOff(double value) { FieldByName(u"ShootOff").SetAsFloat(value); }
  double GetShootOffXOffset() const { return FieldByName(u"ShootOffXOffset").GetAsFloat(); }
  void SetShootOffXOffset(double value) { FieldByName(u"ShootOffXOffset").SetAsFloat(value); }
  double GetShootOffYOffset() const { return FieldByName(u"ShootOffYOffset").GetAsFloat(); }
  void SetShootOffYOffset(double value) { FieldByName(u"ShootOffYOffset").SetAsFloat(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// LigaParticipantID comes from "GEN_LIGAPARTICIPANTID"; no defaults.
class TLigaParticipantBO : public TLigaParticipantWrapper
{
  FW_CLASS(TLigaParticipantBO)

public:
  TLigaParticipantBO();

  void ClearShootOff() { FieldByName(u"ShootOff").Clear(); }
  void ClearShootOffXOffset() { FieldByName(u"ShootOffXOffset").Clear(); }
  void ClearShootOffYOffset() { FieldByName(u"ShootOffYOffset").Clear(); }
  bool IsShootOffNull() const { return FieldByName(u"ShootOff").IsNull(); }
  bool IsShootOffXOffsetNull() const { return FieldByName(u"ShootOffXOffset").IsNull(); }
  bool IsShootOffYOffsetNull() const { return FieldByName(u"ShootOffYOffset").IsNull(); }
};
