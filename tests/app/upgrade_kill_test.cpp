#include "database_test_support.h"
#include "direct_database.h"
#include "support/test_paths.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <random>

#include "app/database.h"
#include "app/sql_metadata_manager.h"

namespace upgrade_kill_test
{

namespace
{

// The schema objects whose names a database's upgrade creates: every
// table, constraint and index that is no system object.
QStringList SchemaObjects(const QString &path)
{
  TDirectDatabase direct(path);
  QStringList objects =
      direct.Column(QStringLiteral("SELECT 'TABLE ' || TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
  objects << direct.Column(QStringLiteral("SELECT 'CONSTRAINT ' || TRIM(RDB$CONSTRAINT_NAME) || ' ' || "
                                          "TRIM(RDB$CONSTRAINT_TYPE) FROM RDB$RELATION_CONSTRAINTS "
                                          "WHERE RDB$CONSTRAINT_NAME NOT STARTING WITH 'INTEG_'"));
  objects << direct.Column(QStringLiteral("SELECT 'INDEX ' || TRIM(RDB$INDEX_NAME) || ' ' || "
                                          "COALESCE(RDB$INDEX_INACTIVE, 0) FROM RDB$INDICES "
                                          "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                          "AND RDB$INDEX_NAME NOT STARTING WITH 'RDB$'"));
  objects.sort();
  return objects;
}

// Answers every message box as a user would who wants the program to go on:
// Yes to a question, OK to the rest; keeps what was asked.
class TAnswerAsAUser
{
public:
  TAnswerAsAUser()
      : FPrevious(SetMessageBoxHandler(
            [this](const TMessageBoxRequest &request)
            {
              Requests.push_back(request.Text);
              return request.Buttons == TMessageBoxButtons::YesNo ? mrYes : mrOk;
            }))
  {
  }
  ~TAnswerAsAUser() { SetMessageBoxHandler(FPrevious); }
  TAnswerAsAUser(const TAnswerAsAUser &) = delete;
  TAnswerAsAUser &operator=(const TAnswerAsAUser &) = delete;

  std::string Asked() const { return Requests.join(QLatin1Char('\n')).toStdString(); }

  QStringList Requests;

private:
  TMessageBoxHandler FPrevious;
};

// A program that is killed (power cut, task manager) while its first connect
// upgrades the database must leave a database that the next start opens and
// brings to the program's version, whatever moment the kill came.
class UpgradeKillTest : public ::testing::Test
{
protected:
  void TearDown() override
  {
    if (FChild.state() != QProcess::NotRunning)
    {
      FChild.kill();
      FChild.waitForFinished(30000);
    }
  }

  // A fresh copy of the installed base schema and an ini naming it.
  QString NewBaseDatabase(int round)
  {
    FPath = VinterCopyBaseDatabase(QStringLiteral("killed-%1.fdb").arg(round));
    FIni = WriteDatabaseIni(FDir, FPath);
    return FPath;
  }

  void StartChild()
  {
    FChild.setProgram(VinterUpgradeChildPath());
    FChild.setArguments({FIni});
    FChild.setProcessChannelMode(QProcess::SeparateChannels);
    FChild.start();
    ASSERT_TRUE(FChild.waitForStarted(30000));
  }

  // Kills the child after `milliseconds` unless it ended before; true when
  // it was killed.
  bool KillAfter(int milliseconds)
  {
    if (FChild.waitForFinished(milliseconds))
      return false;
    ::kill(static_cast<pid_t>(FChild.processId()), SIGKILL);
    EXPECT_TRUE(FChild.waitForFinished(30000));
    return FChild.exitStatus() == QProcess::CrashExit;
  }

  QTemporaryDir FDir;
  QString FPath;
  QString FIni;
  QProcess FChild;
};

TEST_F(UpgradeKillTest, EveryStartAfterAKilledUpgradeGetsAUsableDatabase)
{
  const QStringList expected = SchemaObjects(VinterTemplateDatabasePath());

  // How long a whole upgrade takes here: the kills fall within it.
  NewBaseDatabase(0);
  QElapsedTimer timer;
  timer.start();
  StartChild();
  ASSERT_TRUE(FChild.waitForFinished(300000));
  const int whole = int(timer.elapsed());
  ASSERT_EQ(FChild.exitCode(), 0) << FChild.readAllStandardError().toStdString();
  EXPECT_EQ(FChild.readAllStandardOutput().trimmed(), QByteArray("connected 5.8"));

  std::random_device device;
  const unsigned seed = device();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> moment(0, whole);
  constexpr int KRounds = 6;
  int killed = 0;
  int wentBack = 0;
  for (int round = 1; round <= KRounds; ++round)
  {
    NewBaseDatabase(round);
    const int delay = moment(random);
    SCOPED_TRACE(QStringLiteral("seed %1, round %2: killed after %3 of %4 ms")
                     .arg(seed)
                     .arg(round)
                     .arg(delay)
                     .arg(whole)
                     .toStdString());
    StartChild();
    if (KillAfter(delay))
      ++killed;

    // The next start: whatever it asks is answered as a user would, going
    // back to the safety backup when it offers one.
    TAnswerAsAUser user;
    {
      TVnDatabase database(FIni);
      try
      {
        EXPECT_TRUE(database.Connect(false));
      }
      catch (const Exception &e)
      {
        ADD_FAILURE() << "the next start failed: " << e.Message().toStdString();
      }
      ASSERT_NE(database.GetMetaDataManager(), nullptr) << user.Asked();
      EXPECT_DOUBLE_EQ(database.GetMetaDataManager()->GetCurrentVersion(), 5.8) << user.Asked();
    }
    if (!user.Requests.isEmpty())
      ++wentBack;

    // Usable: every object of the program's schema is there and active, and
    // every table reads.
    const QStringList objects = SchemaObjects(FPath);
    QStringList missing;
    for (const QString &object : expected)
      if (!objects.contains(object))
        missing << object;
    QStringList extra;
    for (const QString &object : objects)
      if (!expected.contains(object))
        extra << object;
    EXPECT_EQ(missing, QStringList()) << user.Asked();
    EXPECT_EQ(extra, QStringList()) << user.Asked();
    {
      TDirectDatabase direct(FPath);
      for (const QString &table :
           direct.Column(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL")))
        EXPECT_NO_THROW(direct.Value(QStringLiteral("SELECT COUNT(*) FROM ") + table)) << table.toStdString();
    }
    // And the start after that runs no step and asks nothing.
    const qsizetype asked = user.Requests.size();
    TVnDatabase again(FIni);
    EXPECT_NO_THROW(again.Connect(false));
    EXPECT_EQ(user.Requests.size(), asked);
  }
  // A round whose child finished first proves nothing, but does no harm.
  EXPECT_GT(killed, 0);
  std::printf("%d of %d rounds killed the upgrade, %d went back to the safety backup\n", killed, KRounds,
              wentBack);
}

} // namespace

} // namespace upgrade_kill_test
