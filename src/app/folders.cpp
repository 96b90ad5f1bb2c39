#include "app/folders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "framework/file_errors.h"

namespace
{
QString WithSlash(const QString &folder)
{
  QString result = QDir::fromNativeSeparators(folder);
  if (!result.endsWith(QLatin1Char('/')))
    result += QLatin1Char('/');
  return result;
}

// Returns the folder, created with its missing parents.
QString EnsureFolder(const QString &folder)
{
  if (!QDir().mkpath(folder))
    RaiseFileCreateError(folder, QStringLiteral("The folder cannot be created."));
  return folder;
}

bool HasRedist(const QString &folder)
{
  return QFileInfo(folder + QStringLiteral("Redist")).isDir();
}
} // namespace

QString GetExecutableFolder()
{
  static const QString folder = WithSlash(QCoreApplication::applicationDirPath());
  return folder;
}

QString DataRootFolderOf(const QString &programFolder)
{
  const QString folder = WithSlash(programFolder);
  // The text up to the separator before the last one; a root has no parent.
  const qsizetype last = folder.size() < 2 ? -1 : folder.lastIndexOf(QLatin1Char('/'), folder.size() - 2);
  if (last < 0)
    return folder;
  const QString parent = folder.left(last + 1);
  if (HasRedist(parent) || !HasRedist(folder))
    return parent;
  return folder;
}

QString GetProgramFolder()
{
  static const QString folder = DataRootFolderOf(GetExecutableFolder());
  return folder;
}

QString GetDocumentsFolder()
{
  static const QString folder =
      EnsureFolder(WithSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) +
                   QStringLiteral("Vinter/"));
  return folder;
}

QString GetAppDataFolder()
{
  static const QString folder =
      EnsureFolder(WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
                   QStringLiteral("Corvane/Vinter/"));
  return folder;
}

QString MakeValidFileName(const QString &text)
{
  QString result = text;
  for (QChar &c : result)
  {
    switch (c.unicode())
    {
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
      c = QLatin1Char('-');
      break;
    case '/':
    case '\\':
      c = QLatin1Char('_');
      break;
    default:
      break;
    }
  }
  // "." and ".." name the folder itself or its parent, and leading or
  // trailing dots and blanks are dropped or refused by file systems: each
  // becomes '_', so the name always stays one plain entry of its folder.
  const auto isEdge = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(' '); };
  for (qsizetype i = 0; i < result.size() && isEdge(result.at(i)); ++i)
    result[i] = QLatin1Char('_');
  for (qsizetype i = result.size() - 1; i >= 0 && isEdge(result.at(i)); --i)
    result[i] = QLatin1Char('_');
  if (QFile::encodeName(result).size() <= KMaxFileNamePart)
    return result;
  // A long title would make a name the file system refuses (255 bytes on
  // Linux, with the suffixes callers add). It is cut, and a mark of the
  // whole text keeps two long titles with the same beginning apart; the
  // same title always gives the same name.
  const QString mark =
      QLatin1Char('~') +
      QString::fromLatin1(
          QCryptographicHash::hash(result.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
  QString head;
  const qsizetype room = KMaxFileNamePart - mark.size();
  for (qsizetype i = 0; i < result.size(); ++i)
  {
    const qsizetype length = result.at(i).isHighSurrogate() && i + 1 < result.size() ? 2 : 1;
    const QString next = result.mid(i, length);
    if (QFile::encodeName(head + next).size() > room)
      break;
    head += next;
    i += length - 1;
  }
  return head + mark;
}

TProgramFileLocation::TProgramFileLocation(QString programFolder, QString userFolder,
                                           TWritableTest isWritable)
    : FProgramFolder(WithSlash(programFolder)),
      FUserFolder(userFolder.isEmpty() ? QString() : WithSlash(userFolder)),
      FIsWritable(std::move(isWritable))
{
  if (!FIsWritable)
    FIsWritable = [](const QString &path) { return QFileInfo(path).isWritable(); };
}

TProgramFileLocation TProgramFileLocation::Default()
{
  return TProgramFileLocation(GetExecutableFolder(), GetAppDataFolder());
}

QString TProgramFileLocation::ProgramPath(const QString &fileName) const
{
  return FProgramFolder + QFileInfo(fileName).fileName();
}

QString TProgramFileLocation::UserCopyPath(const QString &fileName) const
{
  if (FUserFolder.isEmpty())
    return QString();
  return FUserFolder + QFileInfo(fileName).fileName();
}

QString TProgramFileLocation::ReadPath(const QString &fileName) const
{
  const QString copy = UserCopyPath(fileName);
  if (!copy.isEmpty() && QFileInfo::exists(copy))
    return copy;
  return ProgramPath(fileName);
}

QString TProgramFileLocation::WritePath(const QString &fileName) const
{
  const QString programPath = ProgramPath(fileName);
  const QString copy = UserCopyPath(fileName);
  if (copy.isEmpty())
    return programPath;
  if (QFileInfo::exists(copy))
    return copy;
  const QFileInfo programFile(programPath);
  const bool writable = FIsWritable(programFile.exists() ? programPath : FProgramFolder);
  if (writable)
    return programPath;
  EnsureFolder(FUserFolder);
  if (programFile.exists())
  {
    if (!QFile::copy(programPath, copy))
      RaiseFileCreateError(copy, QStringLiteral("The file cannot be copied from \"%1\".").arg(programPath));
    // An installed program's files are often read-only; the copy is the user's own.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
  }
  return copy;
}
