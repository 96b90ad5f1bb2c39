/*
 * Implements the application provider: lists of datasets and fields registered by print code, and
 * a provider that maps report datasets and fields onto them by case-insensitive name.
 * PrepareDataset copies a registered field list into a report dataset. First and Next go through
 * Move to the dataset's OnMove handler, and values and streams come from OnGetValue and
 * OnGetStream. Each call looks the application dataset up again by the report dataset's name. The
 * file also holds the process-wide provider instance and the register that maps provider class
 * names to factories.
 */
#include "reportengine/report_application_provider.h"

#include "framework/exceptions.h"
#include "reportengine/report_uib_provider.h"

namespace
{

bool SameName(const QString &a, const QString &b)
{
  // Case-insensitive, so "Total" and "TOTAL" match in every lookup here.
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- fields and datasets --------------------------------------------------

TCvReportApplicationField *TCvReportApplicationFields::Add(const QString &name)
{
  // Duplicate names are accepted; Find returns the first of them.
  FFields.push_back(std::make_unique<TCvReportApplicationField>());
  FFields.back()->Name = name;
  return FFields.back().get();
}

TCvReportApplicationField *TCvReportApplicationFields::Get(int index) const
{
  if (index < 0 || index >= Count())
    RaiseListIndexError(index);
  return FFields[static_cast<size_t>(index)].get();
}

TCvReportApplicationField *TCvReportApplicationFields::Find(const QString &name) const
{
  for (const auto &field : FFields)
    if (SameName(field->Name, name))
      return field.get();
  return nullptr;
}

TCvReportApplicationDataset *TCvReportApplicationDatasets::Add(const QString &name)
{
  FDatasets.push_back(std::make_unique<TCvReportApplicationDataset>());
  FDatasets.back()->Name = name;
  return FDatasets.back().get();
}

TCvReportApplicationDataset *TCvReportApplicationDatasets::Register(const QString &name,
                                                                    const QStringList &fieldNames)
{
  TCvReportApplicationDataset *dataset = Find(name);
  if (!dataset)
    dataset = Add(name);
  // Example: registered with A,B and later with b,C, the dataset ends with A,B,C, as "b" matches B
  // in any case.
  for (const QString &fieldName : fieldNames)
    if (!dataset->GetFields().Find(fieldName))
      dataset->GetFields().Add(fieldName);
  return dataset;
}

TCvReportApplicationDataset *TCvReportApplicationDatasets::Get(int index) const
{
  if (index < 0 || index >= Count())
    RaiseListIndexError(index);
  return FDatasets[static_cast<size_t>(index)].get();
}

TCvReportApplicationDataset *TCvReportApplicationDatasets::Find(const QString &name) const
{
  for (const auto &dataset : FDatasets)
    if (SameName(dataset->Name, name))
      return dataset.get();
  return nullptr;
}

// ---- TCvReportApplicationProvider -----------------------------------------

TCvReportApplicationProvider::TCvReportApplicationProvider(const QString &name)
{
  SetName(name);
}

bool TCvReportApplicationProvider::PrepareDataset(TCvReportDataset &dataset)
{
  // Matched by the report dataset's own name.
  TCvReportApplicationDataset *source = FDatasets.Find(dataset.GetName());
  if (!source)
    return false;
  for (int i = 0; i < source->GetFields().Count(); ++i)
  {
    const TCvReportApplicationField *sourceField = source->GetFields().Get(i);
    TCvReportField *field = dataset.GetFields().Add();
    // The index is the field's position in the application list, not in the report dataset: with
    // two fields already there, the first one added still gets index 0.
    field->SetIndex(i);
    field->SetName(sourceField->Name);
    field->SetDisplayFormat(sourceField->DisplayFormat);
    field->SetKind(sourceField->Kind);
  }
  return true;
}

bool TCvReportApplicationProvider::Move(TCvReportDataset &dataset, bool first)
{
  // Looked up on every move: a print may register or rehook between reports.
  TCvReportApplicationDataset *source = FDatasets.Find(dataset.GetName());
  // An unregistered name or an unhooked OnMove means no record.
  if (!source || !source->OnMove)
    return false;
  // Starts false, so a handler that never sets it reports no record.
  bool hasRecord = false;
  source->OnMove(*source, first, hasRecord);
  return hasRecord;
}

bool TCvReportApplicationProvider::GetFieldStream(TCvReportField &field, QByteArray &data)
{
  // A field with no dataset has no stream.
  if (!field.GetDataset())
    return false;
  TCvReportApplicationDataset *source = FDatasets.Find(field.GetDataset()->GetName());
  if (!source || !source->OnGetStream)
    return false;
  TCvReportApplicationField *sourceField = source->GetFields().Find(field.GetName());
  if (!sourceField)
    return false;
  // True once the handler has run, even if it left data empty.
  source->OnGetStream(*sourceField, field, data);
  return true;
}

void TCvReportApplicationProvider::GetFieldValue(TCvReportField &field, QVariant &value)
{
  // On any missing piece the value is left as the caller passed it.
  if (!field.GetDataset())
    return;
  TCvReportApplicationDataset *source = FDatasets.Find(field.GetDataset()->GetName());
  if (!source || !source->OnGetValue)
    return;
  TCvReportApplicationField *sourceField = source->GetFields().Find(field.GetName());
  if (sourceField)
    source->OnGetValue(*sourceField, field, value);
}

void TCvReportApplicationProvider::GetFieldText(TCvReportField &field, const QString &displayFormat,
                                                QString &text, bool zeroWhenNull)
{
  // Stays a null QVariant when no handler fills it; FieldValueToText then applies zeroWhenNull.
  QVariant value;
  GetFieldValue(field, value);
  FieldValueToText(field, displayFormat, value, zeroWhenNull, text);
}

TCvReportApplicationProvider &ReportApplicationProvider()
{
  // A function-local static: built on the first call, with initialisation done once even across
  // threads.
  static TCvReportApplicationProvider provider(QStringLiteral("Vinter"));
  return provider;
}

TCvReportProvidersRegister &ReportProvidersRegister()
{
  // Filled once by the lambda with the three provider class names, each mapped to a factory making
  // a new provider.
  static TCvReportProvidersRegister providersRegister = []
  {
    TCvReportProvidersRegister result;
    result.Register(QStringLiteral("TCvReportSystemProvider"),
                    [] { return std::make_unique<TCvReportSystemProvider>(); });
    result.Register(QStringLiteral("TCvReportUIBProvider"),
                    [] { return std::make_unique<TCvReportUIBProvider>(); });
    result.Register(QStringLiteral("TCvReportApplicationProvider"),
                    [] { return std::make_unique<TCvReportApplicationProvider>(); });
    return result;
  }();
  return providersRegister;
}
