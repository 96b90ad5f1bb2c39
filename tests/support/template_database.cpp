#include "support/template_database.h"

#include "framework/exceptions.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

QString CopyDatabase(const QString &source, const QString &name)
{
  static int counter = 0;
  if (!QFileInfo::exists(source))
    throw Exception(QStringLiteral("Template database \"%1\" is missing; run the tests through ctest, whose "
                                   "fixture VinterTemplateDatabase builds it")
                        .arg(source));
  // Every copy gets a folder of its own: tests look at what lies beside their
  // database (backups, restore leftovers) and must not see another test's files.
  const int number = ++counter;
  const QString folder = VinterTestProcessDir() + QStringLiteral("/databases/%1").arg(number);
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const QString target =
      folder + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("test%1.fdb").arg(number) : name);
  if (!QFile::copy(source, target))
    throw Exception(QStringLiteral("Cannot copy the template database to \"%1\"").arg(target));
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
  return target;
}

} // namespace

QString VinterCopyTemplateDatabase(const QString &name)
{
  return CopyDatabase(VinterTemplateDatabasePath(), name);
}

QString VinterCopyBaseDatabase(const QString &name)
{
  return CopyDatabase(VinterBaseDatabasePath(), name);
}
