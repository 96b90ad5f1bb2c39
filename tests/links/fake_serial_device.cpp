/*
 * Drives the device end of a pseudo-terminal from a script thread, using POSIX calls on a
 * descriptor opened non-blocking and set to raw mode. Reads wait with poll against a deadline,
 * take one byte per call and append everything read to Received. Writes retry while the buffer is
 * full and then wait for the line to drain.
 */
#include "fake_serial_device.h"

#include <QDeadlineTimer>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

TFakeSerialDevice::TFakeSerialDevice(const QString &path)
{
  // O_NOCTTY keeps the terminal from becoming the controlling terminal; O_NONBLOCK makes read and
  // write return at once, so the loops below wait with poll.
  FFd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (FFd < 0)
    return;
  termios settings{};
  if (tcgetattr(FFd, &settings) == 0)
  {
    // Raw mode turns off echo, line buffering and character translation, so bytes pass unchanged
    // both ways.
    cfmakeraw(&settings);
    tcsetattr(FFd, TCSANOW, &settings);
  }
}

TFakeSerialDevice::~TFakeSerialDevice()
{
  Join();
  if (FFd >= 0)
    ::close(FFd);
}

void TFakeSerialDevice::Play(std::function<void(TFakeSerialDevice &)> script)
{
  // Joins a running script first, so at most one script thread exists at a time.
  Join();
  FThread = std::thread([this, script = std::move(script)] { script(*this); });
}

void TFakeSerialDevice::Join()
{
  if (FThread.joinable())
    FThread.join();
}

QByteArray TFakeSerialDevice::Read(int count, int timeoutMs)
{
  QByteArray result;
  const QDeadlineTimer deadline(timeoutMs);
  while (result.size() < count && !deadline.hasExpired())
  {
    pollfd entry{FFd, POLLIN, 0};
    // The timeout is at least 1 ms, so the loop never spins with a zero timeout; a failed or
    // timed-out poll goes back to the deadline check.
    if (::poll(&entry, 1, static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))) <= 0)
      continue;
    char buffer[1];
    // One byte at a time, so nothing beyond count is taken from the line.
    if (::read(FFd, buffer, 1) == 1)
      result.append(buffer[0]);
  }
  Received += result;
  return result;
}

QByteArray TFakeSerialDevice::ReadUntil(char end, int timeoutMs)
{
  QByteArray result;
  const QDeadlineTimer deadline(timeoutMs);
  while (!result.endsWith(end) && !deadline.hasExpired())
    result += Read(1, static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
  return result;
}

QByteArray TFakeSerialDevice::ReadFor(int timeoutMs)
{
  QByteArray result;
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired())
    result += Read(1, static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
  return result;
}

void TFakeSerialDevice::Write(const QByteArray &data)
{
  qsizetype done = 0;
  const QDeadlineTimer deadline(3000);
  while (done < data.size() && !deadline.hasExpired())
  {
    const ssize_t written = ::write(FFd, data.constData() + done, static_cast<size_t>(data.size() - done));
    if (written > 0)
      done += written;
    else
    {
      pollfd entry{FFd, POLLOUT, 0};
      ::poll(&entry, 1, 100);
    }
  }
  tcdrain(FFd);
}
