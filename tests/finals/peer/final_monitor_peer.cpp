// A second workstation for the final monitor tests: runs one final monitor
// off screen on a display row and writes the state of every frame it
// renders to stdout, one line each:
//
//   frame type=<display type> shot=<shot> shootoff=<shoot-off> counter=<0|1> remaining=<seconds>
//
// and "error <message>" when a poll fails. Its own clock may run apart from
// the server's by a number of seconds, as on a workstation set wrong.
//
//   vinter_final_monitor_peer <ini file> <final display id> <clock shift in seconds>

#include <QApplication>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>

#include "app/database.h"
#include "finals/ui/final_monitor_form.h"
#include "framework/exceptions.h"
#include "model/final_display_bo.h"
#include "support/program_ini.h"

int main(int argc, char **argv)
{
  if (argc < 4)
  {
    std::fprintf(stderr, "usage: %s <ini file> <final display id> <clock shift in seconds>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
  QCoreApplication::setApplicationName(QStringLiteral("Vinter"));
  QStandardPaths::setTestModeEnabled(true);
  const int display = QString::fromLocal8Bit(argv[2]).toInt();
  const double shift = QString::fromLocal8Bit(argv[3]).toDouble() / 86400.0;
  try
  {
    QFile ini(QString::fromLocal8Bit(argv[1]));
    if (!ini.open(QIODevice::ReadOnly) || WriteProgramIni(QString::fromUtf8(ini.readAll())).isEmpty())
    {
      std::fprintf(stderr, "no ini\n");
      return 1;
    }
    if (!VnDatabase().Connect(false))
      return 1;
    TfrmFinalMonitor monitor;
    monitor.SetClock([shift] { return Now() + shift; });
    monitor.SetErrorCallback(
        [](const QString &message)
        {
          std::printf("error %s\n", qUtf8Printable(message));
          std::fflush(stdout);
        });
    monitor.SetRenderCallback(
        [](void *, TfrmFinalMonitor &m)
        {
          const TFinalDisplayBO &row = m.Display();
          std::printf("frame type=%d shot=%d shootoff=%d counter=%d remaining=%d\n",
                      row.TFinalDisplayWrapper::GetDisplayType(), row.GetShotNumber(),
                      row.GetShootOffNumber(), m.CountdownShown() ? 1 : 0, m.RemainingSeconds());
          std::fflush(stdout);
        },
        nullptr);
    monitor.StartOffscreen(display, 800, 600);
    return app.exec();
  }
  catch (const Exception &e)
  {
    std::fprintf(stderr, "%s\n", qUtf8Printable(e.Message()));
    return 1;
  }
}
