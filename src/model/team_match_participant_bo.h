#pragma once

// A shooter's place in a team match (table TeamMatchParticipants): the team
// (1 or 2), the position within it (the later positions are reserves), an
// optional handicap added to the shooter's score, and the shoot-off shot.

#include "framework/custom_object.h"

class TTeamMatchParticipantWrapper : public TFwCustomObject
{
  FW_CLASS(TTeamMatchParticipantWrapper)

public:
  TTeamMatchParticipantWrapper();

  int GetTeamMatchParticipantID() const { return FW_FIELD(u"TeamMatchParticipantID").GetAsInteger(); }
  void SetTeamMatchParticipantID(int value) { FW_FIELD(u"TeamMatchParticipantID").SetAsInteger(value); }
  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  int GetTeamNumber() const { return FW_FIELD(u"TeamNumber").GetAsInteger(); }
  void SetTeamNumber(int value) { FW_FIELD(u"TeamNumber").SetAsInteger(value); }
  int GetTeamPosition() const { return FW_FIELD(u"TeamPosition").GetAsInteger(); }
  void SetTeamPosition(int value) { FW_FIELD(u"TeamPosition").SetAsInteger(value); }
  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  double GetShootOff() const { return FW_FIELD(u"ShootOff").GetAsFloat(); }
  void SetShootOff(double value) { FW_FIELD(u"ShootOff").SetAsFloat(value); }
  bool GetShootOffInnerTen() const { return FW_FIELD(u"ShootOffInnerTen").GetAsBoolean(); }
  void SetShootOffInnerTen(bool value) { FW_FIELD(u"ShootOffInnerTen").SetAsBoolean(value); }
  double GetShootOffXOffset() const { return FW_FIELD(u"ShootOffXOffset").GetAsFloat(); }
  void SetShootOffXOffset(double value) { FW_FIELD(u"ShootOffXOffset").SetAsFloat(value); }
  double GetShootOffYOffset() const { return FW_FIELD(u"ShootOffYOffset").GetAsFloat(); }
  void SetShootOffYOffset(double value) { FW_FIELD(u"ShootOffYOffset").SetAsFloat(value); }
  // Test IsHandicapScoreNull first: a NULL column reads as 0.
  double GetHandicapScore() const { return FW_FIELD(u"HandicapScore").GetAsFloat(); }
  void SetHandicapScore(double value) { FW_FIELD(u"HandicapScore").SetAsFloat(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
  // No shoot-off, position or handicap yet; the inner-ten flag is false.
  void InitFields(TFwFieldList &fields) override;
};

// TeamMatchParticipantID comes from "GEN_TEAMMATCHPARTICIPANTID".
class TTeamMatchParticipantBO : public TTeamMatchParticipantWrapper
{
  FW_CLASS(TTeamMatchParticipantBO)

public:
  TTeamMatchParticipantBO();

  bool IsHandicapScoreNull() const { return FW_FIELD(u"HandicapScore").IsNull(); }
  void ClearHandicapScore() { FW_FIELD(u"HandicapScore").Clear(); }
  void ClearShootOff() { FW_FIELD(u"ShootOff").Clear(); }
  void ClearShootOffXOffset() { FW_FIELD(u"ShootOffXOffset").Clear(); }
  void ClearShootOffYOffset() { FW_FIELD(u"ShootOffYOffset").Clear(); }
};
