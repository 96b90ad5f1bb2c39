#pragma once

// A real FTP server for the tests: pyftpdlib on the loopback address with
// one user and write access to a temporary folder, started on a free port
// and stopped by its process.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class TFtpTestServer
{
public:
  static constexpr const char *KUser = "live";
  static constexpr const char *KPassword = "Geheim-42";

  TFtpTestServer()
  {
    FScript = FFolder.filePath(QStringLiteral("server.py"));
    QFile script(FScript);
    if (script.open(QIODevice::WriteOnly))
      script.write("import logging, sys\n"
                   "from pyftpdlib.log import config_logging\n"
                   "from pyftpdlib.authorizers import DummyAuthorizer\n"
                   "from pyftpdlib.handlers import FTPHandler\n"
                   "from pyftpdlib.servers import FTPServer\n"
                   "authorizer = DummyAuthorizer()\n"
                   "authorizer.add_user(sys.argv[3], sys.argv[4], sys.argv[2], perm='elradfmwMT')\n"
                   "if len(sys.argv) > 5:\n"
                   "    from pyftpdlib.handlers import TLS_FTPHandler as FTPHandler\n"
                   "    FTPHandler.certfile = sys.argv[5]\n"
                   "FTPHandler.authorizer = authorizer\n"
                   "FTPHandler.banner = 'test server'\n"
                   "FTPHandler.auth_failed_timeout = 0.1\n"
                   "config_logging(level=logging.WARNING)\n"
                   "server = FTPServer(('127.0.0.1', int(sys.argv[1])), FTPHandler)\n"
                   "print('ready', server.socket.getsockname()[1], flush=True)\n"
                   "server.serve_forever()\n");
    QDir().mkpath(Root());
  }

  ~TFtpTestServer() { Stop(); }

  // The folder the server shares (its "/").
  QString Root() const { return FFolder.filePath(QStringLiteral("root")); }
  QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(FPort); }
  int Port() const { return FPort; }

  // Starts the server (again on the same port once it ran); with a
  // certificate file (key and certificate in one) it offers TLS.
  void Start(const QString &certificate = QString())
  {
    Stop();
    FProcess = std::make_unique<QProcess>();
    FProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments = {FScript, QString::number(FPort), Root(), QLatin1String(KUser),
                             QLatin1String(KPassword)};
    if (!certificate.isEmpty())
      arguments << certificate;
    FProcess->start(QStringLiteral("/usr/bin/python3"), arguments);
    ASSERT_TRUE(FProcess->waitForStarted(10000)) << "python3 with pyftpdlib is needed";
    QByteArray line;
    while (!line.contains('\n') && FProcess->waitForReadyRead(15000))
      line += FProcess->readAll();
    ASSERT_TRUE(line.startsWith("ready ")) << line.toStdString();
    FPort = line.mid(6).trimmed().toInt();
  }

  void Stop()
  {
    if (!FProcess)
      return;
    FProcess->kill();
    FProcess->waitForFinished(10000);
    FProcess.reset();
  }

  QByteArray Read(const QString &name) const
  {
    QFile file(Root() + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

private:
  QTemporaryDir FFolder;
  QString FScript;
  int FPort = 0;
  std::unique_ptr<QProcess> FProcess;
};
