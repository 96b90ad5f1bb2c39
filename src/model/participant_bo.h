#pragma once

// One shooter entered in one competition discipline of one competition
// (table Participants).

#include "framework/custom_object.h"
#include "model/model_types.h"

class TParticipantWrapper : public TFwCustomObject
{
  FW_CLASS(TParticipantWrapper)

public:
  TParticipantWrapper();

  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  int GetCompetitionID() const { return FieldByName(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FieldByName(u"CompetitionID").SetAsInteger(value); }
  // The start number as a number; NULL when the participant has none or one
  // that is not a positive number.
  int GetRegisterID() const { return FieldByName(u"RegisterID").GetAsInteger(); }
  // Also writes the number as the start-number text.
  void SetRegisterID(int value);
  int GetShooterID() const { return FieldByName(u"ShooterID").GetAsInteger(); }
  void SetShooterID(int value) { FieldByName(u"ShooterID").SetAsInteger(value); }
  int GetCompetitionDisciplineID() const { return FieldByName(u"CompetitionDisciplineID").GetAsInteger(); }
  void SetCompetitionDisciplineID(int value) { FieldByName(u"CompetitionDisciplineID").SetAsInteger(value); }
  int GetClubID() const { return FieldByName(u"ClubID").GetAsInteger(); }
  void SetClubID(int value) { FieldByName(u"ClubID").SetAsInteger(value); }
  int GetClassID() const { return FieldByName(u"ClassID").GetAsInteger(); }
  void SetClassID(int value) { FieldByName(u"ClassID").SetAsInteger(value); }
  int GetTeamID() const { return FieldByName(u"TeamID").GetAsInteger(); }
  void SetTeamID(int value) { FieldByName(u"TeamID").SetAsInteger(value); }
  QString GetComment() const { return FieldByName(u"Comment").GetAsString(); }
  void SetComment(const QString &value) { FieldByName(u"Comment").SetAsString(value); }
  int GetFirstCardNumber() const { return FieldByName(u"FirstCardNumber").GetAsInteger(); }
  void SetFirstCardNumber(int value) { FieldByName(u"FirstCardNumber").SetAsInteger(value); }
  bool GetUsePersonal() const { return FieldByName(u"UsePersonal").GetAsBoolean(); }
  void SetUsePersonal(bool value) { FieldByName(u"UsePersonal").SetAsBoolean(value); }
  bool GetUseChampionship() const { return FieldByName(u"UseChampionship").GetAsBoolean(); }
  void SetUseChampionship(bool value) { FieldByName(u"UseChampionship").SetAsBoolean(value); }
  bool GetUsePerformance() const { return FieldByName(u"UsePerformance").GetAsBoolean(); }
  void SetUsePerformance(bool value) { FieldByName(u"UsePerformance").SetAsBoolean(value); }
  bool GetUseInterval() const { return FieldByName(u"UseInterval").GetAsBoolean(); }
  void SetUseInterval(bool value) { FieldByName(u"UseInterval").SetAsBoolean(value); }
  bool GetUseRecMed() const { return FieldByName(u"UseRecMed").GetAsBoolean(); }
  void SetUseRecMed(bool value) { FieldByName(u"UseRecMed").SetAsBoolean(value); }
  int GetPersonalDivisorSeries() const { return FieldByName(u"PersonalDivisorSeries").GetAsInteger(); }
  void SetPersonalDivisorSeries(int value) { FieldByName(u"PersonalDivisorSeries").SetAsInteger(value); }
  int GetPersonalPricePreference() const { return FieldByName(u"PersonalPricePreference").GetAsInteger(); }
  void SetPersonalPricePreference(int value) { FieldByName(u"PersonalPricePreference").SetAsInteger(value); }
  int GetPersonalUnlimitedSeries() const { return FieldByName(u"PersonalUnlimitedSeries").GetAsInteger(); }
  void SetPersonalUnlimitedSeries(int value) { FieldByName(u"PersonalUnlimitedSeries").SetAsInteger(value); }
  int GetExtraDivisorSeries() const { return FieldByName(u"ExtraDivisorSeries").GetAsInteger(); }
  void SetExtraDivisorSeries(int value) { FieldByName(u"ExtraDivisorSeries").SetAsInteger(value); }
  int GetExtraUnlimitedSeries() const { return FieldByName(u"ExtraUnlimitedSeries").GetAsInteger(); }
  void SetExtraUnlimitedSeries(int value) { FieldByName(u"ExtraUnlimitedSeries").SetAsInteger(value); }
  int GetLinkParticipantID1() const { return FieldByName(u"LinkParticipantID1").GetAsInteger(); }
  void SetLinkParticipantID1(int value) { FieldByName(u"LinkParticipantID1").SetAsInteger(value); }
  int GetLinkParticipantID2() const { return FieldByName(u"LinkParticipantID2").GetAsInteger(); }
  void SetLinkParticipantID2(int value) { FieldByName(u"LinkParticipantID2").SetAsInteger(value); }
  int GetLinkParticipantID3() const { return FieldByName(u"LinkParticipantID3").GetAsInteger(); }
  void SetLinkParticipantID3(int value) { FieldByName(u"LinkParticipantID3").SetAsInteger(value); }
  TDateTime GetCreated() const { return FieldByName(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FieldByName(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FieldByName(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FieldByName(u"Modified").SetAsDateTime(value); }
  QString GetRegisterCode() const { return FieldByName(u"RegisterCode").GetAsString(); }
  // Also sets RegisterID to the text read as a number when that is positive,
  // and clears it otherwise ("12A", "0", "-3" and "" have no numeric start
  // number). The text is read as every integer text is (StrToInt), so a
  // hexadecimal form such as "$1F" or "X1" counts as a number too.
  void SetRegisterCode(const QString &value);
  int GetShooterWeaponID() const { return FieldByName(u"ShooterWeaponID").GetAsInteger(); }
  void SetShooterWeaponID(int value) { FieldByName(u"ShooterWeaponID").SetAsInteger(value); }
  int GetShooterWeaponSpareID() const { return FieldByName(u"ShooterWeaponSpareID").GetAsInteger(); }
  void SetShooterWeaponSpareID(int value) { FieldByName(u"ShooterWeaponSpareID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
  // The two divisor-series counts start at 0, not NULL.
  void InitFields(TFwFieldList &fields) override;
};

// Stamps Created on the first store and Modified on every store that changes
// a field.
class TParticipantBO : public TParticipantWrapper
{
  FW_CLASS(TParticipantBO)

public:
  TParticipantBO();

  void BeforeStore() override;

  bool IsClassIDNull() const { return FieldByName(u"ClassID").IsNull(); }
  bool IsClubIDNull() const { return FieldByName(u"ClubID").IsNull(); }
  bool IsFirstCardNumberNull() const { return FieldByName(u"FirstCardNumber").IsNull(); }
  bool IsPersonalPricePreferenceNull() const { return FieldByName(u"PersonalPricePreference").IsNull(); }
  bool IsRegisterIDNull() const { return FieldByName(u"RegisterID").IsNull(); }
  bool IsShooterWeaponIDNull() const { return FieldByName(u"ShooterWeaponID").IsNull(); }
  bool IsShooterWeaponSpareIDNull() const { return FieldByName(u"ShooterWeaponSpareID").IsNull(); }
  bool IsTeamIDNull() const { return FieldByName(u"TeamID").IsNull(); }
  // True only when neither start-number column holds a value.
  bool IsRegisterNull() const;

  void ClearClassID() { FieldByName(u"ClassID").Clear(); }
  void ClearFirstCardNumber() { FieldByName(u"FirstCardNumber").Clear(); }
  void ClearLinkParticipantID1() { FieldByName(u"LinkParticipantID1").Clear(); }
  void ClearLinkParticipantID2() { FieldByName(u"LinkParticipantID2").Clear(); }
  void ClearLinkParticipantID3() { FieldByName(u"LinkParticipantID3").Clear(); }
  void ClearParticipantID() { FieldByName(u"ParticipantID").Clear(); }
  void ClearShooterWeaponID() { FieldByName(u"ShooterWeaponID").Clear(); }
  void ClearShooterWeaponSpareID() { FieldByName(u"ShooterWeaponSpareID").Clear(); }
  void ClearTeamID() { FieldByName(u"TeamID").Clear(); }
  // Clears RegisterID and RegisterCode.
  void ClearRegister();

  // NULL reads as none; none is stored as NULL.
  TPricePreference GetPricePreference() const;
  void SetPricePreference(int value);
};
