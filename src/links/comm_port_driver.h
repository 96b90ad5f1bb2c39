#pragma once

// The serial port of the target-card readers: a port number (0 = first port)
// mapped to a device, its line settings, sending and reading within
// time-outs, and a periodic delivery of the received bytes on the main thread.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QSerialPort;
class QTimer;

// What paces the delivery of received bytes. The port starts it when it
// connects and stops it when it disconnects.
class TPortDeliveryClock
{
public:
  virtual ~TPortDeliveryClock() = default;
  virtual void Start(int intervalMs, std::function<void()> tick) = 0;
  virtual void Stop() = 0;
};

// The main thread's timer.
class TTimerDeliveryClock : public TPortDeliveryClock
{
public:
  TTimerDeliveryClock();
  ~TTimerDeliveryClock() override;
  void Start(int intervalMs, std::function<void()> tick) override;
  void Stop() override;

private:
  std::unique_ptr<QTimer> FTimer;
};

enum class TComPortParity
{
  None,
  Odd,
  Even,
  Mark,
  Space
};

enum class TComPortHwHandshaking
{
  None,
  RtsCts
};

enum class TComPortSwHandshaking
{
  None,
  XonXoff
};

enum class TComPortPacketMode
{
  Discard,
  Pass
};

// The device of a 1-based port number: the workstation's own mapping in the
// local settings, else the n-th port the system lists; empty when there is
// none.
QString SerialDeviceName(int portNumber);

class TCommPortDriver
{
public:
  TCommPortDriver();
  ~TCommPortDriver();
  TCommPortDriver(const TCommPortDriver &) = delete;
  TCommPortDriver &operator=(const TCommPortDriver &) = delete;

  // 0 is the first port.
  int ComPort = 0;
  int ComPortSpeed = 9600;
  int ComPortDataBits = 8;
  TComPortParity ComPortParity = TComPortParity::None;
  int ComPortStopBits = 1;
  TComPortHwHandshaking ComPortHwHandshaking = TComPortHwHandshaking::None;
  TComPortSwHandshaking ComPortSwHandshaking = TComPortSwHandshaking::None;
  int ComPortInBufSize = 2048;
  int ComPortOutBufSize = 2048;
  // Milliseconds between two deliveries of received bytes.
  int ComPortPollingDelay = 50;
  bool EnableDTROnOpen = true;
  // Milliseconds a read waits at most.
  int InputTimeout = 200;
  // Milliseconds a send waits at most.
  int OutputTimeout = 500;
  bool CheckLineStatus = false;
  // -1: no packets, bytes are delivered as they come.
  int PacketSize = -1;
  int PacketTimeout = -1;
  TComPortPacketMode PacketMode = TComPortPacketMode::Discard;

  // Receives every chunk of bytes delivered.
  std::function<void(const QByteArray &data)> OnReceiveData;

  // Replaces the delivery clock; takes effect at the next connect.
  void SetDeliveryClock(std::unique_ptr<TPortDeliveryClock> clock);

  // Opens the device with the settings above; false when it cannot be
  // opened. Handshake and DTR lines that the device does not support do not
  // stop it from opening.
  bool Connect();
  void Disconnect();
  bool Connected() const;
  // The device the port number maps to.
  QString DeviceName() const;
  // Why the last Connect failed, for the user.
  QString ErrorText() const;

  // False when the bytes could not be written within OutputTimeout.
  bool SendByte(char value);
  bool SendString(const QByteArray &text);
  // Reads one byte, waiting at most InputTimeout; false when none came.
  bool ReadByte(char &value);
  // Reads up to count bytes, waiting at most InputTimeout in all.
  QByteArray ReadBytes(int count);

  // Delivers what was received so far, unless a read holds delivery back.
  void DeliverReceived();

private:
  // Holds delivery back while a reader reads from the port itself.
  class THold;

  bool WaitForInput(qint64 remainingMs);

  std::unique_ptr<QSerialPort> FPort;
  std::unique_ptr<TPortDeliveryClock> FClock;
  int FHolds = 0;
};
