#include "support/pty_pair.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSerialPort>
#include <QThread>

TPtyPair::TPtyPair()
{
  if (!FDir.isValid())
    return;
  FSocat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  FSocat.start(QStringLiteral("socat"),
               {QStringLiteral("pty,raw,echo=0,link=") + SystemEnd(),
                QStringLiteral("pty,raw,echo=0,link=") + DeviceEnd()});
  if (!FSocat.waitForStarted(5000))
    return;
  const QDeadlineTimer deadline(5000);
  while (!deadline.hasExpired())
  {
    if (QFileInfo::exists(SystemEnd()) && QFileInfo::exists(DeviceEnd()))
    {
      FStarted = true;
      return;
    }
    QThread::msleep(10);
  }
}

TPtyPair::~TPtyPair()
{
  if (FDevice)
    FDevice->close();
  if (FSocat.state() != QProcess::NotRunning)
  {
    FSocat.terminate();
    if (!FSocat.waitForFinished(3000))
    {
      FSocat.kill();
      FSocat.waitForFinished(3000);
    }
  }
}

QString TPtyPair::SystemEnd() const
{
  return FDir.filePath(QStringLiteral("system"));
}

QString TPtyPair::DeviceEnd() const
{
  return FDir.filePath(QStringLiteral("device"));
}

bool TPtyPair::OpenDevice()
{
  if (!FStarted)
    return false;
  FDevice = std::make_unique<QSerialPort>(DeviceEnd());
  return FDevice->open(QIODevice::ReadWrite);
}

bool TPtyPair::Write(const QByteArray &data)
{
  if (!FDevice || !FDevice->isOpen() || FDevice->write(data) != data.size())
    return false;
  const QDeadlineTimer deadline(2000);
  while (FDevice->bytesToWrite() > 0 && !deadline.hasExpired())
    FDevice->waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
  return FDevice->bytesToWrite() == 0;
}

QByteArray TPtyPair::Read(int count, int timeoutMs)
{
  if (!FDevice || !FDevice->isOpen())
    return QByteArray();
  const QDeadlineTimer deadline(timeoutMs);
  while (FReceived.size() < count)
  {
    FReceived += FDevice->readAll();
    if (FReceived.size() >= count || deadline.hasExpired())
      break;
    FDevice->waitForReadyRead(static_cast<int>(std::min<qint64>(50, deadline.remainingTime())));
  }
  const QByteArray result = FReceived.left(count);
  FReceived.remove(0, result.size());
  return result;
}
