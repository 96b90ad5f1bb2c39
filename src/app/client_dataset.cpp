#include "app/client_dataset.h"

#include <QByteArray>
#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <numeric>

namespace
{
template <typename T> int Compare(const T &a, const T &b)
{
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Orders two values of a field; NULL comes first. Text is compared with the
// collator (the user's alphabet) when one is given, else exactly.
int CompareValues(const TCvField &field, const QVariant &a, const QVariant &b, const QCollator *collator)
{
  const bool aNull = IsNullValue(a);
  const bool bNull = IsNullValue(b);
  if (aNull || bNull)
    return aNull == bNull ? 0 : (aNull ? -1 : 1);
  switch (field.DataType())
  {
  case TCvFieldType::String:
  case TCvFieldType::Memo:
    return collator ? collator->compare(a.toString(), b.toString()) : a.toString().compare(b.toString());
  case TCvFieldType::Integer:
  case TCvFieldType::LargeInt:
    return Compare(a.toLongLong(), b.toLongLong());
  case TCvFieldType::Float:
    return Compare(a.toDouble(), b.toDouble());
  case TCvFieldType::Boolean:
    return Compare(a.toBool(), b.toBool());
  case TCvFieldType::Date:
    return Compare(a.toDate(), b.toDate());
  case TCvFieldType::Time:
    return Compare(a.toTime(), b.toTime());
  case TCvFieldType::DateTime:
    return Compare(a.toDateTime(), b.toDateTime());
  case TCvFieldType::Blob:
    return Compare(a.toByteArray(), b.toByteArray());
  }
  return 0;
}

bool Matches(const TCvField &field, const QVariant &value, const QVariant &wanted, TCvLocateOptions options)
{
  if (IsNullValue(wanted))
    return IsNullValue(value);
  if (IsNullValue(value))
    return false;
  const bool partial = (options & loPartialKey) != 0;
  if (partial || field.IsText())
  {
    const Qt::CaseSensitivity sensitivity =
        (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString text = field.IsText() ? value.toString() : field.TextOf(value);
    const QString wantedText = wanted.toString();
    return partial ? text.startsWith(wantedText, sensitivity) : text.compare(wantedText, sensitivity) == 0;
  }
  try
  {
    return CompareValues(field, value, field.Convert(wanted), nullptr) == 0;
  }
  catch (const EConvertError &)
  {
    return false;
  }
}

QStringList SplitFieldList(const QString &fields)
{
  QStringList result;
  for (const QString &part : fields.split(QLatin1Char(';')))
    if (!part.trimmed().isEmpty())
      result << part.trimmed();
  return result;
}
} // namespace

TCvClientDataset::TCvClientDataset(QString name) : FName(std::move(name))
{
}

TCvClientDataset::~TCvClientDataset()
{
  Notify(
      [](const TCvDatasetEvents &events)
      {
        if (events.Destroyed)
          events.Destroyed();
      });
}

void TCvClientDataset::CheckInactive() const
{
  if (FActive)
    throw ECvDatasetError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void TCvClientDataset::ClearFields()
{
  CheckInactive();
  FRows.clear();
  FFields.clear();
}

TCvField &TCvClientDataset::AddField(const QString &name, TCvFieldType dataType, int size)
{
  CheckInactive();
  QString unique = name;
  for (int suffix = 1; FindField(unique); ++suffix)
    unique = name + QLatin1Char('_') + QString::number(suffix);
  FFields.push_back(std::make_unique<TCvField>(*this, unique, dataType, size, FieldCount()));
  for (QVariantList &row : FRows)
    row.append(QVariant());
  return *FFields.back();
}

void TCvClientDataset::SetFields(const QList<TCvFieldDef> &fields)
{
  ClearFields();
  for (const TCvFieldDef &field : fields)
    AddField(field.Name, field.DataType, field.Size);
}

void TCvClientDataset::ClearRows()
{
  CheckInactive();
  FRows.clear();
}

void TCvClientDataset::AppendRow(const QVariantList &values)
{
  CheckInactive();
  if (values.size() > FieldCount())
    throw ECvDatasetError(QStringLiteral("%1: a row of %2 values for %3 fields")
                              .arg(FName)
                              .arg(values.size())
                              .arg(FieldCount()));
  QVariantList row;
  row.reserve(FieldCount());
  for (int i = 0; i < FieldCount(); ++i)
    row.append(i < values.size() ? FFields[static_cast<size_t>(i)]->Convert(values.at(i)) : QVariant());
  FRows.push_back(std::move(row));
}

void TCvClientDataset::Open()
{
  if (FActive)
    return;
  if (FProvider)
  {
    ClearFields();
    try
    {
      FProvider(*this);
    }
    catch (...)
    {
      FRows.clear();
      throw;
    }
  }
  Notify(
      [](const TCvDatasetEvents &events)
      {
        if (events.BeforeChange)
          events.BeforeChange(TCvDataChange::Structure);
      });
  FActive = true;
  if (!FIndexName.isEmpty())
  {
    std::vector<int> fields;
    const TCvIndexDef *definition = FindIndexDef(FIndexName);
    if (!definition || !IndexFields(*definition, fields, false))
      FIndexName.clear();
  }
  BuildOrder();
  FPosition = FRows.empty() ? -1 : 0;
  FBof = true;
  FEof = FRows.empty();
  Notify(
      [](const TCvDatasetEvents &events)
      {
        if (events.AfterChange)
          events.AfterChange(TCvDataChange::Structure);
      });
}

void TCvClientDataset::Close()
{
  if (!FActive)
    return;
  Notify(
      [](const TCvDatasetEvents &events)
      {
        if (events.BeforeChange)
          events.BeforeChange(TCvDataChange::Structure);
      });
  FActive = false;
  FPosition = -1;
  FBof = true;
  FEof = true;
  FOrder.clear();
  FPositions.clear();
  Notify(
      [](const TCvDatasetEvents &events)
      {
        if (events.AfterChange)
          events.AfterChange(TCvDataChange::Structure);
      });
}

TCvField &TCvClientDataset::Field(int index) const
{
  if (index < 0 || index >= FieldCount())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return *FFields[static_cast<size_t>(index)];
}

TCvField *TCvClientDataset::FindField(const QString &name) const
{
  const QString wanted = name.trimmed();
  for (const auto &field : FFields)
    if (field->FieldName().compare(wanted, Qt::CaseInsensitive) == 0)
      return field.get();
  return nullptr;
}

TCvField &TCvClientDataset::FieldByName(const QString &name) const
{
  TCvField *field = FindField(name);
  if (!field)
    throw ECvDatasetError(QStringLiteral("%1: Field '%2' not found").arg(FName, name));
  return *field;
}

QStringList TCvClientDataset::FieldNames() const
{
  QStringList names;
  for (const auto &field : FFields)
    names << field->FieldName();
  return names;
}

int TCvClientDataset::RecordCount() const
{
  return FActive ? static_cast<int>(FRows.size()) : 0;
}

int TCvClientDataset::RecNo() const
{
  return FActive ? FPosition + 1 : 0;
}

void TCvClientDataset::SetPosition(int position)
{
  FBof = false;
  FEof = false;
  if (position == FPosition)
    return;
  FPosition = position;
  Notify(
      [](const TCvDatasetEvents &events)
      {
        if (events.CurrentChanged)
          events.CurrentChanged();
      });
}

void TCvClientDataset::SetRecNo(int recNo)
{
  if (RecordCount() == 0)
    return;
  SetPosition(std::clamp(recNo, 1, RecordCount()) - 1);
}

void TCvClientDataset::First()
{
  if (RecordCount() > 0)
    SetPosition(0);
  FBof = true;
  FEof = RecordCount() == 0;
}

void TCvClientDataset::Last()
{
  if (RecordCount() > 0)
    SetPosition(RecordCount() - 1);
  FEof = true;
  FBof = RecordCount() == 0;
}

void TCvClientDataset::Next()
{
  if (FPosition >= 0 && FPosition < RecordCount() - 1)
    SetPosition(FPosition + 1);
  else
  {
    FEof = true;
    FBof = RecordCount() == 0;
  }
}

void TCvClientDataset::Prior()
{
  if (FPosition > 0)
    SetPosition(FPosition - 1);
  else
  {
    FBof = true;
    FEof = RecordCount() == 0;
  }
}

int TCvClientDataset::MoveBy(int distance)
{
  int moved = 0;
  while (distance > 0 && FPosition >= 0 && FPosition < RecordCount() - 1)
  {
    Next();
    --distance;
    ++moved;
  }
  if (distance > 0)
    FEof = true;
  while (distance < 0 && FPosition > 0)
  {
    Prior();
    ++distance;
    --moved;
  }
  if (distance < 0)
    FBof = true;
  return moved;
}

QVariant TCvClientDataset::Value(int position, int field) const
{
  if (!FActive || position < 0 || position >= RecordCount() || field < 0 || field >= FieldCount())
    return QVariant();
  return FRows[static_cast<size_t>(FOrder[static_cast<size_t>(position)])].at(field);
}

QVariant TCvClientDataset::CurrentValue(int field) const
{
  return Value(FPosition, field);
}

int TCvClientDataset::RowAt(int position) const
{
  if (!FActive || position < 0 || position >= RecordCount())
    return -1;
  return FOrder[static_cast<size_t>(position)];
}

int TCvClientDataset::PositionOfRow(int row) const
{
  if (!FActive || row < 0 || row >= RecordCount())
    return -1;
  return FPositions[static_cast<size_t>(row)];
}

bool TCvClientDataset::Locate(const QString &keyFields, const QVariantList &values, TCvLocateOptions options)
{
  if (!FActive)
    return false;
  std::vector<const TCvField *> fields;
  for (const QString &name : SplitFieldList(keyFields))
    fields.push_back(&FieldByName(name));
  if (fields.empty())
    return false;
  for (int position = 0; position < RecordCount(); ++position)
  {
    bool found = true;
    for (size_t i = 0; found && i < fields.size(); ++i)
      found = Matches(*fields[i], Value(position, fields[i]->Index()),
                      static_cast<qsizetype>(i) < values.size() ? values.at(static_cast<qsizetype>(i))
                                                                : QVariant(),
                      options);
    if (found)
    {
      SetPosition(position);
      return true;
    }
  }
  return false;
}

const TCvIndexDef *TCvClientDataset::FindIndexDef(const QString &name) const
{
  for (const TCvIndexDef &definition : FIndexDefs)
    if (definition.Name.compare(name, Qt::CaseInsensitive) == 0)
      return &definition;
  return nullptr;
}

void TCvClientDataset::AddIndexDef(const TCvIndexDef &definition)
{
  for (TCvIndexDef &existing : FIndexDefs)
    if (existing.Name.compare(definition.Name, Qt::CaseInsensitive) == 0)
    {
      existing = definition;
      if (FIndexName.compare(definition.Name, Qt::CaseInsensitive) == 0)
        SetIndexName(definition.Name);
      return;
    }
  FIndexDefs.push_back(definition);
}

bool TCvClientDataset::IndexFields(const TCvIndexDef &definition, std::vector<int> &fields, bool raise) const
{
  fields.clear();
  for (const QString &name : SplitFieldList(definition.Fields))
  {
    const TCvField *field = raise ? &FieldByName(name) : FindField(name);
    if (!field)
      return false;
    fields.push_back(field->Index());
  }
  return true;
}

void TCvClientDataset::SetIndexName(const QString &name)
{
  const TCvIndexDef *definition = nullptr;
  if (!name.trimmed().isEmpty())
  {
    definition = FindIndexDef(name.trimmed());
    if (!definition)
      throw ECvDatasetError(QStringLiteral("%1: Index '%2' not found").arg(FName, name));
    std::vector<int> fields;
    if (FActive)
      IndexFields(*definition, fields, true);
  }
  if (!FActive)
  {
    FIndexName = definition ? definition->Name : QString();
    return;
  }
  Notify(
      [](const TCvDatasetEvents &events)
      {
        if (events.BeforeChange)
          events.BeforeChange(TCvDataChange::Order);
      });
  const int row = RowAt(FPosition);
  FIndexName = definition ? definition->Name : QString();
  BuildOrder();
  if (row >= 0)
    FPosition = PositionOfRow(row);
  Notify(
      [](const TCvDatasetEvents &events)
      {
        if (events.AfterChange)
          events.AfterChange(TCvDataChange::Order);
      });
}

void TCvClientDataset::BuildOrder()
{
  FOrder.resize(FRows.size());
  std::iota(FOrder.begin(), FOrder.end(), 0);
  const TCvIndexDef *definition = FIndexName.isEmpty() ? nullptr : FindIndexDef(FIndexName);
  std::vector<int> fields;
  if (definition && IndexFields(*definition, fields, false) && !fields.empty())
  {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    const bool descending = definition->Descending;
    std::stable_sort(FOrder.begin(), FOrder.end(),
                     [&](int a, int b)
                     {
                       for (const int field : fields)
                       {
                         const int order = CompareValues(*FFields[static_cast<size_t>(field)],
                                                         FRows[static_cast<size_t>(a)].at(field),
                                                         FRows[static_cast<size_t>(b)].at(field), &collator);
                         if (order != 0)
                           return descending ? order > 0 : order < 0;
                       }
                       return false;
                     });
  }
  FPositions.assign(FRows.size(), -1);
  for (size_t position = 0; position < FOrder.size(); ++position)
    FPositions[static_cast<size_t>(FOrder[position])] = static_cast<int>(position);
}

int TCvClientDataset::AddListener(TCvDatasetEvents events)
{
  const int handle = FNextHandle++;
  FListeners.emplace_back(handle, std::move(events));
  return handle;
}

void TCvClientDataset::RemoveListener(int handle)
{
  FListeners.erase(std::remove_if(FListeners.begin(), FListeners.end(),
                                  [handle](const auto &listener) { return listener.first == handle; }),
                   FListeners.end());
}

void TCvClientDataset::Notify(const std::function<void(const TCvDatasetEvents &)> &call) const
{
  // A routine may remove listeners: call the ones registered now.
  const auto listeners = FListeners;
  for (const auto &listener : listeners)
    call(listener.second);
}
