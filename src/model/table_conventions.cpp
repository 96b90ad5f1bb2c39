#include "model/table_conventions.h"

#include "framework/custom_object.h"
#include "framework/field_list.h"
#include "framework/stream_fields.h"
#include "framework/triggers.h"

namespace
{
constexpr int NumberSize = 8;
constexpr int NumberPrecision = 2;
constexpr quint8 BooleanAsInteger = static_cast<quint8>(TFwBooleanType::Integer);
} // namespace

void AddIntegerField(TFwFieldList &fields, const QString &name, bool isKey)
{
  fields.Add<TFwIntegerField>(name, isKey);
}

void AddInt64Field(TFwFieldList &fields, const QString &name, bool isKey)
{
  fields.Add<TFwInt64Field>(name, isKey);
}

void AddNumberField(TFwFieldList &fields, const QString &name, bool isKey)
{
  fields.Add<TFwNumberField>(name, isKey, NumberSize, NumberPrecision);
}

void AddBooleanField(TFwFieldList &fields, const QString &name, bool isKey)
{
  fields.Add<TFwBooleanField>(name, isKey, BooleanAsInteger);
}

void AddDateTimeField(TFwFieldList &fields, const QString &name, bool isKey)
{
  fields.Add<TFwDateTimeField>(name, isKey);
}

void AddStringField(TFwFieldList &fields, const QString &name, bool isKey)
{
  fields.Add<TFwStringField>(name, isKey, 0);
}

void AddMemoryStreamField(TFwFieldList &fields, const QString &name)
{
  fields.Add<TFwMemoryStreamField>(name, false);
}

void AddModifiedStampField(TFwFieldList &fields)
{
  fields.Add<TFwDateTimeField>(QStringLiteral("Modified"), false)->SetCompareOnUpdate(false);
}

void SetTableName(TFwCustomObject &row, const QString &table)
{
  row.SetName(table);
  row.SetWhereMode(TFwWhereMode::KeyAndModified);
}

QString KeyGeneratorName(const QString &keyColumn)
{
  return QStringLiteral("GEN_") + keyColumn.toUpper();
}

void AddAutoIncrementPK(TFwCustomTransactionObject &object, const QString &keyColumn)
{
  object.GetTriggers().AddTrigger(
      AutoIncrementPKName(), std::make_unique<TFwSequenceTrigger>(keyColumn, KeyGeneratorName(keyColumn), 1));
}

void StampCreatedModified(TFwCustomObject &row)
{
  // One reading of the clock, so a new row's two stamps are the same moment.
  const TDateTime now = Now();
  if (row.IsNew())
    row.FW_FIELD(u"Created").SetAsDateTime(now);
  if (row.IsModified())
    row.FW_FIELD(u"Modified").SetAsDateTime(now);
}
