#pragma once

// A second workstation in a test: the program itself, in a process of its
// own (vinter_second_station, tests/program/station), logged in to the same
// database as the test through the loopback Firebird server
// (support/firebird_test_server.h), doing one job through its windows.
//
// Its command line:
//
//   vinter_second_station <ini file> final-monitor <competition id> <final display id>
//   vinter_second_station <ini file> store-result <competition id> <participant id> <keys> [hold]
//
// <ini file> is a program ini (the one the test wrote for itself will do);
// the station copies it as its own. The program starts as the vinter
// executable does (services, main window, start-up, login with the ini's
// user and password), then opens the competition as the competition list
// does, and runs the job from its message loop:
//
//   final-monitor  the main window's "Finale monitor..." action, choosing the
//                  display row in the list of final displays when that shows;
//                  the monitor window keeps running, polling the database,
//                  until "stop" or the end of the standard input.
//   store-result   (competitions whose panel is the short one: open,
//                  international and simple matches) the participant's row
//                  in the docked participants panel, the panel's result
//                  action, <keys> typed into the shot grid of the result
//                  window from its first empty cell as the user types them,
//                  then OK. Whole points: a digit a shot, "-" a ten ("97-"
//                  is 9, 7, 10); when the window enters tenths, a shot and
//                  its tenth ("97-4" is 9.7, 10.4). "*" is the inner-ten
//                  key, "~" the Delete key. The question after the last
//                  shot is answered No, then OK stores. With "hold" the
//                  keys wait, after "ready", for a line "go" on the
//                  standard input, so that two stations can store together.
//
// Standard output, UTF-8, one report per line:
//
//   started                                  logged in, the competition open
//   ready                                    the job's window is open
//   monitor type=<t> shot=<s> shootoff=<n> error=<poll error>
//   finalist rank=<position> number=<start number> total=<0.0> shootoff=<0.0> in=<0|1> name=<last>, <first>
//   end                                      after the finalists, in ranked order; a
//                                            block comes whenever what the monitor
//                                            holds has changed after a poll
//   stored participant=<id> total=<the window's personal total>
//   message <text>                           a message box (answered OK, or No)
//   error <text>                             the job failed (exit code 1, 2 for usage)
//   exit <code>                              the program ended
//
// Standard input: "go" (see hold), "stop" (or end of input) closes the
// windows and ends the program as File, Close does.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QProcess;
class TFirebirdTestServer;

// One finalist as the second station's final monitor reported it.
struct TStationFinalist
{
  int Rank = 0;
  int Number = 0;
  QString Total;
  QString ShootOff;
  bool StillIn = false;
  QString Name;
};

// One report of the final monitor.
struct TStationMonitorReport
{
  int DisplayType = 0;
  int ShotNumber = 0;
  int ShootOffNumber = 0;
  QString Error;
  std::vector<TStationFinalist> Finalists;
};

class TSecondStation
{
public:
  TSecondStation();
  // Stops the station (as Stop) when it still runs.
  ~TSecondStation();
  TSecondStation(const TSecondStation &) = delete;
  TSecondStation &operator=(const TSecondStation &) = delete;

  // Writes a program ini that logs in to the database file through the
  // server (as a second workstation's ini does); returns its path.
  static QString WriteServerIni(const QString &fileName, const TFirebirdTestServer &server,
                                const QString &databasePath,
                                const QString &language = QStringLiteral("nl-NL"));

  // Start the station with a job; each returns at once. The station gets a
  // HOME, settings and lock folder of its own below the test process's
  // folder.
  void StartFinalMonitor(const QString &iniFile, int competitionID, int finalDisplayID);
  void StartStoreResult(const QString &iniFile, int competitionID, int participantID, const QString &keys,
                        bool hold = false);

  // Waits (bounded) for an output line that the predicate accepts and
  // returns it; empty when none came in time or the station ended. Lines
  // already read are searched from the last one waited for on.
  QString WaitForLine(const std::function<bool(const QString &)> &accept, int milliseconds = 30000);
  QString WaitForLine(const QString &prefix, int milliseconds = 30000);
  // Waits for the next full monitor block that the predicate accepts.
  bool WaitForMonitor(const std::function<bool(const TStationMonitorReport &)> &accept,
                      TStationMonitorReport *report = nullptr, int milliseconds = 30000);
  // Sends "go" (a held store-result types its keys now).
  void Go();
  // Waits for the station to end; false when it did not in time.
  bool WaitForFinished(int milliseconds = 30000);
  int ExitCode() const;
  // "stop", then the end of input; killed by its process id when it does
  // not end in time.
  void Stop();

  bool Running() const;
  // Every line read so far.
  const QStringList &Lines() const { return FLines; }
  // The lines and the error output, for failure messages.
  std::string Diagnostics();
  // The program's path.
  static QString Program();

private:
  void Start(const QStringList &arguments);
  void ReadLines();

  std::unique_ptr<QProcess> FProcess;
  QStringList FLines;
  int FNext = 0;
  QString FHome;
  QByteArray FErrors;
};
