/*
 * Runs a loopback TCP peer on its own thread, and every socket is created and used only on that
 * thread, so the blocking waitFor calls need no event loop. The constructor blocks until the
 * server has bound and published its real port. After that, test threads reach it only through
 * fields guarded by the mutex: Send queues outgoing chunks, Disconnect asks for the link to close,
 * and the getters read what the thread recorded. Each round either waits briefly for a client or
 * reads what arrived, flushes the queue and drops the client when asked or when the peer has gone.
 */
#include "fake_lane_controller.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

TFakeLaneController::TFakeLaneController(quint16 port) : FPort(port)
{
  FThread = std::thread([this] { Run(); });
  std::unique_lock lock(FLock);
  // Waits for FReady, so that Port returns the bound port, not the 0 that may have been asked for.
  FChanged.wait(lock, [this] { return FReady; });
}

TFakeLaneController::~TFakeLaneController()
{
  {
    std::lock_guard lock(FLock);
    // No notify is needed: the thread checks FStop at the start of each round, and a round waits
    // at most a few milliseconds, plus up to a second for each queued write.
    FStop = true;
  }
  FThread.join();
}

quint16 TFakeLaneController::FreePort()
{
  QTcpServer server;
  // Port 0 lets the system choose; the server closes when it leaves scope, so the port is left
  // with no listener.
  server.listen(QHostAddress::LocalHost, 0);
  return server.serverPort();
}

QByteArray TFakeLaneController::Frame(int code, const QByteArray &text)
{
  // Layout: two 0x55 bytes, one code byte, the text length as four bytes with the least
  // significant first, then the text. Code 5 with text "ab" gives 55 55 05 02 00 00 00 61 62.
  QByteArray frame("\x55\x55", 2);
  frame.append(static_cast<char>(code));
  const quint32 length = static_cast<quint32>(text.size());
  for (int i = 0; i < 4; ++i)
    frame.append(static_cast<char>((length >> (8 * i)) & 0xFF));
  return frame + text;
}

int TFakeLaneController::Connections() const
{
  std::lock_guard lock(FLock);
  return FConnections;
}

bool TFakeLaneController::Connected() const
{
  std::lock_guard lock(FLock);
  return FConnected;
}

QByteArray TFakeLaneController::Received() const
{
  std::lock_guard lock(FLock);
  return FReceived;
}

QList<QPair<int, QByteArray>> TFakeLaneController::Frames() const
{
  // Parses a copy of every byte received so far.
  const QByteArray data = Received();
  QList<QPair<int, QByteArray>> frames;
  qsizetype at = 0;
  // Seven is the header size; parsing stops at the first position that does not begin with two
  // 0x55 bytes.
  while (at + 7 <= data.size() && data[at] == 0x55 && data[at + 1] == 0x55)
  {
    quint32 length = 0;
    for (int i = 0; i < 4; ++i)
      length |= static_cast<quint32>(static_cast<quint8>(data[at + 3 + i])) << (8 * i);
    // A frame whose text has not fully arrived ends the list, so a partial frame at the end is
    // left out.
    if (at + 7 + static_cast<qsizetype>(length) > data.size())
      break;
    frames.append({static_cast<quint8>(data[at + 2]), data.mid(at + 7, length)});
    at += 7 + length;
  }
  return frames;
}

void TFakeLaneController::Send(const QByteArray &data)
{
  std::lock_guard lock(FLock);
  FOutgoing.push_back(data);
}

int TFakeLaneController::Written() const
{
  std::lock_guard lock(FLock);
  return FWritten;
}

void TFakeLaneController::Disconnect()
{
  std::lock_guard lock(FLock);
  FDisconnect = true;
}

void TFakeLaneController::Run()
{
  QTcpServer server;
  // FPort may be 0 here; serverPort then gives the port the system chose.
  server.listen(QHostAddress::LocalHost, FPort);
  {
    std::lock_guard lock(FLock);
    FPort = server.serverPort();
    FReady = true;
  }
  FChanged.notify_all();
  std::unique_ptr<QTcpSocket> client;
  for (;;)
  {
    {
      std::lock_guard lock(FLock);
      if (FStop)
        break;
    }
    if (!client)
    {
      if (server.waitForNewConnection(5))
      {
        client.reset(server.nextPendingConnection());
        // nextPendingConnection returns a socket parented to the server; unparenting it leaves the
        // unique_ptr as its only owner.
        client->setParent(nullptr);
        std::lock_guard lock(FLock);
        ++FConnections;
        FConnected = true;
      }
      // Goes back to the stop check, so a thread without a client still sees FStop within about 5
      // ms.
      continue;
    }
    // The result is ignored: after at most 2 ms, whatever has arrived, possibly nothing, is read.
    client->waitForReadyRead(2);
    const QByteArray data = client->readAll();
    std::deque<QByteArray> outgoing;
    bool disconnect = false;
    {
      std::lock_guard lock(FLock);
      FReceived += data;
      // The swap takes every queued chunk at once and leaves FOutgoing empty, so Send can keep
      // queueing while these are written without the lock.
      std::swap(outgoing, FOutgoing);
      disconnect = FDisconnect;
      // Cleared once read, so one Disconnect closes one connection, after the chunks queued before
      // it have been written.
      FDisconnect = false;
    }
    for (const QByteArray &chunk : outgoing)
    {
      client->write(chunk);
      client->waitForBytesWritten(1000);
      std::lock_guard lock(FLock);
      ++FWritten;
    }
    // A peer that closed its end leaves the socket not connected, so the client is dropped and the
    // next round waits for a new connection.
    if (disconnect || client->state() != QAbstractSocket::ConnectedState)
    {
      client->disconnectFromHost();
      // Waits up to a second only when the socket is still closing.
      if (client->state() != QAbstractSocket::UnconnectedState)
        client->waitForDisconnected(1000);
      client.reset();
      std::lock_guard lock(FLock);
      FConnected = false;
    }
  }
}
