/*
 * Holds three link tables whose rows are keyed by their natural fields. Each table has a wrapper
 * that declares its fields, a row class, and a container that sorts rows by key. The lookups scan
 * the loaded rows from the start and return the first match. Discipline codes are compared through
 * SameCode, while target types and shot counts must match exactly.
 */
#include "links/haering_link_tables.h"

#include "model/table_conventions.h"

namespace
{
// Blanks around either side are ignored and case does not count, so "ar10 " matches " AR10". Two
// blank codes also match each other.
bool SameCode(const QString &stored, const QString &code)
{
  return stored.trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0;
}

// Sets the order text and switches sorting on. Each container calls this from its constructor, so
// its rows come in key order.
void SortBy(TFwCustomContainer &container, const QString &order)
{
  container.GetSort().SetText(order);
  container.GetSort().SetActive(true);
}
} // namespace

THaeringTRTLinkWrapper::THaeringTRTLinkWrapper()
{
  SetTableName(*this, QStringLiteral("HaeringTRTLink"));
}

void THaeringTRTLinkWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("TargetReaderTargetID"), true);
  AddStringField(fields, QStringLiteral("HaeringDisciplineCode"));
}

THaeringTRTLinks::THaeringTRTLinks() : TFwCustomContainer(FwClassOf<THaeringTRTLinkBO>())
{
  SortBy(*this, QStringLiteral("TargetReaderTargetID ASC"));
}

// With duplicate target types, the first row in sort order is returned.
THaeringTRTLinkBO &THaeringTRTLinks::FindOrAdd(int targetType)
{
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetTargetReaderTargetID() == targetType)
      return *GetItem(i);
  THaeringTRTLinkBO *row = AddAs<THaeringTRTLinkBO>();
  row->SetTargetReaderTargetID(targetType);
  // An explicit empty code means a target type without a link reads as an empty string.
  row->SetHaeringDisciplineCode(QString());
  return *row;
}

THaeringCDLinkWrapper::THaeringCDLinkWrapper()
{
  SetTableName(*this, QStringLiteral("HaeringCDLink"));
}

void THaeringCDLinkWrapper::DefineFields(TFwFieldList &fields)
{
  AddStringField(fields, QStringLiteral("DisciplineCode"), true);
  AddStringField(fields, QStringLiteral("HaeringDisciplineCode"));
}

THaeringCDLinks::THaeringCDLinks() : TFwCustomContainer(FwClassOf<THaeringCDLinkBO>())
{
  SortBy(*this, QStringLiteral("DisciplineCode ASC"));
}

// Returns null when no row matches, and the first matching row when several do.
THaeringCDLinkBO *THaeringCDLinks::Find(const QString &code) const
{
  for (int i = 0; i < GetCount(); ++i)
    if (SameCode(GetItem(i)->GetDisciplineCode(), code))
      return GetItem(i);
  return nullptr;
}

THaeringItemSettingWrapper::THaeringItemSettingWrapper()
{
  SetTableName(*this, QStringLiteral("HaeringItemSettings"));
}

void THaeringItemSettingWrapper::DefineFields(TFwFieldList &fields)
{
  AddStringField(fields, QStringLiteral("DisciplineCode"), true);
  AddIntegerField(fields, QStringLiteral("Shots"), true);
  AddStringField(fields, QStringLiteral("HaeringDisciplineCode"));
  AddIntegerField(fields, QStringLiteral("ShootingTime"));
  AddIntegerField(fields, QStringLiteral("SerieSize"));
}

THaeringItemSettings::THaeringItemSettings() : TFwCustomContainer(FwClassOf<THaeringItemSettingBO>())
{
  // Sorts first by code, then by shots, so all rows of one code are grouped in ascending shot
  // order.
  SortBy(*this, QStringLiteral("DisciplineCode ASC, Shots ASC"));
}

THaeringItemSettingBO *THaeringItemSettings::Find(const QString &code, int shots) const
{
  for (int i = 0; i < GetCount(); ++i)
  {
    THaeringItemSettingBO *row = GetItem(i);
    // Both keys must match. For example, " ar10 " with 60 finds the row "AR10"/60 but never
    // "AR10"/40.
    if (row->GetShots() == shots && SameCode(row->GetDisciplineCode(), code))
      return row;
  }
  return nullptr;
}
