#include <QApplication>

#include <cstdio>

#include "app/database.h"
#include "app/mainwindow/program_entry.h"
#include "app/refdata/vinter_system_data.h"

int main(int argc, char *argv[])
{
  // The embedded database engine runs in this process, and a restore of a
  // backup that ends too early asks for its next volume on the standard
  // input. Nobody answers there: at once the end of input, so that such a
  // restore fails rather than waits on a console.
  if (!std::freopen("/dev/null", "r", stdin))
    std::fclose(stdin);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vinter"));
  QApplication::setOrganizationName(QStringLiteral("Corvane"));
  // The reference-data updater must listen before the first connect.
  RegisterVinterSystemData(VnDatabase());
  return RunVinter(QApplication::arguments());
}
