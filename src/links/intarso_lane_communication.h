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

#include "links/lane_thread.h"

class QTcpSocket;
class TLaneJournal;
class THaeringLinkItem;

using TIntarsoPacer = TLanePacer;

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
class TIntarsoLaneCommunication : public TLaneThread<TIntarsoLaneCommunication>
{
public:
  using TMessageEvent =
      std::function<void(TIntarsoLaneCommunication *sender, int lane, const QString &text, int code)>;
  using TLaneEvent = std::function<void(TIntarsoLaneCommunication *sender, int lane)>;

  static constexpr int KCommandCode = 255;
  // Real messages are about 100 bytes; a longer text is a framing error, and
  // such a frame is skipped whole.
  static constexpr quint32 KMaxTextLength = 64 * 1024;
  static constexpr int KMaxFailurePause = 1500;
  // Messages handed on in one pass; the socket is read between them.
  static constexpr int KHandOversPerPass = 20;

  // Makes the lane, lets `prepare` set it up (events, time-outs) and starts its thread.
  static std::shared_ptr<TIntarsoLaneCommunication>
  Start(int lane, int interval, std::shared_ptr<TLinkHandOver> handOver,
        const std::function<void(TIntarsoLaneCommunication &lane)> &prepare = {});

  // Nothing is exchanged while inactive.
  void SetActive(bool value);
  // A change takes effect at the next connection.
  QString Host() const { return LockedGet(FHost); }
  void SetHost(const QString &host) { LockedSet(FHost, host); }
  int Port() const { return FPort; }
  void SetPort(int port) { FPort = port; }
  int Interval() const { return FInterval; }
  void SetInterval(int milliseconds) { FInterval = milliseconds; }
  int FailureCount() const { return FFailures; }
  void SetTimeouts(const TIntarsoTimeouts &timeouts) { LockedSet(FTimeouts, timeouts); }
  // Where every frame read is written before it is handed on; none: not written.
  void SetJournal(std::shared_ptr<TLaneJournal> journal) { LockedSet(FJournal, std::move(journal)); }
  // Received messages not handled yet.
  int ReceiveQueueCount() const;
  // Times in a row the first received message could not be handled.
  int RetryCount() const { return FRetries; }
  // Why the last connect failed (the socket's own words); empty once
  // connected. A failed connect is no error of the lane: OnDisconnected
  // tells it, and its handler can read the reason here.
  QString ConnectError() const { return LockedGet(FConnectError); }

  void SetOnMessage(TMessageEvent handler) { LockedSet(FOnMessage, std::move(handler)); }
  void SetOnSent(TMessageEvent handler) { LockedSet(FOnSent, std::move(handler)); }
  void SetOnConnected(TLaneEvent handler) { LockedSet(FOnConnected, std::move(handler)); }
  void SetOnDisconnected(TLaneEvent handler) { LockedSet(FOnDisconnected, std::move(handler)); }
  void ClearEvents();

  // Queues a frame of that code and text.
  void SendText(int code, const QString &text);

  // The setup message of the Häring link with a fourteenth field "15".
  static QString SetupMessage(int lane, const THaeringLinkItem &item);
  // The text of a lane command (sent with KCommandCode).
  static QString CommandText(TLaneCommand command);
  // The frame of a text as it goes on the wire.
  static QByteArray Frame(int code, const QString &text);

private:
  friend class TLaneThread<TIntarsoLaneCommunication>;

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
  std::shared_ptr<TLaneJournal> CurrentJournal() const { return LockedGet(FJournal); }
  // The socket belongs to the lane thread and goes with it.
  void FreeClient();
  void ThreadEnded() { FreeClient(); }
  void QueueCommand(const QString &text) { QueueOutgoing(KCommandCode, text); }
  void RaiseLaneEvent(bool connected);
  TIntarsoTimeouts Timeouts() const { return LockedGet(FTimeouts); }

  std::atomic<int> FPort{4110};
  std::atomic<int> FInterval;
  std::atomic<int> FFailures{0};
  std::atomic<int> FRetries{0};

  // Under FStateLock.
  QString FHost;
  TIntarsoTimeouts FTimeouts;
  std::shared_ptr<TLaneJournal> FJournal;
  TMessageEvent FOnMessage;
  TMessageEvent FOnSent;
  TLaneEvent FOnConnected;
  TLaneEvent FOnDisconnected;
  QString FConnectError;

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
