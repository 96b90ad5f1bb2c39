/*
 * Runs a second copy of the program as a separate station process and talks to it line by line
 * over its standard input and output. Start gives each run its own home, XDG folders and Firebird
 * lock folder, then ReadLines collects the station's complete stdout lines into FLines and its
 * stderr into FErrors. FNext marks the first line not yet examined, so successive WaitForLine
 * calls consume the output in order and never return the same line twice. WaitForMonitor builds on
 * WaitForLine to parse a "monitor" header and its "finalist" lines up to "end"; Stop, also run by
 * the destructor and by each Start, asks the station to stop and kills it if it does not end.
 */
#include "second_station.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>

#include "support/firebird_test_server.h"
#include "support/test_env.h"
#include "support/test_paths.h"

namespace
{
// Returns the text after "name=" up to the next whitespace, or an empty string if the field is
// absent; in "finalist rank=2 total=98.4" the name "total" gives "98.4". The \b keeps a name from
// matching the tail of a longer word.
QString FieldText(const QString &line, const char *name)
{
  const QRegularExpression pattern(QStringLiteral("\\b%1=(\\S*)").arg(QLatin1String(name)));
  return pattern.match(line).captured(1);
}

// An absent or non-numeric field reads as 0.
int Field(const QString &line, const char *name)
{
  return FieldText(line, name).toInt();
}
} // namespace

TSecondStation::TSecondStation() = default;

TSecondStation::~TSecondStation()
{
  Stop();
}

QString TSecondStation::Program()
{
  return VinterSecondStationPath();
}

// Writes an ini in the program's CRLF layout from the test server's credentials; returns the file
// name, or an empty string if the file cannot be opened.
QString TSecondStation::WriteServerIni(const QString &fileName, const TFirebirdTestServer &server,
                                       const QString &databasePath, const QString &language)
{
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return QString();
  file.write(QStringLiteral("[General]\r\nDefaultLanguage=%1\r\n\r\n[Database]\r\nLayerName=UIB\r\n"
                            "UserName=%2\r\nPassword=%3\r\nCharacterset=NONE\r\nDatabaseName=%4\r\n"
                            "ServerName=%5\r\n")
                 .arg(language, server.UserName(), server.Password(), databasePath, server.ServerName())
                 .toUtf8());
  return fileName;
}

void TSecondStation::StartFinalMonitor(const QString &iniFile, int competitionID, int finalDisplayID)
{
  // Arguments are the ini file, the command word, then the competition and final display IDs.
  Start({iniFile, QStringLiteral("final-monitor"), QString::number(competitionID),
         QString::number(finalDisplayID)});
}

void TSecondStation::StartStoreResult(const QString &iniFile, int competitionID, int participantID,
                                      const QString &keys, bool hold)
{
  QStringList arguments{iniFile, QStringLiteral("store-result"), QString::number(competitionID),
                        QString::number(participantID), keys};
  // "hold" is appended only when asked, as an extra argument after the keys.
  if (hold)
    arguments << QStringLiteral("hold");
  Start(arguments);
}

void TSecondStation::Start(const QStringList &arguments)
{
  // Any earlier station of this object is stopped first and its output dropped, so the lines read
  // afterwards belong to this run only.
  Stop();
  FLines.clear();
  FNext = 0;
  FErrors.clear();
  // A folder of its own: the station's settings, its program ini and its
  // Firebird lock folder are not the test's.
  static int counter = 0;
  // The counter is shared by every station in the test process, so each start gets a new folder:
  // station1, station2 and so on.
  FHome = VinterTestProcessDir() + QStringLiteral("/station%1").arg(++counter);
  const QString home = FHome + QStringLiteral("/home");
  QDir().mkpath(home);
  QDir().mkpath(FHome + QStringLiteral("/fblock"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
  env.insert(QStringLiteral("FIREBIRD_LOCK"), FHome + QStringLiteral("/fblock"));
  // A platform the caller has set is kept; otherwise the station runs without a display.
  if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

  FProcess = std::make_unique<QProcess>();
  FProcess->setProcessEnvironment(env);
  // Stdout and stderr stay apart so only stdout is read as protocol lines.
  FProcess->setProcessChannelMode(QProcess::SeparateChannels);
  FProcess->start(Program(), arguments);
  // A start failure is recorded as a line, so waits and Diagnostics report it.
  if (!FProcess->waitForStarted(30000))
    FLines << QStringLiteral("error the station did not start: ") + FProcess->errorString();
}

void TSecondStation::ReadLines()
{
  if (!FProcess)
    return;
  // Only complete lines are taken; a partial line stays buffered until its newline arrives.
  while (FProcess->canReadLine())
    FLines << QString::fromUtf8(FProcess->readLine()).trimmed();
  FErrors += FProcess->readAllStandardError();
}

QString TSecondStation::WaitForLine(const std::function<bool(const QString &)> &accept, int milliseconds)
{
  QElapsedTimer clock;
  clock.start();
  for (;;)
  {
    ReadLines();
    while (FNext < FLines.size())
    {
      const QString &line = FLines.at(FNext++);
      if (accept(line))
        return line;
    }
    // Once the station has ended or the time is up, one short last read picks up output that
    // arrived after the state changed, before giving up with an empty string.
    if (!Running() || clock.elapsed() >= milliseconds)
    {
      // What the station wrote last, before it ended.
      if (FProcess)
      {
        FProcess->waitForReadyRead(100);
        ReadLines();
        while (FNext < FLines.size())
        {
          const QString &line = FLines.at(FNext++);
          if (accept(line))
            return line;
        }
      }
      return QString();
    }
    // The test's own windows go on working while it waits.
    QCoreApplication::processEvents();
    // Waits at most 50 ms for output, so the loop does not spin while keeping events flowing.
    FProcess->waitForReadyRead(50);
  }
}

QString TSecondStation::WaitForLine(const QString &prefix, int milliseconds)
{
  return WaitForLine([&prefix](const QString &line) { return line.startsWith(prefix); }, milliseconds);
}

bool TSecondStation::WaitForMonitor(const std::function<bool(const TStationMonitorReport &)> &accept,
                                    TStationMonitorReport *report, int milliseconds)
{
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds)
  {
    // Each header wait gets only the time left, so the whole call keeps to its limit.
    const QString head = WaitForLine(QStringLiteral("monitor "), int(milliseconds - clock.elapsed()));
    if (head.isEmpty())
      return false;
    TStationMonitorReport current;
    current.DisplayType = Field(head, "type");
    current.ShotNumber = Field(head, "shot");
    current.ShootOffNumber = Field(head, "shootoff");
    current.Error = head.mid(head.indexOf(QLatin1String(" error=")) + 7);
    for (;;)
    {
      // A finalist line gets at least 1000 ms even when the overall time is nearly spent, so a
      // report already begun can still be read to its end.
      const QString line =
          WaitForLine([](const QString &l)
                      { return l == QLatin1String("end") || l.startsWith(QLatin1String("finalist ")); },
                      int(std::max<qint64>(1000, milliseconds - clock.elapsed())));
      if (line.isEmpty())
        return false;
      if (line == QLatin1String("end"))
        break;
      TStationFinalist finalist;
      finalist.Rank = Field(line, "rank");
      finalist.Number = Field(line, "number");
      finalist.Total = FieldText(line, "total");
      finalist.ShootOff = FieldText(line, "shootoff");
      finalist.StillIn = Field(line, "in") == 1;
      finalist.Name = line.mid(line.indexOf(QLatin1String(" name=")) + 6);
      current.Finalists.push_back(finalist);
    }
    // A report the predicate rejects is dropped and the next header is waited for.
    if (accept(current))
    {
      if (report)
        *report = current;
      return true;
    }
  }
  return false;
}

void TSecondStation::Go()
{
  if (Running())
  {
    // A line the station reads on its standard input; it is sent only while the station runs.
    FProcess->write("go\n");
    FProcess->waitForBytesWritten(5000);
  }
}

// Returns true at once when no station was started; otherwise polls in 50 ms steps with events
// processed, then reads the last output.
bool TSecondStation::WaitForFinished(int milliseconds)
{
  if (!FProcess)
    return true;
  QElapsedTimer clock;
  clock.start();
  while (Running() && clock.elapsed() < milliseconds)
  {
    QCoreApplication::processEvents();
    FProcess->waitForFinished(50);
  }
  ReadLines();
  return !Running();
}

int TSecondStation::ExitCode() const
{
  // A crash, a kill or no process at all reads as -1, so only a normal exit yields the station's
  // own code.
  return FProcess && FProcess->exitStatus() == QProcess::NormalExit ? FProcess->exitCode() : -1;
}

bool TSecondStation::Running() const
{
  return FProcess && FProcess->state() != QProcess::NotRunning;
}

void TSecondStation::Stop()
{
  if (!FProcess)
    return;
  if (Running())
  {
    // The stop line is sent, then the write channel closed so the station also sees end of input.
    FProcess->write("stop\n");
    FProcess->closeWriteChannel();
    if (!WaitForFinished(15000))
    {
      // Only this station's own process, by its id.
      const qint64 pid = FProcess->processId();
      if (pid > 0)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
      FProcess->waitForFinished(5000);
    }
  }
  ReadLines();
}

// Reads any pending output, then joins every line with the collected stderr for a failure message.
std::string TSecondStation::Diagnostics()
{
  ReadLines();
  return (FLines.join(QLatin1Char('\n')) + QStringLiteral("\n--- stderr:\n") + QString::fromUtf8(FErrors))
      .toStdString();
}
