#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QTcpSocket;
class TLaneJournal;
class TLinkHandOver;
class THaeringLinkItem;

// Given a lane and the pause its thread is about to take between two passes,
// returns the pause to take (tests step the lanes with it).
using TIntarsoPacer = std::function<int(int lane, int milliseconds)>;

// How long a lane waits for the controller; tests shorten them.
struct TIntarsoTimeouts
{
  int Connect = 500;
  // A frame must complete within this time once its first byte came.
  int Read = 3000;
  // Waits for the first byte of a pass and for the rest of a frame.
  int FirstByte = 5;
  int MoreBytes = 10;
  // Between two frames written in one pass.
  int BetweenWrites = 10;
};

// The worker thread of one Intarso lane. The lane controller is a TCP server;
// both sides exchange frames 0x55 0x55, a code byte, the length of the text
// (32 bits, little-endian) and the text. Commands go out with code 255.
// Every event is raised on the main thread (the thread of the hand-over)
// while the lane thread waits without holding any of its locks. The thread
// ends when Terminate is called or the hand-over closes; the object lives as
// long as its last owner.
class TIntarsoLaneCommunication : public std::enable_shared_from_this<TIntarsoLaneCommunication>
{
public:
  using TMessageEvent =
      std::function<void(TIntarsoLaneCommunication *sender, int lane, const QString &text, int code)>;
  using TErrorEvent = std::function<void(TIntarsoLaneCommunication *sender, const QString &text)>;
  using TLaneEvent = std::function<void(TIntarsoLaneCommunication *sender, int lane)>;

  static constexpr int KCommandCode = 255;
  // Real messages are about 100 bytes; a longer text is a framing error, and
  // such a frame is skipped whole.
  static constexpr quint32 KMaxTextLength = 64 * 1024;
  static constexpr int KMaxFailurePause = 1500;
  // A received message the main thread could not handle (its store failed)
  // stays first in the queue and is offered again after a pause that grows
  // from the first to the last, and stays there: it is never given up.
  static constexpr int KFirstRetryPause = 100;
  static constexpr int KMaxRetryPause = 5000;
  // Messages handed on in one pass; the socket is read between them.
  static constexpr int KHandOversPerPass = 20;

  // Makes the lane, lets `prepare` set it up (events, time-outs) and starts its thread.
  static std::shared_ptr<TIntarsoLaneCommunication>
  Start(int lane, int interval, std::shared_ptr<TLinkHandOver> handOver,
        const std::function<void(TIntarsoLaneCommunication &lane)> &prepare = {});
  ~TIntarsoLaneCommunication();
  TIntarsoLaneCommunication(const TIntarsoLaneCommunication &) = delete;
  TIntarsoLaneCommunication &operator=(const TIntarsoLaneCommunication &) = delete;

  int Lane() const { return FLane; }
  // Nothing is exchanged while inactive.
  bool Active() const { return FActive; }
  void SetActive(bool value);
  // A change takes effect at the next connection.
  QString Host() const;
  void SetHost(const QString &host);
  int Port() const { return FPort; }
  void SetPort(int port) { FPort = port; }
  int Interval() const { return FInterval; }
  void SetInterval(int milliseconds) { FInterval = milliseconds; }
  int FailureCount() const { return FFailures; }
  void SetTimeouts(const TIntarsoTimeouts &timeouts);
  void SetPacer(TIntarsoPacer pacer);
  // Where every frame read is written before it is handed on; none: not written.
  void SetJournal(std::shared_ptr<TLaneJournal> journal);
  // Received messages not handled yet.
  int ReceiveQueueCount() const;
  // Times in a row the first received message could not be handled.
  int RetryCount() const { return FRetries; }
  // Why the last connect failed (the socket's own words); empty once
  // connected. A failed connect is no error of the lane: OnDisconnected
  // tells it, and its handler can read the reason here.
  QString ConnectError() const;

  void SetOnMessage(TMessageEvent handler);
  void SetOnSent(TMessageEvent handler);
  // "Lane <n>: " and the error text.
  void SetOnError(TErrorEvent handler);
  void SetOnConnected(TLaneEvent handler);
  void SetOnDisconnected(TLaneEvent handler);
  void ClearEvents();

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
  void SendSetup(const THaeringLinkItem &item);
  void SendText(int code, const QString &text);
  void ClearSendQueue();
  int SendQueueCount() const;

  // The setup message of the Häring link with a fourteenth field "15".
  static QString SetupMessage(int lane, const THaeringLinkItem &item);
  // The frame of a text as it goes on the wire.
  static QByteArray Frame(int code, const QString &text);

  // Asks the thread to end after its current step; returns at once.
  void Terminate();
  bool Terminated() const { return FTerminated; }
  bool Finished() const { return FFinished; }
  // Waits for the thread to end; not from inside a routine it handed over.
  void WaitFor();
  void Detach();
  // True while a routine of this lane runs on the main thread.
  bool InHandOver() const { return FInHandOver; }

  // Lane threads of this process that have not ended yet.
  static int RunningCount();

private:
  struct TEntry
  {
    int Code = 0;
    QString Text;
    quint64 Serial = 0;
    // The message's key in the journal; empty when it was not written there.
    QString JournalKey;
  };

  TIntarsoLaneCommunication(int lane, int interval, std::shared_ptr<TLinkHandOver> handOver);

  void Execute();
  bool SendPass();
  bool ReceivePass();
  bool ConnectWhenNeeded();
  bool WriteFrame(int code, const QString &text);
  // Reads every frame that arrived; waits up to `firstByte` ms when nothing did.
  int ReadFrames(int firstByte);
  std::optional<TEntry> TakeFrame();
  bool HandOver(const TEntry &entry);
  void Journal(TEntry &entry);
  void JournalSkipped(const QByteArray &bytes, qint64 count, const QString &reason);
  std::shared_ptr<TLaneJournal> CurrentJournal() const;
  void FreeClient();
  void Queue(int code, const QString &text);
  void RunOnMain(const std::function<void(TIntarsoLaneCommunication &self)> &routine);
  void RaiseLaneEvent(bool connected);
  void ReportError(const QString &text);
  bool Pause(int milliseconds);
  bool Stopping() const;
  TIntarsoTimeouts Timeouts() const;

  const int FLane;
  std::shared_ptr<TLinkHandOver> FHandOver;
  std::thread FThread;

  std::atomic<bool> FActive{false};
  std::atomic<int> FPort{4110};
  std::atomic<int> FInterval;
  std::atomic<int> FFailures{0};
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FInHandOver{false};
  std::atomic<bool> FFinished{false};
  std::atomic<int> FRetries{0};

  // Guards the host, the time-outs, the pacer and the events.
  mutable std::mutex FStateLock;
  QString FHost;
  TIntarsoTimeouts FTimeouts;
  TIntarsoPacer FPacer;
  std::shared_ptr<TLaneJournal> FJournal;
  TMessageEvent FOnMessage;
  TMessageEvent FOnSent;
  TErrorEvent FOnError;
  TLaneEvent FOnConnected;
  TLaneEvent FOnDisconnected;
  QString FConnectError;

  mutable std::mutex FSendLock;
  std::deque<TEntry> FSendQueue;
  quint64 FNextSerial = 1;

  mutable std::mutex FReceiveLock;
  std::deque<TEntry> FReceiveQueue;
  quint64 FNextReceiveSerial = 1;
  // Lane thread only: when the first message is offered again.
  qint64 FRetryAt = 0;

  // Guards the client and what was read from it; only the lane thread uses them.
  std::mutex FClientLock;
  std::unique_ptr<QTcpSocket> FClient;
  QString FClientHost;
  int FClientPort = 0;
  QByteArray FBuffer;
  // Bytes of an over-long frame still to be read and dropped.
  qint64 FSkipLeft = 0;
  // Framing errors met under the client lock, reported after it.
  QStringList FFramingErrors;
  // Bytes dropped while looking for a frame start, written to the journal
  // once the frames of the read are taken.
  QByteArray FDropped;
};
