#pragma once

#include <QString>
#include <QStringList>

// The program's command line. An argument is a switch when the argument
// without its first character equals the keyword, ignoring case: the first
// character is not looked at, so "-admin", "/admin" and "\admin" all work,
// while "-administrator" matches nothing.
//
//   admin                 ask for the access code of admin mode
//   p | password <text>   the database password ("-", "/" or "\" for an
//                         empty one; an empty one also when nothing follows)
//   backup [<target>]     one unattended backup ("*" when nothing or an
//                         empty text follows); the program ends afterwards
//
// The argument a switch takes is consumed by it and is no switch itself.
class TVinterCommandLine
{
public:
  // arguments[0] is the program itself and is skipped.
  static TVinterCommandLine Parse(const QStringList &arguments);
  static bool IsSwitch(const QString &argument, const QString &keyword);

  bool AdminMode = false;
  bool PasswordGiven = false;
  QString Password;
  // One entry per "backup" switch, in order.
  QStringList BackupTargets;
};

// Where one backup goes: the folder (created when missing) and the file name
// handed to the database object. An empty name asks the user with a save
// dialog; "*" makes the automatic dated name.
struct TBackupTarget
{
  QString Folder;
  QString FileName;
};

// Splits a backup target as given on the command line (or empty from the
// menu) into folder and file name. Both "/" and "\" separate folders. A target
// without a folder goes to the "Backup" subfolder of the documents folder
// (which ends in a separator); a target that ends in a separator, or names an
// existing folder, gets the automatic name "*".
TBackupTarget BackupTargetOf(const QString &target, const QString &documentsFolder);
