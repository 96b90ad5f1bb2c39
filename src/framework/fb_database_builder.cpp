#include "framework/fb_database_builder.h"

#include "framework/fb_script.h"
#include "framework/fb_transaction.h"
#include "framework/firebird_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace
{

// A path that names a server ("host:path", "host/port:path") rather than a
// local file. A single letter before ':' is a drive, not a host.
bool IsLocalPath(const QString &database)
{
  const qsizetype colon = database.indexOf(QLatin1Char(':'));
  return colon < 0 || colon == 1;
}

} // namespace

QStringList TFbDatabaseBuilder::SchemaFiles(const QString &folder)
{
  QDir dir(folder);
  if (!dir.exists())
    throw EFirebirdError(QStringLiteral("Schema folder \"%1\" not found").arg(folder));
  QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files);
  // Plain ordinal order, the same on every system and locale.
  std::sort(names.begin(), names.end());
  QStringList files;
  for (const QString &name : names)
    files.append(dir.filePath(name));
  return files;
}

void TFbDatabaseBuilder::RunScriptFile(TFbAttachment &attachment, const QString &fileName)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EFirebirdError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
  const QString script = QString::fromUtf8(file.readAll());

  TFbTransaction transaction(attachment);
  transaction.Start();
  TFbScriptStatement current;
  try
  {
    TFbScript::Execute(transaction, script,
                       [&](const TFbScriptStatement &statement) { current = statement; });
    transaction.Commit();
  }
  catch (const EFirebirdError &e)
  {
    // The transaction rolls back as it goes out of scope; a failing
    // rollback must not replace the error of the script.
    throw EFirebirdError(QStringLiteral("%1, line %2:\n%3\n\n%4")
                             .arg(QFileInfo(fileName).fileName())
                             .arg(current.Line)
                             .arg(current.Text, e.Message()),
                         e.Codes(), e.SqlState());
  }
}

void TFbDatabaseBuilder::RunSchemaFolder(TFbAttachment &attachment, const QString &schemaFolder,
                                         const TProgress &progress)
{
  for (const QString &file : SchemaFiles(schemaFolder))
  {
    if (progress)
      progress(QFileInfo(file).fileName());
    RunScriptFile(attachment, file);
  }
}

void TFbDatabaseBuilder::Build(const QString &database, const QString &schemaFolder, const TFbParams &params,
                               const TProgress &progress)
{
  // Read the folder first, so a wrong folder leaves no empty database behind.
  SchemaFiles(schemaFolder);
  TFbAttachment attachment;
  attachment.Create(database, params);
  try
  {
    RunSchemaFolder(attachment, schemaFolder, progress);
    attachment.Detach();
  }
  catch (...)
  {
    try
    {
      attachment.Detach();
    }
    catch (...)
    {
      // The first error is the one worth reporting.
    }
    if (IsLocalPath(database))
      QFile::remove(database);
    throw;
  }
}
