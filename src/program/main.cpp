#include "app/database.h"
#include "app/ui/application.h"
#include "program/program_entry.h"
#include "refdata/vinter_system_data.h"

int main(int argc, char *argv[])
{
  // Catches what an event handler throws: logged and shown, and the program
  // goes on.
  TVnApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vinter"));
  QApplication::setOrganizationName(QStringLiteral("Corvane"));
  // The reference-data updater must listen before the first connect.
  RegisterVinterSystemData(VnDatabase());
  return RunVinter(QApplication::arguments());
}
