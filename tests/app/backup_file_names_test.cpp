/*
 * Tests how backup file names are picked in a folder. The date comes first, then date and time
 * when the dated name exists, then a counter suffix when both exist. It also tests which backup a
 * restore proposes. Each test gets its own empty folder named after the test, and the fixed time
 * FNow makes every expected name exact.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "app/backup_file_names.h"
#include "support/qt_printers.h"
#include "support/test_env.h"

namespace backup_file_names_test
{

namespace
{

// Opening with WriteOnly creates an empty file, or empties one that exists.
void Touch(const QString &path)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

class BackupFileNamesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The folder is named after the test, then removed and recreated, so files from an earlier run
    // do not change which names count as taken.
    FFolder = VinterTestProcessDir() + QStringLiteral("/names-") +
              QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    QDir(FFolder).removeRecursively();
    QDir().mkpath(FFolder);
  }

  QString FFolder;
  // 7 March 2024, 09:05:04.
  const TDateTime FNow = EncodeDateTime(2024, 3, 7, 9, 5, 4, 0);
};

// FNow gives Vn20240307.FBK. Once that file exists, the name becomes Vn20240307090504.FBK. "*" and
// an empty name both mean the generated name.
TEST_F(BackupFileNamesTest, TheDateFirstThenDateAndTimeWhenThatNameExists)
{
  const QString dated = FFolder + QStringLiteral("/Vn20240307.FBK");
  EXPECT_EQ(DatedBackupFileName(FFolder, FNow), dated);
  EXPECT_EQ(BackupTarget(FFolder, QStringLiteral("*"), FNow), dated);
  EXPECT_EQ(BackupTarget(FFolder, QString(), FNow), dated);
  // The folder keeps a separator it already has.
  EXPECT_EQ(DatedBackupFileName(FFolder + QLatin1Char('/'), FNow), dated);

  Touch(dated);
  const QString timed = FFolder + QStringLiteral("/Vn20240307090504.FBK");
  EXPECT_EQ(DatedBackupFileName(FFolder, FNow), timed);
  EXPECT_EQ(BackupTarget(FFolder, QStringLiteral("*"), FNow), timed);
  // The restore proposes the newest backup there is.
  EXPECT_EQ(ProposedRestoreFileName(FFolder, FNow), dated);
}

TEST_F(BackupFileNamesTest, TheRestoreProposesTheNewestBackup)
{
  // Without a backup: the dated name.
  EXPECT_EQ(ProposedRestoreFileName(FFolder, FNow), FFolder + QStringLiteral("/Vn20240307.FBK"));
  // The empty database of the first start, the day's backup and an older
  // one written later in name order: the newest by time wins, whatever
  // the names say; other files do not count.
  const QDateTime base(QDate(2024, 3, 1), QTime(12, 0));
  const struct
  {
    const char *Name;
    int Hours;
  } files[] = {
      {"Vn20240101.FBK", 0}, {"Vn20240307090000.fbk", 48}, {"Vn20240305.FBK", 24}, {"notes.txt", 96}};
  for (const auto &f : files)
  {
    const QString path = FFolder + QLatin1Char('/') + QString::fromLatin1(f.Name);
    Touch(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The modification times are base + 0 h, +48 h, +24 h and +96 h. notes.txt is newest but is
    // not a backup, so the file at +48 h wins, even with its lower-case .fbk.
    ASSERT_TRUE(file.setFileTime(base.addSecs(f.Hours * 3600), QFileDevice::FileModificationTime));
  }
  EXPECT_EQ(ProposedRestoreFileName(FFolder, FNow), FFolder + QStringLiteral("/Vn20240307090000.fbk"));
}

TEST_F(BackupFileNamesTest, AGivenNameGoesIntoTheFolderAsGiven)
{
  // A given name is appended to the folder unchanged. A folder that already ends in a backslash
  // gets no second separator.
  EXPECT_EQ(BackupTarget(FFolder, QStringLiteral("nightly.fbk"), FNow),
            FFolder + QStringLiteral("/nightly.fbk"));
  EXPECT_EQ(BackupTarget(QStringLiteral("C:\\Backup\\"), QStringLiteral("x.fbk"), FNow),
            QStringLiteral("C:\\Backup\\x.fbk"));
}

// When both the dated and the timed names exist, -2 is added to the timed name, then -3 once -2
// exists too.
TEST_F(BackupFileNamesTest, AnUnusedNameNeverNamesAnExistingFile)
{
  Touch(FFolder + QStringLiteral("/Vn20240307.FBK"));
  EXPECT_EQ(UnusedBackupFileName(FFolder, FNow), FFolder + QStringLiteral("/Vn20240307090504.FBK"));
  Touch(FFolder + QStringLiteral("/Vn20240307090504.FBK"));
  EXPECT_EQ(UnusedBackupFileName(FFolder, FNow), FFolder + QStringLiteral("/Vn20240307090504-2.FBK"));
  Touch(FFolder + QStringLiteral("/Vn20240307090504-2.FBK"));
  EXPECT_EQ(UnusedBackupFileName(FFolder, FNow), FFolder + QStringLiteral("/Vn20240307090504-3.FBK"));
}

} // namespace

} // namespace backup_file_names_test
