// vinter-dbinit: creates a Vinter database (dialect 3, page size 8192,
// default character set ISO8859_1) and runs the base schema into it.
//
//   vinter-dbinit [--replace] [--schema <folder>] <database>
//
// <database> is a local file (embedded engine) or "host/port:path" on a
// server; a server login comes from ISC_USER and ISC_PASSWORD, which the
// client library reads itself, so no password appears on a command line.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "framework/fb_database_builder.h"
#include "framework/firebird_error.h"

namespace
{

bool IsLocalPath(const QString &database)
{
  const qsizetype colon = database.indexOf(QLatin1Char(':'));
  return colon < 0 || colon == 1;
}

void Print(FILE *stream, const QString &text)
{
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fputc('\n', stream);
}

} // namespace

int main(int argc, char **argv)
{
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("vinter-dbinit"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Creates a Vinter database from the base schema."));
  parser.addHelpOption();
  const QCommandLineOption replace(QStringLiteral("replace"),
                                   QStringLiteral("Remove an existing local database file first."));
  const QCommandLineOption schema(QStringLiteral("schema"), QStringLiteral("Folder of the schema scripts."),
                                  QStringLiteral("folder"), QStringLiteral(VINTER_SCHEMA_DIR));
  parser.addOption(replace);
  parser.addOption(schema);
  parser.addPositionalArgument(QStringLiteral("database"),
                               QStringLiteral("Database file or host/port:path."));
  parser.process(app);

  const QStringList args = parser.positionalArguments();
  if (args.size() != 1)
  {
    Print(stderr, parser.helpText());
    return 2;
  }
  const QString database = args.first();
  if (IsLocalPath(database) && QFileInfo::exists(database))
  {
    if (!parser.isSet(replace))
    {
      Print(stderr, QStringLiteral("Database \"%1\" already exists").arg(database));
      return 1;
    }
    if (!QFile::remove(database))
    {
      Print(stderr, QStringLiteral("Cannot remove \"%1\"").arg(database));
      return 1;
    }
  }
  if (IsLocalPath(database))
    QDir().mkpath(QFileInfo(database).absolutePath());
  try
  {
    TFbDatabaseBuilder::Build(database, parser.value(schema), {},
                              [](const QString &file) { Print(stdout, QStringLiteral("Running ") + file); });
  }
  catch (const Exception &e)
  {
    Print(stderr, e.Message());
    return 1;
  }
  Print(stdout, QStringLiteral("Created ") + database);
  return 0;
}
