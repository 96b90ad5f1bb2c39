#pragma once

#include <QString>

#include <functional>

// What a restore does with the target.
struct TFbRestoreOptions
{
  int PageSize = 8192;
  // Replace an existing database; otherwise an existing file is an error.
  bool Replace = true;
};

// The Firebird services of one server (or of the embedded engine): backup,
// restore and the change of a user's password. Each operation attaches to
// the service manager, runs, reads the service's output to the end and
// detaches; a failure raises EFirebirdError with the server's message.
class TFbServices
{
public:
  using TLineCallback = std::function<void(const QString &line)>;

  // server: "host/port" or "host" of a Firebird server, empty for the
  // embedded engine of this process.
  TFbServices(QString server, QString userName, QString password);

  // Backs database (a path as the server sees it) up into backupFile; the
  // verbose output goes line by line to onLine.
  void Backup(const QString &database, const QString &backupFile, const TLineCallback &onLine = {}) const;
  // Restores backupFile into database. With Replace the existing database
  // is only given up once the backup has been restored completely: the
  // server's own replace drops the old database first and loses it when
  // the backup turns out unreadable. The backup is therefore restored into
  // a new file beside it first; locally that file then takes the
  // database's place, on a server (whose files are out of reach) it proves
  // the backup before the real replace and is dropped afterwards. A restore
  // that reports an error in its output, asks for another volume (the
  // backup ended too early) or leaves the database shut down has failed,
  // although the service itself ends normally.
  void Restore(const QString &backupFile, const QString &database, const TFbRestoreOptions &options = {},
               const TLineCallback &onLine = {}) const;
  // The same with the backup in a file of this machine: the server streams
  // the backup to the client, so that a server on another machine needs no
  // path of the client's. The server gives no verbose output then; onLine
  // hears of every megabyte received. The file only appears once the whole
  // backup has arrived (readable by its owner only); a failure leaves an
  // existing file as it was.
  void BackupToClientFile(const QString &database, const QString &clientFile,
                          const TLineCallback &onLine = {}) const;
  // Restore with the backup in a file of this machine, streamed to the
  // server; otherwise as Restore.
  void RestoreFromClientFile(const QString &clientFile, const QString &database,
                             const TFbRestoreOptions &options = {}, const TLineCallback &onLine = {}) const;
  // Sets the password of userName in the server's security database.
  void ChangePassword(const QString &userName, const QString &newPassword) const;

  // The service manager's name for this server.
  QString ServiceName() const;

private:
  // backupFile on the server, or clientFile (when not empty) streamed.
  void RunRestore(const QString &backupFile, const QString &clientFile, const QString &database, int pageSize,
                  bool replace, const TLineCallback &onLine) const;
  void DoRestore(const QString &backupFile, const QString &clientFile, const QString &database,
                 const TFbRestoreOptions &options, const TLineCallback &onLine) const;

  QString FServer;
  QString FUserName;
  QString FPassword;
};
