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

  int GetTeamMatchParticipantID() const { return FieldByName(u"TeamMatchParticipantID").GetAsInteger(); }
  void SetTeamMatchParticipantID(int value) { FieldByName(u"TeamMatchParticipantID").SetAsInteger(value); }
  int GetCompetitionID() const { return FieldByName(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FieldByName(u"CompetitionID").SetAsInteger(value); }
  int GetTeamNumber() const { return FieldByName(u"TeamNumber").GetAsInteger(); }
  void SetTeamNumber(int value) { FieldByName(u"TeamNumber").SetAsInteger(value); }
  int GetTeamPosition() const { return FieldByName(u"TeamPosition").GetAsInteger(); }
  void SetTeamPosition(int value) { FieldByName(u"TeamPosition").SetAsInteger(value); }
  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  double GetShootOff() const { return FieldByName(u"ShootOff").GetAsFloat(); }
  void SetShootOff(double value) { FieldByName(u"ShootOff").SetAsFloat(value); }
  bool GetShootOffInnerTen() const { return FieldByName(u"ShootOffInnerTen").GetAsBoolean(); }
  void SetShootOffInnerTen(bool value) { FieldByName(u"ShootOffInnerTen").SetAsBoolean(value); }
  double GetShootOffXOffset() const { return FieldByName(u"ShootOffXOffset").GetAsFloat(); }
  void SetShootOffXOffset(double value) { FieldByName(u"ShootOffXOffset").SetAsFloat(value); }
  double GetShootOffYOffset() const { return FieldByName(u"ShootOffYOffset").GetAsFloat(); }
  void SetShootOffYOffset(double value) { FieldByName(u"ShootOffYOffset").SetAsFloat(value); }
  // Test IsHandicapScoreNull first: a NULL column reads as 0.
  double GetHandicapScore() const { return FieldByName(u"HandicapScore").GetAsFloat(); }
  void SetHandicapScore(double value) { FieldByName(u"HandicapScore").SetAsFloat(value); }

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

  bool IsHandicapScoreNull() const { return FieldByName(u"HandicapScore").IsNull(); }
  void ClearHandicapScore() { FieldByName(u"HandicapScore").Clear(); }
  void ClearShootOff() { FieldByName(u"ShootOff").Clear(); }
  void ClearShootOffXOffset() { FieldByName(u"ShootOffXOffset").Clear(); }
  void ClearShootOffYOffset() { FieldByName(u"ShootOffYOffset").Clear(); }
};
