#pragma once

// A statement of a connection layer: what the statement pool lends to the
// SQL transaction and what CreateQuery hands to callers. It is a small data
// set: named parameters (":Name" in the text, set by name without regard to
// case), and for a SELECT a cursor over rows whose columns are read by name
// (also without regard to case). A query runs in the transaction it is
// attached to.

#include "framework/number_format.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

class TFwStream;

class TFwQuery
{
public:
  TFwQuery();
  virtual ~TFwQuery();
  TFwQuery(const TFwQuery &) = delete;
  TFwQuery &operator=(const TFwQuery &) = delete;

  virtual const QString &GetSQL() const = 0;

  // Parameters. An unknown name raises the layer's error.
  virtual bool HasParam(const QString &name) = 0;
  virtual void SetParamAsBoolean(const QString &name, bool value) = 0;
  virtual void SetParamAsDateTime(const QString &name, TDateTime value) = 0;
  virtual void SetParamAsInt64(const QString &name, qint64 value) = 0;
  virtual void SetParamAsInteger(const QString &name, int value) = 0;
  virtual void SetParamAsFloat(const QString &name, double value) = 0;
  virtual void SetParamAsString(const QString &name, const QString &value) = 0;
  // Text is Unicode throughout, so wide text is the same as text.
  void SetParamAsWideString(const QString &name, const QString &value) { SetParamAsString(name, value); }
  // The whole stream, from its start.
  virtual void SetParamAsBlob(const QString &name, TFwStream &value) = 0;
  virtual void SetParamAsBytes(const QString &name, const QByteArray &value) = 0;
  virtual void SetParamNull(const QString &name) = 0;

  // Runs a SELECT and stays on its first row (Eof when there is none).
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual bool Eof() const = 0;
  virtual void Next() = 0;
  // Runs the statement; returns the rows it inserted, updated or deleted.
  virtual quint64 Execute() = 0;

  // Columns of the result.
  virtual int GetFieldCount() = 0;
  virtual QString GetFieldName(int index) = 0;
  // -1 when there is no such column.
  virtual int FieldIndex(const QString &name) = 0;

  // Columns of the current row by name. An unknown name raises the layer's
  // error. A NULL column reads as false, 0 or empty text.
  virtual bool IsNull(const QString &name) const = 0;
  virtual bool AsBoolean(const QString &name) const = 0;
  virtual TDateTime AsDateTime(const QString &name) const = 0;
  virtual qint64 AsInt64(const QString &name) const = 0;
  virtual int AsInteger(const QString &name) const = 0;
  virtual double AsFloat(const QString &name) const = 0;
  virtual QString AsString(const QString &name) const = 0;
  QString AsWideString(const QString &name) const { return AsString(name); }
  // Null for a NULL column; numbers, text, bool, QDate/QTime/QDateTime and
  // bytes (binary blobs) otherwise.
  virtual QVariant AsVariant(const QString &name) const = 0;
  virtual QByteArray AsBytes(const QString &name) const = 0;
  // Writes the column's bytes into the stream at its position.
  virtual void ReadBlob(const QString &name, TFwStream &stream) const = 0;

  // Columns of the current row by position (see FieldIndex), for readers
  // that find their columns once per statement and then read row after row
  // without a name. A layer without positions reads through the name.
  virtual bool IsNullAt(int index) const;
  virtual bool AsBooleanAt(int index) const;
  virtual TDateTime AsDateTimeAt(int index) const;
  virtual qint64 AsInt64At(int index) const;
  virtual int AsIntegerAt(int index) const;
  virtual double AsFloatAt(int index) const;
  virtual QString AsStringAt(int index) const;
  virtual QVariant AsVariantAt(int index) const;
  virtual QByteArray AsBytesAt(int index) const;

private:
  QString NameAt(int index) const { return const_cast<TFwQuery *>(this)->GetFieldName(index); }
};
