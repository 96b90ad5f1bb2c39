#pragma once

#include <QString>

class TIniFile;

// The connection settings of the program's ini file, section "Database".
// Every key has a default, so a missing file or key is no error. No password
// is built in: the shipped one is written into the ini by the installation,
// and embedded access needs none.
struct TVnDatabaseSettings
{
  QString LayerName;    // "LayerName", default "UIB" (the Firebird layer)
  QString UserName;     // "UserName", default "sysdba"
  QString Password;     // "Password", default empty
  QString CharacterSet; // "Characterset" (so spelled in the file), default "NONE"
  QString DatabaseName; // "DatabaseName", as written (see ExpandProgramFilesPlaceholder)
  QString ServerName;   // "ServerName" as host "/" port, default the loopback address on port 3051
};

// The ini section and keys.
extern const char *const DatabaseIniSection;

// Reads the section "Database" of the ini file; keys are found without
// regard to case.
TVnDatabaseSettings ReadVnDatabaseSettings(const TIniFile &ini);

// The placeholder a database name may hold for the folder that holds the
// program's folder, as an installation writes it ("<programfiles>\...").
extern const char *const ProgramFilesPlaceholder;

// Replaces every occurrence of the placeholder, in any letter case, by the
// folder.
QString ExpandProgramFilesPlaceholder(const QString &databaseName, const QString &programFilesFolder);

// The folder that holds the program's folder, without a closing separator
// (the form the placeholder is followed by a separator in). Empty when the
// program's folder has no parent.
QString GetProgramFilesFolder();
// The same for a given program folder.
QString ProgramFilesFolderOf(const QString &programFolder);
