#include "app/language_lazy_value_lookup.h"

#include "app/language_manager.h"

TLanguageLazyValueLookup::TLanguageLazyValueLookup(QString keyPrefix)
    : FKeyPrefix(std::move(keyPrefix)), FManager(&::LanguageManager())
{
}

QString TLanguageLazyValueLookup::GetText(const QString &name, const QString &defaultText) const
{
  return FManager->GetText(FKeyPrefix + QLatin1Char('.') + name, defaultText, true);
}
