#pragma once

#include "app/backup_restore_ui.h"

// The program's own user side of backup and restore: the file dialogs
// (extension "fbk", the backup filter, asking before overwriting) and the
// "Voortgang" progress window; questions in the question box.
class TVnBackupRestoreDialogs : public TVnBackupRestoreUi
{
public:
  QString AskBackupFile(const QString &target) override;
  QString AskRestoreFile(const QString &proposed) override;
  std::unique_ptr<TVnBackupProgress> ShowProgress() override;
  void RepaintWindows() override;
  bool AskQuestion(const QString &text) override;
  // The information box "Informatie" (a test's message-box handler, when
  // one is installed, gets it as a request with that caption).
  void ShowConfirmation(const QString &text) override;
};
