#include "finals/final_monitor_poll_session.h"

#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"

TFinalMonitorPollSession::TFinalMonitorPollSession(TFwCustomSQLConnection &connection)
    : FPollTransaction(connection.CreateTransaction())
{
  // Read committed: each poll sees what the control panel stored last,
  // without waiting for the next commit.
  FPollTransaction->SetIsolationLevel(0);
  FPollTransaction->SetReadOnly(true);
}

TFinalMonitorPollSession::~TFinalMonitorPollSession()
{
  Abandon();
}

TFwCustomSQLTransaction &TFinalMonitorPollSession::Read()
{
  if (!FRead)
    FRead = std::make_unique<TFwTransactionScope>(*FPollTransaction);
  return FRead->GetTransaction();
}

void TFinalMonitorPollSession::Commit()
{
  if (!FRead)
    return;
  const std::unique_ptr<TFwTransactionScope> read = std::move(FRead);
  read->Commit();
}

bool TFinalMonitorPollSession::CommitIfDue(int tick)
{
  if (tick % CommitTicks != 0 || !FRead)
    return false;
  Commit();
  return true;
}

void TFinalMonitorPollSession::Abandon() noexcept
{
  // The scope rolls back quietly when it goes unended.
  FRead.reset();
}

bool TFinalMonitorPollSession::IsReading() const
{
  return FRead != nullptr;
}
