#include "links/intarso_lane_communication.h"

#include <QTcpSocket>

#include "framework/exceptions.h"
#include "links/haering_lane_communication.h"
#include "links/haering_link_item.h"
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

std::atomic<int> GRunning{0};
} // namespace

std::shared_ptr<TIntarsoLaneCommunication>
TIntarsoLaneCommunication::Start(int lane, int interval, std::shared_ptr<TLinkHandOver> handOver,
                                 const std::function<void(TIntarsoLaneCommunication &)> &prepare)
{
  std::shared_ptr<TIntarsoLaneCommunication> self(
      new TIntarsoLaneCommunication(lane, interval, std::move(handOver)));
  if (prepare)
    prepare(*self);
  ++GRunning;
  self->FThread = std::thread(
      [self]() mutable
      {
        try
        {
          self->Execute();
        }
        catch (...)
        {
          // Nothing may leave a thread; the loop reports its own errors.
        }
        // The socket belongs to this thread and goes with it.
        self->FreeClient();
        self->FFinished = true;
        --GRunning;
        // The last owner may be this thread itself.
        self.reset();
      });
  return self;
}

TIntarsoLaneCommunication::TIntarsoLaneCommunication(int lane, int interval,
                                                     std::shared_ptr<TLinkHandOver> handOver)
    : FLane(lane), FHandOver(std::move(handOver)), FInterval(interval)
{
}

TIntarsoLaneCommunication::~TIntarsoLaneCommunication()
{
  if (!FThread.joinable())
    return;
  if (FThread.get_id() == std::this_thread::get_id())
    FThread.detach();
  else
    FThread.join();
}

int TIntarsoLaneCommunication::RunningCount()
{
  return GRunning;
}

void TIntarsoLaneCommunication::SetActive(bool value)
{
  FActive = value;
  FHandOver->Wake();
}

QString TIntarsoLaneCommunication::Host() const
{
  std::lock_guard lock(FStateLock);
  return FHost;
}

void TIntarsoLaneCommunication::SetHost(const QString &host)
{
  std::lock_guard lock(FStateLock);
  FHost = host;
}

void TIntarsoLaneCommunication::SetTimeouts(const TIntarsoTimeouts &timeouts)
{
  std::lock_guard lock(FStateLock);
  FTimeouts = timeouts;
}

TIntarsoTimeouts TIntarsoLaneCommunication::Timeouts() const
{
  std::lock_guard lock(FStateLock);
  return FTimeouts;
}

void TIntarsoLaneCommunication::SetPacer(TIntarsoPacer pacer)
{
  std::lock_guard lock(FStateLock);
  FPacer = std::move(pacer);
}

void TIntarsoLaneCommunication::SetOnMessage(TMessageEvent handler)
{
  std::lock_guard lock(FStateLock);
  FOnMessage = std::move(handler);
}

void TIntarsoLaneCommunication::SetOnSent(TMessageEvent handler)
{
  std::lock_guard lock(FStateLock);
  FOnSent = std::move(handler);
}

void TIntarsoLaneCommunication::SetOnError(TErrorEvent handler)
{
  std::lock_guard lock(FStateLock);
  FOnError = std::move(handler);
}

void TIntarsoLaneCommunication::SetOnConnected(TLaneEvent handler)
{
  std::lock_guard lock(FStateLock);
  FOnConnected = std::move(handler);
}

void TIntarsoLaneCommunication::SetOnDisconnected(TLaneEvent handler)
{
  std::lock_guard lock(FStateLock);
  FOnDisconnected = std::move(handler);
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

void TIntarsoLaneCommunication::Queue(int code, const QString &text)
{
  std::lock_guard lock(FSendLock);
  FSendQueue.push_back({code, text, FNextSerial++, 0});
}

void TIntarsoLaneCommunication::SendStart()
{
  Queue(KCommandCode, QStringLiteral("13 Starten"));
}

void TIntarsoLaneCommunication::SendHalt()
{
  Queue(KCommandCode, QStringLiteral("52 Anhalten"));
}

void TIntarsoLaneCommunication::SendEnd()
{
  Queue(KCommandCode, QStringLiteral("53 Beenden"));
}

void TIntarsoLaneCommunication::SendUnlock()
{
  Queue(KCommandCode, QStringLiteral("66 Entsperren"));
}

void TIntarsoLaneCommunication::SendMatch()
{
  Queue(KCommandCode, QStringLiteral("70 Match"));
}

void TIntarsoLaneCommunication::SendSighters()
{
  Queue(KCommandCode, QStringLiteral("71 Probe"));
}

void TIntarsoLaneCommunication::SendBlockOff()
{
  Queue(KCommandCode, QStringLiteral("74 Block aus"));
}

void TIntarsoLaneCommunication::SendFinalMode()
{
  Queue(KCommandCode, QStringLiteral("22   "));
}

void TIntarsoLaneCommunication::SendQualificationMode()
{
  Queue(KCommandCode, QStringLiteral("23   "));
}

void TIntarsoLaneCommunication::SendPosition(int position)
{
  Queue(KCommandCode,
        position < 0 ? QStringLiteral("25 ") : QStringLiteral("25") + QString::number(position));
}

void TIntarsoLaneCommunication::SendSetup(const THaeringLinkItem &item)
{
  Queue(KCommandCode, SetupMessage(FLane, item));
}

void TIntarsoLaneCommunication::SendText(int code, const QString &text)
{
  Queue(code, text);
}

void TIntarsoLaneCommunication::ClearSendQueue()
{
  std::lock_guard lock(FSendLock);
  FSendQueue.clear();
}

int TIntarsoLaneCommunication::SendQueueCount() const
{
  std::lock_guard lock(FSendLock);
  return static_cast<int>(FSendQueue.size());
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

void TIntarsoLaneCommunication::Terminate()
{
  FTerminated = true;
  FHandOver->Wake();
}

void TIntarsoLaneCommunication::WaitFor()
{
  if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id())
    FThread.join();
}

void TIntarsoLaneCommunication::Detach()
{
  if (FThread.joinable())
    FThread.detach();
}

bool TIntarsoLaneCommunication::Stopping() const
{
  return FTerminated || FHandOver->IsClosed();
}

bool TIntarsoLaneCommunication::Pause(int milliseconds)
{
  return FHandOver->Pause(milliseconds, [this] { return FTerminated.load(); });
}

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
    int pause = std::min(FFailures * interval, KMaxFailurePause) + (activity ? interval / 20 : interval);
    TIntarsoPacer pacer;
    {
      std::lock_guard lock(FStateLock);
      pacer = FPacer;
    }
    if (pacer)
      pause = pacer(FLane, pause);
    Pause(pause);
  }
}

bool TIntarsoLaneCommunication::SendPass()
{
  int written = 0;
  while (written < KWritesPerPass && !Stopping())
  {
    TEntry first;
    {
      std::lock_guard lock(FSendLock);
      if (FSendQueue.empty())
        break;
      first = FSendQueue.front();
    }
    if (!WriteFrame(first.Code, first.Text))
      break;
    ++written;
    RunOnMain(
        [first](TIntarsoLaneCommunication &self)
        {
          TMessageEvent handler;
          {
            std::lock_guard lock(self.FStateLock);
            handler = self.FOnSent;
          }
          if (handler)
            handler(&self, self.FLane, first.Text, first.Code);
        });
    bool more = false;
    {
      std::lock_guard lock(FSendLock);
      if (!FSendQueue.empty() && FSendQueue.front().Serial == first.Serial)
        FSendQueue.pop_front();
      more = !FSendQueue.empty();
    }
    if (more && written < KWritesPerPass)
      Pause(Timeouts().BetweenWrites);
  }
  return written > 0;
}

bool TIntarsoLaneCommunication::ReceivePass()
{
  ReadFrame();
  TEntry first;
  {
    std::lock_guard lock(FReceiveLock);
    if (FReceiveQueue.empty())
      return false;
    first = FReceiveQueue.front();
  }
  TLinkHandOver::TResult result = TLinkHandOver::TResult::NotRun;
  try
  {
    result = FHandOver->Run(
        [self = shared_from_this(), first]
        {
          TMessageEvent handler;
          {
            std::lock_guard lock(self->FStateLock);
            handler = self->FOnMessage;
          }
          self->FInHandOver = true;
          struct TReset
          {
            std::atomic<bool> &Flag;
            ~TReset() { Flag = false; }
          } reset{self->FInHandOver};
          if (handler)
            handler(self.get(), self->FLane, first.Text, first.Code);
        },
        [this] { return FTerminated.load(); });
  }
  catch (...)
  {
    // The window could not handle the message (a shot it could not store):
    // the connection is fine, so it stays, and the message is offered again
    // in the next passes; one that keeps failing must not block the lane.
    const QString error = QStringLiteral("Error during processing receive commands: ") +
                          ExceptionMessage(std::current_exception());
    bool dropped = false;
    {
      std::lock_guard lock(FReceiveLock);
      if (!FReceiveQueue.empty() && FReceiveQueue.front().Serial == first.Serial &&
          ++FReceiveQueue.front().Failures >= KMaxAttempts)
      {
        FReceiveQueue.pop_front();
        dropped = true;
      }
    }
    ReportError(error);
    if (dropped)
      ReportError(QStringLiteral("Error during processing receive commands: the message \"%1\" failed %2 "
                                 "times and is dropped")
                      .arg(first.Text)
                      .arg(KMaxAttempts));
    return true;
  }
  if (result != TLinkHandOver::TResult::Done)
    return false;
  std::lock_guard lock(FReceiveLock);
  if (!FReceiveQueue.empty() && FReceiveQueue.front().Serial == first.Serial)
    FReceiveQueue.pop_front();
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
  {
    std::lock_guard lock(FClientLock);
    if (FClient && (FClientHost != host || FClientPort != port))
    {
      FClient.reset();
      FBuffer.clear();
    }
    if (!FClient)
    {
      FClient = std::make_unique<QTcpSocket>();
      FClientHost = host;
      FClientPort = port;
      FBuffer.clear();
    }
    if (FClient->state() != QAbstractSocket::ConnectedState)
    {
      // The controller went away in the middle of a message.
      if (!FBuffer.isEmpty())
      {
        FBuffer.clear();
        throw Exception(QStringLiteral("Connection closed in the middle of a message."));
      }
      attempted = true;
      FClient->abort();
      FBuffer.clear();
      FClient->connectToHost(host, static_cast<quint16>(port));
      if (FClient->waitForConnected(timeouts.Connect))
      {
        becameConnected = true;
        FFailures = 0;
      }
      else
      {
        FClient->abort();
        ++FFailures;
      }
    }
    connected = FClient->state() == QAbstractSocket::ConnectedState;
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
    if (FBuffer.isEmpty())
      return std::nullopt;
    if (FBuffer[0] != KMark)
    {
      FBuffer.remove(0, 1);
      continue;
    }
    if (FBuffer.size() < 2)
      return std::nullopt;
    if (FBuffer[1] != KMark)
    {
      // A lone mark is no frame start: both bytes are lost.
      FBuffer.remove(0, 2);
      continue;
    }
    if (FBuffer.size() < KHeaderSize)
      return std::nullopt;
    quint32 length = 0;
    for (int i = 0; i < 4; ++i)
      length |= static_cast<quint32>(static_cast<quint8>(FBuffer[3 + i])) << (8 * i);
    // The length comes from the peer: a huge one is a broken stream, never
    // something to allocate.
    if (length > KMaxTextLength)
    {
      FBuffer.clear();
      throw Exception(QStringLiteral("Framing error: a message of %1 bytes announced, at most %2 allowed.")
                          .arg(length)
                          .arg(KMaxTextLength));
    }
    if (FBuffer.size() < KHeaderSize + static_cast<qsizetype>(length))
      return std::nullopt;
    TEntry entry;
    entry.Code = static_cast<quint8>(FBuffer[2]);
    entry.Text = DecodeLinkText(FBuffer.mid(KHeaderSize, length));
    FBuffer.remove(0, KHeaderSize + length);
    return entry;
  }
}

bool TIntarsoLaneCommunication::ReadFrame()
{
  if (!ConnectWhenNeeded())
    return false;
  const TIntarsoTimeouts timeouts = Timeouts();
  std::optional<TEntry> entry;
  {
    std::lock_guard lock(FClientLock);
    if (!FClient || FClient->state() != QAbstractSocket::ConnectedState)
      return false;
    if (FBuffer.isEmpty() && FClient->bytesAvailable() == 0)
      FClient->waitForReadyRead(timeouts.FirstByte);
    FBuffer += FClient->readAll();
    qint64 deadline = 0;
    for (;;)
    {
      entry = TakeFrame();
      if (entry || FBuffer.isEmpty() || Stopping())
        break;
      // A frame has begun: the rest must come within the read time-out.
      const qint64 now = LinkSteadyNow();
      if (deadline == 0)
        deadline = now + timeouts.Read;
      if (now >= deadline)
      {
        FBuffer.clear();
        throw Exception(QStringLiteral("Read timed out."));
      }
      FClient->waitForReadyRead(static_cast<int>(std::min<qint64>(timeouts.MoreBytes, deadline - now)));
      const QByteArray more = FClient->readAll();
      if (more.isEmpty() && FClient->state() != QAbstractSocket::ConnectedState)
      {
        FBuffer.clear();
        throw Exception(QStringLiteral("Connection closed in the middle of a message."));
      }
      FBuffer += more;
    }
  }
  if (!entry)
    return false;
  {
    std::lock_guard lock(FReceiveLock);
    entry->Serial = FNextReceiveSerial++;
    FReceiveQueue.push_back(*entry);
  }
  FFailures = 0;
  return true;
}

void TIntarsoLaneCommunication::FreeClient()
{
  std::lock_guard lock(FClientLock);
  FClient.reset();
  FBuffer.clear();
}

void TIntarsoLaneCommunication::RunOnMain(const std::function<void(TIntarsoLaneCommunication &self)> &routine)
{
  FHandOver->Run(
      [self = shared_from_this(), routine]
      {
        self->FInHandOver = true;
        struct TReset
        {
          std::atomic<bool> &Flag;
          ~TReset() { Flag = false; }
        } reset{self->FInHandOver};
        routine(*self);
      },
      [this] { return FTerminated.load(); });
}

void TIntarsoLaneCommunication::RaiseLaneEvent(bool connected)
{
  try
  {
    RunOnMain(
        [connected](TIntarsoLaneCommunication &self)
        {
          TLaneEvent handler;
          {
            std::lock_guard lock(self.FStateLock);
            handler = connected ? self.FOnConnected : self.FOnDisconnected;
          }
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

void TIntarsoLaneCommunication::ReportError(const QString &text)
{
  const QString line = QStringLiteral("Lane ") + QString::number(FLane) + QStringLiteral(": ") + text;
  try
  {
    RunOnMain(
        [line](TIntarsoLaneCommunication &self)
        {
          TErrorEvent handler;
          {
            std::lock_guard lock(self.FStateLock);
            handler = self.FOnError;
          }
          if (handler)
            handler(&self, line);
        });
  }
  catch (...)
  {
    // The log itself failed; there is nowhere left to report it, and the lane goes on.
  }
}
