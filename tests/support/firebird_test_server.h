#pragma once

#include <QString>

#include <memory>

class QProcess;

// A Firebird 3 server of the test's own, on the loopback address, run as
// the same user as the test: its own root folder (links to the installed
// engine, its own firebird.conf and security database with SYSDBA and a
// password made up for this server), its own lock folder and a free port.
// Stopped by its process id when the object goes away.
class TFirebirdTestServer
{
public:
  TFirebirdTestServer();
  ~TFirebirdTestServer();
  TFirebirdTestServer(const TFirebirdTestServer &) = delete;
  TFirebirdTestServer &operator=(const TFirebirdTestServer &) = delete;

  // Prepares the root folder and starts the server; returns once it
  // accepts connections. Raises Exception with the reason on failure.
  void Start();
  void Stop();
  // Starts a stopped server again on the same port, so that clients find
  // it where they found it before; stops it first when it runs.
  void Restart();
  bool Running() const;

  int Port() const { return FPort; }
  // "127.0.0.1/<port>": the server part of a connection string.
  QString ServerName() const;
  QString ConnectionString(const QString &databasePath) const;
  QString UserName() const { return QStringLiteral("SYSDBA"); }
  QString Password() const { return FPassword; }
  QString RootFolder() const { return FRoot; }

private:
  void PrepareRoot(int port);
  bool Launch(QString &failure);

  std::unique_ptr<QProcess> FProcess;
  QString FRoot;
  QString FPassword;
  int FPort = 0;
};
