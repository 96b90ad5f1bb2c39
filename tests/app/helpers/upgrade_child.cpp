// Connects to a database as the program does on start, which upgrades its
// schema, for the test that kills this process in the middle of the upgrade.
// Writes "connected <version>" once the upgrade is done and then ends.
//
//   vinter_upgrade_child <ini file>

#include <QCoreApplication>

#include <cstdio>

#include "app/database.h"
#include "app/schema_statements.h"
#include "app/sql_metadata_manager.h"
#include "framework/exceptions.h"

int main(int argc, char **argv)
{
  if (argc < 2)
  {
    std::fprintf(stderr, "usage: %s <ini file>\n", argv[0]);
    return 2;
  }
  // The safety backup shows its progress window, as in the program.
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
  QCoreApplication::setApplicationName(QStringLiteral("Vinter"));
  try
  {
    TVnDatabase database(QString::fromLocal8Bit(argv[1]));
    if (!database.Connect(false))
      return 1;
    std::printf("connected %s\n",
                qPrintable(SchemaVersionText(database.GetMetaDataManager()->GetCurrentVersion())));
    std::fflush(stdout);
  }
  catch (const Exception &e)
  {
    std::fprintf(stderr, "%s\n", qUtf8Printable(e.Message()));
    return 1;
  }
  return 0;
}
