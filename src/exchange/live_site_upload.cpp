#include "exchange/live_site_upload.h"

#include "framework/number_format.h"

#include <QDateTime>

QString ElapsedText(const QDateTime &from, const QDateTime &to)
{
  const qint64 ms = std::max<qint64>(0, from.msecsTo(to));
  return FormatDateTime(QStringLiteral("hh:nn:ss"), static_cast<double>(ms) / 86400000.0);
}

void TLiveSiteUpload::Log(const QString &text, int kind) const
{
  if (OnLog)
    OnLog(text, kind);
}

void TLiveSiteUpload::Status(const QString &text) const
{
  if (OnStatus)
    OnStatus(text);
}

QDateTime TLiveSiteUpload::Time() const
{
  return Clock ? Clock() : QDateTime::currentDateTime();
}

void TLiveSiteUpload::CheckStop() const
{
  if (StopRequested && StopRequested())
    throw EFtpCancelled(Texts.Cancelled);
}

void TLiveSiteUpload::ConnectFTP()
{
  // A fresh client takes the settings as they are now.
  FClient = std::make_unique<TFtpClient>(Settings, Texts);
  // The stop of the run at work, whichever run that is: the client stays
  // connected from one cycle to the next.
  FClient->Cancelled = [this] { return StopRequested && StopRequested(); };
  FClient->Connect();
  FClient->List();
  if (ExportDirectory.isEmpty())
    ExportDirectory = FClient->Pwd();
}

namespace
{
// Failures another connect cannot mend: trying the same password again
// cannot help and may lock the account; a stop is meant.
bool RetryCannotHelp(const Exception &error)
{
  return dynamic_cast<const EFtpLoginError *>(&error) || dynamic_cast<const EFtpCancelled *>(&error);
}
} // namespace

void TLiveSiteUpload::ConnectForStart()
{
  try
  {
    ConnectFTP();
  }
  catch (const Exception &error)
  {
    FreeClient();
    // An untrusted certificate goes to the user first.
    if (RetryCannotHelp(error) || dynamic_cast<const EFtpUntrustedCertificate *>(&error))
      throw;
    ConnectFTP();
  }
}

void TLiveSiteUpload::UploadChanges(const QString &liveFolder, QStringList &uploadList)
{
  Status(QStringLiteral("Check for uploading..."));
  if (!HasWork(uploadList))
    return;
  const QDateTime total = Time();

  for (int attempt = 1; !IsFTPConnected(); ++attempt)
  {
    try
    {
      CheckStop();
      ConnectFTP();
    }
    catch (const Exception &e)
    {
      FreeClient();
      if (RetryCannotHelp(e) || attempt >= 3)
        throw;
      Log(QStringLiteral("Error during connect (will retry): ") + e.Message(), lkInformation);
    }
  }

  QString failing;
  try
  {
    const QDateTime upload = Time();
    // A relative folder setting starts at the login folder, whatever folder
    // an earlier run left the client in.
    const QString folder = ExportDirectory.isEmpty()
                               ? FClient->Pwd()
                               : TFtpClient::JoinPath(FClient->LoginFolder(), ExportDirectory);
    if (FClient->Pwd() != folder)
      FClient->ChangeDir(folder);
    Status(QStringLiteral("Uploading..."));
    while (!uploadList.isEmpty())
    {
      CheckStop();
      const QString name = uploadList.first();
      Log(QStringLiteral("uploading file \"") + name + u'"', lkInformation);
      failing = liveFolder + name;
      FClient->Store(failing, name);
      failing.clear();
      uploadList.removeFirst();
    }
    const QString done = QStringLiteral("uploaded all changes in ") + ElapsedText(upload, Time());
    Status(done);
    Log(done, lkInformation);
    Log(QStringLiteral("Total upload time: ") + ElapsedText(total, Time()), lkInformation);
  }
  catch (const EFtpCancelled &)
  {
    // A stop is no failure of the file: it is sent again next time.
    FreeClient();
    throw;
  }
  catch (const Exception &e)
  {
    FreeClient();
    if (failing != LastFailedUpload)
    {
      UploadFailed = true;
      Log(QStringLiteral("Error during upload (will retry): ") + e.Message(), lkInformation);
      LastFailedUpload = failing;
      FailureCount = 0;
      return;
    }
    ++FailureCount;
    if (FailureCount >= RetryLimit)
      throw;
    UploadFailed = true;
    Log(QStringLiteral("Error during upload (will retry): ") + e.Message(), lkInformation);
  }
}

void RunLiveUploadJob(TLiveUploadJob &job, const std::function<void(const QString &text, int kind)> &log,
                      const std::function<void(const QString &text)> &status)
{
  const std::lock_guard<std::mutex> hold(job.Lock);
  TLiveSiteUpload &upload = *job.Upload;
  upload.OnLog = log;
  upload.OnStatus = status;
  upload.StopRequested = [&job] { return job.Stop.load(); };
  const auto sent = job.Files.size();
  try
  {
    switch (job.Action)
    {
    case TLiveUploadJob::jaConnectForStart:
      upload.ConnectForStart();
      break;
    case TLiveUploadJob::jaConnect:
      upload.ConnectFTP();
      break;
    case TLiveUploadJob::jaUpload:
      upload.UploadChanges(job.LiveFolder, job.Files);
      break;
    }
    job.Outcome = TLiveUploadJob::joDone;
  }
  catch (const EFtpCancelled &)
  {
    job.Outcome = TLiveUploadJob::joStopped;
  }
  catch (...)
  {
    job.Outcome = TLiveUploadJob::joFailed;
    job.Error = std::current_exception();
  }
  if (job.Stop && job.Outcome == TLiveUploadJob::joFailed)
  {
    // Whatever failed once the user asked to stop, the run ends as stopped:
    // the next start or cycle tries again.
    upload.FreeClient();
    job.Outcome = TLiveUploadJob::joStopped;
    job.Error = nullptr;
  }
  job.Sent = static_cast<int>(sent - job.Files.size());
  // The callbacks belong to this run (the stop points into this job).
  upload.OnLog = nullptr;
  upload.OnStatus = nullptr;
  upload.StopRequested = nullptr;
}
