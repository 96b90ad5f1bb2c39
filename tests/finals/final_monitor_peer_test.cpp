// Two workstations on a Firebird server on loopback: this process drives a
// control panel, a second process runs an off-screen final monitor on the
// same display row and reports every frame. The monitor follows each change
// within its poll period, and after Start it counts down from the server's
// start instant, also when its own clock is set wrong.

#include "finals_fixture.h"

#include "support/event_handlers.h"
#include "support/firebird_test_server.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>

#include <csignal>

#include "finals/ui/final_control_panel_form.h"
#include "framework/exceptions.h"

namespace final_monitor_peer_test
{

namespace
{

class FinalMonitorPeer : public FinalsTest
{
protected:
  static void SetUpTestSuite()
  {
    Server = new TFirebirdTestServer;
    try
    {
      Server->Start();
    }
    catch (const Exception &e)
    {
      ServerError = e.Message();
    }
  }

  static void TearDownTestSuite()
  {
    delete Server;
    Server = nullptr;
  }

  QString WriteIni(const QString &databasePath) override
  {
    FIni =
        WriteProgramIni(QStringLiteral("[General]\r\n\r\n[Database]\r\nLayerName=UIB\r\nUserName=%1\r\n"
                                       "Password=%2\r\nCharacterset=NONE\r\nDatabaseName=%3\r\n"
                                       "ServerName=%4\r\n")
                            .arg(Server->UserName(), Server->Password(), databasePath, Server->ServerName()));
    return FIni;
  }

  void SetUp() override
  {
    ASSERT_TRUE(ServerError.isEmpty()) << ServerError.toStdString();
    FinalsTest::SetUp();
  }

  void TearDown() override
  {
    StopPeer();
    QList<QPointer<TfrmFinalControlPanel>> panels;
    for (QWidget *widget : QApplication::topLevelWidgets())
      if (auto *panel = qobject_cast<TfrmFinalControlPanel *>(widget))
        panels << panel;
    for (const QPointer<TfrmFinalControlPanel> &panel : panels)
      delete panel.data();
    FinalsTest::TearDown();
  }

  void StartPeer(int display, int clockShiftSeconds)
  {
    FPeer = std::make_unique<QProcess>();
    FPeer->setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/vinter_final_monitor_peer"));
    FPeer->setArguments({FIni, QString::number(display), QString::number(clockShiftSeconds)});
    FPeer->setProcessChannelMode(QProcess::SeparateChannels);
    FPeer->start();
    ASSERT_TRUE(FPeer->waitForStarted(10000)) << FPeer->errorString().toStdString();
  }

  // Stopped by its process id; the server's database stays in use by this
  // process only.
  void StopPeer()
  {
    if (!FPeer)
      return;
    const qint64 pid = FPeer->processId();
    if (pid > 0)
      ::kill(static_cast<pid_t>(pid), SIGTERM);
    if (!FPeer->waitForFinished(10000) && FPeer->processId() > 0)
    {
      ::kill(static_cast<pid_t>(FPeer->processId()), SIGKILL);
      FPeer->waitForFinished(5000);
    }
    FPeer.reset();
  }

  // Waits for a frame line that the predicate accepts; returns it (empty
  // when none came within the bound).
  QString WaitForFrame(const std::function<bool(const QString &)> &accept, int milliseconds = 8000)
  {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
    {
      FPeer->waitForReadyRead(100);
      QCoreApplication::processEvents();
      while (FPeer->canReadLine())
      {
        const QString line = QString::fromUtf8(FPeer->readLine()).trimmed();
        Lines << line;
        if (line.startsWith(QLatin1String("frame ")) && accept(line))
          return line;
      }
      if (FPeer->state() == QProcess::NotRunning)
        break;
    }
    return QString();
  }

  static int Field(const QString &line, const char *name)
  {
    const QRegularExpression pattern(QStringLiteral("\\b%1=(-?\\d+)").arg(QLatin1String(name)));
    return pattern.match(line).captured(1).toInt();
  }

  static void Click(TfrmFinalControlPanel &panel, const char *name)
  {
    ClickAsEvent(*panel.findChild<QAbstractButton *>(QLatin1String(name)));
  }

  QString Diagnostics()
  {
    return Lines.join(QLatin1Char('\n')) + QStringLiteral("\n") +
           (FPeer ? QString::fromUtf8(FPeer->readAllStandardError()) : QString());
  }

  static inline TFirebirdTestServer *Server = nullptr;
  static inline QString ServerError;
  QStringList Lines;

private:
  QString FIni;
  std::unique_ptr<QProcess> FPeer;
};

TEST_F(FinalMonitorPeer, FollowsThePanelAndCountsDownInServerTime)
{
  const int final = NewFinal(5, 8, 24);
  for (int i = 1; i <= 8; ++i)
    Exec(QStringLiteral("INSERT INTO FinalTotals (FinalID, FinalNumber) VALUES (%1, %2)").arg(final).arg(i));
  const int display = NewDisplay();
  QPointer<TfrmFinalControlPanel> panel = TfrmFinalControlPanel::OpenPanel(display, final, 8);
  ASSERT_TRUE(panel);

  // The peer's clock runs 50 minutes ahead of everybody else's.
  StartPeer(display, 3000);
  ASSERT_FALSE(WaitForFrame([](const QString &) { return true; }).isEmpty()) << Diagnostics().toStdString();

  // Visuals poll every tick; the standings every third.
  ClickAsEvent(*panel->DisplayTypeButton(3));
  EXPECT_FALSE(WaitForFrame([](const QString &l) { return Field(l, "type") == 3; }, 3000).isEmpty())
      << Diagnostics().toStdString();
  RunAsEvent(*panel->edShotNumber(), [&panel] { panel->edShotNumber()->setText(QStringLiteral("7")); });
  EXPECT_FALSE(
      WaitForFrame([](const QString &l) { return Field(l, "type") == 3 && Field(l, "shot") == 7; }, 3000)
          .isEmpty())
      << Diagnostics().toStdString();

  // Start with the counter shown: the peer counts down from the full length
  // although its clock is 50 minutes off.
  if (!panel->cbShowCounter()->isChecked())
    Click(*panel, "cbShowCounter");
  const int duration = panel->Display().GetCountdownDuration();
  ASSERT_GT(duration, 5);
  Click(*panel, "btnStart");
  const QString started = WaitForFrame(
      [duration](const QString &l)
      { return Field(l, "counter") == 1 && Field(l, "remaining") > 0 && Field(l, "remaining") <= duration; },
      3000);
  ASSERT_FALSE(started.isEmpty()) << Diagnostics().toStdString();
  EXPECT_GE(Field(started, "remaining"), duration - 3) << started.toStdString();

  ClickAsEvent(*panel->DisplayTypeButton(2));
  EXPECT_FALSE(
      WaitForFrame([](const QString &l) { return Field(l, "type") == 2 && Field(l, "counter") == 0; }, 4000)
          .isEmpty())
      << Diagnostics().toStdString();
}

} // namespace

} // namespace final_monitor_peer_test
