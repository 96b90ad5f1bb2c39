#pragma once

#include "framework/fb_attachment.h"

#include <QStringList>

#include <functional>

// Creates a Vinter database file through the client API and fills it from
// the schema folder (db/): every *.sql file, in order of name, runs through
// the script runner as one transaction.
class TFbDatabaseBuilder
{
public:
  using TProgress = std::function<void(const QString &message)>;

  // Creates database (dialect 3, page size 8192, default character set
  // ISO8859_1) and runs schemaFolder into it. When a script fails, a local
  // database file that was created here is removed again and the error is
  // raised with the file, line and statement in front of the server's text.
  static void Build(const QString &database, const QString &schemaFolder, const TFbParams &params = {},
                    const TProgress &progress = {});
  // Runs every *.sql file of schemaFolder, in order of name.
  static void RunSchemaFolder(TFbAttachment &attachment, const QString &schemaFolder,
                              const TProgress &progress = {});
  // Runs one script file (UTF-8) in a transaction of its own, committed at
  // the end and rolled back on failure.
  static void RunScriptFile(TFbAttachment &attachment, const QString &fileName);
  // The *.sql files of folder, full paths, in order of name.
  static QStringList SchemaFiles(const QString &folder);
};
