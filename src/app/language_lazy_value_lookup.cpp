#include "app/language_lazy_value_lookup.h"

#include "app/language_manager.h"

TLanguageLazyValueLookup::TLanguageLazyValueLookup(QString keyPrefix) : FKeyPrefix(std::move(keyPrefix))
{
}

TLanguageManager &TLanguageLazyValueLookup::LanguageManager() const
{
  // Not taken at construction: a lookup may be a constant of its source
  // file, made before the program has its language managers.
  return FManager ? *FManager : ::LanguageManager();
}

QString TLanguageLazyValueLookup::GetText(const QString &name, const QString &defaultText) const
{
  return LanguageManager().GetText(FKeyPrefix + QLatin1Char('.') + name, defaultText, true);
}

QString TLanguageLazyValueLookup::GetText(const char *name, const char *defaultText) const
{
  return GetText(QLatin1String(name), QString::fromUtf8(defaultText));
}

QString TLanguageLazyValueLookup::GetText(const QString &name, const char *defaultText) const
{
  return GetText(name, QString::fromUtf8(defaultText));
}

QString TLanguageLazyValueLookup::GetText(const char *name, const QString &defaultText) const
{
  return GetText(QLatin1String(name), defaultText);
}
