#include "app/backup_restore_ui.h"

#include "app/ui/backup_restore_dialogs.h"

namespace
{
TVnBackupRestoreUi *gReplacement = nullptr;
} // namespace

TVnBackupRestoreUi &BackupRestoreUi()
{
  if (gReplacement)
    return *gReplacement;
  static TVnBackupRestoreDialogs dialogs;
  return dialogs;
}

TVnBackupRestoreUi *SetBackupRestoreUi(TVnBackupRestoreUi *ui)
{
  TVnBackupRestoreUi *previous = gReplacement;
  gReplacement = ui;
  return previous;
}
