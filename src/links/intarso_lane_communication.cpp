#include "links/intarso_lane_communication.h"

#include <QStringList>
#include <QTcpSocket>

#include <utility>
#include <vector>

#include "framework/exceptions.h"
#include "links/haering_lane_communication.h"
#include "links/haering_link_item.h"
#include "links/lane_journal.h"
#include "links/link_hand_over.h"
#include "links/link_messages.h"

namespace
{
const char KMark = 0x55;
const int KHeaderSize = 7;
// Entries written in one pass before the lane reads again.
const int KWritesPerPass = 5;
// The pause of an inactive lane.
const int KInactivePause = 50;
} // namespace

std::shared_ptr<TIntarsoLaneCommunication>
TIntarsoLaneCommunication::Start(int lane, int interval, std::shared_ptr<TLinkHandOver> handOver,
                                 const std::function<void(TIntarsoLaneCommunication &)> &prepare)
{
  return Launch(std::shared_ptr<TIntarsoLaneCommunication>(
                    new TIntarsoLaneCommunication(lane, interval, std::move(handOver))),
                prepare);
}

TIntarsoLaneCommunication::TIntarsoLaneCommunication(int lane, int interval,
                                                     std::shared_ptr<TLinkHandOver> handOver)
    : TLaneThread(lane, std::move(handOver)), FInterval(interval)
{
}

void TIntarsoLaneCommunication::SetActive(bool value)
{
  FActive = value;
  FHandOver->Wake();
}

void TIntarsoLaneCommunication::ClearEvents()
{
  std::lock_guard lock(FStateLock);
  FOnMessage = nullptr;
  FOnSent = nullptr;
  FOnError = nullptr;
  FOnConnected = nullptr;
  FOnDisconnected = nullptr;
}

// ---- commands ------------------------------------------------------------------------

QString TIntarsoLaneCommunication::CommandText(TLaneCommand command)
{
  switch (command)
  {
  case TLaneCommand::Start:
    return QStringLiteral("13 Starten");
  case TLaneCommand::Halt:
    return QStringLiteral("52 Anhalten");
  case TLaneCommand::End:
    return QStringLiteral("53 Beenden");
  case TLaneCommand::Unlock:
    return QStringLiteral("66 Entsperren");
  case TLaneCommand::Match:
    return QStringLiteral("70 Match");
  case TLaneCommand::Sighters:
    return QStringLiteral("71 Probe");
  case TLaneCommand::BlockOff:
    return QStringLiteral("74 Block aus");
  case TLaneCommand::FinalMode:
    return QStringLiteral("22   ");
  case TLaneCommand::QualificationMode:
    return QStringLiteral("23   ");
  }
  return QString();
}

void TIntarsoLaneCommunication::SendText(int code, const QString &text)
{
  QueueOutgoing(code, text);
}

QString TIntarsoLaneCommunication::SetupMessage(int lane, const THaeringLinkItem &item)
{
  return THaeringLaneCommunication::SetupMessage(lane, item) + QStringLiteral("; 15 ");
}

QByteArray TIntarsoLaneCommunication::Frame(int code, const QString &text)
{
  const QByteArray data = EncodeLinkText(text);
  const quint32 length = static_cast<quint32>(data.size());
  QByteArray frame;
  frame.reserve(KHeaderSize + data.size());
  frame.append(KMark).append(KMark).append(static_cast<char>(code & 0xFF));
  for (int i = 0; i < 4; ++i)
    frame.append(static_cast<char>((length >> (8 * i)) & 0xFF));
  frame.append(data);
  return frame;
}

// ---- the thread ----------------------------------------------------------------------

void TIntarsoLaneCommunication::Execute()
{
  while (!Stopping())
  {
    if (!FActive)
    {
      Pause(KInactivePause);
      continue;
    }
    bool activity = false;
    try
    {
      activity = SendPass();
      if (!Stopping())
        activity = ReceivePass() || activity;
    }
    catch (...)
    {
      ++FFailures;
      const QString error = ExceptionMessage(std::current_exception());
      FreeClient();
      ReportError(error);
      RaiseLaneEvent(false);
    }
    const int interval = std::max(FInterval.load(), 5);
    Pause(Paced(std::min(FFailures * interval, KMaxFailurePause) + (activity ? interval / 20 : interval)));
  }
}

bool TIntarsoLaneCommunication::SendPass()
{
  int written = 0;
  while (written < KWritesPerPass && !Stopping())
  {
    const std::optional<TOutgoing> next = NextOutgoing();
    if (!next)
      break;
    const TOutgoing first = *next;
    if (!WriteFrame(first.Code, first.Text))
      break;
    ++written;
    RunOnMain(
        [first](TIntarsoLaneCommunication &self)
        {
          const TMessageEvent handler = self.LockedGet(self.FOnSent);
          if (handler)
            handler(&self, self.FLane, first.Text, first.Code);
        });
    if (Sent(first) && written < KWritesPerPass)
      Pause(Timeouts().BetweenWrites);
  }
  return written > 0;
}

bool TIntarsoLaneCommunication::ReceivePass()
{
  // With messages waiting to be handed on, the lane does not wait for more.
  ReadFrames(ReceiveQueueCount() > 0 ? 0 : Timeouts().FirstByte);
  bool activity = false;
  for (int handed = 0; handed < KHandOversPerPass && !Stopping(); ++handed)
  {
    // A message whose store failed waits for its pause; the lane reads on
    // meanwhile, so what arrives is in the journal rather than in the socket.
    if (FRetryAt > 0 && LinkSteadyNow() < FRetryAt)
      break;
    TEntry first;
    {
      std::lock_guard lock(FReceiveLock);
      if (FReceiveQueue.empty())
        break;
      first = FReceiveQueue.front();
    }
    if (!HandOver(first))
      break;
    activity = true;
    // Frames that came meanwhile are read before the next is handed on.
    ReadFrames(0);
  }
  return activity;
}

bool TIntarsoLaneCommunication::HandOver(const TEntry &first)
{
  TLinkHandOver::TResult result = TLinkHandOver::TResult::NotRun;
  // A lane let go by its manager has no handler any more: its message is
  // not handled, so it stays in the journal for the next start.
  auto handled = std::make_shared<bool>(false);
  try
  {
    result = RunOnMain(
        [first, handled](TIntarsoLaneCommunication &self)
        {
          const TMessageEvent handler = self.LockedGet(self.FOnMessage);
          if (!handler)
            return;
          handler(&self, self.FLane, first.Text, first.Code);
          *handled = true;
        });
  }
  catch (...)
  {
    // The window could not handle the message (a store that met a lock, a
    // deadlock or a lost connection): the connection is fine, so it stays,
    // and the message stays first in the queue, offered again after a pause
    // that grows with every failure. It is never given up: a message that
    // can never be stored is set aside by the window itself.
    const int retries = ++FRetries;
    const int pause = RetryPause(retries);
    FRetryAt = LinkSteadyNow() + pause;
    ReportError(QStringLiteral("Error during processing receive commands: ") +
                ExceptionMessage(std::current_exception()) +
                QStringLiteral(" (attempt %1, next in %2 ms)").arg(retries).arg(pause));
    return false;
  }
  if (result != TLinkHandOver::TResult::Done || !*handled)
    return false;
  FRetries = 0;
  FRetryAt = 0;
  {
    std::lock_guard lock(FReceiveLock);
    if (!FReceiveQueue.empty() && FReceiveQueue.front().Serial == first.Serial)
      FReceiveQueue.pop_front();
  }
  if (!first.JournalKey.isEmpty())
    if (const auto journal = CurrentJournal())
    {
      try
      {
        journal->Handled(FLane, first.JournalKey);
      }
      catch (...)
      {
        // Without the mark the message is stored once more at the next
        // start, which counts it once all the same.
        ReportError(QStringLiteral("Error writing the journal: ") +
                    ExceptionMessage(std::current_exception()));
      }
    }
  return true;
}

bool TIntarsoLaneCommunication::ConnectWhenNeeded()
{
  const QString host = Host();
  const int port = FPort;
  const TIntarsoTimeouts timeouts = Timeouts();
  bool attempted = false;
  bool becameConnected = false;
  bool connected = false;
  QString failure;
  {
    std::lock_guard lock(FClientLock);
    if (FClient && (FClientHost != host || FClientPort != port))
    {
      FClient.reset();
      FBuffer.clear();
      FSkipLeft = 0;
    }
    if (!FClient)
    {
      FClient = std::make_unique<QTcpSocket>();
      FClientHost = host;
      FClientPort = port;
      FBuffer.clear();
      FSkipLeft = 0;
    }
    if (FClient->state() != QAbstractSocket::ConnectedState)
    {
      // The controller went away in the middle of a message.
      if (!FBuffer.isEmpty())
      {
        JournalSkipped(FBuffer, FBuffer.size(), QStringLiteral("connection closed in the middle of a frame"));
        FBuffer.clear();
        throw Exception(QStringLiteral("Connection closed in the middle of a message."));
      }
      attempted = true;
      FClient->abort();
      FBuffer.clear();
      FSkipLeft = 0;
      FClient->connectToHost(host, static_cast<quint16>(port));
      if (FClient->waitForConnected(timeouts.Connect))
      {
        becameConnected = true;
        FFailures = 0;
      }
      else
      {
        failure = FClient->errorString();
        FClient->abort();
        ++FFailures;
      }
    }
    connected = FClient->state() == QAbstractSocket::ConnectedState;
  }
  if (attempted)
  {
    std::lock_guard lock(FStateLock);
    FConnectError = becameConnected ? QString() : failure;
  }
  if (becameConnected)
    RaiseLaneEvent(true);
  else if (attempted && FFailures == 1)
    RaiseLaneEvent(false);
  return connected;
}

bool TIntarsoLaneCommunication::WriteFrame(int code, const QString &text)
{
  const QByteArray frame = Frame(code, text);
  if (!ConnectWhenNeeded())
    return false;
  const int timeout = Timeouts().Read;
  std::lock_guard lock(FClientLock);
  if (!FClient || FClient->state() != QAbstractSocket::ConnectedState)
    return false;
  if (FClient->write(frame) != frame.size())
    throw Exception(QStringLiteral("Write error: ") + FClient->errorString());
  while (FClient->bytesToWrite() > 0)
    if (!FClient->waitForBytesWritten(timeout))
      throw Exception(QStringLiteral("Write error: ") + FClient->errorString());
  FFailures = 0;
  return true;
}

std::optional<TIntarsoLaneCommunication::TEntry> TIntarsoLaneCommunication::TakeFrame()
{
  for (;;)
  {
    // What is left of an over-long frame goes as it arrives.
    if (FSkipLeft > 0)
    {
      const qint64 skipped = std::min<qint64>(FSkipLeft, FBuffer.size());
      FBuffer.remove(0, skipped);
      FSkipLeft -= skipped;
      if (FSkipLeft > 0)
        return std::nullopt;
    }
    if (FBuffer.isEmpty())
      return std::nullopt;
    if (FBuffer[0] != KMark)
    {
      FDropped.append(FBuffer[0]);
      FBuffer.remove(0, 1);
      continue;
    }
    if (FBuffer.size() < 2)
      return std::nullopt;
    if (FBuffer[1] != KMark)
    {
      // A lone mark is no frame start: both bytes are lost.
      FDropped.append(FBuffer.left(2));
      FBuffer.remove(0, 2);
      continue;
    }
    if (FBuffer.size() < KHeaderSize)
      return std::nullopt;
    quint32 length = 0;
    for (int i = 0; i < 4; ++i)
      length |= static_cast<quint32>(static_cast<quint8>(FBuffer[3 + i])) << (8 * i);
    // The length comes from the peer: a huge one is never something to
    // allocate. The frame is read and dropped as a whole, as it arrives, so
    // the frames after it come through.
    if (length > KMaxTextLength)
    {
      JournalSkipped(FBuffer.left(KHeaderSize), KHeaderSize + static_cast<qint64>(length),
                     QStringLiteral("Framing error: a message of %1 bytes announced, at most %2 allowed; "
                                    "skipped")
                         .arg(length)
                         .arg(KMaxTextLength));
      // Told once the client lock is let go.
      FFramingErrors << QStringLiteral("Framing error: a message of %1 bytes announced, at most %2 allowed; "
                                       "skipped.")
                            .arg(length)
                            .arg(KMaxTextLength);
      FBuffer.remove(0, KHeaderSize);
      FSkipLeft = length;
      continue;
    }
    if (FBuffer.size() < KHeaderSize + static_cast<qsizetype>(length))
      return std::nullopt;
    TEntry entry;
    entry.Code = static_cast<quint8>(FBuffer[2]);
    const QByteArray text = FBuffer.mid(KHeaderSize, length);
    // A stray mark byte before a frame makes the reading take the next
    // frame's start as code and length; the frames it swallows are then in
    // this text. The framing cannot tell, but the operator can see them.
    if (entry.Code != KCommandCode && text.contains(QByteArrayLiteral("\x55\x55\xFF")))
      JournalSkipped(FBuffer.left(KHeaderSize + length), KHeaderSize + length,
                     QStringLiteral("frame of code %1 holds frame starts").arg(entry.Code));
    entry.Text = DecodeLinkText(text);
    FBuffer.remove(0, KHeaderSize + length);
    return entry;
  }
}

int TIntarsoLaneCommunication::ReadFrames(int firstByte)
{
  if (!ConnectWhenNeeded())
    return 0;
  const TIntarsoTimeouts timeouts = Timeouts();
  std::vector<TEntry> entries;
  {
    std::lock_guard lock(FClientLock);
    if (!FClient || FClient->state() != QAbstractSocket::ConnectedState)
      return 0;
    if (FBuffer.isEmpty() && FClient->bytesAvailable() == 0 && firstByte > 0)
      FClient->waitForReadyRead(firstByte);
    FBuffer += FClient->readAll();
    qint64 deadline = 0;
    for (;;)
    {
      // Every frame that is there, not one a pass: a lane that sends faster
      // than the store keeps up queues here, not in the socket.
      while (auto entry = TakeFrame())
        entries.push_back(std::move(*entry));
      if (!FDropped.isEmpty())
      {
        JournalSkipped(FDropped, FDropped.size(), QStringLiteral("bytes before a frame start"));
        FDropped.clear();
      }
      if (!entries.empty() || (FBuffer.isEmpty() && FSkipLeft == 0) || Stopping())
        break;
      if (FBuffer.isEmpty())
      {
        // An over-long frame still arriving: the rest is read in later passes.
        if (FClient->bytesAvailable() == 0 && !FClient->waitForReadyRead(timeouts.MoreBytes))
          break;
        FBuffer += FClient->readAll();
        continue;
      }
      // A frame has begun: the rest must come within the read time-out.
      const qint64 now = LinkSteadyNow();
      if (deadline == 0)
        deadline = now + timeouts.Read;
      if (now >= deadline)
      {
        JournalSkipped(FBuffer, FBuffer.size(), QStringLiteral("frame incomplete at the read time-out"));
        FBuffer.clear();
        throw Exception(QStringLiteral("Read timed out."));
      }
      FClient->waitForReadyRead(static_cast<int>(std::min<qint64>(timeouts.MoreBytes, deadline - now)));
      const QByteArray more = FClient->readAll();
      if (more.isEmpty() && FClient->state() != QAbstractSocket::ConnectedState)
      {
        JournalSkipped(FBuffer, FBuffer.size(), QStringLiteral("connection closed in the middle of a frame"));
        FBuffer.clear();
        throw Exception(QStringLiteral("Connection closed in the middle of a message."));
      }
      FBuffer += more;
    }
  }
  const QStringList errors = std::exchange(FFramingErrors, {});
  for (const QString &error : errors)
    ReportError(error);
  if (entries.empty())
    return 0;
  // In the journal, flushed, before anything may hand them on.
  for (TEntry &entry : entries)
    Journal(entry);
  {
    std::lock_guard lock(FReceiveLock);
    for (TEntry &entry : entries)
    {
      entry.Serial = FNextReceiveSerial++;
      FReceiveQueue.push_back(std::move(entry));
    }
  }
  FFailures = 0;
  return static_cast<int>(entries.size());
}

void TIntarsoLaneCommunication::Journal(TEntry &entry)
{
  const auto journal = CurrentJournal();
  if (!journal)
    return;
  try
  {
    entry.JournalKey = journal->Received(FLane, entry.Code, entry.Text);
  }
  catch (...)
  {
    // The message is handed on all the same; only a crash before it was
    // stored would lose it now.
    ReportError(QStringLiteral("Error writing the journal: ") + ExceptionMessage(std::current_exception()));
  }
}

void TIntarsoLaneCommunication::JournalSkipped(const QByteArray &bytes, qint64 count, const QString &reason)
{
  const auto journal = CurrentJournal();
  if (!journal)
    return;
  try
  {
    journal->Skipped(FLane, bytes.left(TLaneJournal::KSkipBytesWritten), count, reason);
  }
  catch (...)
  {
  }
}

int TIntarsoLaneCommunication::ReceiveQueueCount() const
{
  std::lock_guard lock(FReceiveLock);
  return static_cast<int>(FReceiveQueue.size());
}

void TIntarsoLaneCommunication::FreeClient()
{
  std::lock_guard lock(FClientLock);
  FClient.reset();
  FBuffer.clear();
  FSkipLeft = 0;
}

void TIntarsoLaneCommunication::RaiseLaneEvent(bool connected)
{
  try
  {
    RunOnMain(
        [connected](TIntarsoLaneCommunication &self)
        {
          const TLaneEvent handler = self.LockedGet(connected ? self.FOnConnected : self.FOnDisconnected);
          if (handler)
            handler(&self, self.FLane);
        });
  }
  catch (...)
  {
    ReportError(QStringLiteral("Error during processing the connection state: ") +
                ExceptionMessage(std::current_exception()));
  }
}
