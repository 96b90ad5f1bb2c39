#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "framework/exceptions.h"

class QSettings;

// A registry value that cannot be read as the asked type, or a key that
// cannot be written.
VINTER_DECLARE_EXCEPTION(ERegistryException, Exception)

// The settings path of a registry key below the current user's hive:
// "Software\Corvane\" is dropped without regard to case, "\" becomes "/",
// empty parts are left out, and every part takes the spelling it already has
// in the settings store (or the system's own spelling of its well-known
// parts), so one key has one path whatever case the caller used.
// "SOFTWARE\Corvane\Vinter\Forms\TfrmClubs" gives "Vinter/Forms/TfrmClubs".
QString RegistryKeyToSettingsPath(const QString &registryKey);

// The settings store that stands in for the current user's registry part of
// the organisation "Corvane".
std::unique_ptr<QSettings> CreateCorvaneSettings();

// One registry key of the current user's part under "Software\Corvane\",
// opened (and created on the first write). Value names are compared without
// regard to case, as in the registry.
class TRegistry
{
public:
  explicit TRegistry(const QString &registryKey);
  ~TRegistry();
  TRegistry(const TRegistry &) = delete;
  TRegistry &operator=(const TRegistry &) = delete;

  // The settings path of the key ("Vinter/LocalSettings").
  const QString &Path() const { return FPath; }

  bool ValueExists(const QString &name) const;
  QStringList GetValueNames() const;
  QStringList GetKeyNames() const;

  QString ReadString(const QString &name, const QString &defaultValue = QString()) const;
  // Raises ERegistryException when the value is there but is no integer.
  int ReadInteger(const QString &name, int defaultValue) const;
  // An integer value; any value other than 0 is true.
  bool ReadBool(const QString &name, bool defaultValue) const;

  void WriteString(const QString &name, const QString &value);
  void WriteInteger(const QString &name, int value);
  void WriteBool(const QString &name, bool value);
  void DeleteValue(const QString &name);
  // Removes a subkey with everything below it.
  void DeleteKey(const QString &subkey);

  // Writes the changes to the store; raises ERegistryException when that fails.
  void Flush();

private:
  QString ValueKey(const QString &name) const;

  std::unique_ptr<QSettings> FSettings;
  QString FRegistryKey;
  QString FPath;
};
