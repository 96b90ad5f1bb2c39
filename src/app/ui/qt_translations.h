#pragma once

#include <QLocale>
#include <QString>

// Qt's own texts (the standard buttons of message boxes, the file, print and
// page-setup dialogs, the calendar's month and day names) in the interface
// language. One set of translators is installed for the whole program; it
// follows the interface language manager, at start and on every switch.

// The locale of an interface language code ("nl-NL", "de-DE", "EN"); the C
// locale for an empty or unknown code.
QLocale InterfaceLocale(const QString &languageCode);

// Replaces Qt's translators by those of the language (the catalogues "qt"
// and "qtbase" from beside the program, its "translations" folder, or Qt's
// own translations folder). Without catalogues for it Qt speaks English.
// Returns whether a catalogue was loaded.
bool LoadQtTranslations(const QString &languageCode);
// The language whose catalogues are installed now (empty: none).
QString LoadedQtTranslationsLanguage();

// Makes Qt's translators and calendars follow the interface language
// manager from now on (once per process; later calls do nothing), and
// loads the manager's current language at once.
void InstallQtTranslations();
