#pragma once

#include <QString>

class TLanguageCollection;
class TLanguageList;

// The interface language the program starts in, and the one it carries
// inside itself: Dutch. Without a language file for it in the program folder
// the program still has this language, holding the shared words, so that
// texts that link to a shared word (">general.Ok") show the Dutch word.
extern const QString KBuiltInLanguageCode;
extern const QString KBuiltInLanguageName;

// Adds the built-in language to the collection unless a language of its code
// is there already (a language file found by the folder scan wins). Returns
// the collection's language of that code.
TLanguageList *AddBuiltInLanguage(TLanguageCollection &collection);
