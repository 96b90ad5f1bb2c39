// Stores batches of shots in a loop, one transaction per batch, for the test
// that kills this process in the middle of a store. Each batch is the
// shots 1..size of participant <batch>; after each commit it writes
// "committed <batch>". With "hold <n>" it stores batch n+1 after n commits,
// writes "inflight <n+1>" and waits without committing until it is killed.
//
//   vinter_store_loop_child <database> <size> run
//   vinter_store_loop_child <database> <size> hold <n>

#include "framework/container.h"
#include "framework/uib_connection.h"
#include "framework/uib_transaction.h"
#include "sql_test_rows.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

void StoreBatch(TFwCustomSQLTransaction &transaction, int batch, int size)
{
  TFwCustomContainer shots(FwClassOf<TSqlShot>());
  for (int i = 1; i <= size; ++i)
  {
    auto *shot = shots.AddAs<TSqlShot>();
    shot->SetKey(batch, 1, i);
    shot->SetValues(10.0, i % 2 == 0, i / 10.0, -i / 10.0, EncodeTime(0, 0, i % 60, i % 1000));
  }
  transaction.Store(shots);
}

} // namespace

int main(int argc, char **argv)
{
  if (argc < 4)
  {
    std::fprintf(stderr, "usage: %s <database> <size> run | hold <n>\n", argv[0]);
    return 2;
  }
  const QString database = QString::fromLocal8Bit(argv[1]);
  const int size = std::atoi(argv[2]);
  const bool hold = std::string(argv[3]) == "hold";
  const int holdAfter = hold && argc > 4 ? std::atoi(argv[4]) : -1;
  try
  {
    TFwUIBConnection connection;
    connection.SetUserName(QStringLiteral("SYSDBA"));
    connection.SetDatabaseName(database);
    connection.Open();
    const auto transaction = connection.CreateTransaction();
    for (int batch = 1;; ++batch)
    {
      transaction->Start();
      StoreBatch(*transaction, batch, size);
      if (batch == holdAfter + 1)
      {
        std::printf("inflight %d\n", batch);
        std::fflush(stdout);
        // Waits for the kill; the parent never writes.
        std::getchar();
        return 3;
      }
      transaction->Commit();
      std::printf("committed %d\n", batch);
      std::fflush(stdout);
    }
  }
  catch (const std::exception &e)
  {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
