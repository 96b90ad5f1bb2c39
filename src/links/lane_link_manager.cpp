/*
 * Builds the communication log's file name from the running program's name, falling back to the
 * whole file name when its base is empty.
 */
#include "links/lane_link_manager.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "app/folders.h"

QString DefaultLaneLinkLogFileName()
{
  const QFileInfo program(QCoreApplication::applicationFilePath());
  const QString name = program.completeBaseName().isEmpty() ? program.fileName() : program.completeBaseName();
  return TProgramFileLocation::Default().WritePath(name + QStringLiteral("Comm.log"));
}
