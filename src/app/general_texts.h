#pragma once

#include <QString>

#include <vector>

class TLanguageManager;

// A shared word of the interface: its key below "general." and its Dutch text.
struct TGeneralWord
{
  QString Key;
  QString Text;
};

// The shared words every language holds, in order of registration. Forms reach
// them through links such as ">general.Cancel".
const std::vector<TGeneralWord> &GeneralWords();

// Looks every shared word up in the manager's language, so that a language
// that lacks one gets it with its Dutch text (marked new).
void RegisterGeneralWords(TLanguageManager &manager);

// The interface text of a sex code: "M" (any case) gives "general.Man", "F"
// gives "general.Woman", anything else an empty text.
QString GetSexText(const QString &code);

// The help file of the interface language: the program folder + the text of
// "help.Filename" (default "vinter-nl.chm"). The text comes from a language
// file, so only its bare file name is used; a name that is no file name gives
// the default.
QString GetHelpFileName(TLanguageManager &manager, const QString &programFolder);
