#pragma once

#include <QString>

class TLanguageManager;

// The interface language at start: the built-in "nl-NL", replaced by the key
// "DefaultLanguage" of section "General" of the program's ini file, replaced
// in turn by the user's own choice in the local settings when that is not
// empty.
QString StartLanguageCode(const QString &iniFileName, const QString &localSettingsCode);

// Selects the start language in the manager. The built-in language is made
// available first; a code without a language falls back to it, so that the
// interface shows the Dutch texts rather than bare link texts. Should even
// that fail, the listeners are told anyway so that every window still gets
// its built-in texts.
void SelectStartLanguage(TLanguageManager &manager, const QString &code);
