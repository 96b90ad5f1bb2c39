/*
 * Holds the dataset model of a report: dataset lists, their fields and query parameters, field
 * links that resolve a dataset name and a field name to a field object, and running aggregates.
 * Names are compared by SameName, which ignores case, so name lookups return the first match in
 * list order. Each field knows its owning dataset, so a resolved link leads back to the dataset
 * and its provider. Setting a dataset's query text rebuilds its parameter list. Aggregates
 * accumulate values through TakeIn and report them through GetValue.
 */
#include "reportengine/report_datasets.h"

#include "framework/exceptions.h"
#include "framework/variants.h"
#include "reportengine/report_error.h"
#include "reportengine/report_sql_text.h"

#include <algorithm>
#include <set>

namespace
{

bool SameName(const QString &a, const QString &b)
{
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- fields ---------------------------------------------------------------

void TCvReportField::Assign(const TCvReportField &source)
{
  // The owning dataset is not copied, so a field assigned into another list keeps belonging to
  // that list's dataset.
  SetName(source.FName);
  SetDisplayFormat(source.FDisplayFormat);
  SetSize(source.FSize);
  SetKind(source.FKind);
  SetIndex(source.FIndex);
  SetTag(source.FTag);
  SetExtraText(source.FExtraText);
}

TCvReportField *TCvReportFields::Add()
{
  // New fields take the list's dataset as their owner, so copies made by Assign belong to this
  // list's dataset.
  FFields.push_back(std::make_unique<TCvReportField>(FDataset));
  return FFields.back().get();
}

TCvReportField *TCvReportFields::Get(int index) const
{
  if (index < 0 || index >= Count())
    RaiseListIndexError(index);
  return FFields[static_cast<size_t>(index)].get();
}

int TCvReportFields::IndexOf(const QString &name) const
{
  // Linear scan; when names repeat in any case, the first one wins.
  for (int i = 0; i < Count(); ++i)
    if (SameName(FFields[static_cast<size_t>(i)]->GetName(), name))
      return i;
  return -1;
}

TCvReportField *TCvReportFields::Find(const QString &name) const
{
  const int index = IndexOf(name);
  return index < 0 ? nullptr : Get(index);
}

void TCvReportFields::Assign(const TCvReportFields &source)
{
  Clear();
  for (const auto &field : source.FFields)
    Add()->Assign(*field);
}

void TCvReportFieldLink::Assign(const TCvReportFieldLink &source)
{
  DatasetName = source.DatasetName;
  FieldName = source.FieldName;
  // Copies the resolved pointer too, so the copy points at the source's field until Bind runs on
  // it.
  Field = source.Field;
}

void TCvReportFieldLink::Bind(TCvReportDatasets &datasets)
{
  // Resolves afresh on each call; a missing dataset or field sets Field to nullptr instead of
  // keeping the old one.
  Field = datasets.FindField(DatasetName, FieldName);
}

// ---- params ---------------------------------------------------------------

TCvReportParam *TCvReportParams::Add()
{
  FParams.push_back(std::make_unique<TCvReportParam>());
  return FParams.back().get();
}

TCvReportParam *TCvReportParams::Get(int index) const
{
  if (index < 0 || index >= Count())
    RaiseListIndexError(index);
  return FParams[static_cast<size_t>(index)].get();
}

int TCvReportParams::IndexOf(const QString &name) const
{
  for (int i = 0; i < Count(); ++i)
    if (SameName(FParams[static_cast<size_t>(i)]->Name, name))
      return i;
  return -1;
}

void TCvReportParams::Assign(const TCvReportParams &source)
{
  Clear();
  for (const auto &param : source.FParams)
    Add()->Assign(*param);
}

// ---- aggregates -----------------------------------------------------------

void TCvReportAggregate::Reset()
{
  FCount = 0;
  FEmpty = true;
  FIntMax = FIntMin = FIntSum = 0;
  FFloatMax = FFloatMin = FFloatSum = 0;
}

void TCvReportAggregate::TakeIn(const QVariant &value)
{
  // A null or empty value, or an aggregate with no field, changes nothing, not even the count.
  if (VarIsNullOrEmpty(value) || !Field)
    return;
  const int kind = Field->GetKind();
  // Count takes every non-null value whatever the field's kind; the other functions take only
  // integer and float fields.
  if (Function == afCount)
  {
    ++FCount;
    FEmpty = false;
    return;
  }
  if (kind != fkInteger && kind != fkFloat)
    return;
  const bool isInt = kind == fkInteger;
  // Only the variable for the field's kind is converted; the other stays 0.
  const qint64 i = isInt ? VarToInteger(value) : 0;
  const double f = isInt ? 0 : VarToFloat(value);
  switch (Function)
  {
  case afAverage:
  case afSum:
    if (isInt)
      FIntSum += i;
    else
      FFloatSum += f;
    // The count is kept only for the average, as the divisor in GetValue.
    if (Function == afAverage)
      ++FCount;
    break;
  case afMaximum:
    // The first value replaces the reset 0 whatever its sign, so the values -5 and -2 give a
    // maximum of -2, not 0.
    if (isInt && (FEmpty || i > FIntMax))
      FIntMax = i;
    if (!isInt && (FEmpty || f > FFloatMax))
      FFloatMax = f;
    break;
  case afMinimum:
    if (isInt && (FEmpty || i < FIntMin))
      FIntMin = i;
    if (!isInt && (FEmpty || f < FFloatMin))
      FFloatMin = f;
    break;
  default:
    return;
  }
  // Reached only by the four number functions; an unknown function returns above without marking
  // the aggregate filled.
  FEmpty = false;
}

QVariant TCvReportAggregate::GetValue() const
{
  // Count is returned even when nothing was taken in, as 0.
  if (Function == afCount)
    return QVariant(FCount);
  if (FEmpty || !Field)
    return QVariant();
  const bool isInt = Field->GetKind() == fkInteger;
  const bool isFloat = Field->GetKind() == fkFloat;
  if (!isInt && !isFloat)
    return QVariant();
  switch (Function)
  {
  case afAverage:
    if (FCount < 1)
      return QVariant();
    // Integer sums become double before dividing: 3 and 4 give 7 / 2 = 3.5, not 3.
    return QVariant((isInt ? static_cast<double>(FIntSum) : FFloatSum) / FCount);
  case afMaximum:
    return isInt ? QVariant(FIntMax) : QVariant(FFloatMax);
  case afMinimum:
    return isInt ? QVariant(FIntMin) : QVariant(FFloatMin);
  case afSum:
    return isInt ? QVariant(FIntSum) : QVariant(FFloatSum);
  default:
    return QVariant();
  }
}

TCvReportAggregate *TCvReportAggregates::Add(TCvReportField *field)
{
  FAggregates.push_back(std::make_unique<TCvReportAggregate>());
  // Sets only Field; Function and ResetOnFirst keep their defaults (count, true) until the caller
  // sets them.
  FAggregates.back()->Field = field;
  return FAggregates.back().get();
}

TCvReportAggregate *TCvReportAggregates::Get(int index) const
{
  if (index < 0 || index >= Count())
    RaiseListIndexError(index);
  return FAggregates[static_cast<size_t>(index)].get();
}

void TCvReportAggregates::RemoveForDataset(const TCvReportDataset *dataset)
{
  // Aggregates without a field are kept.
  std::erase_if(FAggregates, [&](const std::unique_ptr<TCvReportAggregate> &aggregate)
                { return aggregate->Field && aggregate->Field->GetDataset() == dataset; });
}

// ---- datasets -------------------------------------------------------------

TCvReportDataset::TCvReportDataset() : FFields(this)
{
}

TCvReportDataset::~TCvReportDataset() = default;

void TCvReportDataset::SetCommandText(const QString &value)
{
  // Whoever sets the text takes it for this dataset, also a text read from a
  // stream set again unchanged.
  FCommandTextFromStream = false;
  if (value == FCommandText)
    return;
  FCommandText = value;
  // The old params are copied before clearing so that their links can be found again by name.
  TCvReportParams kept;
  kept.Assign(FParams);
  FParams.Clear();
  for (const QString &name : ReportSQLParamNames(value))
  {
    TCvReportParam *param = FParams.Add();
    param->Name = name;
    const int old = kept.IndexOf(name);
    if (old >= 0)
      param->Assign(*kept.Get(old));
  }
}

void TCvReportDataset::Assign(const TCvReportDataset &source)
{
  Description = source.Description;
  FName = source.FName;
  ProviderName = source.ProviderName;
  Option = source.Option;
  // The text and its flag are copied directly, not through SetCommandText, so Params is not
  // rebuilt and a text read from a stream stays unapproved in the copy. Provider is not copied.
  FCommandText = source.FCommandText;
  FCommandTextFromStream = source.FCommandTextFromStream;
  FFields.Assign(source.FFields);
  FParams.Assign(source.FParams);
}

TCvReportDataset *TCvReportDatasets::Add(std::unique_ptr<TCvReportDataset> dataset)
{
  // The name is checked against the datasets already in the list. On a throw, the dataset passed
  // in is destroyed with the argument.
  if (!IsValidName(QString(), dataset->GetName()))
    throw ECvReportError(QStringLiteral("''") + dataset->GetName() +
                         QStringLiteral("'' is not a valid dataset name"));
  FDatasets.push_back(std::move(dataset));
  return FDatasets.back().get();
}

TCvReportDataset *TCvReportDatasets::CreateDataset()
{
  auto dataset = std::make_unique<TCvReportDataset>();
  // The free name is picked before Add, so Add's name check passes.
  dataset->SetName(NextDefaultName());
  return Add(std::move(dataset));
}

TCvReportDataset *TCvReportDatasets::Get(int index) const
{
  if (index < 0 || index >= Count())
    RaiseListIndexError(index);
  return FDatasets[static_cast<size_t>(index)].get();
}

bool TCvReportDatasets::IsValidName(const QString &oldName, const QString &newName) const
{
  if (newName.isEmpty())
    return true;
  for (const auto &dataset : FDatasets)
    if (SameName(dataset->GetName(), newName) && dataset->GetName() != oldName)
      return false;
  return true;
}

TCvReportDataset *TCvReportDatasets::FindByName(const QString &name) const
{
  for (const auto &dataset : FDatasets)
    if (SameName(dataset->GetName(), name))
      return dataset.get();
  return nullptr;
}

TCvReportField *TCvReportDatasets::FindField(const QString &datasetName, const QString &fieldName) const
{
  TCvReportDataset *dataset = FindByName(datasetName);
  return dataset ? dataset->GetFields().Find(fieldName) : nullptr;
}

QString TCvReportDatasets::NextDefaultName() const
{
  const QString base = QStringLiteral("dataset");
  // Plain "dataset" is returned while no dataset bears that name in any case.
  if (IsValidName(QString(), base))
    return base;
  std::set<int> taken;
  for (const auto &dataset : FDatasets)
  {
    // Every name that contains the base counts. mid(7) skips seven characters, the length of the
    // base; text there that is not a number counts as 0, which the search from 1 never reaches.
    // For example, "dataset", "dataset1" and "dataset3" give {0, 1, 3} and the result "dataset2".
    if (!dataset->GetName().contains(base))
      continue;
    bool ok = false;
    const int number = dataset->GetName().mid(7).toInt(&ok);
    taken.insert(ok ? number : 0);
  }
  int number = 1;
  while (taken.count(number))
    ++number;
  return base + QString::number(number);
}
