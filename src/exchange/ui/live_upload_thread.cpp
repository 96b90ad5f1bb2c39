#include "exchange/ui/live_upload_thread.h"

#include "exchange/live_site_upload.h"

#include <QThread>

void TLiveUploadWorker::Execute(const std::shared_ptr<TLiveUploadJob> &job)
{
  RunLiveUploadJob(
      *job, [this](const QString &text, int kind) { emit Log(text, kind); },
      [this](const QString &text) { emit Status(text); });
  emit Finished(job);
}

TLiveUploadThread::TLiveUploadThread(QObject *parent)
    : QObject(parent), FThread(new QThread), FWorker(new TLiveUploadWorker)
{
  qRegisterMetaType<std::shared_ptr<TLiveUploadJob>>();
  FThread->setObjectName(QStringLiteral("LiveUpload"));
  FWorker->moveToThread(FThread);
  // The worker's signals come from its thread: queued to this one.
  connect(FWorker, &TLiveUploadWorker::Log, this, &TLiveUploadThread::Log);
  connect(FWorker, &TLiveUploadWorker::Status, this, &TLiveUploadThread::Status);
  connect(FWorker, &TLiveUploadWorker::Finished, this,
          [this](const std::shared_ptr<TLiveUploadJob> &job)
          {
            if (FJob == job)
              FJob.reset();
            emit Finished(job);
          });
  // The worker goes with its thread's end, on that thread.
  connect(FThread, &QThread::finished, FWorker, &QObject::deleteLater);
}

TLiveUploadThread::~TLiveUploadThread()
{
  Stop();
  if (!FThread->isRunning())
  {
    delete FWorker;
    delete FThread;
    return;
  }
  // Should the job not end in time (a server that answers nothing, not
  // even to the end of a transfer), it ends later on its own: its worker
  // goes with the thread's end (see above) and the thread object after it,
  // on the main thread's loop.
  connect(FThread, &QThread::finished, FThread, &QObject::deleteLater);
  FThread->quit();
  if (FThread->wait(KStopWait))
    delete FThread;
}

void TLiveUploadThread::Run(std::shared_ptr<TLiveUploadJob> job)
{
  FJob = job;
  if (!FThread->isRunning())
    FThread->start();
  QMetaObject::invokeMethod(
      FWorker, [worker = FWorker, job] { worker->Execute(job); }, Qt::QueuedConnection);
}

void TLiveUploadThread::Stop()
{
  if (FJob)
    FJob->Stop = true;
}
