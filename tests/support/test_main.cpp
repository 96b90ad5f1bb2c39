#include "support/test_main.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

#include "support/test_env.h"

namespace {
QTemporaryDir *gProcessDir = nullptr;
}

QString VinterTestProcessDir()
{
  return gProcessDir ? gProcessDir->path() : QString();
}

int VinterTestMain(int argc, char **argv, const TVinterTestApplicationFactory &createApplication)
{
  // Isolate before Qt reads anything from the environment.
  static QTemporaryDir processDir(QDir::tempPath() + QStringLiteral("/vinter-test-XXXXXX"));
  gProcessDir = &processDir;
  const QByteArray home = (processDir.path() + QStringLiteral("/home")).toLocal8Bit();
  const QByteArray lock = (processDir.path() + QStringLiteral("/fblock")).toLocal8Bit();
  QDir().mkpath(QString::fromLocal8Bit(home));
  QDir().mkpath(QString::fromLocal8Bit(lock));
  setenv("HOME", home.constData(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
  setenv("XDG_CACHE_HOME", (home + "/.cache").constData(), 1);
  setenv("FIREBIRD_LOCK", lock.constData(), 1);
  if (!getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

  QStandardPaths::setTestModeEnabled(true);
  const std::unique_ptr<QApplication> app = createApplication(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Corvane"));
  QApplication::setApplicationName(QStringLiteral("Vinter"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
