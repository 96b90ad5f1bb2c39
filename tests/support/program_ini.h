#pragma once

// The program ini of a test process: the per-user copy of the ini that
// belongs beside the test executable, which the program's database object
// reads first. It lies below the process's own HOME, so parallel tests share
// nothing. For tests that link the application shell.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "app/folders.h"

inline QString ProgramIniFileName()
{
  return TProgramFileLocation::Default().UserCopyPath(
      QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini"));
}

// Writes the program ini; returns its path.
inline QString WriteProgramIni(const QString &content)
{
  const QString fileName = ProgramIniFileName();
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return QString();
  file.write(content.toUtf8());
  return fileName;
}

// An ini of an embedded database file, as the first run writes it.
inline QString WriteEmbeddedProgramIni(const QString &databasePath, const QString &general = QString())
{
  return WriteProgramIni(QStringLiteral("[General]\r\n") + general +
                         QStringLiteral("\r\n[Database]\r\nLayerName=UIB\r\nUserName=sysdba\r\n"
                                        "Characterset=NONE\r\nDatabaseName=%1\r\nServerName=\r\n")
                             .arg(databasePath));
}
