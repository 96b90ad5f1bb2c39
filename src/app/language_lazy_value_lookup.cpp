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
