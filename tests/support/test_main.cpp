#include "support/test_main.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>

#include <cstdlib>
#include <memory>

#include "support/test_env.h"

namespace
{
QTemporaryDir *gProcessDir = nullptr;
std::unique_ptr<QObject> gTestScope;

// A modal window that no answer of the test ever closes would hold the
// process in its event loop until the test runner kills it, stalling the
// run. The watchdog (which runs in that loop) names such a window after
// two minutes, fails the test and closes the window. The time a window
// first showed sits on the window itself, so that a new window at the
// address of a closed one starts anew.
constexpr qint64 KModalLimitMs = 120000;
const char *const KModalSinceProperty = "vinterTestModalSince";

void StartModalWatchdog(QObject *scope)
{
  auto *watchdog = new QTimer(scope);
  watchdog->setInterval(2000);
  QObject::connect(watchdog, &QTimer::timeout, watchdog,
                   []
                   {
                     static QElapsedTimer clock;
                     if (!clock.isValid())
                       clock.start();
                     QWidget *modal = QApplication::activeModalWidget();
                     if (!modal)
                       return;
                     const QVariant since = modal->property(KModalSinceProperty);
                     if (!since.isValid())
                     {
                       modal->setProperty(KModalSinceProperty, clock.elapsed());
                       return;
                     }
                     if (clock.elapsed() - since.toLongLong() < KModalLimitMs)
                       return;
                     QString text;
                     if (auto *box = qobject_cast<QMessageBox *>(modal))
                       text = box->text();
                     ADD_FAILURE() << "a modal window nobody answered: " << modal->metaObject()->className()
                                   << " \"" << modal->windowTitle().toStdString() << "\" "
                                   << text.toStdString();
                     if (auto *dialog = qobject_cast<QDialog *>(modal))
                       dialog->reject();
                     else
                       modal->close();
                   });
  watchdog->start();
}

// Every test starts as on a machine where the program never ran: without
// the user's stored settings (the registry of the program, QSettings
// organisation "Corvane"), which another test may have written, in another
// spelling of a key even. The test's scope ends with the test, and with it
// every answer still waiting for a window that never showed.
class TTestScopeListener : public ::testing::EmptyTestEventListener
{
  void OnTestStart(const ::testing::TestInfo &) override
  {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"));
    settings.clear();
    settings.sync();
    StartModalWatchdog(VinterTestScope());
  }
  void OnTestEnd(const ::testing::TestInfo &) override { gTestScope.reset(); }
};
} // namespace

QString VinterTestProcessDir()
{
  return gProcessDir ? gProcessDir->path() : QString();
}

QObject *VinterTestScope()
{
  if (!gTestScope)
    gTestScope = std::make_unique<QObject>();
  return gTestScope.get();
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
  ::testing::UnitTest::GetInstance()->listeners().Append(new TTestScopeListener);
  const int result = RUN_ALL_TESTS();
  gTestScope.reset();
  return result;
}
