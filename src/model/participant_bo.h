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

  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  // The start number as a number; NULL when the participant has none or one
  // that is not a positive number.
  int GetRegisterID() const { return FW_FIELD(u"RegisterID").GetAsInteger(); }
  // Also writes the number as the start-number text.
  void SetRegisterID(int value);
  int GetShooterID() const { return FW_FIELD(u"ShooterID").GetAsInteger(); }
  void SetShooterID(int value) { FW_FIELD(u"ShooterID").SetAsInteger(value); }
  int GetCompetitionDisciplineID() const { return FW_FIELD(u"CompetitionDisciplineID").GetAsInteger(); }
  void SetCompetitionDisciplineID(int value) { FW_FIELD(u"CompetitionDisciplineID").SetAsInteger(value); }
  int GetClubID() const { return FW_FIELD(u"ClubID").GetAsInteger(); }
  void SetClubID(int value) { FW_FIELD(u"ClubID").SetAsInteger(value); }
  int GetClassID() const { return FW_FIELD(u"ClassID").GetAsInteger(); }
  void SetClassID(int value) { FW_FIELD(u"ClassID").SetAsInteger(value); }
  int GetTeamID() const { return FW_FIELD(u"TeamID").GetAsInteger(); }
  void SetTeamID(int value) { FW_FIELD(u"TeamID").SetAsInteger(value); }
  QString GetComment() const { return FW_FIELD(u"Comment").GetAsString(); }
  void SetComment(const QString &value) { FW_FIELD(u"Comment").SetAsString(value); }
  int GetFirstCardNumber() const { return FW_FIELD(u"FirstCardNumber").GetAsInteger(); }
  void SetFirstCardNumber(int value) { FW_FIELD(u"FirstCardNumber").SetAsInteger(value); }
  bool GetUsePersonal() const { return FW_FIELD(u"UsePersonal").GetAsBoolean(); }
  void SetUsePersonal(bool value) { FW_FIELD(u"UsePersonal").SetAsBoolean(value); }
  bool GetUseChampionship() const { return FW_FIELD(u"UseChampionship").GetAsBoolean(); }
  void SetUseChampionship(bool value) { FW_FIELD(u"UseChampionship").SetAsBoolean(value); }
  bool GetUsePerformance() const { return FW_FIELD(u"UsePerformance").GetAsBoolean(); }
  void SetUsePerformance(bool value) { FW_FIELD(u"UsePerformance").SetAsBoolean(value); }
  bool GetUseInterval() const { return FW_FIELD(u"UseInterval").GetAsBoolean(); }
  void SetUseInterval(bool value) { FW_FIELD(u"UseInterval").SetAsBoolean(value); }
  bool GetUseRecMed() const { return FW_FIELD(u"UseRecMed").GetAsBoolean(); }
  void SetUseRecMed(bool value) { FW_FIELD(u"UseRecMed").SetAsBoolean(value); }
  int GetPersonalDivisorSeries() const { return FW_FIELD(u"PersonalDivisorSeries").GetAsInteger(); }
  void SetPersonalDivisorSeries(int value) { FW_FIELD(u"PersonalDivisorSeries").SetAsInteger(value); }
  int GetPersonalPricePreference() const { return FW_FIELD(u"PersonalPricePreference").GetAsInteger(); }
  void SetPersonalPricePreference(int value) { FW_FIELD(u"PersonalPricePreference").SetAsInteger(value); }
  int GetPersonalUnlimitedSeries() const { return FW_FIELD(u"PersonalUnlimitedSeries").GetAsInteger(); }
  void SetPersonalUnlimitedSeries(int value) { FW_FIELD(u"PersonalUnlimitedSeries").SetAsInteger(value); }
  int GetExtraDivisorSeries() const { return FW_FIELD(u"ExtraDivisorSeries").GetAsInteger(); }
  void SetExtraDivisorSeries(int value) { FW_FIELD(u"ExtraDivisorSeries").SetAsInteger(value); }
  int GetExtraUnlimitedSeries() const { return FW_FIELD(u"ExtraUnlimitedSeries").GetAsInteger(); }
  void SetExtraUnlimitedSeries(int value) { FW_FIELD(u"ExtraUnlimitedSeries").SetAsInteger(value); }
  int GetLinkParticipantID1() const { return FW_FIELD(u"LinkParticipantID1").GetAsInteger(); }
  void SetLinkParticipantID1(int value) { FW_FIELD(u"LinkParticipantID1").SetAsInteger(value); }
  int GetLinkParticipantID2() const { return FW_FIELD(u"LinkParticipantID2").GetAsInteger(); }
  void SetLinkParticipantID2(int value) { FW_FIELD(u"LinkParticipantID2").SetAsInteger(value); }
  int GetLinkParticipantID3() const { return FW_FIELD(u"LinkParticipantID3").GetAsInteger(); }
  void SetLinkParticipantID3(int value) { FW_FIELD(u"LinkParticipantID3").SetAsInteger(value); }
  TDateTime GetCreated() const { return FW_FIELD(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FW_FIELD(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FW_FIELD(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FW_FIELD(u"Modified").SetAsDateTime(value); }
  QString GetRegisterCode() const { return FW_FIELD(u"RegisterCode").GetAsString(); }
  // Also sets RegisterID to the text read as a number when that is positive,
  // and clears it otherwise ("12A", "0", "-3" and "" have no numeric start
  // number). The text is read as every integer text is (StrToInt), so a
  // hexadecimal form such as "$1F" or "X1" counts as a number too.
  void SetRegisterCode(const QString &value);
  int GetShooterWeaponID() const { return FW_FIELD(u"ShooterWeaponID").GetAsInteger(); }
  void SetShooterWeaponID(int value) { FW_FIELD(u"ShooterWeaponID").SetAsInteger(value); }
  int GetShooterWeaponSpareID() const { return FW_FIELD(u"ShooterWeaponSpareID").GetAsInteger(); }
  void SetShooterWeaponSpareID(int value) { FW_FIELD(u"ShooterWeaponSpareID").SetAsInteger(value); }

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

  bool IsClassIDNull() const { return FW_FIELD(u"ClassID").IsNull(); }
  bool IsClubIDNull() const { return FW_FIELD(u"ClubID").IsNull(); }
  bool IsFirstCardNumberNull() const { return FW_FIELD(u"FirstCardNumber").IsNull(); }
  bool IsPersonalPricePreferenceNull() const { return FW_FIELD(u"PersonalPricePreference").IsNull(); }
  bool IsRegisterIDNull() const { return FW_FIELD(u"RegisterID").IsNull(); }
  bool IsShooterWeaponIDNull() const { return FW_FIELD(u"ShooterWeaponID").IsNull(); }
  bool IsShooterWeaponSpareIDNull() const { return FW_FIELD(u"ShooterWeaponSpareID").IsNull(); }
  bool IsTeamIDNull() const { return FW_FIELD(u"TeamID").IsNull(); }
  // True only when neither start-number column holds a value.
  bool IsRegisterNull() const;

  void ClearClassID() { FW_FIELD(u"ClassID").Clear(); }
  void ClearFirstCardNumber() { FW_FIELD(u"FirstCardNumber").Clear(); }
  void ClearLinkParticipantID1() { FW_FIELD(u"LinkParticipantID1").Clear(); }
  void ClearLinkParticipantID2() { FW_FIELD(u"LinkParticipantID2").Clear(); }
  void ClearLinkParticipantID3() { FW_FIELD(u"LinkParticipantID3").Clear(); }
  void ClearParticipantID() { FW_FIELD(u"ParticipantID").Clear(); }
  void ClearShooterWeaponID() { FW_FIELD(u"ShooterWeaponID").Clear(); }
  void ClearShooterWeaponSpareID() { FW_FIELD(u"ShooterWeaponSpareID").Clear(); }
  void ClearTeamID() { FW_FIELD(u"TeamID").Clear(); }
  // Clears RegisterID and RegisterCode.
  void ClearRegister();

  // NULL reads as none; none is stored as NULL.
  TPricePreference GetPricePreference() const;
  void SetPricePreference(int value);
};
