#include "model/participant_bo.h"

#include "model/table_conventions.h"

TParticipantWrapper::TParticipantWrapper()
{
  SetTableName(*this, QStringLiteral("Participants"));
}

void TParticipantWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
  AddIntegerField(fields, QStringLiteral("CompetitionID"));
  AddIntegerField(fields, QStringLiteral("RegisterID"));
  AddIntegerField(fields, QStringLiteral("ShooterID"));
  AddIntegerField(fields, QStringLiteral("CompetitionDisciplineID"));
  AddIntegerField(fields, QStringLiteral("ClubID"));
  AddIntegerField(fields, QStringLiteral("ClassID"));
  AddIntegerField(fields, QStringLiteral("TeamID"));
  AddStringField(fields, QStringLiteral("Comment"));
  AddIntegerField(fields, QStringLiteral("FirstCardNumber"));
  AddBooleanField(fields, QStringLiteral("UsePersonal"));
  AddBooleanField(fields, QStringLiteral("UseChampionship"));
  AddBooleanField(fields, QStringLiteral("UsePerformance"));
  AddBooleanField(fields, QStringLiteral("UseInterval"));
  AddBooleanField(fields, QStringLiteral("UseRecMed"));
  AddIntegerField(fields, QStringLiteral("PersonalDivisorSeries"));
  AddIntegerField(fields, QStringLiteral("PersonalPricePreference"));
  AddIntegerField(fields, QStringLiteral("PersonalUnlimitedSeries"));
  AddIntegerField(fields, QStringLiteral("ExtraDivisorSeries"));
  AddIntegerField(fields, QStringLiteral("ExtraUnlimitedSeries"));
  AddIntegerField(fields, QStringLiteral("LinkParticipantID1"));
  AddIntegerField(fields, QStringLiteral("LinkParticipantID2"));
  AddIntegerField(fields, QStringLiteral("LinkParticipantID3"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
  AddStringField(fields, QStringLiteral("RegisterCode"));
  AddIntegerField(fields, QStringLiteral("ShooterWeaponID"));
  AddIntegerField(fields, QStringLiteral("ShooterWeaponSpareID"));
}

void TParticipantWrapper::InitFields(TFwFieldList &fields)
{
  TFwCustomObject::InitFields(fields);
  fields.FW_FIELD(u"PersonalDivisorSeries").SetAsInteger(0);
  fields.FW_FIELD(u"ExtraDivisorSeries").SetAsInteger(0);
}

void TParticipantWrapper::SetRegisterID(int value)
{
  FW_FIELD(u"RegisterID").SetAsInteger(value);
  FW_FIELD(u"RegisterCode").SetAsString(IntToStr(value));
}

void TParticipantWrapper::SetRegisterCode(const QString &value)
{
  FW_FIELD(u"RegisterCode").SetAsString(value);
  const int number = StrToIntDef(value, 0);
  if (number > 0)
    FW_FIELD(u"RegisterID").SetAsInteger(number);
  else
    FW_FIELD(u"RegisterID").Clear();
}

TParticipantBO::TParticipantBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("ParticipantID"));
}

void TParticipantBO::BeforeStore()
{
  TParticipantWrapper::BeforeStore();
  StampCreatedModified(*this);
}

bool TParticipantBO::IsRegisterNull() const
{
  return FW_FIELD(u"RegisterCode").IsNull() && FW_FIELD(u"RegisterID").IsNull();
}

void TParticipantBO::ClearRegister()
{
  FW_FIELD(u"RegisterID").Clear();
  FW_FIELD(u"RegisterCode").Clear();
}

TPricePreference TParticipantBO::GetPricePreference() const
{
  if (IsPersonalPricePreferenceNull())
    return pprNone;
  return static_cast<TPricePreference>(GetPersonalPricePreference());
}

void TParticipantBO::SetPricePreference(int value)
{
  if (value == pprNone)
    FW_FIELD(u"PersonalPricePreference").Clear();
  else
    SetPersonalPricePreference(value);
}
