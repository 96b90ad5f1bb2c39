#include "app/registry_storage.h"

#include "app/registry.h"

#include <memory>

TVnRegistryStorage::TVnRegistryStorage(QString rootKey) : FRootKey(std::move(rootKey))
{
}

QString TVnRegistryStorage::KeyOf(const QString &path) const
{
  QString key = FRootKey;
  if (!key.isEmpty() && !key.endsWith(QLatin1Char('\\')))
    key += QLatin1Char('\\');
  return key + path;
}

bool TVnRegistryStorage::ValueExists(const QString &path, const QString &name) const
{
  return TRegistry(KeyOf(path)).ValueExists(name);
}

QString TVnRegistryStorage::ReadString(const QString &path, const QString &name,
                                       const QString &defaultValue) const
{
  return TRegistry(KeyOf(path)).ReadString(name, defaultValue);
}

int TVnRegistryStorage::ReadInteger(const QString &path, const QString &name, int defaultValue) const
{
  try
  {
    return TRegistry(KeyOf(path)).ReadInteger(name, defaultValue);
  }
  catch (const ERegistryException &)
  {
    return defaultValue;
  }
}

void TVnRegistryStorage::WriteString(const QString &path, const QString &name, const QString &value)
{
  TRegistry registry(KeyOf(path));
  registry.WriteString(name, value);
  registry.Flush();
}

void TVnRegistryStorage::WriteInteger(const QString &path, const QString &name, int value)
{
  TRegistry registry(KeyOf(path));
  registry.WriteInteger(name, value);
  registry.Flush();
}

TVnRegistryStorage &FormRegistryStorage()
{
  // Deliberately never freed: windows may save their placement up to the
  // very end of the program.
  static TVnRegistryStorage *const storage =
      std::make_unique<TVnRegistryStorage>(QStringLiteral("Software\\Corvane\\Vinter\\")).release();
  return *storage;
}
