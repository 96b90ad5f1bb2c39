#pragma once

// The statement of the Firebird layer: a prepared Firebird statement that
// runs in the transaction it is attached to. The statement pool lends these
// to transactions, and CreateQuery hands them to callers. The SQL text is
// prepared when it is first needed; a statement that lost its preparation
// (the connection was closed and opened again) is prepared again.

#include "framework/fb_statement.h"
#include "framework/query.h"

#include <vector>

class TFbAttachment;
class TFwUIBTransaction;

class TFwUIBQuery : public TFwQuery
{
public:
  explicit TFwUIBQuery(TFbAttachment &database);
  ~TFwUIBQuery() override;

  // A new SQL text: the statement is closed and prepared anew when next
  // used.
  void SetSQL(const QString &sql);
  // Runs in the transaction from now on (starting it when it is not).
  void Attach(TFwUIBTransaction *transaction);
  // Closed and unbound.
  void Detach();
  TFwUIBTransaction *GetTransaction() const { return FTransaction; }
  // A query of CreateQuery, owned by the caller (not by the pool).
  bool IsDataSet() const { return FDataSet; }
  void SetDataSet(bool value) { FDataSet = value; }
  TFbStatement &GetStatement() { return FStatement; }

  const QString &GetSQL() const override { return FSQL; }
  bool HasParam(const QString &name) override;
  void SetParamAsBoolean(const QString &name, bool value) override;
  void SetParamAsDateTime(const QString &name, TDateTime value) override;
  void SetParamAsInt64(const QString &name, qint64 value) override;
  void SetParamAsInteger(const QString &name, int value) override;
  void SetParamAsFloat(const QString &name, double value) override;
  void SetParamAsString(const QString &name, const QString &value) override;
  void SetParamAsBlob(const QString &name, TFwStream &value) override;
  void SetParamAsBytes(const QString &name, const QByteArray &value) override;
  void SetParamNull(const QString &name) override;

  // Both run through the attached transaction's OpenStatement and
  // ExecuteStatement, so that every statement a transaction runs passes
  // the one place a transaction class can watch.
  void Open() override;
  void Close() override;
  bool IsOpen() const override;
  bool Eof() const override;
  void Next() override;
  quint64 Execute() override;

  int GetFieldCount() override;
  QString GetFieldName(int index) override;
  int FieldIndex(const QString &name) override;

  bool IsNull(const QString &name) const override;
  bool AsBoolean(const QString &name) const override;
  TDateTime AsDateTime(const QString &name) const override;
  qint64 AsInt64(const QString &name) const override;
  int AsInteger(const QString &name) const override;
  double AsFloat(const QString &name) const override;
  QString AsString(const QString &name) const override;
  QVariant AsVariant(const QString &name) const override;
  QByteArray AsBytes(const QString &name) const override;
  void ReadBlob(const QString &name, TFwStream &stream) const override;

  bool IsNullAt(int index) const override { return FStatement.IsNull(index); }
  bool AsBooleanAt(int index) const override { return FStatement.AsBoolean(index); }
  TDateTime AsDateTimeAt(int index) const override { return FStatement.AsDateTimeValue(index); }
  qint64 AsInt64At(int index) const override { return FStatement.AsInt64(index); }
  int AsIntegerAt(int index) const override { return FStatement.AsInteger(index); }
  double AsFloatAt(int index) const override { return FStatement.AsDouble(index); }
  QString AsStringAt(int index) const override { return FStatement.AsString(index); }
  QVariant AsVariantAt(int index) const override { return FStatement.Value(index); }
  QByteArray AsBytesAt(int index) const override { return FStatement.AsBlob(index); }

private:
  // The transaction's OpenStatement and ExecuteStatement end here.
  friend class TFwUIBTransaction;
  void OpenInTransaction();
  quint64 ExecuteInTransaction();
  // The attached transaction ("Query is not attached to a transaction"
  // when there is none).
  TFwUIBTransaction &Attached() const;
  // The Firebird transaction to run in, started when it is not, with the
  // statement prepared in it.
  TFbTransaction &Ready();
  // The positions of the parameter (the statement prepared).
  const std::vector<int> &ParamPositions(const QString &name);
  void SetParamValue(const QString &name, const QVariant &value);
  int ColumnIndex(const QString &name) const;
  void ForgetPreparation();

  TFbStatement FStatement;
  TFwUIBTransaction *FTransaction = nullptr;
  bool FDataSet = false;
  QString FSQL;
  // Names as callers spelled them, in order of first use. The framework
  // binds and reads with the same name strings row after row, so a lookup
  // first compares string data by address: a kept copy pins its data, so
  // the same address means the same text. Other spellings are found
  // without regard to case and added.
  struct TParamEntry
  {
    QString Name;
    std::vector<int> Positions;
  };
  struct TColumnEntry
  {
    QString Name;
    int Index;
  };
  std::vector<TParamEntry> FParamCache;
  mutable std::vector<TColumnEntry> FColumnCache;
};
