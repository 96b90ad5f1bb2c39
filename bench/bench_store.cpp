// Stores 60,000 shot rows through a container in one transaction and loads
// them back through a container, then does the same with plain prepared
// INSERT and SELECT statements of the Firebird client wrapper, in the same
// run, on the embedded engine. Prints the times and the ratio
// framework / plain of each; the last line is "ratio: <store>/<load>".
//
//   bench_store [rows] [rounds] [framework|plain]
//
// Naming one path runs only that one (for profiling).
// Every round uses a fresh database and runs both paths (in alternating
// order); the best time of each path over the rounds counts. A load takes
// a tenth of a second, so one round's time varies by half of itself with
// what else the machine does: seven rounds give both paths a fair chance at
// their best.

#include "framework/container.h"
#include "framework/fb_attachment.h"
#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"
#include "framework/uib_connection.h"
#include "framework/uib_transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace
{

const QString KTableDdl =
    QStringLiteral("CREATE TABLE %1 (\n"
                   "  ParticipantID INTEGER NOT NULL,\n"
                   "  TotalNumber INTEGER NOT NULL,\n"
                   "  ShotNumber INTEGER NOT NULL,\n"
                   "  Shot NUMERIC(3,1) NOT NULL,\n"
                   "  XOffset NUMERIC(8,4),\n"
                   "  YOffset NUMERIC(8,4),\n"
                   "  InnerTen INTEGER DEFAULT 0 NOT NULL,\n"
                   "  Duration TIME,\n"
                   "  CONSTRAINT PK_%1 PRIMARY KEY (ParticipantID, TotalNumber, ShotNumber));\n");

// The shots table class as the system declares it.
class TBenchShot : public TFwCustomObject
{
  FW_CLASS(TBenchShot)

public:
  TBenchShot() { SetName(QStringLiteral("Shots")); }

protected:
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwIntegerField>(QStringLiteral("ParticipantID"), true);
    f.Add<TFwIntegerField>(QStringLiteral("TotalNumber"), true);
    f.Add<TFwIntegerField>(QStringLiteral("ShotNumber"), true);
    f.Add<TFwNumberField>(QStringLiteral("Shot"), false, 3, 1);
    f.Add<TFwBooleanField>(QStringLiteral("InnerTen"), false, quint8(3));
    f.Add<TFwNumberField>(QStringLiteral("Xoffset"), false, 8, 4);
    f.Add<TFwNumberField>(QStringLiteral("Yoffset"), false, 8, 4);
    f.Add<TFwDateTimeField>(QStringLiteral("Duration"), false);
  }
};

// One shot's values, the same for both paths.
struct TShotValues
{
  int Participant;
  int Total;
  int Number;
  double Shot;
  bool InnerTen;
  double X;
  double Y;
  int DurationMs;
};

TShotValues ShotValues(int i)
{
  return TShotValues{1 + i / 600,
                     1 + (i / 60) % 10,
                     1 + i % 60,
                     (i * 7 % 109) / 10.0,
                     i % 3 == 0,
                     (i % 2000 - 1000) / 97.0,
                     (i % 1500 - 750) / 89.0,
                     (i * 1237) % 3600000};
}

struct TTimes
{
  double Store = std::numeric_limits<double>::max();
  double Load = std::numeric_limits<double>::max();
};

void CreateDatabase(const QString &path)
{
  TFbAttachment attachment;
  attachment.Create(path, {{QStringLiteral("user_name"), QStringLiteral("SYSDBA")}});
  TFbTransaction transaction(attachment);
  transaction.Start();
  transaction.ExecuteScript(KTableDdl.arg(QStringLiteral("Shots")) +
                            KTableDdl.arg(QStringLiteral("PlainShots")));
  transaction.Commit();
  attachment.Detach();
}

void Check(bool ok, const char *what)
{
  if (!ok)
  {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::exit(1);
  }
}

TTimes RunFramework(const QString &path, int rows)
{
  TTimes times;
  TFwUIBConnection connection;
  connection.SetUserName(QStringLiteral("SYSDBA"));
  connection.SetDatabaseName(path);
  connection.Open();
  {
    TFwCustomContainer shots(FwClassOf<TBenchShot>());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rows; ++i)
    {
      const TShotValues v = ShotValues(i);
      TFwCustomObject *shot = shots.Add();
      shot->FieldByName(u"ParticipantID").SetAsInteger(v.Participant);
      shot->FieldByName(u"TotalNumber").SetAsInteger(v.Total);
      shot->FieldByName(u"ShotNumber").SetAsInteger(v.Number);
      shot->FieldByName(u"Shot").SetAsFloat(v.Shot);
      shot->FieldByName(u"InnerTen").SetAsBoolean(v.InnerTen);
      shot->FieldByName(u"Xoffset").SetAsFloat(v.X);
      shot->FieldByName(u"Yoffset").SetAsFloat(v.Y);
      shot->FieldByName(u"Duration").SetAsDateTime(v.DurationMs / MSecsPerDay);
    }
    const auto transaction = connection.CreateTransaction();
    transaction->Start();
    Check(transaction->Store(shots), "framework store");
    transaction->Commit();
    times.Store = timer.nsecsElapsed() / 1e9;
  }
  {
    QElapsedTimer timer;
    timer.start();
    TFwCustomContainer shots(FwClassOf<TBenchShot>());
    const auto transaction = connection.CreateTransaction();
    transaction->Start();
    transaction->Load(shots);
    transaction->Commit();
    double sum = 0;
    for (int i = 0; i < shots.GetCount(); ++i)
      sum += shots.GetItem(i)->FieldByName(u"Shot").GetAsFloat();
    times.Load = timer.nsecsElapsed() / 1e9;
    Check(shots.GetCount() == rows && sum > 0, "framework load");
  }
  connection.Close();
  return times;
}

TTimes RunPlain(const QString &path, int rows)
{
  TTimes times;
  TFbAttachment attachment;
  attachment.Attach(path, {{QStringLiteral("user_name"), QStringLiteral("SYSDBA")}});
  {
    QElapsedTimer timer;
    timer.start();
    std::vector<TShotValues> values;
    values.reserve(rows);
    for (int i = 0; i < rows; ++i)
      values.push_back(ShotValues(i));
    TFbTransaction transaction(attachment);
    transaction.Start();
    TFbStatement insert(attachment);
    insert.Prepare(
        transaction,
        QStringLiteral("INSERT INTO PlainShots (ParticipantID, TotalNumber, ShotNumber, Shot, InnerTen, "
                       "XOffset, YOffset, Duration) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        TFbParamStyle::Positional);
    for (const TShotValues &v : values)
    {
      insert.SetParam(0, v.Participant);
      insert.SetParam(1, v.Total);
      insert.SetParam(2, v.Number);
      insert.SetParam(3, v.Shot);
      insert.SetParam(4, v.InnerTen ? 1 : 0);
      insert.SetParam(5, v.X);
      insert.SetParam(6, v.Y);
      insert.SetParam(7, QTime::fromMSecsSinceStartOfDay(v.DurationMs));
      Check(insert.Execute(transaction) == 1, "plain insert");
    }
    transaction.Commit();
    times.Store = timer.nsecsElapsed() / 1e9;
  }
  {
    QElapsedTimer timer;
    timer.start();
    std::vector<TShotValues> values;
    TFbTransaction transaction(attachment);
    transaction.Start();
    TFbStatement select(attachment);
    select.Prepare(
        transaction,
        QStringLiteral("SELECT ParticipantID, TotalNumber, ShotNumber, Shot, InnerTen, XOffset, YOffset, "
                       "Duration FROM PlainShots"),
        TFbParamStyle::Positional);
    for (select.Open(transaction); !select.Eof(); select.Next())
    {
      values.push_back(TShotValues{select.AsInteger(0), select.AsInteger(1), select.AsInteger(2),
                                   select.AsDouble(3), select.AsInteger(4) != 0, select.AsDouble(5),
                                   select.AsDouble(6), select.AsTime(7).msecsSinceStartOfDay()});
    }
    select.Close();
    transaction.Commit();
    double sum = 0;
    for (const TShotValues &v : values)
      sum += v.Shot;
    times.Load = timer.nsecsElapsed() / 1e9;
    Check(int(values.size()) == rows && sum > 0, "plain load");
  }
  attachment.Detach();
  return times;
}

} // namespace

int main(int argc, char **argv)
{
  QCoreApplication application(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 60000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
  const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vinter-bench-XXXXXX"));
  if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
  {
    QDir().mkpath(folder.path() + QStringLiteral("/lock"));
    qputenv("FIREBIRD_LOCK", (folder.path() + QStringLiteral("/lock")).toLocal8Bit());
  }

  TTimes framework;
  TTimes plain;
  try
  {
    for (int round = 0; round < rounds; ++round)
    {
      const QString path = folder.path() + QStringLiteral("/bench%1.fdb").arg(round);
      CreateDatabase(path);
      TTimes f, p;
      const bool runFramework = only != QLatin1String("plain");
      const bool runPlain = only != QLatin1String("framework");
      if (round % 2 == 0)
      {
        if (runFramework)
          f = RunFramework(path, rows);
        if (runPlain)
          p = RunPlain(path, rows);
      }
      else
      {
        if (runPlain)
          p = RunPlain(path, rows);
        if (runFramework)
          f = RunFramework(path, rows);
      }
      std::printf("round %d: framework store %.3f s, load %.3f s; plain store %.3f s, load %.3f s\n",
                  round + 1, f.Store, f.Load, p.Store, p.Load);
      // (A path not run keeps its "not measured" maximum.)
      framework.Store = std::min(framework.Store, f.Store);
      framework.Load = std::min(framework.Load, f.Load);
      plain.Store = std::min(plain.Store, p.Store);
      plain.Load = std::min(plain.Load, p.Load);
      QFile::remove(path);
    }
  }
  catch (const std::exception &e)
  {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  const double store = framework.Store / plain.Store;
  const double load = framework.Load / plain.Load;
  std::printf("%d rows, best of %d rounds\n", rows, rounds);
  std::printf("store: framework %.3f s, plain %.3f s, ratio %.2f\n", framework.Store, plain.Store, store);
  std::printf("load:  framework %.3f s, plain %.3f s, ratio %.2f\n", framework.Load, plain.Load, load);
  std::printf("ratio: %.2f/%.2f\n", store, load);
  return 0;
}
