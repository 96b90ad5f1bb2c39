#include <cstdio>

#include "app/database.h"
#include "app/ui/application.h"
#include "program/program_entry.h"
#include "refdata/vinter_system_data.h"

int main(int argc, char *argv[])
{
  // The embedded database engine runs in this process, and a restore of a
  // backup that ends too early asks for its next volume on the standard
  // input. Nobody answers there: at once the end of input, so that such a
  // restore fails rather than waits on a console.
  if (!std::freopen("/dev/null", "r", stdin))
    std::fclose(stdin);
  // Catches what an event handler throws: logged and shown, and the program
  // goes on.
  TVnApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vinter"));
  QApplication::setOrganizationName(QStringLiteral("Corvane"));
  // The reference-data updater must listen before the first connect.
  RegisterVinterSystemData(VnDatabase());
  return RunVinter(QApplication::arguments());
}
