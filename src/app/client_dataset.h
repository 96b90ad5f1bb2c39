#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

#include "app/dataset_field.h"
#include "framework/exceptions.h"

// A dataset operation that its state does not allow, an unknown field or index.
VINTER_DECLARE_EXCEPTION(ECvDatasetError, Exception)

class TCvClientDataset;

// The column list of a dataset as a source declares it.
struct TCvFieldDef
{
  QString Name;
  TCvFieldType DataType = TCvFieldType::String;
  int Size = 0;
};

// A named sort order of a client dataset: field names joined by ";", and
// whether the whole order is descending.
struct TCvIndexDef
{
  QString Name;
  QString Fields;
  bool Descending = false;
};

// What a change of the dataset touches: its fields and rows (open, close), or
// only the order of its rows (index).
enum class TCvDataChange
{
  Structure,
  Order
};

// Routines a dataset calls around its changes; the grid's model uses them.
struct TCvDatasetEvents
{
  std::function<void(TCvDataChange)> BeforeChange;
  std::function<void(TCvDataChange)> AfterChange;
  // The current record moved.
  std::function<void()> CurrentChanged;
  // The dataset is being destroyed.
  std::function<void()> Destroyed;
};

// Options of TCvClientDataset::Locate.
enum TCvLocateOption
{
  loCaseInsensitive = 1,
  loPartialKey = 2
};
using TCvLocateOptions = int;

// Fills a closed dataset (fields, then rows) when it opens: a query's result,
// for example. Raising leaves the dataset closed.
using TCvDatasetProvider = std::function<void(TCvClientDataset &dataset)>;

// A read-only in-memory table: named, typed fields, rows of values, a current
// record and named sort orders (indexes). The grid shows it and sorts it.
//
// Filling it from any source: Close(), ClearFields(), AddField() per column,
// AppendRow() per row, Open(). Or give it a provider, which Open() calls on an
// emptied dataset to add the fields and rows; then every Open() fetches again.
// The index name and definitions survive closing, so a reload keeps its order.
class TCvClientDataset
{
public:
  // The name is the dataset's component name (registry value names of the
  // grid's columns begin with it).
  explicit TCvClientDataset(QString name = QStringLiteral("cdsData"));
  virtual ~TCvClientDataset();
  TCvClientDataset(const TCvClientDataset &) = delete;
  TCvClientDataset &operator=(const TCvClientDataset &) = delete;

  virtual QString ClassName() const { return QStringLiteral("TCvClientDataset"); }
  const QString &Name() const { return FName; }
  void SetName(const QString &name) { FName = name; }

  // Fields and rows; these raise ECvDatasetError while the dataset is open.
  void ClearFields();
  // A name the dataset already has (any case) gets "_1", "_2", ... appended,
  // so a query with two columns of one name keeps both.
  TCvField &AddField(const QString &name, TCvFieldType dataType, int size = 0);
  void SetFields(const QList<TCvFieldDef> &fields);
  // Drops all rows; fields stay.
  void ClearRows();
  // One value per field in field order (missing values are NULL); values are
  // converted to the field types (EConvertError when one cannot be).
  void AppendRow(const QVariantList &values);

  void SetProvider(TCvDatasetProvider provider) { FProvider = std::move(provider); }
  const TCvDatasetProvider &Provider() const { return FProvider; }

  // Opens on the first record in the current index order; with a provider the
  // fields and rows are fetched first. An index whose fields are gone is left.
  void Open();
  void Close();
  bool Active() const { return FActive; }

  int FieldCount() const { return static_cast<int>(FFields.size()); }
  TCvField &Field(int index) const;
  // The field of that name without regard to case; null when there is none.
  TCvField *FindField(const QString &name) const;
  // As FindField; raises ECvDatasetError "Field '<name>' not found" instead of null.
  TCvField &FieldByName(const QString &name) const;
  QStringList FieldNames() const;

  // Records in the current index order; all of these read nothing while closed.
  int RecordCount() const;
  bool IsEmpty() const { return RecordCount() == 0; }
  // The current record's number in index order, from 1; 0 without a record.
  int RecNo() const;
  // Moves to that record number, kept within the records.
  void SetRecNo(int recNo);
  void First();
  void Last();
  void Next();
  void Prior();
  // Moves `distance` records (negative: back) and returns how far it moved.
  int MoveBy(int distance);
  // Next was asked on the last record / Prior on the first (or no records).
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }

  // The value of a field in the record at a position of the index order (from 0).
  QVariant Value(int position, int field) const;
  // The value of a field in the current record; NULL without one.
  QVariant CurrentValue(int field) const;
  // The row number in order of appending of the record at a position, and back.
  int RowAt(int position) const;
  int PositionOfRow(int row) const;

  // Moves to the first record, in index order, whose fields (names joined by
  // ";") hold the values; with loPartialKey a value matches the beginning of
  // the field's text, with loCaseInsensitive text is compared without regard
  // to case. Returns whether one was found; otherwise the record stays.
  bool Locate(const QString &keyFields, const QVariantList &values, TCvLocateOptions options = 0);

  const std::vector<TCvIndexDef> &IndexDefs() const { return FIndexDefs; }
  // The definition of that name without regard to case; null when there is none.
  const TCvIndexDef *FindIndexDef(const QString &name) const;
  // Adds a definition, or replaces the one of that name (re-sorting when it
  // is the current index).
  void AddIndexDef(const TCvIndexDef &definition);
  const QString &IndexName() const { return FIndexName; }
  // Sorts by that index (empty: the order of appending); the current record
  // stays current. Raises ECvDatasetError for an unknown index or, while open,
  // a field of the index that the dataset does not have.
  void SetIndexName(const QString &name);

  // Registers routines; the handle removes them again.
  int AddListener(TCvDatasetEvents events);
  void RemoveListener(int handle);

private:
  void CheckInactive() const;
  // The field numbers of an index; false (or ECvDatasetError with `raise`)
  // when a field is missing.
  bool IndexFields(const TCvIndexDef &definition, std::vector<int> &fields, bool raise) const;
  void BuildOrder();
  void SetPosition(int position);
  void Notify(const std::function<void(const TCvDatasetEvents &)> &call) const;

  QString FName;
  std::vector<std::unique_ptr<TCvField>> FFields;
  std::vector<QVariantList> FRows;
  // Row numbers in index order, and the position of every row.
  std::vector<int> FOrder;
  std::vector<int> FPositions;
  int FPosition = -1;
  bool FEof = true;
  bool FBof = true;
  bool FActive = false;
  std::vector<TCvIndexDef> FIndexDefs;
  QString FIndexName;
  TCvDatasetProvider FProvider;
  std::vector<std::pair<int, TCvDatasetEvents>> FListeners;
  int FNextHandle = 1;
};
