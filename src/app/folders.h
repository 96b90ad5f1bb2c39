#pragma once

#include <QString>

#include <functional>

// Folders of the system. Every folder returned ends with "/".

// The folder that holds the program file itself. Beside the program lie its
// ini file, logs, language files and link files.
QString GetExecutableFolder();

// The data root: the parent of the program's folder, unless only the
// program's own folder has a "Redist" subfolder. Computed once per run.
QString GetProgramFolder();
// The rule of GetProgramFolder applied to a given program folder.
QString DataRootFolderOf(const QString &programFolder);

// The user's documents folder + "Vinter/", created when missing. Computed once per run.
QString GetDocumentsFolder();
// The user's application data folder + "Corvane/Vinter/", created when missing. Computed once per run.
QString GetAppDataFolder();

// Replaces the characters that file names cannot hold: ':', '*', '?', '"',
// '<', '>' and '|' become '-', '/' and '\' become '_'; leading and trailing
// dots and blanks become '_' too, so "." and ".." never name another folder.
// A name longer than KMaxFileNamePart bytes (in the file system's encoding)
// is cut and ends in "~" and 8 hex digits of the whole name, so that long
// titles stay apart and a title always gives the same name.
constexpr int KMaxFileNamePart = 120;
QString MakeValidFileName(const QString &text);

// Where a file that belongs beside the program is read and written. When the
// program folder is not writable (an installed program), writes go to a
// per-user copy in the user folder, and that copy is read first.
class TProgramFileLocation
{
public:
  // Tells whether the program may write a file or folder.
  using TWritableTest = std::function<bool(const QString &path)>;

  // Without a test, the file system's permissions decide.
  TProgramFileLocation(QString programFolder, QString userFolder, TWritableTest isWritable = TWritableTest());
  // The executable's folder with the application data folder for copies.
  static TProgramFileLocation Default();

  const QString &ProgramFolder() const { return FProgramFolder; }
  const QString &UserFolder() const { return FUserFolder; }

  // The program folder's file of that name (the name may also be a full
  // path; only its file name is used).
  QString ProgramPath(const QString &fileName) const;
  // The per-user copy of that file; empty without a user folder.
  QString UserCopyPath(const QString &fileName) const;
  // The per-user copy when it exists, else the program folder's file.
  QString ReadPath(const QString &fileName) const;
  // The program folder's file when the program may write it and no per-user
  // copy exists; otherwise the per-user copy, which starts as a copy of the
  // program folder's file so that nothing else in it is lost.
  QString WritePath(const QString &fileName) const;

private:
  QString FProgramFolder;
  QString FUserFolder;
  TWritableTest FIsWritable;
};
