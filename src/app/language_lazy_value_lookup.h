#pragma once

#include <QString>

class TLanguageManager;

// Looks up the texts of one form, print or export: every name is a key below
// the prefix ("forms.BaseSearch" + "." + name), links are followed.
class TLanguageLazyValueLookup
{
public:
  // Asks the interface language manager unless told otherwise.
  explicit TLanguageLazyValueLookup(QString keyPrefix = QString());

  const QString &KeyPrefix() const { return FKeyPrefix; }
  void SetKeyPrefix(const QString &keyPrefix) { FKeyPrefix = keyPrefix; }
  // Prints and output windows ask the output language manager.
  void SetLanguageManager(TLanguageManager &manager) { FManager = &manager; }
  TLanguageManager &LanguageManager() const { return *FManager; }

  QString GetText(const QString &name, const QString &defaultText) const;

private:
  QString FKeyPrefix;
  TLanguageManager *FManager;
};
