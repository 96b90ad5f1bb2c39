#include "links/comm_port_driver.h"

#include "app/local_settings.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTimer>

#include <algorithm>

class TCommPortDriver::THold
{
public:
  explicit THold(TCommPortDriver &driver) : FDriver(driver) { ++FDriver.FHolds; }
  ~THold() { --FDriver.FHolds; }
  THold(const THold &) = delete;
  THold &operator=(const THold &) = delete;

private:
  TCommPortDriver &FDriver;
};

TTimerDeliveryClock::TTimerDeliveryClock() : FTimer(std::make_unique<QTimer>())
{
}

TTimerDeliveryClock::~TTimerDeliveryClock() = default;

void TTimerDeliveryClock::Start(int intervalMs, std::function<void()> tick)
{
  FTimer->stop();
  FTimer->disconnect();
  QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), std::move(tick));
  FTimer->start(std::max(1, intervalMs));
}

void TTimerDeliveryClock::Stop()
{
  FTimer->stop();
}

QString SerialDeviceName(int portNumber)
{
  const QString mapped = VinterLocalSettings().TargetReader.PortDevices.value(portNumber);
  if (!mapped.isEmpty())
    return mapped;
  const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
  if (portNumber >= 1 && portNumber <= ports.size())
    return ports.at(portNumber - 1).systemLocation();
  return QString();
}

TCommPortDriver::TCommPortDriver()
    : FPort(std::make_unique<QSerialPort>()), FClock(std::make_unique<TTimerDeliveryClock>())
{
}

TCommPortDriver::~TCommPortDriver()
{
  Disconnect();
}

void TCommPortDriver::SetDeliveryClock(std::unique_ptr<TPortDeliveryClock> clock)
{
  if (FClock)
    FClock->Stop();
  FClock = clock ? std::move(clock) : std::make_unique<TTimerDeliveryClock>();
  if (Connected())
    FClock->Start(ComPortPollingDelay, [this] { DeliverReceived(); });
}

QString TCommPortDriver::DeviceName() const
{
  return SerialDeviceName(ComPort + 1);
}

QString TCommPortDriver::ErrorText() const
{
  if (DeviceName().isEmpty())
    return QStringLiteral("no serial device for port %1").arg(ComPort + 1);
  return FPort->errorString();
}

bool TCommPortDriver::Connect()
{
  if (Connected())
    return true;
  const QString device = DeviceName();
  if (device.isEmpty())
    return false;
  FPort->setPortName(device);
  FPort->setBaudRate(ComPortSpeed);
  FPort->setDataBits(static_cast<QSerialPort::DataBits>(std::clamp(ComPortDataBits, 5, 8)));
  switch (ComPortParity)
  {
  case TComPortParity::None:
    FPort->setParity(QSerialPort::NoParity);
    break;
  case TComPortParity::Odd:
    FPort->setParity(QSerialPort::OddParity);
    break;
  case TComPortParity::Even:
    FPort->setParity(QSerialPort::EvenParity);
    break;
  case TComPortParity::Mark:
    FPort->setParity(QSerialPort::MarkParity);
    break;
  case TComPortParity::Space:
    FPort->setParity(QSerialPort::SpaceParity);
    break;
  }
  FPort->setStopBits(ComPortStopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
  // Handshaking is set once the port is open: a device that cannot do it
  // (a pseudo-terminal, a plain adapter) must still open.
  FPort->setFlowControl(QSerialPort::NoFlowControl);
  if (!FPort->open(QIODevice::ReadWrite))
    return false;
  if (ComPortHwHandshaking == TComPortHwHandshaking::RtsCts)
    FPort->setFlowControl(QSerialPort::HardwareControl);
  else if (ComPortSwHandshaking == TComPortSwHandshaking::XonXoff)
    FPort->setFlowControl(QSerialPort::SoftwareControl);
  if (EnableDTROnOpen)
    FPort->setDataTerminalReady(true);
  FPort->clearError();
  FPort->setReadBufferSize(0);
  FClock->Start(ComPortPollingDelay, [this] { DeliverReceived(); });
  return true;
}

void TCommPortDriver::Disconnect()
{
  if (FClock)
    FClock->Stop();
  if (FPort->isOpen())
    FPort->close();
}

bool TCommPortDriver::Connected() const
{
  return FPort->isOpen();
}

bool TCommPortDriver::SendByte(char value)
{
  return SendString(QByteArray(1, value));
}

bool TCommPortDriver::SendString(const QByteArray &text)
{
  if (!Connected())
    return false;
  if (FPort->write(text) != text.size())
    return false;
  const QDeadlineTimer deadline(std::max(0, OutputTimeout));
  while (FPort->bytesToWrite() > 0)
  {
    if (deadline.hasExpired() || !FPort->waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
      return FPort->bytesToWrite() == 0;
  }
  return true;
}

bool TCommPortDriver::WaitForInput(qint64 remainingMs)
{
  if (FPort->bytesAvailable() > 0)
    return true;
  return remainingMs > 0 && FPort->waitForReadyRead(static_cast<int>(remainingMs));
}

bool TCommPortDriver::ReadByte(char &value)
{
  if (!Connected())
    return false;
  const THold hold(*this);
  const QDeadlineTimer deadline(std::max(0, InputTimeout));
  while (FPort->bytesAvailable() == 0)
    if (!WaitForInput(deadline.remainingTime()))
      return false;
  return FPort->getChar(&value);
}

QByteArray TCommPortDriver::ReadBytes(int count)
{
  QByteArray result;
  if (!Connected() || count <= 0)
    return result;
  const THold hold(*this);
  const QDeadlineTimer deadline(std::max(0, InputTimeout));
  while (result.size() < count)
  {
    if (FPort->bytesAvailable() == 0 && !WaitForInput(deadline.remainingTime()))
      break;
    result += FPort->read(count - result.size());
  }
  return result;
}

void TCommPortDriver::DeliverReceived()
{
  if (FHolds > 0 || !Connected())
    return;
  const QByteArray data = FPort->readAll();
  if (!data.isEmpty() && OnReceiveData)
    OnReceiveData(data);
}
