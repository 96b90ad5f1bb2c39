#pragma once

#include <QString>

#include <memory>

// The progress output of one backup or restore: the server's verbose lines
// as they come.
class TVnBackupProgress
{
public:
  virtual ~TVnBackupProgress() = default;
  // Before the first line of a backup: the window collects lines without
  // repainting each one.
  virtual void BeginProgress() = 0;
  virtual void AddLine(const QString &line) = 0;
  // After the last line of a backup: the end mark, and a pause so that the
  // user can read the last lines.
  virtual void EndProgress() = 0;
};

// What backup and restore ask of the user: the backup file, and a window
// that shows the progress. The program's file dialogs and progress window
// unless a test replaces them.
class TVnBackupRestoreUi
{
public:
  virtual ~TVnBackupRestoreUi() = default;
  // The save dialog, offering target (folder and name); the chosen file, or
  // empty when the user cancelled. It asks before overwriting a file.
  virtual QString AskBackupFile(const QString &target) = 0;
  // The open dialog, proposing the file; the chosen file, or empty when the
  // user cancelled.
  virtual QString AskRestoreFile(const QString &proposed) = 0;
  // Shows a progress window; it closes when the returned object goes.
  virtual std::unique_ptr<TVnBackupProgress> ShowProgress() = 0;
  // Paints the windows at once (a window that closed left its place
  // unpainted), without running the event loop.
  virtual void RepaintWindows() = 0;
  // A question with Yes and No (the program's question box); true for Yes.
  virtual bool AskQuestion(const QString &text) = 0;
  // The short confirmation at the end of a backup or restore the user
  // asked for (the program's information box).
  virtual void ShowConfirmation(const QString &text);
};

// The process-wide user side of backup and restore.
TVnBackupRestoreUi &BackupRestoreUi();
// Replaces it (null: back to the program's own dialogs); returns the one
// that was in use, null for the program's own.
TVnBackupRestoreUi *SetBackupRestoreUi(TVnBackupRestoreUi *ui);
// The program's own dialogs, installed by the window layer at start-up
// (InstallApplicationUi). Without them no file is ever chosen.
void SetApplicationBackupRestoreUi(TVnBackupRestoreUi *ui);
