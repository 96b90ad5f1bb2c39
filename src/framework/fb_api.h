#pragma once

// Internal to the Firebird client wrapper: the one header that includes the
// client library's own headers. Nothing outside fb_*.cpp includes it.

#include <firebird/Interface.h>
#include <ibase.h>
#include <iberror.h>

#include "framework/fb_attachment.h"
#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"
#include "framework/firebird_error.h"

#include <QHash>

#include <optional>
#include <set>
#include <vector>

namespace FbApi
{

Firebird::IMaster *Master();
Firebird::IUtil *Util();
Firebird::IProvider *Provider();

// The error a status vector describes, formatted as isql prints it.
EFirebirdError ErrorFromStatus(Firebird::IStatus *status);
[[noreturn]] void Raise(const Firebird::FbException &e);

// A status object for one sequence of calls; errors throw FbException.
class TStatus
{
public:
  TStatus() : FStatus(Master()->getStatus()), FWrapper(FStatus) {}
  ~TStatus() { FStatus->dispose(); }
  TStatus(const TStatus &) = delete;
  TStatus &operator=(const TStatus &) = delete;
  Firebird::ThrowStatusWrapper *operator->() { return &FWrapper; }
  Firebird::ThrowStatusWrapper *Get() { return &FWrapper; }

private:
  Firebird::IStatus *FStatus;
  Firebird::ThrowStatusWrapper FWrapper;
};

// Runs f(status) and turns a client error into EFirebirdError.
template <typename F> auto Call(F &&f)
{
  TStatus status;
  try
  {
    return f(status.Get());
  }
  catch (const Firebird::FbException &e)
  {
    Raise(e);
  }
}

// Raises the error of a call on `attachment` (may be null). A network-class
// error marks the attachment lost, and its message then starts with
// EFirebirdError::ConnectionLostText so the user learns what happened.
[[noreturn]] void RaiseOn(TFbAttachment::TImpl *attachment, const Firebird::FbException &e);

// Runs f(status) for a call that talks to the server of `attachment`.
template <typename F> auto CallOn(TFbAttachment::TImpl *attachment, F &&f)
{
  TStatus status;
  try
  {
    return f(status.Get());
  }
  catch (const Firebird::FbException &e)
  {
    RaiseOn(attachment, e);
  }
}

// Local 8-bit bytes of a path or connection string (UTF-8 on this system).
QByteArray PathBytes(const QString &path);

} // namespace FbApi

struct TFbAttachment::TImpl
{
  TFbAttachment *Owner = nullptr;
  Firebird::IAttachment *Handle = nullptr;
  QString Database;
  int CharsetId = 4; // UTF8
  int Dialect = 3;
  // A call on the attachment failed because the server could no longer be
  // reached: the handle is dead, only releasing it remains.
  bool Lost = false;
  std::set<TFbTransaction::TImpl *> Transactions;
  std::set<TFbStatement::TImpl *> Statements;

  Firebird::IAttachment *Checked() const;
};

struct TFbTransaction::TImpl
{
  TFbTransaction *Owner = nullptr;
  TFbAttachment::TImpl *Attachment = nullptr;
  Firebird::ITransaction *Handle = nullptr;
  TFbIsolation Isolation = TFbIsolation::Concurrency;
  bool ReadOnly = false;
  bool Wait = true;
  int LockTimeout = 0;

  Firebird::ITransaction *Checked() const;
  // Closes the cursors that statements hold open in this transaction.
  void CloseCursors();
  // Rolls back quietly and releases the handle (the attachment goes away).
  void Abandon();
};

// One input parameter or output column of a prepared statement.
struct TFbField
{
  TFbColumnInfo Info;
  unsigned Offset = 0;
  unsigned NullOffset = 0;
};

struct TFbStatement::TImpl
{
  TFbStatement *Owner = nullptr;
  TFbAttachment::TImpl *Attachment = nullptr;
  Firebird::IStatement *Handle = nullptr;
  Firebird::IResultSet *Cursor = nullptr;
  TFbTransaction::TImpl *RowTransaction = nullptr;
  QString Sql;
  QString ServerSql;
  TFbStatementType Type = TFbStatementType::Unknown;

  Firebird::IMessageMetadata *InMeta = nullptr;
  std::vector<TFbField> Params;
  QStringList ParamNames;                    // per position
  QHash<QString, std::vector<int>> ParamMap; // upper-cased name -> positions
  std::vector<unsigned char> InBuffer;
  std::vector<std::optional<QByteArray>> PendingBlobs; // per position

  Firebird::IMessageMetadata *OutMeta = nullptr;
  std::vector<TFbField> Columns;
  QHash<QString, int> ColumnMap; // upper-cased name -> first index
  std::vector<unsigned char> OutBuffer;
  bool HasRow = false;

  // Closes the cursor; errors of an already dead cursor are ignored.
  void CloseCursor();
  // Drops everything that refers to the server.
  void ReleaseHandles();
};
