#pragma once

// One setting of a competition (table CompetitionSettings): a key/value row
// of a settings group. Only the column of the setting's type holds a value;
// the others stay NULL.

#include "framework/custom_object.h"
#include "framework/stream_fields.h"

// The kind of value a settings row holds (CompetitionSettings.SettingType).
// 1 and 4 are never written; a row of those kinds is read like any other.
enum TSettingType : int
{
  stInteger = 0,
  stFloat = 1,
  stBoolean = 2,
  stText = 3,
  stPicture = 5,
};

class TCompetitionSettingWrapper : public TFwCustomObject
{
  FW_CLASS(TCompetitionSettingWrapper)

public:
  TCompetitionSettingWrapper();

  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  QString GetSettingGroup() const { return FW_FIELD(u"SettingGroup").GetAsString(); }
  void SetSettingGroup(const QString &value) { FW_FIELD(u"SettingGroup").SetAsString(value); }
  QString GetSettingName() const { return FW_FIELD(u"SettingName").GetAsString(); }
  void SetSettingName(const QString &value) { FW_FIELD(u"SettingName").SetAsString(value); }
  int GetSettingType() const { return FW_FIELD(u"SettingType").GetAsInteger(); }
  void SetSettingType(int value) { FW_FIELD(u"SettingType").SetAsInteger(value); }
  qint64 GetValueInt() const { return FW_FIELD(u"ValueInt").GetAsInt64(); }
  void SetValueInt(qint64 value) { FW_FIELD(u"ValueInt").SetAsInt64(value); }
  bool GetValueBool() const { return FW_FIELD(u"ValueBool").GetAsBoolean(); }
  void SetValueBool(bool value) { FW_FIELD(u"ValueBool").SetAsBoolean(value); }
  QString GetValueChar() const { return FW_FIELD(u"ValueChar").GetAsString(); }
  void SetValueChar(const QString &value) { FW_FIELD(u"ValueChar").SetAsString(value); }
  // The picture bytes themselves; every write marks the column modified and
  // not NULL.
  TFwMemoryStream &GetValueBlob() { return BlobField().GetStream(); }
  const TFwMemoryStream &GetValueBlob() const { return BlobField().GetStream(); }
  bool IsValueBlobNull() const { return FW_FIELD(u"ValueBlob").IsNull(); }

protected:
  void DefineFields(TFwFieldList &fields) override;

  TFwMemoryStreamField &BlobField() { return static_cast<TFwMemoryStreamField &>(FW_FIELD(u"ValueBlob")); }
  const TFwMemoryStreamField &BlobField() const
  {
    return static_cast<const TFwMemoryStreamField &>(FW_FIELD(u"ValueBlob"));
  }
};

// The key is CompetitionID + SettingGroup + SettingName, filled by the
// settings group: no trigger, no defaults.
class TCompetitionSettingBO : public TCompetitionSettingWrapper
{
  FW_CLASS(TCompetitionSettingBO)

public:
  using TCompetitionSettingWrapper::SetSettingType;
  void SetSettingType(TSettingType value) { TCompetitionSettingWrapper::SetSettingType(value); }
  // NULL blob; the bytes the stream still holds are not stored.
  void ClearValueBlob() { FW_FIELD(u"ValueBlob").Clear(); }
};
