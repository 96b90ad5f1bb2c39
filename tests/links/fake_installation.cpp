/*
 * Stands in for the installation side of a folder-based file exchange, on a background thread that
 * the constructor starts and the destructor stops and joins. In each pass it first takes every
 * HServ<n>.ctl on a lane that is not in the ignored set. For each one it records both files and
 * deletes the control file. It then writes at most one queued outgoing message, as HSlav<n>.nrt
 * followed by an empty HSlav<n>.ctl. The mutex guards the stop flag, the outgoing queue, the
 * ignored set and the taken list, while all file work runs with it released.
 */
#include "fake_installation.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <chrono>

namespace
{
// A missing or unopenable file reads as an empty array, so a control file without its .nrt is
// recorded with an empty Message.
QByteArray ReadAll(const QString &fileName)
{
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open writes nothing and reports nothing.
void WriteAll(const QString &fileName, const QByteArray &data)
{
  QFile file(fileName);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    file.write(data);
}
} // namespace

TFakeInstallation::TFakeInstallation(QString folder) : FFolder(std::move(folder))
{
  // Started in the body, after every member is initialized, since Run reads FStop and the queues
  // at once.
  FThread = std::thread([this] { Run(); });
}

TFakeInstallation::~TFakeInstallation()
{
  {
    std::lock_guard lock(FLock);
    // Set under the lock so that the wait predicate in Run sees it; the notify then ends that wait
    // at once, and join waits for the pass in progress to finish.
    FStop = true;
  }
  FChanged.notify_all();
  FThread.join();
}

void TFakeInstallation::Send(int lane, const QByteArray &message)
{
  {
    std::lock_guard lock(FLock);
    // Only queued here; a later pass writes the file pair, one message per pass, in queue order.
    FOutgoing.emplace_back(lane, message);
  }
  FChanged.notify_all();
}

void TFakeInstallation::SetTaking(int lane, bool taking)
{
  {
    std::lock_guard lock(FLock);
    // Erasing an absent lane or inserting a present one changes nothing, so repeated calls keep
    // the same state.
    if (taking)
      FIgnored.erase(lane);
    else
      FIgnored.insert(lane);
  }
  FChanged.notify_all();
}

std::vector<TFakeInstallation::TTaken> TFakeInstallation::Taken() const
{
  std::lock_guard lock(FLock);
  return FTaken;
}

std::vector<QByteArray> TFakeInstallation::TakenOf(int lane) const
{
  std::vector<QByteArray> result;
  // Filters a copy, so the result holds this lane's messages in the order they were taken.
  for (const TTaken &taken : Taken())
    if (taken.Lane == lane)
      result.push_back(taken.Control);
  return result;
}

int TFakeInstallation::Waiting() const
{
  std::lock_guard lock(FLock);
  return static_cast<int>(FOutgoing.size());
}

void TFakeInstallation::Run()
{
  std::unique_lock lock(FLock);
  while (!FStop)
  {
    // Released during Pass because Pass takes the non-recursive mutex itself in short sections.
    lock.unlock();
    Pass();
    lock.lock();
    // Only the stop flag ends this wait early; a notify from Send or SetTaking leaves the
    // predicate false, so the thread sleeps the full 5 ms.
    FChanged.wait_for(lock, std::chrono::milliseconds(5), [this] { return FStop; });
  }
}

void TFakeInstallation::Pass()
{
  std::set<int> ignored;
  {
    std::lock_guard lock(FLock);
    // Copied so that the folder scan below runs without the lock; a SetTaking call made during a
    // pass takes effect on the next one.
    ignored = FIgnored;
  }
  const QStringList controls =
      QDir(FFolder).entryList({QStringLiteral("HServ*.ctl")}, QDir::Files | QDir::NoDotAndDotDot);
  for (const QString &control : controls)
  {
    bool ok = false;
    // Strips the five-character prefix and the four-character ".ctl": "HServ12.ctl" has size 11,
    // so mid(5, 2) gives "12". A name whose middle is not a number is skipped.
    const int lane = control.mid(5, control.size() - 9).toInt(&ok);
    if (!ok || ignored.count(lane))
      continue;
    TTaken taken;
    taken.Lane = lane;
    // Both files are read before the control file is removed, so the control file disappears only
    // after the message has been captured.
    taken.Control = ReadAll(File(control));
    taken.Message = ReadAll(File(QStringLiteral("HServ%1.nrt").arg(lane)));
    QFile::remove(File(control));
    std::lock_guard lock(FLock);
    FTaken.push_back(taken);
  }

  // The front is only peeked at and is popped after its files are written, so Waiting keeps
  // counting a message until it is on disk.
  std::pair<int, QByteArray> next;
  {
    std::lock_guard lock(FLock);
    if (FOutgoing.empty())
      return;
    next = FOutgoing.front();
  }
  const QString control = File(QStringLiteral("HSlav%1.ctl").arg(next.first));
  // While the lane's previous control file exists, the message stays queued; since only the front
  // is tried, later messages for every lane wait behind it.
  if (QFile::exists(control))
    return;
  // Message first and control file last, so the control file appears only after the message is
  // complete.
  WriteAll(File(QStringLiteral("HSlav%1.nrt").arg(next.first)), next.second);
  WriteAll(control, QByteArray());
  std::lock_guard lock(FLock);
  FOutgoing.pop_front();
}

bool WaitUntil(const std::function<bool()> &condition)
{
  // Ten-second limit; each round runs a nested event loop for 5 ms, so queued signals and timers
  // on the calling thread are delivered.
  const QDeadlineTimer deadline(10000);
  while (!condition() && !deadline.hasExpired())
  {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // Checked once more after the loop, so a condition that turned true in the last round still
  // counts.
  return condition();
}

bool WaitWithoutEvents(const std::function<bool()> &condition)
{
  // Looks again every few milliseconds; nothing wakes it earlier.
  std::mutex lock;
  std::condition_variable step;
  // The mutex exists only because wait_for needs a held lock.
  std::unique_lock hold(lock);
  const QDeadlineTimer deadline(10000);
  while (!condition() && !deadline.hasExpired())
    step.wait_for(hold, std::chrono::milliseconds(2));
  return condition();
}
