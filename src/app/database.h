#pragma once

#include <QString>

#include <memory>
#include <optional>

class TFwCustomSQLManager;
class TFwCustomSQLConnection;
class TVnNotifyEventList;
class TVnSQLMetaDataManager;

// The program's one way to its database: owns the SQL manager whose
// connection every caller creates its transactions on, keeps the connection
// settings of the program's ini file, connects, has the schema brought up to
// date on every successful connect, and then tells its after-connect
// listeners. Nothing connects at construction.
class TVnDatabase
{
public:
  // Reads the settings of iniFileName at once; a missing file gives the
  // defaults.
  explicit TVnDatabase(QString iniFileName);
  ~TVnDatabase();
  TVnDatabase(const TVnDatabase &) = delete;
  TVnDatabase &operator=(const TVnDatabase &) = delete;

  // The program's own ini file: its name with ".ini", beside it (or the
  // per-user copy of that file when the program folder is not writable).
  static QString DefaultIniFileName();

  const QString &GetIniFileName() const { return FIniFileName; }
  TFwCustomSQLManager &GetSQLManager() const { return *FSQLManager; }
  // The manager's connection; raises when the ini names an unknown layer.
  TFwCustomSQLConnection &GetConnection() const;
  // Absent until the first successful connect.
  TVnSQLMetaDataManager *GetMetaDataManager() const { return FMetaDataManager.get(); }
  // Told after every successful Connect, in the order of registration.
  TVnNotifyEventList &GetAfterConnectListeners() const { return *FAfterConnect; }

  // Section "Database" of the ini file into the SQL manager and its
  // connection: the layer first (it selects the connection the other
  // settings go to), then user name, password, character set, database name
  // (with the program-files placeholder expanded) and server name.
  void ReadSettings();
  // A connect attempt of the login loop: true when connected, and also true
  // when connecting failed for another reason than the login, so that the
  // caller goes on to Connect, which reports that error. False only for a
  // refused login. Neither upgrades nor tells listeners.
  bool TryConnect(bool reread);
  // Connects when not connected, upgrades the schema and tells the
  // listeners. A failing connect, upgrade step or listener raises; the
  // connection, once open, stays open.
  bool Connect(bool reread);
  // False also once an action met a broken server connection (the server
  // restarted or went away); the next action, or Connect, attaches again.
  bool IsConnected() const;
  // A new metadata manager on the connection (reading the stored version),
  // which then upgrades the schema. The one left from an earlier connection
  // is released first.
  //
  // Before a database below the program's version is upgraded, it is backed
  // up into the upgrade backup folder (once per upgrade: a start after an
  // upgrade that was killed uses the backup of the first try). When the
  // upgrade fails, the user is told, with the backup's name, and asked
  // whether to go back to it; with Yes the backup is restored and upgraded
  // again. An upgrade that does not succeed raises EVnMetaDataException
  // naming the backup.
  void CreateMetaDataManager();
  // Where the safety backup before an upgrade goes: the documents folder's
  // "Backup" unless set; set empty for no backup (a database just created
  // has nothing to lose).
  QString GetUpgradeBackupFolder() const;
  void SetUpgradeBackupFolder(const QString &folder) { FUpgradeBackupFolder = folder; }

  // Backs the database up into the folder while it stays connected: under
  // fileName as given, under the dated name "Vn" + yyyymmdd (+ time when
  // that exists) + ".FBK" for "*", and after the save dialog for an empty
  // name. The progress window shows the server's lines.
  void BackupDatabase(const QString &folder, const QString &fileName);
  // Asks for a backup file and restores the database from it: the current
  // database is kept in the folder first, the connection closes, the restore
  // runs, and Connect (without re-reading the ini file) opens and upgrades
  // the restored database. When that cannot be opened the kept database is
  // put back. False when the user cancelled.
  bool RestoreDatabase(const QString &folder);
  // Sets a new password for the connection's user on the server; the
  // connection takes it. Raises "Error, current password incorrect" when
  // current is not the connection's password.
  void ChangePassword(const QString &currentPassword, const QString &newPassword);

  // The text of the server's login refusal.
  static const char *const LoginFailedText;

private:
  // Records backup as the upgrade's safety backup in the database.
  void RecordUpgradeBackup(const QString &backup);

  QString FIniFileName;
  std::optional<QString> FUpgradeBackupFolder;
  std::unique_ptr<TFwCustomSQLManager> FSQLManager;
  std::unique_ptr<TVnSQLMetaDataManager> FMetaDataManager;
  std::unique_ptr<TVnNotifyEventList> FAfterConnect;
};

// The process-wide database object, created on first use with the program's
// own ini file. Created at start-up before the main window, so that
// listeners can register before the first connect.
TVnDatabase &VnDatabase();
// Frees the process-wide object (closing its connection) at the end of the
// program.
void FreeVnDatabase();
