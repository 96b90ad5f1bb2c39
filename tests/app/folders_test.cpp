#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/folders.h"

namespace folders_test
{

namespace
{
void WriteFile(const QString &fileName, const QByteArray &content)
{
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

QByteArray ReadFile(const QString &fileName)
{
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(Folders, DataRootFollowsTheRedistFolder)
{
  struct TCase
  {
    bool ParentHasRedist;
    bool ProgramHasRedist;
    bool ResultIsProgramFolder;
  };
  const TCase cases[] = {
      {false, false, false},
      {true, false, false},
      {true, true, false},
      {false, true, true},
  };
  for (const TCase &c : cases)
  {
    QTemporaryDir dir;
    const QString parent = dir.path() + QStringLiteral("/root/");
    const QString program = parent + QStringLiteral("bin/");
    QDir().mkpath(program);
    if (c.ParentHasRedist)
      QDir().mkpath(parent + QStringLiteral("Redist"));
    if (c.ProgramHasRedist)
      QDir().mkpath(program + QStringLiteral("Redist"));

    EXPECT_EQ(DataRootFolderOf(program), c.ResultIsProgramFolder ? program : parent)
        << c.ParentHasRedist << c.ProgramHasRedist;
    // Without the trailing separator the result is the same.
    EXPECT_EQ(DataRootFolderOf(program.chopped(1)), c.ResultIsProgramFolder ? program : parent);
  }
  EXPECT_EQ(DataRootFolderOf(QStringLiteral("/")), QStringLiteral("/"));
}

TEST(Folders, StandardFoldersExistAndEndWithASeparator)
{
  const QString documents = GetDocumentsFolder();
  const QString appData = GetAppDataFolder();
  EXPECT_TRUE(documents.endsWith(QStringLiteral("/Vinter/"))) << documents.toStdString();
  EXPECT_TRUE(appData.endsWith(QStringLiteral("/Corvane/Vinter/"))) << appData.toStdString();
  EXPECT_TRUE(QFileInfo(documents).isDir());
  EXPECT_TRUE(QFileInfo(appData).isDir());
  EXPECT_TRUE(GetExecutableFolder().endsWith(QLatin1Char('/')));
  EXPECT_TRUE(GetProgramFolder().endsWith(QLatin1Char('/')));
  EXPECT_EQ(GetProgramFolder(), DataRootFolderOf(GetExecutableFolder()));
}

TEST(Folders, MakeValidFileNameReplacesForbiddenCharacters)
{
  EXPECT_EQ(MakeValidFileName(QStringLiteral("Club: 1/2 wie?")), QStringLiteral("Club- 1_2 wie-"));
  EXPECT_EQ(MakeValidFileName(QStringLiteral("a*b\"c<d>e|f\\g")), QStringLiteral("a-b-c-d-e-f_g"));
  EXPECT_EQ(MakeValidFileName(QStringLiteral("Uitslag 2024.pdf")), QStringLiteral("Uitslag 2024.pdf"));
}

TEST(Folders, MakeValidFileNameNeverNamesAnotherFolder)
{
  const struct
  {
    const char *title;
    const char *name;
  } cases[] = {{".", "_"}, {"..", "__"}, {" ..", "___"}, {"2024/2025", "2024_2025"}, {"a:b", "a-b"},
               {"..\\..", "_____"}, {" Cup. ", "_Cup__"}, {"v1.2 final", "v1.2 final"}};
  for (const auto &c : cases)
    EXPECT_EQ(MakeValidFileName(QString::fromUtf8(c.title)), QString::fromUtf8(c.name)) << c.title;
}

// A 300-character competition title becomes a name the file system takes
// (with room for what callers add), and titles that differ only after the
// cut keep different names; a title always gives the same name.
TEST(Folders, MakeValidFileNameShortensLongTitlesAndKeepsThemApart)
{
  const QString base = QString(280, u'\u00e9') + QStringLiteral("Kampioenschap");
  const QString one = MakeValidFileName(base + QStringLiteral(" 2025"));
  const QString two = MakeValidFileName(base + QStringLiteral(" 2026"));
  EXPECT_NE(one, two);
  EXPECT_EQ(one, MakeValidFileName(base + QStringLiteral(" 2025")));
  for (const QString &name : {one, two})
  {
    EXPECT_LE(QFile::encodeName(name).size(), KMaxFileNamePart) << name.toStdString();
    EXPECT_TRUE(name.startsWith(QString(20, u'\u00e9'))) << name.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("~[0-9a-f]{8}$")).match(name).hasMatch())
        << name.toStdString();
  }
  // Forbidden characters are replaced before the cut.
  EXPECT_FALSE(MakeValidFileName(QString(300, u'/')).contains(u'/'));
  // A title that fits stays as it is.
  const QString fits(KMaxFileNamePart, u'a');
  EXPECT_EQ(MakeValidFileName(fits), fits);

  // The folders made from it can be created, side by side.
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkpath(one + QStringLiteral("/html/live")));
  ASSERT_TRUE(QDir(folder.path()).mkpath(two));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
}

class ProgramFileLocationTest : public ::testing::Test
{
protected:
  QTemporaryDir FDir;
  QString FProgram = FDir.path() + QStringLiteral("/program/");
  QString FUser = FDir.path() + QStringLiteral("/user/");
  bool FProgramWritable = true;

  void SetUp() override { QDir().mkpath(FProgram); }

  TProgramFileLocation Location()
  {
    return TProgramFileLocation(FProgram, FUser, [this](const QString &) { return FProgramWritable; });
  }
};

TEST_F(ProgramFileLocationTest, WritableProgramFolderIsUsedDirectly)
{
  EXPECT_EQ(Location().WritePath(QStringLiteral("vinter.ini")), FProgram + QStringLiteral("vinter.ini"));
  EXPECT_EQ(Location().ReadPath(QStringLiteral("vinter.ini")), FProgram + QStringLiteral("vinter.ini"));
  // Only the file name of a full path counts.
  EXPECT_EQ(Location().ProgramPath(QStringLiteral("/elsewhere/lang-nl-NL.xml")),
            FProgram + QStringLiteral("lang-nl-NL.xml"));
}

TEST_F(ProgramFileLocationTest, ReadOnlyProgramFolderWritesToAUserCopyThatIsReadFirst)
{
  WriteFile(FProgram + QStringLiteral("vinter.ini"), "[General]\nDefaultLanguage=en-GB\n");
  FProgramWritable = false;

  const QString target = Location().WritePath(QStringLiteral("vinter.ini"));

  EXPECT_EQ(target, FUser + QStringLiteral("vinter.ini"));
  // The copy starts with the program folder's content, so nothing in it is lost.
  EXPECT_EQ(ReadFile(target), QByteArray("[General]\nDefaultLanguage=en-GB\n"));
  EXPECT_EQ(Location().ReadPath(QStringLiteral("vinter.ini")), target);
  // Once there is a copy it keeps receiving the writes, writable folder or not.
  FProgramWritable = true;
  EXPECT_EQ(Location().WritePath(QStringLiteral("vinter.ini")), target);
  // A file the program folder does not have starts empty in the user folder.
  FProgramWritable = false;
  EXPECT_EQ(Location().WritePath(QStringLiteral("new.log")), FUser + QStringLiteral("new.log"));
  EXPECT_FALSE(QFileInfo::exists(FUser + QStringLiteral("new.log")));
}

} // namespace folders_test
