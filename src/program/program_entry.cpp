#include "program/program_entry.h"

#include <QApplication>

#include <memory>

#include "app/command_line.h"
#include "app/database.h"
#include "app/ui/application_ui.h"
#include "model/competition_management.h"
#include "program/program_services.h"
#include "program/unattended_messages.h"
#include "program/vinter_main_form.h"

int RunVinter(const QStringList &arguments, const std::function<void(TfrmVinter &)> &started)
{
  InstallApplicationUi();
  // A run with backups on its command line comes from a scheduled job: no
  // message box may wait for a user, from the first to the last.
  const TVnUnattendedMessages unattended(!TVinterCommandLine::Parse(arguments).BackupTargets.isEmpty());
  // The objects every part of the program shares exist before the window.
  VnDatabase();
  CompetitionManagement();
  RegisterProgramServices();
  int exitCode = 0;
  {
    std::unique_ptr<TfrmVinter> mainForm;
    try
    {
      mainForm = std::make_unique<TfrmVinter>(arguments);
    }
    catch (const std::exception &error)
    {
      ShowExceptionMessage(error);
      exitCode = 1;
    }
    if (mainForm && !mainForm->Terminated())
    {
      mainForm->show();
      if (started)
        started(*mainForm);
      exitCode = QApplication::exec();
    }
    if (mainForm)
      exitCode = std::max(exitCode, mainForm->ExitCode());
  }
  // Whatever the job's run reported as an error fails the job.
  if (unattended.ErrorReported())
    exitCode = std::max(exitCode, 1);
  // The main window is gone before the database object closes its connection.
  UnregisterProgramServices();
  FreeCompetitionManagement();
  FreeVnDatabase();
  return exitCode;
}
