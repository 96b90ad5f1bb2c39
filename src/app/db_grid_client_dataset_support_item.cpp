#include "app/db_grid_client_dataset_support_item.h"

#include <typeinfo>

#include "app/client_dataset.h"

namespace
{
QString FirstField(const QString &fields)
{
  return fields.section(QLatin1Char(';'), 0, 0).trimmed();
}

bool SameFields(const QString &a, const QString &b)
{
  QStringList left = a.split(QLatin1Char(';'));
  QStringList right = b.split(QLatin1Char(';'));
  if (left.size() != right.size())
    return false;
  for (qsizetype i = 0; i < left.size(); ++i)
    if (left.at(i).trimmed().compare(right.at(i).trimmed(), Qt::CaseInsensitive) != 0)
      return false;
  return true;
}
} // namespace

TCvDBGridClientDatasetSupportItem::TCvDBGridClientDatasetSupportItem()
    : TCvDBGridSupportItem(typeid(TCvClientDataset))
{
}

void TCvDBGridClientDatasetSupportItem::GetSortOrder(TCvDBGrid *, TCvClientDataset &dataSet, bool &ascending,
                                                     QString &orderBy)
{
  orderBy.clear();
  ascending = true;
  if (dataSet.IndexName().isEmpty())
    return;
  if (const TCvIndexDef *definition = dataSet.FindIndexDef(dataSet.IndexName()))
  {
    orderBy = definition->Fields;
    orderBy.replace(QLatin1Char(';'), QLatin1Char(','));
    ascending = !definition->Descending;
  }
}

QString TCvDBGridClientDatasetSupportItem::IndexNameFor(const QString &fields, bool ascending)
{
  QString name = fields.trimmed().toUpper();
  if (name.size() > 30)
    name = name.left(14) + QLatin1Char('_') + name.mid(name.size() - 15, 14);
  if (!ascending)
    name = name.left(29) + QStringLiteral("_D");
  return name;
}

void TCvDBGridClientDatasetSupportItem::SetSortOrder(TCvDBGrid *grid, TCvClientDataset &dataSet,
                                                     bool ascending, const QString &orderBy)
{
  bool currentAscending = true;
  QString current;
  GetSortOrder(grid, dataSet, currentAscending, current);
  current.replace(QLatin1Char(','), QLatin1Char(';'));
  QString wanted = orderBy;
  wanted.replace(QLatin1Char(','), QLatin1Char(';'));
  const QString currentFirst = FirstField(current);
  const QString wantedFirst = FirstField(wanted);

  QString fields;
  if (wantedFirst.compare(currentFirst, Qt::CaseInsensitive) == 0)
    fields = current;
  else if (!currentFirst.isEmpty())
    fields = wanted + QLatin1Char(';') + currentFirst;
  else
    fields = wanted;
  // Without any field there is nothing to sort by (a direction asked for an
  // unsorted dataset).
  if (fields.trimmed().isEmpty())
    return;

  const QString name = IndexNameFor(fields, ascending);
  // Shortened names of two long field lists can be equal: an index of that
  // name with other fields is defined again rather than sorting by the wrong
  // fields.
  const TCvIndexDef *existing = dataSet.FindIndexDef(name);
  if (!existing || existing->Descending == ascending || !SameFields(existing->Fields, fields))
    dataSet.AddIndexDef({name, fields, !ascending});
  dataSet.SetIndexName(name);
}

void RegisterCvDBGridClientDatasetSupportItem()
{
  static TCvDBGridClientDatasetSupportItem item;
}
