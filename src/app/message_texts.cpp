#include "app/message_texts.h"

#include "app/language_lazy_value_lookup.h"

QString GetMessageText(const QString &name, const QString &defaultText)
{
  return TLanguageLazyValueLookup(QStringLiteral("messages")).GetText(name, defaultText);
}
