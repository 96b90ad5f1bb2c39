#pragma once

#include <QString>

#include "framework/number_format.h"

// Names of database backup files: "Vn" + the date as yyyymmdd + ".FBK", with
// the time (yyyymmddhhnnss) when a file of the dated name already exists.

// The folder with a closing separator ("/" when it has none).
QString WithFolderSeparator(const QString &folder);

// folder + "Vn" + yyyymmdd + ".FBK"; when that file exists, folder + "Vn" +
// yyyymmddhhnnss + ".FBK".
QString DatedBackupFileName(const QString &folder, TDateTime now);

// Where a backup goes: folder + fileName when a name is given other than "*",
// else the dated name.
QString BackupTarget(const QString &folder, const QString &fileName, TDateTime now);

// The file the restore dialog proposes: the newest backup file (".fbk", any
// case) in the folder; folder + "Vn" + yyyymmdd + ".FBK" when there is none.
QString ProposedRestoreFileName(const QString &folder, TDateTime now);

// A dated name as above that no file has yet: when the name with the time
// exists too (a second backup within the same second), "-2", "-3", ... is
// added before the extension. For backups that must never overwrite one.
QString UnusedBackupFileName(const QString &folder, TDateTime now);

// The filter of the backup file dialogs, in the file dialogs' notation
// ("Firebird backup files (*.fbk);;All Files (*.*)").
QString BackupFileDialogFilter();
// The extension the file dialogs add to a name without one.
QString BackupFileDefaultSuffix();
