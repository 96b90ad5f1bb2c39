#include "app/backup_restore_ui.h"

#include "app/message_boxes.h"

namespace
{
// Backup and restore in a process without windows: no file is chosen (the
// action ends as cancelled) and the progress lines are dropped.
class THeadlessBackupRestoreUi : public TVnBackupRestoreUi
{
  class TNoProgress : public TVnBackupProgress
  {
  public:
    void BeginProgress() override {}
    void AddLine(const QString &) override {}
    void EndProgress() override {}
  };

public:
  QString AskBackupFile(const QString &) override { return QString(); }
  QString AskRestoreFile(const QString &) override { return QString(); }
  std::unique_ptr<TVnBackupProgress> ShowProgress() override { return std::make_unique<TNoProgress>(); }
  void RepaintWindows() override {}
  // A question still goes through the message-box helpers, so that a tool's
  // own handler answers it (without one: No).
  bool AskQuestion(const QString &text) override { return ::AskQuestion(text) == mrYes; }
};

TVnBackupRestoreUi *gReplacement = nullptr;
TVnBackupRestoreUi *gApplication = nullptr;
} // namespace

void TVnBackupRestoreUi::ShowConfirmation(const QString &text)
{
  // Without windows the text goes where every message goes.
  ShowMessageBox(
      {QStringLiteral("Informatie"), text, TMessageBoxIcon::Warning, TMessageBoxButtons::Ok, false});
}

TVnBackupRestoreUi &BackupRestoreUi()
{
  if (gReplacement)
    return *gReplacement;
  if (gApplication)
    return *gApplication;
  static THeadlessBackupRestoreUi headless;
  return headless;
}

TVnBackupRestoreUi *SetBackupRestoreUi(TVnBackupRestoreUi *ui)
{
  TVnBackupRestoreUi *previous = gReplacement;
  gReplacement = ui;
  return previous;
}

void SetApplicationBackupRestoreUi(TVnBackupRestoreUi *ui)
{
  gApplication = ui;
}
