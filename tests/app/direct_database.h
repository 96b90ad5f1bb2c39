#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include "framework/fb_attachment.h"
#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"

// Direct access to a database file through the Firebird client, apart from
// the database object under test: to prepare a database and to look at what
// the upgrade left in it.
class TDirectDatabase
{
public:
  explicit TDirectDatabase(const QString &path)
  {
    FAttachment.Attach(path, {{QStringLiteral("user_name"), QStringLiteral("SYSDBA")}});
  }

  // Runs a script (statements ending with ";") in a transaction of its own
  // and commits it.
  void Run(const QString &script)
  {
    TFbTransaction transaction(FAttachment);
    transaction.Start();
    transaction.ExecuteScript(script);
    transaction.Commit();
  }

  // The first column of the first row; an invalid variant without rows.
  QVariant Value(const QString &sql)
  {
    TFbTransaction transaction(FAttachment);
    transaction.Start();
    TFbStatement statement(FAttachment);
    statement.Prepare(transaction, sql);
    statement.Open(transaction);
    const QVariant value = statement.Eof() ? QVariant() : statement.Value(0);
    statement.Close();
    transaction.Commit();
    return value;
  }

  // Every row's first column, as text.
  QStringList Column(const QString &sql)
  {
    TFbTransaction transaction(FAttachment);
    transaction.Start();
    TFbStatement statement(FAttachment);
    statement.Prepare(transaction, sql);
    QStringList values;
    for (statement.Open(transaction); !statement.Eof(); statement.Next())
      values.append(statement.AsString(0).trimmed());
    statement.Close();
    transaction.Commit();
    return values;
  }

  // Every column of the first row; empty without rows.
  QVariantList Row(const QString &sql)
  {
    TFbTransaction transaction(FAttachment);
    transaction.Start();
    TFbStatement statement(FAttachment);
    statement.Prepare(transaction, sql);
    statement.Open(transaction);
    QVariantList row;
    if (!statement.Eof())
      for (int i = 0; i < statement.ColumnCount(); ++i)
        row.append(statement.Value(i));
    statement.Close();
    transaction.Commit();
    return row;
  }

  bool Exists(const QString &sql) { return Value(sql).isValid(); }

  QString Config(const QString &key)
  {
    return Value(QStringLiteral("SELECT ConfigValue FROM Configuration WHERE ConfigID = '%1'").arg(key))
        .toString();
  }

  bool ColumnExists(const QString &table, const QString &column)
  {
    return Exists(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' AND "
                                 "RDB$FIELD_NAME = '%2'")
                      .arg(table.toUpper(), column.toUpper()));
  }

  bool GeneratorExists(const QString &name)
  {
    return Exists(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '%1'").arg(name));
  }

  void Detach() { FAttachment.Detach(); }

private:
  TFbAttachment FAttachment;
};

// An ini file of the test's own naming a local database (embedded access,
// so no password).
inline QString WriteDatabaseIni(const QTemporaryDir &folder, const QString &database,
                                const QByteArray &extra = {})
{
  const QString fileName = folder.filePath(QStringLiteral("vinter.ini"));
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    ADD_FAILURE() << "cannot write " << fileName.toStdString();
  file.write("[Database]\r\nLayerName=UIB\r\nUserName=sysdba\r\nServerName=\r\nDatabaseName=" +
             database.toUtf8() + "\r\n" + extra);
  return fileName;
}
