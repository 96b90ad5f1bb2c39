#pragma once

// Two connected pseudo-terminals made by socat, for tests that talk to a
// serial device: the system opens one end, the test plays the device on the
// other. socat runs while the object lives.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QSerialPort;

class TPtyPair
{
public:
  TPtyPair();
  ~TPtyPair();
  TPtyPair(const TPtyPair &) = delete;
  TPtyPair &operator=(const TPtyPair &) = delete;

  // Both ends exist; false when socat is missing or did not start in time.
  bool Started() const { return FStarted; }
  // The end the system opens.
  QString SystemEnd() const;
  // The end the test writes to and reads from.
  QString DeviceEnd() const;

  // Opens the device end; false when it cannot.
  bool OpenDevice();
  // Writes to the device end and waits until the bytes left.
  bool Write(const QByteArray &data);
  // What reached the device end, collected until it holds at least count
  // bytes or timeoutMs passed.
  QByteArray Read(int count, int timeoutMs = 2000);

private:
  QTemporaryDir FDir;
  QProcess FSocat;
  std::unique_ptr<QSerialPort> FDevice;
  QByteArray FReceived;
  bool FStarted = false;
};
