#pragma once

// The named datasets of a report: their fields, the links by which items name
// a field, the query parameters, and the running aggregates over a field.
// Names of datasets and fields match without regard to case.

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class TCvReportCustomProvider;
class TCvReportDataset;
class TCvReportDatasets;
class TCvReportReader;
class TCvReportWriter;

// How a value of a field becomes text, and whether aggregates take it in.
enum TCvReportFieldKind : quint8
{
  fkNone = 0,
  fkText = 1,
  fkInteger = 2,
  fkBoolean = 3,
  fkDate = 4,
  fkTime = 5,
  fkDateTime = 6,
  fkFloat = 7,
  fkLargeData = 8,
};

class TCvReportField
{
public:
  explicit TCvReportField(TCvReportDataset *dataset) : FDataset(dataset) {}

  bool GetChanged() const { return FChanged; }
  const QString &GetName() const { return FName; }
  void SetName(const QString &value) { Set(FName, value); }
  const QString &GetDisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const QString &value) { Set(FDisplayFormat, value); }
  int GetSize() const { return FSize; }
  void SetSize(int value) { Set(FSize, value); }
  int GetKind() const { return FKind; }
  void SetKind(int value) { Set(FKind, value); }
  int GetIndex() const { return FIndex; }
  void SetIndex(int value) { Set(FIndex, value); }
  TCvReportDataset *GetDataset() const { return FDataset; }
  // Copied and stored only.
  int GetTag() const { return FTag; }
  void SetTag(int value) { Set(FTag, value); }
  const QString &GetExtraText() const { return FExtraText; }
  void SetExtraText(const QString &value) { Set(FExtraText, value); }
  // Everything but the owning dataset.
  void Assign(const TCvReportField &source);
  // The extra text (from version 1.1), DisplayFormat, Name, Index, Size,
  // the second integer, Kind.
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;

private:
  template <class T> void Set(T &field, const T &value)
  {
    if (field == value)
      return;
    field = value;
    FChanged = true;
  }

  bool FChanged = false;
  QString FName;
  QString FDisplayFormat;
  int FSize = 0;
  int FKind = fkText;
  int FIndex = 0;
  int FTag = 0;
  QString FExtraText;
  TCvReportDataset *FDataset;
};

class TCvReportFields
{
public:
  explicit TCvReportFields(TCvReportDataset *dataset) : FDataset(dataset) {}

  TCvReportField *Add();
  int Count() const { return static_cast<int>(FFields.size()); }
  TCvReportField *Get(int index) const;
  // The first field of that name (any case); -1 when none.
  int IndexOf(const QString &name) const;
  TCvReportField *Find(const QString &name) const;
  void Clear() { FFields.clear(); }
  void Assign(const TCvReportFields &source);
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;

private:
  TCvReportDataset *FDataset;
  std::vector<std::unique_ptr<TCvReportField>> FFields;
};

// A field named by its dataset and field name, resolved by Bind.
class TCvReportFieldLink
{
public:
  QString DatasetName;
  QString FieldName;
  TCvReportField *Field = nullptr;

  void Assign(const TCvReportFieldLink &source);
  // Field := the named field of the datasets (nullptr when not found).
  void Bind(TCvReportDatasets &datasets);
  // DatasetName, FieldName.
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;
};

class TCvReportParam
{
public:
  QString Name;
  TCvReportFieldLink Link;

  void Assign(const TCvReportParam &source)
  {
    Name = source.Name;
    Link.Assign(source.Link);
  }
  void Bind(TCvReportDatasets &datasets) { Link.Bind(datasets); }
  // Name, then the link.
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;
};

class TCvReportParams
{
public:
  TCvReportParam *Add();
  int Count() const { return static_cast<int>(FParams.size()); }
  TCvReportParam *Get(int index) const;
  int IndexOf(const QString &name) const;
  void Clear() { FParams.clear(); }
  void Assign(const TCvReportParams &source);
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;

private:
  std::vector<std::unique_ptr<TCvReportParam>> FParams;
};

// A running aggregate over one field, kept up to date by the provider of the
// field's dataset as it moves through the records.
class TCvReportAggregate
{
public:
  // Functions.
  static constexpr int afAverage = 0;
  static constexpr int afCount = 1;
  static constexpr int afMaximum = 2;
  static constexpr int afMinimum = 3;
  static constexpr int afSum = 4;

  int Function = afCount;
  TCvReportField *Field = nullptr;
  bool ResetOnFirst = true;

  int GetCount() const { return FCount; }
  bool GetEmpty() const { return FEmpty; }
  void Reset();
  // Takes in the value of the field on the current record; a null value
  // changes nothing.
  void TakeIn(const QVariant &value);
  // The aggregate so far: unassigned while nothing was taken in, apart from
  // the count, which is always a number.
  QVariant GetValue() const;

private:
  int FCount = 0;
  bool FEmpty = true;
  // Integer fields add up in 64 bits: a long list must not wrap its sum.
  qint64 FIntMax = 0;
  qint64 FIntMin = 0;
  qint64 FIntSum = 0;
  double FFloatMax = 0;
  double FFloatMin = 0;
  double FFloatSum = 0;
};

class TCvReportAggregates
{
public:
  TCvReportAggregate *Add(TCvReportField *field);
  int Count() const { return static_cast<int>(FAggregates.size()); }
  TCvReportAggregate *Get(int index) const;
  // Drops the aggregates over a field of the dataset (its report goes).
  void RemoveForDataset(const TCvReportDataset *dataset);

private:
  std::vector<std::unique_ptr<TCvReportAggregate>> FAggregates;
};

class TCvReportDataset
{
public:
  TCvReportDataset();
  ~TCvReportDataset();

  const QString &GetName() const { return FName; }
  // Does not check the name: adding to a dataset list does.
  void SetName(const QString &value) { FName = value; }
  // The name of the provider to bind to.
  QString ProviderName;
  QString Description;
  const QString &GetCommandText() const { return FCommandText; }
  // A changed text rebuilds Params from its parameter tokens (":Name",
  // "?"); a param whose name the old list had keeps its link. Setting the
  // text also approves it for running (see IsCommandTextFromStream).
  void SetCommandText(const QString &value);
  // The query text came from a stream and nobody has set it since: a query
  // provider refuses to run it.
  bool IsCommandTextFromStream() const { return FCommandTextFromStream; }
  // Copied and stored only.
  bool Option = false;
  TCvReportFields &GetFields() { return FFields; }
  const TCvReportFields &GetFields() const { return FFields; }
  TCvReportParams &GetParams() { return FParams; }
  // Set when the report binds its datasets; not owned.
  TCvReportCustomProvider *Provider = nullptr;

  void Assign(const TCvReportDataset &source);
  // Description (from version 1.1), Name, the option, ProviderName,
  // CommandText, the fields, the params.
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;

private:
  QString FName;
  QString FCommandText;
  bool FCommandTextFromStream = false;
  TCvReportFields FFields;
  TCvReportParams FParams;
};

class TCvReportDatasets
{
public:
  // Checks the name (ECvReportError for a name another dataset bears; an
  // empty name always passes) and takes the dataset.
  TCvReportDataset *Add(std::unique_ptr<TCvReportDataset> dataset);
  // A new dataset with the next free default name ("dataset", "dataset1", ...),
  // added to the list.
  TCvReportDataset *CreateDataset();
  int Count() const { return static_cast<int>(FDatasets.size()); }
  TCvReportDataset *Get(int index) const;
  bool IsValidName(const QString &oldName, const QString &newName) const;
  TCvReportDataset *FindByName(const QString &name) const;
  TCvReportField *FindField(const QString &datasetName, const QString &fieldName) const;
  // Reading assigns every stored dataset to the dataset of its name, or to
  // a new one in the list.
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;

private:
  QString NextDefaultName() const;

  std::vector<std::unique_ptr<TCvReportDataset>> FDatasets;
};
