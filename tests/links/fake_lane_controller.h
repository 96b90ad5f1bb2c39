#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// A lane controller on 127.0.0.1 for the tests: a TCP server in a thread of
// its own that takes one connection at a time, records every byte it
// receives and writes what the test gives it.
class TFakeLaneController
{
public:
  // Port 0: any free port.
  explicit TFakeLaneController(quint16 port = 0);
  ~TFakeLaneController();

  quint16 Port() const { return FPort; }
  // Connections accepted so far.
  int Connections() const;
  bool Connected() const;
  // Every byte received, over all connections.
  QByteArray Received() const;
  // The frames received (code and text), in order.
  QList<QPair<int, QByteArray>> Frames() const;
  // Written to the current connection, in one write; kept until there is one.
  void Send(const QByteArray &data);
  // Chunks given to Send that went out.
  int Written() const;
  // Closes the current connection once everything given to Send went out.
  void Disconnect();

  // A frame as the controller writes it.
  static QByteArray Frame(int code, const QByteArray &text);
  // A port nobody listens on (for a controller that is switched off).
  static quint16 FreePort();

private:
  void Run();

  mutable std::mutex FLock;
  std::condition_variable FChanged;
  quint16 FPort = 0;
  bool FReady = false;
  bool FStop = false;
  bool FDisconnect = false;
  bool FConnected = false;
  int FConnections = 0;
  int FWritten = 0;
  QByteArray FReceived;
  std::deque<QByteArray> FOutgoing;
  std::thread FThread;
};
