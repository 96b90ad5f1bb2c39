#pragma once

#include <QString>

class TLanguageManager;

// Looks up the texts of one form, print or export: every name is a key below
// the prefix ("forms.BaseSearch" + "." + name), links are followed. This is
// the one way a window reads its language texts; a window keeps one as a
// constant of its source file, with its key section spelled out there
// ("forms." plus the form's name without "Tfrm"), so the register of
// windows can be checked against the sources.
class TLanguageLazyValueLookup
{
public:
  // Asks the interface language manager (the one of the moment of each
  // lookup) unless told otherwise.
  explicit TLanguageLazyValueLookup(QString keyPrefix = QString());

  const QString &KeyPrefix() const { return FKeyPrefix; }
  void SetKeyPrefix(const QString &keyPrefix) { FKeyPrefix = keyPrefix; }
  // Prints and output windows ask the output language manager.
  void SetLanguageManager(TLanguageManager &manager) { FManager = &manager; }
  TLanguageManager &LanguageManager() const;

  QString GetText(const QString &name, const QString &defaultText) const;
  // The same lookup for a key and default written in the source: a literal
  // key is plain ASCII, the default UTF-8 (the Dutch texts carry accents).
  QString GetText(const char *name, const char *defaultText) const;
  QString GetText(const QString &name, const char *defaultText) const;
  QString GetText(const char *name, const QString &defaultText) const;

private:
  QString FKeyPrefix;
  TLanguageManager *FManager = nullptr;
};
