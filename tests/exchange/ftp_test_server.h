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
                   "style = sys.argv[5]\n"
                   "if len(sys.argv) > 6:\n"
                   "    from pyftpdlib.handlers import TLS_FTPHandler as FTPHandler\n"
                   "    FTPHandler.certfile = sys.argv[6]\n"
                   "if style != 'mlsd':\n"
                   "    FTPHandler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items()\n"
                   "                             if k not in ('MLSD', 'MLST')}\n"
                   "if style == 'dos':\n"
                   "    import os, stat, time\n"
                   "    from pyftpdlib.filesystems import AbstractedFS\n"
                   "    class DosFS(AbstractedFS):\n"
                   "        def format_list(self, basedir, listing, ignore_err=True):\n"
                   "            for name in listing:\n"
                   "                try:\n"
                   "                    st = self.stat(os.path.join(basedir, name))\n"
                   "                except OSError:\n"
                   "                    continue\n"
                   "                stamp = time.strftime('%m-%d-%y  %I:%M%p', time.localtime(st.st_mtime))\n"
                   "                size = '      <DIR>         ' if stat.S_ISDIR(st.st_mode) else '%20d' % "
                   "st.st_size\n"
                   "                line = '%s %s %s\\r\\n' % (stamp, size, name)\n"
                   "                yield line.encode('utf8', self.cmd_channel.unicode_errors)\n"
                   "    FTPHandler.abstracted_fs = DosFS\n"
                   "import os\n"
                   "limit = int(os.environ.get('VINTER_FTP_READ_LIMIT', '0'))\n"
                   "if limit:\n"
                   "    from pyftpdlib.handlers import ThrottledDTPHandler\n"
                   "    ThrottledDTPHandler.read_limit = limit\n"
                   "    FTPHandler.dtp_handler = ThrottledDTPHandler\n"
                   "FTPHandler.authorizer = authorizer\n"
                   "FTPHandler.banner = 'test server'\n"
                   "FTPHandler.auth_failed_timeout = 0.1\n"
                   "config_logging(level=logging.WARNING)\n"
                   "server = FTPServer(('127.0.0.1', int(sys.argv[1])), FTPHandler)\n"
                   "print('ready', server.socket.getsockname()[1], flush=True)\n"
                   // A test that dies (a crash, a sanitizer's abort) must not
                   // leave the server behind holding ctest's output open.
                   "import os, threading, time\n"
                   "parent = os.getppid()\n"
                   "def watch():\n"
                   "    while os.getppid() == parent:\n"
                   "        time.sleep(0.5)\n"
                   "    os._exit(0)\n"
                   "threading.Thread(target=watch, daemon=True).start()\n"
                   "server.serve_forever()\n");
    QDir().mkpath(Root());
  }

  ~TFtpTestServer() { Stop(); }

  // The folder the server shares (its "/").
  QString Root() const { return FFolder.filePath(QStringLiteral("root")); }
  QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(FPort); }
  int Port() const { return FPort; }

  // How the server lists folders: LIST in the Unix style (no MLSD), MLSD
  // offered in FEAT, or LIST in the DOS/IIS style (no MLSD).
  enum TStyle
  {
    lsUnix,
    lsMlsd,
    lsDos
  };

  // Bytes per second that the next Start reads of an uploaded file (0: as
  // fast as it comes), for a transfer that takes its time.
  void SetUploadLimit(int bytesPerSecond) { FUploadLimit = bytesPerSecond; }

  // Starts the server (again on the same port once it ran); with a
  // certificate file (key and certificate in one) it offers TLS.
  void Start(const QString &certificate = QString(), TStyle style = lsUnix)
  {
    Stop();
    FProcess = std::make_unique<QProcess>();
    FProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VINTER_FTP_READ_LIMIT"), QString::number(FUploadLimit));
    FProcess->setProcessEnvironment(environment);
    QStringList arguments = {FScript,
                             QString::number(FPort),
                             Root(),
                             QLatin1String(KUser),
                             QLatin1String(KPassword),
                             style == lsMlsd  ? QStringLiteral("mlsd")
                             : style == lsDos ? QStringLiteral("dos")
                                              : QStringLiteral("unix")};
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
  int FUploadLimit = 0;
  std::unique_ptr<QProcess> FProcess;
};
