/*
 * TFwUIBTransaction owns a TFbTransaction on the connection's attachment and routes every open and
 * execution of a statement into TFwUIBQuery. Start, commit, rollback and the savepoint calls are
 * passed on to the Firebird transaction. FWorkLost, set by NotifyConnectionLost, blocks any
 * continuation of the work until a rollback clears it. On a lost connection, DoStart attaches
 * again through the connection before starting. Queries from CreateDataSet are tracked in
 * FDataSets so that the destructor can unbind those callers still hold; isolation, read-only and
 * lock-timeout settings are kept in the base and copied onto the Firebird transaction.
 */
#include "framework/uib_transaction.h"

#include "framework/exceptions.h"
#include "framework/fb_attachment.h"
#include "framework/fb_script.h"
#include "framework/fb_transaction.h"
#include "framework/firebird_error.h"
#include "framework/query_pool.h"
#include "framework/uib_connection.h"
#include "framework/uib_query.h"

#include <algorithm>

namespace
{

// Generator names come from table classes; anything but a plain identifier
// would change the statement.
bool IsPlainIdentifier(const QString &name)
{
  if (name.isEmpty() || name.size() > 63)
    return false;
  // Only an ASCII letter may come first; digits, '_' and '$' may follow. GEN_ORDERS passes, while
  // 1GEN, GEN-X and any name with quotes, spaces or commas fail.
  for (qsizetype i = 0; i < name.size(); ++i)
  {
    const char16_t c = name.at(i).unicode();
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool other = (c >= '0' && c <= '9') || c == '_' || c == '$';
    if (!(letter || (i > 0 && other)))
      return false;
  }
  return true;
}

TFwUIBQuery &AsUIBQuery(TFwQuery &statement)
{
  auto *query = dynamic_cast<TFwUIBQuery *>(&statement);
  if (!query)
    throw EFwException(QStringLiteral("class TFwUIBQuery expected"));
  return *query;
}

TFwUIBConnection *CheckedConnection(TFwCustomConnection *connection)
{
  auto *uib = dynamic_cast<TFwUIBConnection *>(connection);
  if (!uib)
    throw EFwException(QStringLiteral("class TFwUIBConnection expected"));
  return uib;
}

} // namespace

// FTransaction is built from FConnection, which works because FConnection is declared first and so
// is initialized first.
TFwUIBTransaction::TFwUIBTransaction(TFwCustomConnection *connection)
    : TFwCustomSQLTransaction(connection), FConnection(CheckedConnection(connection)),
      FTransaction(std::make_unique<TFbTransaction>(FConnection->GetDatabase()))
{
  // The base constructor could not reach these overrides yet.
  SetIsolationLevel(2);
  // Sets read-write explicitly on both the base and the Firebird transaction.
  SetReadOnly(false);
}

TFwUIBTransaction::~TFwUIBTransaction()
{
  // The loop runs over a copy because Detach calls ForgetDataSet, which erases entries from
  // FDataSets.
  for (TFwUIBQuery *query : std::vector<TFwUIBQuery *>(FDataSets))
    query->Detach();
  try
  {
    // Rollback errors are swallowed so that the destructor never throws, also while an exception
    // unwinds.
    if (InTransaction())
      Rollback();
  }
  catch (...)
  {
    // The Firebird transaction is released with its object below.
  }
}

void TFwUIBTransaction::NotifyDisconnected()
{
  TFwCustomSQLTransaction::NotifyDisconnected();
  if (InTransaction())
    Rollback();
}

void TFwUIBTransaction::NotifyConnectionLost()
{
  // A transaction that is not active has no work to lose, so FWorkLost stays false.
  if (!InTransaction())
    return;
  try
  {
    Rollback();
  }
  catch (const Exception &)
  {
    // The server cannot answer: its side of the transaction is gone anyway.
  }
  // The flag is set after Rollback because DoRollback clears it; setting it first would leave it
  // cleared.
  FWorkLost = true;
}

bool TFwUIBTransaction::InTransaction()
{
  return FTransaction->InTransaction();
}

namespace
{

[[noreturn]] void RaiseWorkLost()
{
  // The KConnectionLost code lets callers tell this apart from other Firebird errors.
  throw EFirebirdError(EFirebirdError::ConnectionLostText() +
                           QStringLiteral("\n-The transaction was rolled back; nothing of it was saved."),
                       {EFirebirdError::KConnectionLost});
}

} // namespace

void TFwUIBTransaction::DoStart()
{
  // A statement may have started it already.
  if (FTransaction->InTransaction())
    return;
  // A statement of an action whose first part went with the broken
  // connection must not begin a new transaction for the rest of it.
  if (FWorkLost)
    RaiseWorkLost();
  // Attaching again happens at most once per start. After an attach before Start, a failure
  // propagates; otherwise a Start that fails with the connection now lost attaches once and
  // retries, and the retry's error propagates.
  bool reattached = false;
  if (FConnection->ConnectionLost())
  {
    FConnection->ReattachLost();
    reattached = true;
  }
  try
  {
    FTransaction->Start();
  }
  catch (const EFirebirdError &)
  {
    if (reattached || !FConnection->ConnectionLost())
      throw;
    FConnection->ReattachLost();
    FTransaction->Start();
  }
}

// With the connection lost, a commit raises instead of reporting success for work that is gone.
void TFwUIBTransaction::DoCommit()
{
  // Nothing ran: nothing to commit (reads commit in a final block).
  if (FTransaction->InTransaction())
    FTransaction->Commit();
  else if (FWorkLost)
    RaiseWorkLost();
}

void TFwUIBTransaction::DoRollback()
{
  // Cleared first, so a rollback always ends the lost state, even when the Firebird call then
  // fails.
  FWorkLost = false;
  try
  {
    FTransaction->Rollback();
  }
  catch (const EFirebirdError &)
  {
    // A transaction of a broken connection has nothing left to undo on the
    // server; the caller is rolling back because of that very error.
    if (!FConnection->ConnectionLost())
      throw;
  }
}

qint64 TFwUIBTransaction::GetGeneratorValue(const QString &generator, int increment)
{
  // Validated before the name is pasted into the SQL text.
  if (!IsPlainIdentifier(generator))
    throw EFwException(QStringLiteral("Invalid generator name \"%1\"").arg(generator));
  // For example, GEN_X with increment 1 gives SELECT GEN_ID(GEN_X, 1) AS NEW_GEN_VALUE FROM
  // RDB$DATABASE.
  const QString sql = QStringLiteral("SELECT GEN_ID(") + generator + QStringLiteral(", ") +
                      QString::number(increment) + QStringLiteral(") AS NEW_GEN_VALUE FROM RDB$DATABASE");
  std::unique_ptr<TFwQueryPoolHandler> handler = GetStatement(GetUIBConnection().GetPool(), sql);
  TFwQuery &statement = *handler->GetStatement();
  // Opening through the query's Ready starts this transaction if it is not active.
  OpenStatement(statement);
  const qint64 value = GetColumnAsInt64(statement, QStringLiteral("NEW_GEN_VALUE"));
  CloseStatement(statement);
  return value;
}

void TFwUIBTransaction::SetIsolationLevel(quint8 level)
{
  // The base stores the level first; the guard covers calls made before FTransaction exists.
  TFwCustomSQLTransaction::SetIsolationLevel(level);
  if (!FTransaction)
    return;
  switch (level)
  {
  case 0:
    FTransaction->SetIsolation(TFbIsolation::ReadCommitted);
    FTransaction->SetWait(true);
    break;
  case 1:
    FTransaction->SetIsolation(TFbIsolation::ReadCommittedRecordVersion);
    FTransaction->SetWait(true);
    break;
  case 2:
  case 3:
    FTransaction->SetIsolation(TFbIsolation::Concurrency);
    FTransaction->SetWait(true);
    break;
  // Other levels leave the Firebird settings unchanged, although the base still records the level.
  default:
    break;
  }
  // The read-only setting is applied again on every level change.
  FTransaction->SetReadOnly(GetReadOnly());
}

void TFwUIBTransaction::SetReadOnly(bool value)
{
  TFwCustomSQLTransaction::SetReadOnly(value);
  if (FTransaction)
    FTransaction->SetReadOnly(value);
}

void TFwUIBTransaction::SetLockTimeout(int seconds)
{
  TFwCustomSQLTransaction::SetLockTimeout(seconds);
  // The value is read back through GetLockTimeout, so the Firebird transaction gets whatever the
  // base kept.
  if (FTransaction)
    FTransaction->SetLockTimeout(GetLockTimeout());
}

void TFwUIBTransaction::AttachStatement(TFwQuery &statement)
{
  TFwUIBQuery &query = AsUIBQuery(statement);
  query.Attach(this);
  // Only queries from CreateQuery are tracked, each at most once.
  if (query.IsDataSet() && std::find(FDataSets.begin(), FDataSets.end(), &query) == FDataSets.end())
    FDataSets.push_back(&query);
}

void TFwUIBTransaction::DetachStatement(TFwQuery &statement)
{
  AsUIBQuery(statement).Detach();
}

const std::type_info &TFwUIBTransaction::GetStatementClass() const
{
  return typeid(TFwUIBQuery);
}

std::unique_ptr<TFwQuery> TFwUIBTransaction::CreateStatement()
{
  return std::make_unique<TFwUIBQuery>(FConnection->GetDatabase());
}

std::unique_ptr<TFwQuery> TFwUIBTransaction::CreateDataSet(const QString &sql)
{
  auto query = std::make_unique<TFwUIBQuery>(FConnection->GetDatabase());
  // The flag must be set before AttachStatement so that the query lands in FDataSets; the SQL is
  // only stored here and is prepared when first used.
  query->SetDataSet(true);
  AttachStatement(*query);
  PrepareStatement(*query, sql);
  return query;
}

void TFwUIBTransaction::PrepareStatement(TFwQuery &statement, const QString &sql)
{
  AsUIBQuery(statement).SetSQL(sql);
}

void TFwUIBTransaction::OpenStatement(TFwQuery &statement)
{
  AsUIBQuery(statement).OpenInTransaction();
}

quint64 TFwUIBTransaction::ExecuteStatement(TFwQuery &statement)
{
  return AsUIBQuery(statement).ExecuteInTransaction();
}

void TFwUIBTransaction::DoSavepoint(const QString &name)
{
  // Savepoints are refused while the work is lost, just as Start and Commit are.
  if (FWorkLost)
    RaiseWorkLost();
  FTransaction->Savepoint(name);
}

void TFwUIBTransaction::DoRollbackToSavepoint(const QString &name)
{
  if (FWorkLost)
    RaiseWorkLost();
  FTransaction->RollbackToSavepoint(name);
}

void TFwUIBTransaction::DoReleaseSavepoint(const QString &name)
{
  if (FWorkLost)
    RaiseWorkLost();
  FTransaction->ReleaseSavepoint(name);
}

void TFwUIBTransaction::ExecuteScript(const QString &text)
{
  // TFbScript runs in the Firebird transaction, which must be active first.
  if (!InTransaction())
    Start();
  TFbScript::Execute(*FTransaction, text);
}

void TFwUIBTransaction::ForgetDataSet(TFwUIBQuery *query)
{
  // A query that is not in the list is ignored.
  const auto it = std::find(FDataSets.begin(), FDataSets.end(), query);
  if (it != FDataSets.end())
    FDataSets.erase(it);
}
