/*
 * Provider base class, provider list, class register and built-in "System" provider. MoveFirst and
 * MoveNext call the provider's own First and Next, then feed each aggregate bound to that dataset
 * the field's value via GetFieldValue, so aggregates follow the records as they are read.
 * FieldValueToText turns a value into text by field kind for every subclass. The list and the
 * register look names up without regard to case. The list owns only the providers given through
 * AddOwned.
 */
#include "reportengine/report_providers.h"

#include "framework/exceptions.h"
#include "framework/variants.h"
#include "reportengine/report_error.h"
#include "reportengine/report_value_format.h"

namespace
{

// Case-insensitive name match shared by the provider list, the class register and the "System"
// dataset checks.
bool SameName(const QString &a, const QString &b)
{
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- TCvReportCustomProvider ----------------------------------------------

TCvReportCustomProvider::TCvReportCustomProvider() = default;

TCvReportCustomProvider::~TCvReportCustomProvider() = default;

// Aggregates and the changed flag are not copied. The name goes through SetName, so Changed fires
// only when the name differs.
void TCvReportCustomProvider::Assign(const TCvReportCustomProvider &source)
{
  Description = source.Description;
  SetName(source.FName);
  FConnection.Assign(source.FConnection);
}

// The comparison is case-sensitive, so "sales" to "Sales" counts as a change and marks the
// provider changed.
void TCvReportCustomProvider::SetName(const QString &name)
{
  if (name == FName)
    return;
  FName = name;
  Changed();
}

// Only aggregates whose field belongs to this dataset and that ask for ResetOnFirst are restarted;
// aggregates of other datasets keep their totals. The reset comes before First, so the first
// record is counted into fresh totals.
bool TCvReportCustomProvider::MoveFirst(TCvReportDataset &dataset)
{
  for (int i = 0; i < FAggregates.Count(); ++i)
  {
    TCvReportAggregate *aggregate = FAggregates.Get(i);
    if (aggregate->Field && aggregate->Field->GetDataset() == &dataset && aggregate->ResetOnFirst)
      aggregate->Reset();
  }
  // When First finds no record, the reset aggregates stay empty and nothing is taken in.
  const bool hasRecord = First(dataset);
  if (hasRecord)
    TakeInRecord(dataset);
  return hasRecord;
}

bool TCvReportCustomProvider::MoveNext(TCvReportDataset &dataset)
{
  const bool hasRecord = Next(dataset);
  if (hasRecord)
    TakeInRecord(dataset);
  return hasRecord;
}

// Aggregates with no field, or with a field of another dataset, are skipped. Each remaining
// aggregate is given the field's value on the current record.
void TCvReportCustomProvider::TakeInRecord(TCvReportDataset &dataset)
{
  for (int i = 0; i < FAggregates.Count(); ++i)
  {
    TCvReportAggregate *aggregate = FAggregates.Get(i);
    if (!aggregate->Field || aggregate->Field->GetDataset() != &dataset)
      continue;
    QVariant value;
    GetValue(*aggregate->Field, value);
    aggregate->TakeIn(value);
  }
}

// The text is cleared first, so kinds the switch does not handle (fkNone included) give an empty
// text.
void TCvReportCustomProvider::FieldValueToText(TCvReportField &field, const QString &displayFormat,
                                               const QVariant &value, bool zeroWhenNull, QString &text)
{
  text.clear();
  switch (field.GetKind())
  {
  case fkText:
    if (!VarIsNullOrEmpty(value))
      text = ApplyTextFormat(displayFormat, VarToStr(value));
    break;
  case fkInteger:
  case fkFloat:
    text = FormatNumberValue(displayFormat, zeroWhenNull, value);
    break;
  case fkBoolean:
    // A null or empty value prints "False", never an empty text.
    text = !VarIsNullOrEmpty(value) && VarToBoolean(value) ? QStringLiteral("True") : QStringLiteral("False");
    break;
  case fkDate:
  case fkTime:
  case fkDateTime:
    if (!VarIsNullOrEmpty(value))
    {
      const TFormatSettings &settings = ReportFormatSettings();
      text = FormatDateTime(ResolveDateTimeFormat(displayFormat, settings), VarToDateTime(value), settings);
    }
    break;
  // The bytes that GetFieldStream wrote are read as UTF-8; when it writes none, the format is
  // applied to an empty text.
  case fkLargeData:
  {
    QByteArray data;
    GetFieldStream(field, data);
    text = ApplyTextFormat(displayFormat, QString::fromUtf8(data));
    break;
  }
  default:
    break;
  }
}

// Each case only chooses the kind and pattern; the field is appended only after the switch.
bool TCvReportCustomProvider::AddDatabaseField(TCvReportDataset &dataset, int index,
                                               const TCvReportDatabaseColumn &column)
{
  int kind = fkNone;
  QString displayFormat;
  switch (column.Type)
  {
  case TCvReportColumnType::Text:
    kind = fkText;
    displayFormat = QStringLiteral("%s");
    break;
  case TCvReportColumnType::Integer:
    kind = fkInteger;
    displayFormat = QStringLiteral("#,##0");
    break;
  case TCvReportColumnType::Float:
    // Kind 7 and optional decimals: a whole-number pattern would print 97.5
    // as 98, and aggregates would sum rounded values.
    kind = fkFloat;
    displayFormat = QStringLiteral("#,##0.##########");
    break;
  case TCvReportColumnType::Scaled:
    kind = fkFloat;
    displayFormat = QStringLiteral("#,##0");
    // Scale 2 gives "#,##0.00". Scale 0 or a negative scale keeps the whole-number "#,##0".
    if (column.Scale > 0)
      displayFormat += QLatin1Char('.') + QString(column.Scale, QLatin1Char('0'));
    break;
  case TCvReportColumnType::Date:
    kind = fkDate;
    displayFormat = QStringLiteral("Default shortdate");
    break;
  case TCvReportColumnType::Time:
    kind = fkTime;
    displayFormat = QStringLiteral("Default shorttime");
    break;
  case TCvReportColumnType::DateTime:
    kind = fkDateTime;
    displayFormat = QStringLiteral("Default shortdatetime");
    break;
  case TCvReportColumnType::Bytes:
  case TCvReportColumnType::LargeData:
    kind = fkLargeData;
    displayFormat = QStringLiteral("%s");
    break;
  case TCvReportColumnType::Other:
    // Returns before a field is appended, so the dataset's fields are left as they were.
    return false;
  }
  TCvReportField *field = dataset.GetFields().Add();
  field->SetIndex(index);
  field->SetName(column.Name);
  field->SetKind(kind);
  field->SetDisplayFormat(displayFormat);
  field->SetTag(0);
  // Only text columns keep their size; every other kind is stored with size 0.
  field->SetSize(column.Type == TCvReportColumnType::Text ? column.Size : 0);
  return true;
}

// ---- TCvReportProviders ---------------------------------------------------

TCvReportProviders::~TCvReportProviders() = default;

// A name that any listed provider bears, in any case, is refused, and so is adding the same named
// provider twice. An empty name always passes, so several unnamed providers can be listed.
void TCvReportProviders::Add(TCvReportCustomProvider *provider)
{
  if (!IsValidName(QString(), provider->GetName()))
    throw ECvReportError(QStringLiteral("''") + provider->GetName() +
                         QStringLiteral("'' is not a valid provider name"));
  FProviders.push_back(provider);
}

// Add runs while the unique_ptr still holds the provider, so when the name is refused the provider
// is destroyed and FOwnedByList is never set.
TCvReportCustomProvider *TCvReportProviders::AddOwned(std::unique_ptr<TCvReportCustomProvider> provider)
{
  Add(provider.get());
  provider->FOwnedByList = true;
  FOwned.push_back(std::move(provider));
  return FOwned.back().get();
}

// oldName lets a rename keep its own name. Renaming "Sales" to "SALES" with oldName "Sales"
// passes, because the only match is the provider whose name equals oldName exactly.
bool TCvReportProviders::IsValidName(const QString &oldName, const QString &newName) const
{
  if (newName.isEmpty())
    return true;
  for (const TCvReportCustomProvider *provider : FProviders)
    if (SameName(provider->GetName(), newName) && provider->GetName() != oldName)
      return false;
  return true;
}

TCvReportCustomProvider *TCvReportProviders::Get(int index) const
{
  if (index < 0 || index >= Count())
    RaiseListIndexError(index);
  return FProviders[static_cast<size_t>(index)];
}

// The first provider whose name matches in any case, or -1.
int TCvReportProviders::IndexOf(const QString &name) const
{
  for (int i = 0; i < Count(); ++i)
    if (SameName(FProviders[static_cast<size_t>(i)]->GetName(), name))
      return i;
  return -1;
}

// nullptr when no provider matches.
TCvReportCustomProvider *TCvReportProviders::FindByName(const QString &name) const
{
  const int index = IndexOf(name);
  return index < 0 ? nullptr : Get(index);
}

// ---- TCvReportProvidersRegister -------------------------------------------

void TCvReportProvidersRegister::Register(const QString &className, TFactory factory)
{
  // A second registration of the same name, in any case, leaves the first factory in place.
  if (IndexOf(className) >= 0)
    return;
  FItems.push_back({className, std::move(factory)});
}

int TCvReportProvidersRegister::IndexOf(const QString &className) const
{
  for (int i = 0; i < Count(); ++i)
    if (SameName(FItems[static_cast<size_t>(i)].ClassName, className))
      return i;
  return -1;
}

std::unique_ptr<TCvReportCustomProvider> TCvReportProvidersRegister::Create(int index) const
{
  // at() throws std::out_of_range for an index outside the register; each call runs the factory
  // and returns a new provider.
  return FItems.at(static_cast<size_t>(index)).Factory();
}

// ---- TCvReportSystemProvider ----------------------------------------------

TCvReportSystemProvider::TCvReportSystemProvider()
{
  // The order of the AddField calls fixes each field's index: Date 0, Datetime 1, Time 2.
  // PrepareDataset hands these indexes to the dataset fields, and GetFieldValue looks them up by
  // that index.
  SetName(QStringLiteral("System"));
  TCvReportSystemField *date =
      AddField(QStringLiteral("Date"), [](TCvReportField &, QVariant &value) { value = Today(); });
  date->Kind = fkDate;
  date->DisplayFormat = QStringLiteral("Default shortdate");
  TCvReportSystemField *dateTime =
      AddField(QStringLiteral("Datetime"), [](TCvReportField &, QVariant &value) { value = Now(); });
  dateTime->Kind = fkDateTime;
  dateTime->DisplayFormat = QStringLiteral("Default shortdatetime");
  TCvReportSystemField *time =
      AddField(QStringLiteral("Time"), [](TCvReportField &, QVariant &value) { value = TimeOf(Now()); });
  time->Kind = fkTime;
  time->DisplayFormat = QStringLiteral("Default shorttime");
}

// The returned pointer stays valid as more fields are added, because the vector holds unique_ptrs
// and moves only the pointers.
TCvReportSystemField *TCvReportSystemProvider::AddField(const QString &name,
                                                        TCvReportSystemField::TGetValue getValue)
{
  FFields.push_back(std::make_unique<TCvReportSystemField>());
  FFields.back()->Name = name;
  FFields.back()->GetValue = std::move(getValue);
  return FFields.back().get();
}

bool TCvReportSystemProvider::PrepareDataset(TCvReportDataset &dataset)
{
  // Returns true for every dataset but adds fields only to one named "System" in any case. Each
  // call appends one field per system field.
  if (!SameName(dataset.GetName(), QStringLiteral("System")))
    return true;
  for (int i = 0; i < FieldCount(); ++i)
  {
    const TCvReportSystemField *systemField = GetField(i);
    TCvReportField *field = dataset.GetFields().Add();
    field->SetIndex(i);
    field->SetName(systemField->Name);
    field->SetDisplayFormat(systemField->DisplayFormat);
    field->SetKind(systemField->Kind);
  }
  return true;
}

// The value is left untouched when the dataset is not "System", when the index is out of range, or
// when the field has no getter. The getters read the clock at each call.
void TCvReportSystemProvider::GetFieldValue(TCvReportField &field, QVariant &value)
{
  if (!field.GetDataset() || !SameName(field.GetDataset()->GetName(), QStringLiteral("System")))
    return;
  const int index = field.GetIndex();
  if (index < 0 || index >= FieldCount())
    return;
  if (GetField(index)->GetValue)
    GetField(index)->GetValue(field, value);
}

// For a dataset other than "System" the text keeps whatever it held; otherwise FieldValueToText
// clears it and then fills it.
void TCvReportSystemProvider::GetFieldText(TCvReportField &field, const QString &displayFormat, QString &text,
                                           bool zeroWhenNull)
{
  if (!field.GetDataset() || !SameName(field.GetDataset()->GetName(), QStringLiteral("System")))
    return;
  QVariant value;
  GetFieldValue(field, value);
  FieldValueToText(field, displayFormat, value, zeroWhenNull, text);
}
