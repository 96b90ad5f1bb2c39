#pragma once

// The device end of a pseudo-terminal pair played from a thread of its own,
// so that a reader that waits for its answers on the main thread gets them
// while it waits.

#include <QByteArray>
#include <QString>

#include <functional>
#include <thread>

class TFakeSerialDevice
{
public:
  explicit TFakeSerialDevice(const QString &path);
  ~TFakeSerialDevice();
  TFakeSerialDevice(const TFakeSerialDevice &) = delete;
  TFakeSerialDevice &operator=(const TFakeSerialDevice &) = delete;

  bool Opened() const { return FFd >= 0; }

  // Runs the script on the device's thread; one script at a time.
  void Play(std::function<void(TFakeSerialDevice &device)> script);
  // Waits for the script to end.
  void Join();

  // Collects until count bytes came or timeoutMs passed; everything read is
  // also kept in Received.
  QByteArray Read(int count, int timeoutMs = 3000);
  // Collects up to and including the byte end.
  QByteArray ReadUntil(char end, int timeoutMs = 3000);
  // Bytes that arrive within timeoutMs, for checking that none came.
  QByteArray ReadFor(int timeoutMs);
  void Write(const QByteArray &data);

  // All bytes the device received; read it after Join.
  QByteArray Received;

private:
  int FFd = -1;
  std::thread FThread;
};
