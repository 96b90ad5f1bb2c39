#include "app/builtin_language.h"

#include "app/general_texts.h"
#include "app/language_collection.h"
#include "app/language_list.h"

const QString KBuiltInLanguageCode = QStringLiteral("nl-NL");
const QString KBuiltInLanguageName = QStringLiteral("Nederlands");

TLanguageList *AddBuiltInLanguage(TLanguageCollection &collection)
{
  for (int i = 0; i < collection.GetCount(); ++i)
  {
    TLanguageList *list = collection.GetList(i);
    if (list->Code().compare(KBuiltInLanguageCode, Qt::CaseInsensitive) == 0)
      return list;
  }
  TLanguageList *list = collection.AddList();
  list->SetCode(KBuiltInLanguageCode);
  list->SetName(KBuiltInLanguageName);
  for (const TGeneralWord &word : GeneralWords())
  {
    // These are the language's own texts, not defaults awaiting translation.
    TLanguageItem *item = list->AddItem(QStringLiteral("general.") + word.Key, word.Text);
    if (item)
      item->SetNew(false);
  }
  list->SetModified(false);
  return list;
}
