#pragma once

// The query provider: serves each report dataset by running the dataset's
// query text on a Firebird database. No print uses it; it is in the provider
// register so that a stored report naming it gets it back on load.
//
// It holds no login and no transaction of its own: its queries run in the
// transaction its caller hands it (a provider loaded with a stored report
// gets one through SetSQLTransaction before it runs), so a report reads
// what the caller's action sees, its uncommitted rows included. The caller
// owns that transaction and ends it; the provider only closes its own
// statements (SetConnected(false), another transaction, going away), which
// happens before the caller's scope ends. Prints read in a read-only scope,
// in which the database also refuses a SELECT that would write (a
// selectable procedure). Only a single SELECT runs; any other statement is
// refused before it executes. A query text read from a stream runs only
// after a caller has set it on its dataset (TCvReportDataset::SetCommandText).
//
// A dataset's params (":Name" in its text) take their values from the fields
// they are linked to, on those fields' current rows: a detail query linked to
// a master dataset of the same provider follows the master's row.

#include "reportengine/report_providers.h"

#include <memory>
#include <optional>
#include <vector>

class TFbStatement;
class TFwCustomSQLTransaction;
class TFwUIBTransaction;

class TCvReportUIBQuery
{
public:
  TCvReportUIBQuery();
  ~TCvReportUIBQuery();

  std::unique_ptr<TFbStatement> Statement;
  // The dataset served (not owned) and the text its statement was made of.
  TCvReportDataset *Dataset = nullptr;
  QString CommandText;
  bool Opened = false;
};

class TCvReportUIBProvider : public TCvReportCustomProvider
{
public:
  // Added to the providers when given (the list does not own it). Without a
  // transaction it runs no query until it is given one.
  explicit TCvReportUIBProvider(TCvReportProviders *providers = nullptr,
                                TFwCustomSQLTransaction *transaction = nullptr);
  ~TCvReportUIBProvider() override;

  QString GetClassName() const override { return QStringLiteral("TCvReportUIBProvider"); }

  // The caller's transaction to read in from now on (started, a Firebird
  // one); the queries run so far end. The caller keeps it until the provider
  // has ended its queries.
  void SetSQLTransaction(TFwCustomSQLTransaction *transaction);
  // True checks that there is a transaction to read in. False ends the
  // queries (closes their statements); the transaction goes on, as it is
  // not the provider's own.
  void SetConnected(bool connected);
  // The dataset's query, made and opened when needed: every param needs a
  // field link ("No field link found for " and its name otherwise).
  TCvReportUIBQuery &GetQuery(TCvReportDataset &dataset);
  int QueryCount() const { return static_cast<int>(FQueries.size()); }

  // The fields of the query's result columns (the statement is prepared,
  // not run).
  bool PrepareDataset(TCvReportDataset &dataset) override;
  bool GetFieldStream(TCvReportField &field, QByteArray &data) override;
  void GetFieldValue(TCvReportField &field, QVariant &value) override;
  void GetFieldText(TCvReportField &field, const QString &displayFormat, QString &text,
                    bool zeroWhenNull) override;
  bool Eof(TCvReportDataset &dataset) override;
  void Close(TCvReportDataset &dataset) override;
  // Opens the query when it is not open and reports whether there is a row:
  // on an open query the current row, without running it again.
  bool First(TCvReportDataset &dataset) override;
  bool Next(TCvReportDataset &dataset) override;

private:
  // The caller's transaction; a clear error when there is none, it is of
  // another layer or it is not started.
  TFwUIBTransaction &Transaction();
  // Prepares the dataset's text, refusing anything but one SELECT.
  void Prepare(TFbStatement &statement, TCvReportDataset &dataset);
  void Open(TCvReportUIBQuery &query);
  void EndQueries();
  // The column of the field on the current row (a null variant for NULL);
  // nothing when there is no such column or no row.
  std::optional<QVariant> ColumnValue(TCvReportField &field);

  // The caller's; never committed or rolled back here.
  TFwCustomSQLTransaction *FSQLTransaction;
  std::vector<std::unique_ptr<TCvReportUIBQuery>> FQueries;
};
