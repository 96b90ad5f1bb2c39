#include "app/ui/backup_restore_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include "app/backup_file_names.h"
#include "app/ui/backup_restore_progress_form.h"
#include "app/message_boxes.h"

namespace
{

// The progress window for as long as the object lives.
class TProgressWindow : public TVnBackupProgress
{
public:
  TProgressWindow() : FForm(new TfrmBackupRestoreProgress(QApplication::activeWindow()))
  {
    FForm->setAttribute(Qt::WA_DeleteOnClose, false);
    FForm->show();
    FForm->raise();
    // The backup or restore that follows holds this thread: the window is
    // painted now instead of by running the event loop, where the user
    // could start another action in the middle of it.
    FForm->repaint();
  }
  ~TProgressWindow() override
  {
    if (!FForm)
      return;
    // A window in its end pause closes itself when the pause is over.
    if (FForm->EndPausing())
      FForm->setAttribute(Qt::WA_DeleteOnClose, true);
    else
      delete FForm.data();
  }

  void BeginProgress() override
  {
    if (FForm)
      FForm->BeginProgress();
  }
  void AddLine(const QString &line) override
  {
    if (FForm)
      FForm->AddLine(line);
  }
  void EndProgress() override
  {
    if (FForm)
      FForm->EndProgress();
  }

private:
  QPointer<TfrmBackupRestoreProgress> FForm;
};

QString RunFileDialog(QFileDialog::AcceptMode mode, const QString &file)
{
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setObjectName(mode == QFileDialog::AcceptSave ? QStringLiteral("dlgBackupSave")
                                                       : QStringLiteral("dlgRestoreOpen"));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(BackupFileDefaultSuffix());
  dialog.setNameFilters(BackupFileDialogFilter().split(QStringLiteral(";;")));
  const QFileInfo info(file);
  dialog.setDirectory(info.absolutePath());
  dialog.selectFile(info.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  return dialog.selectedFiles().constFirst();
}

} // namespace

QString TVnBackupRestoreDialogs::AskBackupFile(const QString &target)
{
  return RunFileDialog(QFileDialog::AcceptSave, target);
}

QString TVnBackupRestoreDialogs::AskRestoreFile(const QString &proposed)
{
  return RunFileDialog(QFileDialog::AcceptOpen, proposed);
}

std::unique_ptr<TVnBackupProgress> TVnBackupRestoreDialogs::ShowProgress()
{
  return std::make_unique<TProgressWindow>();
}

void TVnBackupRestoreDialogs::RepaintWindows()
{
  // What the closed progress window covered is painted at once; the event
  // loop is not run, as the reconnect that follows must not be interrupted
  // by another action of the user.
  for (QWidget *window : QApplication::topLevelWidgets())
    if (window->isVisible())
      window->repaint();
}

bool TVnBackupRestoreDialogs::AskQuestion(const QString &text)
{
  return ::AskQuestion(text) == mrYes;
}

void TVnBackupRestoreDialogs::ShowConfirmation(const QString &text)
{
  const TMessageBoxRequest request{QStringLiteral("Informatie"), text, TMessageBoxIcon::Warning,
                                   TMessageBoxButtons::Ok, false};
  // A handler put in place (a test answering without a modal loop) answers
  // it; otherwise it is the information box, not a warning.
  TMessageBoxHandler handler = SetMessageBoxHandler(nullptr);
  SetMessageBoxHandler(handler);
  if (handler)
  {
    handler(request);
    return;
  }
  QMessageBox::information(QApplication::activeWindow(), request.Caption, text);
}
