#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/file_write_errors.h"
#include "framework/exceptions.h"

// A file that cannot be written is named in the error, in the interface
// language, and the former file stays.
TEST(WriteUserFile, AFailureNamesTheFileAndLeavesTheFormerOne)
{
  QTemporaryDir folder;
  // A folder where the file should be: it cannot be replaced.
  const QString target = folder.filePath(QStringLiteral("log.txt"));
  ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/kept")));
  try
  {
    WriteUserFile(target, "new");
    FAIL() << "no error";
  }
  catch (const Exception &e)
  {
    EXPECT_TRUE(
        e.Message().startsWith(QStringLiteral("Het bestand \"%1\" kan niet worden aangemaakt: ").arg(target)))
        << e.Message().toStdString();
  }
  EXPECT_TRUE(QDir(target + QStringLiteral("/kept")).exists());

  const QString written = folder.filePath(QStringLiteral("list.txt"));
  WriteUserFile(written, "first");
  WriteUserFile(written, "second");
  QFile file(written);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("second"));
}
