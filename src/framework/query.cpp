#include "framework/query.h"

TFwQuery::TFwQuery() = default;

TFwQuery::~TFwQuery() = default;

bool TFwQuery::IsNullAt(int index) const
{
  return IsNull(NameAt(index));
}

bool TFwQuery::AsBooleanAt(int index) const
{
  return AsBoolean(NameAt(index));
}

TDateTime TFwQuery::AsDateTimeAt(int index) const
{
  return AsDateTime(NameAt(index));
}

qint64 TFwQuery::AsInt64At(int index) const
{
  return AsInt64(NameAt(index));
}

int TFwQuery::AsIntegerAt(int index) const
{
  return AsInteger(NameAt(index));
}

double TFwQuery::AsFloatAt(int index) const
{
  return AsFloat(NameAt(index));
}

QString TFwQuery::AsStringAt(int index) const
{
  return AsString(NameAt(index));
}

QVariant TFwQuery::AsVariantAt(int index) const
{
  return AsVariant(NameAt(index));
}

QByteArray TFwQuery::AsBytesAt(int index) const
{
  return AsBytes(NameAt(index));
}
