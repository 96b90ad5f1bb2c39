#pragma once

#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class TLinkHandOver;

// Milliseconds on a clock that never goes back: the time of the rule that
// drops a repeated shot message.
using THaeringClock = std::function<qint64()>;
// Given a lane and the pause its thread is about to take between two passes,
// returns the pause to take (tests step the lanes with it).
using THaeringPacer = std::function<int(int lane, int milliseconds)>;

// The worker thread of one lane of a Häring installation. The installation and
// this system exchange messages through files in a shared control folder:
//   "HServ<n>.nrt" the message to the installation in double quotes, then
//   "HServ<n>.ctl" the same message without them; the installation deletes
//                  the .ctl when it has taken the message.
//   "HSlav<n>.nrt" a message from the installation, then "HSlav<n>.ctl"; this
//                  thread deletes the .ctl once the message was handled.
// A received message is handed to the main thread, and the thread waits until
// it was handled there. The thread ends when Terminate is called or the
// hand-over closes, and the object lives as long as its last owner.
class THaeringLaneCommunication : public std::enable_shared_from_this<THaeringLaneCommunication>
{
public:
  using TMessageEvent = std::function<void(THaeringLaneCommunication *sender, int lane, const QString &text)>;
  using TErrorEvent = std::function<void(THaeringLaneCommunication *sender, const QString &text)>;

  // Largest message file read; a larger one is no message of the
  // installation: its beginning is set aside through OnUnreadable.
  static constexpr qint64 KMaxMessageSize = 64 * 1024;
  // A received message the main thread could not handle stays first in the
  // queue (and its control file in place) and is offered again after a pause
  // that grows from the first to the last; it is never given up.
  static constexpr int KFirstRetryPause = 100;
  static constexpr int KMaxRetryPause = 5000;

  // Makes the lane, lets `prepare` set it up (events, clock) and starts its thread.
  static std::shared_ptr<THaeringLaneCommunication>
  Start(int lane, const QString &path, int pollDelay, std::shared_ptr<TLinkHandOver> handOver,
        const std::function<void(THaeringLaneCommunication &lane)> &prepare = {});
  ~THaeringLaneCommunication();
  THaeringLaneCommunication(const THaeringLaneCommunication &) = delete;
  THaeringLaneCommunication &operator=(const THaeringLaneCommunication &) = delete;

  int Lane() const { return FLane; }
  QString Path() const;
  // The control folder; "/" is added when missing. Empty: no folder, nothing
  // is read or written.
  void SetPath(const QString &path);
  // Files are read and written only while active.
  bool Active() const { return FActive; }
  void SetActive(bool value) { FActive = value; }
  int PollDelay() const { return FPollDelay; }
  void SetPollDelay(int milliseconds) { FPollDelay = milliseconds; }
  // How long the thread waits for the installation to take a message, or
  // for a message file to become readable (5000 ms).
  void SetExchangeTimeout(int milliseconds) { FExchangeTimeout = milliseconds; }
  void SetClock(THaeringClock clock);
  void SetPacer(THaeringPacer pacer);

  // Raised on the main thread for every received message.
  void SetOnMessage(TMessageEvent handler);
  // Raised on the main thread with "Lane <n>: " and the error text.
  void SetOnError(TErrorEvent handler);
  // Raised on the lane's own thread for every message written.
  void SetOnSent(TMessageEvent handler);
  // Raised on the main thread with the beginning of a message file too large
  // to be a message; the control file goes once it returned.
  void SetOnUnreadable(TMessageEvent handler);
  void ClearEvents();

  // The lane commands: each queues one text, which the thread writes when the
  // installation has taken the one before.
  void SendStart();
  void SendHalt();
  void SendEnd();
  void SendUnlock();
  void SendMatch();
  void SendSighters();
  void SendBlockOff();
  void SendFinalMode();
  void SendQualificationMode();
  // "25" and the rank; a negative rank clears it ("25 ").
  void SendPosition(int position);
  void SendSetup(const class THaeringLinkItem &item);
  // The text as it is; a text in double quotes loses them.
  void SendText(const QString &text);
  void ClearSendQueue();
  int SendQueueCount() const;

  // Asks the thread to end after its current step; returns at once.
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // The thread has left its loop.
  bool Finished() const { return FFinished; }
  // Waits for the thread to end. Not from inside a routine the thread
  // handed to the calling thread.
  void WaitFor();
  // Lets the thread end on its own (the object then lives until it has).
  void Detach();
  // True while the thread waits for the main thread to handle a message
  // that has started running there.
  bool InHandOver() const { return FInHandOver; }

  // Lane threads of this process that have not ended yet.
  static int RunningCount();

  // The setup message of a link for this lane: "67 " and thirteen fields.
  static QString SetupMessage(int lane, const class THaeringLinkItem &item);

private:
  struct TReceived
  {
    QString Text;
    // The control file that is deleted once the message was handled; empty
    // when there is none.
    QString ControlFile;
    // Not a message: handed to OnUnreadable.
    bool Unreadable = false;
  };
  struct TQueued
  {
    QString Text;
    quint64 Serial = 0;
  };

  THaeringLaneCommunication(int lane, const QString &path, int pollDelay,
                            std::shared_ptr<TLinkHandOver> handOver);

  void Execute();
  bool ReceiveStep();
  bool SendStep();
  void ReadFromFiles();
  // The file's text; tooLarge tells that only its beginning was read.
  std::optional<QString> ReadMessageFile(const QString &fileName, bool &tooLarge);
  bool PassOn(TReceived &message);
  bool WriteMessage(const QString &text);
  void Acknowledge(const QString &controlFile);
  void ReportError(const QString &text);
  void Queue(const QString &text);
  bool Pause(int milliseconds);
  qint64 Now() const;
  bool Stopping() const;

  const int FLane;
  std::shared_ptr<TLinkHandOver> FHandOver;
  std::thread FThread;

  std::atomic<bool> FActive{false};
  std::atomic<int> FPollDelay;
  std::atomic<int> FExchangeTimeout{5000};
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FInHandOver{false};
  std::atomic<bool> FFinished{false};

  // Guards the path, the clock, the pacer and the events.
  mutable std::mutex FStateLock;
  QString FPath;
  THaeringClock FClock;
  THaeringPacer FPacer;
  TMessageEvent FOnMessage;
  TErrorEvent FOnError;
  TMessageEvent FOnSent;
  TMessageEvent FOnUnreadable;

  mutable std::mutex FSendLock;
  std::deque<TQueued> FSendQueue;
  quint64 FNextSerial = 1;
  QString FLastSent;
  qint64 FLastSentTime = 0;

  std::mutex FReceiveLock;
  std::deque<TReceived> FReceiveQueue;
  // The last shot message read and when; a copy within 30 seconds is dropped.
  QString FLastShot;
  qint64 FLastShotTime = 0;
  qint64 FLastReadTime = 0;
  // Failures in a row of the first received message, and when it is offered again.
  int FRetries = 0;
  qint64 FRetryAt = 0;
};
