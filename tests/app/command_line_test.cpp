/*
 * Checks how program arguments turn into admin mode, a password and backup targets, and how a
 * backup target is split into a folder and a file name. Parse takes the whole argument list with
 * the program name first, as Args builds it. BackupTargetOf works against the documents folder. An
 * empty target leaves the file name empty for the dialog, and a bare name or * goes into the
 * Backup folder. A path is split at its last separator, and an existing folder, even without a
 * closing separator, is taken as the folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/command_line.h"
#include "support/qt_printers.h"

namespace command_line_test
{

namespace
{
struct TCommandLineCase
{
  const char *Name;
  QStringList Arguments;
  bool Admin;
  bool PasswordGiven;
  QString Password;
  QStringList Backups;
};

// Argument zero is the program name, and as a bare word it is no switch.
QStringList Args(std::initializer_list<const char *> arguments)
{
  QStringList result{QStringLiteral("vinter")};
  for (const char *argument : arguments)
    result << QString::fromUtf8(argument);
  return result;
}
} // namespace

TEST(VinterCommandLine, SwitchesAndTheirArguments)
{
  const TCommandLineCase cases[] = {
      {"nothing", Args({}), false, false, {}, {}},
      {"admin with any first character", Args({"/ADMIN"}), true, false, {}, {}},
      {"admin with a backslash", Args({"\\admin"}), true, false, {}, {}},
      {"more characters match nothing", Args({"-administrator", "-adm"}), false, false, {}, {}},
      {"a bare keyword is no switch", Args({"admin"}), false, false, {}, {}},
      {"p with a password", Args({"-p", "Geheim"}), false, true, QStringLiteral("Geheim"), {}},
      {"password with a password", Args({"/Password", "x y"}), false, true, QStringLiteral("x y"), {}},
      {"dash is an empty password", Args({"-p", "-"}), false, true, QString(), {}},
      {"slash is an empty password", Args({"-p", "/"}), false, true, QString(), {}},
      {"backslash is an empty password", Args({"-p", "\\"}), false, true, QString(), {}},
      {"p as the last argument", Args({"-admin", "-p"}), true, true, QString(), {}},
      {"the password is not a switch", Args({"-p", "-admin"}), false, true, QStringLiteral("-admin"), {}},
      {"backup as the last argument", Args({"-backup"}), false, false, {}, {QStringLiteral("*")}},
      {"backup with an empty target", Args({"-backup", ""}), false, false, {}, {QStringLiteral("*")}},
      {"two backups",
       Args({"-backup", "/data/a.fbk", "/BACKUP", "b.fbk", "-p", "pw"}),
       false,
       true,
       QStringLiteral("pw"),
       {QStringLiteral("/data/a.fbk"), QStringLiteral("b.fbk")}},
      {"the target is taken whatever it is",
       Args({"-backup", "-admin"}),
       false,
       false,
       {},
       {QStringLiteral("-admin")}},
  };
  for (const TCommandLineCase &c : cases)
  {
    // Names the case in every failure it reports.
    SCOPED_TRACE(c.Name);
    const TVinterCommandLine commandLine = TVinterCommandLine::Parse(c.Arguments);
    EXPECT_EQ(commandLine.AdminMode, c.Admin);
    EXPECT_EQ(commandLine.PasswordGiven, c.PasswordGiven);
    EXPECT_EQ(commandLine.Password, c.Password);
    EXPECT_EQ(commandLine.BackupTargets, c.Backups);
  }
}

TEST(VinterCommandLine, BackupTargetsBecomeFolderAndFileName)
{
  // The documents folder ends in a separator, while the Backup folder made from it is returned
  // without one.
  const QString documents = QStringLiteral("/home/u/Documents/Vinter/");
  const struct
  {
    const char *Target;
    const char *Folder;
    const char *FileName;
  } cases[] = {
      // From the menu: the save dialog in the Backup folder.
      {"", "/home/u/Documents/Vinter/Backup", ""},
      {"*", "/home/u/Documents/Vinter/Backup", "*"},
      {"nacht.fbk", "/home/u/Documents/Vinter/Backup", "nacht.fbk"},
      {"/srv/backup/", "/srv/backup/", "*"},
      {"/srv/backup/nacht.fbk", "/srv/backup/", "nacht.fbk"},
      {"D:\\Backup\\", "D:\\Backup\\", "*"},
      {"D:\\Backup\\x.fbk", "D:\\Backup\\", "x.fbk"},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Target);
    const TBackupTarget target = BackupTargetOf(QString::fromUtf8(c.Target), documents);
    EXPECT_EQ(target.Folder, QString::fromUtf8(c.Folder));
    EXPECT_EQ(target.FileName, QString::fromUtf8(c.FileName));
  }
}

// A scheduled job may name an existing folder without the closing separator:
// the backup goes into it under the automatic name, not over the folder.
TEST(VinterCommandLine, AnExistingFolderWithoutSeparatorIsTheFolder)
{
  // The folders are made on disk because BackupTargetOf checks whether a target is an existing
  // folder. The temporary root is removed when the test ends.
  const QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString documents = root.path() + QStringLiteral("/Documents/");
  ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("nightly"))));
  ASSERT_TRUE(QDir().mkpath(documents + QStringLiteral("Backup/weekly")));
  const QString nightly = root.filePath(QStringLiteral("nightly"));
  const struct
  {
    QString Target;
    QString Folder;
    QString FileName;
  } cases[] = {
      {nightly, nightly + QLatin1Char('/'), QStringLiteral("*")},
      {nightly + QLatin1Char('/'), nightly + QLatin1Char('/'), QStringLiteral("*")},
      // A bare name is looked for in the Backup folder, not where the job started.
      {QStringLiteral("weekly"), documents + QStringLiteral("Backup/weekly/"), QStringLiteral("*")},
      // A name that is no folder stays the file's name.
      {nightly + QStringLiteral("/x.fbk"), nightly + QLatin1Char('/'), QStringLiteral("x.fbk")},
      {root.filePath(QStringLiteral("missing")), root.path() + QLatin1Char('/'), QStringLiteral("missing")},
      // The menu's empty target still asks.
      {QString(), documents + QStringLiteral("Backup"), QString()},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Target.toStdString());
    const TBackupTarget target = BackupTargetOf(c.Target, documents);
    EXPECT_EQ(target.Folder, c.Folder);
    EXPECT_EQ(target.FileName, c.FileName);
  }
}

} // namespace command_line_test
