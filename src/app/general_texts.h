#pragma once

#include <QString>

class TLanguageManager;

// The interface text of a sex code: "M" (any case) gives "general.Man", "F"
// gives "general.Woman", anything else an empty text.
QString GetSexText(const QString &code);

// The help file of the interface language: the program folder + the text of
// "help.Filename" (default "vinter-nl.chm"). The text comes from a language
// file, so only its bare file name is used; a name that is no file name gives
// the default.
QString GetHelpFileName(TLanguageManager &manager, const QString &programFolder);
