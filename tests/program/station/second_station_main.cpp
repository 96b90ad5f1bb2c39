// A second workstation for the program's tests: the program itself, started
// as the vinter executable starts it (application object, reference-data
// updater, services, main window with its whole start-up and login), on the
// database that the given program ini names, doing one job through its
// windows. The command line and the output are described in
// tests/program/second_station.h, which drives this program.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

#include <unistd.h>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/message_boxes.h"
#include "app/ui/application.h"
#include "entry/ui/participants_short_competition_form.h"
#include "entry/ui/result_edit_form.h"
#include "finals/final_standings.h"
#include "finals/ui/final_displays_form.h"
#include "finals/ui/final_monitor_form.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "model/competition_management.h"
#include "model/final_display_bo.h"
#include "model/shooter_bo.h"
#include "program/program_entry.h"
#include "program/vinter_main_form.h"
#include "refdata/vinter_system_data.h"
#include "support/event_handlers.h"
#include "support/program_ini.h"

namespace
{

void Say(const QString &line)
{
  // One line per report, never broken up: the reader waits on whole lines.
  QString text = line;
  text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
  std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

void Fail(const QString &reason, int exitCode = 1)
{
  Say(QStringLiteral("error ") + reason);
  // Also from the start-up, before the message loop runs.
  QTimer::singleShot(0, qApp, [exitCode] { QCoreApplication::exit(exitCode); });
}

// Waits, bounded, for a condition checked on the event loop; then runs done
// (or fails the job with the reason).
void WaitFor(const std::function<bool()> &condition, const std::function<void()> &done, const QString &reason,
             int attempts = 600)
{
  if (condition())
  {
    done();
    return;
  }
  if (attempts <= 0)
  {
    Fail(reason);
    return;
  }
  QTimer::singleShot(50, qApp, [=] { WaitFor(condition, done, reason, attempts - 1); });
}

// The lines of the standard input, as they come; end of input as an empty
// optional line "eof".
class TInputLines : public QObject
{
public:
  explicit TInputLines(std::function<void(const QString &)> onLine)
      : FOnLine(std::move(onLine)), FNotifier(STDIN_FILENO, QSocketNotifier::Read)
  {
    connect(&FNotifier, &QSocketNotifier::activated, this, [this] { ReadMore(); });
  }

private:
  void ReadMore()
  {
    char buffer[512];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0)
    {
      FNotifier.setEnabled(false);
      FOnLine(QStringLiteral("eof"));
      return;
    }
    FPending.append(buffer, count);
    int end;
    while ((end = FPending.indexOf('\n')) >= 0)
    {
      const QString line = QString::fromUtf8(FPending.left(end)).trimmed();
      FPending.remove(0, end + 1);
      FOnLine(line);
    }
  }

  std::function<void(const QString &)> FOnLine;
  QSocketNotifier FNotifier;
  QByteArray FPending;
};

QString Number(double value)
{
  return FormatFloat(QStringLiteral("0.0"), value);
}

// ---- final-monitor -----------------------------------------------------------------

// Answers the list of final displays, when it shows, with the row of the
// job; gives up once the monitor is open or after the attempts.
void ChooseFinalDisplay(int finalDisplayID, std::shared_ptr<bool> done, int attempts)
{
  if (*done || attempts <= 0)
    return;
  if (auto *list = qobject_cast<TfrmFinalDisplays *>(QApplication::activeModalWidget()))
  {
    *done = true;
    if (!list->cdsData().Locate(QStringLiteral("FinalDisplayID"), {finalDisplayID}))
    {
      Say(QStringLiteral("error final display %1 is not in the list").arg(finalDisplayID));
      list->reject();
      return;
    }
    list->DefaultAction();
    return;
  }
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (qobject_cast<TfrmFinalMonitor *>(widget))
      return;
  QTimer::singleShot(20, qApp, [=] { ChooseFinalDisplay(finalDisplayID, done, attempts - 1); });
}

QString MonitorReport(const TfrmFinalMonitor &monitor)
{
  const TFinalDisplayBO &row = monitor.Display();
  QStringList lines;
  lines << QStringLiteral("monitor type=%1 shot=%2 shootoff=%3 error=%4")
               .arg(row.TFinalDisplayWrapper::GetDisplayType())
               .arg(row.GetShotNumber())
               .arg(row.GetShootOffNumber())
               .arg(monitor.PollError());
  FinalMonitor::TFinalList &list = monitor.List();
  for (int i = 0; i < list.GetCount(); ++i)
  {
    const FinalMonitor::TFinalItem &item = *list.GetRanked(i);
    lines << QStringLiteral("finalist rank=%1 number=%2 total=%3 shootoff=%4 in=%5 name=%6, %7")
                 .arg(item.Position)
                 .arg(item.FinalNumber)
                 .arg(Number(item.Total), Number(item.ShootOffValue))
                 .arg(item.StillIn ? 1 : 0)
                 .arg(item.Shooter->GetLastName(), item.Shooter->GetFirstName());
  }
  lines << QStringLiteral("end");
  return lines.join(QLatin1Char('\n'));
}

void RunFinalMonitor(TfrmVinter &main, int finalDisplayID)
{
  QAction *action = main.Action(QStringLiteral("actFinalMonitor"));
  if (!action || !action->isVisible())
  {
    Fail(QStringLiteral("the final monitor is not available in the main window"));
    return;
  }
  // The list of final displays shows only when the competition has more
  // than one: the row of the job is chosen there as the user would.
  ChooseFinalDisplay(finalDisplayID, std::make_shared<bool>(false), 500);
  TriggerAsEvent(*action);

  const auto findMonitor = []() -> TfrmFinalMonitor *
  {
    for (QWidget *widget : QApplication::topLevelWidgets())
      if (auto *monitor = qobject_cast<TfrmFinalMonitor *>(widget); monitor && monitor->isVisible())
        return monitor;
    return nullptr;
  };
  WaitFor([findMonitor] { return findMonitor() != nullptr; },
          [findMonitor]
          {
            TfrmFinalMonitor *monitor = findMonitor();
            Say(QStringLiteral("ready"));
            auto last = std::make_shared<QString>();
            const auto report = [monitor, last]
            {
              const QString text = MonitorReport(*monitor);
              if (text == *last)
                return;
              *last = text;
              for (const QString &line : text.split(QLatin1Char('\n')))
                Say(line);
            };
            // After the monitor's own poll on every tick (connected after it).
            QObject::connect(monitor->tmrRefresh(), &QTimer::timeout, monitor, report);
            report();
          },
          QStringLiteral("the final monitor did not open"));
}

// ---- store-result ---------------------------------------------------------------------

void TypeKeys(QWidget *grid, const QString &keys)
{
  for (const QChar ch : keys)
  {
    int key = ch.unicode();
    if (ch == u'*')
      key = Qt::Key_Asterisk;
    else if (ch == u',')
      key = Qt::Key_Comma;
    else if (ch == u'.')
      key = Qt::Key_Period;
    else if (ch == u'-')
      key = Qt::Key_Minus;
    else if (ch == u'~')
    {
      // A key of this program's command line: Delete empties the shot.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
      QApplication::sendEvent(grid, &press);
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(grid, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(grid, &release);
  }
}

struct TStoreJob
{
  int ParticipantID = 0;
  QString Keys;
  bool Hold = false;
  bool GoReceived = false;
  QPointer<TfrmResultEdit> Window;
  bool Typed = false;
};

void TypeAndStore(TStoreJob &job)
{
  if (job.Typed || !job.Window)
    return;
  job.Typed = true;
  TfrmResultEdit &window = *job.Window;
  TypeKeys(window.Grid(), job.Keys);
  auto *total = window.findChild<QLabel *>(QStringLiteral("stTotalPersonal"));
  const QString shown = total ? total->text() : QString();
  // The last shot asks whether entry is done; answered No, the window
  // waits for OK (a Yes would have stored and closed it already).
  if (job.Window && job.Window->isVisible())
  {
    auto *ok = window.findChild<QPushButton *>(QStringLiteral("btnOk"));
    if (!ok)
    {
      Fail(QStringLiteral("the result window has no OK button"));
      return;
    }
    ClickAsEvent(*ok);
  }
  if (job.Window && job.Window->isVisible())
  {
    // The store failed (its message went out as a "message" line): the
    // window stays open with the shots, as for the user; the job ends.
    static_cast<QDialog *>(job.Window.data())->reject();
    Fail(QStringLiteral("the result of participant %1 was not stored").arg(job.ParticipantID));
    return;
  }
  Say(QStringLiteral("stored participant=%1 total=%2").arg(job.ParticipantID).arg(shown));
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void RunStoreResult(TfrmVinter &main, TStoreJob &job)
{
  auto *panel = dynamic_cast<TfrmParticipantsShortCompetition *>(main.ParticipantsPanel());
  if (!panel)
  {
    Fail(QStringLiteral("no participants panel of an open competition is docked"));
    return;
  }
  panel->RefreshList();
  if (!panel->cdsParticipants().Locate(QStringLiteral("ParticipantID"), {job.ParticipantID}))
  {
    Fail(QStringLiteral("participant %1 is not in the participants list").arg(job.ParticipantID));
    return;
  }
  // The result window is modal: it is driven from the event loop it runs.
  WaitFor(
      [&job]
      {
        job.Window = qobject_cast<TfrmResultEdit *>(QApplication::activeModalWidget());
        return !job.Window.isNull();
      },
      [&job]
      {
        Say(QStringLiteral("ready"));
        if (!job.Hold || job.GoReceived)
          TypeAndStore(job);
      },
      QStringLiteral("the result window did not open"));
  TriggerAsEvent(*panel->actScoreEdit);
}

int ParseNumber(const QString &text, const char *what)
{
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value <= 0)
    throw Exception(QStringLiteral("not a valid %1: \"%2\"").arg(QLatin1String(what), text));
  return value;
}

} // namespace

int main(int argc, char *argv[])
{
  TVnApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vinter"));
  QApplication::setOrganizationName(QStringLiteral("Corvane"));
  QStandardPaths::setTestModeEnabled(true);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() < 5)
  {
    std::fprintf(stderr,
                 "usage: %s <ini file> final-monitor <competition id> <final display id>\n"
                 "       %s <ini file> store-result <competition id> <participant id> <keys> [hold]\n",
                 argv[0], argv[0]);
    return 2;
  }
  int competitionID = 0;
  int finalDisplayID = 0;
  TStoreJob storeJob;
  const QString job = arguments.at(2);
  try
  {
    competitionID = ParseNumber(arguments.at(3), "competition id");
    if (job == QLatin1String("final-monitor"))
      finalDisplayID = ParseNumber(arguments.at(4), "final display id");
    else if (job == QLatin1String("store-result") && arguments.size() >= 6)
    {
      storeJob.ParticipantID = ParseNumber(arguments.at(4), "participant id");
      storeJob.Keys = arguments.at(5);
      storeJob.Hold = arguments.size() >= 7 && arguments.at(6) == QLatin1String("hold");
    }
    else
      throw Exception(QStringLiteral("unknown job or missing arguments: ") + arguments.mid(2).join(u' '));

    // This workstation's program ini is a copy of the one given.
    QFile ini(arguments.at(1));
    if (!ini.open(QIODevice::ReadOnly) || WriteProgramIni(QString::fromUtf8(ini.readAll())).isEmpty())
      throw Exception(QStringLiteral("cannot read the program ini \"%1\"").arg(arguments.at(1)));
  }
  catch (const Exception &e)
  {
    Say(QStringLiteral("error ") + e.Message());
    return 2;
  }

  // Nobody sits at this workstation: every message box is reported and
  // answered with its safe button.
  SetMessageBoxHandler(
      [](const TMessageBoxRequest &request)
      {
        Say(QStringLiteral("message ") + request.Text);
        return request.Buttons == TMessageBoxButtons::YesNo ? mrNo : mrOk;
      });
  TInputLines input(
      [&storeJob](const QString &line)
      {
        if (line == QLatin1String("go"))
        {
          storeJob.GoReceived = true;
          if (storeJob.Window)
            TypeAndStore(storeJob);
        }
        else if (line == QLatin1String("stop") || line == QLatin1String("eof"))
        {
          // Every window closes as the user closes it, then the program ends
          // as it does after File, Close.
          for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmFinalMonitor *>(widget))
              widget->close();
          QCoreApplication::exit(0);
        }
      });

  RegisterVinterSystemData(VnDatabase());
  const int exitCode = RunVinter(arguments.mid(0, 1),
                                 [&](TfrmVinter &main)
                                 {
                                   if (!VnDatabase().IsConnected())
                                   {
                                     Fail(QStringLiteral("not connected"));
                                     return;
                                   }
                                   // The competition is opened as the competition list opens the one
                                   // chosen there.
                                   if (!CompetitionManagement().LoadCompetition(competitionID))
                                   {
                                     Fail(QStringLiteral("competition %1 does not exist").arg(competitionID));
                                     return;
                                   }
                                   main.ApplyCompetition();
                                   Say(QStringLiteral("started"));
                                   // The job runs inside the program's message loop, as the user's
                                   // menu choices do.
                                   QTimer::singleShot(0, &main,
                                                      [&main, &storeJob, finalDisplayID]
                                                      {
                                                        if (finalDisplayID > 0)
                                                          RunFinalMonitor(main, finalDisplayID);
                                                        else
                                                          RunStoreResult(main, storeJob);
                                                      });
                                 });
  Say(QStringLiteral("exit %1").arg(exitCode));
  return exitCode;
}
