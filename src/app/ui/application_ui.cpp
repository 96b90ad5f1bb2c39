#include "app/ui/application_ui.h"

#include <QApplication>
#include <QMessageBox>

#include "app/backup_restore_ui.h"
#include "app/message_boxes.h"
#include "app/ui/backup_restore_dialogs.h"
#include "app/ui/qt_translations.h"

namespace
{
int ShowApplicationMessageBox(const TMessageBoxRequest &request)
{
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(request.Caption);
  box.setText(request.Text);
  switch (request.Icon)
  {
  case TMessageBoxIcon::Error:
    box.setIcon(QMessageBox::Critical);
    break;
  case TMessageBoxIcon::Question:
    box.setIcon(QMessageBox::Question);
    break;
  case TMessageBoxIcon::Warning:
    box.setIcon(QMessageBox::Warning);
    break;
  case TMessageBoxIcon::Information:
    box.setIcon(QMessageBox::Information);
    break;
  }
  if (request.Buttons == TMessageBoxButtons::YesNo)
  {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(request.DefaultNo ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
  }
  else
    box.setStandardButtons(QMessageBox::Ok);

  switch (box.exec())
  {
  case QMessageBox::Yes:
    return mrYes;
  case QMessageBox::No:
    return mrNo;
  case QMessageBox::Ok:
    return mrOk;
  default:
    return mrCancel;
  }
}
} // namespace

void InstallApplicationUi()
{
  SetApplicationMessageBoxHandler(ShowApplicationMessageBox);
  static TVnBackupRestoreDialogs dialogs;
  SetApplicationBackupRestoreUi(&dialogs);
  InstallQtTranslations();
}
