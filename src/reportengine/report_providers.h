#pragma once

// Providers serve the records and values of report datasets: the base every
// provider shares (moving with the aggregates kept up to date, value to text),
// the provider list of a report, the process-wide register of provider
// classes and the report's own "System" provider with the date, time and page
// number fields.

#include "reportengine/report_datasets.h"

#include <QByteArray>

class TCvReportReader;
class TCvReportWriter;
#include <QStringList>

#include <functional>

// Login and database of a provider that runs queries.
class TCvReportConnectionInfo
{
public:
  bool NoStoredLogin = false;
  QString Password;
  QString User;
  QStringList Params;
  QString DatabaseName;

  void Assign(const TCvReportConnectionInfo &source) { *this = source; }
  // NoStoredLogin, the login place, DatabaseName, the Params lines. The
  // stored form never holds a user name or password: where the login has
  // its place (NoStoredLogin off) two empty texts stand, and the texts an
  // older stream holds there are read past and dropped.
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;
};

class TCvReportProviders;

// A result column of a database query, as a provider hands it to
// AddDatabaseField.
enum class TCvReportColumnType
{
  Text,
  Integer,
  // Floating point.
  Float,
  // A fixed-point number with Scale decimals.
  Scaled,
  Date,
  Time,
  DateTime,
  Bytes,
  LargeData,
  // A type no field kind takes (Boolean, array, ...).
  Other,
};

struct TCvReportDatabaseColumn
{
  QString Name;
  TCvReportColumnType Type = TCvReportColumnType::Other;
  // Text columns: their size.
  int Size = 0;
  int Scale = 0;
};

class TCvReportCustomProvider
{
public:
  TCvReportCustomProvider();
  virtual ~TCvReportCustomProvider();
  TCvReportCustomProvider(const TCvReportCustomProvider &) = delete;
  TCvReportCustomProvider &operator=(const TCvReportCustomProvider &) = delete;

  virtual void Changed() { FChanged = true; }
  // Appends a field for a query's result column at position index, its kind
  // and display format by the column type: text "%s", integers "#,##0",
  // numbers with decimals as kind 7 with patterns that keep them, dates and
  // times by the "Default" patterns, bytes and blobs as large data. False,
  // and no field, for a type no kind takes.
  virtual bool AddDatabaseField(TCvReportDataset &dataset, int index, const TCvReportDatabaseColumn &column);
  // Defines the fields of the dataset; whether the provider knows it.
  virtual bool PrepareDataset(TCvReportDataset &dataset) = 0;
  // The large data of the field on the current record; whether it wrote any.
  virtual bool GetFieldStream(TCvReportField &field, QByteArray &data) = 0;
  virtual void GetFieldValue(TCvReportField &field, QVariant &value) = 0;
  virtual void GetFieldText(TCvReportField &field, const QString &displayFormat, QString &text,
                            bool zeroWhenNull) = 0;
  virtual bool Eof(TCvReportDataset &dataset) = 0;
  virtual void Close(TCvReportDataset &dataset) = 0;
  virtual bool First(TCvReportDataset &dataset) = 0;
  virtual bool Next(TCvReportDataset &dataset) = 0;
  virtual void Assign(const TCvReportCustomProvider &source);
  // Name, Description, the connection info.
  virtual void LoadFromStream(TCvReportReader &reader, double version);
  virtual void SaveToStream(TCvReportWriter &writer, double version) const;
  // The name the provider's class is stored under in the providers register.
  virtual QString GetClassName() const { return QString(); }

  bool GetChanged() const { return FChanged; }
  const QString &GetName() const { return FName; }
  // Does not check the name: adding to a provider list does.
  void SetName(const QString &name);
  QString Description;
  TCvReportAggregates &GetAggregates() { return FAggregates; }
  bool GetOwnedByList() const { return FOwnedByList; }
  TCvReportConnectionInfo &GetConnection() { return FConnection; }

  void GetValue(TCvReportField &field, QVariant &value) { GetFieldValue(field, value); }
  void GetText(TCvReportField &field, const QString &displayFormat, QString &text, bool zeroWhenNull)
  {
    GetFieldText(field, displayFormat, text, zeroWhenNull);
  }
  // First and Next, with the aggregates over the dataset's fields restarted
  // (those that ask for it) and taking in every record.
  bool MoveFirst(TCvReportDataset &dataset);
  bool MoveNext(TCvReportDataset &dataset);
  // The text of a value by the field's kind; the conversion every provider
  // shares.
  void FieldValueToText(TCvReportField &field, const QString &displayFormat, const QVariant &value,
                        bool zeroWhenNull, QString &text);

private:
  void TakeInRecord(TCvReportDataset &dataset);

  bool FChanged = false;
  QString FName;
  TCvReportAggregates FAggregates;
  bool FOwnedByList = false;
  friend class TCvReportProviders;
  TCvReportConnectionInfo FConnection;
};

// The providers of one report. A provider made from a stored form belongs to
// the list; the others (the report's System provider, the process-wide
// application provider) are only referred to.
class TCvReportProviders
{
public:
  TCvReportProviders() = default;
  ~TCvReportProviders();
  TCvReportProviders(const TCvReportProviders &) = delete;
  TCvReportProviders &operator=(const TCvReportProviders &) = delete;

  // Checks the name: ECvReportError for a name another provider bears.
  void Add(TCvReportCustomProvider *provider);
  // Adds a provider that the list then owns.
  TCvReportCustomProvider *AddOwned(std::unique_ptr<TCvReportCustomProvider> provider);
  bool IsValidName(const QString &oldName, const QString &newName) const;
  int Count() const { return static_cast<int>(FProviders.size()); }
  TCvReportCustomProvider *Get(int index) const;
  int IndexOf(const QString &name) const;
  TCvReportCustomProvider *FindByName(const QString &name) const;
  // Per provider its class name, the size of its data and the data; reading
  // skips a class the register does not know, and a provider whose name the
  // list holds already.
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;

private:
  std::vector<TCvReportCustomProvider *> FProviders;
  std::vector<std::unique_ptr<TCvReportCustomProvider>> FOwned;
};

// The provider classes by class name, for making providers from a stored form.
class TCvReportProvidersRegister
{
public:
  using TFactory = std::function<std::unique_ptr<TCvReportCustomProvider>()>;

  // Nothing happens when the name is registered already.
  void Register(const QString &className, TFactory factory);
  int IndexOf(const QString &className) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  const QString &GetClassName(int index) const { return FItems.at(static_cast<size_t>(index)).ClassName; }
  std::unique_ptr<TCvReportCustomProvider> Create(int index) const;

private:
  struct TItem
  {
    QString ClassName;
    TFactory Factory;
  };
  std::vector<TItem> FItems;
};

// The process-wide register, with the engine's own provider classes in it.
TCvReportProvidersRegister &ReportProvidersRegister();

class TCvReportSystemField
{
public:
  using TGetValue = std::function<void(TCvReportField &field, QVariant &value)>;

  QString DisplayFormat = QStringLiteral("%s");
  QString Name;
  int Kind = fkText;
  TGetValue GetValue;
};

class TCvReportSystemProvider : public TCvReportCustomProvider
{
public:
  TCvReportSystemProvider();
  QString GetClassName() const override { return QStringLiteral("TCvReportSystemProvider"); }

  TCvReportSystemField *AddField(const QString &name, TCvReportSystemField::TGetValue getValue);
  int FieldCount() const { return static_cast<int>(FFields.size()); }
  TCvReportSystemField *GetField(int index) const { return FFields.at(static_cast<size_t>(index)).get(); }

  bool PrepareDataset(TCvReportDataset &dataset) override;
  bool GetFieldStream(TCvReportField &field, QByteArray &data) override { return false; }
  void GetFieldValue(TCvReportField &field, QVariant &value) override;
  void GetFieldText(TCvReportField &field, const QString &displayFormat, QString &text,
                    bool zeroWhenNull) override;
  bool Eof(TCvReportDataset &dataset) override { return true; }
  void Close(TCvReportDataset &dataset) override {}
  bool First(TCvReportDataset &dataset) override { return false; }
  bool Next(TCvReportDataset &dataset) override { return false; }

private:
  std::vector<std::unique_ptr<TCvReportSystemField>> FFields;
};
