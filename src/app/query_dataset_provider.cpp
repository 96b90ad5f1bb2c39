#include "app/query_dataset_provider.h"

#include "framework/query.h"

namespace
{
TCvFieldType FieldTypeOf(const QVariant &value)
{
  switch (value.typeId())
  {
  case QMetaType::Int:
  case QMetaType::Short:
  case QMetaType::UShort:
    return TCvFieldType::Integer;
  case QMetaType::LongLong:
  case QMetaType::UInt:
  case QMetaType::ULongLong:
    return TCvFieldType::LargeInt;
  case QMetaType::Double:
  case QMetaType::Float:
    return TCvFieldType::Float;
  case QMetaType::Bool:
    return TCvFieldType::Boolean;
  case QMetaType::QDate:
    return TCvFieldType::Date;
  case QMetaType::QTime:
    return TCvFieldType::Time;
  case QMetaType::QDateTime:
    return TCvFieldType::DateTime;
  case QMetaType::QByteArray:
    return TCvFieldType::Blob;
  default:
    return TCvFieldType::String;
  }
}
} // namespace

void FillDatasetFromRows(TCvClientDataset &dataset, const QStringList &names,
                         const std::vector<QVariantList> &rows)
{
  for (int i = 0; i < names.size(); ++i)
  {
    TCvFieldType type = TCvFieldType::String;
    for (const QVariantList &row : rows)
    {
      if (!IsNullValue(row.at(i)))
      {
        type = FieldTypeOf(row.at(i));
        break;
      }
    }
    dataset.AddField(names.at(i), type);
  }
  for (const QVariantList &row : rows)
    dataset.AppendRow(row);
}

void FillDatasetFromQuery(TCvClientDataset &dataset, TFwQuery &query)
{
  if (!query.IsOpen())
    query.Open();
  const int columnCount = query.GetFieldCount();
  QStringList names;
  for (int i = 0; i < columnCount; ++i)
    names << query.GetFieldName(i);

  std::vector<QVariantList> rows;
  for (; !query.Eof(); query.Next())
  {
    QVariantList row;
    row.reserve(columnCount);
    for (const QString &name : names)
      row << query.AsVariant(name);
    rows.push_back(std::move(row));
  }

  FillDatasetFromRows(dataset, names, rows);
}

TCvDatasetProvider QueryDatasetProvider(TFwQuery &query)
{
  return [&query](TCvClientDataset &dataset) { FillDatasetFromQuery(dataset, query); };
}
