#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class TCvClientDataset;
class TCvField;

// The kinds of values a dataset column holds. Values are kept as QVariant of
// the matching Qt type: QString, int, qint64, double, bool, QDate, QTime,
// QDateTime, QString (memo) and QByteArray (blob); an invalid QVariant is
// NULL.
enum class TCvFieldType
{
  String,
  Integer,
  LargeInt,
  Float,
  Boolean,
  Date,
  Time,
  DateTime,
  Memo,
  Blob
};

// The text routine of a field: gives the text shown for a value (for example
// "M" shown as "Man").
using TCvFieldGetTextEvent = std::function<QString(const TCvField &field, const QVariant &value)>;

// One named, typed column of a client dataset. Its value accessors read the
// dataset's current record.
class TCvField
{
public:
  TCvField(TCvClientDataset &dataset, QString fieldName, TCvFieldType dataType, int size, int index);
  TCvField(const TCvField &) = delete;
  TCvField &operator=(const TCvField &) = delete;

  const QString &FieldName() const { return FFieldName; }
  TCvFieldType DataType() const { return FDataType; }
  // Characters of a string field as the source declares them; 0 when unknown.
  int Size() const { return FSize; }
  // Position in the dataset's field list, from 0.
  int Index() const { return FIndex; }
  TCvClientDataset &DataSet() const { return FDataSet; }

  bool IsNumeric() const;
  bool IsDateTime() const;
  bool IsText() const;

  // The format of the shown text of a number or date-time field ("#0.0",
  // "dd-mm-yyyy hh:nn"), applied by the framework's number and date texts
  // with the user's separators; empty for the standard text.
  const QString &DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const QString &format) { FDisplayFormat = format; }
  const TCvFieldGetTextEvent &OnGetText() const { return FOnGetText; }
  void SetOnGetText(TCvFieldGetTextEvent routine) { FOnGetText = std::move(routine); }

  // The value of the current record (NULL without one).
  QVariant Value() const;
  bool IsNull() const;
  // The value as text: the standard text of the type, empty for NULL.
  QString AsString() const;
  // Raise EConvertError when the value is no number.
  int AsInteger() const;
  qint64 AsLargeInt() const;
  double AsFloat() const;
  bool AsBoolean() const;

  // The shown text of the current record's value.
  QString DisplayText() const;
  // The shown text of a value of this field: the text routine when there is
  // one, else the display format, else the standard text.
  QString DisplayTextOf(const QVariant &value) const;

  // The value converted to this field's type; NULL stays NULL. Raises
  // EConvertError when the value cannot be converted.
  QVariant Convert(const QVariant &value) const;
  // The standard text of a value of this field (no format, no routine).
  QString TextOf(const QVariant &value) const;

private:
  TCvClientDataset &FDataSet;
  QString FFieldName;
  TCvFieldType FDataType;
  int FSize;
  int FIndex;
  QString FDisplayFormat;
  TCvFieldGetTextEvent FOnGetText;
};

// A value that stands for NULL: invalid, or holding a null pointer.
inline bool IsNullValue(const QVariant &value)
{
  return !value.isValid() || value.isNull();
}
