#pragma once

#include <QString>

#include <functional>

#include "framework/number_format.h"

class TFwCustomConnection;
class TVnBackupProgress;
class TVnBackupRestoreUi;

// Where the Firebird services of a connection's database are reached: the
// connection's server (host "/" port) or, without a server name, the
// embedded engine of this process, with the connection's login.
struct TVnServiceConnection
{
  QString ServerName;
  QString DatabaseName;
  QString UserName;
  QString Password;

  static TVnServiceConnection Of(const TFwCustomConnection &connection);
  // The database lies on a server, whose files this machine cannot reach:
  // backup files travel between server and client as streams.
  bool Remote() const { return !ServerName.isEmpty(); }
};

// Backup, restore and password change of the database of one connection,
// through the Firebird services. The rule for every operation: a local
// database (no server name) through this machine's engine with the files as
// they are named; a database on a server with the backup file on this
// machine, streamed to and from the server, so that the server never needs a
// path of the client's.
class TVnDatabaseServices
{
public:
  using TReconnect = std::function<void()>;

  // Without ui: the process-wide BackupRestoreUi().
  explicit TVnDatabaseServices(TFwCustomConnection &connection, TVnBackupRestoreUi *ui = nullptr);

  // Backs the database up while it stays connected. A file name other than
  // "*" goes into the folder as given; "*" makes the dated name; no name
  // shows the save dialog on the dated name, and nothing happens when the
  // user cancels. The progress window shows the server's lines. A failure is
  // raised after the window has closed.
  void BackupDatabase(const QString &folder, const QString &fileName);

  // Asks for a backup file (the open dialog proposes the newest backup in
  // the folder) and restores the database from it; false when the user
  // cancelled (the connection is not touched then).
  //
  // The current database is first backed up into the folder (a dated name
  // no file has yet); when that fails nothing else happens. Then the
  // connection closes, the file is restored over the database, and
  // reconnect opens it again (the database object's connect, which also
  // upgrades the restored schema); a failing reconnect raises. When the
  // restored database cannot be opened that way, or the restore failed and
  // the database it left cannot be opened, the backup made first is
  // restored and reconnect runs again, so that the user goes on with the
  // database as it was; the error then says so. A restore error is raised
  // after the reconnect.
  //
  // With a question (the user's restore), the question is asked after the
  // file is chosen, followed by the file's name, date and size; No ends as
  // cancelled. A restore asked that way ends with a short confirmation.
  bool RestoreDatabase(const QString &folder, const TReconnect &reconnect,
                       const QString &question = QString());
  // "Bestand: ...", "Datum: ..." and "Grootte: ..." of a backup file.
  static QString BackupFileDescription(const QString &file);

  // Sets a new password for the connection's user on the server (the
  // embedded engine's security database for a local database). Raises
  // "Error, current password incorrect" when current is not the
  // connection's password and "Error, new password empty" for an empty new
  // one; a service error passes on. Only on success does the connection
  // take the new password.
  void ChangePassword(const QString &currentPassword, const QString &newPassword);

  // The safety backup before a schema upgrade: the database as it is now,
  // into a dated name of folder (created when missing) that no file has yet,
  // with the progress window. Returns the file. When it cannot be made the
  // error says that the upgrade did not run.
  QString BackupBeforeUpgrade(const QString &folder);
  // After a failed upgrade: says so, names the safety backup and asks
  // whether to go back to it; true for Yes.
  bool AskGoBackBeforeUpgrade(const QString &failure, const QString &backup);
  // Closes the connection, restores the safety backup over the database and
  // opens the connection again.
  void RestoreBeforeUpgrade(const QString &backup);
  // "De database van voor het bijwerken staat in:" and the file, for the
  // messages of a failed upgrade.
  static QString UpgradeBackupText(const QString &backup);

  // The clock the dated names are made from.
  void SetClock(std::function<TDateTime()> clock) { FClock = std::move(clock); }

  // A backup of the connection's database into a file of this machine:
  // written under a temporary name and renamed when complete, so that a
  // failure never leaves half a backup under the name (nor destroys the file
  // it would replace).
  static void BackupToFile(const TVnServiceConnection &service, const QString &file,
                           const std::function<void(const QString &)> &onLine);
  // Restores a file of this machine over the connection's database (which
  // stays as it was when the backup cannot be restored).
  static void RestoreFromFile(const TVnServiceConnection &service, const QString &file,
                              const std::function<void(const QString &)> &onLine);

  // Waits until the database can be opened again after a restore (the
  // server may hold it a moment longer than its last line), letting the
  // event loop run meanwhile. A database that stays held past the limit
  // raises an error that says so, with the server's message; any other
  // refusal returns at once, for the reconnect to report.
  static void WaitUntilDatabaseOpens(const TVnServiceConnection &service);
  // The limit of that wait in milliseconds (30000).
  static int OpenWaitLimit();
  static void SetOpenWaitLimit(int milliseconds);

private:
  TVnBackupRestoreUi &Ui() const;
  void RunBackup(const QString &file);
  // Restores the safety backup and reconnects; the text to add to the error.
  QString PutBack(const TVnServiceConnection &service, const QString &safetyBackup,
                  const TReconnect &reconnect);

  TFwCustomConnection &FConnection;
  TVnBackupRestoreUi *FUi;
  std::function<TDateTime()> FClock;
};
