#include "app/registry.h"

#include <QSettings>

namespace
{
// The system's own spelling of the parts every caller shares.
const QStringList &KnownParts()
{
  static const QStringList parts = {QStringLiteral("Vinter"),  QStringLiteral("LocalSettings"),
                                    QStringLiteral("Forms"),   QStringLiteral("Export"),
                                    QStringLiteral("Haering"), QStringLiteral("Intarso")};
  return parts;
}

QString FindIgnoringCase(const QStringList &names, const QString &name)
{
  for (const QString &candidate : names)
    if (candidate.compare(name, Qt::CaseInsensitive) == 0)
      return candidate;
  return QString();
}

QString SettingsPath(QSettings &settings, const QString &registryKey)
{
  QString key = registryKey;
  key.replace(QLatin1Char('\\'), QLatin1Char('/'));
  static const QString prefix = QStringLiteral("Software/Corvane/");
  while (key.startsWith(QLatin1Char('/')))
    key.remove(0, 1);
  if (key.startsWith(prefix, Qt::CaseInsensitive))
    key.remove(0, prefix.size());
  else if (key.compare(prefix.chopped(1), Qt::CaseInsensitive) == 0)
    key.clear();

  QStringList path;
  for (const QString &part : key.split(QLatin1Char('/'), Qt::SkipEmptyParts))
  {
    if (!path.isEmpty())
      settings.beginGroup(path.join(QLatin1Char('/')));
    QString spelling = FindIgnoringCase(settings.childGroups(), part);
    if (!path.isEmpty())
      settings.endGroup();
    if (spelling.isEmpty())
      spelling = FindIgnoringCase(KnownParts(), part);
    path << (spelling.isEmpty() ? part : spelling);
  }
  return path.join(QLatin1Char('/'));
}
} // namespace

std::unique_ptr<QSettings> CreateCorvaneSettings()
{
  auto settings =
      std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"));
  // Only the current user's part stands in for the registry hive.
  settings->setFallbacksEnabled(false);
  return settings;
}

QString RegistryKeyToSettingsPath(const QString &registryKey)
{
  return SettingsPath(*CreateCorvaneSettings(), registryKey);
}

TRegistry::TRegistry(const QString &registryKey)
    : FSettings(CreateCorvaneSettings()), FRegistryKey(registryKey)
{
  FPath = SettingsPath(*FSettings, registryKey);
  if (!FPath.isEmpty())
    FSettings->beginGroup(FPath);
}

TRegistry::~TRegistry() = default;

QString TRegistry::ValueKey(const QString &name) const
{
  const QString existing = FindIgnoringCase(FSettings->childKeys(), name);
  return existing.isEmpty() ? name : existing;
}

bool TRegistry::ValueExists(const QString &name) const
{
  return !FindIgnoringCase(FSettings->childKeys(), name).isEmpty();
}

QStringList TRegistry::GetValueNames() const
{
  return FSettings->childKeys();
}

QStringList TRegistry::GetKeyNames() const
{
  return FSettings->childGroups();
}

QString TRegistry::ReadString(const QString &name, const QString &defaultValue) const
{
  if (!ValueExists(name))
    return defaultValue;
  return FSettings->value(ValueKey(name)).toString();
}

int TRegistry::ReadInteger(const QString &name, int defaultValue) const
{
  if (!ValueExists(name))
    return defaultValue;
  bool ok = false;
  const int value = FSettings->value(ValueKey(name)).toString().trimmed().toInt(&ok);
  if (!ok)
    throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
  return value;
}

bool TRegistry::ReadBool(const QString &name, bool defaultValue) const
{
  return ReadInteger(name, defaultValue ? 1 : 0) != 0;
}

void TRegistry::WriteString(const QString &name, const QString &value)
{
  FSettings->setValue(ValueKey(name), value);
}

void TRegistry::WriteInteger(const QString &name, int value)
{
  FSettings->setValue(ValueKey(name), value);
}

void TRegistry::WriteBool(const QString &name, bool value)
{
  WriteInteger(name, value ? 1 : 0);
}

void TRegistry::DeleteValue(const QString &name)
{
  if (ValueExists(name))
    FSettings->remove(ValueKey(name));
}

void TRegistry::DeleteKey(const QString &subkey)
{
  const QString existing = FindIgnoringCase(FSettings->childGroups(), subkey);
  if (!existing.isEmpty())
    FSettings->remove(existing);
}

void TRegistry::Flush()
{
  FSettings->sync();
  if (FSettings->status() != QSettings::NoError)
    throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(FRegistryKey));
}
