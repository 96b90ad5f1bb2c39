/*
 * Wraps a client API transaction handle: isolation, read-only, wait and lock-timeout settings are
 * stored until Start encodes them into a parameter block, and Commit, Rollback and the destructor
 * first close every cursor of the attachment's statements that fetches rows through this
 * transaction. Each transaction joins its attachment's set on construction and leaves it on
 * destruction. Savepoints, generator values and one-off SQL run through a temporary statement
 * prepared in positional style, so their text reaches the server unchanged. Names are checked as
 * plain identifiers first because they are spliced into that text.
 */
#include "framework/fb_transaction.h"

#include "framework/fb_api.h"
#include "framework/fb_script.h"

#include <algorithm>

namespace
{

// Accepts 1 to 63 characters: an ASCII letter first, then letters, digits, "_" or "$". For
// example, "SP_1" passes, while "1SP" and "my point" fail. Since the name is pasted unquoted into
// SQL, this keeps it from changing the statement.
bool IsPlainIdentifier(const QString &name)
{
  if (name.isEmpty() || name.size() > 63)
    return false;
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

} // namespace

// Raises rather than returning null, so callers such as Commit fail before touching a missing
// handle.
Firebird::ITransaction *TFbTransaction::TImpl::Checked() const
{
  if (!Handle)
    throw EFirebirdError(QStringLiteral("Transaction is not active"));
  return Handle;
}

// Only statements whose current rows come from this transaction are closed and unlinked, so none
// keeps fetching through a handle that is about to end.
void TFbTransaction::TImpl::CloseCursors()
{
  if (!Attachment)
    return;
  for (TFbStatement::TImpl *s : Attachment->Statements)
    if (s->RowTransaction == this)
    {
      s->CloseCursor();
      s->RowTransaction = nullptr;
    }
}

// Quiet rollback for the destructor: the handle is cleared before the call, and a failed rollback
// releases the interface instead of raising.
void TFbTransaction::TImpl::Abandon()
{
  if (!Handle)
    return;
  CloseCursors();
  Firebird::ITransaction *handle = Handle;
  Handle = nullptr;
  FbApi::TStatus status;
  try
  {
    handle->rollback(status.Get());
  }
  catch (const Firebird::FbException &)
  {
    handle->release();
  }
}

TFbTransaction::TFbTransaction(TFbAttachment &attachment) : FImpl(std::make_unique<TImpl>())
{
  FImpl->Owner = this;
  FImpl->Attachment = attachment.Impl();
  FImpl->Attachment->Transactions.insert(FImpl.get());
}

TFbTransaction::~TFbTransaction()
{
  FImpl->Abandon();
  // With a null attachment link there is no set to leave.
  if (FImpl->Attachment)
    FImpl->Attachment->Transactions.erase(FImpl.get());
}

TFbIsolation TFbTransaction::Isolation() const
{
  return FImpl->Isolation;
}

void TFbTransaction::SetIsolation(TFbIsolation isolation)
{
  FImpl->Isolation = isolation;
}

bool TFbTransaction::ReadOnly() const
{
  return FImpl->ReadOnly;
}

void TFbTransaction::SetReadOnly(bool readOnly)
{
  FImpl->ReadOnly = readOnly;
}

bool TFbTransaction::Wait() const
{
  return FImpl->Wait;
}

void TFbTransaction::SetWait(bool wait)
{
  FImpl->Wait = wait;
}

int TFbTransaction::LockTimeout() const
{
  return FImpl->LockTimeout;
}

void TFbTransaction::SetLockTimeout(int seconds)
{
  // Negative values become 0, which Start treats as no timeout.
  FImpl->LockTimeout = std::max(seconds, 0);
}

void TFbTransaction::Start()
{
  if (FImpl->Handle)
    throw EFirebirdError(QStringLiteral("Transaction is already active"));
  if (!FImpl->Attachment)
    throw EFirebirdError(QStringLiteral("Database is not attached"));
  Firebird::IAttachment *attachment = FImpl->Attachment->Checked();
  std::vector<unsigned char> tpb{isc_tpb_version3};
  switch (FImpl->Isolation)
  {
  case TFbIsolation::Concurrency:
    tpb.push_back(isc_tpb_concurrency);
    break;
  case TFbIsolation::ReadCommitted:
    tpb.push_back(isc_tpb_read_committed);
    tpb.push_back(isc_tpb_no_rec_version);
    break;
  case TFbIsolation::ReadCommittedRecordVersion:
    tpb.push_back(isc_tpb_read_committed);
    tpb.push_back(isc_tpb_rec_version);
    break;
  case TFbIsolation::Consistency:
    tpb.push_back(isc_tpb_consistency);
    break;
  }
  tpb.push_back(FImpl->Wait ? isc_tpb_wait : isc_tpb_nowait);
  // The timeout is sent only with wait. For example, 10 seconds adds isc_tpb_lock_timeout, 4, 10,
  // 0, 0, 0.
  if (FImpl->Wait && FImpl->LockTimeout > 0)
  {
    // The value is a clump: its length, then the number little-endian.
    const quint32 seconds = static_cast<quint32>(FImpl->LockTimeout);
    tpb.push_back(isc_tpb_lock_timeout);
    tpb.push_back(4);
    for (int i = 0; i < 4; ++i)
      tpb.push_back(static_cast<unsigned char>((seconds >> (8 * i)) & 0xFF));
  }
  tpb.push_back(FImpl->ReadOnly ? isc_tpb_read : isc_tpb_write);
  FImpl->Handle =
      FbApi::CallOn(FImpl->Attachment, [&](auto *st)
                    { return attachment->startTransaction(st, unsigned(tpb.size()), tpb.data()); });
}

void TFbTransaction::Commit()
{
  Firebird::ITransaction *handle = FImpl->Checked();
  FImpl->CloseCursors();
  // commit releases the interface when it succeeds; on failure the
  // transaction stays active so the caller can roll it back.
  FbApi::CallOn(FImpl->Attachment, [&](auto *st) { handle->commit(st); });
  // The handle is cleared only after a successful commit, so a failed one leaves it for Rollback.
  FImpl->Handle = nullptr;
}

// Commits the work so far but keeps the same handle and leaves cursors open, unlike Commit.
void TFbTransaction::CommitRetaining()
{
  Firebird::ITransaction *handle = FImpl->Checked();
  FbApi::CallOn(FImpl->Attachment, [&](auto *st) { handle->commitRetaining(st); });
}

void TFbTransaction::Rollback()
{
  // Rolling back an inactive transaction does nothing.
  if (!FImpl->Handle)
    return;
  FImpl->CloseCursors();
  Firebird::ITransaction *handle = FImpl->Handle;
  // The handle is cleared before the call, so the transaction counts as ended even when rollback
  // raises.
  FImpl->Handle = nullptr;
  FbApi::TStatus status;
  try
  {
    handle->rollback(status.Get());
  }
  catch (const Firebird::FbException &e)
  {
    // The transaction is lost with its connection; the handle must go.
    handle->release();
    // The error is raised only after the handle is released, so nothing leaks.
    FbApi::RaiseOn(FImpl->Attachment, e);
  }
}

bool TFbTransaction::InTransaction() const
{
  return FImpl->Handle != nullptr;
}

namespace
{
QString SavepointName(const QString &name)
{
  if (!IsPlainIdentifier(name))
    throw EFirebirdError(QStringLiteral("Invalid savepoint name \"%1\"").arg(name));
  return name;
}
} // namespace

void TFbTransaction::Savepoint(const QString &name)
{
  // Checked first, so an inactive transaction reports that itself instead of failing inside
  // ExecSQL.
  FImpl->Checked();
  ExecSQL(QStringLiteral("SAVEPOINT ") + SavepointName(name));
}

void TFbTransaction::RollbackToSavepoint(const QString &name)
{
  FImpl->Checked();
  ExecSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + SavepointName(name));
}

void TFbTransaction::ReleaseSavepoint(const QString &name)
{
  FImpl->Checked();
  ExecSQL(QStringLiteral("RELEASE SAVEPOINT ") + SavepointName(name));
}

TFbAttachment *TFbTransaction::Attachment() const
{
  return FImpl->Attachment ? FImpl->Attachment->Owner : nullptr;
}

// Increment 0 reads the current value without changing it. Increment 1 returns the next value.
qint64 TFbTransaction::GeneratorValue(const QString &generator, qint64 increment)
{
  if (!IsPlainIdentifier(generator))
    throw EFirebirdError(QStringLiteral("Invalid generator name \"%1\"").arg(generator));
  TFbAttachment *attachment = Attachment();
  if (!attachment)
    throw EFirebirdError(QStringLiteral("Database is not attached"));
  TFbStatement statement(*attachment);
  statement.Prepare(*this,
                    QStringLiteral("SELECT GEN_ID(") + generator + QStringLiteral(", ") +
                        QString::number(increment) + QStringLiteral(") AS NEW_GEN_VALUE FROM RDB$DATABASE"),
                    TFbParamStyle::Positional);
  statement.Open(*this);
  // Column 0 is NEW_GEN_VALUE, and Open has already fetched its single row.
  const qint64 value = statement.AsInt64(0);
  statement.Close();
  return value;
}

quint64 TFbTransaction::ExecSQL(const QString &sql)
{
  TFbAttachment *attachment = Attachment();
  if (!attachment)
    throw EFirebirdError(QStringLiteral("Database is not attached"));
  TFbStatement statement(*attachment);
  // Positional style sends the text untouched, so a ":" in it is not taken for a parameter.
  statement.Prepare(*this, sql, TFbParamStyle::Positional);
  const quint64 rows = statement.Execute(*this);
  statement.Close();
  return rows;
}

void TFbTransaction::ExecuteScript(const QString &script)
{
  TFbScript::Execute(*this, script);
}
