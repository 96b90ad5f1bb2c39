#include "model/custom_competition_settings.h"

#include "model/setting_picture.h"

TCustomCompetitionSettings::TCustomCompetitionSettings()
    : TFwCustomContainer(FwClassOf<TCompetitionSettingBO>())
{
}

void TCustomCompetitionSettings::Assign(const TFwCustomContainer &source)
{
  TFwCustomContainer::Assign(source);
  if (const auto *settings = dynamic_cast<const TCustomCompetitionSettings *>(&source))
  {
    SetCompetitionID(settings->FCompetitionID);
    SetSettingGroup(settings->FSettingGroup);
  }
}

void TCustomCompetitionSettings::SetCompetitionID(int value)
{
  if (value == FCompetitionID)
    return;
  FCompetitionID = value;
  for (int i = 0; i < GetCount(); ++i)
    GetSetting(i)->SetCompetitionID(value);
  UpdateFilter();
}

void TCustomCompetitionSettings::SetSettingGroup(const QString &value)
{
  if (value == FSettingGroup)
    return;
  FSettingGroup = value;
  UpdateFilter();
}

void TCustomCompetitionSettings::UpdateFilter()
{
  TFwFilter &filter = GetFilter();
  filter.GetRoot().Clear();
  if (FCompetitionID > 0)
    filter.GetRoot().AddColumnEquals(QStringLiteral("CompetitionID"), FCompetitionID);
  if (!FSettingGroup.isEmpty())
    filter.GetRoot().AddColumnEquals(QStringLiteral("SettingGroup"), FSettingGroup);
  filter.SetActive(true);
  filter.Changed();
}

TCompetitionSettingBO *TCustomCompetitionSettings::FindSetting(QStringView key) const
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TCompetitionSettingBO *row = GetSetting(i);
    if (row->GetSettingName().compare(key, Qt::CaseInsensitive) == 0)
      return row;
  }
  return nullptr;
}

bool TCustomCompetitionSettings::GetBoolValue(QStringView key, bool defaultValue) const
{
  const TCompetitionSettingBO *row = FindSetting(key);
  return row ? row->GetValueBool() : defaultValue;
}

int TCustomCompetitionSettings::GetIntValue(QStringView key, int defaultValue) const
{
  const TCompetitionSettingBO *row = FindSetting(key);
  if (!row)
    return defaultValue;
  return static_cast<int>(static_cast<quint32>(static_cast<quint64>(row->GetValueInt()) & 0xFFFFFFFFu));
}

void TCustomCompetitionSettings::GetStringValue(QStringView key, const QString &defaultValue,
                                                QString &value) const
{
  value = defaultValue;
  if (const TCompetitionSettingBO *row = FindSetting(key))
    value = row->GetValueChar();
}

QString TCustomCompetitionSettings::GetStringValue(QStringView key, const QString &defaultValue) const
{
  QString value;
  GetStringValue(key, defaultValue, value);
  return value;
}

TSettingPicture TCustomCompetitionSettings::GetPictureValue(QStringView key) const
{
  const TCompetitionSettingBO *row = FindSetting(key);
  if (!row)
    return {};
  return TSettingPicture::FromSetting(row->GetValueChar(), row->GetValueBlob().Bytes(),
                                      row->IsValueBlobNull());
}

TCompetitionSettingBO &TCustomCompetitionSettings::FindOrAdd(QStringView key, TSettingType type)
{
  if (TCompetitionSettingBO *row = FindSetting(key))
    return *row;
  auto *row = AddAs<TCompetitionSettingBO>();
  row->SetCompetitionID(FCompetitionID);
  row->SetSettingGroup(FSettingGroup);
  row->SetSettingName(key.toString());
  row->SetSettingType(type);
  return *row;
}

void TCustomCompetitionSettings::SetBoolValue(QStringView key, bool value)
{
  FindOrAdd(key, stBoolean).SetValueBool(value);
}

void TCustomCompetitionSettings::SetIntValue(QStringView key, int value)
{
  FindOrAdd(key, stInteger).SetValueInt(static_cast<qint64>(value));
}

void TCustomCompetitionSettings::SetStringValue(QStringView key, const QString &value)
{
  FindOrAdd(key, stText).SetValueChar(value);
}

void TCustomCompetitionSettings::SetPictureValue(QStringView key, const TSettingPicture *graphic)
{
  TCompetitionSettingBO &row = FindOrAdd(key, stPicture);
  const QString format = SettingPictureFormat(graphic ? graphic->GetKind() : TSettingPictureKind::None);
  row.SetValueChar(format);
  if (format == QLatin1String("NONE"))
    row.ClearValueBlob();
  else
    row.GetValueBlob().SetBytes(graphic->GetBytes());
}

void TCustomCompetitionSettings::MarkAllNew()
{
  for (int i = 0; i < GetCount(); ++i)
    GetSetting(i)->MarkNew();
}

bool TCustomCompetitionSettings::IsModified() const
{
  for (int i = 0; i < GetCount(); ++i)
  {
    if (GetSetting(i)->IsModified())
      return true;
  }
  return false;
}
