#include "support/firebird_test_server.h"

#include "framework/exceptions.h"
#include "support/test_env.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include <signal.h>
#include <sys/prctl.h>

namespace
{

const char *const KServerProgram = "/usr/sbin/firebird";
const char *const KSecurityScript = "/usr/share/firebird/3.0/security.sql";

// The installed engine's folder (plugins, messages, intl), whatever the
// machine's multiarch triplet.
QString EngineFolder()
{
  const QDir lib(QStringLiteral("/usr/lib"));
  for (const QString &entry : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
  {
    const QString candidate = lib.filePath(entry + QStringLiteral("/firebird/3.0"));
    if (QFileInfo::exists(candidate + QStringLiteral("/plugins")))
      return candidate;
  }
  throw Exception(QStringLiteral("The Firebird 3 engine folder was not found below /usr/lib"));
}

int FreePort()
{
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0))
    throw Exception(QStringLiteral("No free port on the loopback address"));
  return probe.serverPort();
}

QString MakePassword()
{
  const QString alphabet = QStringLiteral("abcdefghijkmnpqrstuvwxyz23456789");
  QString password;
  for (int i = 0; i < 16; ++i)
    password.append(alphabet.at(int(QRandomGenerator::system()->bounded(alphabet.size()))));
  return password;
}

void WriteFile(const QString &path, const QByteArray &content)
{
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
    throw Exception(QStringLiteral("Cannot write \"%1\"").arg(path));
}

QString ReadLog(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

QProcessEnvironment ServerEnvironment(const QString &root)
{
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FIREBIRD"), root + QStringLiteral("/root"));
  env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
  env.remove(QStringLiteral("ISC_USER"));
  env.remove(QStringLiteral("ISC_PASSWORD"));
  return env;
}

} // namespace

TFirebirdTestServer::TFirebirdTestServer() = default;

TFirebirdTestServer::~TFirebirdTestServer()
{
  Stop();
}

QString TFirebirdTestServer::ServerName() const
{
  return QStringLiteral("127.0.0.1/%1").arg(FPort);
}

QString TFirebirdTestServer::ConnectionString(const QString &databasePath) const
{
  return ServerName() + QLatin1Char(':') + databasePath;
}

bool TFirebirdTestServer::Running() const
{
  return FProcess && FProcess->state() == QProcess::Running;
}

void TFirebirdTestServer::PrepareRoot(int port)
{
  if (FRoot.isEmpty())
  {
    static int counter = 0;
    FRoot = VinterTestProcessDir() + QStringLiteral("/fbserver%1").arg(++counter);
    const QString root = FRoot + QStringLiteral("/root");
    QDir().mkpath(root);
    QDir().mkpath(FRoot + QStringLiteral("/lock"));
    const QString engine = EngineFolder();
    for (const char *entry : {"firebird.msg", "plugins", "lib", "UDF", "plugins.conf"})
    {
      const QString name = QString::fromLatin1(entry);
      if (QFileInfo::exists(engine + QLatin1Char('/') + name))
        QFile::link(engine + QLatin1Char('/') + name, root + QLatin1Char('/') + name);
    }
    // The character-set module is refused when it is reached through a link
    // out of the root ("CHARACTER SET ISO8859_1 is not installed"): copy it.
    QDir().mkpath(root + QStringLiteral("/intl"));
    for (const char *entry : {"libfbintl.so", "fbintl.conf"})
    {
      const QString name = QStringLiteral("/intl/") + QString::fromLatin1(entry);
      if (!QFile::copy(engine + name, root + name))
        throw Exception(QStringLiteral("Cannot copy \"%1\"").arg(engine + name));
    }
    WriteFile(root + QStringLiteral("/databases.conf"), QByteArray());
  }
  const QString security = FRoot + QStringLiteral("/security3.fdb");
  WriteFile(FRoot + QStringLiteral("/root/firebird.conf"), QStringLiteral("RemoteServicePort = %1\n"
                                                                          "RemoteBindAddress = 127.0.0.1\n"
                                                                          "SecurityDatabase = %2\n")
                                                               .arg(port)
                                                               .arg(security)
                                                               .toLocal8Bit());
  if (QFileInfo::exists(security))
    return;

  // The security database is made with the embedded engine under this
  // root, so the user lands in this server's own security database.
  FPassword = MakePassword();
  QProcess isql;
  isql.setProcessEnvironment(ServerEnvironment(FRoot));
  isql.setProcessChannelMode(QProcess::MergedChannels);
  const QString isqlProgram = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
  if (isqlProgram.isEmpty())
    throw Exception(QStringLiteral("isql-fb not found"));
  isql.start(isqlProgram, {QStringLiteral("-q"), QStringLiteral("-bail")});
  if (!isql.waitForStarted(30000))
    throw Exception(QStringLiteral("isql-fb did not start"));
  isql.write(QStringLiteral("create database '%1';\n"
                            "input '%2';\n"
                            "create or alter user SYSDBA password '%3' using plugin Srp;\n"
                            "commit;\n")
                 .arg(security, QString::fromLatin1(KSecurityScript), FPassword)
                 .toLocal8Bit());
  isql.closeWriteChannel();
  if (!isql.waitForFinished(120000) || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
    throw Exception(QStringLiteral("Creating the security database failed:\n") +
                    QString::fromLocal8Bit(isql.readAll()));
}

bool TFirebirdTestServer::Launch(QString &failure)
{
  const QString log = FRoot + QStringLiteral("/server.log");
  FProcess = std::make_unique<QProcess>();
  FProcess->setProcessEnvironment(ServerEnvironment(FRoot));
  FProcess->setProcessChannelMode(QProcess::MergedChannels);
  FProcess->setStandardOutputFile(log, QIODevice::Append);
  // The server must not outlive a test process that dies.
  FProcess->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
  FProcess->start(QString::fromLatin1(KServerProgram), {});
  if (!FProcess->waitForStarted(30000))
  {
    failure = QStringLiteral("%1 did not start: %2")
                  .arg(QString::fromLatin1(KServerProgram), FProcess->errorString());
    return false;
  }

  QDeadlineTimer deadline(60000);
  while (!deadline.hasExpired())
  {
    if (FProcess->state() != QProcess::Running)
    {
      failure = QStringLiteral("The server ended at start:\n") + ReadLog(log);
      return false;
    }
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(FPort));
    if (socket.waitForConnected(1000))
    {
      socket.abort();
      // Another process may have taken the port in between: only a
      // listening server of our own counts.
      if (FProcess->state() == QProcess::Running)
        return true;
      failure = QStringLiteral("The port was taken by another process");
      return false;
    }
    // Refused at once while the server is still starting: wait for the
    // server to end, at most briefly, before the next attempt.
    FProcess->waitForFinished(50);
  }
  failure = QStringLiteral("The server did not listen on port %1 in time:\n").arg(FPort) + ReadLog(log);
  return false;
}

void TFirebirdTestServer::Start()
{
  if (Running())
    return;
  QString failure;
  for (int attempt = 0; attempt < 3; ++attempt)
  {
    FPort = FreePort();
    PrepareRoot(FPort);
    if (Launch(failure))
      return;
    Stop();
  }
  throw Exception(QStringLiteral("The Firebird test server did not start: ") + failure);
}

void TFirebirdTestServer::Restart()
{
  if (FPort == 0)
    throw Exception(QStringLiteral("The Firebird test server was never started"));
  Stop();
  QString failure;
  // The port of the stopped server may take a moment to be free again.
  for (int attempt = 0; attempt < 5; ++attempt)
  {
    if (Launch(failure))
      return;
    Stop();
  }
  throw Exception(QStringLiteral("The Firebird test server did not start again: ") + failure);
}

void TFirebirdTestServer::Stop()
{
  if (!FProcess)
    return;
  if (FProcess->state() != QProcess::NotRunning)
  {
    // The server sometimes lingers long after the terminate signal; its
    // folder is thrown away, so a short grace period is enough.
    FProcess->terminate();
    if (!FProcess->waitForFinished(3000))
    {
      FProcess->kill();
      FProcess->waitForFinished(30000);
    }
  }
  FProcess.reset();
}
