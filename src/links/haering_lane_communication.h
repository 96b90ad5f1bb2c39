#pragma once

#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "links/lane_thread.h"

// Milliseconds on a clock that never goes back: the time of the rule that
// drops a repeated shot message.
using THaeringClock = std::function<qint64()>;
using THaeringPacer = TLanePacer;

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
class THaeringLaneCommunication : public TLaneThread<THaeringLaneCommunication>
{
public:
  using TMessageEvent = std::function<void(THaeringLaneCommunication *sender, int lane, const QString &text)>;

  // Largest message file read; a larger one is no message of the
  // installation: its beginning is set aside through OnUnreadable.
  static constexpr qint64 KMaxMessageSize = 64 * 1024;

  // Makes the lane, lets `prepare` set it up (events, clock) and starts its thread.
  static std::shared_ptr<THaeringLaneCommunication>
  Start(int lane, const QString &path, int pollDelay, std::shared_ptr<TLinkHandOver> handOver,
        const std::function<void(THaeringLaneCommunication &lane)> &prepare = {});

  QString Path() const { return LockedGet(FPath); }
  // The control folder; "/" is added when missing. Empty: no folder, nothing
  // is read or written.
  void SetPath(const QString &path);
  // Files are read and written only while active.
  void SetActive(bool value) { FActive = value; }
  int PollDelay() const { return FPollDelay; }
  void SetPollDelay(int milliseconds) { FPollDelay = milliseconds; }
  // How long the thread waits for the installation to take a message, or
  // for a message file to become readable (5000 ms).
  void SetExchangeTimeout(int milliseconds) { FExchangeTimeout = milliseconds; }
  void SetClock(THaeringClock clock) { LockedSet(FClock, std::move(clock)); }

  // Raised on the main thread for every received message.
  void SetOnMessage(TMessageEvent handler) { LockedSet(FOnMessage, std::move(handler)); }
  // Raised on the lane's own thread for every message written.
  void SetOnSent(TMessageEvent handler) { LockedSet(FOnSent, std::move(handler)); }
  // Raised on the main thread with the beginning of a message file too large
  // to be a message; the control file goes once it returned.
  void SetOnUnreadable(TMessageEvent handler) { LockedSet(FOnUnreadable, std::move(handler)); }
  void ClearEvents();

  // Queues the text as it is; a text in double quotes loses them. The
  // thread writes a message when the installation has taken the one before.
  void SendText(const QString &text);

  // The setup message of a link for this lane: "67 " and thirteen fields.
  static QString SetupMessage(int lane, const THaeringLinkItem &item);
  // The message of a lane command.
  static QString CommandText(TLaneCommand command);

private:
  friend class TLaneThread<THaeringLaneCommunication>;

  struct TReceived
  {
    QString Text;
    // The control file that is deleted once the message was handled; empty
    // when there is none.
    QString ControlFile;
    // Not a message: handed to OnUnreadable.
    bool Unreadable = false;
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
  void QueueCommand(const QString &text) { QueueOutgoing(0, text); }
  qint64 Now() const;

  std::atomic<int> FPollDelay;
  std::atomic<int> FExchangeTimeout{5000};

  // Under FStateLock.
  QString FPath;
  THaeringClock FClock;
  TMessageEvent FOnMessage;
  TMessageEvent FOnSent;
  TMessageEvent FOnUnreadable;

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
