#pragma once

#include <QString>

// The files that backups and restores write before they are complete: a
// backup goes to file + ".part-" + 8 hex digits and is renamed to its name
// once whole; a local restore writes database + ".restore-" + 8 hex digits +
// ".tmp" and renames that over the database once it is proved. A process
// that is killed in between leaves them behind, and they are as large as a
// backup or a database: the next backup or restore removes the stale ones.
// A backup holds the whole database (names, addresses, bank data): its
// files are readable by their owner only.

// A file that has not changed for this long belongs to no running backup
// or restore (they write all the time).
constexpr int KStaleLeftoverSeconds = 10 * 60;

// file + ".part-" + 8 random hex digits.
QString PartialBackupFileName(const QString &file);
// database + ".restore-" + 8 random hex digits + ".tmp".
QString RestoreStagingFileName(const QString &database);

// Removes the partial backups in folder that no process on this machine is
// writing (see TPartialBackupLock), and those that have not changed for
// KStaleLeftoverSeconds; errors are ignored (a leftover that stays does no
// harm). A backup killed half-way thus leaves nothing behind past the next
// backup into the same folder, however soon that runs.
void RemoveStalePartialBackups(const QString &folder);

// Marks a partial backup as being written for as long as it lives: an
// advisory lock on the file, which the system drops with the process
// however it ends (a kill included).
class TPartialBackupLock
{
public:
  explicit TPartialBackupLock(const QString &file);
  ~TPartialBackupLock();
  TPartialBackupLock(const TPartialBackupLock &) = delete;
  TPartialBackupLock &operator=(const TPartialBackupLock &) = delete;

private:
  int FHandle = -1;
};
// The same for the restore files of database, beside it.
void RemoveStaleRestoreFiles(const QString &database);

// Creates file empty, readable and writable by its owner only, so that
// what is written into it never was readable by others. Raises EFCreateError
// when it exists or cannot be made.
void CreateOwnerOnlyFile(const QString &file);
