#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

// Plays a Häring installation in a control folder, on a thread of its own:
// writes "HSlav<n>.nrt" and then "HSlav<n>.ctl" for every message given to
// Send (once the lane's previous .ctl is gone), and takes every message of
// the system ("HServ<n>.ctl" appears: read both files, delete the .ctl) on
// the lanes it takes from.
class TFakeInstallation
{
public:
  struct TTaken
  {
    int Lane = 0;
    QByteArray Message;
    QByteArray Control;
  };

  explicit TFakeInstallation(QString folder);
  ~TFakeInstallation();

  // Raw bytes for the lane's message file, written as they are.
  void Send(int lane, const QByteArray &message);
  // Lanes whose messages are left lying (all are taken at first).
  void SetTaking(int lane, bool taking);
  std::vector<TTaken> Taken() const;
  std::vector<QByteArray> TakenOf(int lane) const;
  // Messages given to Send that are not written yet.
  int Waiting() const;

  QString File(const QString &name) const { return FFolder + QLatin1Char('/') + name; }

private:
  void Run();
  void Pass();

  QString FFolder;
  mutable std::mutex FLock;
  std::condition_variable FChanged;
  bool FStop = false;
  std::deque<std::pair<int, QByteArray>> FOutgoing;
  std::set<int> FIgnored;
  std::vector<TTaken> FTaken;
  std::thread FThread;
};

// Runs the event loop until the condition holds or ten seconds have passed.
bool WaitUntil(const std::function<bool()> &condition);
// Waits without running the event loop, as a main thread busy elsewhere does.
bool WaitWithoutEvents(const std::function<bool()> &condition);
