#pragma once

// The thread that the live export window's FTP uploads run on. The window
// hands a TLiveUploadJob over with Run and gets it back through Finished;
// the log and status lines of the run arrive meanwhile through Log and
// Status. All three signals are delivered on the window's thread (queued),
// so the window never waits for the server.

#include <QObject>
#include <QString>

#include <memory>

class QThread;
struct TLiveUploadJob;

// Lives on the upload thread and runs the jobs there.
class TLiveUploadWorker : public QObject
{
  Q_OBJECT

public:
  void Execute(const std::shared_ptr<TLiveUploadJob> &job);

signals:
  void Log(const QString &text, int kind);
  void Status(const QString &text);
  void Finished(std::shared_ptr<TLiveUploadJob> job);
};

class TLiveUploadThread : public QObject
{
  Q_OBJECT

public:
  // How long the end of the thread waits for a job that was asked to stop.
  static constexpr int KStopWait = 10000;

  explicit TLiveUploadThread(QObject *parent = nullptr);
  // Asks a running job to stop and waits for it (bounded). A job that does
  // not end in time is left to end on its own thread: it holds all it uses,
  // and the thread frees itself once it ends.
  ~TLiveUploadThread() override;

  // Starts the job; one job at a time.
  void Run(std::shared_ptr<TLiveUploadJob> job);
  // Asks the running job to stop at its next block or file.
  void Stop();

signals:
  void Log(const QString &text, int kind);
  void Status(const QString &text);
  void Finished(std::shared_ptr<TLiveUploadJob> job);

private:
  QThread *FThread;
  TLiveUploadWorker *FWorker;
  std::shared_ptr<TLiveUploadJob> FJob;
};
