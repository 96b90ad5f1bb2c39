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

  int GetLigaParticipantID() const { return FW_FIELD(u"LigaParticipantID").GetAsInteger(); }
  void SetLigaParticipantID(int value) { FW_FIELD(u"LigaParticipantID").SetAsInteger(value); }
  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  int GetTeamNumber() const { return FW_FIELD(u"TeamNumber").GetAsInteger(); }
  void SetTeamNumber(int value) { FW_FIELD(u"TeamNumber").SetAsInteger(value); }
  int GetTeamPosition() const { return FW_FIELD(u"TeamPosition").GetAsInteger(); }
  void SetTeamPosition(int value) { FW_FIELD(u"TeamPosition").SetAsInteger(value); }
  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  // Test IsShootOffNull first: a NULL column reads as 0.
  double GetShootOff() const { return FW_FIELD(u"ShootOff").GetAsFloat(); }
  void SetShootOff(double value) { FW_FIELD(u"ShootOff").SetAsFloat(value); }
  double GetShootOffXOffset() const { return FW_FIELD(u"ShootOffXOffset").GetAsFloat(); }
  void SetShootOffXOffset(double value) { FW_FIELD(u"ShootOffXOffset").SetAsFloat(value); }
  double GetShootOffYOffset() const { return FW_FIELD(u"ShootOffYOffset").GetAsFloat(); }
  void SetShootOffYOffset(double value) { FW_FIELD(u"ShootOffYOffset").SetAsFloat(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// LigaParticipantID comes from "GEN_LIGAPARTICIPANTID"; no defaults.
class TLigaParticipantBO : public TLigaParticipantWrapper
{
  FW_CLASS(TLigaParticipantBO)

public:
  TLigaParticipantBO();

  void ClearShootOff() { FW_FIELD(u"ShootOff").Clear(); }
  void ClearShootOffXOffset() { FW_FIELD(u"ShootOffXOffset").Clear(); }
  void ClearShootOffYOffset() { FW_FIELD(u"ShootOffYOffset").Clear(); }
  bool IsShootOffNull() const { return FW_FIELD(u"ShootOff").IsNull(); }
  bool IsShootOffXOffsetNull() const { return FW_FIELD(u"ShootOffXOffset").IsNull(); }
  bool IsShootOffYOffsetNull() const { return FW_FIELD(u"ShootOffYOffset").IsNull(); }
};
